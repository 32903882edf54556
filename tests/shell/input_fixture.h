// The whole dialog catalogue built headless with the controller made, for the shell's input
// handlers: a running game chosen by cg.gameType, the card table cleared, the moves, effects and
// plain message boxes recorded, and the dispatcher's calls back into the shell kept.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "controller/central.h"
#include "controller/panels/tablepanels.h"
#include "core/base/appseam.h"
#include "core/base/movesink.h"
#include "core/base/soundseam.h"
#include "core/cards/cards.h"
#include "core/table/gameentry.h"
#include "core/table/glu_picking.h"
#include "core/table/tableview.h"
#include "framework/ozkapp.h"
#include "platform/fakewindow.h"
#include "platform/files.h"
#include "platform/glrecorder.h"
#include "shell/Unit1.h"
#include "shell/catalog/catalog.h"
#include "shell/catalog/network.h"
#include "shell/catalog/panels.h"
#include "shell/catalog/screens.h"
#include "shell/hover.h"
#include "shell/keys.h"
#include "shell/rulesdialogs.h"
#include "shell/tableclicks.h"
#include "support/scoped_env.h"
#include "support/tempdir.h"

namespace inputtest {

class BoxApp : public TOZKApplication {
public:
    using TOZKApplication::TOZKApplication;
    std::vector<std::string> boxes;
    int platformMessageBox(const std::string& text, const std::string&) override {
        boxes.push_back(text);
        return 1;
    }
};

struct Effects : soundseam::Effects {
    std::vector<std::vector<int32_t>> played;  // effect, pile, index
    void playEffect(int32_t effect, int32_t pile, int32_t index) override {
        played.push_back({effect, pile, index});
    }
};

class InputTest : public ::testing::Test {
protected:
    testsupport::ScopedEnv locale;
    testsupport::TempDir dir;
    platform::FakeWindowSystem ws;
    gl::Recorder rec;
    std::unique_ptr<BoxApp> app;
    Effects effects;
    std::vector<std::pair<int32_t, int32_t>> dispatched;

    void SetUp() override {
        // The shell is built in German, the program's language, whatever the machine's locale.
        locale.locale("de_DE.UTF-8");
        setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
        setenv("XDG_DATA_HOME", (dir / "share").c_str(), 1);
        app = std::make_unique<BoxApp>(ws);
        app->baseFolder = dir.path();
        files::makeDirs(dir / "settings");
        app->settingsFolder = dir / "settings";
        catalog::reset();
        catalog::setTextureLoader([](const std::string&) { return 1; });
        files::makeDirs(tableview::getSaveFolder());
        std::string title = "zibzib";
        catalog::diagcreate(*app, title);
        // The build ends in the main menu; these tests start at the table.
        app->hideDialog(catalog::di_hauptmenue);
        central::createController();
        // The moves stay with the recorder: what is submitted, not what the controller takes.
        movesink::setSink(nullptr);
        movesink::recorder().moves.clear();
        soundseam::setEffects(&effects);
        Unit1::formRoles().dispatcher = [this](int32_t x, int32_t y) { dispatched.emplace_back(x, y); };
        for (int32_t p = 1; p <= kPileCount; ++p)
            spieler[p] = TSpieler();
        playerCount = 4;
        cg.playerCount = 4;
        turnState = 1;
        cg.gs.bl.mayPlayCard = 1;
        glu::pickedObject = glu::pickedPile = glu::pickedSlot = 0;
        glu::prevPickedPile = glu::prevPickedSlot = 0;
        hover::lastPickedObject = 0;
        keys::clearTypedKeys();
        gameMode = 1;
    }
    void TearDown() override {
        gameentry::unregisterAll();
        tableclicks::hooks() = tableclicks::Hooks();
        keys::hooks() = keys::Hooks();
        hover::setPreviousActivationHook(nullptr);
        Unit1::formRoles().dispatcher = nullptr;
        soundseam::setEffects(nullptr);
        central::releaseController();
        catalog::setTextureLoader(nullptr);
        rulesdialogs::reset();
        tablepanels::reset();
        catalog::resetPanels();
        catalog::resetScreens();
        catalog::resetNetwork();
        catalog::reset();
        app.reset();
        gameMode = 0;
        turnState = 0;
        unsetenv("XDG_CONFIG_HOME");
        unsetenv("XDG_DATA_HOME");
    }

    const std::vector<movesink::Move>& moves() { return movesink::recorder().moves; }
    bool shown(int32_t d) { return app->diags.dialogs[d].shown != 0; }
    // A hand of n cards for a seat (ranks 1..n of suit 1), or a pile.
    void deal(int32_t pile, int32_t n) {
        TSpieler& r = spieler[pile];
        r.count = n;
        r.id = pile;
        for (int32_t i = 1; i <= n; ++i) {
            r.k[i].rank = static_cast<int8_t>(i);
            r.k[i].suit = 1;
            r.k[i].slot = static_cast<int16_t>(i);
        }
    }
    bool raised(int32_t pile, int32_t i) {
        return spieler[pile].k[i].flight.active && spieler[pile].k[i].flight.liftState != 1;
    }
    bool sinking(int32_t pile, int32_t i) {
        return spieler[pile].k[i].flight.active && spieler[pile].k[i].flight.liftState == 1;
    }
    int countEffect(int32_t effect) {
        int n = 0;
        for (const auto& e : effects.played)
            n += e[0] == effect;
        return n;
    }
    // Opens a decision of n answers with the values given.
    void openDecision(std::vector<int16_t> values) {
        TBlender& bl = cg.gs.bl;
        bl.choiceCount = static_cast<int32_t>(values.size());
        for (size_t i = 0; i < values.size(); ++i)
            bl.choiceValues[static_cast<int32_t>(i) + 1] = values[i];
        app->showDialog(tablepanels::di_ingamedialog);
    }
};

}  // namespace inputtest
