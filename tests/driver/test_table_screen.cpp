// A Zib-Zib game of four computer seats played by the headless driver until the discard pile and
// the stock hold cards, three hands are still open and a seat speaks, drawn by the table's real
// frame into a real GL window (Mesa under Xvfb; skipped without a display) with the pictures of
// data/: the pixels at the name plates, the speaking seat's bubble, the hands, the stock, the
// discard pile and the portraits are not the backdrop behind them. The picture is kept as
// table.ppm in the test's folder, and at $ZZ_TABLE_SCREENSHOT when that is set.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "controller/central.h"
#include "controller/sound/sound.h"
#include "controller/sound/speech.h"
#include "core/base/appseam.h"
#include "core/base/gameid.h"
#include "core/cards/cards.h"
#include "core/draw/glu_frame.h"
#include "core/table/tableview_labels.h"
#include "core/table/tableview_portraits.h"
#include "driver/driver.h"
#include "driver/games.h"
#include "framework/ozkframework.h"
#include "framework/screen_fixture.h"
#include "shell/cardtextures.h"
#include "shell/tabledrawing.h"

namespace {

constexpr int kW = 800, kH = 600;

void writePpm(const std::string& path, const screentest::Screen& s) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return;
    std::fprintf(f, "P6\n%d %d\n255\n", s.width, s.height);
    std::fwrite(s.rgb.data(), 1, s.rgb.size(), f);
    std::fclose(f);
}

class TableScreen : public screentest::ScreenTest {
protected:
    void TearDown() override {
        tabledrawing::unregisterServices();
        speech::hudDialog = 0;
        speech::bubbleElements = {};
        tableview::seatLabels = {};
        screentest::ScreenTest::TearDown();
    }
};

TEST_F(TableScreen, AZibZibTableShowsSeatsHandsPilesPlatesAndABubble) {
    driver::registerKnownGames();
    driver::Driver d;
    // The computer seats speak as in the program, into the status elements the shell makes in
    // the game HUD dialog (here in the driver's framework, copied to the window's below).
    const sound::Host previousSound = sound::host();
    speech::install();
    TOZKFramework& fw = d.framework();
    fw.baseFolder = screentest::sourceDir();
    fw.settingsFolder = dir / "config";
    fw.localizefrags();
    speech::hudDialog = fw.createDialog(0, 0, 800, 600, 0, "hud", 0, 0, "", 1);
    fw.setCurrentDialog(speech::hudDialog);
    for (int32_t s = 1; s <= 4; ++s)
        speech::bubbleElements[s] = fw.createElement(ekLabel, 1, 1, "", -1, -1, 0, 1);
    driver::Options o;
    o.seed = 11;
    o.levels = {2, 2, 2, 2};
    ASSERT_TRUE(d.startMatch(gameid::kZibZib, o));
    int32_t speaker = 0;
    std::string why;
    const bool reached = d.runUntil(
        [&] {
            if (spieler[pileTrick].count < 3 || spieler[pileStock].count < 2) return false;
            // The first game's end: one hand played out, the others open on the table, the
            // result said (the seats' calls before it would show the hands face down).
            int hands = 0;
            for (int s = 1; s <= 4; ++s)
                hands += spieler[s].count > 0;
            if (hands != 3 || cg.gs.phase != 5) return false;
            for (int s = 1; s <= 4; ++s)
                if (tableview::seatLabels[s].speaking &&
                    fw.getCaptionText(speech::hudDialog, speech::bubbleElements[s]).size() > 1)
                    speaker = s;
            return speaker != 0;
        },
        3000, &why);
    sound::setHost(previousSound);
    ASSERT_TRUE(reached) << why;
    ASSERT_EQ(playerCount, 4);
    const std::string said = fw.getCaptionText(speech::hudDialog, speech::bubbleElements[speaker]);

    // What the program start loads: the card design, the portraits; the table's drawing answers
    // from the application.
    cardtextures::kbladen(*app);
    cardtextures::lkb(*app);
    tableview::loadPortraits([this](const std::string& file) {
        int32_t id = 0;
        app->loadTexture(id, file, false, "", false, false);
        return id;
    });
    tabledrawing::registerServices(*app);

    // The status lines in the window's own HUD dialog, faded in.
    const int32_t driverHud = speech::hudDialog;
    const auto driverElements = speech::bubbleElements;
    speech::hudDialog = app->createDialog(0, 0, 800, 600, 0, "hud", 0, 0, "", 1);
    app->setCurrentDialog(speech::hudDialog);
    for (int32_t s = 1; s <= 4; ++s) {
        speech::bubbleElements[s] = app->createElement(ekLabel, 1, 1, "", -1, -1, 0, 1);
        app->setCaption(speech::hudDialog, speech::bubbleElements[s],
                        fw.getCaptionText(driverHud, driverElements[s]), 0);
        app->element(speech::hudDialog, speech::bubbleElements[s])->fade.alpha = 1;
    }

    auto& g = gl::t();
    g.Viewport(0, 0, kW, kH);
    g.MatrixMode(GL_PROJECTION);
    g.LoadIdentity();
    g.gluPerspective(47.0 * 3 / 4, double(kW) / kH, 1, 50);
    g.MatrixMode(GL_MODELVIEW);
    g.ClearColor(0, 0, 0, 1);
    g.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glu::drawFrame(0, 0);
    const screentest::Screen s = screentest::readScreen(kW, kH);
    writePpm(dir / "table.ppm", s);
    if (const char* out = std::getenv("ZZ_TABLE_SCREENSHOT")) writePpm(out, s);
    // Each probe against the backdrop beside it (window pixels, rows from the top; the game is
    // the same for the seed, and so is its picture).
    const struct {
        const char* what;
        int x, y, refX, refY;
    } probes[] = {
        {"seat 3's name plate", 415, 118, 415, 80},
        {"seat 2's name plate", 137, 229, 137, 195},
        {"seat 4's name plate", 710, 229, 710, 195},
        {"seat 1's highlighted plate", 712, 506, 640, 506},
        {"seat 4's speech bubble", 576, 236, 610, 236},
        {"seat 2's status box", 108, 266, 60, 300},
        {"seat 2's hand", 88, 262, 60, 262},
        {"seat 4's hand", 680, 262, 680, 200},
        {"the stock", 420, 300, 380, 300},
        {"the discard pile", 518, 300, 560, 300},
        {"seat 3's portrait", 440, 190, 540, 190},
        {"seat 4's portrait", 735, 300, 640, 300},
        {"seat 1's portrait", 735, 560, 640, 560},
    };
    for (const auto& k : probes)
        EXPECT_GT(std::abs(s.brightness(k.x, k.y) - s.brightness(k.refX, k.refY)), 60)
            << k.what << ": " << s.brightness(k.x, k.y) << " against " << s.brightness(k.refX, k.refY);
    EXPECT_GT(s.brightness(20, 580), 60) << "the backdrop is drawn";
    EXPECT_GT(spieler[pileStock].count, 0);
    EXPECT_GT(spieler[pileTrick].count, 0);
    EXPECT_FALSE(said.empty());
}

}  // namespace
