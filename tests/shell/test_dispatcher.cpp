// The shell's event dispatcher and its per-frame step on the headless catalogue: which command
// routine a dialog's activation reaches, the double click on the network list, the quick-start
// dialog's mode list, the arrivals of landed cards and the pick rate.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "controller/central.h"
#include "controller/panels/tablepanels.h"
#include "core/base/appseam.h"
#include "core/base/gameid.h"
#include "core/base/textseam.h"
#include "core/moves/glu_moves.h"
#include "core/table/tableview.h"
#include "framework/ozkapp.h"
#include "framework/ozkevents.h"
#include "input_fixture.h"
#include "net/httpserver.h"
#include "platform/fakewindow.h"
#include "platform/files.h"
#include "platform/glrecorder.h"
#include "shell/Unit1.h"
#include "shell/catalog/catalog.h"
#include "shell/catalog/network.h"
#include "shell/catalog/panels.h"
#include "shell/catalog/screens.h"
#include "shell/dispatcher.h"
#include "shell/mainstep.h"
#include "shell/menus.h"
#include "shell/rulesdialogs.h"
#include "shell/wiring.h"
#include "support/tempdir.h"

namespace {

class DispatcherTest : public inputtest::InputTest {
protected:
    std::vector<std::string> calls;  // "<routine> d e"
    uint32_t clock = 1000;

    void SetUp() override {
        InputTest::SetUp();
        dispatcher::reset();
        mainstep::reset();
        dispatcher::ticks = [this] { return clock; };
        app->eventHandler = [this](int32_t x, int32_t y) { dispatcher::FormMouseWheelDown(*app, x, y); };
        gameMode = 0;
        glu::clearMoves();
        dispatcher::Commands& c = dispatcher::commands();
        auto rec = [this](const char* name) {
            return [this, name](TOZKApplication&, int32_t d, int32_t e) {
                calls.push_back(std::string(name) + " " + std::to_string(d) + " " + std::to_string(e));
            };
        };
        c.mainMenu = rec("mainMenu");
        c.quickStart = rec("quickStart");
        c.network = rec("network");
        c.menusAndRules = rec("menusAndRules");
        c.scoreList = rec("scoreList");
        c.actionBar = rec("actionBar");
        c.cornerBar = rec("cornerBar");
        c.saveLoad = rec("saveLoad");
    }
    void TearDown() override {
        app->eventHandler = nullptr;
        dispatcher::reset();
        mainstep::reset();
        glu::clearMoves();
        InputTest::TearDown();
    }
    void event(int32_t x, int32_t y) { dispatcher::FormMouseWheelDown(*app, x, y); }
    int32_t quickModeList() {
        const int32_t d = catalog::di_neuesspiel2;
        for (int32_t e = 1; e <= app->dialog(d)->count; ++e)
            if (app->element(d, e)->kind == ekHorList) return e;
        return 0;
    }
    int32_t captioned(int32_t d, const std::string& caption) {
        for (int32_t e = 1; e <= app->dialog(d)->count; ++e)
            if (app->getCaptionText(d, e) == caption) return e;
        return 0;
    }
};

TEST_F(DispatcherTest, EachDialogReachesItsCommandRoutine) {
    struct Case {
        int32_t dialog;
        uint8_t gameType;
        int32_t mode;
        std::string routine;  // empty: nobody is called
    };
    const Case cases[] = {
        {catalog::di_hauptmenue, gtZibZib, 0, "mainMenu"},
        {catalog::di_neuesspiel2, gtZibZib, 0, "quickStart"},
        {catalog::di_speichern, gtZibZib, 1, "saveLoad"},
        {catalog::di_laden, gtZibZib, 0, "saveLoad"},
        {tablepanels::di_ingamedialog, gtZibZib, 1, "actionBar"},
        {catalog::di_cornerbar, gtZibZib, 1, "cornerBar"},
        {Unit1::di_spielliste, gtZibZib, 1, "scoreList"},
        {catalog::dia_regeln[gtZibZib], gtZibZib, 0, "menusAndRules"},
        {catalog::di_neuesspiel, gtZibZib, 0, "menusAndRules"},
        {catalog::di_start, gtZibZib, 0, "menusAndRules"},
        {catalog::di_anzeige, gtZibZib, 1, "menusAndRules"},
        // The old game menu answers only in the menu.
        {catalog::di_gamemenu, gtZibZib, 0, "menusAndRules"},
        {catalog::di_gamemenu, gtZibZib, 1, ""},
        // The network copy of the rules belongs to the network screens only in its own game.
        {catalog::di_zzRegeln, gtZibZib, 0, "network"},
        {catalog::di_zzRegeln, gtSkat, 0, ""},
        {catalog::di_netzspiele, gtZibZib, 0, "network"},
        // The message panel is the network's only in a network game.
        {catalog::di_meldung, gtZibZib, 1, ""},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.dialog, 0);
        calls.clear();
        cg.gameType = c.gameType;
        gameMode = static_cast<uint8_t>(c.mode);
        clock += 1000;
        event(c.dialog, 1);
        const std::vector<std::string> want =
            c.routine.empty() ? std::vector<std::string>{}
                              : std::vector<std::string>{c.routine + " " + std::to_string(c.dialog) + " 1"};
        EXPECT_EQ(calls, want) << "dialog " << c.dialog << " game " << int(c.gameType) << " mode " << c.mode;
    }
}

