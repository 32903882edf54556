// A headless framework for tests: its own base and settings folders, a frame routine the test
// scripts, a client area of 807 x 607 pixels (one pixel per dialog unit) and a record of every
// event the framework sends.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/base/errlog.h"
#include "framework/ozkframework.h"
#include "framework/ui.h"
#include "platform/files.h"
#include "support/tempdir.h"

namespace ozktest {

class FakeApp : public TOZKFramework {
public:
    // Runs once per frame; with none set, frames still run (and nothing happens in them).
    std::function<void(FakeApp&)> onFrame;
    int frames = 0;
    int frameLimit = 1000;  // a test that would wait for ever fails instead
    std::vector<std::pair<std::string, std::string>> platformBoxes;

    bool runFrame(uint8_t) override {
        ++frames;
        if (frames > frameLimit) {
            ADD_FAILURE() << "the wait never ended";
            requestQuit();
            return true;
        }
        if (onFrame) onFrame(*this);
        return true;
    }
    int platformMessageBox(const std::string& text, const std::string& caption) override {
        platformBoxes.emplace_back(text, caption);
        return 1;
    }
};

class FrameworkTest : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    std::unique_ptr<FakeApp> app;
    std::vector<std::pair<int32_t, int32_t>> events;
    std::vector<std::string> logLines;

    void SetUp() override {
        ui::resetSkin();
        errlog::setSink([this](const std::string& line) { logLines.push_back(line); });
        app = std::make_unique<FakeApp>();
        app->baseFolder = dir.path();
        app->settingsFolder = dir / "settings";
        files::makeDirs(app->settingsFolder);
        app->clientWidth = 807;
        app->clientHeight = 607;
        app->eventHandler = [this](int32_t x, int32_t y) { events.emplace_back(x, y); };
        app->buildFrameworkDialogs();
        app->addMessageButtons();
    }
    void TearDown() override {
        app.reset();
        errlog::setSink(nullptr);
        ui::resetSkin();
    }

    TOZKElement& el(int32_t d, int32_t e) { return app->diags.dialogs[d].elements[e]; }
    TOZKDialog& dlg(int32_t d) { return app->diags.dialogs[d]; }

    // A window dialog of the application, opened and current.
    int32_t openWindow(const std::string& caption = "Test") {
        int32_t d = app->createDialog(100, 100, 500, 400, 1, caption, 1, 0, "", 1);
        app->showDialog(d);
        return d;
    }

    // The middle of an element, in pixels (which equal dialog units here).
    std::pair<int32_t, int32_t> centre(int32_t d, int32_t e) {
        const TOZKElement& x = el(d, e);
        return {dlg(d).x + x.x + x.width / 2, dlg(d).top + x.y + x.height / 2};
    }
    void click(int32_t d, int32_t e) {
        auto [x, y] = centre(d, e);
        app->onMouseDown(x, y);
        app->onMouseUp(x, y);
    }
    bool sent(int32_t x, int32_t y) const {
        for (const auto& ev : events)
            if (ev.first == x && ev.second == y) return true;
        return false;
    }
    int countSent(int32_t x) const {
        int n = 0;
        for (const auto& ev : events) n += ev.first == x;
        return n;
    }
    // The error dialog's text when it is shown, else empty.
    std::string errorShown() {
        if (!dlg(app->errorDialog).shown) return std::string();
        return app->getCaptionText(app->errorDialog, app->errorText);
    }
    void writeFile(const std::string& relative, const std::string& text) {
        std::string path = dir / relative;
        files::makeDirs(path.substr(0, path.find_last_of('/')));
        ASSERT_TRUE(files::writeTextAtomic(path, text));
    }
    std::string readFile(const std::string& path) {
        std::string text;
        files::readText(path, text);
        return text;
    }
};

}  // namespace ozktest
