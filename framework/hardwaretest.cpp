// The first-start hardware test: the video memory and frames counted in test display modes
// choose the graphics options once per installation; two command-line presets force a safe
// window instead.
#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>

#include "framework/ozkapp.h"
#include "platform/clock.h"
#include "platform/gl.h"

namespace {

bool inRanges(int64_t m, const int64_t (*ranges)[2], int count) {
    for (int i = 0; i < count; ++i)
        if (m >= ranges[i][0] && m <= ranges[i][1]) return true;
    return false;
}

// The ranges allow for memory the driver keeps back.
constexpr int64_t kClass64[][2] = {{62, 68},     {126, 134},   {253, 268},  {508, 528},
                                   {1016, 1056}, {1524, 1584}, {2032, 2112}};
constexpr int64_t kClass128[][2] = {{126, 134},   {253, 268},   {508, 528},
                                    {1016, 1056}, {1524, 1584}, {2032, 2112}};
constexpr int64_t kClass256[][2] = {{253, 268}, {508, 528}, {1016, 1056}, {1524, 1584}, {2032, 2112}};

struct ModeSize {
    int32_t width, height, bits;
};

}  // namespace

uint64_t TOZKApplication::queryVideoMemory() {
    return ws_.videoMemory();
}

uint8_t TOZKApplication::hasVideoMemory64(int64_t megabytes) {
    return inRanges(megabytes, kClass64, 7);
}
uint8_t TOZKApplication::hasVideoMemory128(int64_t megabytes) {
    return inRanges(megabytes, kClass128, 6);
}
uint8_t TOZKApplication::hasVideoMemory256(int64_t megabytes) {
    return inRanges(megabytes, kClass256, 5);
}

TOZKApplication::TGraphicsPreset TOZKApplication::choosePreset(const THardwareResult& r, bool auxBuffers) {
    const int32_t i = r.i, j = r.j, k = r.k, p = r.p;
    TGraphicsPreset s;
    s.textureDetail = 2;
    // The first matching row wins.
    if (j >= 150 - p) {
        s.colour32 = s.shadows = 1, s.softPossible = auxBuffers;
        s.resolutionClass = 4, s.quality = j >= 180 - p ? 5 : 4, s.effectsDetail = 2;
    } else if (j >= 100 - p) {
        s.colour32 = s.shadows = 1, s.softPossible = auxBuffers;
        s.resolutionClass = 3;
        s.quality = j >= 130 - p ? 4 : 3;
        s.effectsDetail = j >= 130 - p ? 2 : 1;
    } else if (j >= 50 - p) {
        s.colour32 = s.shadows = 1, s.resolutionClass = 2, s.quality = 2, s.effectsDetail = 1;
    } else if (k >= 160 - p) {
        s.colour32 = 1, s.resolutionClass = 3, s.quality = 4, s.effectsDetail = 1;
    } else if (k >= 80 - p) {
        s.colour32 = 1, s.resolutionClass = 2, s.quality = 3, s.effectsDetail = 1;
    } else if (i >= 90 - p) {
        s.resolutionClass = 2, s.quality = 4, s.effectsDetail = 1;
    } else if (i >= 30) {
        s.resolutionClass = 1, s.quality = 2, s.effectsDetail = 1;
    } else {
        s.resolutionClass = 1, s.quality = 1, s.effectsDetail = 1;
    }
    return s;
}