TEST_F(DispatcherTest, DoubleClickOnTheLanListJoinsWithin300Ms) {
    const int32_t d = catalog::di_netzspiele, list = catalog::netzspiele.list,
                  join = catalog::netzspiele.join;
    ASSERT_NE(list, 0);
    ASSERT_NE(join, 0);
    const std::string joined = "network " + std::to_string(d) + " " + std::to_string(join);
    struct Case {
        uint32_t gap;
        bool joins;
    };
    for (const Case& c : {Case{300, true}, Case{301, false}, Case{0, true}}) {
        calls.clear();
        clock += 5000;
        event(d, list);
        clock += c.gap;
        event(d, list);
        const bool didJoin = std::find(calls.begin(), calls.end(), joined) != calls.end();
        EXPECT_EQ(didJoin, c.joins) << "gap " << c.gap;
    }
}

TEST_F(DispatcherTest, QuickStartModeListOffersOnlyWhatCanStart) {
    const int32_t d = catalog::di_neuesspiel2, list = quickModeList(), start = captioned(d, "Starten");
    ASSERT_NE(list, 0);
    ASSERT_NE(start, 0);
    struct Case {
        int32_t chosen, after;
        bool enabled;
    };
    const Case cases[] = {{1, 1, false}, {2, 2, true},  {3, 3, false}, {6, 6, true},
                          {7, 7, true},  {8, 1, false}, {9, 2, true}};
    for (const Case& c : cases) {
        app->setTopIndex(d, list, c.chosen);
        mainstep::main(*app, true);
        EXPECT_EQ(app->getTopIndex(d, list), c.after) << c.chosen;
        EXPECT_EQ(app->isElementEnabled(d, start) != 0, c.enabled) << c.chosen;
        EXPECT_EQ(app->isElementEnabled(d, list) != 0, c.enabled) << c.chosen;
    }
}

// The credits keep their way back and their links through every frame.
TEST_F(DispatcherTest, TheCreditsKeepTheirBackButtonAndLogos) {
    const int32_t d = catalog::di_credits, back = captioned(d, "Zurück");
    ASSERT_NE(back, 0);
    app->showDialog(d);
    mainstep::main(*app, true);
    mainstep::main(*app, false);
    for (int32_t e : {back, catalog::creditsPublisherLink, catalog::creditsDeveloperLink})
        EXPECT_NE(app->element(d, e)->visible, 0) << "element " << e;
}

