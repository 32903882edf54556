// The meld rows of Rommé and Canasta as a player sees them: with every seat count the games offer
// and in small, 5:4 and wide windows, no meld row lies over a seat's name plate, portrait or hand, over
// the stock or over the discard pile, or reaches outside the window. The table holds a long game's melds: several
// rows of the player's side and many of the others'.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controller/meldtable.h"
#include "core/base/gameid.h"
#include "core/cards/cards.h"
#include "core/table/glu_layout.h"
#include "shell/display.h"
#include "support/cardtext.h"
#include "support/table_projection.h"
#include "support/table_stage.h"

namespace {

using testsupport::TableStage;
using testsupport::WindowBox;

struct MeldRowsCase {
    int32_t game;
    int32_t seats;
    int32_t ownRows, otherRows;  // rows of the player's side and of the others'
};

std::string meldRowsCaseName(const ::testing::TestParamInfo<MeldRowsCase>& i) {
    return std::string(i.param.game == gameid::kRomme ? "Romme" : "Canasta") + std::to_string(i.param.seats) +
           "Seats";
}

bool boxesOverlap(const WindowBox& a, const WindowBox& b) {
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

WindowBox around(const std::vector<WindowBox>& boxes) {
    WindowBox all;
    for (const WindowBox& b : boxes) {
        all.left = std::min(all.left, b.left), all.right = std::max(all.right, b.right);
        all.bottom = std::min(all.bottom, b.bottom), all.top = std::max(all.top, b.top);
    }
    return all;
}

class MeldRowsInSight : public ::testing::TestWithParam<MeldRowsCase> {};

TEST_P(MeldRowsInSight, NoMeldRowLiesOverAnotherSeatTheStockOrTheDiscardPileOrOutsideTheWindow) {
    const MeldRowsCase c = GetParam();
    TableStage stage(c.game, c.seats);
    // The cards as large as a new player's table draws them.
    stage.ctl.cardScale = display::tableCardScale(c.game, 1, false);
    meldtable::install();
    const bool canasta = c.game == gameid::kCanasta;
    // Full hands at every seat, a stock of the rest and a few discards.
    const std::vector<std::string> hand = {"K4", "P5", "H6", "C7", "K8", "P9", "H10", "C11", "K12", "P13", "H3"};
    for (int32_t s = 1; s <= c.seats; ++s)
        TableStage::deal(s, hand);
    TableStage::deal(pileStock, std::vector<std::string>(40, "K3"));
    TableStage::deal(pileDiscard13, {"H4", "C5", "P6", "K7", "H8"});
    // The rows: in Canasta one a rank (three to five cards, a canasta of seven now and then),
    // in Rommé runs of three or four.
    TSpieler& pile = spieler[pileTrick];
    pile.count = 0;
    auto layRow = [&](int32_t seat, int32_t n) {
        const int32_t row = k12.addRow(seat, n);
        ASSERT_NE(row, 0);
        for (int32_t j = 1; j <= n; ++j) {
            TCard& card = pile.k[++pile.count];
            card.setCode(testsupport::card(canasta ? "H" + std::to_string(3 + row % 10) : "P" + std::to_string(2 + j)));
            card.hi = row;
            card.meldSlot = j;
        }
    };
    const int32_t sizes[] = {3, 4, 7, 3, 5, 4, 3};
    for (int32_t r = 0; r < c.ownRows; ++r)
        layRow(1, sizes[r % 7]);
    // The other side's rows from its seats in turn (in Canasta the seats of the other team).
    std::vector<int32_t> others;
    for (int32_t s = 2; s <= c.seats; ++s)
        if (!canasta || c.seats == 3 || c.seats == 2 || s % 2 == 0) others.push_back(s);
    for (int32_t r = 0; r < c.otherRows; ++r)
        layRow(others[r % others.size()], sizes[(r + 3) % 7]);
    k12.rebuildFromCards();
    // The table shows the rows from the meld table.
    stage.ctl.meldsDirty = 1;

    struct Window {
        int32_t w, h;
    };
    for (const Window win : {Window{640, 480}, Window{800, 600}, Window{1280, 1024}, Window{1280, 720}, Window{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(win.w) + "x" + std::to_string(win.h));
        const testsupport::TableProjection table(win.w, win.h);
        const std::vector<WindowBox> melds = table.cardBoxes(pileTrick);
        ASSERT_EQ(static_cast<int32_t>(melds.size()), pile.count);
        struct Place {
            std::string what;
            WindowBox box;
        };
        std::vector<Place> places;
        for (int32_t s = 2; s <= c.seats; ++s) {
            places.push_back({"seat " + std::to_string(s) + "'s plate and portrait", table.plateAndPortrait(s, 144)});
            places.push_back({"seat " + std::to_string(s) + "'s hand", around(table.cardBoxes(s))});
        }
        places.push_back({"the stock", around(table.cardBoxes(pileStock))});
        places.push_back({"the discard pile", around(table.cardBoxes(pileDiscard13))});
        places.push_back({"seat 1's hand", around(table.cardBoxes(1))});
        places.push_back({"seat 1's plate and portrait", table.plateAndPortrait(1, 144)});
        for (size_t k = 0; k < melds.size(); ++k) {
            const TCard& card = pile.k[static_cast<int32_t>(k) + 1];
            EXPECT_TRUE(melds[k].left >= 0 && melds[k].right <= win.w && melds[k].bottom >= 0 && melds[k].top <= win.h)
                << "row " << card.hi << " card " << card.meldSlot << " " << boxText(melds[k]) << " reaches outside the window";
            for (const Place& p : places)
                EXPECT_FALSE(boxesOverlap(melds[k], p.box))
                    << "row " << card.hi << " card " << card.meldSlot << " " << boxText(melds[k]) << " lies over "
                    << p.what << " " << boxText(p.box);
        }
    }
    meldtable::uninstall();
}

// The table laid out anew mid-game (a window of another shape) keeps every meld card in its row
// and place: the rows are rebuilt from them.
TEST(MeldRowsAfterALayout, EveryMeldCardKeepsItsRowAndPlace) {
    for (const int32_t game : {gameid::kRomme, gameid::kCanasta}) {
        SCOPED_TRACE(game);
        TableStage stage(game, 3);
        meldtable::install();
        stage.ctl.meldsDirty = 1;
        TSpieler& pile = spieler[pileTrick];
        pile.count = 0;
        for (const int32_t seat : {1, 2, 1, 3}) {
            const int32_t row = k12.addRow(seat, 3);
            for (int32_t j = 1; j <= 3; ++j) {
                TCard& card = pile.k[++pile.count];
                card.setCode(testsupport::card("H" + std::to_string(2 + j)));
                card.hi = row;
                card.meldSlot = j;
            }
        }
        std::vector<std::pair<int32_t, int32_t>> before;
        for (int32_t i = 1; i <= pile.count; ++i)
            before.emplace_back(pile.k[i].hi, pile.k[i].meldSlot);
        glu::layoutTable(0);
        for (int32_t i = 1; i <= pile.count; ++i) {
            EXPECT_EQ(pile.k[i].hi, before[i - 1].first) << "card " << i;
            EXPECT_EQ(pile.k[i].meldSlot, before[i - 1].second) << "card " << i;
        }
        meldtable::uninstall();
    }
}

// At three and four seats, each other seat's rows lie by that seat: the left seat's in the
// window's left half, the right seat's in its right half, the opposite seat's in its middle, in a
// small and a wide window.
TEST(MeldRowsByTheirSeat, EachOtherSeatsRowsLieOnItsSideOfTheTable) {
    for (const int32_t seats : {3, 4}) {
        TableStage stage(gameid::kCanasta, seats);
        stage.ctl.cardScale = display::tableCardScale(gameid::kCanasta, 1, false);
        meldtable::install();
        TSpieler& pile = spieler[pileTrick];
        pile.count = 0;
        for (int32_t r = 0; r < 2 * (seats - 1); ++r) {
            const int32_t seat = 2 + r % (seats - 1);
            stage.ctl.akspieler = seat;  // the seat laying the row
            const int32_t row = k12.addRow(seat, 3);
            ASSERT_NE(row, 0);
            for (int32_t j = 1; j <= 3; ++j) {
                TCard& card = pile.k[++pile.count];
                card.setCode(testsupport::card("H" + std::to_string(4 + r)));
                card.hi = row;
                card.meldSlot = j;
            }
        }
        stage.ctl.akspieler = 1;
        k12.rebuildFromCards();
        stage.ctl.meldsDirty = 1;
        for (const auto& [w, h] : {std::pair{640, 480}, std::pair{1280, 720}}) {
            SCOPED_TRACE(std::to_string(seats) + " seats, " + std::to_string(w) + "x" + std::to_string(h));
            const testsupport::TableProjection table(w, h);
            const std::vector<WindowBox> melds = table.cardBoxes(pileTrick);
            ASSERT_EQ(static_cast<int32_t>(melds.size()), pile.count);
            for (size_t k = 0; k < melds.size(); ++k) {
                const TCard& card = pile.k[static_cast<int32_t>(k) + 1];
                const int32_t owner = k12.rows[card.hi].tag;
                ASSERT_GE(owner, 2);
                const double middle = (melds[k].left + melds[k].right) / 2 / w;
                const int32_t code = glu::seatCode(owner);
                const bool bySeat = code == 2 ? middle < 0.5 : code == 6 ? middle > 0.5 : middle > 0.3 && middle < 0.7;
                EXPECT_TRUE(bySeat) << "row " << card.hi << " of seat " << owner << " (seat code " << code << ") "
                                    << boxText(melds[k]) << " lies on the far side";
            }
        }
        meldtable::uninstall();
    }
}

// The player's red threes and melds lie by his seat, his partner's with them: in the band above
// his hand, none in the window's upper half or beside the seats across the table, and the row of
// red threes in the same line as the melds, not in a corner of its own. Canasta alone and in
// partnerships, in a small, a 5:4 and a wide window.
bool partnersAtFourAndSix(int32_t a, int32_t b) {
    const int32_t seats = playerCount;
    const int32_t half = seats == 4 || seats == 6 ? seats / 2 : seats;
    return (a - 1) % half == (b - 1) % half;
}

TEST(MeldRowsByTheirSeat, ThePlayersSidesRedThreesAndMeldsLieTogetherAboveHisHand) {
    for (const int32_t seats : {2, 4, 6}) {
        TableStage stage(gameid::kCanasta, seats);
        stage.ctl.cardScale = display::tableCardScale(gameid::kCanasta, 1, false);
        meldtable::install();
        meldtable::setTeamTest(partnersAtFourAndSix);
        TSpieler& pile = spieler[pileTrick];
        pile.count = 0;
        // The red threes first, as the deal lays them, then the melds of the player and his partner.
        const int32_t partner = seats == 4 ? 3 : seats == 6 ? 4 : 1;
        const std::vector<std::pair<int32_t, std::vector<std::string>>> laid = {
            {1, {"H3", "K3"}}, {partner, {"P5", "C5", "K5"}}, {1, {"P9", "C9", "H9", "K9"}}, {1, {"C12", "K12", "P12"}}};
        for (const auto& [seat, cards] : laid) {
            stage.ctl.akspieler = seat;
            const int32_t row = k12.addRow(seat, static_cast<int32_t>(cards.size()));
            ASSERT_GE(row, 1);
            ASSERT_LE(row, 20) << "seat " << seat << "'s row is the player's side's";
            for (size_t j = 0; j < cards.size(); ++j) {
                TCard& card = pile.k[++pile.count];
                card.setCode(testsupport::card(cards[j]));
                card.hi = row;
                card.meldSlot = static_cast<int32_t>(j) + 1;
            }
        }
        stage.ctl.akspieler = 1;
        TableStage::deal(1, {"K4", "P6", "H7", "C8", "K10", "P11", "H13", "C4", "K6", "P7", "H8"});
        k12.rebuildFromCards();
        stage.ctl.meldsDirty = 1;
        for (const auto& [w, h] : {std::pair{640, 480}, std::pair{1280, 1024}, std::pair{1280, 720}, std::pair{1920, 1080}}) {
            SCOPED_TRACE(std::to_string(seats) + " seats, " + std::to_string(w) + "x" + std::to_string(h));
            const testsupport::TableProjection table(w, h);
            const std::vector<WindowBox> melds = table.cardBoxes(pileTrick);
            ASSERT_EQ(static_cast<int32_t>(melds.size()), pile.count);
            const WindowBox hand = around(table.cardBoxes(1));
            ASSERT_LT(hand.bottom, hand.top) << "the hand is drawn";
            double redThreesMiddle = 0, lowestMeld = h, highestMeld = 0;
            for (size_t k = 0; k < melds.size(); ++k) {
                const TCard& card = pile.k[static_cast<int32_t>(k) + 1];
                const double middle = (melds[k].bottom + melds[k].top) / 2;
                // Above the hand's lowest edge and below the window's middle, where the seats
                // across the table and their rows lie.
                EXPECT_TRUE(middle > hand.bottom && melds[k].top < h / 2.0)
                    << "row " << card.hi << " card " << card.meldSlot << " " << boxText(melds[k])
                    << " lies far from the player's hand " << boxText(hand);
                if (card.hi == 1) redThreesMiddle = middle;
                else lowestMeld = std::min(lowestMeld, melds[k].bottom), highestMeld = std::max(highestMeld, melds[k].top);
            }
            EXPECT_TRUE(redThreesMiddle > lowestMeld && redThreesMiddle < highestMeld)
                << "the red threes at height " << redThreesMiddle << " lie apart from the melds' line " << lowestMeld
                << ".." << highestMeld;
        }
        meldtable::setTeamTest(nullptr);
        meldtable::uninstall();
    }
}

INSTANTIATE_TEST_SUITE_P(Games, MeldRowsInSight,
                         ::testing::Values(MeldRowsCase{gameid::kRomme, 2, 4, 6}, MeldRowsCase{gameid::kRomme, 3, 4, 8},
                                           MeldRowsCase{gameid::kRomme, 4, 4, 10}, MeldRowsCase{gameid::kRomme, 5, 4, 12},
                                           MeldRowsCase{gameid::kRomme, 6, 4, 14}, MeldRowsCase{gameid::kCanasta, 2, 6, 7},
                                           MeldRowsCase{gameid::kCanasta, 3, 6, 7}, MeldRowsCase{gameid::kCanasta, 4, 6, 7},
                                           MeldRowsCase{gameid::kCanasta, 5, 6, 7}, MeldRowsCase{gameid::kCanasta, 6, 6, 7}),
                         meldRowsCaseName);

}  // namespace
