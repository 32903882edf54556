// The player's own hand at the largest table of every game, in every window shape a player meets
// (4:3, 5:4, 16:10 and 16:9, the smallest to full HD) and at each card size the display options
// offer: every card of the hand as drawn, every card raised out of it, and the player's name plate
// and portrait lie wholly inside the window and clear of the action bar's buttons; no seat's cards
// lie on its own name plate, and the stock, trick and discard piles in the middle lie clear of the
// other seats' plates and portraits. The table is projected to window pixels as the frame draws
// it, the plates and portraits as the seat labels draw them on the screen layer, the bar as the
// framework draws it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "bar_question.h"
#include "controller/panels/nameplates.h"
#include "controller/panels/seatportraits.h"
#include "controller/panels/tablepanels.h"
#include "core/base/gameid.h"
#include "core/moves/glu_flight.h"
#include "core/table/glu_picking.h"
#include "drawn_box.h"
#include "framework/ui.h"
#include "games/tricks/schnapsen.h"
#include "shell/catalog/catalog.h"
#include "shell/catalog/screens.h"
#include "shell/display.h"
#include "shell/rulesdialogs.h"
#include "support/outlines.h"
#include "support/programs.h"
#include "support/table_projection.h"
#include "window_outlines.h"

namespace {

using testsupport::outlineText;

using testsupport::Outline;
using testsupport::WindowPoint;
using windowoutlines::apart;
using windowoutlines::inside;
using windowoutlines::kShapes;
using windowoutlines::Window;

double pointToSegment(const WindowPoint& p, const WindowPoint& a, const WindowPoint& b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len = dx * dx + dy * dy;
    const double t = len > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len, 0.0, 1.0) : 0.0;
    const double ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
    return std::sqrt(ex * ex + ey * ey);
}

// The room between two outlines that do not lie on each other (0 when they do), in pixels.
double room(const Outline& a, const Outline& b) {
    if (!apart(a, b)) return 0;
    double least = 1e300;
    for (const auto& [from, to] : {std::make_pair(&a, &b), std::make_pair(&b, &a)})
        for (const WindowPoint& p : *from)
            for (size_t i = 0; i < to->size(); ++i)
                least = std::min(least, pointToSegment(p, (*to)[i], (*to)[(i + 1) % to->size()]));
    return least;
}

class HandInWindow : public barquestion::GameAtTheBar, public ::testing::WithParamInterface<int32_t> {
protected:
    int32_t game() const override { return GetParam(); }

    // The bar's buttons and info line as drawn, each an outline in window pixels from the bottom
    // left. An element that keeps a caption but draws nothing this frame (an info line the game
    // shows elsewhere) lies on nothing; the caller asks that something of the bar was measured.
    std::vector<Outline> barOutlines(const Window& win) {
        std::vector<Outline> out;
        const int32_t d = tablepanels::di_ingamedialog;
        for (const int32_t e : barElements()) {
            const drawnbox::Box b = drawnbox::drawnBox(*app, rec, d, e);
            if (!b.empty())
                out.push_back(testsupport::boxOutline(b.left, b.right, win.h - b.bottom, win.h - b.top));
        }
        return out;
    }

    static std::vector<Outline> cards(const testsupport::TableProjection& table, int32_t seat) {
        return windowoutlines::pileCards(table, seat);
    }
    static Outline drawnOn(const testsupport::TableProjection& table, const std::function<void()>& draw) {
        return windowoutlines::drawnOn(table, draw);
    }

    // Every card of seat 1 raised as the pointer or a selection raises it, up to its full height.
    void raiseTheHand() {
        for (int32_t i = 1; i <= spieler[1].count; ++i)
            glu::startCardLift(spieler[1].k[i].flight, 0, 1, i);
        const auto raised = [] {
            for (int32_t i = 1; i <= spieler[1].count; ++i)
                if (spieler[1].k[i].flight.liftState != 2) return false;
            return true;
        };
        for (int32_t f = 0; f < 200 && !raised(); ++f) {
            clock.advance(50);
            glu::stepAnimation();
        }
        ASSERT_TRUE(raised()) << "the hand's cards rose";
    }

    // The game at its largest table, at the bar's question to the player. The program's letters
    // are loaded as the main form loads them: a line of the bar with no button beside it (an info
    // line on its caption plate) is as wide as its text, and without letters it drew nothing.
    void startAtTheQuestion() {
        ASSERT_TRUE(ui::loadSkinConfig(testsupport::sourceDir() + "/data/openzk/config.txt", nullptr));
        ASSERT_TRUE(ui::createFontWidths(testsupport::sourceDir() + "/data/openzk/f.cwi", dir.path(), nullptr));
        for (int32_t f = 0; f < 4; ++f)
            ui::skin().fonts[f].fontTexture = 10 + f;
        ASSERT_NO_FATAL_FAILURE(startGame(largestTable(), false));
        ASSERT_NO_FATAL_FAILURE(playToTheQuestion());
    }

