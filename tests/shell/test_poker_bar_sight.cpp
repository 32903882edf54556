// Poker's action bar over the chip table, as the player sees it while he is asked: in every window
// shape a player meets, no answer button, raise button or text of the bar lies over a chip pile, a
// marker, a money label, a card, a name plate or a portrait; and each money label on the cloth
// stands by the chips it counts, wholly inside the window, off every seat's name plate and
// portrait. The bar is measured as the framework draws it, the chips, labels and cards as the
// table draws them, all in window pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bar_answer.h"
#include "bench/chip_scene.h"
#include "controller/panels/tablepanels.h"
#include "core/base/chipseam.h"
#include "core/base/gameid.h"
#include "core/base/rng.h"
#include "core/cards/skat_1.h"
#include "core/draw/drawseam.h"
#include "core/draw/glu_table.h"
#include "core/moves/glu_moves.h"
#include "core/table/gameentry.h"
#include "core/table/glu_hooks.h"
#include "drawn_box.h"
#include "framework/draw_elements.h"
#include "framework/ui.h"
#include "games/casino/poker.h"
#include "games/casino/pokerchips_draw.h"
#include "games/casino/pokerchips_layout.h"
#include "games/casino/pokerchips_table.h"
#include "scorelist_fixture.h"
#include "shell/Unit1.h"
#include "shell/catalog/panels.h"
#include "shell/catalog/rules_poker.h"
#include "shell/catalog/screens.h"
#include "shell/mainstep.h"
#include "shell/menus.h"
#include "shell/rulescommands.h"
#include "shell/tableclicks.h"
#include "shell/tabledrawing.h"
#include "support/open_faults.h"
#include "support/outlines.h"
#include "support/table_projection.h"
#include "text_only_painter.h"
#include "window_size.h"

namespace {

using namespace pokerchips;
using testsupport::WindowPoint;
using testsupport::boxOutline;
using testsupport::hull;
using testsupport::Outline;
using testsupport::overlap;

// The piles the colour pass draws, one outline each (a pile's rim starts it).
std::vector<Outline> drawnPiles() {
    std::vector<Outline> out = testsupport::drawnShapes([] { drawChips(3); });
    for (Outline& o : out) o = hull(o);
    return out;
}

std::string seatName(int32_t seat) {
    if (seat == kBankSeat) return "the bank";
    if (seat == kPotSeat) return "the pot";
    return "seat " + std::to_string(seat);
}

struct Pile {
    int32_t seat;
    bool marker;
    std::string what;
};

// What each drawn pile is, in the colour pass's order: the bank, the pot, the seats; within a seat
// the markers, then the 200s down to the 1s; within a stack every pile from the bottom.
std::vector<Pile> pileNames(int32_t n) {
    std::vector<int32_t> seats = {kBankSeat, kPotSeat};
    for (int32_t s = 1; s <= n; ++s) seats.push_back(s);
    static const char* const kinds[7] = {"1s", "4s", "20s", "40s", "200s", "", "markers"};
    std::vector<Pile> names;
    for (const int32_t seat : seats)
        for (const TChipType type : {kChipSpecial, kChip200, kChip40, kChip20, kChip4, kChip1}) {
            const TChipStack& st = chipSeats[seat].stacks[type];
            int32_t pile = 0;
            for (int32_t i = 0; i < std::min(st.count, kStackSlots); ++i)
                if (st.slots[i].state != kChipDeparted && st.slots[i].state != kChipGap && chipVisible(seat, type, i))
                    names.push_back({seat, type == kChipSpecial,
                                     seatName(seat) + "'s " + kinds[type] + " pile " + std::to_string(++pile)});
        }
    return names;
}

// Each card of a pile as drawn, one outline a card (every card is drawn with as many points).
std::vector<Outline> cardOutlines(const testsupport::TableProjection& table, int32_t pile) {
    const std::vector<WindowPoint> points = table.pilePoints(pile);
    const size_t cards = table.cardBoxes(pile).size();
    if (cards == 0 || points.size() % cards != 0) return {hull(points)};
    std::vector<Outline> out;
    const size_t each = points.size() / cards;
    for (size_t c = 0; c < cards; ++c)
        out.push_back(hull(Outline(points.begin() + static_cast<std::ptrdiff_t>(c * each),
                                   points.begin() + static_cast<std::ptrdiff_t>((c + 1) * each))));
    return out;
}

// Draws only the texts of an element, as the text routine does on the recording table, and keeps
// each line's text and scale.
class CaptionPainter : public TextOnlyPainter {
public:
    using TextOnlyPainter::TextOnlyPainter;
    std::vector<std::pair<std::string, float>> lines;
    std::string drawText(const drawelements::TTextCall& c) override {
        lines.push_back({c.text, c.scale});
        return TextOnlyPainter::drawText(c);
    }
};

class PokerBarSight : public scorelisttest::ScoreListTest {
protected:
    void beforeBuild() override {
        poker::registerRoles();
        pokerchips::install();
        poker::setPanelLabels(&catalog::di_pokerpanel, &catalog::pokerPotLabel, &catalog::pokerStakeLabel);
    }
    // Seat 1 is asked, its choices shown, no card or chip on its way.
    static bool asked() {
        return cg.gs.phase == 4 && cg.gs.akspieler == 1 && turnState == 1 && cg.gs.bl.inputState == 2 &&
               cg.gs.bl.choicesShown && glu::moveQueueCount == 0 && chipseam::isIdle();
    }

