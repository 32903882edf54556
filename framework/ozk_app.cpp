// The application object: construction, the message loop, the start-up inside the first paint,
// quitting, the exception handler and destruction.
#include <cstdio>
#include <exception>
#include <typeinfo>

#include "core/base/textseam.h"
#include "core/cards/gtool.h"
#include "framework/draw_elements.h"
#include "framework/draw_skin.h"
#include "framework/ozkapp.h"
#include "framework/ozkint.h"
#include "framework/ui.h"
#include "platform/clock.h"
#include "platform/instance.h"
#include "platform/paths.h"
#include "platform/socket.h"

TOZKApplication::TOZKApplication(platform::WindowSystem& ws, std::vector<std::string> arguments)
    : args(std::move(arguments)), ws_(ws) {
    install();
    // 1. Clocks and flags.
    loopStartTick = 0;
    baseFolder = "";  // the current folder
    minimised = startingUp = forceQuit = throttleOff = 0;
    // 5. The skin folder and the program's file name.
    appopt.skinFolder = "data\\openzk";
    programFileName = paths::fileNameOf(platform::programPath());
    // The form's window: it exists (hidden) before anything asks the display.
    std::string error;
    if (!ws_.createWindow("cards", 640, 463, &error)) {
        platformMessageBox("The program window cannot be opened: " + error, "Error in " + programFileName);
        throw ProgramHalt{2};
    }
    // 4. Defaults.
    navigationOption = 0;
    displayScale = 1.14f;
    dialogsDrawn = 1;
    betaMode = 0;
    // 7. The vertical field of view.
    fieldOfView = 47;
    // 8. Option defaults: the dialog font and the colours.
    appopt.fontName = "Arial";
    ui::parseColour("99999999", appopt.fontColour);
    ui::parseColour("99999999", appopt.fontFocusColour);
    ui::parseColour("99999999", appopt.fontDisabledColour);
    ui::parseColour("00354570", appopt.borderTopColour);
    ui::parseColour("00003380", appopt.borderDefaultColour);
    // 9. The display modes.
    fullScreen = std::make_unique<tFullScreen>(ws_);
    fullScreenActive = 0;
    // 10. The window sizes.
    static const WindowSize sizes[27] = {
        {640, 480},  {720, 540},   {720, 576},   {800, 600},   {900, 675},   {960, 600},  {1024, 576},
        {1024, 600}, {1024, 768},  {1024, 800},  {1152, 720},  {1152, 864},  {1200, 900}, {1280, 720},
        {1280, 768}, {1280, 800},  {1280, 960},  {1280, 1024}, {1366, 768},  {1440, 900}, {1440, 1080},
        {1600, 900}, {1600, 1000}, {1680, 1050}, {1600, 1200}, {1920, 1080}, {1920, 1200}};
    windowSizes.assign(1, WindowSize{0, 0});
    windowSizes.insert(windowSizes.end(), sizes, sizes + 27);
    customTextures.assign(1, CustomTexture());
    // 6, 11. The framework's own dialogs, then the options dialog opened (it is current).
    // The dialog renderer draws over the scene of every frame.
    renderer.drawDialogs = [this] { drawDialogs(0); };
    renderer.updateFades = [this] { updateFades(); };
    renderer.updateTimedFades = [this] { updateTimedFades(); };
    drawParts.drawSurfaceBox = [this](int32_t surface, int32_t cornerWidth, int32_t cornerHeight, float x,
                                      float y, float width, float height, float alpha, int32_t shift,
                                      int32_t variant, int32_t colourNumber) {
        ui::drawSurfaceBox(*this, surface, cornerWidth, cornerHeight, x, y, width, height, alpha, shift,
                           variant, colourNumber);
    };
    drawelements::install(*this);
    renderer.drawHighlightFrame = [this](float x, float y, float width, float height) {
        drawHighlightFrame(x, y, width, height, false, true, 1);
    };
    buildFrameworkDialogs();
    openDialog(settingsDialog);
    // 13. The full-screen list: one entry per display mode. Filled before the option file is
    // read, so that the saved choice finds its entry (an empty list would clamp it to nothing).
    if (isElement(di_ozkgrafik, opt.gFullList)) {
        resetList(di_ozkgrafik, opt.gFullList, 0);
        const int32_t saved = creationDialog;
        setCurrentDialog(di_ozkgrafik);
        for (int32_t i = 1; i <= fullScreen->count(); ++i) {
            const platform::DisplayMode& m = fullScreen->mode(i);
            _addstring(opt.gFullList,
                       std::to_string(m.width) + " x " + std::to_string(m.height) + ", " +
                           std::to_string(m.bits) + " Bit",
                       0);
        }
        setCurrentDialog(saved);
    }
    // 14. Option files and the window's place.
    Loadcompletely();
    // The option file may hold no choice (0, as the shipped file does): the list then stands on
    // the desktop's own mode, else on its first, and the entry it shows is the one a switch to
    // full screen uses. A choice beyond this machine's list stands on its last mode.
    if (isElement(di_ozkgrafik, opt.gFullList)) {
        int32_t chosen = getTopIndex(di_ozkgrafik, opt.gFullList);
        if (chosen < 1 || chosen > fullScreen->count()) {
            int32_t w = 0, h = 0, bits = 0;
            ws_.desktop(w, h, bits);
            chosen = fullScreen->findMode(w, h, bits);
            if (chosen == 0) chosen = fullScreen->count() >= 1 ? 1 : 0;
            setTopIndex(di_ozkgrafik, opt.gFullList, chosen);
        }
        if (chosen >= 1)
            setCaption(di_ozkgrafik, opt.gFullList, getListEntry(di_ozkgrafik, opt.gFullList, chosen), 0);
    }
    // 15. The framework draws its own title bar and buttons.
    if (currentDialog == settingsDialog) ws_.setBorderless(true);
}

