// Back to the game choice: with every game on the start screen the main menu's "Ende" and Escape
// lead back to it (over a running game only after a question that offers the automatic save), as
// does a match's end, and the menus end the program only from there; a program of one game ends
// where the other goes back.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "controller/cardailist.h"
#include "controller/panels/tablepanels.h"
#include "controller/results/resultseam.h"
#include "controller/save/savename.h"
#include "core/base/msgbox.h"
#include "core/moves/glu_moves.h"
#include "games/drawdiscard/schwimmen.h"
#include "platform/files.h"
#include "scorelist_fixture.h"
#include "shell/Unit1.h"
#include "shell/mainstep.h"

namespace {

using menutest::ShellTest;
using scorelisttest::ScoreListTest;

int32_t mainTile(int n) {
    return catalog::mainMenuTiles[n];
}

std::string schwimmenAutosave() {
    std::string base;
    savename::basePath("autosave", savename::Source::typed, base, nullptr);
    return savename::files(base, "swi").record;
}

// The program with two games, so the start screen offers a choice: Schwimmen beside Zib-Zib; the
// program's German texts, the result sheet and the score list connected.
class GameChoiceTest : public ScoreListTest {
protected:
    void beforeBuild() override { schwimmen::registerRoles(); }
    void SetUp() override {
        ScoreListTest::SetUp();
        rec.keepCalls = false;  // what the frames draw is not looked at: only the GL state is kept
        Unit1::registerFrameworkServices(*app);
        app->framesPerSecond = 60;
        choose(catalog::di_anzeige, catalog::anzeige.cardSpeed, 6);  // "Blitzschnell"
    }
    void TearDown() override {
        files::setFaultHook(nullptr);
        Unit1::unregisterFrameworkServices();
        ScoreListTest::TearDown();
    }

