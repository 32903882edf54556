// The dialog chain (which dialog is in front, and the one below it), the modal loop and the
// fitting of the 4:3 layouts to the window's aspect.
#include <algorithm>

#include "framework/ozkframework.h"
#include "framework/ozkint.h"

using ozkint::rounded;
using ozkint::to16;

namespace {

bool focusKindOnOpen(uint8_t kind) {
    switch (kind) {
        case ekButton: case ekCheckBox: case ekArrow: case ekUpDown: case ekSlider: case ekText: case ekEdit:
        case ekList: case ekLongList: case ekHorList:
            return true;
        default:
            return false;
    }
}

}  // namespace

void TOZKFramework::openDialog(int32_t d) {
    if (!dialog(d)) return;
    diags.dialogs[d].shown = 1;
    currentDialog = d;
    diags.keyboardDialog = d;
    if (!navigationOption) return;
    const TOZKDialog& dl = diags.dialogs[d];
    for (int32_t i = 1; i <= dl.count; ++i) {
        const TOZKElement& el = dl.elements[i];
        if (!focusKindOnOpen(el.kind) || el.role == erNoFocus) continue;
        if ((el.kind == ekText && el.role == erMenuText) || keyboardMode) {
            keyboardMode = 1;
            focusElement = i;
            focusDialog = d;
            diags.dialogs[d].rememberedFocus = static_cast<int16_t>(i);
            return;
        }
    }
}

void TOZKFramework::showDialog(int32_t d) {
    if (!dialog(d)) return;
    // Is d the current dialog or below it in the chain?
    int32_t c = currentDialog;
    for (int steps = 0; steps < 100; ++steps) {
        if (c == 0 || c == -1 || !isDialog(c) || !diags.dialogs[c].shown || c == d) break;
        c = diags.dialogs[c].parent;
    }
    if (c == d && diags.dialogs[d].shown) {
        // Close the dialogs above it, unless one of them stays open.
        for (int32_t guard = 0; currentDialog != d && guard <= diags.count; ++guard) {
            if (!isDialog(currentDialog) || diags.dialogs[currentDialog].keepOpen) break;
            closeDialog(currentDialog);
        }
        if (currentDialog == d) return;
    }
    diags.dialogs[d].parent = to16(currentDialog);
    openDialog(d);
}

void TOZKFramework::closeDialog(int32_t d) {
    if (!dialog(d)) return;
    TOZKDialog& dl = diags.dialogs[d];
    dl.shown = 0;
    if (dl.parent != -1) {
        currentDialog = diags.keyboardDialog = dl.parent;
        dl.parent = -1;
        keyboardMode = 0;
        if (navigationOption) {
            focusDialog = currentDialog;
            focusElement = isDialog(currentDialog) ? diags.dialogs[currentDialog].rememberedFocus : 0;
            keyboardMode = 1;
        }
    }
    if (!isDialog(currentDialog) || !diags.dialogs[currentDialog].shown || diags.dialogs[currentDialog].window == 0)
        currentDialog = diags.keyboardDialog = baseDialog;
}

void TOZKFramework::hideDialog(int32_t d) {
    if (TOZKDialog* dl = dialog(d)) dl->shown = 0;
}

void TOZKFramework::setDialogShown(int32_t d, uint8_t v) {
    if (TOZKDialog* dl = dialog(d)) dl->shown = v == 1;
}

// Waits for the dialog in front when the wait begins: closing it returns the chain to its
// parent, which is still shown, so the wait watches the dialog itself rather than whichever is
// current. A dialog opened on top keeps the wait going until it is closed too.
// A wait inside another wait gives the flag back as it found it, so the outer wait goes on when
// the inner one ends normally; a cleared flag (a wait ended from outside) ends both.
void TOZKFramework::runModalLoop() {
    const int32_t waited = currentDialog;
    auto open = [&] { return isDialog(waited) && diags.dialogs[waited].shown; };
    const uint8_t outer = modalFlag;
    modalFlag = 1;
    while (open()) {
        if (!runFrame(1)) break;
        if (modalFlag != 1 || !open() || state == 3) break;
    }
    modalFlag = modalFlag == 1 ? outer : 0;
}

