// The first-start hardware test and the command-line presets on the fake window system: the
// application "draws" each test frame by advancing the fake clock by that frame's cost.
#include <algorithm>

#include "app_draw_fixture.h"

namespace {

using platform::EventType;

class HardwareTest : public appdrawtest::AppDrawTest {
protected:
    // Milliseconds a test frame takes: plain, with shadows, with high-quality shadows.
    uint32_t frameCost[4] = {0, 5, 8, 20};
    int mainFrames = 0, closeAfter = 0;

    void makeTested(std::vector<std::string> args = {}) {
        make(std::move(args));
        app->eventHandler = [this](int32_t x, int32_t y) {
            events.emplace_back(x, y);
            if (x == ecHardwareTestFrame) clock.advance(frameCost[std::clamp(y, 1, 3)]);
            if (x == ecFrame) {
                clock.advance(16);
                if (++mainFrames == closeAfter) ws.push(EventType::Close);
            }
        };
    }
    void markFirstStart() { app->setCaption(app->settingsDialog, app->opt.folderEdit, "first", 0); }
    int count(int32_t x, int32_t y) const {
        return static_cast<int>(std::count(events.begin(), events.end(), std::make_pair(x, y)));
    }
    int32_t list(int32_t e) { return app->getTopIndex(app->di_ozkgrafik, e); }
    uint8_t box(int32_t e) { return app->isChecked(app->di_ozkgrafik, e); }
};

TEST(HardwareClasses, VideoMemorySizeClasses) {
    struct Case {
        int64_t m;
        uint8_t c64, c128, c256;
    } cases[] = {{0, 0, 0, 0},    {61, 0, 0, 0},   {62, 1, 0, 0},   {68, 1, 0, 0},
                 {96, 0, 0, 0},   {128, 1, 1, 0},  {256, 1, 1, 1},  {512, 1, 1, 1},
                 {1024, 1, 1, 1}, {2112, 1, 1, 1}, {2113, 0, 0, 0}, {3000, 0, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(TOZKApplication::hasVideoMemory64(c.m), c.c64) << c.m;
        EXPECT_EQ(TOZKApplication::hasVideoMemory128(c.m), c.c128) << c.m;
        EXPECT_EQ(TOZKApplication::hasVideoMemory256(c.m), c.c256) << c.m;
    }
}

TEST(HardwareClasses, TheDecisionTableFirstMatchingRowWins) {
    struct Case {
        int32_t i, j, k, p;
        bool aux;
        uint8_t colour32, shadows, soft;
        int32_t resolution, quality, effects;
    } cases[] = {
        {0, 200, 0, 0, true, 1, 1, 1, 4, 5, 2},   // 512 MB
        {0, 179, 0, 0, false, 1, 1, 0, 4, 4, 2},  //
        {0, 142, 0, 8, false, 1, 1, 0, 4, 4, 2},  // the penalty lowers every bar
        {0, 130, 0, 0, true, 1, 1, 1, 3, 4, 2},   //
        {0, 129, 0, 0, true, 1, 1, 1, 3, 3, 1},   //
        {0, 60, 0, 0, true, 1, 1, 0, 2, 2, 1},    // the 64 MB shortcut: never soft
        {0, 49, 160, 0, true, 1, 0, 0, 3, 4, 1},  //
        {0, 49, 80, 0, true, 1, 0, 0, 2, 3, 1},   //
        {90, 0, 79, 0, true, 0, 0, 0, 2, 4, 1},   //
        {82, 0, 0, 8, true, 0, 0, 0, 2, 4, 1},    //
        {30, 0, 0, 0, true, 0, 0, 0, 1, 2, 1},    //
        {29, 0, 0, 0, true, 0, 0, 0, 1, 1, 1},    // all counts low: the last row
    };
    for (const Case& c : cases) {
        TOZKApplication::THardwareResult r;
        r.i = c.i, r.j = c.j, r.k = c.k, r.p = c.p;
        const auto s = TOZKApplication::choosePreset(r, c.aux);
        EXPECT_EQ(s.colour32, c.colour32) << c.i << "/" << c.j << "/" << c.k;
        EXPECT_EQ(s.shadows, c.shadows) << c.i << "/" << c.j << "/" << c.k;
        EXPECT_EQ(s.softPossible, c.soft) << c.i << "/" << c.j << "/" << c.k;
        EXPECT_EQ(s.resolutionClass, c.resolution) << c.i << "/" << c.j << "/" << c.k;
        EXPECT_EQ(s.quality, c.quality) << c.i << "/" << c.j << "/" << c.k;
        EXPECT_EQ(s.effectsDetail, c.effects) << c.i << "/" << c.j << "/" << c.k;
        EXPECT_EQ(s.textureDetail, 2);
    }
}

TEST_F(HardwareTest, TheFirstStartMeasuresChoosesFullScreenAndSavesSecond) {
    ws.memory = 96'000'000;  // no size class: the timed test runs
    makeTested();
    markFirstStart();
    closeAfter = 200;  // past the 2 s frame-rate check
    ws.push(EventType::Paint);
    EXPECT_EQ(app->run(), 0);
    // Both test modes, 200 ms of messages, then one second of frames per count.
    EXPECT_TRUE(ws.logged("enterFullScreen 640x480x16"));
    EXPECT_TRUE(ws.logged("enterFullScreen 800x600x32"));
    const auto& r = app->hardwareResult;
    EXPECT_EQ(r.i, 200);
    EXPECT_EQ(r.k, 200);
    EXPECT_EQ(r.l, 50);
    EXPECT_EQ(r.j, 200) << "fast high-quality shadows count as the top class";
    EXPECT_EQ(r.megabytes, 96);
    EXPECT_EQ(count(ecHardwareTestBegin, ecHardwareTestBegin), 4);
    EXPECT_EQ(count(ecHardwareTestEnd, ecHardwareTestEnd), 1);
    EXPECT_EQ(count(ecHardwareTestFrame, 2), 125);
    EXPECT_EQ(count(ecHardwareTestFrame, 3), 50);
    // All of it before the start-up goes on.
    const auto before = std::find(events.begin(), events.end(),
                                  std::make_pair(int32_t(ecBeforeWindowInit), int32_t(ecBeforeWindowInit)));
    const auto end = std::find(events.begin(), events.end(),
                               std::make_pair(int32_t(ecHardwareTestEnd), int32_t(ecHardwareTestEnd)));
    EXPECT_LT(end, before);
    // The desktop (1280 x 1024) is not listed: 1024 x 768 at 32 bits, full screen, best quality.
    EXPECT_EQ(box(app->opt.gFullScreen), 1);
    EXPECT_EQ(box(app->opt.gWindow), 0);
    EXPECT_EQ(list(app->opt.gFullList), app->fullScreen->findMode(1024, 768, 32));
    EXPECT_EQ(box(app->opt.gShadow), 1);
    EXPECT_EQ(box(app->opt.gSoftShadow), 0) << "the recorder has no auxiliary buffers";
    EXPECT_EQ(list(app->opt.gQuality), 5);
    EXPECT_EQ(list(app->opt.gEffectDetail), 2);
    EXPECT_EQ(list(app->opt.gTexture), 2);
    EXPECT_EQ(app->appopt.fullScreen, 1);
    // The frame-rate check found enough frames: no warning, and the marker says "second".
    EXPECT_TRUE(ws.boxes.empty());
    app.reset();
    std::string saved;
    ASSERT_TRUE(files::readText(dir / "config/ZibZibDemo/ozkopt.dco", saved));
    EXPECT_NE(saved.find("|second|"), std::string::npos);
    EXPECT_EQ(saved.find("|first|"), std::string::npos);
}

TEST_F(HardwareTest, VideoMemoryShortcutsAndTheCommandLine) {
    struct Case {
        uint64_t memory;
        const char* arg;
        int frames;  // test frames drawn
        int32_t modeW, modeH, modeBits;
        uint8_t shadows;
        int32_t quality;
    } cases[] = {
        {512'000'000, "/1", 0, 1024, 768, 32, 1, 5},  // no timed test; j = 200
        {64'000'000, "/1", 0, 800, 600, 32, 1, 2},    // no timed test; j = 60
        {0, "/1", 200 + 125 + 200 + 50, 1024, 768, 32, 1, 5},
    };
    for (const Case& c : cases) {
        events.clear();
        ws.memory = c.memory;
        makeTested({c.arg});
        app->runHardwareTest();
        int frames = 0;
        for (const auto& e : events)
            frames += e.first == ecHardwareTestFrame;
        EXPECT_EQ(frames, c.frames) << c.memory;
        EXPECT_EQ(list(app->opt.gFullList), app->fullScreen->findMode(c.modeW, c.modeH, c.modeBits))
            << c.memory;
        EXPECT_EQ(box(app->opt.gShadow), c.shadows) << c.memory;
        EXPECT_EQ(list(app->opt.gQuality), c.quality) << c.memory;
        EXPECT_EQ(app->hardwareCheckStart, 1) << "the frame-rate check follows";
        app.reset();
    }
}

TEST_F(HardwareTest, TheReportSwitchShowsTheCounts) {
    ws.memory = 96'000'000;
    makeTested({"/9"});
    app->runHardwareTest();
    ASSERT_EQ(ws.boxes.size(), 1u);
    EXPECT_EQ(ws.boxes[0].first,
              "640x480x16:200\n\r800x600x32(shadow):200\n\r800x600x32:200\n\r800x600x32(shadowHIGH):50\n\r"
              "VideoMemory:96(0)");
}

TEST_F(HardwareTest, SlowHardwareGetsTheSmallestSafeMode) {
    frameCost[1] = frameCost[2] = frameCost[3] = 100;  // ten frames a second
    ws.modes = {{640, 480, 16}, {640, 480, 32}};       // no 800 x 600 x 32 to test shadows in
    makeTested({"/1"});
    app->runHardwareTest();
    EXPECT_EQ(app->hardwareResult.i, 10);
    EXPECT_EQ(app->hardwareResult.j, 0);
    EXPECT_EQ(list(app->opt.gFullList), app->fullScreen->findMode(640, 480, 16));
    EXPECT_EQ(box(app->opt.gShadow), 0);
    EXPECT_EQ(list(app->opt.gQuality), 1);
    app.reset();
    // 64 MB but none of its modes: the timed test finds nothing, a penalty, and no listed mode
    // at all leaves the window.
    events.clear();
    ws.memory = 64'000'000;
    ws.modes = {{640, 480, 32}, {1024, 768, 32}};
    makeTested({"/1"});
    app->runHardwareTest();
    EXPECT_EQ(app->hardwareResult.p, 8);
    EXPECT_EQ(count(ecHardwareTestFrame, 1), 0);
    EXPECT_EQ(box(app->opt.gWindow), 1);
    EXPECT_EQ(box(app->opt.gFullScreen), 0);
}

TEST_F(HardwareTest, AnEightBitDesktopEndsTheTestAfterItsFirstStep) {
    ws.desktopBits = 8;
    makeTested({"/1"});
    app->runHardwareTest();
    EXPECT_EQ(app->glFailed, 1);
    EXPECT_EQ(count(ecHardwareTestBegin, ecHardwareTestBegin), 2);
    EXPECT_EQ(count(ecHardwareTestEnd, ecHardwareTestEnd), 1);
    EXPECT_FALSE(ws.logged("enterFullScreen 640x480x16"));
}

TEST_F(HardwareTest, CommandLinePresetsForceASafeWindow) {
    struct Case {
        const char* arg;
        int32_t desktopWidth;
        int32_t size;
        uint8_t low;
    } cases[] = {{"/3", 1024, 3, 1}, {"/2", 640, 1, 0}, {"/x", 1024, 0, 0}};
    for (const Case& c : cases) {
        events.clear();
        ws.desktopWidth = c.desktopWidth;
        makeTested({c.arg});
        const int32_t gd = app->di_ozkgrafik;
        app->setChecked(gd, app->opt.gShadow, 1);
        app->setTopIndex(gd, app->opt.gQuality, 5);
        app->runHardwareTest();
        EXPECT_TRUE(events.empty()) << "no test without the marker or its switches";
        if (c.size == 0) {
            EXPECT_EQ(app->graphicsPreset, 0);
            app.reset();
            continue;
        }
        EXPECT_EQ(app->graphicsPreset, 1) << c.arg;
        EXPECT_EQ(box(app->opt.gWindow), 1);
        EXPECT_EQ(box(app->opt.gFullScreen), 0);
        EXPECT_EQ(list(app->opt.gWindowList), c.size) << c.arg;
        EXPECT_EQ(app->appopt.windowSizeIndex, c.size) << c.arg;
        EXPECT_EQ(box(app->opt.gShadow), c.low ? 0 : 1) << c.arg;
        EXPECT_EQ(app->appopt.graphicsQuality, c.low ? 3 : 5) << c.arg;
        app.reset();
    }
}

}  // namespace
