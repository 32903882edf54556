// The whole dialog catalogue built headless over a live controller with Zib-Zib registered, the
// menus, rules commands and display settings installed, a fake clock and recorded message boxes:
// the shell as the dispatcher drives it, without a window. Everything is put back afterwards.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "controller/central.h"
#include "controller/panels/tablepanels.h"
#include "controller/shellseam.h"
#include "core/base/appseam.h"
#include "core/base/errlog.h"
#include "core/base/textseam.h"
#include "core/cards/cards.h"
#include "core/draw/glu_table.h"
#include "core/moves/glu_moves.h"
#include "core/table/envparam.h"
#include "core/table/gameentry.h"
#include "core/table/tableview.h"
#include "framework/ozkapp.h"
#include "games/drawdiscard/zibzib.h"
#include "platform/clock.h"
#include "platform/fakewindow.h"
#include "platform/files.h"
#include "platform/glrecorder.h"
#include "shell/Unit1.h"
#include "shell/blackjackrules.h"
#include "shell/canastarules.h"
#include "shell/catalog/catalog.h"
#include "shell/catalog/language.h"
#include "shell/catalog/network.h"
#include "shell/catalog/panels.h"
#include "shell/catalog/screens.h"
#include "shell/dispatcher.h"
#include "shell/display.h"
#include "shell/gofishrules.h"
#include "shell/jassrules.h"
#include "shell/mainstep.h"
#include "shell/menus.h"
#include "shell/oldmaidrules.h"
#include "shell/ownplayer.h"
#include "shell/pokerrules.h"
#include "shell/rommerules.h"
#include "shell/rulesdialogs.h"
#include "shell/saveload.h"
#include "shell/schafkopfrules.h"
#include "shell/schwimmenrules.h"
#include "shell/tavoshare.h"
#include "support/programs.h"
#include "support/recording_msgbox.h"
#include "support/scoped_env.h"
#include "support/tempdir.h"

namespace menutest {

class ShellTest : public ::testing::Test {
protected:
    testsupport::ScopedEnv locale;
    testsupport::TempDir dir;
    platform::FakeWindowSystem ws;
    gl::Recorder rec;
    platform::FakeClock clock{1000};
    platform::Clock* previousClock = nullptr;
    std::unique_ptr<TOZKApplication> app;
    std::unique_ptr<testsupport::RecordingMsgBox> boxes;
    std::vector<std::string> logLines;

    void SetUp() override {
        previousClock = platform::setClock(&clock);
        // The shell is built in German, the program's language, whatever the machine's locale.
        locale.locale("de_DE.UTF-8");
        setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
        setenv("XDG_DATA_HOME", (dir / "share").c_str(), 1);
        gameMode = 0;
        envParam = TEnvParam();
        central::createController();
        zibzib::registerRoles();
        app = std::make_unique<TOZKApplication>(ws);
        app->baseFolder = dir.path();
        app->settingsFolder = dir / "settings";
        files::makeDirs(dir / "settings");
        files::makeDirs(tableview::getAppDataFolder());
        files::makeDirs(tableview::getSaveFolder());
        mirrorData();
        catalog::reset();
        catalog::setTextureLoader([this](const std::string&) { return ++textureIds; });
        errlog::setSink([this](const std::string& line) { logLines.push_back(line); });
        beforeBuild();
        build();
        boxes = std::make_unique<testsupport::RecordingMsgBox>();
    }
    void TearDown() override {
        boxes.reset();
        errlog::setSink(nullptr);
        catalog::setTextureLoader(nullptr);
        forgetShell();
        central::releaseController();
        shellseam::setServices(shellseam::Services());
        gameentry::unregisterAll();
        for (int id = 1; id <= kPileCount; ++id)
            spieler[id] = TSpieler();
        glu::clearMoves();
        // A test that drew the table as the program does leaves no camera to the next one.
        glu::unregisterTableDrawing();
        gameMode = 0;
        envParam = TEnvParam();
        platform::setClock(previousClock);
        unsetenv("XDG_CONFIG_HOME");
        unsetenv("XDG_DATA_HOME");
    }

    // What a test needs in place before the catalogue is built (a language, its texts).
    virtual void beforeBuild() {}
    // The same before startAsTheProgram builds it anew (the catalogue's seams are gone by then).
    virtual void beforeProgramStart() {}
    // The program's start as far as the shell goes: the catalogue, then the shell's commands.
    // One frame of the program's loop, `ms` after the one before. A match runs for tens of
    // thousands of frames: the GL recorder drops what it kept of the frame before, or it fills the
    // memory.
    void playFrame(uint32_t ms) {
        rec.clear();
        clock.advance(ms);
        mainstep::main(*app, false);
    }

    void build() {
        std::string title = "zibzib";
        catalog::diagcreate(*app, title);
        // The saved states come before the shell's commands, as at the program's start.
        app->loadAllDialogs();
        menus::install(*app);
        display::install(*app);
    }
    // A second start of the program on the same folders (the controller stays).
    void restart() {
        forgetShell();
        app = std::make_unique<TOZKApplication>(ws);
        app->baseFolder = dir.path();
        app->settingsFolder = dir / "settings";
        build();
    }

