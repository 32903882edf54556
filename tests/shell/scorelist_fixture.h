// The shell headless (menutest::ShellTest) with the program's German texts, the result sheet
// registered with the score list, the highscore view, and the score list's and highscore view's
// commands reachable through the event channel as in the program. The result boxes are recorded.
#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bar_answer.h"
#include "controller/results/highscores.h"
#include "controller/results/resultsheet.h"
#include "core/base/rng.h"
#include "core/base/textseam.h"
#include "menu_fixture.h"
#include "shell/dispatcher.h"
#include "shell/highscoreview.h"
#include "shell/rulescommands.h"
#include "shell/rulesdialogs.h"
#include "shell/scorelist.h"
#include "support/programs.h"

namespace scorelisttest {

struct ResultBox {
    std::string text, title, button;
    int32_t layout = 0;
};

class ScoreListTest : public menutest::ShellTest {
protected:
    std::vector<ResultBox> resultBoxes;

    void SetUp() override {
        menutest::ShellTest::SetUp();
        useProgramTexts();
        theApp = app.get();
        textseam::setFragmentLookup([](const std::string& k, const std::string& s1, const std::string& s2,
                                       const std::string& s3, const std::string& s4) {
            return theApp ? theApp->getFragment(k, s1, s2, s3, s4) : std::string();
        });
        dispatcher::Commands& c = dispatcher::commands();
        c.scoreList = [](TOZKApplication& a, int32_t, int32_t e) { scorelist::onScoreList(a, e); };
        c.highscore = [](TOZKApplication& a, int32_t, int32_t e) { highscoreview::onHighscore(a, e); };
        connect();
        resultsheet::install();
        scorelist::hooks().messageBox = [this](const std::string& text, const std::string& title,
                                               int32_t layout, const std::string& button) {
            resultBoxes.push_back({text, title, button, layout});
        };
    }
    // The game's button on the start screen (`variant` buttons on, for a game that shares its
    // family's button) opens the main menu for it; "Erweitertes Spiel", "Einzelspiel" then show
    // its rules dialog.
    void openRulesFromTheStartScreen(int32_t game, int32_t variant = 0) {
        ASSERT_EQ(catalog::productGame, 18);
        ASSERT_TRUE(shown(catalog::di_start));
        const int32_t button = catalog::startGameButtons[game];
        ASSERT_NE(button, 0) << "game " << game << " is offered on the start screen";
        EXPECT_TRUE(enabled(catalog::di_start, button + variant));
        ASSERT_TRUE(menus::onMenuDialog(*app, catalog::di_start, button + variant));
        ASSERT_EQ(cg.gameType, game);
        ASSERT_TRUE(shown(catalog::di_hauptmenue));
        menus::onMainMenu(*app, catalog::mainMenuTiles[2]);
        ASSERT_TRUE(menus::onMenuDialog(*app, catalog::di_neuesspiel, 3));
        ASSERT_TRUE(shown(catalog::dia_regeln[game]));
    }
    // The game's button on the start screen (`variant` buttons on, for a game that shares its
    // family's button), "Erweitertes Spiel", "Einzelspiel", the seat count list's entry
    // `playerEntry` (-1: as the rules stand) and the rules dialog's start; cards at their fastest
    // and bubbles short, as the table tests play them.
    void startFromTheStartScreen(int32_t game, int32_t playerEntry = -1, int32_t variant = 0) {
        // The start-up squeezes every dialog once, then the window's size spreads them.
        app->fitDialogsToAspect(1, -1, 0);
        Unit1::registerFrameworkServices(*app);
        app->framesPerSecond = 20;
        app->setTopIndex(catalog::di_anzeige, catalog::anzeige.cardSpeed, 6);
        app->setTopIndex(catalog::di_anzeige, catalog::anzeige.bubbleTime, 1);
        rng::setSeed(4);
        ASSERT_NO_FATAL_FAILURE(openRulesFromTheStartScreen(game, variant));
        const int32_t rules = catalog::dia_regeln[game];
        if (playerEntry >= 0) choose(rules, rulesdialogs::tabs[game].playerCountList, playerEntry);
        ASSERT_TRUE(rulescommands::onRulesDialog(*app, rules, 2));
        ASSERT_EQ(gameMode, 1);
    }

    void TearDown() override {
        app->uninstall();
        scorelist::uninstall();
        highscoreview::uninstall();
        resultsheet::uninstall();
        scorelist::hooks() = scorelist::Hooks();
        dispatcher::reset();
        textseam::setFragmentLookup(nullptr);
        theApp = nullptr;
        menutest::ShellTest::TearDown();
    }

    // The program's language files below the test's data folder, read as the start reads them.
    void useProgramTexts() {
        namespace fs = std::filesystem;
        const fs::path to = fs::path(dir.path()) / "data" / "local" / "de";
        fs::create_directories(to);
        for (const char* name : {"fragments.txt", "messages.txt"})
            fs::copy_file(fs::path(testsupport::sourceDir()) / "data" / "local" / "de" / name, to / name,
                          fs::copy_options::overwrite_existing);
        app->localizefrags();
        app->localizemess();
    }

    // The application's events go to the dispatcher, and the sheet and views act on it.
    void connect() {
        theApp = app.get();
        // The controller's layouts reach the dialogs through the installed framework; the boxes
        // stay with the recorder.
        app->install();
        msgbox::setSink(boxes.get());
        app->eventHandler = [](int32_t x, int32_t y) {
            if (theApp) dispatcher::FormMouseWheelDown(*theApp, x, y);
        };
        scorelist::install(*app);
        highscoreview::install(*app);
    }

    // Starts a Zib-Zib match of n seats from the rules dialog, every seat played by the computer.
    void startMatch(int32_t seats) {
        const int32_t rules = catalog::dia_regeln[0];
        menus::onMainMenu(*app, catalog::mainMenuTiles[2]);
        ASSERT_TRUE(menus::onMenuDialog(*app, catalog::di_neuesspiel, 3));
        choose(rules, rulesdialogs::tabs[gameid::kZibZib].playerCountList, seats - 1);
        ASSERT_TRUE(rulescommands::onRulesDialog(*app, rules, 2));
        ASSERT_EQ(gameMode, 1);
        ASSERT_EQ(cg.playerCount, seats);
    }

    std::vector<std::string> cells(int32_t d, int32_t e) {
        std::vector<std::string> out;
        for (int32_t n = 1; n <= app->element(d, e)->Stringscount; ++n)
            out.push_back(app->getListEntry(d, e, n));
        return out;
    }

    // The entry of list e of dialog d that reads `text`; 0 when none does.
    int32_t entryOf(int32_t d, int32_t e, const std::string& text) {
        for (int32_t n = 1; n <= app->element(d, e)->Stringscount; ++n)
            if (app->getListEntry(d, e, n) == text) return n;
        return 0;
    }

    // Seat 1's answer through the decision bar: the button that gives `value`, when it is enabled.
    // Each answer given is counted in `pressed`.
    bool press(int32_t value) {
        if (!baranswer::press(*app, value)) return false;
        ++pressed[value];
        return true;
    }
    std::map<int32_t, int32_t> pressed;

    static inline TOZKApplication* theApp = nullptr;
};

}  // namespace scorelisttest
