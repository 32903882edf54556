// Go Fish and Old Maid at every table size their rules offer, in every window shape a player meets: each
// opponent's hand lies before its own portrait (nearer to it than to any other seat's), inside the
// window, clear of the action bar, of every seat's name plate and portrait and of the other
// seats' hands; every seat's plate and portrait lie inside the window (the right-hand seat's
// reached past its right edge in the 4:3 and 5:4 windows); every seat's laid pairs or books lie
// off the player's own hand. The table is projected to window pixels as the frame draws it, plates
// and portraits as the seat labels draw them, the bar as the framework draws it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "bar_question.h"
#include "controller/panels/nameplates.h"
#include "controller/panels/seatportraits.h"
#include "controller/panels/tablepanels.h"
#include "core/base/gameid.h"
#include "drawn_box.h"
#include "support/outlines.h"
#include "support/table_projection.h"
#include "window_outlines.h"

namespace {

using testsupport::outlineText;

using testsupport::Outline;
using testsupport::WindowPoint;

// A game and the seats at its table.
struct FanTable {
    int32_t game, seats;
};
// Every table size of both games, two seats up to the largest their rules offer (six).
const FanTable kFanTables[] = {{gameid::kGoFish, 2}, {gameid::kGoFish, 3},  {gameid::kGoFish, 4},
                               {gameid::kGoFish, 5}, {gameid::kGoFish, 6},  {gameid::kOldMaid, 2},
                               {gameid::kOldMaid, 3}, {gameid::kOldMaid, 4}, {gameid::kOldMaid, 5},
                               {gameid::kOldMaid, 6}};
constexpr int32_t kMostFanSeats = 6;

void PrintTo(const FanTable& t, std::ostream* os) {
    *os << (t.game == gameid::kGoFish ? "Go Fish" : "Old Maid") << " at " << t.seats << " seats";
}

class HandsBeforePortraits : public barquestion::GameAtTheBar, public ::testing::WithParamInterface<FanTable> {
protected:
    int32_t game() const override { return GetParam().game; }

    int32_t largestTable() {
        const int32_t list = rulesdialogs::tabs[game()].playerCountList;
        return app->element(catalog::dia_regeln[game()], list)->Stringscount + 1;
    }

    std::vector<Outline> barOutlines(const windowoutlines::Window& win) {
        std::vector<Outline> out;
        for (const int32_t e : barElements()) {
            const drawnbox::Box b = drawnbox::drawnBox(*app, rec, tablepanels::di_ingamedialog, e);
            if (!b.empty()) out.push_back(testsupport::boxOutline(b.left, b.right, win.h - b.bottom, win.h - b.top));
        }
        return out;
    }

    static Outline drawnOn(const testsupport::TableProjection& table, const std::function<void()>& draw) {
        return windowoutlines::drawnOn(table, draw);
    }
    static std::vector<Outline> cards(const testsupport::TableProjection& table, int32_t pile) {
        return windowoutlines::pileCards(table, pile);
    }

    bool anyLaid() const {
        for (int32_t s = 1; s <= cg.playerCount; ++s)
            if (spieler[s + 14].count > 0) return true;
        return false;
    }

