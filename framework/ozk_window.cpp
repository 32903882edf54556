// The window, the OpenGL context, lights and camera, the viewport and aspect classes, the window
// sizes, full screen and the swap.
#include <algorithm>
#include <cmath>

#include "core/base/errlog.h"
#include "core/base/msgbox.h"
#include "framework/ozkapp.h"
#include "framework/ozkint.h"
#include "platform/gl.h"

using ozkint::rounded;

// --- Display modes ------------------------------------------------------------------------------

tFullScreen::tFullScreen(platform::WindowSystem& ws) : ws_(ws) {
    modes_.assign(1, platform::DisplayMode{});
    for (const platform::DisplayMode& m : ws_.displayModes()) {
        if (m.width == 0 || m.width > 4000 || m.width < 512 || (m.bits != 16 && m.bits != 32)) continue;
        // Modes that differ only in refresh rate stand next to each other.
        if (modes_.size() > 1 && modes_.back() == m) continue;
        modes_.push_back(m);
    }
}

tFullScreen::~tFullScreen() { restore(); }

int32_t tFullScreen::findMode(int32_t width, int32_t height, int32_t bits) const {
    for (int32_t i = 1; i <= count(); ++i)
        if (modes_[i].width == width && modes_[i].height == height && modes_[i].bits == bits) return i;
    return 0;
}

bool tFullScreen::setMode(const platform::DisplayMode& m, bool hideCursor) {
    if (!hasMode(m)) {
        ws_.beep();
        return false;
    }
    if (!active) ws_.getBounds(savedLeft_, savedTop_, savedWidth_, savedHeight_);
    active = ws_.enterFullScreen(m) ? 1 : 0;
    if (active && hideCursor) ws_.showCursor(false);
    return active != 0;
}

void tFullScreen::restore() {
    if (!active) return;
    ws_.leaveFullScreen();
    ws_.setBounds(savedLeft_, savedTop_, savedWidth_, savedHeight_);
    ws_.show();
    ws_.showCursor(true);
    active = 0;
}

// --- Context ------------------------------------------------------------------------------------

void TOZKApplication::setupGL(int32_t width, int32_t height) {
    auto& g = gl::t();
    // 1, 2. The desktop depth; 8 bits or fewer cannot carry the program.
    int32_t dw = 0, dh = 0;
    ws_.desktop(dw, dh, savedColourDepth);
    if (savedColourDepth <= 8) {
        glFailed = 1;
        depthChanged = 0;
        return;
    }
    // 3. Pixel format and context.
    std::string error;
    // Counted over the process: another application's context is another context too.
    static uint32_t contexts = 0;
    glContextGeneration = ++contexts;
    if (!ws_.createContext(&error)) throw platform::WindowSystemError(error);
    appopt.colourBits = ws_.colourBits();
    // 4. Initial state.
    g.ClearColor(0, 0, 0, 1);
    g.ClearDepth(1);
    g.Enable(GL_CULL_FACE);
    g.ShadeModel(GL_SMOOTH);
    const GLfloat provisional[4] = {1, 1, 1, 1};
    g.Lightfv(GL_LIGHT0, GL_DIFFUSE, provisional);
    g.Enable(GL_LIGHT0);
    setupLights();
    g.DepthFunc(GL_LEQUAL);
    g.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    g.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    g.Enable(GL_DEPTH_TEST);
    g.Disable(GL_BLEND);
    g.Disable(GL_ALPHA_TEST);
    g.ColorMaterial(GL_FRONT_AND_BACK, GL_DIFFUSE);
    g.Enable(GL_COLOR_MATERIAL);
    if (!appopt.wireframePass) g.Enable(GL_TEXTURE_2D);
    g.Enable(GL_LIGHTING);
    g.Enable(GL_LIGHT0);
    g.Enable(GL_LIGHT1);
    // 5. The options dialog's OpenGL switches.
    auto choice = [&](int32_t e) { return isElement(settingsDialog, e) ? getTopIndex(settingsDialog, e) : 1; };
    appopt.glCullFace = choice(opt.glLists[0]);
    appopt.glDepthTest = choice(opt.glLists[1]);
    appopt.glColourMaterial = choice(opt.glLists[2]);
    appopt.glBlend = choice(opt.glLists[3]);
    appopt.glMaterial = choice(opt.glLists[4]);
    appopt.glStencil = choice(opt.glLists[5]);
    appopt.glTest16Bit = choice(opt.glLists[6]);
    if (appopt.glCullFace == 1) g.Enable(GL_CULL_FACE); else g.Disable(GL_CULL_FACE);
    if (appopt.glDepthTest == 1) g.Enable(GL_DEPTH_TEST); else g.Disable(GL_DEPTH_TEST);
    static const GLenum materials[7] = {0, 0, GL_EMISSION, GL_AMBIENT, GL_DIFFUSE, GL_SPECULAR, GL_AMBIENT_AND_DIFFUSE};
    if (appopt.glColourMaterial <= 1 || appopt.glColourMaterial > 6) {
        g.Disable(GL_COLOR_MATERIAL);
    } else {
        g.ColorMaterial(GL_FRONT_AND_BACK, materials[appopt.glColourMaterial]);
        g.Enable(GL_COLOR_MATERIAL);
    }
    appopt.blendDisabled = appopt.glBlend != 1;
    // 6. Fog.
    g.Enable(GL_FOG);
    g.Fogi(GL_FOG_MODE, GL_LINEAR);
    g.Fogf(GL_FOG_START, 12);
    g.Fogf(GL_FOG_END, 40);
    // 7. Viewport and camera.
    setViewport(width, height);
    g.gluLookAt(0, 50, 20, 0, 10, -30, 0, 1, 0);
}

