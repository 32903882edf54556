// The application object: the framework with its window, OpenGL context, display modes,
// textures, frame loop and start-up.
//
// TOZKApplication derives from the window-free framework (ozkframework.h) and fills its seams.
// The main form of the shell derives from it. Life of the program:
//   construct (the framework's own dialogs, option files, window placement), the form's create
//   handler, then run(): the window is shown and its first paint enters onPaint, which runs the
//   start-up (window, GL, framework textures, fonts, ecProgramInit) and then the frame loop until
//   the state is 3; destruction sends ecShutdown and saves the option files.
// Everything the program draws goes through the platform's GL table (platform/gl.h); the window
// system is passed in, so tests run the whole object on platform::FakeWindowSystem and a
// recording GL table.
#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/ozkframework.h"
#include "platform/window.h"

// The display modes of the primary display (entries 1..count).
class tFullScreen {
public:
    explicit tFullScreen(platform::WindowSystem& ws);
    ~tFullScreen();
    uint8_t active = 0;
    int32_t count() const { return static_cast<int32_t>(modes_.size()) - 1; }
    const platform::DisplayMode& mode(int32_t i) const { return modes_[i]; }
    // 1..count, 0 when absent.
    int32_t findMode(int32_t width, int32_t height, int32_t bits) const;
    bool hasMode(const platform::DisplayMode& m) const { return findMode(m.width, m.height, m.bits) != 0; }
    static platform::DisplayMode makeMode(int32_t width, int32_t height, int32_t bits) { return {width, height, bits}; }
    // Switches the display (the window full screen); a mode not in the list beeps and fails.
    bool setMode(const platform::DisplayMode& m, bool hideCursor);
    void restore();

private:
    platform::WindowSystem& ws_;
    std::vector<platform::DisplayMode> modes_;  // entry 0 is never a mode
    int32_t savedLeft_ = 0, savedTop_ = 0, savedWidth_ = 0, savedHeight_ = 0;
};

// An image read for a texture (rows bottom first; exactly one of rgb and rgba filled).
struct TTexture {
    int32_t id = 0, width = 0, height = 0;
    int32_t centreRed = 0, centreGreen = 0, centreBlue = 0;
    std::vector<uint8_t> rgb, rgba;
};

// A picture the framework cannot start without is missing or unreadable: the program ends with
// the exit code after the message was shown.
struct ProgramHalt {
    int32_t exitCode = 1;
};

// Services the framework reaches in higher pieces; each default is the program without them.
struct TOZKAppHooks {
    // Sound (the music player): minimise pauses, restore resumes, activation resumes when active.
    std::function<void()> pauseMusic, resumeMusic, resumeMusicIfActive;
    std::function<bool()> tutorialActive;  // the frame routine does not throttle during a tutorial
    std::function<bool()> networkGame;     // a network game runs
    std::function<bool()> isTopView;       // the table is drawn from the top view
    std::function<int32_t()> gameMode;     // 0 menu, 1 game, 2 halted
    std::function<void()> fitButtonTexts;  // the shell's caption fitting after the start-up
    // Writes the error report of an exception and answers its display text; without it the text is
    // the exception's type and message.
    std::function<std::string(const std::exception&)> reportException;
};

// The dialog renderer and the other drawing of the user interface; without it nothing is drawn
// over the application's scene.
struct TOZKRendererHooks {
    std::function<void()> drawDialogs;       // every shown dialog
    std::function<void()> updateFades;       // the fades of dialogs and elements, once a drawn pass
    std::function<void()> updateTimedFades;  // the options' timed fades, once a frame
    // The window frame of the loading screen in mode 0 (x, y, width, height in virtual units).
    std::function<void(float x, float y, float width, float height)> drawHighlightFrame;
};