void TOZKFramework::fitDialogsToAspect(uint8_t compress, int32_t d, uint8_t keep) {
    const double c = 0.82;
    const int32_t first = d == -1 ? 1 : d, last = d == -1 ? diags.count : d;
    if (d != -1 && !dialog(d)) return;
    auto exempt = [](const TOZKDialog& dl) { return dl.colour[0] == 77.0f; };

    // Squeeze vertically, once, for the wide window.
    if (compress == 1) {
        fittedFlag = 1;
        for (int32_t i = first; i <= last; ++i) {
            TOZKDialog& dl = diags.dialogs[i];
            dl.storedX = dl.x;
            dl.storedWidth = dl.width;
            const bool bottom = !exempt(dl) && dl.top + dl.height >= 590 && dl.top >= 120;
            const double mid = dl.top + dl.height / 2.0 - 305;
            const bool centred = !exempt(dl) && !bottom && mid * mid <= 50;
            if (bottom)
                dl.top = to16(rounded(dl.top * c + dl.height - dl.height * c));
            else if (centred)
                dl.top = to16(rounded(290 - dl.height * c * 0.55));
            else
                dl.top = to16(rounded(dl.top * c));
            dl.height = to16(rounded(dl.height * c));
            for (int32_t j = 1; j <= dl.count; ++j) {
                TOZKElement& el = dl.elements[j];
                el.storedX = el.x;
                el.storedWidth = el.width;
                if (el.y + el.height >= 575 && !exempt(dl))
                    el.y = to16(el.height >= 5 ? rounded(605 - el.height * c) : rounded(605 - (605 - el.y + el.height) * c));
                else
                    el.y = to16(rounded(el.y * c));
                el.height = rounded(el.height * c);
                // A list shows the rows that fit its height; its scrolling must count those, or
                // its last entries can never be brought into view.
                if (el.kind == ekList && el.rowHeight > 0)
                    el.visibleRows = to16(std::max<int32_t>(1, (el.height - 1) / el.rowHeight));
            }
        }
    }
    // Spread horizontally from the stored geometry.
    if (fittedFlag) {
        for (int32_t i = first; i <= last; ++i) {
            TOZKDialog& dl = diags.dialogs[i];
            double f = screenAspect > 0 ? (4.0 / 3.0) / screenAspect : 1.0;
            if (dl.storedWidth >= 400) f *= 1.14;
            const bool left = dl.storedX <= 20 && dl.storedX + dl.storedWidth * 0.5 < 300 && keep == 0;
            const bool right = !left && dl.storedX >= 20 && dl.storedX + dl.storedWidth * 0.5 > 500 && keep == 0;
            if (left) {
                dl.width = to16(rounded(dl.storedWidth * f * 1.1 * c));
                dl.x = to16(rounded(dl.x * c));
            } else if (right) {
                if (i == messageDialog) {
                    dl.width = to16(rounded(dl.storedWidth * f * c));
                    dl.x = to16(807 - dl.width);
                } else {
                    dl.x = to16(dl.storedX + dl.width - rounded(dl.storedWidth * f * 1.1 * c));
                }
            } else {
                dl.width = to16(rounded(dl.storedWidth * f * c));
                dl.x = to16(rounded(400 - dl.width * 0.505));
            }
            const bool keepRightEdge = i != messageDialog && (i <= 6 || i == shellDialogs.di_ipanel);
            for (int32_t j = 1; j <= dl.count; ++j) {
                TOZKElement& el = dl.elements[j];
                if (keepRightEdge)
                    el.x = to16(el.storedX + rounded(el.storedWidth - el.storedWidth * f * c));
                else
                    el.x = to16(rounded(el.storedX * f * (left ? 1.05 : 1.0) * c));
                if (el.kind == ekLabel) continue;
                if (left && el.kind != ekText)
                    el.width = rounded(el.storedWidth * f * 1.05 * c);
                else
                    el.width = rounded(el.storedWidth * f * c);
            }
        }
    }
    if (d == -1 && fittedFlag) sendEvent(ecDialogsRefitted, 0);
}

float TOZKFramework::getWideAspectValue(float valueWide, float valueMedium, float valueNormal) const {
    float v = valueNormal;
    if (aspect1610) v = valueMedium;
    if (aspect169) v = valueWide;
    if (aspectFitted) {
        if (aspect1024x600)
            v = (valueWide + valueMedium) * 0.5f;
        else
            v = static_cast<float>((valueWide / (16.0 / 9.0) * screenAspect * 2 - valueWide) * 0.5);
    }
    return v;
}