void TOZKApplication::setupLights() {
    auto& g = gl::t();
    const GLfloat position[4] = {0.6f, 3.2f, 15, 1};
    const GLfloat d0[4] = {0.85f, 0.85f, 0.85f, 0.85f}, a0[4] = {0.35f, 0.35f, 0.35f, 0.35f};
    const GLfloat dir0[3] = {0, -0.15f, -1};
    g.Lightfv(GL_LIGHT0, GL_POSITION, position);
    g.Lightfv(GL_LIGHT0, GL_DIFFUSE, d0);
    g.Lightfv(GL_LIGHT0, GL_SPECULAR, d0);
    g.Lightfv(GL_LIGHT0, GL_AMBIENT, a0);
    g.Lightfv(GL_LIGHT0, GL_SPOT_DIRECTION, dir0);
    g.Lightf(GL_LIGHT0, GL_SPOT_EXPONENT, 128);
    g.Lightf(GL_LIGHT0, GL_SPOT_CUTOFF, 10);
    const GLfloat zero[4] = {0, 0, 0, 0}, a1[4] = {0.2f, 0.2f, 0.2f, 0.2f};
    const GLfloat dir1[3] = {0, 0.15f, 0.3f};
    g.Lightfv(GL_LIGHT1, GL_POSITION, position);
    g.Lightfv(GL_LIGHT1, GL_DIFFUSE, zero);
    g.Lightfv(GL_LIGHT1, GL_SPECULAR, zero);
    g.Lightfv(GL_LIGHT1, GL_AMBIENT, a1);
    g.Lightfv(GL_LIGHT1, GL_SPOT_DIRECTION, dir1);
}

void TOZKApplication::releaseGLContext() {
    ws_.deleteContext();
    // Textures die with their context.
    workTextures[0] = workTextures[1] = 0;
    workWidth = workHeight = 0;
}

// --- The window ---------------------------------------------------------------------------------

