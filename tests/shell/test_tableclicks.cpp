// Clicks on the table, the decision bar, the corner buttons and the sort panels: what is
// submitted, what rises, and which dialogs open and close.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "controller/central.h"
#include "core/base/gameid.h"
#include "core/cards/skat.h"
#include "core/cards/skat_1.h"
#include "core/table/decisionfacts.h"
#include "core/table/envparam.h"
#include "games/casino/pokerchips.h"
#include "games/drawdiscard/oldmaid.h"
#include "input_fixture.h"
#include "support/programs.h"
#include "support/running_game.h"

namespace {

using inputtest::InputTest;
using testsupport::setRole;

struct ClickCase {
    const char* what;
    int32_t pile, slot, hand;  // the picks
    uint8_t turn;
    uint8_t keyboard;
    std::vector<std::vector<int32_t>> moves;  // kind, a, b
    uint8_t turnAfter;
    int game = gameid::kZibZib;
    uint8_t mayPlay = 1;  // whether the game takes a played card now
};

TEST_F(InputTest, ATableClickDrawsBeforeItPlaysAndOnlyOnTheHumansTurn) {
    const ClickCase cases[] = {
        {"draw from the stock", 11, 4, 0, 1, 0, {{3, 11, 4}}, 1},
        {"play a hand card", 0, 0, 3, 1, 0, {{0, 0, 3}}, 2},
        {"both in one frame", 12, 2, 5, 1, 0, {{3, 12, 2}, {0, 0, 5}}, 2},
        {"cards in flight", 11, 4, 3, 2, 0, {}, 2},
        {"keyboard navigation on", 11, 4, 3, 1, 1, {}, 1},
        // Old Maid picks a card of another seat's hand: the play names that seat, and no draw from a
        // pile goes before it (the game would refuse it, and a network game would send it on).
        {"Old Maid: a card of seat 3's hand", 3, 0, 2, 1, 0, {{0, 3, 2}}, 2, gameid::kOldMaid},
        {"Old Maid: a card of seat 2's hand", 2, 0, 5, 1, 0, {{0, 2, 5}}, 2, gameid::kOldMaid},
        // A hand card clicked where the game takes no card (before the draw): the game refuses the
        // play, and the player must stay free to click the stock; the turn froze here.
        {"a hand card before the draw", 0, 0, 3, 1, 0, {{0, 0, 3}}, 1, gameid::kZibZib, 0},
    };
    // The game's own roles say where a click on a hand draws from.
    oldmaid::registerRoles();
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(c.what);
        cg.gameType = static_cast<uint8_t>(c.game);
        movesink::recorder().moves.clear();
        glu::pickedPile = c.pile;
        glu::pickedSlot = c.slot;
        glu::pickedObject = c.hand;
        turnState = c.turn;
        cg.gs.bl.mayPlayCard = c.mayPlay;
        app->keyboardMode = c.keyboard;
        tableclicks::tableClick(*app);
        ASSERT_EQ(moves().size(), c.moves.size());
        for (size_t i = 0; i < c.moves.size(); ++i) {
            EXPECT_EQ(moves()[i].kind, c.moves[i][0]);
            EXPECT_EQ(moves()[i].a, c.moves[i][1]);
            EXPECT_EQ(moves()[i].b, c.moves[i][2]);
        }
        EXPECT_EQ(turnState, c.turnAfter);
    }
}

TEST_F(InputTest, TheTablePanelPlaysOnlyUnderKeyboardNavigation) {
    glu::pickedObject = 2;
    tableclicks::tablePanelClick(*app);
    EXPECT_TRUE(moves().empty());
    app->keyboardMode = 1;
    tableclicks::tablePanelClick(*app);
    ASSERT_EQ(moves().size(), 1u);
    EXPECT_EQ(moves()[0].b, 2);
}

// A completed trick waits on the table for the player: his click (or its activation under
// keyboard navigation) only lets the game go on and plays nothing, though a card is picked.
TEST_F(InputTest, AClickOnAHeldTrickReleasesItAndPlaysNothing) {
    for (bool keyboard : {false, true}) {
        SCOPED_TRACE(keyboard ? "keyboard" : "mouse");
        cg.gameType = gameid::kSkat;
        envParam.trickHold = envparam::kHoldUntilClick;
        cg.holdTrick();
        ASSERT_TRUE(cg.isTrickHeldForClick());
        movesink::recorder().moves.clear();
        glu::pickedObject = 2;
        turnState = 1;
        app->keyboardMode = keyboard ? 1 : 0;
        if (keyboard)
            tableclicks::tablePanelClick(*app);
        else
            tableclicks::tableClick(*app);
        EXPECT_FALSE(cg.isTrickHeld());
        EXPECT_TRUE(moves().empty());
        EXPECT_EQ(turnState, 1);
        // The next click plays again.
        if (keyboard)
            tableclicks::tablePanelClick(*app);
        else
            tableclicks::tableClick(*app);
        EXPECT_EQ(moves().size(), 1u);
    }
    envParam.trickHold = 0;
}