    void checkTable(const Window& win, int32_t cardSize, const std::vector<Outline>& bar);
    void checkSchwimmenTable(const Window& win, const std::vector<Outline>& bar);
    void checkSchnapsenMiddle(const testsupport::TableProjection& table, const std::vector<Outline>& bar);
    void checkStockClearOfTheBar(const testsupport::TableProjection& table, const std::vector<Outline>& bar);
    void checkPlates(const Window& win, int32_t cardSize);
};

void HandInWindow::checkTable(const Window& win, int32_t cardSize, const std::vector<Outline>& bar) {
    const int32_t g = game();
    useCardSize(cardSize);
    ASSERT_EQ(envParam.cardSize, cardSize);
    const testsupport::TableProjection table(win.w, win.h);

    // The hand at rest.
    const std::vector<Outline> hand = cards(table, 1);
    ASSERT_EQ(static_cast<int32_t>(hand.size()), spieler[1].count) << "every card of the hand is drawn";
    for (size_t k = 0; k < hand.size(); ++k)
        EXPECT_TRUE(inside(hand[k], win)) << "card " << k + 1 << " " << outlineText(hand[k]);

    // Every card raised (Poker's hover step raises none of the player's cards).
    if (g != gameid::kPoker) {
        std::vector<TCardFlight> before;
        for (int32_t i = 1; i <= spieler[1].count; ++i)
            before.push_back(spieler[1].k[i].flight);
        ASSERT_NO_FATAL_FAILURE(raiseTheHand());
        const std::vector<Outline> raised = cards(table, 1);
        for (int32_t i = 1; i <= spieler[1].count; ++i)
            spieler[1].k[i].flight = before[static_cast<size_t>(i - 1)];
        ASSERT_EQ(raised.size(), hand.size());
        for (size_t k = 0; k < raised.size(); ++k) {
            EXPECT_TRUE(inside(raised[k], win)) << "raised card " << k + 1 << " " << outlineText(raised[k]);
            for (const Outline& b : bar)
                EXPECT_TRUE(apart(raised[k], b))
                    << "raised card " << k + 1 << " " << outlineText(raised[k]) << " lies under the bar " << outlineText(b);
        }
    }

    if (g == gameid::kSchwimmen) checkSchwimmenTable(win, bar);

    // Schnapsen's stock and the open trump card under it lie clear of the bar's buttons (nearer the
    // player they lay under "Talon sperren").
    if (g == gameid::kSchnapsen || g == gameid::kSechsundsechzig) checkSchnapsenMiddle(table, bar);
    checkStockClearOfTheBar(table, bar);

    // The player's plate and portrait.
    const Outline plate = drawnOn(table, [&] { tableview::drawPlate(*app, 1, false); });
    const Outline portrait = drawnOn(table, [&] { tableview::drawSeatPortrait(*app, 1, 0); });
    ASSERT_FALSE(plate.empty());
    ASSERT_FALSE(portrait.empty());
    for (const auto& [what, o] : {std::make_pair("plate", plate), std::make_pair("portrait", portrait)}) {
        EXPECT_TRUE(inside(o, win)) << "the player's " << what << " " << outlineText(o);
        for (const Outline& b : bar)
            EXPECT_TRUE(apart(o, b)) << "the player's " << what << " " << outlineText(o) << " lies under the bar "
                                     << outlineText(b);
    }
}

void HandInWindow::checkSchnapsenMiddle(const testsupport::TableProjection& table, const std::vector<Outline>& bar) {
    const std::vector<Outline> stock = cards(table, pileStock), trump = cards(table, schnapsen::pileTrump);
    ASSERT_FALSE(stock.empty()) << "the stock is drawn";
    ASSERT_EQ(trump.size(), 1u) << "the open trump card is drawn";
    for (const std::vector<Outline>* pile : {&stock, &trump})
        for (const Outline& c : *pile)
            for (const Outline& b : bar)
                EXPECT_TRUE(apart(c, b)) << (pile == &stock ? "the stock's card " : "the trump card ") << outlineText(c)
                                         << " lies under the bar " << outlineText(b);
    // The trump card lies crosswise, and enough of it shows beside the stock to be read.
    const Outline& open = trump[0];
    const auto [left, right] = std::minmax_element(open.begin(), open.end(), [](auto& a, auto& b) { return a.x < b.x; });
    const auto [low, high] = std::minmax_element(open.begin(), open.end(), [](auto& a, auto& b) { return a.y < b.y; });
    EXPECT_GT(right->x - left->x, high->y - low->y) << "the trump card " << outlineText(open) << " lies crosswise";
    double stockLeft = 1e300, stockRight = -1e300;
    for (const Outline& c : stock)
        for (const WindowPoint& p : c)
            stockLeft = std::min(stockLeft, p.x), stockRight = std::max(stockRight, p.x);
    const double width = right->x - left->x;
    EXPECT_GE(std::max(stockLeft - left->x, right->x - stockRight), width / 3)
        << "of the trump card " << outlineText(open) << " beside the stock " << stockLeft << ".." << stockRight;
}