void TOZKApplication::InitWindow(int32_t width, int32_t height) {
    // 1. Size and state.
    glFailed = depthChanged = 0;
    windowWidth = width;
    windowHeight = height;
    ws_.restore();
    placeWindow();
    // 2. Full screen or the window.
    if (appopt.fullScreen) {
        setFullScreenMode(-1, true);
    } else {
        int32_t l = 0, t = 0, w = 0, h = 0;
        ws_.getBounds(l, t, w, h);
        setupGL(w > 0 ? w : width, h > 0 ? h : height);
        if (!glFailed) setWindowMode();
    }
    // 3, 4. Capabilities, the framework textures, the viewport.
    if (glFailed) return;
    probeGLCapabilities(true);
    loadFrameworkTextures(appopt.skinFolder);
    int32_t l = 0, t = 0, w = 0, h = 0;
    ws_.getBounds(l, t, w, h);
    setViewport(w, h);
}

void TOZKApplication::placeWindow() { ws_.setBounds(windowLeft, windowTop, windowWidth, windowHeight); }

void TOZKApplication::minimiseFromButton() {
    if (idleCount == 0) {
        takeIdleSnapshot();
        if (!betaMode && !throttleOff) resuming = 1;
        idleCount = 1;
        resumeDelay = 500;
    }
    ws_.minimise();
}

void TOZKApplication::setViewport(int32_t width, int32_t height) {
    auto& g = gl::t();
    // 1. Not taller than the screen.
    int32_t sw = 0, sh = 0, bits = 0;
    ws_.desktop(sw, sh, bits);
    height = std::min(height, sh);
    // 2. The aspect of the class.
    double a = 4.0 / 3.0;
    if (aspectFitted)
        a = std::clamp(height > 0 ? static_cast<double>(width) / height : 4.0 / 3.0, 1.25, 2.0);
    else if (aspect169)
        a = 16.0 / 9.0;
    else if (aspect1610)
        a = 1.6;
    const bool changed = a != aspect;
    aspect = a;
    screenAspect = a;
    if (changed) refitDialogs();
    // 3. The normal window state keeps the aspect.
    if (!fullScreenActive && !ws_.isMinimised()) width = rounded(height * aspect);
    // 4. The client size.
    clientWidth = width;
    clientHeight = height;
    windowed = !fullScreenActive;
    // 5. The 5:4 class draws 4:3 on a 5:4 area.
    if (aspect54) width = rounded(height * 5.0 / 4.0);
    // 6. Viewport and projection.
    g.Viewport(0, 0, width, height);
    viewportRect[0] = viewportRect[1] = 0;
    viewportRect[2] = width;
    viewportRect[3] = height;
    g.MatrixMode(GL_PROJECTION);
    g.LoadIdentity();
    g.gluPerspective(fieldOfView / 4.0 * 3.0, aspect, 1, 50);
    g.MatrixMode(GL_MODELVIEW);
    g.LoadIdentity();
    // 7. The blur's work textures follow the size.
    if (workTextures[0] == 0 || width != workWidth || height != workHeight) createWorkTextures();
}

void TOZKApplication::clampWindowSize() {
    if (fullScreenActive) return;
    int32_t sw = 0, sh = 0, bits = 0;
    ws_.desktop(sw, sh, bits);
    windowWidth = std::max(windowWidth, 400);
    windowHeight = std::max(windowHeight, 300);
    if (windowHeight > sh) {
        windowHeight = sh;
        windowWidth = rounded(windowHeight * appopt.aspectFactor);
    }
}

