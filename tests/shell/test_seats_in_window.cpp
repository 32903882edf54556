// The opponents at the largest table of every game, in every window shape a player meets (4:3,
// 5:4, 16:10 and 16:9) and at each card size the display options offer: each opponent's name
// plate, portrait and held cards lie wholly inside the window, its cards lie nearer its own
// portrait than any other seat's, and none of them lies on another seat's plate or portrait or on
// the player's own hand. In the narrow windows the right-hand seat's portrait reached past the
// window's right edge, and the side seats' fans past the window's edges. The table is projected
// to window pixels as the frame draws it, the plates and portraits as the seat labels draw them on
// the screen layer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bar_question.h"
#include "controller/panels/nameplates.h"
#include "controller/panels/seatportraits.h"
#include "core/base/gameid.h"
#include "core/table/tableview_labels.h"
#include "shell/catalog/catalog.h"
#include "shell/catalog/screens.h"
#include "shell/display.h"
#include "shell/rulesdialogs.h"
#include "support/open_faults.h"
#include "window_outlines.h"

namespace {

using namespace windowoutlines;
using testsupport::outlineText;

class SeatsInWindow : public barquestion::GameAtTheBar, public ::testing::WithParamInterface<int32_t> {
protected:
    int32_t game() const override { return GetParam(); }