void TOZKApplication::applyPreset(const TGraphicsPreset& s) {
    const int32_t gd = di_ozkgrafik;
    if (!isDialog(gd) || opt.gFullList == 0) return;
    // 4. Bits and size of the resolution class.
    int32_t bits = s.colour32 ? 32 : 16, width = 640, height = 480;
    if (s.resolutionClass == 4) {
        int32_t desktopBits = 0;
        ws_.desktop(width, height, desktopBits);
    } else if (s.resolutionClass == 3) {
        width = 1024, height = 768;
    } else if (s.resolutionClass == 2) {
        width = 800, height = 600;
    }
    // 5. The nearest listed mode below it.
    int32_t mode = fullScreen->findMode(width, height, bits);
    if (mode == 0 && width > 1024)
        width = 1024, height = 768, mode = fullScreen->findMode(width, height, bits);
    if (mode == 0 && width > 800) width = 800, height = 600, mode = fullScreen->findMode(width, height, bits);
    if (mode == 0 && bits == 32) bits = 16, mode = fullScreen->findMode(width, height, bits);
    if (mode == 0) mode = fullScreen->findMode(640, 480, 16);
    // 6. The graphics dialog.
    const uint8_t full = mode != 0;
    setChecked(gd, opt.gFullScreen, full);
    setElementEnabled(gd, opt.gFullList, full);
    setChecked(gd, opt.gWindow, !full);
    setElementEnabled(gd, opt.gWindowList, !full);
    if (full) {
        setTopIndex(gd, opt.gFullList, mode);
        setCaption(gd, opt.gFullList, getListEntry(gd, opt.gFullList, mode), 0);
        if (s.shadows) {
            setChecked(gd, opt.gShadow, 1);
            setChecked(gd, opt.gMirror, 0);
            // Soft shadows only where the context can hold the shadow image.
            setChecked(gd, opt.gSoftShadow, s.softPossible);
        } else {
            for (int32_t e : {opt.gShadow, opt.gSoftShadow, opt.gMirror})
                setChecked(gd, e, 0);
        }
        const std::pair<int32_t, int32_t> lists[3] = {
            {opt.gTexture, s.textureDetail}, {opt.gQuality, s.quality}, {opt.gEffectDetail, s.effectsDetail}};
        for (const auto& [e, value] : lists) {
            setTopIndex(gd, e, value);
            setCaption(gd, e, getListEntry(gd, e, value), 0);
        }
    }
    applyGraphicsOptions(true);
}

