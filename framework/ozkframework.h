// The framework without a window: dialogs and elements, the element API, input routing, the
// dialog chain and modal waits, message boxes, keyboard focus, localisation, dialog-state files
// and text measuring.
//
// TOZKFramework holds all of it. The application object TOZKApplication (window, GL, frame loop,
// start-up) derives from it and fills the seams below; headless code and tests use the framework
// directly. There is one instance in the program: install() makes it the framework's message box
// (msgbox seam), its fragment lookup (textseam) and the answer of ozk::app().
//
// Usage: construct, buildFrameworkDialogs(), install(); the start-up later adds the message
// dialog's buttons (addMessageButtons) and the application builds its dialogs with createDialog,
// createElement and friends. Platform input arrives through onMouseMove/onMouseDown/onMouseUp/onMouseWheel,
// keyDown/keyUp and charTyped (CP1252 bytes); everything the application must hear goes out
// through `eventHandler` as (x, y) events (ozkevents.h).
#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <unordered_map>

#include "core/base/arr1.h"
#include "core/base/msgbox.h"
#include "core/base/shortstr.h"
#include "framework/locfiles.h"
#include "framework/ozkevents.h"
#include "framework/ozkrecords.h"

// The framework options the window-free framework reads (the graphics options fill the rest).
struct TOZKOptions {
    // Developer switches; cleared at every start.
    uint8_t showFrameRate = 0, wireframePass = 0, skipFilledPass = 0, lightingOff = 0;
    uint8_t keepRunningInactive = 0, noIdleThrottle = 0, debugView = 0;
    int32_t devViewMode = 0;  // 0..3; not 0 halves the rotation speeds
    uint8_t devSwitch4 = 0, devSwitch5 = 0, devSwitch7 = 0, devSwitch9 = 0, devSwitch0 = 0;
    uint8_t devSwitchQ = 0, devSwitchW = 0;
    int32_t rotationSpeed1 = 550, rotationSpeed2 = 200, rotationSpeed3 = 50;
    int32_t windowStyle = 1;  // 3: menu texts follow a wave

    // The graphics options (filled from the two option dialogs by applyGraphicsOptions).
    int32_t highlightStyle = 1;
    std::string fontName = "Arial";
    float fontSpacing = 1.1f;
    std::string skinFolder = "data\\openzk";
    float fontColour[4] = {1, 1, 1, 1}, fontFocusColour[4] = {1, 1, 1, 1}, fontDisabledColour[4] = {1, 1, 1, 1};
    float borderTopColour[4] = {0, 0, 0, 0}, borderDefaultColour[4] = {0, 0, 0, 0};
    float borderBottomColour[4] = {0, 0, 0, 0}, borderGoneColour[4] = {0, 0, 0, 0};
    float elementBackColour[4] = {0, 0, 0, 0};
    uint8_t fullScreen = 0;
    int32_t windowSizeIndex = 1, fullScreenModeIndex = 1, appliedWindowSizeIndex = 1;
    int32_t textureDetail = 2, graphicsQuality = 2, textureFilter = 3;
    int32_t voiceVolume = 1, effectsVolume = 1, musicVolume = 1, musicTitle = 1;
    int32_t displaySignature = 0, textureLevel = 0;
    int32_t appliedDisplaySignature = 0, appliedMusicTitle = 0, appliedVoiceVolume = 0, appliedEffectsVolume = 0,
            appliedMusicVolume = 0;
    uint8_t shadowEffect = 0, softShadows = 0, mirrorEffect = 0, effectDetailAtMost1 = 0, effectDetailAtMost2 = 0;
    uint8_t noAuxBuffers = 1;
    int32_t glVersion = 0;  // 10 x major + minor
    int32_t colourBits = 32;
    // The OpenGL switches of the options dialog as the OpenGL set-up last read them (1-based choices).
    int32_t glCullFace = 1, glDepthTest = 1, glColourMaterial = 1, glBlend = 1, glMaterial = 1, glStencil = 1,
            glTest16Bit = 1;
    uint8_t blendDisabled = 0;
    // The window aspect class (flags and factor) and the layout offsets of the wide classes.
    uint8_t aspect43 = 1;
    float aspectFactor = 4.0f / 3.0f;
    int32_t layoutOffset1 = 2, layoutOffset2 = 1, layoutOffset3 = 0;
    // Eleven timed fades (0..10): alpha, mode (0 idle, 1 in, 2 out), start tick and duration in ms.
    static constexpr int kTimedFades = 11;
    float timedFadeAlpha[kTimedFades] = {};
    int32_t timedFadeMode[kTimedFades] = {}, timedFadeStart[kTimedFades] = {}, timedFadeDuration[kTimedFades] = {};
};

