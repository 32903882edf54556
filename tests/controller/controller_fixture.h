// A controller on a headless framework with the table panels built, a fake clock, fragments that
// read as their keys ("[f_dialog_weiter]") and recorded message boxes. Everything it set up is
// put back when the test ends.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "controller/cardailist.h"
#include "controller/central.h"
#include "controller/panels/tablepanels.h"
#include "controller/shellseam.h"
#include "core/base/appseam.h"
#include "core/base/errlog.h"
#include "core/base/textseam.h"
#include "core/moves/glu_moves.h"
#include "core/table/envparam.h"
#include "core/table/gameentry.h"
#include "framework/ozkframework.h"
#include "platform/clock.h"
#include "support/recording_msgbox.h"

namespace ctltest {

inline std::string bracketed(const std::string& key, const std::string& s1, const std::string&, const std::string&,
                             const std::string&) {
    return "[" + key + (s1.empty() ? "" : ":" + s1) + "]";
}

class ControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        clearTable();
        previousClock = platform::setClock(&clock);
        central::createController();
        app = std::make_unique<TOZKFramework>();
        app->buildFrameworkDialogs();
        app->install();
        tablepanels::buildIpanel(*app);
        tablepanels::buildIngameDialog(*app, 0);
        textseam::setFragmentLookup(bracketed);
        boxes = std::make_unique<testsupport::RecordingMsgBox>();
        errlog::setSink([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override {
        errlog::setSink(nullptr);
        boxes.reset();
        central::releaseController();
        tablepanels::reset();
        central::focusRequest = central::FocusRequest();
        app.reset();
        shellseam::setServices(shellseam::Services());
        appseam::setFramework(appseam::Framework());
        gameentry::unregisterAll();
        clearTable();
        platform::setClock(previousClock);
    }
    static void clearTable() {
        for (int id = 1; id <= kPileCount; ++id) {
            spieler[id] = TSpieler();
            spielerView[id] = TSpieler();
            spieler[id].id = spielerView[id].id = id;
        }
        glu::clearMoves();
        turnState = 0;
        playerCount = 0;
        gameMode = 0;
        envParam = TEnvParam();
    }
    TOZKElement& bar(int32_t e) { return app->diags.dialogs[tablepanels::di_ingamedialog].elements[e]; }
    TOZKElement& hud(int32_t e) { return app->diags.dialogs[tablepanels::di_ipanel].elements[e]; }

    platform::FakeClock clock{1000};
    platform::Clock* previousClock = nullptr;
    std::unique_ptr<TOZKFramework> app;
    std::unique_ptr<testsupport::RecordingMsgBox> boxes;
    std::vector<std::string> logLines;
};

}  // namespace ctltest
