// The line a game writes by a seat's name plate (a bid, "Passe.", the game being played, an
// announcement, the trump and a Weis, War's card counts) as a player sees it at the bar's
// question: in the smallest and a wide window and at each card size, every seat's line, the one it
// shows now and the longest the game writes, lies inside the window, clear of the bar, of every
// fan and pile, of every plate and portrait but the player's own and of the other seats' lines.
// A seat's status line keeps clear of a trick that lies on the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "bar_question.h"
#include "controller/panels/nameplates.h"
#include "controller/panels/seatportraits.h"
#include "controller/panels/tablepanels.h"
#include "controller/sound/speech.h"
#include "core/base/gameid.h"
#include "core/base/textseam.h"
#include "core/table/gameentry.h"
#include "core/table/glu_layout.h"
#include "core/table/tableview_labels.h"
#include "drawn_box.h"
#include "framework/ui.h"
#include "games/skat_doko/skat_1.h"
#include "shell/catalog/catalog.h"
#include "shell/catalog/screens.h"
#include "shell/display.h"
#include "support/open_faults.h"
#include "support/outlines.h"
#include "support/programs.h"
#include "support/table_projection.h"
#include "support/tempdir.h"

namespace {

using testsupport::outlineText;

using testsupport::Outline;
using testsupport::WindowPoint;

struct Window {
    int32_t w, h;
};
const Window kWindows[] = {{640, 480}, {1280, 720}};

// Each seat's longest line: the game's state set as it stands when the line is longest, the
// line read through the game's own role, the state given back.
std::vector<std::string> longestLines(int32_t game) {
    const TGameState kept = cg.gs;
    std::vector<std::string> lines(static_cast<size_t>(cg.playerCount) + 1);
    for (int32_t s = 1; s <= cg.playerCount; ++s) {
        if (game == gameid::kSkat) {
            // A Grand Hand, Schwarz and Spitze announced, doubled up to the last Kontra level.
            TSkatState& k = cg.gs.skat;
            cg.gs.phase = 4;
            k.contract.declarer = s;
            k.contract.contractType = skat_1::kGrand;
            k.game.ramsch = 0;
            k.game.hand = 1;
            k.game.level = 4;
            k.game.spitze = 1;
            k.game.kontraLevel = 4;
        } else if (game == gameid::kJass) {
            // The Slalom chosen, a Weis of a hundred and seventy shown.
            TJassState& j = cg.gs.jass;
            j.trumpChooser = s;
            j.pushed = 0;
            j.trumpMode = 18;
            j.seats[s].weisPoints = 170;
        } else if (game == gameid::kDoppelkopf) {
            cg.gs.doppelkopf.seats[s].announced = 2;  // "Keine 90"
        }
        lines[static_cast<size_t>(s)] = gameentry::running().plateCaption(s);
        cg.gs = kept;
    }
    return lines;
}

class PlateLines : public barquestion::GameAtTheBar, public ::testing::WithParamInterface<int32_t> {
protected:
    int32_t game() const override { return GetParam(); }

    void TearDown() override {
        if (skinKept) ui::skin() = skinBefore;
        if (cardSizeBefore > 0) {
            app->setTopIndex(catalog::di_anzeige, catalog::anzeige.cardSize, cardSizeBefore);
            display::setksize(*app);
        }
        GameAtTheBar::TearDown();
    }

    static Outline drawnOn(const testsupport::TableProjection& table, const std::function<void()>& draw) {
        Outline points;
        for (const auto& p : table.drawn(draw))
            points.push_back(p.window);
        return testsupport::hull(points);
    }

    void checkLines(const Window& win, const std::vector<std::string>& now, const std::vector<std::string>& longest);

