// The application object on a fake window system, a recording GL table and a fake clock: the
// start-up's order of events, the frame loop, quitting, exceptions in frames, the throttle, and
// the exits of missing framework files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <vector>

#include "core/base/errlog.h"
#include "core/base/textseam.h"
#include "draw_fixture.h"
#include "framework/ozkapp.h"
#include "framework/ui.h"
#include "platform/clock.h"
#include "platform/fakewindow.h"
#include "platform/files.h"
#include "platform/glrecorder.h"
#include "platform/paths.h"
#include "platform/socket.h"
#include "support/recording_msgbox.h"
#include "support/tempdir.h"
#include "support/wait_for.h"

namespace {

namespace fs = std::filesystem;
using platform::EventType;

using drawtest::sourceDir;

class AppTest : public drawtest::AppDrawTest {
protected:
    // Runs on every frame event (x -2) with the frame's number.
    std::function<void(int frame)> onFrame;
    int frames = 0;
    int stopAfter = 5;  // frames until the test closes the window

    void make(const std::string& base = std::string()) {
        app = std::make_unique<TOZKApplication>(ws);
        app->baseFolder = base.empty() ? sourceDir() : base;
        app->eventHandler = [this](int32_t x, int32_t y) {
            events.emplace_back(x, y);
            if (x == ecFrame) {
                ++frames;
                clock.advance(16);
                if (onFrame) onFrame(frames);
                if (frames == stopAfter) ws.push(EventType::Close);
            }
        };
    }
    int indexOf(int32_t x) const {
        for (size_t i = 0; i < events.size(); ++i)
            if (events[i].first == x) return static_cast<int>(i);
        return -1;
    }
    int count(int32_t x) const {
        int n = 0;
        for (const auto& e : events) n += e.first == x;
        return n;
    }
};

TEST_F(AppTest, StartUpSendsItsEventsInOrderAndTheCloseEndsTheLoop) {
    make();
    ws.push(EventType::Paint);
    EXPECT_EQ(app->run(), 0);
    // Before the window, then the init event, then frames from the main loop.
    ASSERT_GE(indexOf(ecBeforeWindowInit), 0);
    ASSERT_GT(indexOf(ecProgramInit), indexOf(ecBeforeWindowInit));
    ASSERT_GT(indexOf(ecFrame), indexOf(ecProgramInit));
    EXPECT_EQ(indexOf(ecLoadTextures), -1) << "the first texture load sends no reload event";
    EXPECT_EQ(count(ecFrame), 5);
    for (const auto& e : events) {
        if (e.first == ecFrame) {
            EXPECT_EQ(e.second, -2);
        }
    }
    EXPECT_EQ(app->state, 3);
    // The window and the context were made, and frames were swapped.
    EXPECT_TRUE(ws.logged("createContext"));
    EXPECT_GE(ws.swaps, 5);
    // Destruction: the shutdown event, then the option files.
    app.reset();
    ASSERT_EQ(events.back().first, ecShutdown);
    EXPECT_TRUE(files::exists(dir / "config/ZibZibDemo/ozkopt.dco"));
    std::string text;
    files::readText(dir / "config/ZibZibDemo/ozkgraph.dco", text);
    EXPECT_EQ(text.rfind("*|", 0), 0u);
}

TEST_F(AppTest, InputDuringFramesReachesTheChannelInOrder) {
    make();
    onFrame = [this](int frame) {
        if (frame != 2) return;
        platform::Event key;
        key.type = EventType::KeyDown;
        key.key = 65;
        ws.events.push_back(key);
        platform::Event press;
        press.type = EventType::MouseDown;
        press.x = 5, press.y = 300;
        ws.events.push_back(press);
    };
    ws.push(EventType::Paint);
    app->run();
    const int key = indexOf(ecKeyDown), click = indexOf(ecTableClick);
    ASSERT_GE(key, 0);
    EXPECT_EQ(events[key].second, 65);
    ASSERT_GT(click, key) << "the key came first, so its event comes first";
}

TEST_F(AppTest, ASecondPaintAndARefusedCloseChangeNothing) {
    make();
    int asked = 0;
    app->closeQuery = [&] { return ++asked > 1; };
    onFrame = [this](int frame) {
        if (frame == 2) ws.push(EventType::Paint);
        if (frame == 3) {
            ws.push(EventType::Close);  // refused
        }
        if (frame == 4) {
            EXPECT_EQ(app->state, 2);
        }
    };
    stopAfter = 6;
    ws.push(EventType::Paint);
    app->run();
    EXPECT_EQ(count(ecProgramInit), 1);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(count(ecFrame), 6);
}

TEST_F(AppTest, AnExceptionInAFrameIsReportedOnceAndEndsTheProgram) {
    make();
    std::vector<std::string> reported;
    app->hooks.reportException = [&](const std::exception& e) {
        reported.push_back(e.what());
        return std::string("Type: runtime_error\r\nMessage: ") + e.what() + "\r\n";
    };
    onFrame = [](int frame) {
        if (frame == 2) throw platform::WindowSystemError("a window-system hiccup");
        if (frame == 3) throw std::runtime_error("broken frame");
    };
    stopAfter = 100;
    ws.push(EventType::Paint);
    EXPECT_NE(app->run(), 0);
    // The window-system error was ignored: frame 3 ran. The other one ended the program.
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], "broken frame");
    EXPECT_EQ(count(ecFrame), 3);
    ASSERT_EQ(ws.boxes.size(), 1u);
    EXPECT_NE(ws.boxes[0].first.find("broken frame"), std::string::npos);
    EXPECT_EQ(ws.boxes[0].second.rfind("Error in ", 0), 0u);
    EXPECT_EQ(app->forceQuit, 1);
    EXPECT_EQ(app->state, 3);
}