TEST_F(InputTest, SelectingClicksRaiseAndLowerAHandCardAndOfferYes) {
    cg.gameType = gameid::kZibZib;
    cg.multiSelect = 1;
    deal(1, 5);
    openDecision({1, 2});
    const int32_t yes = tablepanels::barButtons(2)[0];
    app->setElementEnabled(tablepanels::di_ingamedialog, yes, 0);
    glu::pickedObject = 3;
    tableclicks::tableClick(*app);
    EXPECT_TRUE(raised(1, 3));
    EXPECT_TRUE(moves().empty());
    EXPECT_EQ(turnState, 1);
    EXPECT_EQ(countEffect(15), 1);
    EXPECT_TRUE(app->isElementEnabled(tablepanels::di_ingamedialog, yes));
    tableclicks::tableClick(*app);
    EXPECT_TRUE(sinking(1, 3));
}

int32_t inFlightFact(int32_t f, int32_t) {
    return f == decisionfacts::kGoFishCardsInFlight ? 1 : 0;
}
int32_t selectionActions = 0;
void countAction(int32_t a, int32_t) {
    if (a == decisionfacts::kHeartsUpdatePassSelection) ++selectionActions;
}

TEST_F(InputTest, GoFishRaisesNothingWhileTheHandStillMovesAndHeartsShowsItsPass) {
    cg.multiSelect = 1;
    deal(1, 4);
    cg.gameType = gameid::kGoFish;
    setRole(gameid::kGoFish, &gameentry::Roles::decisionFact, inFlightFact);
    glu::pickedObject = 2;
    tableclicks::tableClick(*app);
    EXPECT_FALSE(spieler[1].k[2].flight.active);

    cg.gameType = gameid::kHearts;
    selectionActions = 0;
    setRole(gameid::kHearts, &gameentry::Roles::decisionAction, countAction);
    tableclicks::tableClick(*app);
    EXPECT_TRUE(raised(1, 2));
    EXPECT_EQ(selectionActions, 1);
}

struct BarCase {
    const char* what;
    int game;
    int32_t caption;  // 1-based button of the 3-answer set
    int32_t a;        // what the decision carries besides its answer
    int16_t answer;
};

int32_t raiseFact(int32_t f, int32_t) {
    return f == decisionfacts::kPokerRaise ? 40 : 0;
}

TEST_F(InputTest, AnAnswerButtonSubmitsItsValueAndClosesTheBar) {
    const BarCase cases[] = {
        {"Zib-Zib", gameid::kZibZib, 2, 0, 71},
        {"Schafkopf names the slot", gameid::kSchafkopf, 3, 3, 72},
        {"Poker names the raise", gameid::kPoker, 1, 40, 70},
    };
    setRole(gameid::kPoker, &gameentry::Roles::decisionFact, raiseFact);
    for (const BarCase& c : cases) {
        SCOPED_TRACE(c.what);
        movesink::recorder().moves.clear();
        cg.gameType = static_cast<uint8_t>(c.game);
        openDecision({70, 71, 72});
        tableclicks::actionBar(*app, tablepanels::barButtons(3)[c.caption - 1]);
        ASSERT_EQ(moves().size(), 1u);
        EXPECT_EQ(moves()[0].kind, 2);
        EXPECT_EQ(moves()[0].a, c.a);
        EXPECT_EQ(moves()[0].b, c.answer);
        EXPECT_FALSE(shown(tablepanels::di_ingamedialog));
    }
}

TEST_F(InputTest, AButtonWithoutAnAnswerShowsTheErrorAndSubmitsNothing) {
    cg.gameType = gameid::kZibZib;
    openDecision({70, 71});
    // The six-answer set's last button is not part of a two-answer decision.
    tableclicks::actionBar(*app, tablepanels::barButtons(6)[5]);
    ASSERT_EQ(app->boxes.size(), 1u);
    EXPECT_EQ(app->boxes[0], "Error in di_dialog input: i=0");
    EXPECT_TRUE(moves().empty());
    EXPECT_TRUE(shown(tablepanels::di_ingamedialog));
}