    // Each window and, in it, each card size in turn, the case named in what fails; stops at the
    // first fatal failure. The card size the test found is given back at its end.
    template <size_t N>
    void atEachWindowAndCardSize(const Window (&windows)[N], const std::function<void(const Window&)>& check) {
        cardSizeBefore = app->getTopIndex(catalog::di_anzeige, catalog::anzeige.cardSize);
        for (const Window& win : windows) {
            useWindow(win.w, win.h);
            ASSERT_EQ(app->clientWidth, win.w);
            for (int32_t size = 1; size <= 3; ++size) {
                SCOPED_TRACE(std::to_string(win.w) + " x " + std::to_string(win.h) + ", card size " +
                             std::to_string(size));
                app->setTopIndex(catalog::di_anzeige, catalog::anzeige.cardSize, size);
                display::setksize(*app);
                ASSERT_EQ(envParam.cardSize, size);
                check(win);
                if (HasFatalFailure()) return;
            }
        }
    }

    // Seat s alone says text, as a speech bubble or as the plain line left while it fades; the
    // outline of what is drawn.
    Outline saidLine(const testsupport::TableProjection& table, int32_t s, const std::string& text, bool speaking) {
        for (int32_t t = 1; t <= cg.playerCount; ++t) {
            const int32_t e = speech::bubbleElements[t];
            app->setCaption(speech::hudDialog, e, t == s ? "?" + text : "", 0);
            app->element(speech::hudDialog, e)->fade.alpha = t == s ? 1 : 0;
        }
        tableview::seatLabels[s].speaking = speaking ? 1 : 0;
        const Outline line = drawnOn(table, [&] { tableview::drawStatusLine(*app, s); });
        tableview::seatLabels[s].speaking = 0;
        return line;
    }

    // The program's own letter widths, which the fixture leaves 0: a line is measured as wide as
    // the player sees it.
    void useTheProgramsFont() {
        skinBefore = ui::skin();
        skinKept = true;
        std::string error;
        ASSERT_TRUE(ui::loadSkinConfig(testsupport::sourceDir() + "/data/openzk/config.txt", &error)) << error;
        ASSERT_TRUE(ui::createFontWidths(testsupport::sourceDir() + "/data/openzk/f.cwi", fontFolder.path(), &error)) << error;
        ASSERT_GT(ui::skin().fonts[1].charWidths['a'], 0) << "the program's letter widths";
    }