// The frame-rate label carries the pointer's pick list, which grows with the cards under the
// pointer: a list of hundreds of hits once overflowed the label's text block and raised an
// internal error box in the middle of a game.
TEST_F(AppTest, AHugePickListLeavesTheFrameRateLabelWithinItsBlock) {
    make();
    std::string hits = "300 ";
    for (int i = 0; i < 300; ++i) hits += "s" + std::to_string(1000 + i) + ",";
    ASSERT_GT(hits.size(), 1300u);
    app->setDebugText(hits);
    stopAfter = 40;  // more than 200 ms of frames: the label is written
    ws.push(EventType::Paint);
    EXPECT_EQ(app->run(), 0);
    ASSERT_TRUE(app->isElement(app->infoPanel, 5));
    const std::string label = app->getCaptionText(app->infoPanel, 5);
    EXPECT_EQ(label.rfind("FPS ", 0), 0u) << label;
    EXPECT_NE(label.find("300 s1000,"), std::string::npos) << "the list's start is shown";
    EXPECT_TRUE(ws.boxes.empty()) << ws.boxes[0].first;
    ASSERT_NE(app->errorDialog, 0);
    EXPECT_FALSE(app->diags.dialogs[app->errorDialog].shown)
        << app->getCaptionText(app->errorDialog, app->errorText);
}

// The fatal-error box names the program, or the library module the report points into.
TEST_F(AppTest, AFatalErrorBoxNamesTheProgramOrTheModule) {
    struct Case {
        const char* report;
        const char* text;
        const char* caption;
    } cases[] = {
        {"Type: logic_error\r\nMessage: x\r\n", "Type: logic_error\r\nMessage: x\r\n", "Error in zibzib"},
        {"Type: access_violation\r\nin 'libfoo.dll' at 12",
         "access_violation in external module 'libfoo.dll'", "Error"},
        {"fault in 'libbar.dll' at 40", "fault in 'libbar.dll' at 40", "Error in libbar.dll"},
    };
    for (const Case& c : cases) {
        make();
        app->programFileName = "zibzib";
        ws.boxes.clear();
        app->showFatalError(c.report);
        ASSERT_EQ(ws.boxes.size(), 1u) << c.report;
        EXPECT_EQ(ws.boxes[0].first, c.text);
        EXPECT_EQ(ws.boxes[0].second, c.caption);
        EXPECT_EQ(app->forceQuit, 1);
        EXPECT_EQ(app->state, 3);
        app.reset();
    }
}

TEST_F(AppTest, AnInactiveProgramThrottlesWithABoundedWait) {
    make();
    ws.focus = false;
    // After 5 s an inactive program sleeps 100 ms and waits (bounded) for one message a frame.
    onFrame = [this](int frame) {
        if (frame == 2) clock.advance(6000);
    };
    stopAfter = 100000;
    int throttled = 0;
    app->renderer.updateTimedFades = [&] {
        // Runs only in frames that are not throttled.
    };
    ws.push(EventType::Paint);
    // Close from outside after a few throttled frames: the waits must end on their own.
    uint32_t before = 0;
    app->hooks.tutorialActive = [&] {
        ++throttled;
        if (throttled == 1) before = clock.ticks();
        if (throttled == 20) ws.push(EventType::Close);
        return false;
    };
    app->run();
    EXPECT_GE(throttled, 20);
    // Each throttled frame costs the 100 ms sleep plus at most the bounded wait.
    EXPECT_GE(clock.ticks() - before, 19u * 100u);
    EXPECT_GT(app->idleCount, 0);
}

