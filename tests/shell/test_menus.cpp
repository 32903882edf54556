// The menus from the main menu to a running Zib-Zib game and back, the halt behind the main menu,
// continuing the automatic save, and what the program cannot run yet staying out of reach.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "controller/cardailist.h"
#include "controller/save/savename.h"
#include "core/base/ctlview.h"
#include "core/draw/glu_drawstate.h"
#include "core/table/glu_hooks.h"
#include "menu_fixture.h"
#include "shell/Unit1.h"
#include "shell/mainstep.h"
#include "shell/rulescommands.h"
#include "shell/tabledrawing.h"

namespace {

using menutest::ShellTest;

int32_t tile(int n) {
    return catalog::mainMenuTiles[n];
}

TEST_F(ShellTest, HandlersFindTheirElementsInTheBuiltMenus) {
    struct Case {
        int32_t d, e;
        const char* caption;
        bool enabled;
    } cases[] = {
        {catalog::di_neuesspiel, 3, "Einzelspiel", true},
        {catalog::di_neuesspiel, 5, "Netzwerkspiel", true},
        {catalog::di_neuesspiel, 6, "Internetspiel", false},
        {catalog::di_neuesspiel, 7, "Spiel laden", true},
        {catalog::di_gamemenu, 3, "Neues Spiel", true},
        {catalog::di_gamemenu, 4, "Spiel laden", true},
        {catalog::di_optionen, 5, "Anzeige", true},
        {catalog::di_start, 3, "Ende", true},
        {catalog::di_anzeige, 2, "Zurück", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(caption(c.d, c.e), c.caption) << c.d << "/" << c.e;
        EXPECT_EQ(enabled(c.d, c.e), c.enabled) << c.caption;
    }
    // The tutorial entry keeps its place but cannot be chosen.
    EXPECT_FALSE(enabled(catalog::di_extras, 3));
    const menus::QuickStartElements q = menus::quickStartElements(*app);
    EXPECT_EQ(caption(catalog::di_neuesspiel2, q.back), "Zurück");
    EXPECT_EQ(caption(catalog::di_neuesspiel2, q.start), "Starten");
    EXPECT_EQ(app->getListEntry(catalog::di_neuesspiel2, q.modeList, 1), "2 players");
    EXPECT_EQ(app->diags.dialogs[catalog::di_neuesspiel2].elements[q.nameEdit].kind, ekEdit);
}

TEST_F(ShellTest, ExtendedGameLeadsThroughTheRulesDialogToARunningGame) {
    ASSERT_TRUE(shown(catalog::di_hauptmenue));
    menus::onMainMenu(*app, tile(2));
    EXPECT_EQ(cg.quickStart, 0);
    ASSERT_TRUE(shown(catalog::di_neuesspiel));
    ASSERT_TRUE(menus::onMenuDialog(*app, catalog::di_neuesspiel, 3));
    const int32_t rules = catalog::dia_regeln[0];
    ASSERT_TRUE(shown(rules));
    EXPECT_EQ(app->element(rules, rulesdialogs::tabs[0].tabControl)->page, 1);

    cg.gs.romme.variantGinRummy = 1;
    ASSERT_TRUE(rulescommands::onRulesDialog(*app, rules, 2));
    EXPECT_EQ(gameMode, 1);
    EXPECT_FALSE(shown(rules));
    EXPECT_FALSE(shown(catalog::di_hauptmenue));
    EXPECT_EQ(cg.gs.romme.variantGinRummy, 0);
    EXPECT_GE(cg.playerCount, 2) << "Zib-Zib has dealt its seats";
}

// The seats chosen in the product game's rules dialog are the seats the started game deals.
TEST_F(ShellTest, ThePlayerCountOfTheRulesDialogIsTheStartedGames) {
    const int32_t rules = catalog::dia_regeln[0];
    const int32_t list = rulesdialogs::tabs[gameid::kZibZib].playerCountList;
    for (int32_t players : {2, 4, 6}) {
        cg.setGameMode(0);
        menus::onMainMenu(*app, tile(2));
        ASSERT_TRUE(menus::onMenuDialog(*app, catalog::di_neuesspiel, 3));
        ASSERT_TRUE(shown(rules));
        choose(rules, list, players - 1);
        ASSERT_TRUE(rulescommands::onRulesDialog(*app, rules, 2));
        ASSERT_EQ(gameMode, 1) << players;
        EXPECT_EQ(cg.playerCount, players);
        EXPECT_EQ(::playerCount, players);
    }
}

// A four-player Zib-Zib game started through the rules dialog, with the program's answers to the
// card core (the frame rate) and to the table drawing registered.
class RunningTableTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        Unit1::registerFrameworkServices(*app);
        tabledrawing::registerServices(*app);
        app->framesPerSecond = 60;
        const int32_t rules = catalog::dia_regeln[0];
        menus::onMainMenu(*app, tile(2));
        ASSERT_TRUE(menus::onMenuDialog(*app, catalog::di_neuesspiel, 3));
        choose(rules, rulesdialogs::tabs[gameid::kZibZib].playerCountList, 3);
        ASSERT_TRUE(rulescommands::onRulesDialog(*app, rules, 2));
    }
    void TearDown() override {
        tabledrawing::unregisterServices();
        Unit1::unregisterFrameworkServices();
        ShellTest::TearDown();
    }
    // Runs the program's frames, 16 ms apart, until done holds (at most 6000 frames).
    bool runUntil(const std::function<bool()>& done) {
        for (int32_t frame = 0; frame < 6000 && !done(); ++frame) {
            clock.advance(16);
            mainstep::main(*app, false);
        }
        return done();
    }
};