    // The program's own start on the same folders, in the language of the key file ("de" or
    // "en"): the init event's work (texts, catalogue, saved states, display settings, the
    // language's captions), then the framework's aspect fit and caption fitting.
    void startAsTheProgram(const std::string& language) {
        forgetShell();
        beforeProgramStart();
        files::writeTextAtomic(tableview::getAppDataFolder() + "/registry.txt",
                               "[HKEY_LOCAL_MACHINE\\SOFTWARE\\derudud\\kartenspiele\\161]\r\nlanguage=" +
                                   language + "\r\n");
        if (!std::filesystem::exists(dir / "data/local")) mirror("local");
        app = std::make_unique<TOZKApplication>(ws);
        app->baseFolder = dir.path();
        app->settingsFolder = dir / "settings";
        Unit1::installLanguage();
        display::install(*app);
        dispatcher::programInit(*app);
        menus::install(*app);  // what the init event's last step does
        app->fitDialogsToAspect(1, -1, 0);
        tavoshare::fitButtonTexts(*app, Unit1::di_netzmenue);
    }

    bool shown(int32_t d) { return app->diags.dialogs[d].shown != 0; }
    bool enabled(int32_t d, int32_t e) { return app->isElementEnabled(d, e) != 0; }
    std::string caption(int32_t d, int32_t e) { return app->getCaptionText(d, e); }
    // Chooses entry n of a horizontal list as a state file would leave it (no range check).
    void choose(int32_t d, int32_t e, int32_t n) { app->element(d, e)->TopIndex = static_cast<int16_t>(n); }

    // The running game saved as `name` through the save screen, left for the main menu, and loaded
    // back through the load screen, as a player does it.
    void saveAndLoadThroughScreens(const std::string& name) {
        cg.setGameMode(2);
        saveload::showspeichern(*app, false);
        ASSERT_TRUE(shown(catalog::di_speichern));
        app->setCaption(catalog::di_speichern, catalog::speichern.nameEdit, name, 0);
        saveload::slrefresh(*app);
        saveload::onSaveLoad(*app, catalog::di_speichern, catalog::speichern.ok);
        ASSERT_TRUE(menus::onMenuDialog(*app, catalog::di_spielmenue, 3));
        ASSERT_EQ(gameMode, 0);
        menus::onMainMenu(*app, catalog::mainMenuTiles[2]);
        ASSERT_TRUE(menus::onMenuDialog(*app, catalog::di_neuesspiel, 7));
        loadFromTheLoadScreen(name);
    }

    // The save listed as `name` on the open load screen chosen in its list and loaded.
    void loadFromTheLoadScreen(const std::string& name) {
        const int32_t d = catalog::di_laden;
        ASSERT_TRUE(shown(d));
        TOZKElement* list = app->element(d, catalog::laden.list);
        int32_t row = 0;
        for (int32_t i = 1; i <= list->Stringscount && row == 0; ++i)
            if (app->getListEntry(d, catalog::laden.list, i) == name) row = i;
        ASSERT_NE(row, 0) << name << " is listed";
        list->pointer = static_cast<int16_t>(5 + (row - 1) * list->rowHeight);
        app->activateElement(d, catalog::laden.list);
        saveload::onSaveLoad(*app, d, catalog::laden.list);
        saveload::onSaveLoad(*app, d, catalog::laden.ok);
        ASSERT_EQ(gameMode, 1) << "loaded";
    }

private:
    int32_t textureIds = 100;

    // The application and every dialog number the shell kept.
    void forgetShell() {
        dispatcher::reset();
        textseam::setLanguageSource(nullptr);
        display::uninstall();
        catalog::seams() = catalog::Seams();
        catalog::reset();
        rulesdialogs::reset();
        ownplayer::uninstall();
        schwimmenrules::uninstall();
        oldmaidrules::uninstall();
        canastarules::uninstall();
        rommerules::uninstall();
        gofishrules::uninstall();
        schafkopfrules::uninstall();
        jassrules::uninstall();
        pokerrules::uninstall();
        blackjackrules::uninstall();
        tablepanels::reset();
        catalog::resetPanels();
        catalog::resetScreens();
        catalog::resetNetwork();
        app.reset();
    }

    // The program's pictures and stored rules below the test's data folder, each file a link: a
    // test may replace one (files are written under a temporary name and renamed over the link).
    void mirrorData() {
        mirror("bilder");
        mirror("settings");
    }
    void mirror(const std::string& folder) {
        namespace fs = std::filesystem;
        const fs::path from = fs::path(testsupport::sourceDir()) / "data" / folder;
        const fs::path to = fs::path(dir.path()) / "data" / folder;
        fs::create_directories(to);
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(from)) {
            const fs::path target = to / fs::relative(entry.path(), from);
            if (entry.is_directory())
                fs::create_directories(target);
            else
                fs::create_symlink(entry.path(), target);
        }
    }
};

}  // namespace menutest