TEST_F(AppTest, TheLoadingScreenDrawsBarAndTitleAtEachProgressStep) {
    make();
    ws.push(EventType::Paint);
    stopAfter = 1;
    rec->clear();
    app->run();
    // Progress 20 is the last step of the framework's texture set.
    EXPECT_EQ(app->loadingProgress, 20);
    // The bar's fill is cut to the progress: u runs to 80 / 400.00001 at progress 20.
    bool fillSeen = false;
    for (const gl::Call& c : rec->all("TexCoord2f"))
        if (std::abs(c.args[0] - 80 / 400.00001) < 1e-6) fillSeen = true;
    EXPECT_TRUE(fillSeen);
    EXPECT_GT(app->texTitle2, 39);
    EXPECT_GT(app->texLoad1, 39);
}

// The loading screen costs a whole window of rasterizing: it is drawn again only when the player can
// see the bar move, and never skips the end of the framework's set or of the bar.
TEST_F(AppTest, TheLoadingScreenIsDrawnAgainOnlyWhenItsBarCanBeSeenToMove) {
    make();
    ws.push(EventType::Paint);
    stopAfter = 1;
    app->run();
    struct Step {
        uint32_t wait;  // ms on the clock before the call
        int32_t progress;
        bool drawn;
    };
    const Step steps[] = {
        {0, 30, true},     // a frame came between: a new run of the bar
        {10, 31, false},   // too soon to be seen
        {10, 35, false},
        {300, 35, true},   // a quarter of a second after the last drawn
        {0, 35, false},    // the same picture as the last drawn
        {10, 100, true},   // the bar's end
        {10, 100, false},
        {0, 20, true},     // the bar goes back: a new run
        {10, 21, false},
    };
    for (const Step& step : steps) {
        clock.advance(step.wait);
        const int swapsBefore = ws.swaps;
        app->drawLoadingScreen(step.progress, 1);
        EXPECT_EQ(ws.swaps - swapsBefore, step.drawn ? 1 : 0) << "progress " << step.progress;
        EXPECT_EQ(app->loadingProgress, step.progress);
    }
}

// The scroll and slider knob is read from the atlas cells that hold it (column 5, v 0..0.4),
// never from the icons above it.
TEST_F(AppTest, TheVerticalBarReadsTheAtlasCellsOfTheKnob) {
    make();
    app->texElements = 77;
    app->atlasRegions[1] = 30;
    rec->clear();
    app->drawVerticalBar(30, 100, 50, 12, 200, 0, false, 1);
    const std::vector<gl::Call> coords = rec->all("TexCoord2f");
    ASSERT_EQ(coords.size(), 12u);
    float vMin = 1, vMax = 0;
    for (const gl::Call& c : coords) {
        EXPECT_TRUE(c.args[0] >= 0.625 - 1e-6 && c.args[0] <= 0.75 + 1e-6) << c.args[0];
        vMin = std::min(vMin, static_cast<float>(c.args[1]));
        vMax = std::max(vMax, static_cast<float>(c.args[1]));
    }
    EXPECT_NEAR(vMin, 0.0, 1e-6);
    EXPECT_NEAR(vMax, 0.4, 1e-6);
    ASSERT_NE(rec->last("BindTexture"), nullptr);
    EXPECT_EQ(rec->last("BindTexture")->args[1], 77) << "the bar's region number means the element atlas";
}

// A copy of the data folder without one file (or with one changed), as the program's base.
std::string copyData(const testsupport::TempDir& dir, const std::string& drop, const std::string& replaceWith = "") {
    const std::string base = dir / "base";
    fs::create_directories(base + "/data");
    fs::copy(sourceDir() + "/data/openzk", base + "/data/openzk", fs::copy_options::recursive);
    if (!drop.empty()) {
        fs::remove(base + "/data/openzk/" + drop);
        if (!replaceWith.empty()) files::writeTextAtomic(base + "/data/openzk/" + drop, replaceWith);
    }
    return base;
}