// The card core times its flights by the frame rate the application measures; the program answers
// it, so the deal of a started game leaves the stock and lands in every hand.
TEST_F(RunningTableTest, TheDealLandsInEveryHandAtTheApplicationsFrameRate) {
    const int32_t cards = cg.gs.zibzib.options.startCards;
    ASSERT_GE(cards, 2);
    runUntil([cards] {
        for (int32_t seat = 1; seat <= 4; ++seat)
            if (spieler[seat].count < cards) return false;
        return glu::moveQueueCount == 0;
    });
    for (int32_t seat = 1; seat <= 4; ++seat)
        EXPECT_GE(spieler[seat].count, cards) << "seat " << seat;
    EXPECT_EQ(glu::moveQueueCount, 0) << "no card stays in the air";
}

// When the human may play, the cards that may follow the discard are drawn lit and the others
// dimmed: the game marks them in the table's HUD and the card drawer reads the marks back.
TEST_F(RunningTableTest, AtTheHumansTurnOnlyTheCardsThatMayFollowAreLit) {
    ASSERT_TRUE(runUntil([] {
        return cg.gs.akspieler == 1 && cg.gs.stepCounter == 1 && cg.gs.bl.mayPlayCard &&
               glu::moveQueueCount == 0;
    }));
    const TCardCode reference = ctlview::referenceCard();
    for (int32_t i = 1; i <= spieler[1].count; ++i) {
        const TCardCode card = spieler[1].k[i].code();
        const int32_t mark = glu::hudElement(i);
        EXPECT_EQ(glu::hudElementVisible(mark), glu::cardMatches(card, reference, false))
            << "hand card " << i;
        if (glu::hudElementVisible(mark)) {
            EXPECT_FLOAT_EQ(glu::hudElementFade(mark), 1.0f) << "hand card " << i;
        }
    }
}

TEST_F(ShellTest, EscapeHaltsBehindTheMainMenuAndContinueResumes) {
    menus::onMainMenu(*app, tile(1));
    menus::onQuickStart(*app, menus::quickStartElements(*app).start);
    ASSERT_EQ(gameMode, 1);
    ASSERT_FALSE(shown(catalog::di_hauptmenue));

    Unit1::mainMenuToggle(*app);
    EXPECT_TRUE(shown(catalog::di_hauptmenue));
    EXPECT_EQ(gameMode, 2) << "the game halts";
    EXPECT_TRUE(enabled(catalog::di_hauptmenue, tile(3)));

    menus::onMainMenu(*app, tile(3));
    EXPECT_EQ(gameMode, 1);
    EXPECT_FALSE(shown(catalog::di_hauptmenue));

    // Escape twice comes back to the game as well.
    Unit1::mainMenuToggle(*app);
    Unit1::mainMenuToggle(*app);
    EXPECT_EQ(gameMode, 1);
    EXPECT_FALSE(app->isQuitRequested());
}

TEST_F(ShellTest, EscapeInTheMenuStateAsksToQuit) {
    ASSERT_EQ(gameMode, 0);
    ASSERT_TRUE(shown(catalog::di_hauptmenue));
    Unit1::mainMenuToggle(*app);
    EXPECT_TRUE(app->isQuitRequested());
}