// One numbered message-box text.
struct TOZKMessageRec {
    int32_t id = 0;
    int32_t kind = 0;  // 0 "mb_ok", 2 "mb_okeula", 4 "mb_yesno"
    ShortStr<32> title;
    ShortStr<255> text;
};

// One keyed text.
struct TOZKFragmentRec {
    ShortStr<32> key;
    int32_t number = 0;
    ShortStr<128> text;        // the current language
    ShortStr<128> germanText;  // filled in the second language only
};

// Numbers of shell dialogs the framework treats specially; 0 while the shell has not built them.
struct TOZKShellDialogs {
    int32_t di_ipanel = 0;         // table panel: aspect fit keeps right edges; raw record file
    int32_t di_spielliste = 0;     // score list: its long list places its arrows differently
    int32_t di_letzterstich = 0;   // last trick: not saved while Skat runs
    int32_t di_start = 0;          // start screen: not loaded
    int32_t di_internetspiel = 0;  // lobby screen: not loaded
    int32_t dia_regeln0 = 0;       // rules dialog of the product game
    int32_t di_zzRegeln = 0;       // its network copy
    int32_t di_meldung = 0;        // message panel: its text box button sits further right
    int32_t di_hilfe = 0;          // help dialog: the table panels keep their places while it shows
    int32_t di_helppanel = 0;      // help panel and tutorial panel: their boxes grow upwards and
    int32_t di_tutorialpanel = 0;  // no backdrop covers the table behind them
    int32_t scoreListElement = 0;  // the score list's list (moved beside the table in some games)
};

// How a byte reaches the typing routine: a typed character, or an editing key translated by the
// key handler (34 delete, 35 end, 36 home, 37 left, 39 right). They share codes, so the caller says.
enum TOZKKeyInput { kTypedChar, kEditKey };

class TOZKFramework : public msgbox::Sink {
public:
    using ElementCallback = std::function<void(int32_t d, int32_t e)>;
    using EventHandler = std::function<void(int32_t x, int32_t y)>;

    TOZKFramework();
    ~TOZKFramework() override;
    TOZKFramework(const TOZKFramework&) = delete;
    TOZKFramework& operator=(const TOZKFramework&) = delete;

    // --- Program start ------------------------------------------------------------------------

    // Makes this the program's framework: its message box, its fragment lookup, ozk::app().
    void install();
    void uninstall();
    // Builds the framework's own dialogs in their fixed order: the error and message dialogs,
    // "#firstpanel", the tooltip panel, the info panel (opened), then buildOptionDialogs().
    void buildFrameworkDialogs();
    // The message dialog's three buttons, which the start-up adds after the application built
    // its dialogs. Message boxes before that fall back to platformMessageBox.
    void addMessageButtons();

    // --- Seams: the application object overrides these ------------------------------------------

    // One frame (fromModal 1 from wait loops). False when there is no window to run frames in:
    // wait loops then end at once instead of waiting for input that cannot come.
    virtual bool runFrame(uint8_t fromModal);
    // Whether the program is the active one (hover routing runs only then).
    virtual bool isAppActive() { return true; }
    // Reads the framework's option dialogs into the options (graphics options).
    virtual void applyGraphicsOptions(bool full) { (void)full; }
    // Loads the option files and places the window.
    virtual void Loadcompletely() {}
    // Builds the framework options dialog and the graphics/sound dialog (settingsDialog,
    // di_ozkgrafik) at their place in the construction order.
    virtual void buildOptionDialogs() {}
    // An activation inside settingsDialog or di_ozkgrafik.
    virtual void activateOptionsElement(int32_t d, int32_t e) { (void)d, (void)e; }
    // Applies windowLeft/Top/Width/Height to the window (after a title-bar or resize drag).
    virtual void placeWindow() {}
    // Keeps the window size within its limits.
    virtual void clampWindowSize() {}
    // The info panel's minimise button.
    virtual void minimiseFromButton() {}
    // A platform message box (before the framework's own exists): the text goes to the terminal.
    virtual int platformMessageBox(const std::string& text, const std::string& caption);