    void checkWindow(const windowoutlines::Window& win, bool booksLaid);
};

void HandsBeforePortraits::checkWindow(const windowoutlines::Window& win, bool booksLaid) {
    const int32_t n = cg.playerCount;
    const std::vector<Outline> bar = barOutlines(win);
    ASSERT_FALSE(bar.empty()) << "the bar shows its question";
    const testsupport::TableProjection table(win.w, win.h);

    std::vector<Outline> faces(static_cast<size_t>(n) + 1), hands(static_cast<size_t>(n) + 1);
    std::vector<std::vector<Outline>> held(static_cast<size_t>(n) + 1);
    for (int32_t s = 1; s <= n; ++s) {
        const Outline plate = drawnOn(table, [&] { tableview::drawPlate(*app, s, false); });
        const Outline portrait = drawnOn(table, [&] { tableview::drawSeatPortrait(*app, s, 0); });
        ASSERT_FALSE(plate.empty()) << "seat " << s << "'s plate";
        ASSERT_FALSE(portrait.empty()) << "seat " << s << "'s portrait";
        EXPECT_TRUE(windowoutlines::inside(plate, win)) << "seat " << s << "'s plate " << outlineText(plate);
        EXPECT_TRUE(windowoutlines::inside(portrait, win))
            << "seat " << s << "'s portrait " << outlineText(portrait);
        faces[s] = testsupport::hull([&] {
            Outline both = plate;
            both.insert(both.end(), portrait.begin(), portrait.end());
            return both;
        }());
        held[s] = cards(table, s);
        ASSERT_EQ(static_cast<int32_t>(held[s].size()), spieler[s].count) << "every card of seat " << s << " is drawn";
        if (!held[s].empty()) hands[s] = windowoutlines::whole(held[s]);
    }

    for (int32_t s = 2; s <= n; ++s) {
        if (held[s].empty()) continue;
        SCOPED_TRACE("seat " + std::to_string(s) + "'s hand " + outlineText(hands[s]));
        const WindowPoint middle = windowoutlines::middleOf(hands[s]);
        for (int32_t t = 1; t <= n; ++t) {
            if (t != s) {
                EXPECT_LT(windowoutlines::distance(middle, windowoutlines::middleOf(faces[s])),
                          windowoutlines::distance(middle, windowoutlines::middleOf(faces[t])))
                    << "it lies nearer to seat " << t << "'s portrait " << outlineText(faces[t])
                    << " than to its own " << outlineText(faces[s]);
            }
            for (size_t k = 0; k < held[s].size(); ++k)
                EXPECT_TRUE(windowoutlines::apart(held[s][k], faces[t]))
                    << "card " << k + 1 << " " << outlineText(held[s][k]) << " lies on seat " << t
                    << "'s plate or portrait " << outlineText(faces[t]);
            if (t != s && !held[t].empty()) {
                for (size_t k = 0; k < held[s].size(); ++k)
                    for (size_t j = 0; j < held[t].size(); ++j)
                        EXPECT_TRUE(windowoutlines::apart(held[s][k], held[t][j]))
                            << "card " << k + 1 << " " << outlineText(held[s][k]) << " lies on seat " << t
                            << "'s card " << j + 1 << " " << outlineText(held[t][j]);
            }
        }
        for (size_t k = 0; k < held[s].size(); ++k) {
            EXPECT_TRUE(windowoutlines::inside(held[s][k], win))
                << "card " << k + 1 << " " << outlineText(held[s][k]);
            for (const Outline& b : bar)
                EXPECT_TRUE(windowoutlines::apart(held[s][k], b))
                    << "card " << k + 1 << " " << outlineText(held[s][k]) << " lies under the bar "
                    << outlineText(b);
        }
    }

    // The pairs (Old Maid) or books (Go Fish) each seat laid down.
    int32_t laid = 0;
    for (int32_t s = 1; s <= n; ++s)
        for (const Outline& c : cards(table, s + 14)) {
            ++laid;
            for (size_t k = 0; k < held[1].size(); ++k)
                EXPECT_TRUE(windowoutlines::apart(c, held[1][k]))
                    << "seat " << s << "'s laid cards " << outlineText(c) << " lie on the player's card "
                    << k + 1 << " " << outlineText(held[1][k]);
        }
    if (booksLaid) {
        EXPECT_GT(laid, 0) << "some seat laid cards down";
    }
}

TEST_P(HandsBeforePortraits, EachOpponentsHandLiesBeforeItsPortraitClearOfTheBarAndTheOthers) {
    ASSERT_EQ(largestTable(), kMostFanSeats) << "the cases cover every table size the rules offer";
    ASSERT_NO_FATAL_FAILURE(startGame(GetParam().seats, false));
    ASSERT_NO_FATAL_FAILURE(playToTheQuestion());
    // Go Fish's books of four come only after some asking: at the largest table the player asks on
    // (his first offer) until a seat laid one, so that the books are measured too (at the smaller
    // tables those laid by then, which keeps each case short).
    const bool largest = GetParam().seats == kMostFanSeats;
    for (int32_t q = 0; q < 60 && largest && !anyLaid(); ++q) {
        ASSERT_TRUE(baranswer::press(*app, cg.gs.bl.choiceValues[1])) << "the bar offers an answer";
        for (int32_t f = 0; f < 200 && barAtSeat1(); ++f)
            playFrame(50);
        ASSERT_NO_FATAL_FAILURE(playToTheQuestion());
    }
    for (const windowoutlines::Window& win : windowoutlines::kShapes) {
        SCOPED_TRACE(std::to_string(win.w) + " x " + std::to_string(win.h));
        useWindow(win.w, win.h);
        ASSERT_EQ(app->clientWidth, win.w);
        checkWindow(win, largest);
    }
}

INSTANTIATE_TEST_SUITE_P(Games, HandsBeforePortraits, ::testing::ValuesIn(kFanTables),
                         [](const ::testing::TestParamInfo<FanTable>& i) {
                             return std::string(i.param.game == gameid::kGoFish ? "GoFish" : "OldMaid") +
                                    std::to_string(i.param.seats) + "Seats";
                         });

}  // namespace