TEST_F(DispatcherTest, LandedCardsAreReportedOnlyWhenNothingFlies) {
    TDoneMove m;
    m.fromPile = 11;
    for (int32_t i = 1; i <= 3; ++i) {
        m.fromIndex = i;
        glu::appendDoneMove(m);
    }
    glu::moveQueueCount = 1;
    mainstep::main(*app, true);
    EXPECT_EQ(glu::doneMoves.count, 3) << "a card still flies";
    glu::moveQueueCount = 0;
    mainstep::main(*app, true);
    EXPECT_EQ(glu::doneMoves.count, 0) << "all three in one frame";
}

TEST_F(DispatcherTest, PickRateFollowsTheFrameRate) {
    struct Case {
        float fps;
        int32_t divisor;
    };
    for (const Case& c : {Case{30, 1}, Case{45, 1}, Case{46, 2}, Case{65, 2}, Case{66, 3}, Case{105, 3},
                          Case{106, 4}, Case{120, 4}})
        EXPECT_EQ(mainstep::pickDivisor(c.fps), c.divisor) << c.fps;
}

TEST_F(DispatcherTest, MenuFramesReopenTheMainMenuEveryThirdFrame) {
    app->setDialogShown(catalog::di_hauptmenue, 0);
    app->currentDialog = 0;
    app->totalFrames = 3;
    mainstep::main(*app, false);
    EXPECT_TRUE(app->dialog(catalog::di_hauptmenue)->shown);
    // In a game it stays closed.
    app->setDialogShown(catalog::di_hauptmenue, 0);
    app->currentDialog = 0;
    gameMode = 2;
    mainstep::main(*app, true);
    EXPECT_FALSE(app->dialog(catalog::di_hauptmenue)->shown);
}

// The lobby's step runs on every 20th frame while the lobby is active, and never without a lobby.
TEST_F(DispatcherTest, TheLobbyStepsOnEveryTwentiethFrameWhileActive) {
    int32_t steps = 0;
    LobbyServices services;
    services.syncPrivateArea = [&] { ++steps; };
    THTTPServer::setServices(services);
    app->totalFrames = 20;
    mainstep::main(*app, false);  // no lobby yet
    THTTPServer* lobby = lobby::createClient(false, "", "");
    for (int32_t frame : {20, 21, 39, 40}) {
        app->totalFrames = frame;
        mainstep::main(*app, false);
    }
    EXPECT_EQ(steps, 0);  // not active
    lobby->state = lsConnected;
    lobby->refreshSeconds = 1000;
    for (int32_t frame : {20, 21, 39, 40}) {
        app->totalFrames = frame;
        mainstep::main(*app, false);
    }
    EXPECT_EQ(steps, 2);
    lobby::freeClient();
    THTTPServer::setServices(LobbyServices());
}

TEST_F(DispatcherTest, TheProposedNameFillsTheNameFieldsAndItsGenderTheLists) {
    struct Case {
        const char* registryName;
        int32_t avatar, genderEntry;
    };
    const int32_t rules = catalog::dia_regeln[gtZibZib];
    const int32_t nameEdit = rulesdialogs::tabs[gtZibZib].nameEdit;
    ASSERT_NE(nameEdit, 0);
    for (const Case& c : {Case{"Anna", 3, 1}, Case{"Peter", 6, 2}}) {
        files::makeDirs(dir / "config/ZibZibDemo");
        files::writeTextAtomic(
            dir / "config/ZibZibDemo/registry.txt",
            std::string("[HKEY_LOCAL_MACHINE\\SOFTWARE\\derudud\\kartenspiele\\161]\r\nUsername=") +
                c.registryName + "\r\n");
        cg.gameType = gtZibZib;
        event(ecHardwareTestBegin, ecHardwareTestBegin);
        ASSERT_EQ(dispatcher::proposal.name, c.registryName);
        dispatcher::applyNameProposal(*app);
        EXPECT_EQ(app->getCaptionText(rules, nameEdit), c.registryName);
        EXPECT_EQ(app->getCaptionText(catalog::di_netzwerkspiel, catalog::netzwerkspiel.nameEdit),
                  c.registryName);
        EXPECT_EQ(cg.playerNames[1].str(), c.registryName);
        EXPECT_EQ(cg.avatars[1], c.avatar) << c.registryName;
        EXPECT_EQ(app->getTopIndex(catalog::di_neuesspiel2, catalog::seatPictureLists[0]), c.genderEntry)
            << c.registryName;
    }
}

