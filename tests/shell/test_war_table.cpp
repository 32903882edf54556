// War's table as a player reads it at the turn: each seat's count of cards (its stack and its won
// pile) written over its name plate, in every window shape and at each card size, readable, inside
// the window and clear of every pile, plate and portrait and of the bar; the line follows the cards.
// And the table's plan: every card of the six piles inside the window, off every other pile and
// off every plate, portrait, count line and the bar, through a war, a double and a triple war.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bar_question.h"
#include "controller/panels/nameplates.h"
#include "controller/panels/seatportraits.h"
#include "core/base/gameid.h"
#include "drawn_box.h"
#include "framework/ui.h"
#include "games/drawdiscard/war.h"
#include "shell/catalog/catalog.h"
#include "shell/catalog/screens.h"
#include "shell/display.h"
#include "support/outlines.h"
#include "support/programs.h"
#include "support/table_projection.h"

namespace {

using testsupport::Outline;
using testsupport::WindowPoint;

class WarTable : public barquestion::GameAtTheBar {
protected:
    int32_t game() const override { return gameid::kWar; }

    void TearDown() override {
        if (cardSizeBefore > 0) {
            app->setTopIndex(catalog::di_anzeige, catalog::anzeige.cardSize, cardSizeBefore);
            display::setksize(*app);
        }
        GameAtTheBar::TearDown();
    }
    int32_t cardSizeBefore = 0;

    static Outline drawnOn(const testsupport::TableProjection& table, const std::function<void()>& draw) {
        Outline points;
        for (const auto& p : table.drawn(draw))
            points.push_back(p.window);
        return testsupport::hull(points);
    }

