// The score list after a game: the result sheet fills it, its button plays the next game or ends
// the match (standings, highscore, the program closes), and opened from the menu it closes again.
// And the highscore a whole headless match enters is in the highscore view after a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "controller/results/resultseam.h"
#include "core/base/gameid.h"
#include "core/base/netseam.h"
#include "core/base/rng.h"
#include "core/moves/glu_moves.h"
#include "core/table/glu_hooks.h"
#include "scorelist_fixture.h"
#include "shell/Unit1.h"
#include "shell/catalog/screens.h"
#include "shell/mainstep.h"
#include "shell/rulescommands.h"

namespace {

using scorelisttest::ScoreListTest;

int32_t listDialog() {
    return Unit1::di_spielliste;
}

TGameResult result(int32_t winner, std::vector<int32_t> points) {
    TGameResult r;
    r.winner = winner;
    for (size_t i = 0; i < points.size(); ++i)
        r.points[static_cast<int32_t>(i) + 1] = points[i];
    r.text = "Spieler " + std::to_string(winner) + " gewinnt";
    return r;
}

TEST_F(ScoreListTest, AResultFillsTheListAndItsButtonPlaysTheNextGame) {
    startMatch(3);
    cg.gs.zibzib.options.roundsLimit = 3;
    cg.gs.zibzib.options.positiveScoring = 0;
    for (int32_t s = 1; s <= 3; ++s)
        cg.playerNames[s].set("Sitz" + std::to_string(s));
    resultseam::showGameResult(result(2, {-12, 0, -5}), false);

    // The result's box, then the sheet's button has gone on by itself: the next game runs.
    ASSERT_EQ(resultBoxes.size(), 1u);
    EXPECT_EQ(resultBoxes[0].title, "Spieler 2 gewinnt");
    EXPECT_EQ(resultBoxes[0].text, "!Spiel 1 von 3");
    EXPECT_EQ(resultBoxes[0].layout, -76);
    EXPECT_EQ(resultBoxes[0].button, "!Weiter");
    EXPECT_EQ(gameMode, 1);
    EXPECT_FALSE(shown(listDialog()));
    EXPECT_EQ(cg.gs.gamesPlayed, 1) << "the match goes on";
    EXPECT_EQ(cg.gs.seatTotals[1], -12);
    EXPECT_NE(cg.gs.phase, 5) << "a new game is dealt";

    // The list the game left: the seats ranked by their penalty points, four cells a row.
    const catalog::ScoreListElements& s = catalog::spielliste;
    const std::vector<std::string> c = cells(listDialog(), s.list);
    // The narrow layout: the ranking's wide columns (value -7), no detail grid.
    EXPECT_EQ(app->element(listDialog(), s.list)->pressPointer, 4);
    EXPECT_EQ(app->element(listDialog(), s.list)->value, -7);
    EXPECT_EQ(app->element(listDialog(), s.grid)->visible, 0);
    EXPECT_EQ(app->element(listDialog(), s.list)->SelIndex, 4) << "seat 1's row, third of the seats";
    const std::vector<std::string> expected = {
        "!Platz", "Name",  "!Strafpunkte", "!", "",    "",      "",     "",  "!1.", "Sitz2", "!0", "!",
        "!2.",    "Sitz3", "!-5",          "!", "!3.", "Sitz1", "!-12", "!", "",    "",      "",   ""};
    EXPECT_EQ(c, expected);
    EXPECT_EQ(app->getCaptionText(listDialog(), s.info1), "!Spiel 1 von 3");
    // The caption is centred on its label's x, so the label stands in the middle of the dialog.
    EXPECT_NEAR(app->element(listDialog(), s.info1)->x, app->dialog(listDialog())->width / 2.0, 15);
    // A window that lays the dialog out again from its stored units keeps the label in the middle.
    const TOZKDialog& dl = *app->dialog(listDialog());
    EXPECT_NEAR(app->element(listDialog(), s.info1)->storedX,
                (dl.storedWidth > 0 ? dl.storedWidth : dl.width) / 2.0, 15);
    EXPECT_EQ(app->getCaptionText(listDialog(), s.button), "Weiter");
    EXPECT_EQ(app->dialog(listDialog())->top, 120);
}

TEST_F(ScoreListTest, TheMatchEndShowsTheStandingsEntersTheHighscoreAndClosesTheProgram) {
    ASSERT_TRUE(highscores::loadHighscores(cg));
    startMatch(2);
    cg.gs.zibzib.options.roundsLimit = 1;
    cg.gs.zibzib.options.positiveScoring = 0;
    cg.playerNames[1].set("Ada");
    resultseam::showGameResult(result(1, {0, -30}), false);

    ASSERT_EQ(resultBoxes.size(), 3u);
    EXPECT_EQ(resultBoxes[0].layout, -76);
    EXPECT_NE(resultBoxes[1].text.find("Ada gewinnt"), std::string::npos) << resultBoxes[1].text;
    EXPECT_EQ(resultBoxes[2].title, "Glückwunsch!");
    EXPECT_EQ(resultBoxes[2].button, "!Weiter");
    EXPECT_NE(resultBoxes[2].text.find("1."), std::string::npos) << resultBoxes[2].text;
    EXPECT_EQ(gameMode, 0);
    EXPECT_TRUE(app->isQuitRequested()) << "the product game's match end closes the window";
    const THighscoreEntry& first = cg.highscores[gameid::kZibZib][1][1];
    EXPECT_EQ(first.name.str(), "Ada");
    EXPECT_EQ(first.score, 30);
}

TEST_F(ScoreListTest, StatisticsModeKeepsTheFinishedMatchOnTheTable) {
    startMatch(2);
    cg.gs.zibzib.options.roundsLimit = 1;
    scorelist::statisticsMode = 1;
    resultseam::showGameResult(result(2, {-4, 0}), false);
    scorelist::statisticsMode = 0;
    EXPECT_EQ(resultBoxes.size(), 2u) << "the result and the standings; seat 1 enters no highscore";
    EXPECT_EQ(gameMode, 1);
    EXPECT_FALSE(app->isQuitRequested());
}

TEST_F(ScoreListTest, OpenedFromTheMenuItsButtonClosesItAndTheGameResumes) {
    startMatch(2);
    struct Case {
        int32_t mode;
        bool resultOpen;  // a finished game's box is still up
        int32_t modeAfter;
    } cases[] = {{2, false, 1}, {1, false, 1}, {2, true, 2}};
    for (const Case& c : cases) {
        const int32_t d = listDialog(), button = catalog::spielliste.button;
        resultsheet::showScoreSheet(0, nullptr);
        app->setCaption(d, button, "Zurück", 0);
        cg.setGameMode(c.mode);
        cg.gs.phase = c.resultOpen ? 5 : 1;
        app->setDialogShown(app->messageDialog, c.resultOpen ? 1 : 0);
        app->showDialog(d);
        app->activateElement(d, button);
        EXPECT_FALSE(shown(d)) << c.mode << c.resultOpen;
        EXPECT_EQ(gameMode, c.modeAfter) << c.mode << c.resultOpen;
    }
}

TEST_F(ScoreListTest, ActivationsItDoesNotTakeGoToTheNetworkScreens) {
    std::vector<int32_t> forwarded;
    scorelist::hooks().network = [&](TOZKApplication&, int32_t y) { forwarded.push_back(y); };
    gameMode = 1;
    app->hideDialog(listDialog());
    scorelist::onScoreList(*app, catalog::spielliste.button);
    EXPECT_EQ(forwarded, std::vector<int32_t>{catalog::spielliste.button});
    EXPECT_EQ(gameMode, 1);
}

// In a network game "Weiter" only says this seat is ready: the session starts the next round.
TEST_F(ScoreListTest, InANetworkGameWeiterConfirmsTheNextRound) {
    struct Session : netseam::Session {
        bool isNetworkGame() const override { return true; }
        bool hasOutgoingRecords() const override { return false; }
    } session;
    startMatch(2);
    int confirmed = 0;
    scorelist::hooks().networkNextRound = [&] { ++confirmed; };
    netseam::Session* previous = netseam::setSession(&session);
    const int32_t panel = tablepanels::di_ipanel, d = listDialog(), button = catalog::spielliste.button;
    for (int32_t seat = 1; seat <= 2; ++seat)
        app->setCaption(panel, tablepanels::hudPlateA[seat], "bereit", 0);
    const int32_t played = cg.gs.gamesPlayed;
    cg.setGameMode(2);
    app->setCaption(d, button, "Weiter", 0);
    app->showDialog(d);
    app->activateElement(d, button);
    netseam::setSession(previous);
    EXPECT_EQ(scorelist::nextRoundRequested, 1);
    scorelist::nextRoundRequested = 0;
    EXPECT_EQ(confirmed, 1);
    EXPECT_FALSE(shown(d));
    EXPECT_EQ(gameMode, 1);
    EXPECT_EQ(cg.gs.gamesPlayed, played) << "the session deals, not the list";
    for (int32_t seat = 1; seat <= 2; ++seat)
        EXPECT_EQ(app->getCaptionText(panel, tablepanels::hudPlateA[seat]), "") << seat;
}

// A whole match played headless through the shell's main step, every seat a computer player; its
// end enters seat 1's win points; a new start of the program reads "hs.dat" and shows them.
TEST_F(ScoreListTest, AHeadlessMatchsHighscoreIsInTheViewAfterARestart) {
    ASSERT_TRUE(highscores::loadHighscores(cg));
    Unit1::registerFrameworkServices(*app);
    app->framesPerSecond = 60;
    // A deal in which seat 1 wins, whatever an earlier test drew from the generator.
    rng::setSeed(2);
    startMatch(3);
    cg.gs.zibzib.options.roundsLimit = 1;
    for (int32_t s = 1; s <= 3; ++s)
        cg.seats[s].kind = kSeatComputer;
    cg.playerNames[1].set("Ada");
    rec.keepCalls = false;  // what the frames draw is not looked at: only the GL state is kept
    for (int32_t frame = 0; frame < 40000 && !app->isQuitRequested(); ++frame)
        playFrame(50);
    Unit1::unregisterFrameworkServices();
    ASSERT_TRUE(app->isQuitRequested()) << "the match never ended; phase " << int(cg.gs.phase);
    const int32_t points = cg.gs.seatWinPoints[1];
    ASSERT_GT(points, 0) << "seat 1 must beat a seat to enter the table";

    // The next start: new tables read from the file.
    theApp = nullptr;
    app->uninstall();
    restart();
    useProgramTexts();
    connect();
    cg.highscores = {};
    ASSERT_TRUE(highscores::loadHighscores(cg));
    cg.gameType = gtZibZib;
    Unit1::buildhighscore(*app, 1);
    const tavoshare::TavoDialog& v = catalog::highscoreView;
    const std::vector<std::string> c = cells(v.dialog, v.list);
    ASSERT_GE(c.size(), 10u);
    const std::vector<std::string> firstPlace(c.begin() + 5, c.begin() + 10);
    EXPECT_EQ(firstPlace, (std::vector<std::string>{"!", "1.", std::to_string(points), "!", "Ada"}));
}

// The second game of a match, dealt after the score list's "Weiter", lays the opponents' hands at
// their seats as the first game did: not where the first game's end stood them up open at their
// bubbles.
TEST_F(ScoreListTest, TheSecondGameOfAMatchLaysTheHandsAsTheFirstDid) {
    Unit1::registerFrameworkServices(*app);
    // Ten frames a second: the cards fly and the computer seats think in fewer frames.
    app->framesPerSecond = 10;
    startMatch(4);
    cg.gs.zibzib.options.roundsLimit = 2;
    for (int32_t s = 1; s <= 4; ++s)
        cg.seats[s].kind = kSeatComputer;
    // The seats' poses once a game's deal is over and play begins.
    std::array<std::array<TPose, 5>, 2> poses{};
    std::array<bool, 2> seen{};
    rec.keepCalls = false;  // what the frames draw is not looked at: only the GL state is kept
    for (int32_t frame = 0; frame < 20000 && !seen[1]; ++frame) {
        playFrame(100);
        const int32_t game = cg.gs.gamesPlayed;
        if (game > 1 || cg.gs.phase != 4 || seen[game]) continue;
        seen[game] = true;
        for (int32_t s = 2; s <= 4; ++s) {
            poses[game][s] = spieler[s].basePose;
            EXPECT_FALSE(glu::isHandOpen(s)) << "game " << game + 1 << ", seat " << s;
            EXPECT_EQ(spieler[s].animActive, 0) << "game " << game + 1 << ", seat " << s;
            EXPECT_GT(spieler[s].count, 0) << "game " << game + 1 << ", seat " << s;
        }
    }
    Unit1::unregisterFrameworkServices();
    ASSERT_TRUE(seen[0] && seen[1]) << "the second game was never dealt; phase " << int(cg.gs.phase);
    for (int32_t s = 2; s <= 4; ++s) {
        const TPose& a = poses[0][s];
        const TPose& b = poses[1][s];
        EXPECT_FLOAT_EQ(b.x, a.x) << "seat " << s;
        EXPECT_FLOAT_EQ(b.y, a.y) << "seat " << s;
        EXPECT_FLOAT_EQ(b.z, a.z) << "seat " << s;
        EXPECT_FLOAT_EQ(b.a, a.a) << "seat " << s;
        EXPECT_FLOAT_EQ(b.b, a.b) << "seat " << s << ": a hand turned round shows its faces";
        EXPECT_FLOAT_EQ(b.c, a.c) << "seat " << s;
    }
}

}  // namespace