// A picture of the installation is missing: the program cannot go on. The player reads in the
// program's language which file it is and that reinstalling the data brings it back; the error
// log keeps the same words with the place it was looked for. A halt saves nothing.
TEST_F(AppTest, AMissingFrameworkPictureEndsWithItsMessageInTheLanguageAndCode1WithoutSaving) {
    struct Case {
        const char* file;
        bool english;
        const char* text;
    } cases[] = {
        {"font.bmp", false,
         "Die Bilddatei \"font.bmp\" fehlt. Eine neue Installation der Programmdaten stellt sie wieder her. "
         "Das Programm wird beendet."},
        {"font.bmp", true,
         "The picture file \"font.bmp\" is missing. Reinstalling the program's data restores it. The program ends."},
        {"titel2.bmp", true,
         "The picture file \"titel2.bmp\" is missing. Reinstalling the program's data restores it. The program "
         "ends."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.english ? " en" : " de"));
        textseam::setLanguageSource(c.english ? textseam::LanguageSource([] { return std::string("en"); }) : nullptr);
        testsupport::TempDir d2;
        const std::string base = copyData(d2, c.file);
        ws.boxes.clear();
        events.clear();
        logLines.clear();
        make(base);
        ws.push(EventType::Paint);
        EXPECT_EQ(app->run(), 1);
        ASSERT_EQ(ws.boxes.size(), 1u);
        EXPECT_EQ(ws.boxes[0].first, c.text);
        EXPECT_EQ(ws.boxes[0].second, std::string(c.english ? "Error in " : "Fehler in ") + app->programFileName);
        ASSERT_EQ(logLines.size(), 1u) << (logLines.empty() ? "" : logLines.front());
        EXPECT_EQ(logLines[0].rfind(std::string(c.text) + " [", 0), 0u) << logLines[0];
        EXPECT_NE(logLines[0].find(base), std::string::npos) << logLines[0];
        EXPECT_EQ(indexOf(ecProgramInit), -1);
        app.reset();
        EXPECT_EQ(indexOf(ecShutdown), -1) << "a halt saves nothing";
    }
    textseam::setLanguageSource(nullptr);
}