// A chip game that keeps its stake, raise and limits as the bar asks them.
struct Chips {
    int32_t stake = 10, raise = 0, minRaise = 0, maxRaise = 0, bigBlind = 0, money = 0, toCall = 0;
    int32_t layouts = 0;
} chips;
int32_t chipFact(int32_t f, int32_t) {
    switch (f) {
        case decisionfacts::kBlackjackStake:
            return chips.stake;
        case decisionfacts::kPokerRaise:
            return chips.raise;
        case decisionfacts::kPokerMinRaise:
            return chips.minRaise;
        case decisionfacts::kPokerMaxRaise:
            return chips.maxRaise;
        case decisionfacts::kPokerBigBlind:
            return chips.bigBlind;
        case decisionfacts::kPokerSeatMoney:
            return chips.money;
        case decisionfacts::kPokerToCall:
            return chips.toCall;
        default:
            return 0;
    }
}
void chipAction(int32_t a, int32_t arg) {
    if (a == decisionfacts::kBlackjackSetStake) chips.stake = std::max(arg, 2);
    if (a == decisionfacts::kPokerSetRaise) chips.raise = arg;
    if (a == decisionfacts::kBetPanelLayout) ++chips.layouts;
}

TEST_F(InputTest, StakeButtonsStepByTheVariantsUnitsAndSubmitNothing) {
    struct Case {
        uint8_t seventeenAndFour;
        int32_t button;  // 1..4: elements 30..33
        int32_t stake;
    } cases[] = {{0, 1, 12}, {0, 2, 8}, {0, 3, 30}, {0, 4, 2}, {1, 1, 11}, {1, 2, 9}, {1, 3, 15}, {1, 4, 5}};
    cg.gameType = gameid::kBlackjack;
    setRole(gameid::kBlackjack, &gameentry::Roles::decisionFact, chipFact);
    setRole(gameid::kBlackjack, &gameentry::Roles::decisionAction, chipAction);
    openDecision({1});
    for (const Case& c : cases) {
        chips = Chips();
        cg.gs.blackjack.seventeenAndFour = c.seventeenAndFour;
        tableclicks::actionBar(*app, tablepanels::barBetButtons[c.button]);
        EXPECT_EQ(chips.stake, c.stake) << int(c.seventeenAndFour) << " " << c.button;
        EXPECT_EQ(chips.layouts, 1);
    }
    EXPECT_TRUE(moves().empty());
    const std::string caption =
        app->getCaptionText(tablepanels::di_ingamedialog, tablepanels::barButtons(1)[0]);
    EXPECT_EQ(caption.rfind("!", 0), 0u);
    EXPECT_NE(caption.find(pokerchips::moneyText(5, false)), std::string::npos) << caption;
}

TEST_F(InputTest, ARaiseStaysBetweenTheMinimumAndWhatTheSeatCanPay) {
    struct Case {
        const char* what;
        int32_t button, raise, minRaise, maxRaise, money, toCall, expected;
    } cases[] = {
        {"half a blind up", 1, 100, 20, 1000, 5000, 0, 110},
        {"half a blind down, lifted to the minimum", 2, 25, 20, 1000, 5000, 0, 20},
        {"two blinds up, capped by the limit", 3, 990, 20, 1000, 5000, 0, 1000},
        {"two blinds up, cut to the money left after calling", 3, 100, 20, 1000, 200, 80, 120},
        {"two blinds down", 4, 100, 20, 1000, 5000, 0, 60},
    };
    cg.gameType = gameid::kPoker;
    setRole(gameid::kPoker, &gameentry::Roles::decisionFact, chipFact);
    setRole(gameid::kPoker, &gameentry::Roles::decisionAction, chipAction);
    openDecision({1, 2, 3, 4});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        chips = Chips();
        chips.bigBlind = 20;
        chips.raise = c.raise;
        chips.minRaise = c.minRaise;
        chips.maxRaise = c.maxRaise;
        chips.money = c.money;
        chips.toCall = c.toCall;
        tableclicks::actionBar(*app, tablepanels::barBetButtons[c.button]);
        EXPECT_EQ(chips.raise, c.expected);
    }
    EXPECT_TRUE(moves().empty());
    EXPECT_NE(app->getCaptionText(tablepanels::di_ingamedialog, tablepanels::barButtons(4)[2])
                  .find(pokerchips::moneyText(60, false)),
              std::string::npos);
}