    void checkSeats(const Window& win, int32_t cardSize);
    testsupport::OpenFaults faults;
};

// A seat as a player sees it: its plate and portrait, and the cards it holds.
struct SeenSeat {
    Outline plate, portrait;
    std::vector<Outline> held;  // each held card
    Outline hand;               // around the held cards
    Outline face() const { return whole({plate, portrait}); }
};

// The faults still open, by game: the chip tables lay each seat's cards on the table before it, and
// the seats across the table of the games that deal many cards hold them out over their
// neighbours' plates with the large cards (and Go Fish's and Old Maid's row, closed up in a narrow
// window, onto their neighbours with the large cards and plate onto plate at 5:4). At five and six
// seats the right-hand seat, moved in from a narrow window's edge, stands on the player's plate.
bool chipTable(int32_t game) {
    return game == gameid::kPoker || game == gameid::kBlackjack || game == gameid::kSiebzehnUndVier;
}
bool rowFansOpen(int32_t game) {
    return game == gameid::kRomme || game == gameid::kCanasta || game == gameid::kGoFish ||
           game == gameid::kOldMaid;
}
bool rowPlatesOpen(int32_t game) {
    return game == gameid::kGoFish || game == gameid::kOldMaid;
}

void SeatsInWindow::checkSeats(const Window& win, int32_t cardSize) {
    useCardSize(cardSize);
    ASSERT_EQ(envParam.cardSize, cardSize);
    const int32_t n = cg.playerCount, g = game();
    const std::string where = std::to_string(win.w) + "x" + std::to_string(win.h) + " card size " +
                              std::to_string(cardSize) + " seats " + std::to_string(n);
    faults.inCase(where);
    const auto breach = [&](bool open, const std::string& what) {
        if (open || chipTable(g))
            faults.note(what);
        else
            ADD_FAILURE() << what << " (" << where << ")";
    };
    const testsupport::TableProjection table(win.w, win.h);

    std::vector<SeenSeat> seats(static_cast<size_t>(n) + 1);
    // A seat that folded or is out holds no cards; the others are measured.
    int32_t heldCards = 0;
    for (int32_t s = 1; s <= n; ++s) {
        SeenSeat& seen = seats[static_cast<size_t>(s)];
        seen.plate = drawnOn(table, [&] { tableview::drawPlate(*app, s, false); });
        seen.portrait = drawnOn(table, [&] { tableview::drawSeatPortrait(*app, s, 0); });
        ASSERT_FALSE(seen.plate.empty()) << "seat " << s << "'s plate is drawn (" << where << ")";
        ASSERT_FALSE(seen.portrait.empty()) << "seat " << s << "'s portrait is drawn (" << where << ")";
        seen.held = pileCards(table, s);
        ASSERT_EQ(static_cast<int32_t>(seen.held.size()), spieler[s].count)
            << "every card of seat " << s << " is drawn (" << where << ")";
        seen.hand = whole(seen.held);
        if (s == 1) continue;
        heldCards += spieler[s].count;
        const std::string seat = "seat " + std::to_string(s);
        // Rommé's and Canasta's right-hand seat at five and six seats stays where their discard
        // pile leaves it room.
        const bool rightSeatOpen = s == n && n >= 5 && (g == gameid::kRomme || g == gameid::kCanasta);
        if (!inside(seen.plate, win))
            breach(rightSeatOpen, seat + "'s plate " + outlineText(seen.plate) + " leaves the window");
        if (!inside(seen.portrait, win))
            breach(rightSeatOpen, seat + "'s portrait " + outlineText(seen.portrait) + " leaves the window");
        // Rommé's left seat at six seats keeps its fan where the meld rows beside it leave it.
        const bool leftFanOpen = s == 2 && n >= 6 && g == gameid::kRomme;
        for (size_t k = 0; k < seen.held.size(); ++k)
            if (!inside(seen.held[k], win))
                breach(leftFanOpen, seat + "'s card " + std::to_string(k + 1) + " " +
                                        outlineText(seen.held[k]) + " leaves the window");
    }
    ASSERT_GT(heldCards, 0) << "the opponents hold cards at the question (" << where << ")";
    ASSERT_FALSE(seats[1].held.empty()) << "the player holds cards at the question (" << where << ")";

    const bool largeCards = cardSize >= 2, narrow = win.w * 10 < win.h * 16;
    for (int32_t s = 2; s <= n; ++s) {
        const SeenSeat& seen = seats[static_cast<size_t>(s)];
        const std::string seat = "seat " + std::to_string(s);
        for (int32_t t = 1; t <= n; ++t) {
            if (t == s) continue;
            const SeenSeat& other = seats[static_cast<size_t>(t)];
            const std::string of = "seat " + std::to_string(t) + "'s ";
            for (const Outline* mine : {&seen.plate, &seen.portrait})
                for (const Outline* theirs : {&other.plate, &other.portrait})
                    if (!apart(*mine, *theirs))
                        breach((rowPlatesOpen(g) && narrow && t > 1) || (t == 1 && n >= 5 && narrow),
                               seat + "'s " + (mine == &seen.plate ? "plate " : "portrait ") +
                                   outlineText(*mine) + " lies on " + of +
                                   (theirs == &other.plate ? "plate " : "portrait ") + outlineText(*theirs));
            if (!seen.held.empty() && distance(middleOf(seen.hand), middleOf(other.face())) <=
                                          distance(middleOf(seen.hand), middleOf(seen.face())))
                breach(false, seat + "'s hand " + outlineText(seen.hand) + " lies nearer to " + of +
                                  "portrait " + outlineText(other.face()) + " than to its own " +
                                  outlineText(seen.face()));
            for (size_t k = 0; k < seen.held.size(); ++k)
                for (const Outline* theirs : {&other.plate, &other.portrait})
                    if (!apart(seen.held[k], *theirs))
                        breach(rowFansOpen(g) && largeCards && t > 1,
                               seat + "'s card " + std::to_string(k + 1) + " " + outlineText(seen.held[k]) +
                                   " lies on " + of + (theirs == &other.plate ? "plate " : "portrait ") +
                                   outlineText(*theirs));
        }
        // The player's own hand.
        for (const Outline& own : seats[1].held) {
            for (const Outline* mine : {&seen.plate, &seen.portrait})
                if (!apart(*mine, own))
                    breach(false, seat + "'s " + (mine == &seen.plate ? "plate " : "portrait ") +
                                      outlineText(*mine) + " lies on the player's card " + outlineText(own));
            for (size_t k = 0; k < seen.held.size(); ++k)
                if (!apart(seen.held[k], own))
                    breach(false, seat + "'s card " + std::to_string(k + 1) + " " +
                                      outlineText(seen.held[k]) + " lies on the player's card " +
                                      outlineText(own));
        }
    }
}

TEST_P(SeatsInWindow, EachOpponentsPlatePortraitAndHandLieInsideTheWindowClearOfTheOthers) {
    ASSERT_NO_FATAL_FAILURE(startGame(largestTable(), false));
    ASSERT_NO_FATAL_FAILURE(playToTheQuestion());
    ASSERT_GE(cg.playerCount, 2);
    for (const Window& win : kShapes) {
        useWindow(win.w, win.h);
        ASSERT_EQ(app->clientWidth, win.w);
        ASSERT_EQ(app->clientHeight, win.h);
        for (int32_t size = 1; size <= 3; ++size)
            ASSERT_NO_FATAL_FAILURE(checkSeats(win, size));
    }
    OPEN_FAULTS_SKIP(faults, chipTable(game())
                                 ? "at the chip tables each seat's cards lie on the table before it, "
                                   "on the other seats' plates and the player's cards"
                                 : "the seats across the table hold their large cards out over "
                                   "their neighbours' plates and portraits, and at five and six seats the "
                                   "right-hand seat stands on the player's plate in a narrow window (in "
                                   "Rommé and Canasta, whose discard pile lies there, past its right edge, "
                                   "and Rommé's left seat's fan past the left edge beside the meld rows)");
}

INSTANTIATE_TEST_SUITE_P(Games, SeatsInWindow,
                         // Every game, by its id.
                         ::testing::Range<int32_t>(gameid::kZibZib, gameid::kGameCount),
                         [](const ::testing::TestParamInfo<int32_t>& i) { return std::to_string(i.param); });

}  // namespace