TEST_F(AppTest, FontWidthFiles) {
    struct Case {
        const char* what;
        std::string content;  // "" removes the file
        int exitCode;
        bool logLine;
    };
    const Case cases[] = {
        {"missing", "", 0, true},
        {"short", std::string(100, '\0'), 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempDir d2;
        const std::string base = copyData(d2, "f.cwi", c.content);
        fs::remove(dir / "config/ZibZibDemo/f.cwi");
        logLines.clear();
        ws.boxes.clear();
        frames = 0;
        events.clear();
        make(base);
        ws.push(EventType::Paint);
        stopAfter = 1;
        EXPECT_EQ(app->run(), c.exitCode);
        bool logged = false;
        for (const auto& l : logLines) logged = logged || l.find("f.cwi") != std::string::npos;
        EXPECT_EQ(logged, c.logLine);
        if (c.exitCode != 0) {
            ASSERT_EQ(ws.boxes.size(), 1u);
            EXPECT_EQ(ws.boxes[0].first, "Die Datei \"f.cwi\" ist beschädigt. Eine neue Installation der "
                                         "Programmdaten stellt sie wieder her. Das Programm wird beendet.");
        }
        app.reset();
    }
}

TEST_F(AppTest, NoPixelFormatEndsWithAClearMessage) {
    ws.contextFails = true;
    make();
    ws.push(EventType::Paint);
    EXPECT_EQ(app->run(), 2);
    ASSERT_EQ(ws.boxes.size(), 1u);
    EXPECT_NE(ws.boxes[0].first.find("no OpenGL pixel format"), std::string::npos);
    EXPECT_EQ(indexOf(ecProgramInit), -1);
}

TEST_F(AppTest, AMaskWithAnOldHeaderLoadsAndIsNeverWritten) {
    const std::string base = copyData(dir, "");
    // An 8 x 8 red picture and a mask whose header bytes 2 and 34 hold what old files held.
    auto bmp = [](uint8_t r, uint8_t g, uint8_t b) {
        std::vector<uint8_t> d(54 + 8 * 8 * 3, 0);
        d[0] = 'B', d[1] = 'M', d[10] = 54, d[14] = 40, d[18] = 8, d[22] = 8, d[26] = 1, d[28] = 24;
        for (size_t p = 54; p < d.size(); p += 3) d[p] = b, d[p + 1] = g, d[p + 2] = r;
        return d;
    };
    std::vector<uint8_t> mask = bmp(128, 128, 128);
    mask[2] = 0x38;
    mask[34] = 0x77;
    files::writeFileAtomic(base + "/data/openzk/x.bmp", bmp(255, 0, 0));
    files::writeFileAtomic(base + "/data/openzk/xa.bmp", mask);
    make(base);
    const TTexture t = app->readTexture(40, "", true, "\\data\\openzk\\x.bmp");
    ASSERT_EQ(t.rgba.size(), 8u * 8u * 4u);
    EXPECT_EQ(t.rgba[3], 128) << "the mask's value is the alpha";
    files::Bytes after;
    files::readFile(base + "/data/openzk/xa.bmp", after);
    EXPECT_EQ(after, mask);
    // Without a mask pure red is transparent.
    fs::remove(base + "/data/openzk/xa.bmp");
    EXPECT_EQ(app->readTexture(40, "", true, "\\data\\openzk\\x.bmp").rgba[3], 0);
}

TEST_F(AppTest, TexturesGetIdsFrom40AndANamedTextureLoadsOnce) {
    make();
    int32_t id = 3;
    app->registerTexture(id, "\\data\\openzk\\back.bmp", false);
    EXPECT_GE(id, 40);
    const int uploads = rec->count("gluBuild2DMipmaps") + rec->count("TexImage2D");
    const int32_t first = id;
    app->registerTexture(id, "\\data\\openzk\\back.bmp", false);
    EXPECT_EQ(rec->count("gluBuild2DMipmaps") + rec->count("TexImage2D"), uploads);
    app->registerTexture(id, "\\data\\openzk\\titel.bmp", false);
    EXPECT_EQ(id, first) << "another file replaces the picture in the same id";
    EXPECT_GT(rec->count("gluBuild2DMipmaps") + rec->count("TexImage2D"), uploads);
}

TEST_F(AppTest, GraphicsOptions) {
    make();
    const int32_t gd = app->di_ozkgrafik;
    // The volume list on "Aus" is code 6, on "Ein (100%)" code 1.
    app->setTopIndex(gd, app->opt.gVoice, 1);
    app->setTopIndex(gd, app->opt.gMusic, 6);
    app->setTopIndex(gd, app->opt.gQuality, 6);
    app->applyGraphicsOptions(false);
    EXPECT_EQ(app->appopt.voiceVolume, 6);
    EXPECT_EQ(app->appopt.musicVolume, 1);
    EXPECT_EQ(app->appopt.graphicsQuality, 5);
    EXPECT_EQ(app->appopt.effectDetailAtMost2, 0) << "extreme quality: level 3";
    // A music title changed enables the apply button; a full apply records it.
    app->applyGraphicsOptions(true);
    app->setTopIndex(gd, app->opt.gMusicTitle, 3);
    app->applyGraphicsOptions(false);
    EXPECT_EQ(app->isElementEnabled(gd, app->opt.gApply), 1);
    app->applyGraphicsOptions(true);
    EXPECT_EQ(app->appopt.appliedMusicTitle, 3);
    // Without auxiliary buffers soft shadows are off and disabled.
    app->setChecked(gd, app->opt.gShadow, 1);
    app->setChecked(gd, app->opt.gSoftShadow, 1);
    app->appopt.noAuxBuffers = 1;
    app->applyGraphicsOptions(false);
    EXPECT_EQ(app->isChecked(gd, app->opt.gSoftShadow), 0);
    EXPECT_EQ(app->isElementEnabled(gd, app->opt.gSoftShadow), 0);
    // A speed edit with letters gives the fallback values.
    app->setCaption(app->settingsDialog, app->opt.speedEdits[0], "abc", 0);
    app->applyGraphicsOptions(false);
    EXPECT_EQ(app->appopt.rotationSpeed2, 250);
    EXPECT_FLOAT_EQ(app->appopt.fontSpacing, 1.0f);
}

TEST_F(AppTest, GLVersionAndExtensions) {
    make();
    struct Case {
        const char* version;
        int32_t expected;
    } cases[] = {{"1.5 Mesa", 15}, {"2.1 Mesa 22.3.6", 21}, {"x", 0}, {"4.", 40}};
    for (const Case& c : cases) {
        rec->version = c.version;
        app->probeGLCapabilities(true);
        EXPECT_EQ(app->appopt.glVersion, c.expected) << c.version;
    }
    app->extensionText = "GL_EXT_abc GL_EXT_abcd_more GL_ARB_x";
    EXPECT_TRUE(app->hasGLExtension("GL_EXT_abc"));
    EXPECT_FALSE(app->hasGLExtension("GL_EXT_ab"));
    EXPECT_TRUE(app->hasGLExtension("GL_ARB_x"));
}

// "Vollbild" and "Änderungen übernehmen" in the graphics dialog, with the shipped options (which
// hold no full-screen choice): the list stands on a mode the display offers, the desktop's, and
// the switch asks for it. A mode the display refuses leaves the program running in its window,
// the window options back, and says so in the program's language, in a box and in the error log.
TEST_F(AppTest, FullScreenTakesAListedModeAndARefusedOneKeepsTheProgramInItsWindow) {
    for (const bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "refused" : "taken");
        ws.log.clear();
        ws.fullScreenRefused = refused;
        ws.desktopWidth = 1024, ws.desktopHeight = 768, ws.desktopBits = 32;
        events.clear();
        logLines.clear();
        frames = 0;
        stopAfter = 8;
        make();
        app->localizemess();  // as the shell does at its init
        testsupport::RecordingMsgBox boxes;
        const int32_t gd = app->di_ozkgrafik;
        int32_t chosen = 0;
        bool fullScreenAfter = false, windowChecked = false, fullChecked = true;
        int reloadsBefore = 0;
        onFrame = [&](int frame) {
            if (frame == 2) {
                chosen = app->getTopIndex(gd, app->opt.gFullList);
                app->showGraphicsPage();
                app->activateElement(gd, app->opt.gFullScreen);
                app->applyGraphicsOptions(false);
                reloadsBefore = count(ecLoadTextures);
                app->activateElement(gd, app->opt.gApply);
            }
            if (frame == 4) {
                fullScreenAfter = app->fullScreenActive != 0;
                windowChecked = app->isChecked(gd, app->opt.gWindow) != 0;
                fullChecked = app->isChecked(gd, app->opt.gFullScreen) != 0;
            }
        };
        ws.push(EventType::Paint);
        EXPECT_EQ(app->run(), 0);
        EXPECT_EQ(frames, stopAfter) << "the program went on to its close";
        EXPECT_EQ(chosen, app->fullScreen->findMode(1024, 768, 32));
        EXPECT_EQ(app->getListEntry(gd, app->opt.gFullList, chosen), "1024 x 768, 32 Bit");
        EXPECT_TRUE(ws.logged("enterFullScreen 1024x768x32"));
        EXPECT_EQ(fullScreenAfter, !refused);
        if (!refused) {
            EXPECT_EQ(boxes.count(), 0u);
            continue;
        }
        EXPECT_TRUE(windowChecked);
        EXPECT_FALSE(fullChecked);
        EXPECT_GT(count(ecLoadTextures), reloadsBefore) << "the new context's textures";
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.shown()[0].caption, "Vollbild");
        EXPECT_EQ(boxes.shown()[0].text,
                  "Der Vollbildmodus 1024 x 768, 32 Bit ließ sich nicht einstellen. Das Spiel läuft im "
                  "Fenster weiter.");
        EXPECT_TRUE(std::any_of(logLines.begin(), logLines.end(), [&](const std::string& l) {
            return l.find(boxes.shown()[0].text) != std::string::npos;
        }));
    }
}