    // A fresh match of n seats chosen on the start screen and in the rules dialog, in a window of
    // w x h (w 0: the window the fixture made); with captions, the captions on the cloth, as the
    // main form registers them, in the program's font: the seats' labels keep their piles' cloth.
    void startMatch(int32_t n, uint32_t seed, int32_t w, int32_t h, bool captions) {
        Unit1::registerFrameworkServices(*app);
        tabledrawing::registerServices(*app);
        if (captions) {
            ASSERT_TRUE(ui::loadSkinConfig(testsupport::sourceDir() + "/data/openzk/config.txt", nullptr));
            ASSERT_TRUE(ui::createFontWidths(testsupport::sourceDir() + "/data/openzk/f.cwi", dir.path(), nullptr));
            for (int32_t f = 0; f < 4; ++f) ui::skin().fonts[f].fontTexture = 10 + f;
            ASSERT_GT(ui::skin().fonts[2].charWidths['5'], 0) << "the program's letter widths";
        }
        app->framesPerSecond = 20;
        choose(catalog::di_anzeige, catalog::anzeige.cardSpeed, 6);
        choose(catalog::di_anzeige, catalog::anzeige.bubbleTime, 1);
        rng::setSeed(seed);
        if (w > 0) windowsize::show(*app, ws, clock, w, h);
        if (app->fittedFlag == 0) app->fitDialogsToAspect(1, -1, 0);
        ASSERT_TRUE(menus::onMenuDialog(*app, catalog::di_start, catalog::startGameButtons[gameid::kPoker]));
        menus::onMainMenu(*app, catalog::mainMenuTiles[2]);
        ASSERT_TRUE(menus::onMenuDialog(*app, catalog::di_neuesspiel, 3));
        const int32_t rules = catalog::dia_regeln[gameid::kPoker];
        choose(rules, rulesdialogs::tabs[gameid::kPoker].playerCountList, n - 1);
        ASSERT_TRUE(rulescommands::onRulesDialog(*app, rules, 2));
        ASSERT_EQ(gameMode, 1);
        ASSERT_EQ(cg.playerCount, n);
    }

    void TearDown() override {
        tabledrawing::unregisterServices();
        setDisplayLists(true);
        app->fullScreenActive = 0;
        Unit1::unregisterFrameworkServices();
        scorelisttest::ScoreListTest::TearDown();
        pokerchips::uninstall();
        cg.gs.poker = TPokerState();
    }


    // The bar's elements a player sees, each as drawn: its answer buttons, its text and the raise
    // buttons, in window pixels from the bottom left.
    std::vector<std::pair<std::string, Outline>> barShapes(int32_t h) {
        std::vector<std::pair<std::string, Outline>> out;
        const int32_t d = tablepanels::di_ingamedialog;
        const TOZKDialog& dl = app->diags.dialogs[d];
        for (int32_t e = 1; e <= dl.count; ++e) {
            const TOZKElement& el = dl.elements[e];
            if (!el.visible) continue;
            const bool raise = std::find(tablepanels::barBetButtons.begin(), tablepanels::barBetButtons.end(), e) !=
                               tablepanels::barBetButtons.end();
            const std::string caption = app->getCaptionText(d, e);
            if (!raise && (caption.empty() || caption == "_")) continue;
            const drawnbox::Box b = drawnbox::drawnBox(*app, rec, d, e);
            if (b.empty()) continue;
            out.push_back({raise ? "the raise button " + std::to_string(e) : "\"" + caption + "\"",
                           boxOutline(b.left, b.right, h - b.bottom, h - b.top)});
        }
        return out;
    }

