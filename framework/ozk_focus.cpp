// Keyboard focus and navigation: Tab and the arrows move a focus through the open dialogs in
// reading order, Enter activates the focused element.
#include <cctype>
#include <tuple>

#include "framework/ozkframework.h"
#include "platform/cp1252.h"

namespace {

bool focusKind(uint8_t kind) {
    switch (kind) {
        case ekButton: case ekCheckBox: case ekText: case ekKind11: case ekEdit: case ekList: case ekMarquee:
        case ekTabPage:
            return true;
        default:
            return false;
    }
}

}  // namespace

bool TOZKFramework::isOpenForNavigation(int32_t d) {
    if (!isDialog(d) || !diags.dialogs[d].shown) return false;
    return d == currentDialog || diags.dialogs[d].window == 0;
}

bool TOZKFramework::canTakeFocus(int32_t d, int32_t e) {
    if (!isDialog(d) || e < 1 || e > diags.dialogs[d].count) return false;
    const TOZKElement& el = diags.dialogs[d].elements[e];
    if (!el.visible || !el.enabled || !focusKind(el.kind) || onHiddenTabPage(d, e)) return false;
    if ((el.kind == ekButton || el.kind == ekText) && el.role == erNoFocus) return false;
    return el.role != erTitleBar && el.role != erResizeHandle;
}

int32_t TOZKFramework::findFocusNeighbour(uint8_t forwards, uint8_t extreme) {
    if (!isDialog(focusDialog)) return 0;
    const TOZKDialog& dl = diags.dialogs[focusDialog];
    auto key = [&](int32_t e) { return std::make_tuple(dl.elements[e].y, dl.elements[e].x, e); };
    if (!extreme && (focusElement < 1 || focusElement > dl.count)) return 0;
    int32_t best = 0;
    for (int32_t e = 1; e <= dl.count; ++e) {
        if (extreme) {
            // The first (forwards 0) or the last (forwards 1) in reading order.
            if (best == 0 || (forwards ? key(e) > key(best) : key(e) < key(best))) best = e;
        } else if (forwards) {
            if (key(e) > key(focusElement) && (best == 0 || key(e) < key(best))) best = e;
        } else {
            if (key(e) < key(focusElement) && (best == 0 || key(e) > key(best))) best = e;
        }
    }
    return best;
}

void TOZKFramework::endTypingFocus() {
    if (!isDialog(currentDialog)) return;
    TOZKDialog& dl = diags.dialogs[currentDialog];
    const int32_t f = dl.focusElement;
    if (f >= 1 && f <= dl.count) dl.elements[f].focused = 0;
    dl.focusElement = 0;
}

// Searches from the focus in one direction for an element that can take it. With nothing that
// can take the focus anywhere the search ends after one full round and the focus stays.
static bool searchFocus(TOZKFramework& f, uint8_t direction) {
    const int32_t startDialog = f.focusDialog, startElement = f.focusElement;
    int64_t budget = 2;
    for (int32_t d = 1; d <= f.diags.count; ++d) budget += f.diags.dialogs[d].count + 1;
    const bool forwards = direction == 4;
    do {
        if (--budget < 0) {
            f.focusDialog = startDialog;
            f.focusElement = startElement;
            return false;
        }
        int32_t e = f.findFocusNeighbour(forwards, 0);
        if (e == 0) {
            // On to the next dialog open for navigation, taking its first or last element.
            int32_t d = f.focusDialog;
            bool found = false;
            for (int32_t tries = 0; tries <= f.diags.count; ++tries) {
                d = forwards ? d + 1 : d - 1;
                if (d > f.diags.count) d = 1;
                if (d < 1) d = f.diags.count;
                if (f.isOpenForNavigation(d)) {
                    found = true;
                    break;
                }
            }
            if (!found) {
                f.focusDialog = startDialog;
                f.focusElement = startElement;
                return false;
            }
            f.focusDialog = d;
            f.focusElement = 0;
            e = f.findFocusNeighbour(forwards ? 0 : 1, 1);
        }
        f.focusElement = e;
    } while (!(f.isOpenForNavigation(f.focusDialog) && f.canTakeFocus(f.focusDialog, f.focusElement)));
    return true;
}

void TOZKFramework::stepFocus(uint8_t direction) {
    endTypingFocus();
    lastStepDirection = direction;
    if (searchFocus(*this, direction)) mouseOverElement(focusDialog, focusElement);
}

void TOZKFramework::moveFocus(int32_t d, int32_t e) {
    endTypingFocus();
    focusDialog = d;
    focusElement = e;
    if (isOpenForNavigation(d) && canTakeFocus(d, e)) return;
    searchFocus(*this, 2);
}