    // --- Application state ----------------------------------------------------------------------

    uint8_t state = 0;  // 0 not started, 1 switching the display, 2 running, 3 quit requested
    uint8_t forceQuit = 0;
    int32_t graphicsPreset = 0;  // 1: a command-line preset; the graphics dialog is not saved
    uint8_t betaMode = 0;
    TOZKOptions appopt;
    std::string baseFolder;      // data names are resolved below it ("" = the current folder)
    std::string settingsFolder;  // the user's settings folder
    std::string programFileName = "zibzib";
    std::function<bool()> closeQuery;  // may refuse a quit
    EventHandler eventHandler;         // the application's dispatcher

    void requestQuit();
    bool isQuitRequested() const { return state == 3; }
    void sendEvent(int32_t x, int32_t y);
    void setRotation(int32_t index, int32_t degrees);
    float getRotation(int32_t index) const;
    bool setDebugText(const std::string& text);
    const std::string& debugText() const { return debugText_; }
    void logTrace(const std::string&) {}
    void logMessage(const std::string&) {}
    void logDetail(const std::string&) {}

    // --- Dialog and element model ---------------------------------------------------------------

    TOZKDialogList diags;
    int32_t currentDialog = 0;
    int32_t baseDialog = 0;
    int32_t creationDialog = 0;
    float displayScale = 1.14f;
    // Texts measure and draw this much narrower while the dialogs are drawn in the wide viewport:
    // the viewport stretches its 807 units across, and the elements are narrowed by the same
    // factor when the dialogs are fitted to the window, so a caption keeps fitting its element.
    float textWidthFactor = 1.0f;
    float defaultDialogColour[4] = {0, 0, 0, 0};
    float inactiveWindowColour[4] = {0, 0, 0, 0};
    TOZKShellDialogs shellDialogs;

    // A checked dialog or element; nullptr (after a report) when the number is not one.
    TOZKDialog* dialog(int32_t d);
    TOZKElement* element(int32_t d, int32_t e);
    // The same without a report (for tests of validity).
    bool isDialog(int32_t d) const { return d >= 1 && d <= diags.count; }
    bool isElement(int32_t d, int32_t e) const;

    int32_t createDialog(int32_t x, int32_t top, int32_t width, int32_t height, uint8_t window,
                         const std::string& caption, uint8_t border, int32_t style, const std::string& reserved,
                         float scale);
    int32_t createDialogOfKind(uint8_t kind, const std::string& caption);
    // The style of a dialog: the style word; with a background picture the title's scale, the
    // border and the elements moved down to make room for the bigger title.
    void setDialogStyle(int32_t d, int32_t style, const std::string& background, float titleScale, uint8_t border);
    void setCurrentDialog(int32_t d) { creationDialog = d; }
    int32_t createElement(uint8_t kind, int32_t x, int32_t y, const std::string& caption, int32_t width,
                          int32_t height, float extra, float scale);
    int32_t addLabel(uint8_t kind, int32_t x, int32_t y, const std::string& caption);
    int32_t addTextElement(uint8_t kind, int32_t x, int32_t y, int32_t width, int32_t height, uint8_t role,
                           const std::string& caption);
    int32_t addButton(uint8_t kind, int32_t x, int32_t y, int32_t width, int32_t height, uint8_t role,
                      const std::string& caption, const std::string& reserved, int32_t anchor, int32_t indent,
                      int32_t selIndex, int32_t topIndex, float scale);