// A wide full-screen mode, ticked in the graphics dialog or saved by the run before: the picture
// fills the whole mode in its own aspect, and every texture the dialogs draw with (the fonts and
// the surfaces too) is loaded into the new context, which starts without any.
TEST_F(AppTest, FullScreenFillsTheWholeModeWithEveryTextureInItsNewContext) {
    ws.desktopWidth = 1920, ws.desktopHeight = 1080, ws.desktopBits = 32;
    ws.modes = {{1024, 768, 32}, {1280, 720, 32}, {1920, 1080, 32}};
    ws.contextMade = [this] {
        rec->textureSizes.clear();
        rec->textureFormats.clear();
    };
    testsupport::RecordingMsgBox boxes;
    struct Seen {
        bool active = false;
        std::array<int32_t, 4> viewport{}, glViewport{};
        int32_t clientWidth = 0, clientHeight = 0;
        double aspect = 0;
        std::vector<std::string> missing;  // textures the context lacks
    };
    auto look = [&] {
        Seen s;
        s.active = app->fullScreenActive != 0;
        s.viewport = {app->viewportRect[0], app->viewportRect[1], app->viewportRect[2], app->viewportRect[3]};
        s.glViewport = rec->viewport;
        s.clientWidth = app->clientWidth, s.clientHeight = app->clientHeight;
        s.aspect = app->aspect;
        auto need = [&](const std::string& what, int32_t id) {
            if (rec->textureSizes.count(static_cast<GLuint>(id)) == 0) s.missing.push_back(what);
        };
        need("the framework font", app->texFont);
        need("the element atlas", app->texElements);
        for (int n : {0, 1, 2, 3}) need("font " + std::to_string(n), ui::skin().fonts[n].fontTexture);
        for (int n = 0; n < ui::kSurfaces; ++n)
            if (ui::skin().surfaces[n] != 0) need("surface " + std::to_string(n), ui::skin().surfaces[n]);
        return s;
    };
    auto expectWholeMode = [&](const Seen& s, const char* how) {
        SCOPED_TRACE(how);
        EXPECT_TRUE(s.active);
        EXPECT_TRUE(ws.logged("enterFullScreen 1280x720x32"));
        EXPECT_EQ(s.viewport, (std::array<int32_t, 4>{0, 0, 1280, 720}));
        EXPECT_EQ(s.glViewport, (std::array<int, 4>{0, 0, 1280, 720}));
        EXPECT_EQ(s.clientWidth, 1280);
        EXPECT_EQ(s.clientHeight, 720);
        EXPECT_NEAR(s.aspect, 16.0 / 9.0, 1e-9);
        EXPECT_TRUE(s.missing.empty()) << "lost with the old context: " << ::testing::PrintToString(s.missing);
    };

    // 1. Ticked in the dialog, the 1280 x 720 mode chosen, applied; the program closes after.
    stopAfter = 6;
    make();
    app->localizemess();
    const int32_t gd = app->di_ozkgrafik;
    Seen ticked;
    onFrame = [&](int frame) {
        if (frame == 2) {
            ASSERT_FALSE(app->fullScreenActive);
            app->showGraphicsPage();
            app->activateElement(gd, app->opt.gFullScreen);
            app->setTopIndex(gd, app->opt.gFullList, app->fullScreen->findMode(1280, 720, 32));
            app->applyGraphicsOptions(false);
            app->activateElement(gd, app->opt.gApply);
        }
        if (frame == 4) ticked = look();
    };
    ws.push(EventType::Paint);
    EXPECT_EQ(app->run(), 0);
    expectWholeMode(ticked, "ticked in the dialog");
    app.reset();

    // 2. The next start comes up in that mode.
    ws.log.clear();
    events.clear();
    frames = 0;
    make();
    Seen saved;
    onFrame = [&](int frame) {
        if (frame == 2) saved = look();
    };
    ws.push(EventType::Paint);
    EXPECT_EQ(app->run(), 0);
    expectWholeMode(saved, "saved by the run before");
    EXPECT_EQ(boxes.count(), 0u);
}

