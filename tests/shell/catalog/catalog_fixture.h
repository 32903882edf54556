// The application object on the fake window system and the recording GL table, for building the
// dialog catalogue's dialogs headless: textures get ids and load nothing. `fragments` puts a
// German fragment file in place and reads it; `at` checks an element against the place its
// creation call was given (the framework's own placement rules applied).
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/base/errlog.h"
#include "framework/ozkapp.h"
#include "platform/fakewindow.h"
#include "platform/files.h"
#include "platform/glrecorder.h"
#include "shell/catalog/catalog.h"
#include "shell/catalog/network.h"
#include "shell/catalog/panels.h"
#include "shell/catalog/screens.h"
#include "support/tempdir.h"

namespace catalogtest {

// How an element was made: C createElement, L addLabel, T addTextElement, B addButton (menu text).
enum Call { C, L, T, B };

struct Placed {
    int32_t e;
    Call call;
    uint8_t kind;  // as passed
    int32_t x, y;
    const char* caption;
};

class CatalogTest : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    platform::FakeWindowSystem ws;
    gl::Recorder rec;
    std::unique_ptr<TOZKApplication> app;
    std::vector<std::string> errors;
    std::vector<std::string> textureNames;  // in the order they were asked for

    void SetUp() override {
        setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
        files::makeDirs(dir / "config");
        app = std::make_unique<TOZKApplication>(ws);
        app->baseFolder = dir.path();
        app->settingsFolder = dir / "config";
        errlog::setSink([this](const std::string& l) { errors.push_back(l); });
        // Headless textures: each picture name gets an id of its own, nothing is loaded.
        catalog::setTextureLoader([this](const std::string& name) {
            textureNames.push_back(name);
            return 100 + static_cast<int32_t>(textureNames.size());
        });
    }
    void TearDown() override {
        catalog::resetPanels();
        catalog::resetScreens();
        catalog::resetNetwork();
        catalog::setTextureLoader(nullptr);
        app.reset();
        errlog::setSink(nullptr);
        unsetenv("XDG_CONFIG_HOME");
    }
    // German fragments, one "key#text" a line.
    void fragments(const std::vector<std::pair<std::string, std::string>>& texts) {
        std::string file;
        int n = 1;
        for (const auto& [key, text] : texts)
            file += key + "#" + std::to_string(n++) + "#" + text + "#" + text + "\r\n";
        files::makeDirs(dir / "data/local/de");
        ASSERT_TRUE(files::writeTextAtomic(dir / "data/local/de/fragments.txt", file));
        app->localizefrags();
    }
    const TOZKDialog& dlg(int32_t d) { return app->diags.dialogs[d]; }
    const TOZKElement& el(int32_t d, int32_t e) { return app->diags.dialogs[d].elements[e]; }

    // The element as its creation call leaves it: labels move by (2, -5), menu texts become
    // buttons indented by 40.
    void at(int32_t d, const Placed& p) {
        SCOPED_TRACE("dialog " + std::string(dlg(d).name.str()) + " element " + std::to_string(p.e));
        ASSERT_TRUE(app->isElement(d, p.e));
        const TOZKElement& e = el(d, p.e);
        int32_t x = p.x, y = p.y;
        uint8_t kind = p.kind;
        if (p.call != T && kind == ekLabel) x += 2, y -= 5;
        if (p.call == B) x -= 40, kind = ekButton;
        EXPECT_EQ(e.kind, kind);
        EXPECT_EQ(e.x, x);
        EXPECT_EQ(e.y, y);
        if (p.caption) {
            EXPECT_EQ(app->getCaptionText(d, p.e), p.caption);
        }
    }
    void all(int32_t d, std::initializer_list<Placed> placed) {
        for (const Placed& p : placed)
            at(d, p);
    }
    std::vector<std::string> entries(int32_t d, int32_t e) {
        std::vector<std::string> out;
        for (int32_t n = 1; n <= el(d, e).Stringscount; ++n)
            out.push_back(app->getListEntry(d, e, n));
        return out;
    }
};

}  // namespace catalogtest