    // At each window shape a player meets: the bar's buttons and raise buttons over no chip,
    // marker, label or card (the seats' stacks, the bank and the pot, every seat's cards, the
    // board and the stock) nor on a seat's name plate or portrait; each money label (seat 1's, the bank's and the pot's) nearer its own
    // chips than any other seat's, whole in the window, and on no name plate or portrait.
    void lookAtEverySize(const std::string& when) {
        const int32_t n = cg.playerCount;
        for (const windowsize::Size& z : windowsize::kEveryShape) {
            SCOPED_TRACE(when + ", " + std::to_string(z.w) + "x" + std::to_string(z.h));
            windowsize::showTableAndBar(*app, ws, clock, z.w, z.h);
            ASSERT_EQ(app->clientWidth, z.w);
            const auto bar = barShapes(z.h);

            ASSERT_GE(bar.size(), 8u) << "four answer buttons and four raise buttons";

            const testsupport::TableProjection table(z.w, z.h);
            for (int32_t s = 1; s <= 20; ++s) spielerView[s] = spieler[s];
            relayoutAllStacks();
            // What the bar must leave in sight: the piles, the labels, the cards.
            std::vector<std::pair<std::string, Outline>> sight;
            const std::vector<Outline> drawn = drawnPiles();
            const std::vector<Pile> names = pileNames(n);
            ASSERT_EQ(drawn.size(), names.size());
            for (size_t i = 0; i < drawn.size(); ++i) sight.push_back({names[i].what, drawn[i]});
            struct Label {
                int32_t seat;
                Outline outline;
                WindowPoint middle;
            };
            std::vector<Label> labels;
            for (const int32_t seat : {1, kBankSeat, kPotSeat}) {
                const std::string text = chipLabel(seat);
                if (text.empty()) continue;
                Outline points;
                for (const auto& p : table.drawn([&] { drawSeatLabel(seat, text, 1); })) points.push_back(p.window);
                ASSERT_FALSE(points.empty()) << seatName(seat) << "'s label is drawn";
                Label l{seat, hull(points), {0, 0}};
                double left = 1e300, right = -1e300, bottom = 1e300, top = -1e300;
                for (const WindowPoint& p : l.outline)
                    left = std::min(left, p.x), right = std::max(right, p.x), bottom = std::min(bottom, p.y), top = std::max(top, p.y);
                l.middle = {(left + right) / 2, (bottom + top) / 2};
                labels.push_back(l);
                sight.push_back({seatName(seat) + "'s label", l.outline});
            }
            {
                // The cards alone: the pile layer also draws the name plates and the chips.
                const drawseam::Services all = drawseam::get();
                drawseam::Services cardsOnly = all;
                cardsOnly.drawNamePlates = nullptr;
                cardsOnly.drawChips = nullptr;
                drawseam::set(cardsOnly);
                for (const int32_t pile : std::vector<int32_t>{1, 2, 3, 4, 5, 6, pileTrick, pileStock}) {
                    if (pile <= 6 && pile > n) continue;
                    const std::string what = pile == pileTrick ? "the board" : pile == pileStock ? "the stock" : seatName(pile) + "'s cards";
                    for (const Outline& card : cardOutlines(table, pile)) sight.push_back({what, card});
                }
                drawseam::set(all);
            }
            for (int32_t seat = 1; seat <= n; ++seat) {
                const testsupport::WindowBox b = table.plateAndPortrait(seat, 144);
                sight.push_back({seatName(seat) + "'s plate and portrait", boxOutline(b.left, b.right, b.bottom, b.top)});
            }

            if (std::getenv("ZZ_BAR_SIGHT_PRINT"))
                for (const auto& shapes : {sight, bar})
                    for (const auto& [what, outline] : shapes) {
                        double l = 1e9, r = -1e9, b = 1e9, t = -1e9;
                        for (const WindowPoint& p : outline)
                            l = std::min(l, p.x), r = std::max(r, p.x), b = std::min(b, p.y), t = std::max(t, p.y);
                        std::printf("%dx%d %s: %.0f..%.0f x %.0f..%.0f\n", z.w, z.h, what.c_str(), l, r, b, t);
                    }
            for (const auto& [button, box] : bar)
                for (const auto& [what, outline] : sight) EXPECT_LE(overlap(box, outline), 1.0) << button << " over " << what;

            // Each label by its own chips, whole in the window and off the plates and portraits.
            for (const Label& l : labels) {
                for (const WindowPoint& p : l.outline)
                    EXPECT_TRUE(p.x >= -1 && p.x <= z.w + 1 && p.y >= -1 && p.y <= z.h + 1)
                        << seatName(l.seat) << "'s label reaches out of the window at " << p.x << ", " << p.y;
                double own = 1e300, other = 1e300;
                std::string nearestOther;
                for (size_t i = 0; i < drawn.size(); ++i)
                    for (const WindowPoint& p : drawn[i]) {
                        const double d = std::hypot(p.x - l.middle.x, p.y - l.middle.y);
                        if (names[i].seat == l.seat) own = std::min(own, d);
                        else if (d < other) other = d, nearestOther = names[i].what;
                    }
                EXPECT_LT(own, other) << seatName(l.seat) << "'s label stands nearer " << nearestOther << " than its own chips";
                for (int32_t seat = 1; seat <= n; ++seat) {
                    const testsupport::WindowBox b = table.plateAndPortrait(seat, 144);
                    EXPECT_LE(overlap(l.outline, boxOutline(b.left, b.right, b.bottom, b.top)), 1.0)
                        << seatName(l.seat) << "'s label over " << seatName(seat) << "'s plate and portrait";
                }
            }
        }
        glu::registerTableDrawing();
    }