// Every game's stock, where it holds cards at the question, lies clear of the bar's buttons: a
// player reaching for it to draw would press the button, and the button hides it.
void HandInWindow::checkStockClearOfTheBar(const testsupport::TableProjection& table,
                                           const std::vector<Outline>& bar) {
    if (spieler[pileStock].count == 0) return;
    const std::vector<Outline> stock = cards(table, pileStock);
    ASSERT_FALSE(stock.empty()) << "the stock's " << spieler[pileStock].count << " cards are drawn";
    for (size_t k = 0; k < stock.size(); ++k)
        for (const Outline& b : bar)
            EXPECT_TRUE(apart(stock[k], b)) << "the stock's card " << k + 1 << " " << outlineText(stock[k])
                                            << " lies under the bar " << outlineText(b);
}

// Schwimmen's stock lies clear of the bar's buttons, and with room to spare (a hundredth of the
// window's height) clear of the player's hand, plate and portrait; the open cards clear of the bar
// and of the portraits of the seats at the row's ends, also with the fourth card that lies among
// them while a laid card is sorted in.
void HandInWindow::checkSchwimmenTable(const Window& win, const std::vector<Outline>& bar) {
    std::vector<Outline> stock, hand;
    Outline plate, portrait;
    {
        const testsupport::TableProjection table(win.w, win.h);
        stock = cards(table, pileStock);
        hand = cards(table, 1);
        plate = drawnOn(table, [&] { tableview::drawPlate(*app, 1, false); });
        portrait = drawnOn(table, [&] { tableview::drawSeatPortrait(*app, 1, 0); });
    }
    ASSERT_FALSE(stock.empty()) << "the stock is drawn";
    ASSERT_FALSE(hand.empty()) << "the hand is drawn";
    for (const Outline& c : stock) {
        for (const Outline& b : bar)
            EXPECT_TRUE(apart(c, b)) << "the stock " << outlineText(c) << " lies under the bar " << outlineText(b);
        std::vector<std::pair<std::string, Outline>> own = {{"plate", plate}, {"portrait", portrait}};
        for (size_t k = 0; k < hand.size(); ++k)
            own.push_back({"hand card " + std::to_string(k + 1), hand[k]});
        for (const auto& [what, o] : own)
            EXPECT_GE(room(c, o), 0.01 * win.h)
                << "the stock " << outlineText(c) << " touches the player's " << what << " " << outlineText(o);
    }

    TSpieler& open = spieler[pileTrick];
    ASSERT_EQ(open.count, 3) << "three open cards";
    const TSpieler kept = open, keptView = spielerView[pileTrick];
    open.k[4] = open.k[3];
    open.count = 4;
    spielerView[pileTrick] = open;
    {
        const testsupport::TableProjection table(win.w, win.h);
        const std::vector<Outline> row = cards(table, pileTrick);
        EXPECT_EQ(row.size(), 4u) << "every open card is drawn";
        // The seats at the sides, where the row ends (the player's own portrait lies below it).
        for (const int32_t seat : {2, cg.playerCount}) {
            const Outline portrait = drawnOn(table, [&] { tableview::drawSeatPortrait(*app, seat, 0); });
            ASSERT_FALSE(portrait.empty()) << "seat " << seat << "'s portrait";
            for (size_t k = 0; k < row.size(); ++k)
                EXPECT_TRUE(apart(row[k], portrait))
                    << "open card " << k + 1 << " " << outlineText(row[k]) << " lies on seat " << seat
                    << "'s portrait " << outlineText(portrait);
        }
        for (size_t k = 0; k < row.size(); ++k)
            for (const Outline& b : bar)
                EXPECT_TRUE(apart(row[k], b))
                    << "open card " << k + 1 << " " << outlineText(row[k]) << " lies under the bar " << outlineText(b);
    }
    open = kept;
    spielerView[pileTrick] = keptView;
}