// Back from full screen to the window through the dialog, by either of its buttons ("Fenster"
// ticked, then apply or back): the window gets a context of its own again, which starts without
// textures, so every picture is loaded into it once more and the application is told to load its
// own (the card design, the chips, the portraits).
TEST_F(AppTest, BackFromFullScreenTheWindowsNewContextHasEveryTexture) {
    ws.desktopWidth = 1920, ws.desktopHeight = 1080, ws.desktopBits = 32;
    ws.modes = {{1024, 768, 32}, {1280, 720, 32}, {1920, 1080, 32}};
    int contexts = 0;
    ws.contextMade = [&] {
        ++contexts;
        rec->textureSizes.clear();
        rec->textureFormats.clear();
    };
    testsupport::RecordingMsgBox boxes;
    stopAfter = 8;
    for (const bool apply : {true, false}) {
        SCOPED_TRACE(apply ? "apply" : "back");
        if (app) app.reset();
        ws.log.clear();
        events.clear();
        frames = 0;
        make();
        app->localizemess();
        const int32_t gd = app->di_ozkgrafik;
        bool fullAtFrame4 = true, windowAtFrame6 = false;
        int contextsInWindow = 0, reloadsBefore = 0, reloadsAfter = 0;
        std::vector<std::string> missing;
        onFrame = [&](int frame) {
            if (frame == 2) {
                app->showGraphicsPage();
                app->activateElement(gd, app->opt.gFullScreen);
                app->setTopIndex(gd, app->opt.gFullList, app->fullScreen->findMode(1280, 720, 32));
                app->applyGraphicsOptions(false);
                app->activateElement(gd, app->opt.gApply);
            }
            if (frame == 4) {
                fullAtFrame4 = app->fullScreenActive != 0;
                reloadsBefore = count(ecLoadTextures);
                contextsInWindow = contexts;
                app->showGraphicsPage();
                app->activateElement(gd, app->opt.gWindow);
                app->applyGraphicsOptions(false);
                app->activateElement(gd, apply ? app->opt.gApply : app->opt.gBack);
            }
            if (frame == 6) {
                windowAtFrame6 = app->fullScreenActive == 0;
                reloadsAfter = count(ecLoadTextures);
                auto need = [&](const std::string& what, int32_t id) {
                    if (rec->textureSizes.count(static_cast<GLuint>(id)) == 0) missing.push_back(what);
                };
                need("the framework font", app->texFont);
                need("the element atlas", app->texElements);
                for (int n : {0, 1, 2, 3}) need("font " + std::to_string(n), ui::skin().fonts[n].fontTexture);
                for (int n = 0; n < ui::kSurfaces; ++n)
                    if (ui::skin().surfaces[n] != 0) need("surface " + std::to_string(n), ui::skin().surfaces[n]);
            }
        };
        ws.push(EventType::Paint);
        EXPECT_EQ(app->run(), 0);
        ASSERT_TRUE(fullAtFrame4);
        EXPECT_TRUE(windowAtFrame6);
        EXPECT_GT(contexts, contextsInWindow) << "the window made a context of its own";
        EXPECT_TRUE(missing.empty()) << "lost with the full-screen context: " << ::testing::PrintToString(missing);
        EXPECT_GT(reloadsAfter, reloadsBefore) << "the application loads its own textures into the new context";
    }
    EXPECT_EQ(boxes.count(), 0u);
}