    // String container: long texts and list entries in blocks of 255-character slots.
    int32_t allocContainer(int32_t n);
    void setContainerSlot(const std::string& text, int32_t entry);
    std::string getContainerSlot(int32_t entry) const;
    // String n of an element; d >= 1000 addresses the secondary string of dialog d - 1000.
    std::string getElementString(int32_t d, int32_t e, int32_t n, int32_t maxLength = 255);
    void setElementString(const std::string& text, int32_t d, int32_t e, int32_t n);
    int32_t containerEntries() const { return containerEntries_; }

    // --- Element API --------------------------------------------------------------------------

    uint8_t isChecked(int32_t d, int32_t e);
    uint8_t getCheckedTo(int32_t d, int32_t e, uint8_t& out);
    void setChecked(int32_t d, int32_t e, uint8_t v);
    uint8_t isElementEnabled(int32_t d, int32_t e);
    void setElementEnabled(int32_t d, int32_t e, uint8_t v);
    bool isElementVisible(int32_t d, int32_t e);
    void setElementVisible(int32_t d, int32_t e, uint8_t v);
    void setElementShown(int32_t d, int32_t e, uint8_t v);
    int32_t getSelIndex(int32_t d, int32_t e);
    int32_t getTopIndex(int32_t d, int32_t e);
    void setSelIndex(int32_t d, int32_t e, int32_t v);
    void setTopIndex(int32_t d, int32_t e, int32_t v);
    void setElementParams(int32_t d, int32_t e, int32_t value, int32_t anchor, int32_t topIndex);

    void setCaption(int32_t d, int32_t e, const std::string& text, uint8_t flag);
    void setSecondText(int32_t d, int32_t e, const std::string& text);
    void setSecondTextWithSlot(int32_t d, int32_t e, const std::string& text, int32_t slot);
    void setThirdText(int32_t d, int32_t e, const std::string& text);
    std::string getCaptionText(int32_t d, int32_t e);
    std::string getCaption(int32_t d, int32_t e, uint8_t flag);
    std::string getSecondTextValue(int32_t d, int32_t e);
    std::string getSecondText(int32_t d, int32_t e, uint8_t flag);
    std::string getThirdTextValue(int32_t d, int32_t e);
    std::string getThirdText(int32_t d, int32_t e, uint8_t flag);
    static std::string getPipeField(const std::string& text, int32_t n);

    // Adds to element e of the creation dialog: index 0 appends, -1 inserts at the front, n > 0
    // sets the secondary string of entry n.
    void _addstring(int32_t e, const std::string& text, int32_t index);
    std::string getListEntry(int32_t d, int32_t e, int32_t n);
    std::string getListText(int32_t d, int32_t e, uint8_t flag);
    std::string getSelectedText(int32_t d, int32_t e);
    void resetList(int32_t d, int32_t e, uint8_t flag);

    void linkElement(int32_t e, int32_t child);
    void addLink(int32_t e, int32_t child);
    void setChildrenEnabled(int32_t d, int32_t e, uint8_t v);
    void setChildrenVisible(int32_t d, int32_t e, uint8_t v);
    void selectTabPage(int32_t d, int32_t e, int32_t page);
    // True when element e, or an element it belongs to, is on a page of a tab page element that
    // shows another page. Such an element is neither drawn nor touched by the mouse or the
    // keyboard, whatever its visible flag says: code that shows an element need not know the page.
    bool onHiddenTabPage(int32_t d, int32_t e);

    static constexpr int kTooltipSlots = 28;
    Arr1<int32_t, kTooltipSlots> tooltipTable{};  // d x 1000 + e per slot

    // --- Input routing ------------------------------------------------------------------------

    int32_t mouseX = 0, mouseY = 0, previousMouseX = 0, previousMouseY = 0;
    // Where the last pointer event (a move or a button) put the pointer, in client pixels; the
    // frame's hover test routes from here. The window system is never asked: its own idea of the
    // pointer can lag behind a warped or tablet-set pointer for a second and more.
    int32_t pointerX = 0, pointerY = 0;
    int32_t dragOriginX = 0, dragOriginY = 0;
    int32_t lastRoutedX = 0, lastRoutedY = 0, lastRoutedButton = 0;
    int32_t wheelDialog = 0, wheelElement = 0;
    int32_t lastClickDialog = 0, lastClickElement = 0;
    uint8_t elementUnderPointer = 0;
    int32_t remeasureFlag = 0;  // 10: the next routing recomputes the menu-text widths
    uint8_t keyHandled = 0;     // the application handled the current key
    uint8_t tooltipSwitch = 0, tooltipShown = 0;
    int32_t tooltipOwnerDialog = 0, tooltipOwnerElement = 0;
    ElementCallback clickCallback, scrollCallback, pressCallback, mouseOverCallback, mouseOutCallback;
    ElementCallback enterCallback;
    // Read by the routing; the frame routine keeps them.
    float framesPerSecond = 60.0f;
    uint8_t resuming = 0;