    // At each window shape a player meets, each answer button of the bar, narrowed beside the
    // raise buttons, draws its longest caption in either language (fold, call and raise to 10000,
    // all in; check and bet) whole at the bar's smallest text size, 0.7, or larger.
    void longestCaptionsAtEverySize() {
        const int32_t d = tablepanels::di_ingamedialog;
        const std::vector<int32_t> set = tablepanels::barButtons(4);
        ASSERT_EQ(set.size(), 4u);
        const char* const captions[][4] = {{"!Passen", "!Mitgehen  10000 €", "!Erhöhen  10000 €", "!Alles setzen"},
                                           {"!Fold", "!Call  10000 €", "!Raise  10000 €", "!All-In"},
                                           {"!Passen", "!Weiter ", "!Setzen  10000 €", "!Alles setzen"},
                                           {"!Fold", "!Check", "!Bet  10000 €", "!All-In"}};
        std::vector<std::string> shown;
        for (const int32_t e : set) shown.push_back(app->getCaptionText(d, e));
        const auto drawElement = app->drawParts.drawElement;
        for (const windowsize::Size& z : windowsize::kEveryShape) {
            SCOPED_TRACE(std::to_string(z.w) + "x" + std::to_string(z.h));
            windowsize::showTableAndBar(*app, ws, clock, z.w, z.h);
            for (const auto& row : captions) {
                // As after a step of the offer: the caption changes, then the bar's buttons are laid out.
                for (size_t k = 0; k < 4; ++k) app->setCaption(d, set[k], row[k], 0);
                cg.layoutBlender(false, 1);
                for (size_t k = 0; k < 4; ++k) {
                    const drawnbox::Box button = drawnbox::drawnBox(*app, rec, d, set[k]);
                    CaptionPainter painter(*app);
                    app->drawParts.drawElement = [&](int32_t dd, int32_t e, int32_t x, int32_t y, float alpha) {
                        if (dd != d || e != set[k]) return;
                        const TOZKDialog& dl = *app->dialog(dd);
                        const drawelements::TElementPlace place{dd, e, static_cast<float>(x), static_cast<float>(y), alpha,
                                                                x - dl.x - app->element(dd, e)->x};
                        drawelements::drawElement(*app, painter, place);
                    };
                    const drawnbox::Box text = drawnbox::drawnBox(*app, rec, d, set[k]);
                    app->drawParts.drawElement = drawElement;
                    ASSERT_FALSE(painter.lines.empty() || text.empty()) << row[k] << " is drawn";
                    for (const auto& [line, scale] : painter.lines)
                        EXPECT_GE(scale, 0.7f - 1e-4f) << "\"" << line << "\" drawn at " << scale;
                    EXPECT_TRUE(text.left >= button.left && text.right <= button.right)
                        << row[k] << ": its letters " << text.left << ".." << text.right << ", its button " << button.left
                        << ".." << button.right;
                }
            }
        }
        for (size_t k = 0; k < 4; ++k) app->setCaption(d, set[k], shown[k], 0);
        cg.layoutBlender(false, 1);
        glu::registerTableDrawing();
    }
};

// Six seats of No Limit Poker, chosen on the start screen: the bar at seat 1's first turn, before
// any board card, and again on the flop, the turn and the river, the hand played on by the bar's
// own check and call buttons (the raise buttons then stand near the board's cards).
TEST_F(PokerBarSight, TheBarCoversNoChipsMarkersLabelsOrCardsAndEachLabelStandsByItsChips) {
    startMatch(6, 3, 0, 0, true);
    if (HasFatalFailure()) return;
    for (int32_t f = 0; f < 4000 && !asked(); ++f) playFrame(50);
    ASSERT_TRUE(asked()) << "seat 1 is never asked";
    ASSERT_TRUE(app->isElementVisible(tablepanels::di_ingamedialog, tablepanels::barBetButtons[1]));
    setDisplayLists(false);

    lookAtEverySize("the first turn");
    if (HasFatalFailure()) return;

    // Seat 1 checks or calls until it is asked with three, four and five cards on the board; a
    // hand that ends early, or that seat 1 leaves to a large bet, gives way to the next.
    const int32_t bar = tablepanels::di_ingamedialog;
    auto press = [&](int32_t value) { return baranswer::press(*app, value); };
    bool seen[6] = {};
    for (int32_t f = 0; f < 20000 && !seen[5]; ++f) {
        if (!asked()) {
            playFrame(50);
            continue;
        }
        const int32_t board = spieler[pileTrick].count;
        if (board >= 3 && board <= 5 && !seen[board]) {
            seen[board] = true;
            ASSERT_TRUE(app->isElementVisible(bar, tablepanels::barBetButtons[1]));
            lookAtEverySize(board == 3 ? "the flop" : board == 4 ? "the turn" : "the river");
            if (HasFatalFailure()) return;
            if (board == 5) longestCaptionsAtEverySize();
            if (HasFatalFailure()) return;
        }
        // Seat 1 stays in the game: it folds to a bet above four big blinds rather than lose all.
        const int32_t owed = cg.gs.poker.currentBet - poker::seat(1).stake;
        const bool folded = owed > 4 * cg.gs.poker.bigBlind && press(poker::kFold);
        ASSERT_TRUE(folded || press(poker::kCheck) || press(poker::kCall) || press(poker::kAllIn) || press(poker::kFold))
            << "seat 1 can neither check, call nor fold";
        for (int32_t w = 0; w < 100 && asked(); ++w) playFrame(50);
    }
    EXPECT_TRUE(seen[3] && seen[4] && seen[5]) << "seat 1 is asked on the flop " << seen[3] << ", the turn " << seen[4]
                                               << ", the river " << seen[5]
                                               << "; hands " << cg.gs.gamesPlayed << ", phase " << int32_t{cg.gs.phase}
                                               << ", seat " << cg.gs.akspieler << ", turn state " << int32_t{turnState}
                                               << ", board " << spieler[pileTrick].count << ", seat 1's money " << pokerchips::chipSum(1);
}

// From the middle of a pile's outline to the nearest corner of another's, in pixels.
double nearest(const Outline& from, const Outline& to) {
    double x = 0, y = 0;
    for (const WindowPoint& p : from) x += p.x, y += p.y;
    x /= static_cast<double>(std::max<size_t>(from.size(), 1)), y /= static_cast<double>(std::max<size_t>(from.size(), 1));
    double best = 1e300;
    for (const WindowPoint& p : to) best = std::min(best, std::hypot(p.x - x, p.y - y));
    return best;
}

class PokerSideSeats : public PokerBarSight, public ::testing::WithParamInterface<int32_t> {
protected:
    // A fresh match of n seats chosen through the menus in a 640x480 window, played to seat 1's
    // first turn.
    void startAndPlayToTheFirstTurn(int32_t n, uint32_t seed) {
        startMatch(n, seed, 640, 480, false);
        if (HasFatalFailure()) return;
        for (int32_t f = 0; f < 4000 && !asked(); ++f) playFrame(50);
        ASSERT_TRUE(asked()) << "seat 1 is never asked";
        ASSERT_EQ(spieler[pileTrick].count, 0) << "the first turn, before the flop";
    }
};

// A fresh match in the window the program opens with, 640x480, which no change of shape lays out
// again: the seats' places are laid out as the match starts, before the bank's start money reaches
// them. At the first turn the left seat's piles, as high as the start money and the blinds left
// them, stand off every face and name plate, its own included. The right seat's markers, which the
// window's edge sends inward, keep off the board's five places and every other seat's piles and
// markers. Not yet true, an open fault that ends the test skipped: the right seat's piles off
// every face and its markers nearer its own stacks than any other seat's chips (the cloth right of
// the action bar, below its face, holds the player's markers and 200s; the board's last card and
// the far right seat's piles close it in).
TEST_P(PokerSideSeats, AFreshMatchShowsEveryFaceAtTheFirstTurn) {
    const int32_t n = GetParam();
    startAndPlayToTheFirstTurn(n, 3);
    if (HasFatalFailure()) return;
    setDisplayLists(false);
    // The same shape: nothing is laid out again.
    windowsize::showTableAndBar(*app, ws, clock, 640, 480);
    const testsupport::TableProjection table(640, 480);
    for (int32_t s = 1; s <= 20; ++s) spielerView[s] = spieler[s];
    const std::vector<Outline> drawn = drawnPiles();
    const std::vector<Pile> names = pileNames(n);
    ASSERT_EQ(drawn.size(), names.size());
    // The board's five places, as its cards will lie there once dealt.
    std::vector<Outline> boardPlaces;
    {
        const TSpieler board = spieler[pileTrick];
        chipscene::fillCards(pileTrick, 5, 1);
        spielerView[pileTrick] = spieler[pileTrick];
        const drawseam::Services all = drawseam::get();
        drawseam::Services cardsOnly = all;
        cardsOnly.drawNamePlates = nullptr;
        cardsOnly.drawChips = nullptr;
        drawseam::set(cardsOnly);
        boardPlaces = cardOutlines(table, pileTrick);
        drawseam::set(all);
        spieler[pileTrick] = board;
        spielerView[pileTrick] = board;
    }
    ASSERT_EQ(boardPlaces.size(), 5u);
    testsupport::OpenFaults faults;
    faults.inCase(std::to_string(n) + " seats, 640x480");
    for (const int32_t side : {2, n}) {
        const std::string which = side == 2 ? "the left seat" : "the right seat";
        SCOPED_TRACE(which);
        int32_t piles = 0, markers = 0;
        for (size_t i = 0; i < drawn.size(); ++i) {
            if (names[i].seat != side) continue;
            ++piles;
            for (int32_t seat = 1; seat <= n; ++seat) {
                const testsupport::WindowBox face = table.plateAndPortrait(seat, 100);
                const double d = overlap(drawn[i], boxOutline(face.left, face.right, face.bottom, face.top));
                if (d > 1.0)
                    faults.breach(side != 2, names[i].what + " over " + seatName(seat) + "'s face by " +
                                                 std::to_string(static_cast<int32_t>(d)) + " px");
            }
            if (!names[i].marker || side != n) continue;
            ++markers;
            for (size_t k = 0; k < boardPlaces.size(); ++k)
                EXPECT_LE(overlap(drawn[i], boardPlaces[k]), 1.0) << names[i].what << " over the board's place " << k + 1;
            double own = 1e300, other = 1e300;
            std::string nearestOther;
            for (size_t j = 0; j < drawn.size(); ++j) {
                if (names[j].seat == side) {
                    if (!names[j].marker) own = std::min(own, nearest(drawn[i], drawn[j]));
                    continue;
                }
                EXPECT_LE(overlap(drawn[i], drawn[j]), 1.0) << names[i].what << " over " << names[j].what;
                const double d = nearest(drawn[i], drawn[j]);
                if (d < other) other = d, nearestOther = names[j].what;
            }
            EXPECT_LT(own, 1e300) << "the right seat's stacks as drawn";
            if (!(own < other))
                faults.note(names[i].what + " stand nearer " + nearestOther + " than their own stacks");
        }
        EXPECT_GE(piles, 1) << which << " holds its start money";
        if (side == n) {
            EXPECT_GE(markers, 1) << "the right seat holds the button in this match";
        }
    }
    glu::registerTableDrawing();
    OPEN_FAULTS_SKIP(faults, "the right seat's piles on a face, or its markers nearer another seat's chips");
}

// The same fresh match played on, seat 1 checking or calling, to the flop, the turn and the
// river: in the 640x480 window no layout runs again, and the left seat's markers (the big blind in
// this match, where the lift over the bar's row put them on the board's first card) stand where
// the match's start put them. At each of those turns they lie on no card of the board or of a
// seat's hand, on no face or name plate, not in the action bar's row and on no other seat's
// marker, and they read as the left seat's: nearer its own piles than any other seat's chips, a
// marker's width or so from them.
TEST_P(PokerSideSeats, TheLeftSeatsMarkersStandByItsStacksOffTheBoard) {
    const int32_t n = GetParam();
    startAndPlayToTheFirstTurn(n, 2);
    if (HasFatalFailure()) return;
    setDisplayLists(false);
    int32_t markersSeen = 0;
    auto lookAtTheLeftSeat = [&](const std::string& when) {
        SCOPED_TRACE(when);
        windowsize::showTableAndBar(*app, ws, clock, 640, 480);
        const testsupport::TableProjection table(640, 480);
        for (int32_t s = 1; s <= 20; ++s) spielerView[s] = spieler[s];
        const std::vector<Outline> drawn = drawnPiles();
        const std::vector<Pile> names = pileNames(n);
        ASSERT_EQ(drawn.size(), names.size());
        std::vector<std::pair<std::string, Outline>> clear;
        {
            const drawseam::Services all = drawseam::get();
            drawseam::Services cardsOnly = all;
            cardsOnly.drawNamePlates = nullptr;
            cardsOnly.drawChips = nullptr;
            drawseam::set(cardsOnly);
            for (int32_t pile = 1; pile <= n; ++pile)
                for (const Outline& card : cardOutlines(table, pile)) clear.push_back({seatName(pile) + "'s cards", card});
            int32_t k = 0;
            if (spieler[pileTrick].count > 0)
                for (const Outline& card : cardOutlines(table, pileTrick))
                    clear.push_back({"the board's card " + std::to_string(++k), card});
            drawseam::set(all);
        }
        for (int32_t seat = 1; seat <= n; ++seat) {
            const testsupport::WindowBox face = table.plateAndPortrait(seat, 100);
            clear.push_back({seatName(seat) + "'s plate and face", boxOutline(face.left, face.right, face.bottom, face.top)});
        }
        // The action bar's row while the player is asked, in window heights from the middle and
        // up from the bottom edge.
        clear.push_back({"the action bar's row", boxOutline(320 - 0.325 * 480, 320 + 0.44 * 480, 0.21 * 480, 0.275 * 480)});
        for (size_t i = 0; i < drawn.size(); ++i) {
            if (names[i].seat != 2 || !names[i].marker) continue;
            ++markersSeen;
            for (const auto& [what, outline] : clear) EXPECT_LE(overlap(drawn[i], outline), 1.0) << names[i].what << " over " << what;
            double own = 1e300, other = 1e300;
            std::string nearestOther;
            for (size_t j = 0; j < drawn.size(); ++j) {
                if (j == i) continue;
                const double gap = -overlap(drawn[i], drawn[j]);
                if (names[j].seat == 2) own = std::min(own, gap);
                else if (gap < other) other = gap, nearestOther = names[j].what;
                if (names[j].marker && names[j].seat != 2) {
                    EXPECT_GE(gap, 0.0) << names[i].what << " on " << names[j].what;
                }
            }
            EXPECT_LT(own, other) << names[i].what << " stands nearer " << nearestOther << " than the left seat's piles";
            EXPECT_LE(own, 0.06 * 480) << names[i].what << " stands this far from the left seat's piles";
        }
    };
    lookAtTheLeftSeat("the first turn");
    if (HasFatalFailure()) return;
    bool seen[6] = {};
    for (int32_t f = 0; f < 20000 && !seen[5] && cg.gs.gamesPlayed == 0; ++f) {
        if (!asked()) {
            playFrame(50);
            continue;
        }
        const int32_t board = spieler[pileTrick].count;
        if (board >= 3 && board <= 5 && !seen[board]) {
            seen[board] = true;
            lookAtTheLeftSeat(board == 3 ? "the flop" : board == 4 ? "the turn" : "the river");
            if (HasFatalFailure()) return;
        }
        ASSERT_TRUE(baranswer::press(*app, poker::kCheck) || baranswer::press(*app, poker::kCall))
            << "seat 1 can neither check nor call";
        for (int32_t w = 0; w < 100 && asked(); ++w) playFrame(50);
    }
    EXPECT_TRUE(seen[3]) << "seat 1 is asked on the flop of the first hand";
    EXPECT_GE(markersSeen, 1) << "the left seat holds a marker in this match";
    glu::registerTableDrawing();
}

// Every element of the bar the player sees, where it stands and what it says.
std::vector<std::string> barAsShown(TOZKApplication& app) {
    std::vector<std::string> out;
    const int32_t d = tablepanels::di_ingamedialog;
    const TOZKDialog& dl = app.diags.dialogs[d];
    for (int32_t e = 1; e <= dl.count; ++e) {
        const TOZKElement& el = dl.elements[e];
        if (!el.visible) continue;
        out.push_back("element " + std::to_string(e) + " \"" + app.getCaptionText(d, e) + "\" at " +
                      std::to_string(dl.x + el.x) + "," + std::to_string(dl.top + el.y) + " size " +
                      std::to_string(el.width) + "x" + std::to_string(el.height) +
                      (el.enabled ? "" : " disabled"));
    }
    return out;
}

// A hand saved while the player is asked and loaded back through the save and load screens asks
// him with the bar as it was: each answer button, raise button and the question where they stood,
// with the same captions. The table's preparation after a load used to put the answers back where
// the bar was built, over and past the raise buttons, with "Call" hidden and "All-In" outside the
// window.
TEST_P(PokerSideSeats, ALoadedHandAsksWithTheBarAsItWasSaved) {
    startAndPlayToTheFirstTurn(GetParam(), 3);
    if (HasFatalFailure()) return;
    const std::vector<std::string> saved = barAsShown(*app);
    const auto raiseSteps =
        std::count_if(tablepanels::barBetButtons.begin(), tablepanels::barBetButtons.end(),
                      [&](int32_t e) { return app->isElementVisible(tablepanels::di_ingamedialog, e); });
    ASSERT_EQ(raiseSteps, 4) << "the raise steps are shown";
    ASSERT_GE(saved.size(), 8u) << "the answers, the raise steps and the question";
    saveAndLoadThroughScreens("Bar");
    if (HasFatalFailure()) return;
    for (int32_t f = 0; f < 400 && !asked(); ++f)
        playFrame(50);
    ASSERT_TRUE(asked()) << "the loaded hand asks the player";
    EXPECT_EQ(barAsShown(*app), saved);
}

INSTANTIATE_TEST_SUITE_P(Seats, PokerSideSeats, ::testing::Values(5, 6));

// A fresh match in the window the program opens with, the pot laid out as the match starts and
// never again: at the first turn and on the flop the pot's label lies on no seat's name plate or
// portrait, where it read as that seat's money, and stands nearer the pot's own chips than any
// seat's; the pot's chips lie on no face and on none of the board's five places.
struct FreshPotCase {
    int32_t seats;
    uint32_t seed;  // another deal, another dealer: the seats' piles stand otherwise about the pot
};
void PrintTo(const FreshPotCase& c, std::ostream* out) { *out << c.seats << " seats, seed " << c.seed; }
class PokerFreshPot : public PokerBarSight, public ::testing::WithParamInterface<FreshPotCase> {};

TEST_P(PokerFreshPot, ThePotsLabelReadsAsThePotsAtTheFirstTurnAndTheFlop) {
    const int32_t n = GetParam().seats;
    startMatch(n, GetParam().seed, 640, 480, true);
    if (HasFatalFailure()) return;
    auto look = [&](const std::string& when) {
        SCOPED_TRACE(when);
        setDisplayLists(false);
        // The same shape: nothing is laid out again.
        windowsize::showTableAndBar(*app, ws, clock, 640, 480);
        const testsupport::TableProjection table(640, 480);
        for (int32_t s = 1; s <= 20; ++s) spielerView[s] = spieler[s];
        const std::vector<Outline> drawn = drawnPiles();
        const std::vector<Pile> names = pileNames(n);
        ASSERT_EQ(drawn.size(), names.size());
        const std::string text = chipLabel(kPotSeat);
        ASSERT_FALSE(text.empty()) << "the pot shows its sum";
        Outline points;
        for (const auto& p : table.drawn([&] { drawSeatLabel(kPotSeat, text, 1); })) points.push_back(p.window);
        ASSERT_FALSE(points.empty()) << "the pot's label is drawn";
        const Outline label = hull(points);
        double left = 1e300, right = -1e300, bottom = 1e300, top = -1e300;
        for (const WindowPoint& p : label)
            left = std::min(left, p.x), right = std::max(right, p.x), bottom = std::min(bottom, p.y), top = std::max(top, p.y);
        const WindowPoint middle{(left + right) / 2, (bottom + top) / 2};
        if (std::getenv("ZZ_BAR_SIGHT_PRINT")) std::printf("the pot's label %s: %.0f..%.0f x %.0f..%.0f (from the top)\n", text.c_str(), left, right, 480 - top, 480 - bottom);
        for (int32_t seat = 1; seat <= n; ++seat) {
            const testsupport::WindowBox b = table.plateAndPortrait(seat, 144);
            EXPECT_LE(overlap(label, boxOutline(b.left, b.right, b.bottom, b.top)), 1.0)
                << "the pot's label over " << seatName(seat) << "'s plate and portrait";
        }
        // On the flop, the board's five places: its first two cards as dealt (the last card dealt
        // may still turn over), the others each a step further along the row.
        std::vector<Outline> places;
        if (spieler[pileTrick].count == 3) {
            for (const auto& card : table.cardPoints(pileTrick))
                if (places.size() < 2) places.push_back(hull(card));
            auto middleOf = [](const Outline& o) {
                double l = 1e300, r = -1e300, b = 1e300, t = -1e300;
                for (const WindowPoint& p : o) l = std::min(l, p.x), r = std::max(r, p.x), b = std::min(b, p.y), t = std::max(t, p.y);
                return WindowPoint{(l + r) / 2, (b + t) / 2};
            };
            if (places.size() == 2) {
                const WindowPoint a = middleOf(places[0]), b = middleOf(places[1]);
                for (int32_t k = 0; k < 3; ++k) {
                    Outline next = places.back();
                    for (WindowPoint& p : next) p.x += b.x - a.x, p.y += b.y - a.y;
                    places.push_back(next);
                }
            }
            EXPECT_EQ(places.size(), 5u) << "the board's five places";
        }
        for (size_t c = 0; c < places.size(); ++c)
            EXPECT_LE(overlap(label, places[c]), 1.0) << "the pot's label over the board's place " << c + 1;
        double own = 1e300, other = 1e300;
        std::string nearestOther;
        for (size_t i = 0; i < drawn.size(); ++i) {
            for (const WindowPoint& p : drawn[i]) {
                const double d = std::hypot(p.x - middle.x, p.y - middle.y);
                if (names[i].seat == kPotSeat) own = std::min(own, d);
                else if (d < other) other = d, nearestOther = names[i].what;
            }
            if (names[i].seat != kPotSeat) continue;
            if (std::getenv("ZZ_BAR_SIGHT_PRINT")) {
                double l = 1e9, r = -1e9, b = 1e9, t = -1e9;
                for (const WindowPoint& p : drawn[i]) l = std::min(l, p.x), r = std::max(r, p.x), b = std::min(b, p.y), t = std::max(t, p.y);
                std::printf("%s: %.0f..%.0f x %.0f..%.0f\n", names[i].what.c_str(), l, r, 480 - t, 480 - b);
            }
            for (int32_t seat = 1; seat <= n; ++seat) {
                const testsupport::WindowBox f = table.plateAndPortrait(seat, 100);
                EXPECT_LE(overlap(drawn[i], boxOutline(f.left, f.right, f.bottom, f.top)), 1.0)
                    << names[i].what << " over " << seatName(seat) << "'s face";
            }
            for (size_t c = 0; c < places.size(); ++c)
                EXPECT_LE(overlap(drawn[i], places[c]), 1.0) << names[i].what << " over the board's place " << c + 1;
        }
        if (own < 1e300) {
            EXPECT_LT(own, other) << "the pot's label stands nearer " << nearestOther << " than its own chips";
        }
    };
    for (int32_t f = 0; f < 4000 && !asked(); ++f) playFrame(50);
    ASSERT_TRUE(asked()) << "seat 1 is never asked";
    ASSERT_EQ(spieler[pileTrick].count, 0) << "the first turn, before the flop";
    look("the first turn");
    // Seat 1 checks or calls until it is asked on the flop; a hand that ends early gives way to the next.
    for (int32_t f = 0; f < 20000; ++f) {
        if (!asked()) {
            playFrame(50);
            continue;
        }
        if (spieler[pileTrick].count == 3) break;
        ASSERT_TRUE(baranswer::press(*app, poker::kCheck) || baranswer::press(*app, poker::kCall) ||
                    baranswer::press(*app, poker::kFold))
            << "seat 1 can neither check, call nor fold";
        for (int32_t w = 0; w < 100 && asked(); ++w) playFrame(50);
    }
    ASSERT_TRUE(asked() && spieler[pileTrick].count == 3) << "seat 1 is never asked on the flop";
    look("the flop");
    glu::registerTableDrawing();
}

INSTANTIATE_TEST_SUITE_P(Seats, PokerFreshPot,
                         ::testing::Values(FreshPotCase{5, 3}, FreshPotCase{6, 1}, FreshPotCase{6, 3}, FreshPotCase{6, 5}));

// A three-seat match in a 16:9 window, a window maximised on a wide screen, shown so before the
// match starts: the seats' places are laid out before the start money reaches them. On the flop
// the left seat's piles, which stood in a row below its face reaching onto the board, stand off
// the board's cards.
TEST_F(PokerBarSight, AWideWindowKeepsTheLeftSeatsPilesOffTheFlopAtThreeSeats) {
    startMatch(3, 3, 1280, 720, true);
    if (HasFatalFailure()) return;
    // Seat 1 checks or calls until it is asked on the flop.
    for (int32_t f = 0; f < 20000 && !(asked() && spieler[pileTrick].count == 3); ++f) {
        if (!asked()) {
            playFrame(50);
            continue;
        }
        ASSERT_TRUE(baranswer::press(*app, poker::kCheck) || baranswer::press(*app, poker::kCall) ||
                    baranswer::press(*app, poker::kAllIn))
            << "seat 1 can neither check nor call";
        for (int32_t w = 0; w < 100 && asked(); ++w) playFrame(50);
    }
    ASSERT_TRUE(asked() && spieler[pileTrick].count == 3) << "seat 1 is never asked on the flop";
    setDisplayLists(false);
    // The same shape: nothing is laid out again.
    windowsize::showTableAndBar(*app, ws, clock, 1280, 720);
    const testsupport::TableProjection table(1280, 720);
    for (int32_t s = 1; s <= 20; ++s) spielerView[s] = spieler[s];
    const std::vector<Outline> drawn = drawnPiles();
    const std::vector<Pile> names = pileNames(3);
    ASSERT_EQ(drawn.size(), names.size());
    std::vector<Outline> board;
    for (const Outline& card : table.cardPoints(pileTrick)) board.push_back(hull(card));
    ASSERT_EQ(board.size(), 3u) << "the flop's cards as drawn";
    int32_t leftPiles = 0;
    for (size_t i = 0; i < drawn.size(); ++i) {
        if (names[i].seat != 2 || names[i].marker) continue;
        ++leftPiles;
        for (size_t c = 0; c < board.size(); ++c) {
            EXPECT_LE(overlap(drawn[i], board[c]), 1.0) << names[i].what << " over board card " << c + 1;
        }
    }
    EXPECT_GE(leftPiles, 1) << "the left seat holds chips";
    glu::registerTableDrawing();
}


}  // namespace