void TOZKFramework::navigateKey(uint16_t key) {
    if (!keyboardMode) keyboardMode = navigationOption;
    // An edit field in use keeps its own keys; Tab, Up and Down end the edit.
    const int32_t k = diags.keyboardDialog;
    if (isDialog(k)) {
        const int32_t a = diags.dialogs[k].activeElement;
        if (a >= 1 && a <= diags.dialogs[k].count && diags.dialogs[k].elements[a].focused) {
            if (key == 13 || key == 32 || key == 37 || key == 39) return;
            if (key == 9 || key == 38 || key == 40) {
                diags.dialogs[k].elements[a].focused = 0;
                diags.dialogs[k].focusElement = 0;
            }
        }
    }
    const bool backwards = key == 37 || key == 38;
    if (!(key == 9 || key == 13 || key == 32 || (key >= 37 && key <= 40))) return;
    if (!keyboardMode) {
        keyboardMode = 1;
        focusDialog = currentDialog;
        focusElement = findFocusNeighbour(backwards ? 1 : 0, 1);
        if (!isOpenForNavigation(focusDialog) || !canTakeFocus(focusDialog, focusElement)) stepFocus(backwards ? 2 : 4);
        return;
    }
    if (key == 9 || key == 39 || key == 40) {
        stepFocus(4);
    } else if (key == 37 || key == 38) {
        stepFocus(2);
    } else if (key == 13) {
        // Enter: the application's callback first where it wants it, else a press and a release.
        const bool onList = isElement(focusDialog, focusElement) &&
                            diags.dialogs[focusDialog].elements[focusElement].kind == ekList;
        if (enterCallback && (!keyboardMode || focusDialog < 1 || onList)) {
            enterCallback(focusDialog, focusElement);
            return;
        }
        if (isDialog(focusDialog) && focusElement >= 1 && focusElement <= diags.dialogs[focusDialog].count &&
            !enterLatch) {
            const TOZKElement& el = diags.dialogs[focusDialog].elements[focusElement];
            if (el.enabled && el.visible && diags.dialogs[focusDialog].shown) {
                const int32_t d = focusDialog, e = focusElement;
                pressElement(d, e);
                activateElement(d, e);
            }
        }
        enterLatch = 1;
    }
}

void TOZKFramework::onFormKeyDown(uint16_t key, bool shift) {
    // Typed codes: the last three keys.
    const bool modifier = ozk::isModifierKey(key);
    if (!modifier) keyHistory += static_cast<char>(key & 0xFF);
    if (keyHistory.size() > 3) keyHistory.erase(0, keyHistory.size() - 3);
    // A modifier adds nothing: the code that the last letters made was taken at that letter.
    const std::string typed = modifier ? std::string() : cp1252::toUpper(keyHistory);
    auto toggleSettings = [&] {
        if (!isDialog(settingsDialog)) return;
        if (diags.dialogs[settingsDialog].shown) {
            closeDialog(settingsDialog);
        } else {
            if (isElement(settingsDialog, settingsTabPage)) selectTabPage(settingsDialog, settingsTabPage, 1);
            showDialog(settingsDialog);
        }
    };
    if (typed == "ZQT") appopt.showFrameRate = !appopt.showFrameRate;
    if (typed == "VUB") toggleSettings();

    // Developer switches, with Shift, while the beta mode is on.
    if (betaMode && shift) {
        const int k = std::toupper(key & 0xFF);
        if (key == 220) toggleSettings();
        else if (k == '1') appopt.showFrameRate = !appopt.showFrameRate;
        else if (k == '2') appopt.wireframePass = !appopt.wireframePass;
        else if (k == '3') appopt.wireframePass = appopt.skipFilledPass = !appopt.skipFilledPass;
        else if (k == '4') appopt.devSwitch4 = !appopt.devSwitch4;
        else if (k == '5') appopt.devSwitch5 = !appopt.devSwitch5;
        else if (k == '7') appopt.devSwitch7 = !appopt.devSwitch7;
        else if (k == '9') appopt.devSwitch9 = !appopt.devSwitch9;
        else if (k == '0') appopt.devSwitch0 = !appopt.devSwitch0;
        // The Q byte is the switch under which the computer plays the local seat too.
        else if (k == 'Q') appopt.keepRunningInactive = appopt.devSwitchQ = !appopt.devSwitchQ;
        else if (k == '6') appopt.devViewMode = (appopt.devViewMode + 1) % 4;
        else if (k == '8') appopt.lightingOff = !appopt.lightingOff;
        else if (k == 'W') appopt.keepRunningInactive = appopt.devSwitchQ = appopt.devSwitchW = !appopt.devSwitchW;
        else if (k == 'S') appopt.keepRunningInactive = appopt.devSwitchQ = appopt.debugView = !appopt.debugView;
        else if (k == 'D')
            appopt.devSwitch7 = appopt.keepRunningInactive = appopt.devSwitchQ = appopt.debugView = !appopt.debugView;
    }
    if (betaMode && key == 32) resuming = !resuming;

    // The frame-rate label of the info panel.
    if (isElement(infoPanel, 5)) setElementVisible(infoPanel, 5, appopt.showFrameRate);

    // The edit field in use takes End, Home, Left, Right and Delete.
    const int32_t kd = diags.keyboardDialog;
    if (!isDialog(kd)) return;
    const int32_t a = diags.dialogs[kd].activeElement;
    if (a < 1 || a > diags.dialogs[kd].count) return;
    if (key == 35 || key == 36 || key == 37 || key == 39 || key == 46)
        typeIntoElement(kd, a, key == 46 ? 34 : static_cast<uint8_t>(key), shift, kEditKey);
}