    // Platform input (window-relative pixels; typed characters as CP1252 bytes).
    void onMouseMove(int32_t x, int32_t y);
    void onMouseDown(int32_t x, int32_t y);
    void onMouseUp(int32_t x, int32_t y);
    void onMouseWheel(int32_t amount);
    void keyDown(uint16_t key, bool shift);  // the message hook, then the form's key handler
    void keyUp(uint16_t key);
    void charTyped(uint8_t ch);

    uint8_t routeMouse(int32_t x, int32_t y, int32_t button, uint8_t dragOn, uint8_t still, uint8_t wheel);
    void pressElement(int32_t d, int32_t e);
    void activateElement(int32_t d, int32_t e);
    void dragElement(int32_t d, int32_t e);
    void mouseOverElement(int32_t d, int32_t e);
    void mouseOutElement(int32_t d, int32_t e);
    void typeIntoElement(int32_t d, int32_t e, uint8_t key, uint8_t upper, TOZKKeyInput input = kTypedChar);
    static int32_t glyphIndex(uint8_t ch);

    // --- Dialog chain, modal loop, aspect fitting --------------------------------------------

    uint8_t modalFlag = 0;
    uint8_t fittedFlag = 0;
    double screenAspect = 4.0 / 3.0;  // client width / height of the aspect class
    uint8_t aspect169 = 0, aspect1610 = 0, aspect54 = 0, aspectFitted = 0, aspect1024x600 = 0;
    int32_t clientWidth = 640, clientHeight = 480;
    int32_t windowLeft = 0, windowTop = 0, windowWidth = 640, windowHeight = 480;
    int32_t screenWidth = 1920, screenHeight = 1080;

    void openDialog(int32_t d);
    void showDialog(int32_t d);
    void closeDialog(int32_t d);
    void hideDialog(int32_t d);
    void setDialogShown(int32_t d, uint8_t v);
    // Runs frames until the dialog in front is closed (or a quit, or the flag is cleared).
    void runModalLoop();
    void fitDialogsToAspect(uint8_t compress, int32_t d, uint8_t keep);
    void refitDialogs() { fitDialogsToAspect(0, -1, 0); }
    float getWideAspectValue(float valueWide, float valueMedium, float valueNormal) const;

    // --- Message boxes ------------------------------------------------------------------------

    // The framework's own dialogs (0 until built) and their elements.
    int32_t errorDialog = 0, errorClose = 0, errorText = 0;
    int32_t messageDialog = 0, messageText = 0, messageCentre = 0, messageLeft = 0, messageRight = 0;
    // Where the message dialog's buttons are made (x inside the dialog); a box of three answers
    // moves them, the next box of one or two puts them back.
    static constexpr int32_t kMessageCentreX = 215, kMessageLeftX = 175, kMessageRightX = 355;
    int32_t leftResult = 0, rightResult = 0, centreResult = 0, messageResult = 0;
    int32_t firstPanel = 0, tooltipPanel = 0, tooltipText = 0, infoPanel = 0;
    int32_t settingsDialog = 0, di_ozkgrafik = 0;         // built by buildOptionDialogs
    int32_t settingsLeftLabel = 0, settingsTopLabel = 0;  // its window position labels
    int32_t settingsTabPage = 0;                          // its tab page
    int32_t lastFrameworkDialog = 0;  // the application's dialogs follow

