// The decision bar and its info line beside the player's hand: in every game that asks seat 1 a
// question while it holds its cards, at every window size the display settings offer, no button
// and no info plate is drawn over a card of the hand. The bar's elements are measured as the
// framework draws them, the hand's cards as the table draws them (both projected to window pixels).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "bar_answer.h"
#include "bar_question.h"
#include "controller/panels/tablepanels.h"
#include "core/base/gameid.h"
#include "drawn_box.h"
#include "games/casino/blackjack.h"
#include "support/table_projection.h"

namespace {

using drawnbox::Box;

std::string describe(const Box& b) {
    return std::to_string(static_cast<int>(b.left)) + ".." + std::to_string(static_cast<int>(b.right)) + " x " +
           std::to_string(static_cast<int>(b.top)) + ".." + std::to_string(static_cast<int>(b.bottom));
}

// The window sizes of the display settings' list, windowed or full screen.
struct Size {
    int32_t w, h;
};
const std::vector<Size> kOfferedSizes = {
    {640, 480},   {720, 540},   {720, 576},   {800, 600},   {900, 675},   {960, 600},   {1024, 576},
    {1024, 600},  {1024, 768},  {1024, 800},  {1152, 720},  {1152, 864},  {1200, 900},  {1280, 720},
    {1280, 768},  {1280, 800},  {1280, 960},  {1280, 1024}, {1366, 768},  {1440, 900},  {1440, 1080},
    {1600, 900},  {1600, 1000}, {1680, 1050}, {1600, 1200}, {1920, 1080}, {1920, 1200}};

class BarOverHand : public barquestion::GameAtTheBar, public ::testing::WithParamInterface<int32_t> {
protected:
    int32_t game() const override { return GetParam(); }

    // Where element e of the bar is drawn, in window pixels from the top left, the element alone.
    Box drawnBox(int32_t e) { return drawnbox::drawnBox(*app, rec, tablepanels::di_ingamedialog, e); }