    int32_t cardSizeBefore = 0;
    testsupport::TempDir fontFolder;
    ui::TOZKSkin skinBefore;
    bool skinKept = false;
};

void PlateLines::checkLines(const Window& win, const std::vector<std::string>& now,
                            const std::vector<std::string>& longest) {
    // The bar as the framework draws it, measured before the table's projection takes the GL
    // table over.
    std::vector<Outline> bar;
    for (const int32_t e : barElements()) {
        const drawnbox::Box b = drawnbox::drawnBox(*app, rec, tablepanels::di_ingamedialog, e);
        if (!b.empty()) bar.push_back(testsupport::boxOutline(b.left, b.right, win.h - b.bottom, win.h - b.top));
    }
    ASSERT_FALSE(bar.empty()) << "the bar is drawn";
    const testsupport::TableProjection table(win.w, win.h);
    const int32_t seats = cg.playerCount;
    // What a line may not lie on, and whose it is (0: nobody's).
    struct Other {
        std::string what;
        int32_t seat;
        Outline outline;
    };
    std::vector<Other> others;
    int32_t cardsSeen = 0;
    for (int32_t pile = 1; pile <= kPileCount; ++pile)
        for (const std::vector<WindowPoint>& c : table.cardPoints(pile)) {
            others.push_back({"pile " + std::to_string(pile), 0, testsupport::hull(c)});
            ++cardsSeen;
        }
    ASSERT_GE(cardsSeen, spieler[1].count) << "the cards are drawn";
    for (int32_t s = 1; s <= seats; ++s) {
        others.push_back({"seat " + std::to_string(s) + "'s plate", 0,
                          drawnOn(table, [&] { tableview::drawPlate(*app, s, false); })});
        // The player's long line may lie on the top of his own portrait, under his plate.
        others.push_back({"seat " + std::to_string(s) + "'s portrait", s == 1 ? 1 : 0,
                          drawnOn(table, [&] { tableview::drawSeatPortrait(*app, s, 0); })});
        ASSERT_FALSE(others.back().outline.empty()) << "seat " << s << "'s portrait is drawn";
    }
    for (const Outline& b : bar) others.push_back({"the bar", -1, b});

    for (const auto* lines : {&now, &longest}) {
        const bool isLongest = lines == &longest;
        std::vector<Outline> drawn(static_cast<size_t>(seats) + 1);
        for (int32_t s = 1; s <= seats; ++s) {
            const std::string& line = (*lines)[static_cast<size_t>(s)];
            if (!line.empty())
                drawn[static_cast<size_t>(s)] = drawnOn(table, [&] { tableview::drawPlateLine(*app, s, line); });
        }
        for (int32_t s = 1; s <= seats; ++s) {
            const std::string& line = (*lines)[static_cast<size_t>(s)];
            if (line.empty()) continue;
            SCOPED_TRACE("seat " + std::to_string(s) + (isLongest ? ", its longest line \"" : ", its line \"") + line +
                         "\"");
            const Outline& o = drawn[static_cast<size_t>(s)];
            ASSERT_FALSE(o.empty()) << "the line is drawn";
            double low = 1e9, high = -1e9;
            for (const WindowPoint& p : o) {
                EXPECT_TRUE(p.x >= -0.5 && p.x <= win.w + 0.5 && p.y >= -0.5 && p.y <= win.h + 0.5)
                    << "outside the window: " << outlineText(o);
                low = std::min(low, p.y), high = std::max(high, p.y);
            }
            // A box a line of the names' font high.
            EXPECT_GE(high - low, 0.04 * win.h) << outlineText(o);
            for (const Other& other : others) {
                if (other.seat == s) continue;
                const double on = testsupport::overlap(o, other.outline);
                EXPECT_LE(on, 0.5) << "the line " << outlineText(o) << " lies on " << other.what << " " << outlineText(other.outline);
            }
            for (int32_t t = 1; t <= seats; ++t) {
                const Outline& theirs = drawn[static_cast<size_t>(t)];
                if (t == s || theirs.empty()) continue;
                EXPECT_LE(testsupport::overlap(o, theirs), 0.5)
                    << "the line " << outlineText(o) << " lies on seat " << t << "'s line " << outlineText(theirs);
            }
        }
    }
}

TEST_P(PlateLines, EverySeatsLineLiesClearOfTheBarTheCardsAndTheOtherPlates) {
    ASSERT_NO_FATAL_FAILURE(startGame(0, false));
    ASSERT_NO_FATAL_FAILURE(playToTheQuestion());
    ASSERT_NO_FATAL_FAILURE(useTheProgramsFont());
    std::vector<std::string> now(static_cast<size_t>(cg.playerCount) + 1);
    for (int32_t s = 1; s <= cg.playerCount; ++s)
        now[static_cast<size_t>(s)] = gameentry::running().plateCaption(s);
    const std::vector<std::string> longest = longestLines(game());
    for (int32_t s = 1; s <= cg.playerCount; ++s)
        ASSERT_FALSE(longest[static_cast<size_t>(s)].empty()) << "seat " << s << " has a line to measure";
    atEachWindowAndCardSize(kWindows, [&](const Window& win) { checkLines(win, now, longest); });
}

// A seat's status line ("waiting.." while a completed trick lies on the table, a bid, a call) in
// the smallest, a middle and a wide window lies clear of every card of the trick, whichever seat
// says it, as a plain line and as a speech bubble; so do the seat's turn mark and the game's line by
// its plate (the trump, a Weis), which also keeps off every hand, every plate and every face but the
// player's.
class HeldTrickLines : public PlateLines {
protected:
    // Seat s's marker by its plate (the star of the seat to play), nothing said.
    Outline turnMark(const testsupport::TableProjection& table, int32_t s) {
        for (int32_t t = 1; t <= cg.playerCount; ++t)
            app->setCaption(speech::hudDialog, speech::bubbleElements[t], "", 0);
        const int32_t d = tablepanels::di_ipanel, e = tablepanels::hudSeatIcons[s];
        TOZKElement* marker = app->element(d, e);
        const TOZKElement kept = *marker;
        const bool shown = app->isElementVisible(d, e);
        app->setElementVisible(d, e, 1);
        marker->value = 1;
        marker->fade.alpha = 1;
        const Outline mark = drawnOn(table, [&] {
            tableview::drawSeatMarker(*app, s, tableview::seatLabelPos(s, 0), tableview::plateRow(s),
                                      static_cast<float>(tableview::plateWidth(app->getAspect())));
        });
        *marker = kept;
        app->setElementVisible(d, e, shown ? 1 : 0);
        return mark;
    }
};

TEST_P(HeldTrickLines, EverySeatsStatusLineLiesClearOfTheHeldTrick) {
    ASSERT_NO_FATAL_FAILURE(startGame(0, false));
    ASSERT_NO_FATAL_FAILURE(playToTheQuestion());
    ASSERT_NO_FATAL_FAILURE(useTheProgramsFont());
    const int32_t seats = cg.playerCount;
    // A trick of one card from each seat, lying before the seat that played it.
    spieler[pileTrick].count = 0;
    for (int32_t s = 1; s <= seats; ++s) {
        ASSERT_GE(spieler[s].count, 1) << "seat " << s << " holds a card";
        TCard c = spieler[s].k[1];
        glu::trickLandingPose(s, s, c);
        c.pose.z = 0.5f * static_cast<float>(s) - 97.5f;
        spieler[pileTrick].k[s] = c;
        spieler[pileTrick].count = s;
    }
    spielerView[pileTrick] = spieler[pileTrick];
    const TSpieler trickLaid = spieler[pileTrick];
    const std::string text = "waiting..";
    // The game's own line by each plate (the trump chosen, a Weis shown), at its longest.
    const std::vector<std::string> captions = longestLines(game());
    const Window windows[] = {{640, 480}, {800, 600}, {1280, 720}};
    for (const Window& win : windows) {
        useWindow(win.w, win.h);
        ASSERT_EQ(app->clientWidth, win.w);
        const testsupport::TableProjection table(win.w, win.h);
        // The table's layout stacks the pile at its place: the trick lies as the game laid it.
        spieler[pileTrick] = trickLaid;
        spielerView[pileTrick] = trickLaid;
        std::vector<Outline> trick;
        for (const std::vector<WindowPoint>& c : table.cardPoints(pileTrick)) trick.push_back(testsupport::hull(c));
        ASSERT_GE(static_cast<int32_t>(trick.size()), seats) << "the trick's cards are drawn";
        // A game's line stepping off the trick must not land on a plate, a face or a fan instead.
        std::vector<std::pair<std::string, Outline>> seatsDrawn;
        for (int32_t s = 1; s <= seats; ++s) {
            std::vector<WindowPoint> fan;
            for (const std::vector<WindowPoint>& c : table.cardPoints(s)) fan.insert(fan.end(), c.begin(), c.end());
            ASSERT_FALSE(fan.empty()) << "seat " << s << "'s hand is drawn";
            seatsDrawn.emplace_back("seat " + std::to_string(s) + "'s hand", testsupport::hull(fan));
            seatsDrawn.emplace_back("seat " + std::to_string(s) + "'s plate",
                                    drawnOn(table, [&] { tableview::drawPlate(*app, s, false); }));
            if (s > 1)
                seatsDrawn.emplace_back("seat " + std::to_string(s) + "'s portrait",
                                        drawnOn(table, [&] { tableview::drawSeatPortrait(*app, s, 0); }));
        }
        for (int32_t s = 1; s <= seats; ++s) {
            const std::string& caption = captions[static_cast<size_t>(s)];
            // 0: a plain line, 1: a speech bubble, 2: the mark of the seat whose turn it is, 3: the
            // game's line by the plate.
            for (const int32_t kind : {0, 1, 2, 3}) {
                if (kind == 3 && caption.empty()) continue;
                SCOPED_TRACE(std::to_string(win.w) + " x " + std::to_string(win.h) + ", seat " + std::to_string(s) +
                             (kind == 0   ? ", a plain line"
                              : kind == 1 ? ", a speech bubble"
                              : kind == 2 ? ", the turn mark"
                                          : ", the game's line \"" + caption + "\""));
                const Outline line = kind < 2    ? saidLine(table, s, text, kind == 1)
                                     : kind == 2 ? turnMark(table, s)
                                                 : drawnOn(table, [&] { tableview::drawPlateLine(*app, s, caption); });
                ASSERT_FALSE(line.empty()) << "the line is drawn";
                for (size_t k = 0; k < trick.size(); ++k)
                    EXPECT_LE(testsupport::overlap(line, trick[k]), 0.5)
                        << "the line " << outlineText(line) << " lies on the trick's card " << k + 1 << " "
                        << outlineText(trick[k]);
                if (kind != 3) continue;
                for (const auto& [what, outline] : seatsDrawn)
                    EXPECT_LE(testsupport::overlap(line, outline), 0.5)
                        << "the line " << outlineText(line) << " lies on " << what << " " << outlineText(outline);
            }
        }
    }
}

// A seat's said line (the player's "Ich klopfe!" after his knock in Gin Rummy, as a speech bubble
// while the voice speaks and as a plain line as it fades) stands by its seat's plate and lies on no
// seat's plate, its own included, in the smallest and a wide window. The bubbles that open to the
// left of a plate began at the plate's anchor, and the plate's box reaches further left than that.
// About a second a game.
class SaidLines : public PlateLines {};

TEST_P(SaidLines, ASeatsSaidLineLiesOnNoPlate) {
    ASSERT_NO_FATAL_FAILURE(startGame(0, false));
    ASSERT_NO_FATAL_FAILURE(playToTheQuestion());
    ASSERT_NO_FATAL_FAILURE(useTheProgramsFont());
    const int32_t seats = cg.playerCount;
    const std::string text = textseam::getFragment("f_ginrummy_klopft");
    ASSERT_FALSE(text.empty());
    for (const Window& win : kWindows) {
        useWindow(win.w, win.h);
        ASSERT_EQ(app->clientWidth, win.w);
        const testsupport::TableProjection table(win.w, win.h);
        std::vector<Outline> plates(static_cast<size_t>(seats) + 1);
        for (int32_t s = 1; s <= seats; ++s) {
            plates[static_cast<size_t>(s)] = drawnOn(table, [&] { tableview::drawPlate(*app, s, false); });
            ASSERT_FALSE(plates[static_cast<size_t>(s)].empty()) << "seat " << s << "'s plate is drawn";
        }
        for (int32_t s = 1; s <= seats; ++s)
            for (const bool speaking : {false, true}) {
                SCOPED_TRACE(std::to_string(win.w) + " x " + std::to_string(win.h) + ", seat " + std::to_string(s) +
                             (speaking ? ", a speech bubble" : ", a plain line"));
                const Outline line = saidLine(table, s, text, speaking);
                ASSERT_FALSE(line.empty()) << "the line is drawn";
                for (const WindowPoint& p : line)
                    EXPECT_TRUE(p.x >= -0.5 && p.x <= win.w + 0.5 && p.y >= -0.5 && p.y <= win.h + 0.5)
                        << "outside the window: " << outlineText(line);
                for (int32_t t = 1; t <= seats; ++t)
                    EXPECT_LE(testsupport::overlap(line, plates[static_cast<size_t>(t)]), 0.5)
                        << "the line " << outlineText(line) << " lies on seat " << t << "'s plate "
                        << outlineText(plates[static_cast<size_t>(t)]);
            }
        for (int32_t t = 1; t <= seats; ++t)
            app->setCaption(speech::hudDialog, speech::bubbleElements[t], "", 0);
    }
}

// Jass's won piles (the player's, his partner's beside it, and the opponents') lie clear of the
// trump's icon in the bottom left corner, which tells the player what is trump all hand, in the
// window shapes the program offers (5:4, 4:3 small and middle, 16:10, 16:9) and at each card size.
// About a second.
class WonPilesBesideTheTrump : public PlateLines {};

TEST_P(WonPilesBesideTheTrump, NoWonPileLiesOnTheTrumpsIcon) {
    ASSERT_NO_FATAL_FAILURE(startGame(0, false));
    ASSERT_NO_FATAL_FAILURE(playToTheQuestion());
    // Four cards on every won pile, as after a trick each.
    ASSERT_GE(spieler[1].count, 4) << "the player holds the cards to copy";
    for (int32_t pile = 7; pile <= 10; ++pile) {
        for (int32_t i = 1; i <= 4; ++i) spieler[pile].k[i] = spieler[1].k[i];
        spieler[pile].count = 4;
        spielerView[pile] = spieler[pile];
    }
    const int32_t d = tablepanels::di_ipanel, e = tablepanels::hudBackPictures[1];
    ASSERT_GT(e, 0) << "the trump's icon is built";
    // In a window of 4:3 or narrower with the larger cards the icon, the partner's pile with its
    // points clear of the player's pile, the player's pile and his hand do not fit side by side.
    testsupport::OpenFaults openFaults;
    const Window windows[] = {{1280, 1024}, {640, 480}, {800, 600}, {1280, 800}, {1280, 720}};
    atEachWindowAndCardSize(windows, [&](const Window& win) {
        openFaults.inCase(std::to_string(win.w) + "x" + std::to_string(win.h) + " size " +
                          std::to_string(envParam.cardSize));
        const bool open = win.w * 3 <= win.h * 4 && envParam.cardSize >= 2;
        // The icon where the HUD lays it out on the window (its 807 x 607 units, y down).
        const TOZKDialog& dl = app->diags.dialogs[d];
        const TOZKElement& el = dl.elements[e];
        const double sx = win.w / 807.0, sy = win.h / 607.0;
        const Outline icon = testsupport::boxOutline((dl.x + el.x) * sx, (dl.x + el.x + el.width) * sx,
                                                     win.h - (dl.top + el.y + el.height) * sy, win.h - (dl.top + el.y) * sy);
        ASSERT_GT(el.width, 0) << "the icon has its size";
        const testsupport::TableProjection table(win.w, win.h);
        for (int32_t pile = 7; pile <= 10; ++pile) {
            const std::vector<std::vector<WindowPoint>> cards = table.cardPoints(pile);
            ASSERT_EQ(cards.size(), 4u) << "pile " << pile << "'s cards are drawn";
            for (const std::vector<WindowPoint>& c : cards)
                if (testsupport::overlap(testsupport::hull(c), icon) > 0.5)
                    openFaults.breach(open, "pile " + std::to_string(pile) + "'s card " +
                                                outlineText(testsupport::hull(c)) +
                                                " lies on the trump's icon " + outlineText(icon));
        }
    });
    OPEN_FAULTS_SKIP(openFaults,
                     "with the larger cards in a window of 4:3 or 5:4 the partner's won pile still reaches "
                     "onto the trump's icon: further right the player's pile would cover its points, and "
                     "the player's pile has no room left before his hand");
}

INSTANTIATE_TEST_SUITE_P(Games, WonPilesBesideTheTrump, ::testing::Values(gameid::kJass),
                         [](const ::testing::TestParamInfo<int32_t>&) { return std::string("Jass"); });

INSTANTIATE_TEST_SUITE_P(Games, SaidLines, ::testing::Values(gameid::kGinRummy, gameid::kZibZib),
                         [](const ::testing::TestParamInfo<int32_t>& i) {
                             return std::string(i.param == gameid::kGinRummy ? "GinRummy" : "ZibZib");
                         });

INSTANTIATE_TEST_SUITE_P(Games, HeldTrickLines, ::testing::Values(gameid::kSkat, gameid::kSchnapsen, gameid::kJass),
                         [](const ::testing::TestParamInfo<int32_t>& i) {
                             return std::string(i.param == gameid::kSkat       ? "Skat"
                                                : i.param == gameid::kSchnapsen ? "Schnapsen"
                                                                                : "Jass");
                         });

INSTANTIATE_TEST_SUITE_P(Games, PlateLines,
                         ::testing::Values(gameid::kSkat, gameid::kJass, gameid::kDoppelkopf, gameid::kWar),
                         [](const ::testing::TestParamInfo<int32_t>& i) {
                             switch (i.param) {
                                 case gameid::kSkat:
                                     return std::string("Skat");
                                 case gameid::kJass:
                                     return std::string("Jass");
                                 case gameid::kDoppelkopf:
                                     return std::string("Doppelkopf");
                                 default:
                                     return std::string("War");
                             }
                         });

}  // namespace