void TOZKApplication::runHardwareTest() {
    const std::string first = args.empty() ? std::string() : args[0];
    const char switchChar = first.size() >= 2 ? first[1] : 0;
    const bool asked = (isElement(settingsDialog, opt.folderEdit) &&
                        getCaptionText(settingsDialog, opt.folderEdit) == "first") ||
                       switchChar == '1' || switchChar == '9';
    if (asked) {
        hardwareCheckStart = 1;
        const int32_t stateBefore = state;
        THardwareResult& r = hardwareResult;
        r = THardwareResult();
        // 1. A context for a bordered window, made and deleted again.
        sendEvent(ecHardwareTestBegin, ecHardwareTestBegin);
        ws_.setBorderless(false);
        bool setupFailed = false;
        try {
            setupGL(windowWidth, windowHeight);
        } catch (const platform::WindowSystemError&) {
            setupFailed = true;
        }
        setupFailed = setupFailed || glFailed;
        releaseGLContext();
        ws_.setBorderless(true);
        sendEvent(ecHardwareTestBegin, ecHardwareTestBegin);
        // Frames drawn by the application for one second; the count.
        auto countFrames = [&](int32_t kind) {
            int32_t n = 0;
            const uint32_t start = platform::ticks();
            while (platform::ticks() - start < 1000 && state != 3) {
                sendEvent(ecHardwareTestFrame, kind);
                swapBuffers();
                ++n;
            }
            return n;
        };
        // A test mode, shown for 200 ms of messages before the frames are counted.
        auto enterMode = [&](int32_t mode, int32_t width, int32_t height) {
            setFullScreenMode(mode, false);
            gl::t().Viewport(0, 0, width, height);
            sendEvent(ecHardwareTestBegin, ecHardwareTestBegin);
            const uint32_t start = platform::ticks();
            for (uint32_t elapsed = 0; elapsed < 200 && state != 3; elapsed = platform::ticks() - start)
                waitForOneMessage(200 - elapsed);
        };
        if (!setupFailed) {
            // 3, 4. The memory shortcut.
            r.megabytes = static_cast<int64_t>(queryVideoMemory() / 1000000);
            const int64_t m = r.megabytes;
            auto firstListed = [&](std::initializer_list<ModeSize> sizes) {
                for (const ModeSize& s : sizes)
                    if (fullScreen->findMode(s.width, s.height, s.bits) != 0) return true;
                return false;
            };
            bool found = false;
            if (hasVideoMemory256(m)) {
                found = firstListed(
                    {{1280, 1024, 32}, {1024, 768, 32}, {800, 600, 32}, {800, 600, 16}, {640, 480, 16}});
                r.p = 0, r.j = std::max(r.j, 200);
            } else if (hasVideoMemory128(m)) {
                found = firstListed({{1024, 768, 32}, {800, 600, 32}, {800, 600, 16}, {640, 480, 16}});
                r.p = 0, r.j = std::max(r.j, 120);
            } else if (hasVideoMemory64(m)) {
                found = firstListed({{800, 600, 32}, {800, 600, 16}, {640, 480, 16}});
                r.p = 0, r.j = std::max(r.j, 60);
            }
            // 5. The timed test.
            if (!(hasVideoMemory64(m) && found)) {
                r.i = r.j = r.k = r.l = 0;
                if (const int32_t mode = fullScreen->findMode(640, 480, 16)) {
                    enterMode(mode, 640, 480);
                    r.i = countFrames(1);
                    setWindowMode();
                }
                if (const int32_t mode = fullScreen->findMode(800, 600, 32)) {
                    enterMode(mode, 800, 600);
                    r.j = countFrames(2);
                    r.k = countFrames(1);
                    if (r.j > 1) r.l = countFrames(3);
                }
                r.p = 0;
                if (r.l > 39 || (hasVideoMemory128(m) && r.l > 27))
                    r.j = 200;
                else if (hasVideoMemory64(m) && r.l > 15)
                    r.j = 120;
                else if (hasVideoMemory64(m))
                    r.p = 8;
            }
            // 6. A machine too slow in the small mode but fast in the big one.
            if (r.i <= 1 && r.j > 1 && r.k > 1) r.i = r.j + r.k + r.l;
        }
        // 7. The choice.
        sendEvent(ecHardwareTestEnd, ecHardwareTestEnd);
        if (!setupFailed) {
            setWindowMode();
            if (switchChar == '9') {
                const std::string br = "\n\r";
                ws_.messageBox("640x480x16:" + std::to_string(r.i) + br + "800x600x32(shadow):" +
                                   std::to_string(r.j) + br + "800x600x32:" + std::to_string(r.k) + br +
                                   "800x600x32(shadowHIGH):" + std::to_string(r.l) + br +
                                   "VideoMemory:" + std::to_string(r.megabytes) + "(" +
                                   std::to_string(r.megabytes / 1000000) + ")",
                               programFileName, false);
            }
            appopt.textureDetail = 2, appopt.graphicsQuality = 2;
            probeGLCapabilities(false);
            preset = choosePreset(r, !appopt.noAuxBuffers);
            applyPreset(preset);
        }
        if (state != 3) state = stateBefore;
    }
    // 8. The command-line presets: a safe window.
    if (switchChar == '2' || switchChar == '3') {
        const int32_t gd = di_ozkgrafik;
        if (!isDialog(gd) || opt.gWindowList == 0) return;
        graphicsPreset = 1;
        setChecked(gd, opt.gWindow, 1);
        setChecked(gd, opt.gFullScreen, 0);
        setElementEnabled(gd, opt.gWindowList, 1);
        setElementEnabled(gd, opt.gFullList, 0);
        int32_t sw = 0, sh = 0, bits = 0;
        ws_.desktop(sw, sh, bits);
        const int32_t size = sw < 800 ? 1 : 3;
        setTopIndex(gd, opt.gWindowList, size);
        setCaption(gd, opt.gWindowList, getListEntry(gd, opt.gWindowList, size), 0);
        if (switchChar == '3') {
            for (int32_t e : {opt.gShadow, opt.gSoftShadow, opt.gMirror})
                setChecked(gd, e, 0);
            const std::pair<int32_t, int32_t> lists[3] = {
                {opt.gTexture, 2}, {opt.gQuality, 3}, {opt.gEffectDetail, 1}};
            for (const auto& [e, value] : lists) {
                setTopIndex(gd, e, value);
                setCaption(gd, e, getListEntry(gd, e, value), 0);
            }
        }
        applyGraphicsOptions(true);
    }
}