// What the dialog renderer asks of the drawing routines of other units; unset means the part is
// not drawn.
struct TOZKDrawParts {
    // One element by its kind at its screen position (virtual units) with its alpha.
    std::function<void(int32_t d, int32_t e, int32_t x, int32_t y, float alpha)> drawElement;
    // The skinned box: surface, corner width and height, x, y, width, height, alpha, shift,
    // variant, colour number.
    std::function<void(int32_t surface, int32_t cornerWidth, int32_t cornerHeight, float x, float y, float width,
                       float height, float alpha, int32_t shift, int32_t variant, int32_t colourNumber)>
        drawSurfaceBox;
    // A dialog the table view draws itself (the in-game menu, its lobby panel).
    std::function<bool(int32_t d)> drawnByTableView;
    // Whether a dialog is a box over the table, which hides what the scene drew beneath it; unset:
    // the window dialogs are, the panels belong to the scene (bars, markers, labels).
    std::function<bool(int32_t d)> coversTable;
    // Puts the empty table back where the scissor box lets it, as far as alpha (a box fading in or
    // out covers the table as far as it is drawn); drawn with the scene's projection and viewport.
    std::function<void(float alpha)> coverTable;
};

// A rectangle of the window in pixels from its top left; empty while nothing lies in it.
struct TOZKWindowBox {
    double left = 0, top = 0, right = 0, bottom = 0;
    bool empty() const { return right <= left || bottom <= top; }
    bool meets(const TOZKWindowBox& o) const {
        return !empty() && !o.empty() && left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
};

// The 200 ms frame-rate slots and the rest of the frame routine's bookkeeping, also as the idle
// snapshot.
struct TOZKFrameRate {
    float slots[6] = {0, 0, 0, 0, 0, 0};  // 1..5
    int32_t position = 1;
    float framesPerSecond = 0;
    float history[4] = {0, 0, 0, 0};  // 1..3
    int32_t frameCounter = 0;
    uint32_t stepClockAge = 0, secondClockAge = 0;  // snapshot: ms before the snapshot
};

class TOZKApplication : public TOZKFramework {
public:
    explicit TOZKApplication(platform::WindowSystem& ws, std::vector<std::string> args = {});
    ~TOZKApplication() override;

    // Shows the window and runs the message loop: the first paint enters onPaint (the start-up and
    // the frame loop); returns when the program ends. The answer is the exit code.
    int32_t run();

    // --- Start-up, quitting, errors --------------------------------------------------------------

    void onPaint();
    void onClose();
    bool isAppActive() override;
    // Every exception of a frame lands here: window-system errors are ignored, the others are
    // reported and end the program.
    void onException(const std::exception& error);
    void showFatalError(const std::string& text);
    // A message box of the platform (the framework's own boxes do not exist yet).
    int platformMessageBox(const std::string& text, const std::string& caption) override;

    std::vector<std::string> args;  // the command line after the program name
    TOZKAppHooks hooks;
    TOZKRendererHooks renderer;
    int32_t productNumber = 0;  // the shell's product number: the start counter sends it + 39900
    int32_t exitCode = 0;
    uint8_t startingUp = 0, minimised = 0, throttleOff = 0, skipSwap = 0, dialogsDrawn = 1;
    uint8_t glFailed = 0, depthChanged = 0;
    int32_t savedColourDepth = 0;
    int32_t hardwareCheckStart = -1, hardwareCheckFrames = 0;
    std::string loadingShotPath;  // when set, every loading screen is also saved there (PPM)

    // --- Messages -----------------------------------------------------------------------------

    // Handles every pending window message.
    void processMessages();
    // Waits for one message (at most timeoutMs) and handles it.
    void waitForOneMessage(uint32_t timeoutMs);
    void dispatch(const platform::Event& event);
    void onAppMinimize();
    void onAppRestore();
    void onAppActivate();
    void onAppDeactivate();

    // --- Frame routine --------------------------------------------------------------------------

