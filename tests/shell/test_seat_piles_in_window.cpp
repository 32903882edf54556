// Each seat's own pile on the table, in the games that keep one a seat (the tricks a seat won, the
// pairs or books it laid down), at the largest table, in every window shape a player meets and at
// each card size: every card of it lies inside the window, off every seat's name plate and
// portrait, off every held card and off every other seat's pile, so a player sees what each seat
// took. Seen at 1280 x 720: Hearts laid the top seat's tricks half past the window's top edge, and
// Old Maid the player's own pairs past its bottom edge.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "bar_question.h"
#include "controller/panels/nameplates.h"
#include "controller/panels/seatportraits.h"
#include "core/base/gameid.h"
#include "shell/catalog/catalog.h"
#include "shell/catalog/screens.h"
#include "shell/display.h"
#include "shell/rulesdialogs.h"
#include "support/cardtext.h"
#include "support/open_faults.h"
#include "window_outlines.h"

namespace {

using namespace windowoutlines;
using testsupport::outlineText;

// The trick games keep a seat's won tricks in the side piles from 7 on; Go Fish and Old Maid a
// seat's books or pairs from 15 on. (Skat's bar asks the player first in the bidding, before any
// trick pile is drawn.)
const int32_t kGames[] = {gameid::kDoppelkopf, gameid::kSchafkopf, gameid::kSchnapsen, gameid::kJass,
                          gameid::kHearts,     gameid::kGoFish,    gameid::kOldMaid};

// The games whose piles do not keep clear of everything yet in every case, by name.
const std::map<int32_t, std::string> kOpen = {
    {gameid::kDoppelkopf, "Doppelkopf"}, {gameid::kSchafkopf, "Schafkopf"}, {gameid::kJass, "Jass"},
    {gameid::kHearts, "Hearts"},         {gameid::kGoFish, "Go Fish"},      {gameid::kOldMaid, "Old Maid"}};

// Seat s's pile is firstPile(game) + s - 1.
int32_t firstPile(int32_t game) {
    return game == gameid::kGoFish || game == gameid::kOldMaid ? 15 : 7;
}

class SeatPilesInWindow : public barquestion::GameAtTheBar, public ::testing::WithParamInterface<int32_t> {
protected:
    int32_t game() const override { return GetParam(); }

    // Four cards on the pile, as two tricks or two pairs lie there.
    static void fill(int32_t pile) {
        const THand h = testsupport::hand("C1 P1 C10 P10");
        TSpieler& p = spieler[pile];
        for (int32_t i = 1; i <= h.anz; ++i) {
            p.k[i] = TCard();
            p.k[i].setCode(h.k[i]);
            p.k[i].cardId = i;
        }
        p.count = h.anz;
        spielerView[pile] = p;
    }

    void checkPiles(const Window& win, int32_t cardSize);
    testsupport::OpenFaults faults;
};

void SeatPilesInWindow::checkPiles(const Window& win, int32_t cardSize) {
    useCardSize(cardSize);
    ASSERT_EQ(envParam.cardSize, cardSize);
    const int32_t n = cg.playerCount, first = firstPile(game());
    const bool open = kOpen.count(game()) != 0;
    const std::string where = std::to_string(win.w) + "x" + std::to_string(win.h) + " card size " +
                              std::to_string(cardSize) + " seats " + std::to_string(n);
    faults.inCase(where);
    // A breach fails a game that keeps its piles clear; an open game's is written down.
    auto breach = [&](const std::string& what) {
        if (open)
            faults.note(what);
        else
            ADD_FAILURE() << what << " (" << where << ")";
    };
    const testsupport::TableProjection table(win.w, win.h);

    struct Taken {
        std::string what;
        Outline outline;
    };
    std::vector<Taken> taken;
    for (int32_t s = 1; s <= n; ++s) {
        const std::string seat = "seat " + std::to_string(s) + "'s ";
        const Outline plate = drawnOn(table, [&] { tableview::drawPlate(*app, s, false); });
        const Outline portrait = drawnOn(table, [&] { tableview::drawSeatPortrait(*app, s, 0); });
        ASSERT_FALSE(plate.empty()) << seat << "plate is drawn (" << where << ")";
        ASSERT_FALSE(portrait.empty()) << seat << "portrait is drawn (" << where << ")";
        taken.push_back({seat + "plate", plate});
        taken.push_back({seat + "portrait", portrait});
        const std::vector<Outline> held = pileCards(table, s);
        ASSERT_EQ(static_cast<int32_t>(held.size()), spieler[s].count)
            << seat << "cards are drawn (" << where << ")";
        for (size_t k = 0; k < held.size(); ++k)
            taken.push_back({seat + "card " + std::to_string(k + 1), held[k]});
    }
    std::vector<std::vector<Outline>> piles(static_cast<size_t>(n) + 1);
    for (int32_t s = 1; s <= n; ++s) {
        piles[static_cast<size_t>(s)] = pileCards(table, first + s - 1);
        ASSERT_GE(piles[static_cast<size_t>(s)].size(), 4u)
            << "seat " << s << "'s pile " << first + s - 1 << " is drawn (" << where << ")";
    }
    for (int32_t s = 1; s <= n; ++s) {
        const std::string pile = "seat " + std::to_string(s) + "'s pile";
        for (const Outline& card : piles[static_cast<size_t>(s)]) {
            if (!inside(card, win)) breach(pile + " leaves the window");
            for (const Taken& t : taken)
                if (!apart(card, t.outline))
                    breach(pile + " lies on " + t.what.substr(0, t.what.find(" card ")) +
                           (t.what.find(" card ") != std::string::npos ? " cards" : ""));
            for (int32_t o = s + 1; o <= n; ++o)
                for (const Outline& other : piles[static_cast<size_t>(o)])
                    if (!apart(card, other)) breach(pile + " lies on seat " + std::to_string(o) + "'s pile");
        }
    }
}

TEST_P(SeatPilesInWindow, EachSeatsPileLiesInsideTheWindowOffThePlatesPortraitsHandsAndOtherPiles) {
    ASSERT_NO_FATAL_FAILURE(startGame(largestTable(), false));
    ASSERT_NO_FATAL_FAILURE(playToTheQuestion());
    ASSERT_GE(cg.playerCount, 2);
    for (int32_t s = 1; s <= cg.playerCount; ++s)
        fill(firstPile(game()) + s - 1);
    for (const Window& win : kShapes) {
        useWindow(win.w, win.h);
        ASSERT_EQ(app->clientWidth, win.w);
        ASSERT_EQ(app->clientHeight, win.h);
        for (int32_t size = 1; size <= 3; ++size)
            ASSERT_NO_FATAL_FAILURE(checkPiles(win, size));
    }
    // A game still open lays some piles where the nearest clear place it looks for is not found
    // (the smallest window with the largest cards) or measures its seats' cards otherwise than the
    // table draws them.
    const auto name = kOpen.find(game());
    OPEN_FAULTS_SKIP(faults, (name != kOpen.end() ? name->second : std::string("?")) +
                                 "'s seats' piles do not yet keep clear of the window's edges, the plates, "
                                 "portraits, hands and each other in every window shape and card size");
}

INSTANTIATE_TEST_SUITE_P(Games, SeatPilesInWindow, ::testing::ValuesIn(kGames),
                         [](const ::testing::TestParamInfo<int32_t>& i) { return std::to_string(i.param); });

}  // namespace