    // The start screen's button of a game, as the player presses it.
    void chooseGame(int32_t game) {
        ASSERT_EQ(app->currentDialog, catalog::di_start);
        ASSERT_NE(catalog::startGameButtons[game], 0);
        ASSERT_TRUE(menus::onMenuDialog(*app, catalog::di_start, catalog::startGameButtons[game]));
        ASSERT_EQ(cg.gameType, game);
        ASSERT_TRUE(shown(catalog::di_hauptmenue));
    }
    // Schwimmen chosen, started from the quick start and dealt, played until seat 1's decision
    // bar asks, then halted behind the main menu.
    void haltADealtSchwimmenGame() {
        chooseGame(gameid::kSchwimmen);
        menus::onMainMenu(*app, mainTile(1));
        menus::onQuickStart(*app, menus::quickStartElements(*app).start);
        ASSERT_EQ(gameMode, 1);
        const auto asked = [&] {
            return spieler[1].count == 3 && glu::moveQueueCount == 0 && shown(tablepanels::di_ingamedialog);
        };
        for (int32_t frame = 0; frame < 20000 && !asked(); ++frame) {
            clock.advance(16);
            mainstep::main(*app, false);
        }
        ASSERT_TRUE(asked()) << "seat 1 holds its three cards and is asked";
        Unit1::mainMenuToggle(*app);
        ASSERT_EQ(gameMode, 2);
        ASSERT_TRUE(shown(catalog::di_hauptmenue));
        boxes->clear();
    }
    std::vector<int32_t> hand() {
        std::vector<int32_t> codes;
        for (int32_t i = 1; i <= spieler[1].count; ++i)
            codes.push_back(spieler[1].k[i].suit * 100 + spieler[1].k[i].rank);
        return codes;
    }
    // The start screen in front, nothing over it, no game, the program running.
    bool atTheGameChoice() {
        return app->currentDialog == catalog::di_start && shown(catalog::di_start) &&
               !shown(catalog::di_hauptmenue) && gameMode == 0 && !app->isQuitRequested();
    }
};

// The main menu's "Ende" over a halted game asks first: "Abbrechen" (or a box closed otherwise)
// keeps the game, "Nein" leaves it unsaved, "Ja" leaves it as the automatic save.
TEST_F(GameChoiceTest, TheMenusEndOverAGameAsksAndOffersTheAutomaticSave) {
    struct Case {
        int answer;
        bool leaves, saved;
    } cases[] = {{msgbox::kCancel, false, false}, {msgbox::kNone, false, false},
                 {msgbox::kNo, true, false},      {msgbox::kYes, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        files::removeFile(schwimmenAutosave());
        haltADealtSchwimmenGame();
        boxes->script({c.answer});
        menus::onMainMenu(*app, mainTile(6));

        ASSERT_EQ(boxes->count(), 1u);
        EXPECT_EQ(boxes->shown()[0].kind, msgbox::kKindYesNoCancel);
        EXPECT_EQ(boxes->shown()[0].caption, "Spiel beenden");
        EXPECT_NE(boxes->shown()[0].text.find("Spielauswahl"), std::string::npos) << boxes->shown()[0].text;
        EXPECT_EQ(files::exists(schwimmenAutosave()), c.saved);
        EXPECT_FALSE(app->isQuitRequested());
        if (!c.leaves) {
            EXPECT_EQ(gameMode, 2) << "the game stays halted behind the menu";
            EXPECT_TRUE(shown(catalog::di_hauptmenue));
            EXPECT_EQ(app->currentDialog, catalog::di_hauptmenue);
            menus::onMainMenu(*app, mainTile(3));  // "Fortsetzen"
            EXPECT_EQ(gameMode, 1) << "and goes on";
            EXPECT_NE(app->currentDialog, catalog::di_start) << "with no game choice over the table";
            // Out again for the next case, unsaved.
            Unit1::mainMenuToggle(*app);
            boxes->script({msgbox::kNo});
            menus::onMainMenu(*app, mainTile(6));
        }
        EXPECT_TRUE(atTheGameChoice());
        EXPECT_EQ(cardailist::count(), 0);
        EXPECT_FALSE(shown(tablepanels::di_ipanel)) << "the table's panel goes with the game";
        EXPECT_FALSE(shown(tablepanels::di_ingamedialog)) << "and the decision bar";
    }
}

// A game left as the automatic save comes back whole through "Fortsetzen" once its game is chosen
// again, after another game was visited.
TEST_F(GameChoiceTest, AGameLeftAsTheAutomaticSaveComesBackThroughContinue) {
    files::removeFile(schwimmenAutosave());
    haltADealtSchwimmenGame();
    const std::vector<int32_t> before = hand();
    const int32_t players = cg.playerCount;
    boxes->script({msgbox::kYes});
    menus::onMainMenu(*app, mainTile(6));
    ASSERT_TRUE(atTheGameChoice());

    chooseGame(gameid::kZibZib);
    EXPECT_FALSE(enabled(catalog::di_hauptmenue, mainTile(3))) << "Zib-Zib has no automatic save of its own";
    menus::onMainMenu(*app, mainTile(6));
    ASSERT_TRUE(atTheGameChoice()) << "between games no question";

    chooseGame(gameid::kSchwimmen);
    ASSERT_TRUE(enabled(catalog::di_hauptmenue, mainTile(3)));
    menus::onMainMenu(*app, mainTile(3));
    EXPECT_EQ(gameMode, 1);
    EXPECT_FALSE(shown(catalog::di_hauptmenue));
    // The start screen below the menus would be drawn over the table as the dialog in front.
    EXPECT_NE(app->currentDialog, catalog::di_start);
    EXPECT_FALSE(shown(catalog::di_start));
    EXPECT_EQ(cg.gameType, gameid::kSchwimmen);
    EXPECT_EQ(cg.playerCount, players);
    EXPECT_EQ(hand(), before);
}

// A save that fails leaves nothing: the player is told, and the game stays halted and goes on.
TEST_F(GameChoiceTest, AFailedSaveKeepsTheGame) {
    files::removeFile(schwimmenAutosave());
    haltADealtSchwimmenGame();
    const std::vector<int32_t> before = hand();
    files::setFaultHook([](const std::string& stage, const std::string&) { return stage == "temp"; });
    boxes->script({msgbox::kYes});
    menus::onMainMenu(*app, mainTile(6));
    files::setFaultHook(nullptr);

    ASSERT_EQ(boxes->count(), 2u);
    EXPECT_NE(boxes->texts()[1].find("nicht speichern"), std::string::npos) << boxes->texts()[1];
    EXPECT_FALSE(files::exists(schwimmenAutosave()));
    EXPECT_EQ(gameMode, 2);
    EXPECT_TRUE(shown(catalog::di_hauptmenue));
    EXPECT_EQ(app->currentDialog, catalog::di_hauptmenue);
    EXPECT_EQ(hand(), before);
    menus::onMainMenu(*app, mainTile(3));
    EXPECT_EQ(gameMode, 1);
}

// A tutorial keeps its own snapshots: leaving it is asked without the offer to save, and ends it.
TEST_F(GameChoiceTest, LeavingATutorialAsksWithoutTheSave) {
    files::removeFile(schwimmenAutosave());
    haltADealtSchwimmenGame();
    cg.gs.tutorialActive = 1;
    boxes->script({msgbox::kYes});
    menus::onMainMenu(*app, mainTile(6));
    ASSERT_EQ(boxes->count(), 1u);
    EXPECT_EQ(boxes->shown()[0].kind, msgbox::kKindYesNo);
    EXPECT_FALSE(files::exists(schwimmenAutosave()));
    EXPECT_EQ(cg.gs.tutorialActive, 0);
    EXPECT_TRUE(atTheGameChoice());
}

// Between games the ways out of a game's main menu lead to the game choice; from the game choice
// its "Ende" ends the program.
TEST_F(GameChoiceTest, BetweenGamesTheWaysOutLeadToTheChoiceAndEndTheProgramFromThere) {
    struct Way {
        const char* name;
        std::function<void()> take;
    };
    const std::vector<Way> ways = {
        {"Ende", [&] { menus::onMainMenu(*app, mainTile(6)); }},
        {"Escape", [&] { Unit1::mainMenuToggle(*app); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        chooseGame(gameid::kSchwimmen);
        way.take();
        EXPECT_TRUE(atTheGameChoice());
        EXPECT_EQ(boxes->count(), 0u);
    }
    int32_t end = 0;
    for (int32_t e = 1; e <= app->diags.dialogs[catalog::di_start].count; ++e)
        if (caption(catalog::di_start, e) == "Ende") end = e;
    ASSERT_NE(end, 0);
    menus::onMenuDialog(*app, catalog::di_start, end);
    EXPECT_TRUE(app->isQuitRequested());
}

// Among all games the product game's match ends as every other game's does: back at the game
// choice, the program running, nothing of the table left.
TEST_F(GameChoiceTest, TheProductGamesMatchEndGoesBackToTheGameChoice) {
    ASSERT_EQ(catalog::productGame, 18);
    chooseGame(gameid::kZibZib);
    startMatch(2);
    cg.gs.zibzib.options.roundsLimit = 1;
    TGameResult last;
    last.winner = 1;
    last.points[2] = -30;
    last.text = "Spieler 1 gewinnt";
    resultseam::showGameResult(last, false);
    EXPECT_FALSE(resultBoxes.empty()) << "the result and the standings";
    EXPECT_TRUE(atTheGameChoice());
    EXPECT_FALSE(shown(tablepanels::di_ipanel));
    EXPECT_FALSE(shown(Unit1::di_spielliste));
}

// A program of one game keeps its ways: "Ende" over a running game ends the program at once.
TEST_F(ShellTest, WithOneGameTheMenusEndEndsTheProgramAtOnce) {
    ASSERT_NE(catalog::productGame, 18);
    menus::onMainMenu(*app, mainTile(1));
    menus::onQuickStart(*app, menus::quickStartElements(*app).start);
    Unit1::mainMenuToggle(*app);
    ASSERT_EQ(gameMode, 2);
    menus::onMainMenu(*app, mainTile(6));
    EXPECT_TRUE(app->isQuitRequested());
    EXPECT_EQ(boxes->count(), 0u);
}

}  // namespace