    bool runFrame(uint8_t fromModal) override;
    // The GL state each render pass hands to the frame event: pass 1 filled, 2 wireframe.
    void beginRenderPass(int pass);
    int32_t frameCounter = 0, totalFrames = 0;
    uint32_t stepClock = 0, secondClock = 0, loopStartTick = 0, resumeTick = 0;
    float fpsSlots[6] = {0, 0, 0, 0, 0, 0};  // 1..5
    int32_t fpsPosition = 1;
    float fpsHistory[4] = {0, 0, 0, 0};  // 1..3
    float fpsWeighted = 0;
    int32_t idleCount = 0, resumeDelay = 0;
    TOZKFrameRate idleSnapshot;
    // Saves the frame-rate state as the idle throttle does when it starts.
    void takeIdleSnapshot();

    // --- Window, context, display modes ------------------------------------------------------------

    void InitWindow(int32_t width, int32_t height);
    void setupGL(int32_t width, int32_t height);
    void setupLights();
    void setViewport(int32_t width, int32_t height);
    void onResize();
    // The aspect class, its factor and the layout offsets from windowWidth x windowHeight.
    void chooseAspectClass();
    void clampWindowSize() override;
    void placeWindow() override;
    void minimiseFromButton() override;
    void setWindowMode();
    int32_t fitWindowHeight(int32_t height);
    void setFullScreenMode(int32_t index, bool showErrors);
    // After a full-screen mode was refused (reason: why, for the error log): the window options
    // again, the window as chosen with its context and textures, and the player told in the
    // program's language (message kFullScreenRefusedMessage, "%1" the mode).
    void stayInWindow(int32_t index, const std::string& reason);
    static constexpr int32_t kFullScreenRefusedMessage = 45;
    void restoreDisplayAtExit();
    void updateInfoPanel();
    bool changeDesktopDepth(int32_t bits);
    void probeSwapControl(uint8_t mode);
    bool hasGLExtension(const std::string& name);
    void swapBuffers();
    void releaseGLContext();

    std::unique_ptr<tFullScreen> fullScreen;
    struct WindowSize {
        int32_t width, height;
    };
    std::vector<WindowSize> windowSizes;  // 1..27 (entry 0 unused)
    uint8_t fullScreenActive = 0, windowed = 1, swapControl = 0, wantedSwapMode = 1;
    double aspect = 4.0 / 3.0;
    int32_t viewportRect[4] = {0, 0, 640, 480};
    float fieldOfView = 47;
    std::string extensionText;

    // --- Textures ---------------------------------------------------------------------------------

    TTexture readTexture(int32_t id, const std::string& alphaFileName, bool wantAlpha, const std::string& fileName);
    int32_t loadTexture(int32_t& idVariable, const std::string& fileName, bool trilinear,
                        const std::string& alphaFileName, bool mipmaps, bool alpha);
    int32_t registerTexture(int32_t& idVariable, const std::string& fileName, bool mipmaps);
    int32_t deleteTexture(int32_t id);
    void loadFrameworkTextures(const std::string& folder);
    void drawLoadingScreen(int32_t progress, uint8_t mode);
    bool beginScreenDraw(float x, float y);
    // Where a quad drawn around beginScreenDraw(x, y), halfWidth and halfHeight scene units to each
    // side, lands on the window under the scene's projection, in pixels from the top left.
    TOZKWindowBox screenDrawOnWindow(float x, float y, float halfWidth, float halfHeight) const;
    void drawSprite(int32_t texture, float x, float y, float width, float height, int32_t offsetType, bool tint,
                    int32_t blend, float alpha, int32_t mode, float alphaFactor, float uFactor, float uScale,
                    float vScale);
    void drawVerticalBar(int32_t texture, float x, float y, float width, float height, int32_t unused, bool red,
                         float alpha);
    void drawTextureRegion(int32_t texture, float x, float y, float width, float height, int32_t offsetType,
                           float uStart, float uEnd, float alpha, int32_t part);
    void drawShadedQuad(int32_t texture, float uStart, float vStart, float uSize, float vSize, float width,
                        float height, int32_t modeValue, float alpha, bool colourFlag, int32_t shapeFlag);
    // The environment picture over the whole virtual screen (the loading screen's backdrop).
    void drawBackdrop();
    void bindFontTexture();