void TOZKApplication::onResize() {
    ws_.getBounds(windowLeft, windowTop, windowWidth, windowHeight);
    // 1. Limits.
    clampWindowSize();
    // 2, 3. The aspect class and the layout offsets.
    chooseAspectClass();
    // 4. Only a running program corrects the window.
    if (state == 0 || state == 1 || state == 3) return;
    // A full screen is the mode's size, whatever its aspect: the picture fills it as it is.
    if (fullScreenActive) {
        setViewport(windowWidth, windowHeight);
        return;
    }
    // 5. Towards the factor.
    state = 1;
    const double factor = appopt.aspectFactor;
    const double h = (windowHeight + windowWidth / factor) / 2;
    windowHeight = rounded(h);
    windowWidth = rounded(h * factor);
    // 6. Near the screen's size: onto its edges.
    int32_t sw = 0, sh = 0, bits = 0;
    ws_.desktop(sw, sh, bits);
    if (windowTop + windowHeight > sh - 30 || windowLeft + windowWidth > sw - 30) {
        if (sw - (windowLeft + windowWidth) < 10) windowWidth = sw - windowLeft;
        if (sh - (windowTop + windowHeight) < 10) windowHeight = sh - windowTop;
        windowWidth = std::min(sw, windowWidth);
        windowHeight = std::min(rounded(windowWidth / factor), sh);
        windowWidth = rounded(windowHeight * factor);
    }
    // 7. Limits, state, viewport, the options' size labels.
    clampWindowSize();
    placeWindow();
    state = 2;
    setViewport(windowWidth, windowHeight);
    if (isElement(settingsDialog, opt.widthLabel)) setCaption(settingsDialog, opt.widthLabel, std::to_string(windowWidth), 0);
    if (isElement(settingsDialog, opt.heightLabel))
        setCaption(settingsDialog, opt.heightLabel, std::to_string(windowHeight), 0);
}

void TOZKApplication::chooseAspectClass() {
    // 2. The aspect class.
    const double r = windowWidth > 0 ? static_cast<double>(windowHeight) / windowWidth : 0.75;
    const double d43 = std::fabs(r - 0.75), d169 = std::fabs(r - 0.5625), d1024 = std::fabs(r - 0.5859375),
                 d1610 = std::fabs(r - 0.625), d54 = std::fabs(r - 0.8);
    const double before = aspect;
    aspect169 = aspect1610 = aspect54 = aspectFitted = appopt.aspect43 = 0;
    const double wh = windowHeight > 0 ? static_cast<double>(windowWidth) / windowHeight : 4.0 / 3.0;
    if (d1024 > 0.06 && d1610 > 0.06 && d169 > 0.06 && d43 > 0.06) {
        aspectFitted = 1;
        appopt.aspectFactor = static_cast<float>(std::clamp(wh, 1.25, 2.0));
    } else if (d1024 < d1610 && d1024 < d169) {
        aspectFitted = 1;
        appopt.aspectFactor = static_cast<float>(wh);
    } else if (d54 < d1610 && d54 < d43 && d54 < d169) {
        aspect54 = 1;
        appopt.aspectFactor = 1.25f;
    } else if (d43 < d1610 && d43 < d169) {
        appopt.aspect43 = 1;
        appopt.aspectFactor = 4.0f / 3.0f;
    } else if (d169 < d1610) {
        aspect169 = 1;
        appopt.aspectFactor = 16.0f / 9.0f;
    } else if (d1610 < 0.015) {
        aspect1610 = 1;
        appopt.aspectFactor = 1.6f;
    } else {
        aspectFitted = 1;
        appopt.aspectFactor = static_cast<float>(std::clamp(wh, 1.25, 2.0));
    }
    aspect1024x600 = d1024 < d1610 && d1024 < d169 && d1024 <= 0.06;
    // 3. Layout offsets.
    if (appopt.aspect43 || aspect54) {
        appopt.layoutOffset1 = 2, appopt.layoutOffset2 = 1, appopt.layoutOffset3 = 0;
    } else if (aspectFitted) {
        appopt.layoutOffset1 = rounded(before * 78.75 * 2.4 - 140);
        appopt.layoutOffset2 = rounded(before * 61.875 * 2.4 - 110);
        appopt.layoutOffset3 = rounded(before * -16.875 * 2.4 + 30);
    } else if (aspect169) {
        appopt.layoutOffset1 = 140, appopt.layoutOffset2 = 110, appopt.layoutOffset3 = -30;
    } else {
        appopt.layoutOffset1 = 90, appopt.layoutOffset2 = 68, appopt.layoutOffset3 = -20;
    }
}