    // Each seat's battle pile holds `cards` of its stack's cards (the stack as kept), as a war lays
    // them, and its won pile `won` of them; the table laid out as the step lays it.
    static void layBattle(const TSpieler (&stacks)[2], int32_t cards, int32_t won = 0) {
        for (int32_t s = 1; s <= 2; ++s) {
            TSpieler& battle = spieler[war::battlePile(s)];
            TSpieler& wonPile = spieler[war::wonPile(s)];
            spieler[s] = stacks[s - 1];
            // Up to n of the stack's top cards onto `to`, one card always left on the stack.
            auto takeFromStack = [&](TSpieler& to, int32_t n) {
                to.count = 0;
                for (int32_t g = 1; g <= n && spieler[s].count > 1; ++g) {
                    to.k[g] = spieler[s].k[spieler[s].count];
                    to.k[g].flight = TCardFlight();
                    to.count = g;
                    spieler[s].count -= 1;
                }
            };
            takeFromStack(wonPile, won);
            spielerView[war::wonPile(s)] = wonPile;
            takeFromStack(battle, cards);
            spielerView[s] = spieler[s];
            spielerView[war::battlePile(s)] = battle;
        }
        war::drawTableHook(0, 0);
    }
};

TEST_F(WarTable, EachSeatsCardCountStandsOverItsPlateReadableAndClearOfThePiles) {
    // The program's letters, as the main form loads them: without them a line is drawn as wide as
    // its padding alone.
    ASSERT_TRUE(ui::loadSkinConfig(testsupport::sourceDir() + "/data/openzk/config.txt", nullptr));
    ASSERT_TRUE(ui::createFontWidths(testsupport::sourceDir() + "/data/openzk/f.cwi", dir.path(), nullptr));
    for (int32_t f = 0; f < 4; ++f)
        ui::skin().fonts[f].fontTexture = 10 + f;
    ASSERT_NO_FATAL_FAILURE(startGame(0, false));
    ASSERT_NO_FATAL_FAILURE(playToTheQuestion());
    // The line tells the piles as they stand.
    for (int32_t s = 1; s <= 2; ++s) {
        const std::string line = war::plateCaption(s);
        const std::string stack = std::to_string(spieler[s].count), won = std::to_string(spieler[war::wonPile(s)].count);
        const size_t at = line.find(" " + stack + " ");
        ASSERT_NE(at, std::string::npos) << "seat " << s << ": \"" << line << "\" names its stack's " << stack;
        EXPECT_EQ(line.substr(line.size() - won.size() - 1), " " + won) << "seat " << s << ": \"" << line << "\"";
    }
    struct Window {
        int32_t w, h;
    };
    // At the turn, with both battle cards turned, and in a war, a double war and a triple war
    // (each war adds four cards a seat, the rows grow toward the window's sides), in every window
    // shape: 4:3, 5:4, 16:10 and 16:9, and at each card size. Every card of the six piles lies
    // inside the window and off every other pile, plate, portrait, count line and the bar's button.
    const TSpieler stacks[2] = {spieler[1], spieler[2]};
    const Window windows[] = {{640, 480}, {1280, 1024}, {1280, 800}, {1280, 720}};
    cardSizeBefore = app->getTopIndex(catalog::di_anzeige, catalog::anzeige.cardSize);
    for (const int32_t battle : {0, 1, 5, 9, 13})
        for (const Window& win : windows)
            for (int32_t size = 1; size <= 3; ++size) {
                SCOPED_TRACE(std::to_string(win.w) + "x" + std::to_string(win.h) + ", card size " +
                             std::to_string(size) + ", " + std::to_string(battle) + " battle cards a seat");
                app->setTopIndex(catalog::di_anzeige, catalog::anzeige.cardSize, size);
                display::setksize(*app);
                ASSERT_EQ(envParam.cardSize, size);
                layBattle(stacks, battle, 4);
                useWindow(win.w, win.h);
                // The bar as the framework draws it (measured before the table's projection takes
                // the window over).
                std::vector<std::pair<std::string, Outline>> fixed;
                for (const int32_t e : barElements()) {
                    const drawnbox::Box b = drawnbox::drawnBox(*app, rec, tablepanels::di_ingamedialog, e);
                    if (!b.empty())
                        fixed.emplace_back("the bar", testsupport::boxOutline(
                                                          b.left, b.right, win.h - b.bottom, win.h - b.top));
                }
                ASSERT_FALSE(fixed.empty()) << "the bar's button is measured";
                const testsupport::TableProjection table(win.w, win.h);
                for (int32_t s = 1; s <= 2; ++s) {
                    const std::string seat = "seat " + std::to_string(s) + "'s ";
                    fixed.emplace_back(seat + "plate",
                                       drawnOn(table, [&] { tableview::drawPlate(*app, s, false); }));
                    fixed.emplace_back(seat + "portrait",
                                       drawnOn(table, [&] { tableview::drawSeatPortrait(*app, s, 0); }));
                }
                std::vector<std::pair<std::string, Outline>> lines;
                for (int32_t s = 1; s <= 2; ++s) {
                    const Outline line = drawnOn(table, [&] { tableview::drawPlateCaption(*app, s); });
                    ASSERT_FALSE(line.empty()) << "seat " << s << "'s count is drawn";
                    lines.emplace_back("seat " + std::to_string(s) + "'s count", line);
                }
                struct Card {
                    int32_t pile;
                    Outline outline;
                };
                std::vector<Card> laid;
                for (int32_t s = 1; s <= 2; ++s) {
                    int32_t battleDrawn = 0;
                    for (const int32_t pile : {s, war::wonPile(s), war::battlePile(s)})
                        for (const std::vector<WindowPoint>& c : table.cardPoints(pile)) {
                            laid.push_back({pile, testsupport::hull(c)});
                            if (pile == war::battlePile(s)) ++battleDrawn;
                        }
                    ASSERT_GE(battleDrawn, battle) << "seat " << s << "'s battle cards are drawn";
                    ASSERT_FALSE(table.cardPoints(war::wonPile(s)).empty())
                        << "seat " << s << "'s won pile is drawn";
                }
                ASSERT_GE(laid.size(), 2u * static_cast<size_t>(battle) + 2) << "the seats' cards are drawn";
                // Each count line: readable, inside the window, clear of everything else.
                for (const auto& [which, line] : lines) {
                    SCOPED_TRACE(which);
                    double low = 1e9, high = -1e9, left = 1e9, right = -1e9;
                    for (const WindowPoint& p : line) {
                        EXPECT_TRUE(p.x >= 0 && p.x <= win.w && p.y >= 0 && p.y <= win.h)
                            << p.x << ", " << p.y;
                        low = std::min(low, p.y), high = std::max(high, p.y);
                        left = std::min(left, p.x), right = std::max(right, p.x);
                    }
                    // A box a line of the names' font high: at least as tall as the plate's letters, and as
                    // wide as its words.
                    EXPECT_GE(high - low, 0.04 * win.h);
                    EXPECT_GE(right - left, 0.06 * win.w) << "the count's box " << left << ".." << right;
                    for (const auto& [what, o] : fixed)
                        EXPECT_LE(testsupport::overlap(line, o), 0.5) << which << " lies on " << what;
                }
                // Each card: inside the window, off every plate, portrait, count line and the bar, and
                // off every card of another pile.
                for (size_t i = 0; i < laid.size(); ++i) {
                    const Card& c = laid[i];
                    for (const WindowPoint& p : c.outline)
                        EXPECT_TRUE(p.x >= -0.5 && p.x <= win.w + 0.5 && p.y >= -0.5 && p.y <= win.h + 0.5)
                            << "pile " << c.pile << "'s card at " << p.x << ", " << p.y
                            << " lies outside the window";
                    for (const auto* group : {&fixed, &lines})
                        for (const auto& [what, o] : *group)
                            EXPECT_LE(testsupport::overlap(c.outline, o), 0.5)
                                << "pile " << c.pile << " lies on " << what;
                    for (size_t j = i + 1; j < laid.size(); ++j) {
                        if (laid[j].pile == c.pile) continue;
                        EXPECT_LE(testsupport::overlap(c.outline, laid[j].outline), 0.5)
                            << "pile " << c.pile << " lies on pile " << laid[j].pile;
                    }
                }
            }
    layBattle(stacks, 0);
}

}  // namespace
