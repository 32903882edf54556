// The frame routine: bookkeeping, the idle throttle, the render passes, the swap, the messages,
// the first-start frame-rate check and the hover test.
#include <cstdio>

#include "core/base/textseam.h"
#include "framework/ozkapp.h"
#include "framework/ozkint.h"
#include "platform/clock.h"
#include "platform/gl.h"

using ozkint::rounded;

namespace {
// The frame-rate label's longest text: three of a long caption's strings (the fourth holds its end).
constexpr size_t kFrameRateLabelChars = 3 * 255;
}  // namespace

void TOZKApplication::takeIdleSnapshot() {
    const uint32_t now = platform::ticks();
    TOZKFrameRate& s = idleSnapshot;
    for (int i = 1; i <= 5; ++i) s.slots[i] = fpsSlots[i];
    s.position = fpsPosition;
    s.framesPerSecond = framesPerSecond;
    for (int i = 1; i <= 3; ++i) s.history[i] = fpsHistory[i];
    s.frameCounter = frameCounter;
    s.stepClockAge = now - stepClock;
    s.secondClockAge = now - secondClock;
}

bool TOZKApplication::runFrame(uint8_t fromModal) {
    auto& g = gl::t();
    uint32_t now = platform::ticks();

    // 1. Counters.
    ++frameCounter;
    ++totalFrames;

    // 2. One-second step.
    if (now - secondClock > 1000) {
        if (totalFrames > 10000) totalFrames = 0;
        fpsWeighted = 0.4f * framesPerSecond + 0.3f * fpsHistory[1] + 0.2f * fpsHistory[2] + 0.1f * fpsHistory[3];
        fpsHistory[3] = fpsHistory[2];
        fpsHistory[2] = fpsHistory[1];
        fpsHistory[1] = framesPerSecond;
        secondClock = now;
    }

    // 3. 200 ms step.
    if (now - stepClock > 200) {
        remeasureFlag = 10;
        const double e = static_cast<double>(now - stepClock);
        ++fpsPosition;
        if (fpsPosition < 1 || fpsPosition > 5) fpsPosition = 1;
        const float rate = static_cast<float>(frameCounter / (e / 200));
        const float ratio = fpsSlots[fpsPosition] != 0 ? rate / fpsSlots[fpsPosition] : 0;
        if (!(ratio >= 0.7f && ratio <= 1.3f))
            for (int i = 1; i <= 5; ++i) fpsSlots[i] = rate;
        fpsSlots[fpsPosition] = rate;
        framesPerSecond = fpsSlots[1] + fpsSlots[2] + fpsSlots[3] + fpsSlots[4] + fpsSlots[5];
        stepClock = now;
        char value[32];
        std::snprintf(value, sizeof value, "%.2f", static_cast<double>(framesPerSecond));
        if (isElement(settingsDialog, opt.fpsValue)) setCaption(settingsDialog, opt.fpsValue, value, 0);
        if (isElement(infoPanel, 5)) {
            // The pick's list of hits grows with the cards under the pointer (a late trick pile holds
            // dozens): the label shows its start, within what a long caption holds.
            std::string label = std::string("FPS ") + value + " " + debugText();
            if (label.size() > kFrameRateLabelChars) label.resize(kFrameRateLabelChars);
            setCaption(infoPanel, 5, label, 0);
            setElementShown(infoPanel, 5, appopt.showFrameRate);
            diags.dialogs[infoPanel].elements[5].x = 620;
            diags.dialogs[infoPanel].elements[5].y = 0;
        }
        frameCounter = 0;
    }

    // 4. Idle throttle.
    const bool tutorial = hooks.tutorialActive && hooks.tutorialActive();
    if (loopStartTick != 0 && now - loopStartTick > 5000 && (!isAppActive() || minimised) && !appopt.debugView &&
        !appopt.noIdleThrottle && frameCounter % 50 != 0 && !throttleOff && hardwareCheckStart == -1 && !tutorial) {
        platform::sleepMs(100);
        if (idleCount == 0) {
            takeIdleSnapshot();
            resumeDelay = 0;
            if (!betaMode) resuming = 1;
        }
        if (idleCount < 100) ++idleCount;
        // The wait is bounded: a window that never gets the focus cannot hang the program.
        waitForOneMessage(500);
        return true;
    }

    // 5. Resuming.
    const bool network = hooks.networkGame && hooks.networkGame();
    if (isAppActive() && (!minimised || network)) {
        now = platform::ticks();
        if (idleCount > 0) {
            const TOZKFrameRate& s = idleSnapshot;
            stepClock = now - s.stepClockAge;
            secondClock = now - s.secondClockAge;
            resumeTick = now;
        }
        if (resumeTick != 0 && now - resumeTick < 200) {
            const TOZKFrameRate& s = idleSnapshot;
            for (int i = 1; i <= 5; ++i) fpsSlots[i] = s.slots[i];
            fpsPosition = s.position;
            framesPerSecond = s.framesPerSecond;
            for (int i = 1; i <= 3; ++i) fpsHistory[i] = s.history[i];
        }
        idleCount = 0;
        if (!betaMode && resumeTick != 0 &&
            (now - resumeTick > static_cast<uint32_t>(800 + resumeDelay) ||
             (windowed && now - resumeTick > static_cast<uint32_t>(200 + resumeDelay))))
            resuming = 0;
    }

    // 6. Timed fades.
    if (renderer.updateTimedFades) renderer.updateTimedFades();

    // 7. Render passes: 1 filled, 2 wireframe.
    for (int pass = 1; pass <= 2; ++pass) {
        if (pass == 1 && appopt.skipFilledPass) continue;
        if (pass == 2 && !appopt.wireframePass) continue;
        beginRenderPass(pass);
        const bool drawn = !appopt.debugView || frameCounter % 200 == 0;
        if (drawn && (pass == 1 || appopt.skipFilledPass)) {
            g.Clear(GL_DEPTH_BUFFER_BIT);
            g.Clear(GL_COLOR_BUFFER_BIT);
        }
        if (drawn && renderer.updateFades) renderer.updateFades();
        const uint8_t wire = appopt.wireframePass;
        if (pass == 1) appopt.wireframePass = 0;
        sendEvent(ecFrame, fromModal ? 0 : -2);
        if (pass == 1) appopt.wireframePass = wire;
        if (drawn && pass == 1 && dialogsDrawn && !skipSwap && renderer.drawDialogs) renderer.drawDialogs();
    }

    // 8. The swap.
    if (!skipSwap) swapBuffers();
    skipSwap = 0;

    // 9. A minimised network game keeps its polls but yields.
    if (network && minimised) platform::sleepMs(50);

    // 10. Window messages.
    processMessages();

    // 11. The first-start frame-rate check.
    if (hardwareCheckStart == 1) {
        hardwareCheckStart = static_cast<int32_t>(platform::ticks());
        hardwareCheckFrames = 0;
    }
    if (hardwareCheckStart != -1 && hardwareCheckStart != 1) {
        if (platform::ticks() - static_cast<uint32_t>(hardwareCheckStart) < 2000) {
            ++hardwareCheckFrames;
        } else {
            hardwareCheckStart = -1;
            if (isElement(settingsDialog, opt.folderEdit)) setCaption(settingsDialog, opt.folderEdit, "second", 0);
            if (hardwareCheckFrames < 21) {
                if (textseam::isEnglish())
                    messageBox("HARDWARE-GRAPHICS-ACCELERATION FOR OPENGL POSSIBLY \rNOT ENABLED OR NOT AVAILABLE. "
                               "INSTALL THE LATEST GRAPHICS DRIVER.\r\rGame can only be executed with slow graphical "
                               "performance.\rYou will find help to this problem in the start menu at \"Technical "
                               "Problems\".",
                               "Attention", 0, "", 0, 0);
                else
                    messageBox("HARDWARE-GRAFIKBESCHLEUNIGUNG FÜR OPENGL MÖGLICHERWEISE NICHT AKTIV.\rINSTALLIERE "
                               "DEN NEUESTEN GRAFIKKARTENTREIBER.\r\rDas Spiel kann nur stark ruckelnd ausgeführt "
                               "werden.\rHilfe zu dem Problem findest du im Startmenü unter \"Technische Probleme\".",
                               "Achtung!", 0, "", 0, 0);
            }
        }
    }

    // 12. The debug view draws every 200th frame only.
    if (appopt.debugView && frameCounter % 200 != 0) return true;

    // 13. Hover test.
    mouseX = aspect54 ? rounded(pointerX / 1.25 * 4.0 / 3.0) : pointerX;
    mouseY = pointerY;
    if (isAppActive()) routeMouse(mouseX, mouseY, 1, 1, mouseX == previousMouseX && mouseY == previousMouseY, 0);
    previousMouseX = mouseX;
    previousMouseY = mouseY;
    return true;
}

void TOZKApplication::beginRenderPass(int pass) {
    auto& g = gl::t();
    if (pass == 2) {
        g.PolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        g.Disable(GL_LINE_SMOOTH);
        g.Disable(GL_TEXTURE_2D);
        g.Enable(GL_LIGHTING);
    } else {
        g.PolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        g.Disable(GL_LINE_SMOOTH);
        g.Enable(GL_TEXTURE_2D);
        if (appopt.lightingOff) g.Disable(GL_LIGHTING); else g.Enable(GL_LIGHTING);
    }
    // Under lighting the vertex colours still carry the shading and the alphas (the invisible
    // table surface, the cards' gradients).
    g.Enable(GL_COLOR_MATERIAL);
}
