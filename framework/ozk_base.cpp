// Construction, registration, the framework's own dialogs, the event channel and the seams'
// defaults.
#include <cstdio>

#include "core/base/errlog.h"
#include "core/base/filetext.h"
#include "core/base/textseam.h"
#include "core/table/tableview.h"
#include "framework/ozkframework.h"
#include "framework/ui.h"
#include "platform/cp1252.h"
#include "platform/paths.h"

namespace ozk {

namespace {
TOZKFramework* installed = nullptr;

std::string fragmentLookup(const std::string& key, const std::string& s1, const std::string& s2,
                           const std::string& s3, const std::string& s4) {
    return installed ? installed->getFragment(key, s1, s2, s3, s4) : std::string();
}

void setInstance(TOZKFramework* framework) {
    installed = framework;
    textseam::setFragmentLookup(framework ? fragmentLookup : nullptr);
}
}  // namespace

TOZKFramework* instance() {
    return installed;
}

TOZKFramework& app() {
    if (!installed) {
        std::fprintf(stderr, "the framework is used before it was installed\n");
        std::abort();
    }
    return *installed;
}

}  // namespace ozk

TOZKFramework::TOZKFramework() {
    settingsFolder = tableview::getAppDataFolder();
    diags.dialogs.resize(1);  // slot 0 is never a dialog
    // Every dialog starts in the colour of the top border.
    ui::parseColour("00354570", inactiveWindowColour);
    ui::parseColour("00003380", defaultDialogColour);
    // The default click callback remembers the last click.
    clickCallback = [this](int32_t d, int32_t e) {
        lastClickDialog = d;
        lastClickElement = e;
    };
}

TOZKFramework::~TOZKFramework() {
    uninstall();
}

void TOZKFramework::install() {
    msgbox::setSink(this);
    ozk::setInstance(this);
    installed_ = true;
}

void TOZKFramework::uninstall() {
    if (!installed_) return;
    if (msgbox::sink() == this) msgbox::setSink(nullptr);
    if (ozk::instance() == this) ozk::setInstance(nullptr);
    installed_ = false;
}

void TOZKFramework::buildFrameworkDialogs() {
    // The error dialog: a title, the text and a closing button.
    errorDialog =
        createDialog(100, 200, 600, 190, 1, getFragment("f_errorin") + " " + programFileName, 1, 0, "", 1);
    errorText = addLabel(ekLabel, 20, 45, getFragment("f_unknownerror"));
    errorClose = addLabel(ekButton, 240, 140, "!OK");

    // The message dialog; its buttons come with addMessageButtons at the end of the start-up.
    messageDialog = createDialog(100, 200, 600, 190, 1, programFileName, 1, 10, "", 1.8f);
    messageText = addLabel(ekLabel, 20, 60, "Messagetext");

    firstPanel = createDialog(0, 0, 0, 0, 0, "#firstpanel", 0, 0, "", 1);

    tooltipPanel = createDialog(4, 6, 680, 160, 0, "#tooltip", 0, 0, "", 1);
    tooltipText = addLabel(ekLabel, 4, 2, "Hilfetext");

    // The info panel: the borderless window's quit, minimise, title bar and resize controls, the
    // frame-rate label and an empty label. It has no size: it stays shown over every screen, and
    // a panel without a style draws its area as a plain quad in the dialog colour.
    infoPanel = createDialog(0, 0, 0, 0, 0, "#ozkinfo", 0, 0, "", 1);
    addTextElement(ekText, 850, 3, 40, 40, erQuit, "");
    addTextElement(ekText, 767, 43, 40, 40, erMinimise, "");
    addTextElement(ekText, 767, 83, 40, 40, erTitleBar, "");
    addTextElement(ekText, 767, 564, 40, 40, erResizeHandle, "");
    int32_t fps = createElement(ekLabel, 692, 29, "FPS 0", -1, -1, 0, 1);
    setElementShown(infoPanel, fps, 0);
    int32_t empty = createElement(ekLabel, 2, 2, "", -1, -1, 0, 0.7f);
    setElementShown(infoPanel, empty, 0);
    openDialog(infoPanel);

    buildOptionDialogs();
    lastFrameworkDialog = diags.count;
}

void TOZKFramework::addMessageButtons() {
    if (!isDialog(messageDialog) || messageCentre != 0) return;
    int32_t saved = creationDialog;
    setCurrentDialog(messageDialog);
    messageCentre = createElement(ekButton, kMessageCentreX, 135, "!Center", 120, -1, 0, 1);
    messageLeft = createElement(ekButton, kMessageLeftX, 135, "!Left", 120, -1, 0, 1);
    messageRight = createElement(ekButton, kMessageRightX, 135, "!Right", 120, -1, 0, 1);
    setCurrentDialog(saved);
}

// --- Seams' defaults ----------------------------------------------------------------------------

bool TOZKFramework::runFrame(uint8_t) {
    return false;
}

int TOZKFramework::platformMessageBox(const std::string& text, const std::string& caption) {
    std::fprintf(stderr, "%s: %s\n", cp1252::toUtf8(caption).c_str(), cp1252::toUtf8(text).c_str());
    return msgbox::kOk;
}

// --- Application state --------------------------------------------------------------------------

void TOZKFramework::requestQuit() {
    if (!closeQuery || closeQuery()) state = 3;
}

void TOZKFramework::sendEvent(int32_t x, int32_t y) {
    if (eventHandler) eventHandler(x, y);
}

void TOZKFramework::setRotation(int32_t index, int32_t degrees) {
    if (index >= 1 && index <= 11) rotation_[index] = static_cast<float>(degrees);
}

float TOZKFramework::getRotation(int32_t index) const {
    return index >= 1 && index <= 11 ? rotation_[index] : 0;
}

bool TOZKFramework::setDebugText(const std::string& text) {
    debugText_ = text;
    return true;
}

// --- Checked access -----------------------------------------------------------------------------

bool TOZKFramework::isElement(int32_t d, int32_t e) const {
    return isDialog(d) && e >= 1 && e <= kElementSlots;
}

TOZKDialog* TOZKFramework::dialog(int32_t d) {
    if (isDialog(d)) return &diags.dialogs[d];
    report("OZK range error: there is no dialog " + std::to_string(d));
    return nullptr;
}

TOZKElement* TOZKFramework::element(int32_t d, int32_t e) {
    if (isElement(d, e)) return &diags.dialogs[d].elements[e];
    report("OZK range error: there is no element " + std::to_string(e) + " in dialog " + std::to_string(d));
    return nullptr;
}

std::string TOZKFramework::dataPath(const std::string& programName) const {
    return paths::resolveBelow(baseFolder, programName);
}

std::string TOZKFramework::inLanguage(const std::string& german, const std::string& english) {
    return textseam::isEnglish() ? english : german;
}

void TOZKFramework::report(const std::string& text) {
    // The same fault met again while its box is still up (a caller in every frame) is told once.
    if (text == lastReport_ && isDialog(errorDialog) && diags.dialogs[errorDialog].shown) return;
    lastReport_ = text;
    errlog::line(text);
    raiseErrorText(text);
}

void TOZKFramework::reportFile(const std::string& text, const std::string& path, const std::string& detail) {
    if (text == lastReport_ && isDialog(errorDialog) && diags.dialogs[errorDialog].shown) return;
    lastReport_ = text;
    filetext::log(text, path, detail);
    raiseErrorText(text);
}