    // Shows the message dialog and waits, running frames, until one of its buttons closes it.
    // Kinds: 0 OK, 4 Yes and No, 3 Yes, No and Cancel (msgbox::Kind).
    // Answers that button's result (1 OK, 6 Yes, 7 No, 2 Cancel), or 0 when the box ended otherwise: a quit,
    // another box closing the shared dialog, no frames to wait in.
    int32_t messageBox(const std::string& text, const std::string& title, int32_t kind,
                       const std::string& extraText, int32_t layout, uint8_t noChain);
    int32_t showMessageById(int32_t id, const std::string& s1, const std::string& s2, const std::string& s3,
                            const std::string& s4);
    int32_t showTextBox(int32_t d, int32_t e, const std::string& text, uint8_t noShow);
    void showErrorBox(const std::string& text, const std::string& caption);
    void showErrorMessage(const std::string& text, const std::string& caption) { showErrorBox(text, caption); }
    void showExceptionBox(const std::exception& error, const std::string& caption);
    // msgbox::Sink: the program's message boxes and error texts come here once installed.
    int messageBox(const std::string& text, const std::string& caption, int kind) override;
    void raiseErrorText(const std::string& text) override;

    // --- Keyboard focus -----------------------------------------------------------------------

    uint8_t navigationOption = 0;
    uint8_t keyboardMode = 0;
    int32_t focusDialog = 0, focusElement = 0;
    uint8_t lastStepDirection = 0;
    uint8_t enterLatch = 0;
    std::string keyHistory;

    void setKeyboardDialog(int32_t d) { diags.keyboardDialog = d; }
    void navigateKey(uint16_t key);
    void moveFocus(int32_t d, int32_t e);
    void stepFocus(uint8_t direction);
    void onFormKeyDown(uint16_t key, bool shift);
    int32_t findFocusNeighbour(uint8_t forwards, uint8_t extreme);
    bool canTakeFocus(int32_t d, int32_t e);
    bool isOpenForNavigation(int32_t d);

    // --- Localisation -------------------------------------------------------------------------

    std::string languageName = "deutsch";
    int32_t languageIndex = 1;  // 1 German, 2 the second language
    ArrRange<TOZKMessageRec, 0, locfiles::kMessageSlots - 1> messages{};
    int32_t messageCount = 0;
    ArrRange<TOZKFragmentRec, 0, locfiles::kFragmentSlots - 1> fragments{};
    int32_t fragmentCount = 0;

    void setLanguage(const std::string& name, int32_t index);
    // The language folder below the base folder ("\data\local\" + code).
    std::string languageFolder(const std::string& code) const;
    // Read the tables from the language folder of textseam::language() (copied to the settings
    // folder first). A missing file or bad records give one report each; the program goes on.
    void localizefrags();
    void localizemess();
    std::string getFragment(const std::string& key, const std::string& s1 = std::string(),
                            const std::string& s2 = std::string(), const std::string& s3 = std::string(),
                            const std::string& s4 = std::string(), bool german = false) const;
    std::string getGermanFragment(const std::string& key, const std::string& s1 = std::string(),
                                  const std::string& s2 = std::string(), const std::string& s3 = std::string(),
                                  const std::string& s4 = std::string()) const;
    TOZKMessageRec getMessage(int32_t id) const;
    void localizeDialogs();
    // "s_kreuz", "s_pik", "s_herz", "s_karo" (and an "n" right after one) as the suit characters
    // 20..23. `work`, when given, grows by the characters looked at and copied.
    static std::string replaceSuitWords(const std::string& text, uint64_t* work = nullptr);
    // The "%" substitution of fragments: each s fills the first remaining "%".
    static std::string substitute(const std::string& text, const std::string& s1, const std::string& s2,
                                  const std::string& s3, const std::string& s4);
    void fitCaptionScale(int32_t d, int32_t e, int32_t mode, float startScale, float minScale);
    float getAspect() const { return static_cast<float>(screenAspect * 0.75); }

    // --- Dialog-state files -------------------------------------------------------------------