    struct CustomTexture {
        std::string name;
        int32_t id = 0;
    };
    std::vector<CustomTexture> customTextures;  // 1..count (entry 0 unused)
    int32_t texLoad0 = 0, texLoad1 = 0, texBack = 0, texTitle = 0, texTitle2 = 0, texElements = 0,
            texHighlight = 0, texLogo = 0, texLogo2 = 0, texFont = 0, texDetail = 0;
    int32_t texEnvironment = 0;  // the table environment's backdrop
    // Moved on by every new GL context and by every texture loaded or deleted (counted over the
    // process), so that what is kept drawn in GL knows when it is out of date.
    uint32_t glContextGeneration = 0, textureGeneration = 0;
    int32_t highestTexture = 0;
    int32_t loadingProgress = 0;
    Arr1<int32_t, 32> atlasRegions{};  // the renderer's drawing roles: values 5..36
    // The slider pictures of the graphics dialog's lists (element of di_ozkgrafik -> texture id),
    // drawn 25 wide and 16 high at scale 0.65.
    std::map<int32_t, int32_t> sliderImages;

    // --- Text drawing ---------------------------------------------------------------------------

    // Draws one line of text in the element plane (virtual units): control characters, cutting at
    // the right limit (with ".." or handing the rest back, prefixed ">", in `rest`), alignment,
    // colour by state and the highlight passes. Modes: 0 and 6 plain, 1 and 2 focus colour on
    // hover, 5 glow pass, 8 title glow pass, 9 marquee, 11 measure only. A margin of -1 means 90.
    void drawText(const std::string& text, int32_t textState, float scale, float x, float y, float speed,
                  uint8_t mode, int32_t align, float alpha, int32_t limit, int32_t keepRest,
                  const std::string& marker, int32_t margin, std::string& rest);
    // Where the glyphs of the first line of a text drawn plainly by drawText at rest (text mode 0,
    // no highlight pass) land, in virtual units: x and y as drawText takes them, align 1 centred,
    // 2 right. Empty (left above right) when nothing would be drawn.
    struct TextExtent {
        float left = 1, top = 1, right = 0, bottom = 0;
        bool empty() const { return left > right; }
    };
    TextExtent textExtent(const std::string& text, float scale, float x, float y, int32_t align);
    // One character: skin-font characters through the skin, control codes and special characters
    // from the framework font. `effect` > 0 stretches the glyph to effect thousandths (underline).
    void drawGlyph(uint8_t ch, int32_t position, float scale, float x, float y, int32_t effect,
                   uint8_t special, float alpha);
    // A character after chr(24): the framework font, the pen stays; chr(100 + p) is a progress disc.
    void drawSpecialGlyph(uint8_t ch, int32_t position, float scale, float x, float y, int32_t effect,
                          uint8_t special, float alpha);
    // A text inside the 3D scene at the current origin, while `text3D` is on.
    void draw3DText(const std::string& text, float scale, float alpha, float rulerScale);
    // Where the glyphs of draw3DText land, in scene units from its origin (x right, y up). Empty
    // (left above right) when nothing would be drawn.
    struct SceneExtent {
        float left = 1, lower = 1, right = 0, upper = 0;
        bool empty() const { return left > right; }
    };
    SceneExtent text3DExtent(const std::string& text, float scale, float rulerScale) const;
    uint8_t text3D = 1;
    // The global element scale: 1.18, less inside the wide-screen viewport.
    float globalScale = 1.18f;

    // --- Options ----------------------------------------------------------------------------------

    void buildOptionDialogs() override;
    void applyGraphicsOptions(bool full) override;
    void activateOptionsElement(int32_t d, int32_t e) override;
    void Loadcompletely() override;
    void showGraphicsPage();
    void showSoundPage();
    void probeGLCapabilities(bool withVersion);
    void applyColourDepth(int32_t bits);
    void drawSingleElement(int32_t d, int32_t e, float alpha);
    void setEnterCallback(ElementCallback callback) { enterCallback = std::move(callback); }