void TOZKApplication::shutdownFramework() {
    if (shutdownDone_) return;
    shutdownDone_ = true;
    // A halt (a picture missing at start-up) ends without the shutdown's saves: nothing the user
    // had was loaded yet, so there is nothing to keep, and a save could overwrite good files.
    if (halted_) return;
    sendEvent(ecShutdown, ecShutdown);
    saveFrameworkOptions();
}

TOZKApplication::~TOZKApplication() {
    shutdownFramework();
    if (fullScreen) fullScreen->restore();
    fullScreen.reset();
    releaseGLContext();
    ws_.destroyWindow();
}

// --- The message loop ---------------------------------------------------------------------------

int32_t TOZKApplication::run() {
    ws_.show();
    try {
        while (state != 3) {
            platform::Event event;
            if (ws_.waitEvent(event, 500)) {
                dispatch(event);
            } else if (state == 0) {
                // A window system that never says the shown window needs painting: paint it.
                onPaint();
            }
        }
    } catch (const ProgramHalt& halt) {
        exitCode = halt.exitCode;
        halted_ = true;
        state = 3;
    }
    return exitCode;
}

void TOZKApplication::processMessages() {
    platform::Event event;
    while (ws_.pollEvent(event))
        dispatch(event);
    // The sockets' events arrive here too, so frames run inside a wait still deliver them.
    platform::pollSockets();
    // A second start asked this one to come to the front.
    if (gtool::takeRaiseRequest()) ws_.raise();
}

void TOZKApplication::waitForOneMessage(uint32_t timeoutMs) {
    platform::Event event;
    if (ws_.waitEvent(event, timeoutMs)) dispatch(event);
}

void TOZKApplication::dispatch(const platform::Event& e) {
    using platform::EventType;
    switch (e.type) {
        case EventType::Paint:
            onPaint();
            break;
        case EventType::Close:
        case EventType::Quit:
            onClose();
            break;
        case EventType::Minimised:
            onAppMinimize();
            break;
        case EventType::Restored:
            onAppRestore();
            break;
        case EventType::Activated:
            onAppActivate();
            break;
        case EventType::Deactivated:
            // Leaving a full-screen program minimises it.
            if (!isAppActive() && fullScreenActive && !ws_.isMinimised()) {
                ws_.minimise();
                minimised = 1;
            }
            onAppDeactivate();
            break;
        case EventType::KeyDown:
            keyDown(static_cast<uint16_t>(e.key), e.shift);
            break;
        case EventType::KeyUp:
            keyUp(static_cast<uint16_t>(e.key));
            break;
        case EventType::Char:
            charTyped(e.ch);
            break;
        case EventType::MouseMove:
            onMouseMove(e.x, e.y);
            break;
        case EventType::MouseDown:
            onMouseDown(e.x, e.y);
            minimised = 0;
            break;
        case EventType::MouseUp:
            onMouseUp(e.x, e.y);
            break;
        case EventType::Wheel:
            onMouseWheel(e.amount);
            break;
        case EventType::Resized:
            onResize();
            break;
    }
}

void TOZKApplication::onAppMinimize() {
    if (hooks.pauseMusic) hooks.pauseMusic();
}

void TOZKApplication::onAppRestore() {
    if (hooks.resumeMusic) hooks.resumeMusic();
    minimised = 0;
}

void TOZKApplication::onAppActivate() {
    if (hooks.resumeMusicIfActive) hooks.resumeMusicIfActive();
}

void TOZKApplication::onAppDeactivate() {}

bool TOZKApplication::isAppActive() {
    return ws_.hasFocus() || appopt.keepRunningInactive;
}

void TOZKApplication::onClose() {
    requestQuit();
}

// --- Start-up -----------------------------------------------------------------------------------