void TOZKApplication::setWindowMode() {
    applyGraphicsOptions(false);
    appopt.appliedWindowSizeIndex = appopt.windowSizeIndex;
    applyGraphicsOptions(false);
    const int32_t index = std::clamp(appopt.windowSizeIndex, 1, 27);
    int32_t height = windowSizes[index].height, width = windowSizes[index].width;
    if (height < 200) height = 480;
    int32_t sw = 0, sh = 0, bits = 0;
    ws_.desktop(sw, sh, bits);
    if (sw < width) {
        const double ratio = static_cast<double>(windowSizes[index].width) / windowSizes[index].height;
        width = sw;
        height = rounded(width / ratio);
    }
    windowWidth = width;
    windowHeight = height;
    if (windowLeft + windowWidth > sw) windowLeft = 0;
    const bool leftFullScreen = fullScreenActive != 0;
    if (leftFullScreen) {
        fullScreen->restore();
        fullScreenActive = 0;
        // The context is made anew for the window.
        releaseGLContext();
        setupGL(windowWidth, windowHeight);
    }
    windowHeight = fitWindowHeight(windowHeight);
    if (state != 3) state = 1;
    placeWindow();
    if (state != 3) state = 2;
    onResize();
    // The new context starts without textures, whichever button left full screen: every picture is
    // loaded into it again and the application told, as on the way in.
    if (leftFullScreen && !glFailed) loadFrameworkTextures(appopt.skinFolder);
    updateInfoPanel();
}

int32_t TOZKApplication::fitWindowHeight(int32_t height) {
    int32_t sw = 0, sh = 0, bits = 0;
    ws_.desktop(sw, sh, bits);
    for (int guard = 0; guard < 27 && sh < height + windowTop; ++guard) {
        windowLeft = windowTop = 0;
        if (sh >= height) break;
        if (appopt.windowSizeIndex > 1) {
            --appopt.windowSizeIndex;
            if (isElement(di_ozkgrafik, opt.gWindowList)) {
                diags.dialogs[di_ozkgrafik].elements[opt.gWindowList].TopIndex =
                    static_cast<int16_t>(appopt.windowSizeIndex);
                setCaption(di_ozkgrafik, opt.gWindowList, getListEntry(di_ozkgrafik, opt.gWindowList, appopt.windowSizeIndex), 0);
            }
        }
        height = windowSizes[std::clamp(appopt.windowSizeIndex, 1, 27)].height;
        if (appopt.windowSizeIndex <= 1) break;
    }
    return height;
}

void TOZKApplication::setFullScreenMode(int32_t index, bool showErrors) {
    // 1. The chosen mode and options (read first: at the start nothing has read the dialog's
    // choice into the options yet).
    applyGraphicsOptions(false);
    if (index == -1) index = appopt.fullScreenModeIndex;
    appopt.appliedWindowSizeIndex = appopt.windowSizeIndex;
    if (state != 3) state = 1;
    // 2. Switch.
    std::string error;
    platform::DisplayMode m;
    try {
        if (index < 1 || index > fullScreen->count()) throw platform::WindowSystemError("there is no display mode " + std::to_string(index));
        m = fullScreen->mode(index);
        releaseGLContext();
        if (fullScreen->active) fullScreen->restore();
        windowLeft = windowTop = 0;
        windowWidth = m.width;
        windowHeight = m.height;
        placeWindow();
        setupGL(m.width, m.height);
        // 3. On success full screen, else the error.
        if (!glFailed) {
            if (fullScreen->setMode(m, true)) {
                fullScreenActive = 1;
                ws_.raise();
                // The picture fills the mode in the mode's aspect. The context's viewport was set
                // while the window still kept the old aspect, and a window that had the mode's size
                // already gets no resize event.
                chooseAspectClass();
                setViewport(m.width, m.height);
            } else {
                error = "Could not change screen resolution to " + std::to_string(m.width) + " x " + std::to_string(m.height);
            }
        } else {
            fullScreenActive = 0;
        }
    } catch (const std::exception& e) {
        error = e.what();
    }
    // 4. A refused switch: the program goes on in its window and says so.
    if (!error.empty() && showErrors) {
        stayInWindow(index, error);
        return;
    }
    // 5. Textures anew.
    if (showErrors && !glFailed) {
        loadFrameworkTextures(appopt.skinFolder);
        ws_.showCursor(true);
    }
    if (state != 3) state = 2;
    updateInfoPanel();
}