TEST_F(AppTest, DisplayModesAreFilteredAndAspectClassesChosen) {
    ws.modes = {{640, 480, 16}, {640, 480, 16}, {640, 480, 32}, {320, 200, 32}, {800, 600, 24}, {1024, 768, 32}};
    make();
    ASSERT_EQ(app->fullScreen->count(), 3);
    EXPECT_EQ(app->fullScreen->findMode(1024, 768, 32), 3);
    EXPECT_EQ(app->fullScreen->findMode(800, 600, 24), 0);
    struct Case {
        int32_t w, h;
        uint8_t fitted, c169, c54;
        float factor;
    } cases[] = {{1000, 600, 1, 0, 0, 1000.0f / 600}, {1280, 1024, 0, 0, 1, 1.25f}, {1280, 720, 0, 1, 0, 16.0f / 9},
                 {800, 600, 0, 0, 0, 4.0f / 3}};
    for (const Case& c : cases) {
        ws.width = c.w, ws.height = c.h;
        app->onResize();
        EXPECT_EQ(app->aspectFitted, c.fitted) << c.w;
        EXPECT_EQ(app->aspect169, c.c169) << c.w;
        EXPECT_EQ(app->aspect54, c.c54) << c.w;
        EXPECT_NEAR(app->appopt.aspectFactor, c.factor, 1e-4) << c.w;
    }
}

}  // namespace

namespace {

// Socket events come with the window's messages, so a frame run inside a wait delivers them too.
TEST_F(AppTest, TheMessageProcessingRaisesTheSocketsEvents) {
    make();
    platform::UdpSocket sender, listener;
    ASSERT_TRUE(sender.open("127.0.0.1", 0, false));
    ASSERT_TRUE(listener.open("127.0.0.1", 0, false));
    int datagrams = 0;
    listener.setReadEvent([&] {
        std::vector<uint8_t> d;
        std::string from;
        uint16_t port = 0;
        if (listener.receive(d, from, port)) ++datagrams;
    });
    const uint8_t hello[2] = {'h', 'i'};
    ASSERT_TRUE(sender.sendTo("127.0.0.1", listener.port(), hello, 2));
    EXPECT_TRUE(testsupport::waitFor([&] {
        app->processMessages();
        return datagrams == 1;
    }));
}

}  // namespace