    // Every offered window size: no button of the bar and no info plate on a card of seat 1.
    void checkEverySize();
    // The game played until the bar asks seat 1, the bar looked at in every window size; with
    // `seat1Deals` seat 1 deals the match's first game.
    void checkTheBarOverTheHand(bool seat1Deals);
};

// Each game chosen on the start screen and started with its standard rules; the computer seats
// play until the bar asks seat 1 something while it holds its cards (in Canasta after seat 1
// drew from the stock, when the bar offers to lay out or to take back; where seat 1's turns ask
// nothing, it plays its first playable card or draws until one does). Blackjack and "17 und 4" at
// five seats: seat 1 bets the standing stake and is asked to play its hand, which is looked at
// again after each of up to two cards it takes; its row keeps off the other seats' cards and
// portraits as well.
TEST_P(BarOverHand, NoButtonOrInfoPlateOfTheBarLiesOnACardOfTheHand) {
    checkTheBarOverTheHand(false);
}

void BarOverHand::checkTheBarOverTheHand(bool seat1Deals) {
    const int32_t game = GetParam();
    // Blackjack at five seats, the table the bar's row is fullest beside.
    ASSERT_NO_FATAL_FAILURE(startGame(barquestion::blackjackLike(game) ? 5 : 0, seat1Deals));
    ASSERT_NO_FATAL_FAILURE(playToTheQuestion());
    if (seat1Deals) {
        ASSERT_EQ(cg.gs.blackjack.dealerSeat, 1) << "seat 1 deals";
    }
    checkEverySize();
    if (!barquestion::blackjackLike(game)) return;
    // Blackjack: each card seat 1 takes lies in its hand's row; two more, while the bar asks again.
    for (int32_t more = 0; more < 2 && !HasFailure(); ++more) {
        const int32_t held = spieler[1].count;
        ASSERT_TRUE(baranswer::press(*app, blackjack::kAnswerCard));
        for (int32_t f = 0; f < 600 && !(spieler[1].count > held && wanted()); ++f)
            playFrame(50);
        if (!wanted()) break;  // the hand is over: bust, or 21
        for (int32_t f = 0; f < 40; ++f)
            playFrame(50);
        if (!wanted()) break;
        SCOPED_TRACE(std::to_string(spieler[1].count) + " cards");
        checkEverySize();
    }
}

void BarOverHand::checkEverySize() {
    const int32_t d = tablepanels::di_ingamedialog;
    const TOZKDialog& dl = app->diags.dialogs[d];
    for (const Size& s : kOfferedSizes) {
        useWindow(s.w, s.h);
        SCOPED_TRACE(std::to_string(s.w) + " x " + std::to_string(s.h));
        ASSERT_EQ(app->clientWidth, s.w);
        ASSERT_EQ(app->clientHeight, s.h);
        // The hand's cards as drawn, y turned to count from the top as the bar's do.
        std::vector<Box> cards;
        // Blackjack's row lies among the other seats' hands too: it keeps off them as well, and
        // off their portraits, which a button would cut off at the chest.
        std::vector<std::pair<int32_t, Box>> othersCards, portraits;
        {
            const testsupport::TableProjection table(s.w, s.h);
            for (const testsupport::WindowBox& c : table.cardBoxes(1))
                cards.push_back(Box{c.left, s.h - c.top, c.right, s.h - c.bottom});
            if (barquestion::blackjackLike(GetParam()))
                for (int32_t seat = 2; seat <= cg.playerCount; ++seat) {
                    for (const testsupport::WindowBox& c : table.cardBoxes(seat))
                        othersCards.emplace_back(seat, Box{c.left, s.h - c.top, c.right, s.h - c.bottom});
                    const testsupport::WindowBox p = table.plateAndPortrait(seat, 144);
                    portraits.emplace_back(seat, Box{p.left, s.h - p.top, p.right, s.h - p.bottom});
                }
        }
        ASSERT_EQ(static_cast<int32_t>(cards.size()), spieler[1].count);
        if (barquestion::blackjackLike(GetParam())) {
            ASSERT_FALSE(othersCards.empty()) << "the other seats hold their cards";
        }
        double handTop = s.h;
        for (const Box& c : cards)
            handTop = std::min(handTop, c.top);
        // The buttons as drawn. The dialog's rows map to the window's rows in a straight line (the
        // bar lies in a plane facing the camera), which the buttons' edges give.
        double rowsToPixels = 0, pixelsAtRow0 = 0;
        for (const int32_t e : barElements()) {
            if (e == tablepanels::barInfoLabel) continue;
            const Box b = drawnBox(e);
            ASSERT_FALSE(b.empty()) << "bar element " << e << " is drawn";
            EXPECT_GE(b.top, 0) << "bar element " << e << " " << describe(b);
            EXPECT_LE(b.bottom, s.h) << "bar element " << e << " " << describe(b);
            for (size_t k = 0; k < cards.size(); ++k) {
                const Box& c = cards[k];
                const bool overlap = b.left < c.right && c.left < b.right && b.top < c.bottom && c.top < b.bottom;
                EXPECT_FALSE(overlap) << "bar element " << e << " \"" << caption(d, e) << "\" " << describe(b)
                                      << " lies on card " << k + 1 << " " << describe(c);
            }
            for (const auto& [seat, c] : othersCards) {
                const bool overlap = b.left < c.right && c.left < b.right && b.top < c.bottom && c.top < b.bottom;
                EXPECT_FALSE(overlap) << "bar element " << e << " \"" << caption(d, e) << "\" " << describe(b)
                                      << " lies on a card of seat " << seat << " " << describe(c);
            }
            for (const auto& [seat, p] : portraits) {
                const bool overlap = b.left < p.right && p.left < b.right && b.top < p.bottom && p.top < b.bottom;
                EXPECT_FALSE(overlap) << "bar element " << e << " \"" << caption(d, e) << "\" " << describe(b)
                                      << " lies on the portrait of seat " << seat << " " << describe(p);
            }
            const TOZKElement& el = dl.elements[e];
            rowsToPixels = (b.bottom - b.top) / el.height;
            pixelsAtRow0 = b.top - (dl.top + el.y) * rowsToPixels;
        }
        // The info line's plate: 22 rows high, its lower edge at most four rows below the label's
        // own row (Canasta's higher); as wide as its line, it must stand above the whole hand.
        if (app->isElementVisible(d, tablepanels::barInfoLabel) && !caption(d, tablepanels::barInfoLabel).empty()) {
            if (rowsToPixels == 0) {
                // The info line alone: a button of the bar shown for a moment gives the rows.
                const int32_t e = tablepanels::barButtons(1).at(0);
                TOZKElement& el = app->diags.dialogs[d].elements[e];
                el.visible = 1;
                const Box b = drawnBox(e);
                el.visible = 0;
                ASSERT_FALSE(b.empty());
                rowsToPixels = (b.bottom - b.top) / el.height;
                pixelsAtRow0 = b.top - (dl.top + el.y) * rowsToPixels;
            }
            const double plateBottom = (dl.top + dl.elements[tablepanels::barInfoLabel].y + 4) * rowsToPixels +
                                       pixelsAtRow0;
            EXPECT_LE(plateBottom, handTop) << "the info plate \"" << caption(d, tablepanels::barInfoLabel)
                                            << "\" reaches down to " << plateBottom << ", the hand begins at "
                                            << handTop;
        }
    }
}

// "17 und 4" with seat 1 dealing: the dealer decides on his own hand, and his row lies higher and
// further left than a player's, nearer the bar's buttons.
class BarOverHandDealing : public BarOverHand {};

TEST_P(BarOverHandDealing, NoButtonOrInfoPlateOfTheBarLiesOnTheDealersCards) {
    checkTheBarOverTheHand(true);
}

INSTANTIATE_TEST_SUITE_P(Games, BarOverHandDealing, ::testing::Values(gameid::kSiebzehnUndVier),
                         [](const ::testing::TestParamInfo<int32_t>& i) { return std::to_string(i.param); });

INSTANTIATE_TEST_SUITE_P(Games, BarOverHand,
                         ::testing::Values(gameid::kSkat, gameid::kSchwimmen, gameid::kRomme, gameid::kCanasta,
                                           gameid::kDoppelkopf, gameid::kSchafkopf, gameid::kHearts,
                                           gameid::kGinRummy, gameid::kGoFish, gameid::kOldMaid, gameid::kWar,
                                           gameid::kZibZib, gameid::kJass, gameid::kSchnapsen,
                                           gameid::kSechsundsechzig, gameid::kBlackjack,
                                           gameid::kSiebzehnUndVier),
                         [](const ::testing::TestParamInfo<int32_t>& i) { return std::to_string(i.param); });

}  // namespace