    // Writes one dialog's state; a failure is reported once and answered false.
    bool writeDialogState(int32_t d, const std::string& fileName);
    // Applies a state file (page 0: every element, else those on that page). Never fails: a bad
    // field ends the reading of that file, keeping what was applied.
    void readDialogState(int32_t d, const std::string& fileName, int32_t page);
    // Reads records 1..lastRecord into one scratch element (caption only for kind 12, TopIndex not
    // for kind 1).
    void peekDialogState(int32_t d, int32_t lastRecord, const std::string& fileName, int32_t page,
                         TOZKElement& scratch);
    void saveAllDialogs();
    void loadAllDialogs();
    void saveFrameworkOptions();
    void loadFrameworkOptions();
    // The raw record of one dialog (52,664 bytes). Loading checks the record whole and keeps the
    // live dialog's string blocks and draw callbacks; on failure nothing changes.
    bool saveDialogRecord(int32_t d, const std::string& fileName, std::string* error = nullptr);
    bool loadDialogRecord(int32_t d, const std::string& fileName, std::string* error = nullptr);

    // --- Text metrics -------------------------------------------------------------------------

    // Width of a text in the current font in virtual units; with `aspect` corrected for the
    // window's shape.
    double getTextWidth(const std::string& text, bool aspect) const;

    // Path of a data name ("\data\openzk\config.txt") below the base folder.
    std::string dataPath(const std::string& programName) const;
    // One report of a problem with outside input: the error log and the framework's error box.
    void report(const std::string& text);
    // A file of ours that failed: the player reads `text` (the file by its name only); the error
    // log gets the same words with the file's whole path and the system's own `detail`.
    void reportFile(const std::string& text, const std::string& path, const std::string& detail);
    // The German or the English text, by the language of the program.
    static std::string inLanguage(const std::string& german, const std::string& english);

private:
    std::string debugText_;
    std::string lastReport_;
    Arr1<float, 11> rotation_{};
    // String container.
    int32_t containerEntries_ = 0;
    int32_t containerSlots_ = 0;
    std::vector<int32_t> entryTable_;
    std::vector<ShortStr<255>> slotTexts_;
    // The box whose buttons answer: each box gets a serial; a button answers the newest.
    uint32_t boxSerial_ = 0;
    uint32_t answeredSerial_ = 0;
    uint32_t openBoxSerial_ = 0;
    std::unordered_map<std::string, int32_t> fragmentIndex_;
    bool installed_ = false;

    int32_t newElement(uint8_t kind, int32_t x, int32_t y, const std::string& caption);
    void setExtraText(int32_t d, int32_t e, const std::string& text, ShortStr<26> TOZKElement::*field);
    std::string getExtraText(int32_t d, int32_t e, ShortStr<26> TOZKElement::*field);
    bool stringIndex(int32_t d, int32_t e, int32_t n, int32_t& entry, TOZKElement*& el);
    void storeLongText(int32_t d, int32_t e, const std::string& text, int32_t firstString, bool sentinel);
    void ensureTextBlock(int32_t d, int32_t e);
    std::string joinStrings(int32_t d, int32_t e, int32_t first, int32_t last);
    void setListEntry(int32_t d, int32_t e, int32_t n, const std::string& text);
    void scrollerFollows(int32_t d, int32_t list, int32_t scroller);
    void routeWheel(int32_t d, int32_t e, int32_t amount, bool& hit);
    bool inErrorBox_ = false;
    bool waitForMessageBox();
    void endTypingFocus();
    bool readLocFile(const std::string& name, std::string& text);
    std::string stateFilePath(const std::string& fileName) const;
    bool writeStateFile(int32_t d, const std::string& fileName, std::string& error);
    void appendIndexLine(const std::string& path, const std::string& name);
    // True when the settings folder is there to take the states; otherwise the player is told
    // once per run that the settings stay in the dialogs and are not saved.
    bool statesCanBeSaved();
    bool toldStatesUnsaved_ = false;
    void applyDialogsFile(const std::string& text);
    void applyPatterns();
    void applyTranslation(int32_t d, const std::string& key, const std::string& translation);
};

namespace ozk {
// The installed framework; nullptr before install().
TOZKFramework* instance();
// The installed framework; a program fault when there is none.
TOZKFramework& app();
// Shift, Ctrl, Alt and Caps Lock: keys that change what another key types and type nothing
// themselves. Typed codes skip them, so a code typed in capitals still counts.
inline bool isModifierKey(uint16_t key) { return key == 16 || key == 17 || key == 18 || key == 20; }
}  // namespace ozk