    // Element numbers of settingsDialog and di_ozkgrafik.
    struct OptionElements {
        int32_t fontEdit = 0, colourEdits[8] = {0}, folderEdit = 0, spacingEdit = 0, windowStyleList = 0,
                highlightList = 0, speedEdits[3] = {0}, fpsValue = 0, widthLabel = 0, heightLabel = 0,
                glLists[7] = {0}, buttonRefresh = 0, buttonGraphics = 0, buttonGLInfo = 0, buttonBack = 0,
                buttonFont = 0, buttonBorder = 0;
        int32_t gBack = 0, gWindow = 0, gFullScreen = 0, gWindowList = 0, gFullList = 0, gApply = 0,
                gTexture = 0, gQuality = 0, gEffects = 0, gEffectsLabel = 0, gEffectDetail = 0,
                gEffectDetailLabel = 0, gShadow = 0, gMirror = 0, gSoftShadow = 0, gVoice = 0, gEffectsVolume = 0,
                gMusic = 0, gMusicTitle = 0, gTabPage = 0;
    } opt;
    uint8_t extremeQuality = 0;
    int32_t singleElement = 0;
    float singleElementAlpha = 1;

    // --- Diagnostics ------------------------------------------------------------------------------

    void showGLInformation();
    // Appends the text and CR LF (creating the file). False with the reason.
    static bool appendLine(const std::string& fileName, const std::string& text, std::string* error = nullptr);
    struct TOZKTimer {
        uint32_t startTick = 0;
        uint32_t marks[21] = {0};
        uint32_t sums[21] = {0};
        int32_t count = 0;
        std::string names[21];
    } profiler;
    void startProfiler(int32_t count);
    void markProfiler(int32_t slot);
    void addProfiler(int32_t slot);
    void showProfilerReport();

    // --- Dialog drawing ------------------------------------------------------------------------------

    TOZKDrawParts drawParts;
    // Every shown dialog with its window and elements (0), or only the window of one dialog.
    void drawDialogs(int32_t d);
    void renderDialogs(int32_t d);
    // The fades of dialogs, elements and tooltips, once per drawn pass.
    void updateFades();
    uint8_t stepFade(TOZKFade& fade, uint8_t target);
    static bool isFadeVisible(const TOZKFade& fade);
    // How far a dialog near the right edge is still slid out (translates the dialog plane).
    int32_t slideOffset(int32_t d, bool leftHalf, float fade);
    // That slide in the dialog plane's units, without translating.
    float slideShift(int32_t d, bool leftHalf, float fade) const;
    // Whether the renderer takes dialog d for a box over the table (drawParts.coversTable).
    bool coversTable(int32_t d) const;
    // Where the renderer draws dialog d's window at its present place, size and slide, in window
    // pixels; empty for a dialog without a size. The table asks it to keep what the player must
    // read clear of a box over it.
    TOZKWindowBox dialogOnWindow(int32_t d) const;
    void beginWideViewport();
    void endWideViewport();
    void drawHighlightFrame(float x, float y, float width, float height, bool titleStrip, bool border, float alpha);
    void drawFrameStrip(float x, float y, float width, float height, float u, float v);
    float highlightAlpha = 1;   // the alpha of the highlight frame being drawn
    uint8_t wideScaled = 0;     // the wide viewport scaled the elements since the last end
    uint8_t blinkState = 0;
    uint32_t blinkLastTick = 0, blinkMilliseconds = 0;
    uint32_t hoverStart = 0;
    int32_t hoveredElement = 0;  // set by the element drawing while the pointer rests on one
    Arr1<uint8_t, kTooltipSlots> tooltipVisible{};
    Arr1<TOZKFade, kTooltipSlots> tooltipFades{};