// The developer panel's info line shows Schafkopf's match statistics, which nothing else shows.
TEST_F(DispatcherTest, TheInfoLineShowsSchafkopfsMatchStatistics) {
    gameMode = 1;
    cg.gameType = gameid::kSchafkopf;
    cg.gs.gamesPlayed = 11;
    cg.gs.schafkopf.statistics = {3, 1, 2, 4, 1};
    mainstep::main(*app, true);
    EXPECT_EQ(mainstep::infoLine, "11\n\rstat1(keinspiel/ramsch): 3\n\rstat2(toutwin): 1, stat3(toutloose): 2\n\r"
                                  "stat4(won): 4, stat5(lost): 1");
    cg.gs.schafkopf.statistics = {};
    cg.gs.gamesPlayed = 0;
    cg.gameType = gameid::kZibZib;
}

TEST_F(DispatcherTest, SlowFramesRiseToTenAndFallOnlyFromOneOrTwo) {
    uint32_t now = 0, step = 0;
    mainstep::hooks().ticks = [&] { return now += step; };
    gameMode = 1;
    auto frames = [&](int n, uint32_t ms) {
        step = ms;
        for (int i = 0; i < n; ++i)
            mainstep::main(*app, true);
    };
    frames(2, 200);
    EXPECT_EQ(mainstep::slowFrames, 2);
    frames(1, 10);
    EXPECT_EQ(mainstep::slowFrames, 1) << "falls from two";
    frames(2, 200);
    frames(5, 10);
    EXPECT_EQ(mainstep::slowFrames, 3) << "from three on it stays";
    frames(20, 151);
    EXPECT_EQ(mainstep::slowFrames, 10) << "stops at ten";
}

// The program's own routines behind the dispatcher: from the main menu through the new-game menu
// to the product game's rules dialog, and Escape halting a running game behind the main menu
// until "Fortsetzen" returns to it.
TEST_F(DispatcherTest, MenusLeadToTheRulesDialogAndEscapeHaltsUntilContinue) {
    wiring::registerCommands();
    menus::install(*app);
    // The program's toggle acts on the main form, which this fixture's application stands for.
    tableclicks::hooks().mainMenuToggle = [this] { Unit1::mainMenuToggle(*app); };
    Unit1::formRoles().dispatcher = [this](int32_t x, int32_t y) {
        dispatcher::FormMouseWheelDown(*app, x, y);
    };
    cg.gameType = gtZibZib;
    gameMode = 0;
    app->showDialog(catalog::di_hauptmenue);
    event(catalog::di_hauptmenue, catalog::mainMenuTiles[2]);
    ASSERT_TRUE(shown(catalog::di_neuesspiel)) << "Erweitertes Spiel";
    const int32_t single = captioned(catalog::di_neuesspiel, "Einzelspiel");
    ASSERT_NE(single, 0);
    clock += 1000;
    event(catalog::di_neuesspiel, single);
    EXPECT_TRUE(shown(catalog::dia_regeln[gtZibZib])) << "the product game's rules";

    gameMode = 1;
    app->hideDialog(catalog::dia_regeln[gtZibZib]);
    app->hideDialog(catalog::di_neuesspiel);
    app->hideDialog(catalog::di_hauptmenue);
    event(ecKeyDown, 27);
    EXPECT_TRUE(shown(catalog::di_hauptmenue)) << "Escape opens the main menu";
    EXPECT_EQ(gameMode, 2) << "the game halts behind it";
    mainstep::main(*app, false);
    clock += 1000;
    event(catalog::di_hauptmenue, catalog::mainMenuTiles[3]);
    EXPECT_FALSE(shown(catalog::di_hauptmenue)) << "Fortsetzen";
    EXPECT_EQ(gameMode, 1) << "the game runs again";
}

}  // namespace