void TOZKApplication::onPaint() {
    if (state != 0 || running_) return;
    running_ = true;
    // 1. Developer switches off, whatever the option file held.
    appopt.showFrameRate = appopt.wireframePass = appopt.skipFilledPass = appopt.lightingOff = 0;
    appopt.keepRunningInactive = appopt.noIdleThrottle = appopt.debugView = 0;
    appopt.glVersion = 0;
    modalFlag = 0;
    hardwareCheckStart = -1;
    // 2, 3. The first-start hardware test and the command-line presets.
    runHardwareTest();
    // 4. The start counter.
    ui::sendPartnerCount(productNumber + 39900);
    // 6. Before the window.
    sendEvent(ecBeforeWindowInit, ecBeforeWindowInit);
    startingUp = 1;
    // 7. Window, GL context, framework textures.
    std::string contextError;
    if (!glFailed) {
        try {
            InitWindow(640, 480);
        } catch (const platform::WindowSystemError& error) {
            contextError = error.what();
        }
    }
    if (!contextError.empty()) {
        // 8 (no pixel format): a clear word and an orderly end.
        platformMessageBox(
            inLanguage("Fehler: OpenGL kann nicht gestartet werden: ", "Error: OpenGL cannot be started: ") +
                contextError,
            "Error in " + programFileName);
        forceQuit = 1;
        exitCode = 2;
        state = 3;
    } else if (glFailed) {
        // 8. A desktop of 8 bits or fewer: the depth cannot be changed from here.
        platformMessageBox("Error: Please change the desktop color depth to 16 Bit or more.",
                           "Error in " + programFileName);
        forceQuit = 1;
        exitCode = 2;
        state = 3;
    } else {
        finishStartup();
        // 11. The frame loop.
        while (state != 3) {
            try {
                runFrame(0);
            } catch (const ProgramHalt&) {
                throw;
            } catch (const platform::WindowSystemError&) {
                // Ignored: the next frame runs.
            } catch (const std::exception& error) {
                onException(error);
            } catch (...) {
                onException(std::runtime_error("an exception of unknown type"));
            }
        }
    }
    // 12. The display back as it was.
    if (appopt.fullScreen && fullScreenActive) restoreDisplayAtExit();
    running_ = false;
}

void TOZKApplication::finishStartup() {
    // 9. Fonts and surfaces, then the application builds its dialogs.
    startingUp = 0;
    ui::ui_CreateFonts(*this);
    ui::ui_CreateSurfaces(*this);
    try {
        sendEvent(ecProgramInit, ecProgramInit);
    } catch (const ProgramHalt&) {
        throw;
    } catch (const platform::WindowSystemError&) {
    } catch (const std::exception& error) {
        onException(error);
        return;
    }
    if (state != 3) state = 2;
    stepClock = secondClock = platform::ticks();
    frameCounter = 20;
    // 10. The message dialog's buttons, the aspect fit, the caption fitting.
    addMessageButtons();
    fitDialogsToAspect(1, -1, 0);
    if (hooks.fitButtonTexts) hooks.fitButtonTexts();
    loopStartTick = platform::ticks();
    if (loopStartTick == 0) loopStartTick = 1;  // 0 means "not started"
}

// --- Errors -------------------------------------------------------------------------------------

void TOZKApplication::onException(const std::exception& error) {
    if (dynamic_cast<const platform::WindowSystemError*>(&error)) return;
    std::string text;
    if (hooks.reportException) {
        text = hooks.reportException(error);
    } else {
        text = std::string("Type: ") + typeid(error).name() + "\r\nMessage: " + error.what() + "\r\n";
    }
    showFatalError(text);
}

void TOZKApplication::showFatalError(const std::string& text) {
    const size_t dll = text.find(".dll'");
    if (dll == std::string::npos) {
        platformMessageBox(text, "Error in " + programFileName);
    } else {
        // An error in a library module: its name is between the quote before ".dll'" and that quote.
        const size_t open = text.rfind('\'', dll);
        const std::string module =
            open == std::string::npos ? text.substr(0, dll + 4) : text.substr(open + 1, dll + 4 - open - 1);
        std::string type;
        const size_t t = text.find("Type: ");
        if (t != std::string::npos) {
            const size_t end = text.find('\r', t);
            type = text.substr(t + 6, end == std::string::npos ? std::string::npos : end - t - 6);
        }
        if (!type.empty())
            platformMessageBox(type + " in external module '" + module + "'", "Error");
        else
            platformMessageBox(text, "Error in " + module);
    }
    forceQuit = 1;
    state = 3;
    if (exitCode == 0) exitCode = 1;
}

int TOZKApplication::platformMessageBox(const std::string& text, const std::string& caption) {
    ws_.messageBox(text, caption, false);
    return 1;
}