    // Window backgrounds, quads and the options' timed fades (positions in virtual units).
    void drawDialogBackground(float width, float height, int32_t cornerSize, float alpha, uint8_t flag);
    void drawRoundedBackground(float width, float height, int32_t cornerSize, float alpha, uint8_t flag);
    void drawCurvedWindow(uint8_t framed, float y, float width, float height, float alpha);
    void drawTexturedQuad(int32_t texture, float width, float height, float alpha, float x, float y, float grey);
    void drawColouredQuad(int32_t texture, float width, float height, float alpha, float x, float y, float grey);
    void drawInsetQuad(int32_t texture, float width, float height, float level, float x, float y);
    void updateTimedFades();
    // The window's left and top coordinate, for backgrounds drawn after the caller's translation.
    float backgroundLeft = 0, backgroundTop = 0;

    // Screen-space blur over the frame (soft shadows from the first auxiliary buffer, or the back
    // buffer blurred); true when a copy was drawn.
    bool renderToTexture(uint8_t fromAuxBuffer);
    // Work textures of the window's size; remade when the size changes.
    void createWorkTextures();
    int32_t workTextures[2] = {0, 0};
    int32_t workWidth = 0, workHeight = 0;

    // --- First-start hardware test ---------------------------------------------------------------

    // Step 2 of the start-up: the test when the options ask for it, then the command-line presets.
    void runHardwareTest();
    uint64_t queryVideoMemory();
    static uint8_t hasVideoMemory64(int64_t megabytes);
    static uint8_t hasVideoMemory128(int64_t megabytes);
    static uint8_t hasVideoMemory256(int64_t megabytes);
    struct THardwareResult {
        int32_t i = 0, j = 0, k = 0, l = 0, p = 0;
        int64_t megabytes = 0;
    } hardwareResult;
    struct TGraphicsPreset {
        uint8_t colour32 = 0, shadows = 0, softPossible = 0;
        int32_t resolutionClass = 1, textureDetail = 2, quality = 1, effectsDetail = 1;
    } preset;
    // The decision table of the hardware test: counts to a preset.
    static TGraphicsPreset choosePreset(const THardwareResult& r, bool auxBuffers);
    // Writes a preset into the graphics dialog and applies it.
    void applyPreset(const TGraphicsPreset& p);

    platform::WindowSystem& windowSystem() { return ws_; }
    // The program ended by a halt (no shutdown saves).
    bool halted() const { return halted_; }
    // The destruction's first steps, once: ecShutdown, then the option files (not after a halt).
    // The most derived class calls it from its destructor, while its handlers still exist.
    void shutdownFramework();

private:
    platform::WindowSystem& ws_;
    bool running_ = false;   // inside onPaint
    bool halted_ = false;
    bool shutdownDone_ = false;
    uint8_t keyHeld_ = 0;
    void addOptionPage(int32_t tabPage, int32_t page, int32_t first, int32_t last);
    int32_t assignToTabPage(int32_t tabPage, int32_t page, int32_t n);
    void saveLoadingShot();
    float textColour_[4] = {1, 1, 1, 1};  // the colour the text drawing set last
    void frameworkGlyph(uint8_t ch, float scale, int32_t effect, float alpha, bool special);
    void progressDisc(int32_t percent, float w, float h, float alpha);
    void throttledFrame();
    void finishStartup();
};

namespace ui {
// Builds fonts 0, 1 and 3 (widths and bitmaps), then gives font 2 those of font 1. A "f.cwi" that
// is too short ends the program (ProgramHalt 3) after a message; a missing one leaves every width
// 0 and writes one error-log line.
void ui_CreateFonts(TOZKApplication& app);
// Loads "surface0.bmp" .. "surface11.bmp"; a missing one stays 0.
void ui_CreateSurfaces(TOZKApplication& app);
// The font and surface pictures again, each into the texture id it has (none before the two above
// ran): a new OpenGL context starts without them.
void ui_ReloadSkinTextures(TOZKApplication& app);
// The start counter: one GET to the configured base address (nothing without one).
void setCounterBase(const std::string& baseAddress);
void sendPartnerCount(int32_t id);
}  // namespace ui