void TOZKApplication::stayInWindow(int32_t index, const std::string& reason) {
    const int32_t gd = di_ozkgrafik;
    const std::string mode =
        isElement(gd, opt.gFullList) && index >= 1 ? getListEntry(gd, opt.gFullList, index) : "";
    // The window options, so that the next start comes up in the window too.
    appopt.fullScreen = 0;
    if (isElement(gd, opt.gFullScreen)) {
        setChecked(gd, opt.gWindow, 1);
        setChecked(gd, opt.gFullScreen, 0);
        setElementEnabled(gd, opt.gFullList, 0);
        setElementEnabled(gd, opt.gWindowList, 1);
    }
    // The window as it was chosen, with a context of its own and every texture loaded anew (the
    // switch took the old context and its textures with it).
    fullScreenActive = 0;
    if (fullScreen->active) fullScreen->restore();
    windowLeft = windowTop = 0;
    releaseGLContext();
    const WindowSize& size = windowSizes[std::clamp(appopt.windowSizeIndex, 1, 27)];
    setupGL(size.width, size.height);
    if (state != 3) state = 2;
    setWindowMode();
    applyGraphicsOptions(true);
    if (!glFailed) loadFrameworkTextures(appopt.skinFolder);
    ws_.showCursor(true);
    saveFrameworkOptions();
    const TOZKMessageRec message = getMessage(kFullScreenRefusedMessage);
    const std::string title = message.title.str();
    std::string text = message.text.str();
    if (const size_t at = text.find("%1"); at != std::string::npos) text.replace(at, 2, mode);
    if (text.empty()) text = reason;  // no message file: the reason at least
    errlog::line(title + ": " + text + " (" + reason + ")");
    msgbox::messageBox(text, title, msgbox::kKindOk);
}

void TOZKApplication::restoreDisplayAtExit() {
    state = 2;
    if (fullScreen->active) fullScreen->restore();
    fullScreenActive = 0;
    state = 3;
}

void TOZKApplication::updateInfoPanel() {
    for (int32_t e = 2; e <= 4; ++e)
        if (isElement(infoPanel, e) && e <= diags.dialogs[infoPanel].count) setElementShown(infoPanel, e, !fullScreenActive);
}

// The desktop's depth is the desktop's business here: the program never changes it.
bool TOZKApplication::changeDesktopDepth(int32_t) { return false; }

// --- Swap control -------------------------------------------------------------------------------

void TOZKApplication::probeSwapControl(uint8_t mode) {
    const GLubyte* ext = gl::t().GetString(GL_EXTENSIONS);
    extensionText = ext ? reinterpret_cast<const char*>(ext) : "";
    if (ws_.swapControl()) {
        swapControl = 1;
        wantedSwapMode = mode;
    }
}

bool TOZKApplication::hasGLExtension(const std::string& name) {
    if (name.empty()) return false;
    for (size_t at = extensionText.find(name); at != std::string::npos; at = extensionText.find(name, at + 1)) {
        const size_t end = at + name.size();
        if (end == extensionText.size()) return true;
        const char c = extensionText[end];
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
        if (!letter) return true;
    }
    return false;
}

void TOZKApplication::swapBuffers() {
    if (appopt.debugView && frameCounter % 200 != 0) return;
    if (swapControl) {
        const int32_t interval = ws_.swapInterval();
        if (wantedSwapMode == 1 && interval != 1) ws_.setSwapInterval(1);
        if (wantedSwapMode == 0 && interval != 0) ws_.setSwapInterval(0);
    }
    ws_.swap();
}