TEST_F(ShellTest, NewGameFromAHaltedMatchEndsItFirst) {
    menus::onMainMenu(*app, tile(1));
    menus::onQuickStart(*app, menus::quickStartElements(*app).start);
    Unit1::mainMenuToggle(*app);
    ASSERT_EQ(gameMode, 2);
    cg.internetGame = 1;
    menus::onMainMenu(*app, tile(1));
    EXPECT_EQ(gameMode, 0);
    EXPECT_EQ(cg.internetGame, 0);
    EXPECT_EQ(cardailist::count(), 0);
    EXPECT_TRUE(shown(catalog::di_neuesspiel2));
    EXPECT_FALSE(enabled(catalog::di_hauptmenue, tile(3))) << "no automatic save, no game";
}

TEST_F(ShellTest, QuickStartStartsOnlyAPlayerCount) {
    menus::onMainMenu(*app, tile(1));
    EXPECT_EQ(cg.quickStart, 1);
    const menus::QuickStartElements q = menus::quickStartElements(*app);
    // The network entries ("Internet Game", "LAN Game") need screens this program does not have.
    for (int32_t entry : {6, 7}) {
        choose(catalog::di_neuesspiel2, q.modeList, entry);
        menus::onQuickStart(*app, q.start);
        EXPECT_EQ(gameMode, 0) << entry;
        EXPECT_TRUE(shown(catalog::di_neuesspiel2)) << entry;
    }
    menus::onQuickStart(*app, q.back);
    EXPECT_FALSE(shown(catalog::di_neuesspiel2));
    EXPECT_TRUE(shown(catalog::di_hauptmenue));

    menus::onMainMenu(*app, tile(1));
    choose(catalog::di_neuesspiel2, q.modeList, 2);
    menus::onQuickStart(*app, q.start);
    EXPECT_EQ(gameMode, 1);
    EXPECT_FALSE(shown(catalog::di_neuesspiel2));
    EXPECT_FALSE(shown(catalog::di_hauptmenue));
}

// The quick start opens on the mode it can start, with the buttons every dialog has, and the game
// it starts plays under the name in its field.
TEST_F(ShellTest, TheQuickStartIsReadyAtOnceAndPlaysUnderTheNameInItsField) {
    menus::onMainMenu(*app, tile(1));
    const int32_t quick = catalog::di_neuesspiel2;
    const menus::QuickStartElements q = menus::quickStartElements(*app);
    mainstep::main(*app, true);
    EXPECT_TRUE(enabled(quick, q.start));
    const TOZKElement& menuButton = app->diags.dialogs[catalog::di_neuesspiel].elements[2];
    for (int32_t e : {q.back, q.start}) {
        const TOZKElement& b = app->diags.dialogs[quick].elements[e];
        EXPECT_EQ(b.kind, menuButton.kind) << caption(quick, e);
        EXPECT_EQ(b.role, menuButton.role) << caption(quick, e);
        EXPECT_EQ(b.height, menuButton.height) << caption(quick, e);
    }
    app->setCaption(quick, q.nameEdit, "Anna", 1);
    menus::onQuickStart(*app, q.start);
    ASSERT_EQ(gameMode, 1);
    EXPECT_EQ(cg.playerNames[1].str(), "Anna");
    EXPECT_EQ(cg.gs.seatTexts[1].name.str(), "Anna");
}

// Stepped to a mode the quick start cannot start, its start button greys on the next frame, in
// either language (the English button reads "Start"), and comes back on a mode it can start.
TEST_F(ShellTest, TheQuickStartGreysItsStartOnTheNextFrameInEitherLanguage) {
    const int32_t quick = catalog::di_neuesspiel2;
    for (const char* language : {"de", "en"}) {
        SCOPED_TRACE(language);
        startAsTheProgram(language);
        menus::onMainMenu(*app, tile(1));
        ASSERT_TRUE(shown(quick));
        const menus::QuickStartElements q = menus::quickStartElements(*app);
        ASSERT_NE(q.start, 0);
        EXPECT_EQ(caption(quick, q.start), std::string(language) == "en" ? "Start" : "Starten");
        // Position 2 is three players; 6 and 7 are the internet and LAN games.
        for (int32_t entry : {3, 2, 1, 6, 4, 7, 5}) {
            choose(quick, q.modeList, entry);
            playFrame(20);
            const bool startable = entry == 2 || entry == 6 || entry == 7;
            EXPECT_EQ(enabled(quick, q.start), startable) << "entry " << entry;
            EXPECT_EQ(enabled(quick, q.modeList), startable) << "entry " << entry;
        }
    }
}

// The current game's automatic save as the main menu looks for it.
std::string autosaveRecord() {
    std::string base;
    savename::basePath("autosave", savename::Source::typed, base, nullptr);
    return savename::files(base, gameCodes[cg.gameType].str()).record;
}