TEST_F(InputTest, TheMenuButtonQuitsFromTheMenuAndHaltsAGameBehindTheMainMenu) {
    int asked = 0;
    app->closeQuery = [&] {
        ++asked;
        return false;
    };
    cg.setGameMode(0);
    tableclicks::cornerBar(*app, 1);
    EXPECT_EQ(asked, 1);

    int toggles = 0;
    tableclicks::hooks().mainMenuToggle = [&] { ++toggles; };
    cg.setGameMode(1);
    tableclicks::cornerBar(*app, 1);
    EXPECT_EQ(gameMode, 2);
    EXPECT_EQ(toggles, 1);
    EXPECT_EQ(asked, 1);
}

// Between games the first corner button ends the program, during a game it opens the menu: its
// picture and its hint (in the program's texts) say which, in every game mode.
TEST_F(InputTest, TheMenuButtonsPictureAndHintSayWhatItDoes) {
    const int32_t bar = catalog::di_cornerbar;
    const TOZKElement& button = *app->element(bar, 1);
    EXPECT_EQ(button.value, acClose) << "the program starts in the menu";
    std::filesystem::create_directories(dir / "data");
    std::filesystem::create_directory_symlink(testsupport::sourceDir() + "/data/local", dir / "data/local");
    app->localizefrags();
    const struct {
        int32_t mode;
        int16_t picture;
        const char* hint;
    } cases[] = {{1, acMenu, "Menü"}, {2, acMenu, "Menü"}, {0, acClose, "Programm beenden"}};
    for (const auto& c : cases) {
        cg.setGameMode(c.mode);
        EXPECT_EQ(button.value, c.picture) << c.mode;
        EXPECT_EQ(app->getSecondTextValue(bar, 1), c.hint) << c.mode;
    }
}

TEST_F(InputTest, TheScoreListHaltsTheGameAndClosingItResumes) {
    cg.setGameMode(1);
    tableclicks::cornerBar(*app, 7);
    EXPECT_TRUE(shown(Unit1::di_spielliste));
    EXPECT_EQ(gameMode, 2);
    tableclicks::cornerBar(*app, 7);
    EXPECT_FALSE(shown(Unit1::di_spielliste));
    EXPECT_EQ(gameMode, 1);
    // Behind the open main menu the game stays halted.
    tableclicks::cornerBar(*app, 7);
    app->showDialog(catalog::di_hauptmenue);
    tableclicks::cornerBar(*app, 7);
    EXPECT_EQ(gameMode, 2);
}

TEST_F(InputTest, CornerButtonsToggleNamesAndTheLastTrick) {
    bool lastTrick = false;
    tableclicks::hooks().lastTrickShown = [&] { return lastTrick; };
    tableclicks::hooks().setLastTrickVisible = [&](bool v) { lastTrick = v; };
    tableclicks::cornerBar(*app, 3);
    EXPECT_TRUE(lastTrick);
    tableclicks::lastTrickPanel();
    EXPECT_FALSE(lastTrick);
    const uint8_t before = tableclicks::namePlatesMode;
    tableclicks::cornerBar(*app, 5);
    EXPECT_NE(tableclicks::namePlatesMode, before);
    tableclicks::cornerBar(*app, 5);
    EXPECT_EQ(tableclicks::namePlatesMode, before);
}

TEST_F(InputTest, SkatsSortButtonsReorderThePlayersHand) {
    cg.gameType = gameid::kSkat;
    // Rank codes 1..8 of two suits, dealt out of order.
    TSpieler& h = spieler[1];
    h.count = 4;
    const int8_t ranks[4] = {3, 8, 1, 5};
    const int8_t suits[4] = {2, 1, 2, 1};
    for (int i = 1; i <= 4; ++i) {
        h.k[i].rank = ranks[i - 1];
        h.k[i].suit = suits[i - 1];
    }
    THand expected;
    skat::rebuildHandList(1);
    expected = h.hand;
    skat_1::handSortForDisplay(expected, 2);
    tableclicks::sortPanel(catalog::di_farbsortiermenue_skat, catalog::skatSortButtons[2]);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(h.k[i].rank, expected.k[i].rank);
        EXPECT_EQ(h.k[i].suit, expected.k[i].suit);
    }
}

}  // namespace