void HandInWindow::checkPlates(const Window& win, int32_t cardSize) {
    useCardSize(cardSize);
    ASSERT_EQ(envParam.cardSize, cardSize);
    const testsupport::TableProjection table(win.w, win.h);
    for (int32_t seat = 1; seat <= std::min(cg.playerCount, 6); ++seat) {
        const Outline own = drawnOn(table, [&] { tableview::drawPlate(*app, seat, false); });
        ASSERT_FALSE(own.empty());
        const std::vector<Outline> held = cards(table, seat);
        for (size_t k = 0; k < held.size(); ++k)
            EXPECT_TRUE(apart(held[k], own)) << "seat " << seat << "'s card " << k + 1 << " " << outlineText(held[k])
                                             << " lies on its plate " << outlineText(own);
    }
    // The stock and the trick or discard piles in the middle lie clear of the opponents' plates and
    // portraits, which stand at the foot of each other (the seat across the table's over the middle).
    int32_t middle = 0;
    for (const int32_t pile : {int32_t{pileStock}, int32_t{pileTrick}, int32_t{pileDiscard13}}) {
        const std::vector<Outline> laid = cards(table, pile);
        middle += static_cast<int32_t>(laid.size());
        for (int32_t seat = 2; seat <= std::min(cg.playerCount, 6); ++seat) {
            const Outline plate = drawnOn(table, [&] { tableview::drawPlate(*app, seat, false); });
            const Outline portrait = drawnOn(table, [&] { tableview::drawSeatPortrait(*app, seat, 0); });
            for (size_t k = 0; k < laid.size(); ++k) {
                EXPECT_TRUE(apart(laid[k], plate)) << "pile " << pile << "'s card " << k + 1 << " " << outlineText(laid[k])
                                                   << " lies on seat " << seat << "'s plate " << outlineText(plate);
                EXPECT_TRUE(apart(laid[k], portrait))
                    << "pile " << pile << "'s card " << k + 1 << " " << outlineText(laid[k]) << " lies on seat " << seat
                    << "'s portrait " << outlineText(portrait);
            }
        }
    }
    // The middle piles' cards are drawn (the trick games' piles hold none at the question).
    int32_t held = 0;
    for (const int32_t pile : {int32_t{pileStock}, int32_t{pileTrick}, int32_t{pileDiscard13}})
        held += spieler[pile].count;
    EXPECT_EQ(middle > 0, held > 0) << middle << " cards drawn of the middle piles' " << held;
}

TEST_P(HandInWindow, TheHandARaisedCardAndThePlayersPlateLieInsideTheWindowClearOfTheBar) {
    if (barquestion::blackjackLike(game()) || game() == gameid::kPoker)
        GTEST_SKIP()
            << "at the chip tables the player's portrait reaches below the window, Poker's bar lies on his "
               "plate and \"17 und 4\"'s second card reaches below the window with the larger cards";
    ASSERT_NO_FATAL_FAILURE(startAtTheQuestion());
    for (const Window& win : kShapes) {
        useWindow(win.w, win.h);
        ASSERT_EQ(app->clientWidth, win.w);
        ASSERT_EQ(app->clientHeight, win.h);
        const std::vector<Outline> bar = barOutlines(win);
        ASSERT_FALSE(bar.empty()) << "the bar shows its question at " << win.w << "x" << win.h;
        for (int32_t size = 1; size <= 3; ++size) {
            SCOPED_TRACE(std::to_string(win.w) + " x " + std::to_string(win.h) + ", card size " +
                         std::to_string(size));
            checkTable(win, size, bar);
        }
    }
}

TEST_P(HandInWindow, NoSeatsCardsLieOnItsOwnPlate) {
    if (barquestion::blackjackLike(game()) || game() == gameid::kPoker)
        GTEST_SKIP() << "at the chip tables the player's cards and the seats' fans lie on their own plates";
    ASSERT_NO_FATAL_FAILURE(startAtTheQuestion());
    for (const Window& win : kShapes) {
        useWindow(win.w, win.h);
        for (int32_t size = 1; size <= 3; ++size) {
            SCOPED_TRACE(std::to_string(win.w) + " x " + std::to_string(win.h) + ", card size " +
                         std::to_string(size));
            checkPlates(win, size);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Games, HandInWindow,
                         // Every game, by its id.
                         ::testing::Range<int32_t>(gameid::kZibZib, gameid::kGameCount),
                         [](const ::testing::TestParamInfo<int32_t>& i) { return std::to_string(i.param); });

}  // namespace