TEST_F(ShellTest, ContinueIsOfferedOnlyWithAnAutomaticSave) {
    EXPECT_FALSE(enabled(catalog::di_hauptmenue, tile(3)));
    ASSERT_TRUE(files::writeTextAtomic(autosaveRecord(), "x"));
    Unit1::openMainMenu(*app);
    EXPECT_TRUE(enabled(catalog::di_hauptmenue, tile(3)));
}

TEST_F(ShellTest, AFailedContinueSaysWhyAndChangesNothing) {
    ASSERT_TRUE(files::writeTextAtomic(autosaveRecord(), "not a saved game"));
    Unit1::openMainMenu(*app);
    const int32_t players = cg.playerCount;
    menus::onMainMenu(*app, tile(3));
    ASSERT_EQ(boxes->count(), 1u);
    EXPECT_NE(boxes->texts()[0].find("autosave"), std::string::npos) << boxes->texts()[0];
    EXPECT_EQ(gameMode, 0);
    EXPECT_EQ(cg.playerCount, players);
    EXPECT_EQ(cardailist::count(), 0);
    EXPECT_TRUE(shown(catalog::di_hauptmenue));
}

TEST_F(ShellTest, DisplayOptionsOpenFromTheOptionsMenuAndCloseWithTheirBackButton) {
    menus::onMainMenu(*app, tile(4));
    ASSERT_TRUE(shown(catalog::di_optionen));
    menus::onMenuDialog(*app, catalog::di_optionen, 5);
    ASSERT_TRUE(shown(catalog::di_anzeige));
    choose(catalog::di_anzeige, catalog::anzeige.cardSpeed, 6);
    menus::onMenuDialog(*app, catalog::di_anzeige, 2);
    EXPECT_FALSE(shown(catalog::di_anzeige));
    EXPECT_EQ(envParam.speed, 6) << "closing reads the options";
}

TEST_F(ShellTest, MenuBetweenGamesAnswersOnlyInTheMenuState) {
    gameMode = 1;
    EXPECT_FALSE(menus::onMenuDialog(*app, catalog::di_gamemenu, 3));
    gameMode = 0;
    EXPECT_TRUE(menus::onMenuDialog(*app, catalog::di_gamemenu, 3));
    EXPECT_TRUE(shown(catalog::di_neuesspiel));
    EXPECT_FALSE(menus::onMenuDialog(*app, catalog::di_hauptmenue, 1)) << "the main menu has its own handler";
}

}  // namespace

// A first start has nothing saved: the product game's rules dialog offers the standard rules, a
// normal opponent and four players, and a game started from it at once deals four seats. What the
// user chose instead is kept at the next start.
TEST_F(ShellTest, AFirstStartOffersTheStandardRulesAndKeepsTheUsersChoicesLater) {
    const int32_t rules = catalog::dia_regeln[gameid::kZibZib];
    const rulesdialogs::ZibZibElements& z = rulesdialogs::zz;
    const rulesdialogs::TabElements& tab = rulesdialogs::tabs[gameid::kZibZib];
    EXPECT_EQ(app->getTopIndex(rules, tab.difficultyList), 2);
    EXPECT_EQ(app->getTopIndex(rules, tab.playerCountList), 3);
    for (int32_t e :
         {z.dealer, z.decks, z.startCards, z.scoring, z.stackDrawTwo, z.stackSkip, z.sortOrder, z.rounds}) {
        const TOZKElement* list = app->element(rules, e);
        ASSERT_NE(list, nullptr) << e;
        EXPECT_GE(list->TopIndex, 1) << "element " << e << " has no entry chosen";
        EXPECT_LE(list->TopIndex, list->Stringscount) << e;
    }
    EXPECT_TRUE(app->isChecked(rules, z.roundsBox));

    menus::onMainMenu(*app, tile(2));
    ASSERT_TRUE(menus::onMenuDialog(*app, catalog::di_neuesspiel, 3));
    ASSERT_TRUE(rulescommands::onRulesDialog(*app, rules, 2));
    ASSERT_EQ(gameMode, 1);
    EXPECT_EQ(cg.playerCount, 4);
    EXPECT_EQ(cg.gs.zibzib.options.startCards, 5) << "the standard rules deal five cards";

    // The user's own choices, saved at the end, stand at the next start.
    cg.setGameMode(0);
    choose(rules, tab.playerCountList, 5);
    choose(rules, tab.difficultyList, 3);
    choose(rules, z.dealer, 4);
    app->saveAllDialogs();
    restart();
    EXPECT_EQ(app->getTopIndex(rules, tab.playerCountList), 5);
    EXPECT_EQ(app->getTopIndex(rules, tab.difficultyList), 3);
    EXPECT_EQ(app->getTopIndex(rules, z.dealer), 4);
}
