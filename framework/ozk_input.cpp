// Element input and activation: the mouse router, the element handlers and the typing routine.
#include <algorithm>
#include <cmath>

#include "framework/ozkframework.h"
#include "framework/ozkint.h"
#include "framework/ui.h"
#include "platform/cp1252.h"

using ozkint::clampList;
using ozkint::rounded;
using ozkint::to16;

namespace {

bool pressable(uint8_t kind) {
    switch (kind) {
        case ekButton: case ekCheckBox: case ekArrow: case ekUpDown: case ekSlider: case ekText: case ekEdit:
        case ekList:
            return true;
        default:
            return false;
    }
}

// The n characters from character t, counting characters from 1 and taking 0 as 1, as the
// edit-field measuring does.
std::string runFrom(const std::string& text, int32_t t, int32_t n) {
    size_t start = static_cast<size_t>(std::max(t, 1) - 1);
    if (start >= text.size() || n <= 0) return std::string();
    return text.substr(start, static_cast<size_t>(n));
}

}  // namespace

// --- Platform input -----------------------------------------------------------------------------

void TOZKFramework::onMouseMove(int32_t x, int32_t y) {
    pointerX = x;
    pointerY = y;
}

void TOZKFramework::onMouseDown(int32_t x, int32_t y) {
    pointerX = x;
    pointerY = y;
    // A press of the mouse ends keyboard navigation before anything hears of it: a dialog that
    // closed or opened with the focus on its menu left the keyboard mode on, and the table click
    // below would be taken for keyboard selection and dropped.
    keyboardMode = 0;
    mouseX = aspect54 ? rounded(x / 1.25 * 4.0 / 3.0) : x;
    mouseY = y;
    if (isAppActive()) routeMouse(mouseX, mouseY, 1, 1, mouseX == previousMouseX && mouseY == previousMouseY, 0);
    previousMouseX = mouseX;
    previousMouseY = mouseY;
    if (!routeMouse(mouseX, mouseY, 2, 1, 0, 0)) sendEvent(ecTableClick, ecTableClick);
    keyboardMode = 0;
}

void TOZKFramework::onMouseUp(int32_t x, int32_t y) {
    pointerX = x;
    pointerY = y;
    mouseX = aspect54 ? rounded(x / 1.25 * 4.0 / 3.0) : x;
    mouseY = y;
    routeMouse(mouseX, mouseY, 0, 1, 0, 0);
}

void TOZKFramework::onMouseWheel(int32_t amount) { routeMouse(mouseX, mouseY, amount, 1, 0, 1); }

void TOZKFramework::keyDown(uint16_t key, bool shift) {
    keyHandled = 0;
    sendEvent(ecKeyDown, key);
    if (!keyHandled) navigateKey(key);
    onFormKeyDown(key, shift);
}

void TOZKFramework::keyUp(uint16_t) {
    if (keyboardMode) enterLatch = 0;
}

void TOZKFramework::charTyped(uint8_t ch) {
    const int32_t k = diags.keyboardDialog;
    if (!isDialog(k)) return;
    const int32_t a = diags.dialogs[k].activeElement;
    if (a >= 1 && a <= diags.dialogs[k].count) typeIntoElement(k, a, ch, 0, kTypedChar);
}

// --- The mouse router ---------------------------------------------------------------------------

uint8_t TOZKFramework::routeMouse(int32_t x, int32_t y, int32_t button, uint8_t dragOn, uint8_t still, uint8_t wheel) {
    lastRoutedX = x;
    lastRoutedY = y;
    lastRoutedButton = button;

    // Turning highlights and spinning icons advance with the frame rate.
    if (framesPerSecond > 0) {
        for (int i = 1; i <= 11; ++i) {
            const int32_t speed = i == 1 ? appopt.rotationSpeed1 : i == 3 ? appopt.rotationSpeed3 : appopt.rotationSpeed2;
            float step = static_cast<float>(speed / framesPerSecond);
            if (appopt.devViewMode != 0) step = resuming ? 0 : step / 2;
            float angle = getRotation(i) + step;
            if (angle > 180 || !(angle >= -180)) angle = -180;
            rotation_[i] = angle;
        }
    }

    if (currentDialog != 0 && (currentDialog == settingsDialog || currentDialog == di_ozkgrafik))
        applyGraphicsOptions(false);

    mouseX = x;
    mouseY = y;
    bool hit = false;

    // The pointer in dialog units.
    const int32_t px = clientWidth > 0 ? rounded(x / static_cast<double>(clientWidth) * 807) : 0;
    const int32_t py = clientHeight > 0 ? rounded(y / static_cast<double>(clientHeight) * 607) : 0;

    for (int32_t i = 1; i <= diags.count; ++i) {
        {
            const TOZKDialog& dl = diags.dialogs[i];
            if (!dl.used || !dl.shown || !(i == currentDialog || dl.window == 0)) continue;
        }
        for (int32_t j = 1; j <= diags.dialogs[i].count; ++j) {
            const uint8_t kind = diags.dialogs[i].elements[j].kind;
            if (kind == ekPlaceholder || kind == ekFrame || kind == ekTabPage) continue;
            {
                TOZKElement& el = diags.dialogs[i].elements[j];
                if (remeasureFlag == 10 && el.kind == ekText && el.role == erMenuText) {
                    const std::string caption = getCaptionText(i, j);
                    TOZKElement& m = diags.dialogs[i].elements[j];
                    m.width = rounded(getTextWidth(caption, false) * 11.5 * m.scale + 83) +
                              (!caption.empty() && caption[0] == '!' ? 40 : 0);
                }
            }
            TOZKElement& el = diags.dialogs[i].elements[j];
            if (el.enabled && el.visible && el.role != erStill && el.role != erNoFocus && !onHiddenTabPage(i, j)) {
                const TOZKDialog& dl = diags.dialogs[i];
                int32_t ex = dl.x + el.x, ey = dl.top + el.y, mx = 0, my = 0;
                if ((el.kind == ekUpDown || el.kind == ekSlider) && button == 1 && el.mouseState == 2) mx = my = 26;
                if (el.kind == ekText && el.role == erMenuText) mx = -24;
                if (el.kind == ekText && (el.role == erTitleBar || el.role == erResizeHandle) && button == 1 &&
                    el.mouseState == 2)
                    mx = my = 400;
                if (el.kind == ekText && el.role == erMenuText && appopt.windowStyle == 3)
                    ex = ex - rounded(std::sin((el.y + dl.top) / 600.0 * 3.14159) * 36) + 10;
                const bool under = ex - mx <= px && px < ex + el.width + mx && ey - my <= py && py < ey + el.height + my;
                if (under && wheel) {
                    wheelDialog = i;
                    wheelElement = j;
                    sendEvent(ecElementWheel, button);
                    routeWheel(i, j, button, hit);
                } else if (under) {
                    hit = true;
                    if (button == 2) keyboardMode = 0;
                    if (button == 1 && !still) mouseOverElement(i, j);
                    if (button == 1 && diags.dialogs[i].elements[j].mouseState == 2 && dragOn) dragElement(i, j);
                    if (button == 2 && diags.dialogs[i].elements[j].mouseState == 1) {
                        pressElement(i, j);
                        TOZKElement& p = diags.dialogs[i].elements[j];
                        p.mouseState = 2;
                        if (p.kind == ekHorList && p.value < 0) p.pressPointer = p.pointer;
                    }
                    if (button == 1 && diags.dialogs[i].elements[j].mouseState == 0)
                        diags.dialogs[i].elements[j].mouseState = 1;
                    if (button == 0 && diags.dialogs[i].elements[j].mouseState == 2) {
                        diags.dialogs[i].elements[j].mouseState = 1;
                        activateElement(i, j);
                    }
                    // The pointer inside the element along its axis.
                    TOZKElement& p = diags.dialogs[i].elements[j];
                    if (p.kind == ekUpDown || p.kind == ekList || p.kind == ekMarquee || p.kind == ekLongList) {
                        p.pointer = to16(py - ey);
                    } else if (p.kind == ekSlider || p.kind == ekEdit || p.kind == ekHorList) {
                        p.pointer = to16(px - ex);
                    } else if (p.kind == ekText && isElement(i, p.owner) &&
                               diags.dialogs[i].elements[p.owner].kind == ekHorList &&
                               diags.dialogs[i].elements[p.owner].value < 0 && px - ex != p.pointer) {
                        // Dragging across a horizontal list chooses entries continuously.
                        p.pointer = to16(px - ex);
                        if (button == 1 && p.mouseState == 2 && dragOn) {
                            p.TopIndex = 0;
                            activateElement(i, j);
                        }
                    }
                } else {
                    el.mouseState = 0;
                }
            }
            if (!hit) mouseOutElement(i, j);
        }
    }
    if (remeasureFlag == 10) remeasureFlag = 0;
    elementUnderPointer = hit;
    return hit;
}

// The wheel over element j: scrollers, marquees and horizontal lists move.
void TOZKFramework::routeWheel(int32_t i, int32_t j, int32_t amount, bool& hit) {
    const TOZKElement el = diags.dialogs[i].elements[j];
    const bool ownerIsHorList = isElement(i, el.owner) && diags.dialogs[i].elements[el.owner].kind == ekHorList;
    int32_t t = 0;
    switch (el.kind) {
        case ekList: case ekLongList: case ekLongPlain:
            t = el.linkCount >= 3 ? el.links[3] : 0;
            break;
        case ekText:
            if (ownerIsHorList) t = el.owner;  // the list's "ListText"
            break;
        case ekArrow:
            t = ownerIsHorList ? el.owner : (el.checked ? j + 1 : j + 2);
            break;
        case ekUpDown: case ekMarquee:
            t = j;
            break;
        default:
            return;
    }
    if (t < 1 || t > diags.dialogs[i].count) return;
    TOZKElement& target = diags.dialogs[i].elements[t];
    if (target.kind == ekUpDown) {
        target.pointer = to16(target.anchor - amount / 12);
        dragElement(i, t);
        hit = true;
    } else if (target.kind == ekMarquee) {
        target.pointer = to16(amount / 24 + target.anchor);
        dragElement(i, t);
        hit = true;
    } else if (target.kind == ekHorList) {
        target.TopIndex = to16(clampList(target.TopIndex + (amount < 1 ? -1 : 1), 1, target.Stringscount));
    }
}

// --- Element handlers ---------------------------------------------------------------------------

void TOZKFramework::pressElement(int32_t d, int32_t e) {
    if (!element(d, e)) return;
    if (pressable(diags.dialogs[d].elements[e].kind)) sendEvent(ecElementPressed, e);
    {
        TOZKElement& el = diags.dialogs[d].elements[e];
        const bool onThumb = el.TopIndex < el.pointer && el.pointer < el.TopIndex + el.thumbSize;
        if (el.role == erTitleBar || el.role == erResizeHandle) {
            dragOriginX = mouseX;
            dragOriginY = mouseY;
        } else if (el.kind == ekUpDown && onThumb) {
            el.anchor = el.pointer;
        }
        if (el.kind == ekMarquee) el.anchor = el.pointer;
        if (el.kind == ekSlider && onThumb) el.anchor = el.pointer;
    }
    if (diags.dialogs[d].elements[e].kind == ekEdit) {
        // The cursor goes where the pointer is.
        ui::skin().currentFont = 2;
        const std::string text = getCaptionText(d, e);
        TOZKElement& el = diags.dialogs[d].elements[e];
        const int32_t len = static_cast<int32_t>(text.size());
        const double limit = el.pointer / 12.0 * getAspect() / 1.01 - 0.8;
        int32_t n = 0;
        while (n <= len && getTextWidth(runFrom(text, el.TopIndex, n), false) < limit) ++n;
        el.SelIndex = to16(std::clamp(el.TopIndex + n, 0, len));
    }
    const int32_t k = diags.keyboardDialog;
    if (isDialog(k)) {
        const int32_t a = diags.dialogs[k].activeElement;
        if (a >= 1 && a <= diags.dialogs[k].count) {
            diags.dialogs[d].focusElement = 0;
            TOZKElement& active = diags.dialogs[k].elements[a];
            active.focused = 0;
            if (active.kind == ekEdit && active.value == 1) {
                const std::string c = getCaptionText(k, a);
                if (c.empty() || c == "0" || c == "00" || c == "000") setCaption(k, a, "1", 0);
            }
        }
    }
    const uint8_t kind = diags.dialogs[d].elements[e].kind;
    if (keyboardMode && (kind == ekButton || kind == ekText) && pressCallback) pressCallback(d, e);
    if (!keyboardMode || navigationOption || kind == ekEdit) {
        diags.keyboardDialog = d;
        diags.dialogs[d].activeElement = static_cast<int16_t>(e);
        if (kind == ekEdit) {
            diags.dialogs[d].elements[e].focused = 1;
            diags.dialogs[d].focusElement = static_cast<int16_t>(e);
            focusElement = e;
        }
        if (pressCallback) pressCallback(d, e);
    }
}

void TOZKFramework::dragElement(int32_t d, int32_t e) {
    e = std::abs(e);
    if (!element(d, e)) return;
    const uint8_t role = diags.dialogs[d].elements[e].role;
    if (role == erTitleBar) {
        windowLeft += mouseX - dragOriginX;
        windowTop += mouseY - dragOriginY;
        placeWindow();
    } else if (role == erResizeHandle) {
        windowWidth += mouseX - dragOriginX;
        windowHeight += mouseY - dragOriginY;
        dragOriginX = mouseX;
        dragOriginY = mouseY;
        clampWindowSize();
        placeWindow();
    }
    TOZKElement& el = diags.dialogs[d].elements[e];
    if (el.kind == ekSlider) {
        el.TopIndex = to16(clampList(el.pointer - el.thumbSize, 0, el.width - el.thumbSize));
        const int32_t o = el.owner;
        if (isElement(d, o) && o != 0) {
            TOZKElement& list = diags.dialogs[d].elements[o];
            // A slider as wide as its track has nowhere to go: the first entry.
            const int32_t track = el.width - el.thumbSize;
            const int32_t v = track > 0 ? rounded(el.TopIndex / static_cast<double>(track) * list.Stringscount + 0.5) : 1;
            list.TopIndex = to16(clampList(v, 1, list.Stringscount));
            setCaption(d, o, getElementString(d, o, list.TopIndex, 26), 0);
        }
    } else if (el.kind == ekMarquee) {
        if (el.anchor != el.pointer) {
            el.scrollOffset -= static_cast<float>(el.pointer - el.anchor);
            el.anchor = el.pointer;
        }
    } else if (el.kind == ekUpDown) {
        if (el.anchor != el.pointer) {
            el.TopIndex = to16(el.TopIndex + el.pointer - el.anchor);
            el.anchor = el.pointer;
            el.TopIndex = to16(clampList(el.TopIndex, 0, el.height - el.thumbSize));
            const int32_t track = el.height - el.thumbSize;
            el.visibleRows = to16(track);
            const int32_t o = el.owner;
            if (isElement(d, o) && o != 0) {
                TOZKElement& list = diags.dialogs[d].elements[o];
                if (list.rowCount > list.visibleRows)
                    list.TopIndex = to16(track > 0 ? rounded(el.TopIndex / static_cast<double>(track) *
                                                             (list.rowCount - list.visibleRows))
                                                   : 0);
            }
        }
    }
    if (scrollCallback) scrollCallback(d, e);
}

void TOZKFramework::mouseOverElement(int32_t d, int32_t e) {
    sendEvent(ecMouseOver, d * 100 + e);
    if (!isElement(d, e)) return;
    {
        TOZKElement& el = diags.dialogs[d].elements[e];
        static const uint8_t kHoverFocus[] = {ekButton, ekCheckBox, ekArrow, ekUpDown, ekSlider, ekText,
                                              ekEdit,   ekList,     ekLongList, ekHorList};
        const bool focusable = std::find(std::begin(kHoverFocus), std::end(kHoverFocus), el.kind) != std::end(kHoverFocus);
        if (navigationOption && focusable && el.role != erNoFocus && diags.dialogs[d].focusElement == 0) {
            focusDialog = d;
            focusElement = e;
        }
        if (el.kind == ekMarquee) el.focused = 1;
        if (el.kind == ekText && el.role == erMenuText) diags.dialogs[d].rememberedFocus = static_cast<int16_t>(e);
    }
    if (tooltipSwitch) {
        const std::string t = getSecondTextValue(d, e);
        if (!t.empty() && t != "0" && isElement(tooltipPanel, tooltipText)) {
            setCaption(tooltipPanel, tooltipText, t, 0);
            setDialogShown(tooltipPanel, 1);
            tooltipOwnerDialog = d;
            tooltipOwnerElement = e;
            tooltipShown = 1;
        }
    }
    if (mouseOverCallback) mouseOverCallback(d, e);
}

void TOZKFramework::mouseOutElement(int32_t d, int32_t e) {
    sendEvent(ecMouseOut, ecMouseOut);
    if (!isDialog(d) || e < 1 || e > diags.dialogs[d].count) return;
    if (diags.dialogs[d].elements[e].kind == ekMarquee) diags.dialogs[d].elements[e].focused = 0;
    if (tooltipShown) {
        const bool ownerGone = !isElement(tooltipOwnerDialog, tooltipOwnerElement) ||
                               !isElementVisible(tooltipOwnerDialog, tooltipOwnerElement) ||
                               !diags.dialogs[tooltipOwnerDialog].shown;
        if ((d == tooltipOwnerDialog && e == tooltipOwnerElement) || ownerGone) {
            setDialogShown(tooltipPanel, 0);
            tooltipShown = 0;
        }
    }
    if (mouseOutCallback) mouseOutCallback(d, e);
}

// The scroller s of list o follows the list's first row and thumb size.
void TOZKFramework::scrollerFollows(int32_t d, int32_t o, int32_t s) {
    if (!isElement(d, o) || s < 1 || s > diags.dialogs[d].count) return;
    const TOZKElement& list = diags.dialogs[d].elements[o];
    TOZKElement& sc = diags.dialogs[d].elements[s];
    int32_t top = list.rowCount == list.visibleRows
                      ? 0
                      : rounded(static_cast<double>(sc.height - sc.thumbSize) * list.TopIndex /
                                (list.rowCount - list.visibleRows));
    top = std::max(top, 0);
    if (list.rowCount != 0) sc.thumbSize = rounded(static_cast<double>(list.height - 58) * list.visibleRows / list.rowCount);
    top = std::min(top, sc.height - sc.thumbSize);
    sc.TopIndex = to16(top);
}

void TOZKFramework::activateElement(int32_t d, int32_t e) {
    if (!element(d, e)) return;
    if (diags.dialogs[d].elements[e].kind == ekLabel) return;
    const TOZKElement el = diags.dialogs[d].elements[e];

    // Built-in roles.
    if (el.role == erTitleBar) {
        if (windowLeft >= -12 && windowLeft <= 12) windowLeft = 0;
        if (windowTop >= -12 && windowTop <= 12) windowTop = 0;
        if (std::abs(windowLeft + windowWidth - screenWidth) <= 12) windowLeft = screenWidth - windowWidth;
        if (std::abs(windowTop + windowHeight - screenHeight) <= 12) windowTop = screenHeight - windowHeight;
        placeWindow();
        if (isElement(settingsDialog, settingsLeftLabel)) setCaption(settingsDialog, settingsLeftLabel, std::to_string(windowLeft), 0);
        if (isElement(settingsDialog, settingsTopLabel)) setCaption(settingsDialog, settingsTopLabel, std::to_string(windowTop), 0);
    }
    if (el.role == erMinimise) minimiseFromButton();
    if (el.role == erQuit) requestQuit();
    if (el.role == erTooltipSwitch) tooltipSwitch = !tooltipSwitch;

    // Built-in behaviour by kind.
    if (el.kind == ekEdit) {
        diags.dialogs[d].elements[e].focused = 1;
        diags.dialogs[d].focusElement = static_cast<int16_t>(e);
    }
    const int32_t o = el.owner;
    const bool hasOwner = o != 0 && isElement(d, o);
    if (el.kind == ekText && hasOwner && diags.dialogs[d].elements[o].kind == ekHorList) {
        TOZKElement& list = diags.dialogs[d].elements[o];
        if (list.value != -1 || keyboardMode) {
            // Each click shows the next entry.
            list.TopIndex = to16(list.TopIndex + 1);
            if (list.TopIndex > list.Stringscount) list.TopIndex = 1;
        } else {
            // The entry under the pointer.
            int32_t v = list.width > 0 ? rounded(list.pointer / static_cast<double>(list.width) * (list.Stringscount + 1) - 0.15) : 1;
            v = clampList(v, 1, list.Stringscount);
            if (v != list.TopIndex)
                list.TopIndex = to16(v);
            else if (list.pressPointer == list.pointer)
                list.TopIndex = to16(v - 1);
            list.TopIndex = std::max<int16_t>(list.TopIndex, 1);
        }
        setCaption(d, o, getElementString(d, o, diags.dialogs[d].elements[o].TopIndex, 26), 0);
    }
    if (el.kind == ekCheckBox) {
        TOZKElement& box = diags.dialogs[d].elements[e];
        box.checked = box.checked ? 0 : 1;
        if (hasOwner) {
            const TOZKElement group = diags.dialogs[d].elements[o];
            // A tab page only holds the options of its pages (its value is its page count): the
            // check boxes on it are independent, not one choice across every page.
            if (group.value == -1 || group.kind == ekTabPage) {
                setChildrenEnabled(d, e, diags.dialogs[d].elements[e].checked);
            } else {
                // The owner's check boxes form an option group.
                for (int k = 1; k <= group.linkCount; ++k) {
                    const int32_t l = group.links[k];
                    if (!isElement(d, l) || diags.dialogs[d].elements[l].kind != ekCheckBox) continue;
                    diags.dialogs[d].elements[l].checked = l == e;
                    setChildrenEnabled(d, l, l == e);
                }
            }
        } else {
            setChildrenEnabled(d, e, box.checked);
        }
    }
    if (el.kind == ekArrow && hasOwner) {
        TOZKElement& list = diags.dialogs[d].elements[o];
        if (list.kind != ekHorList) {
            list.TopIndex = to16(list.TopIndex + (el.checked ? 1 : -1));
            if (list.linkCount >= 3) scrollerFollows(d, o, list.links[3]);
            TOZKElement& l2 = diags.dialogs[d].elements[o];
            l2.TopIndex = to16(clampList(l2.TopIndex, 0, l2.rowCount - l2.visibleRows));
        } else {
            list.TopIndex = to16(clampList(list.TopIndex + (el.checked ? 1 : -1), 1, list.Stringscount));
            setCaption(d, o, getElementString(d, o, list.TopIndex, 26), 0);
            const TOZKElement& l2 = diags.dialogs[d].elements[o];
            if (l2.linkCount >= 3 && isElement(d, l2.links[3]) && diags.dialogs[d].elements[l2.links[3]].kind == ekSlider) {
                TOZKElement& s = diags.dialogs[d].elements[l2.links[3]];
                // A one-entry list keeps its slider at the start.
                s.TopIndex = l2.Stringscount > 1 ? to16(rounded(static_cast<double>(l2.TopIndex) / (l2.Stringscount - 1) *
                                                                (s.width - s.thumbSize)))
                                                 : 0;
            }
        }
    }
    if (el.kind == ekList) {
        TOZKElement& list = diags.dialogs[d].elements[e];
        if (keyboardMode) {
            list.SelIndex = to16(list.SelIndex + 1);
            if (list.SelIndex > list.Stringscount) list.SelIndex = 1;
            if (list.SelIndex > list.visibleRows) list.TopIndex = to16(list.SelIndex - list.visibleRows);
            if (list.SelIndex < list.TopIndex) list.TopIndex = to16(list.SelIndex - 1);
            if (list.linkCount >= 3) scrollerFollows(d, e, list.links[3]);
            TOZKElement& l2 = diags.dialogs[d].elements[e];
            l2.TopIndex = to16(clampList(l2.TopIndex, 0, l2.rowCount - l2.visibleRows));
        } else if (list.rowHeight > 0) {
            const int32_t row = (list.pointer - 5) / list.rowHeight + list.TopIndex + 1;
            if (row <= list.Stringscount) list.SelIndex = to16(row);
        }
        setCaption(d, e, getElementString(d, e, diags.dialogs[d].elements[e].SelIndex, 26), 0);
    }

    // The framework's own dialogs.
    if (d == errorDialog && e == errorClose) closeDialog(errorDialog);
    if (d == messageDialog && d != 0) {
        if (e == messageLeft || e == messageRight || e == messageCentre) {
            messageResult = e == messageLeft ? leftResult : e == messageRight ? rightResult : centreResult;
            answeredSerial_ = openBoxSerial_;
        }
        closeDialog(messageDialog);
    }
    if (d != 0 && (d == settingsDialog || d == di_ozkgrafik)) activateOptionsElement(d, e);

    if (clickCallback) clickCallback(d, e);
    sendEvent(d, e);
}

// --- Typing -------------------------------------------------------------------------------------

namespace {

// Whether an edit field in input mode `mode` takes the typed character c. No field takes "%",
// which would take part in the fragment substitution of the texts it ends up in.
bool allowedChar(int32_t mode, uint8_t c) {
    if (c < 32 || c == '%') return false;
    switch (mode) {
        case 0: return true;
        case 1: case 2: return c >= '0' && c <= '9';
        case 3:
            // Characters that cannot stand in a file name.
            return c != '"' && c != '*' && c != '/' && c != ':' && c != '<' && c != '>' && c != '?' && c != '\\' &&
                   c != '|';
        default: return false;
    }
}

}  // namespace

void TOZKFramework::typeIntoElement(int32_t d, int32_t e, uint8_t key, uint8_t upper, TOZKKeyInput input) {
    ui::skin().currentFont = 2;
    if (!element(d, e)) return;
    const uint8_t c = upper ? cp1252::toUpper(key) : key;
    if (diags.dialogs[d].elements[e].kind == ekEdit) {
        std::string text = getCaptionText(d, e);
        const std::string before = text;
        TOZKElement* el = &diags.dialogs[d].elements[e];
        const int32_t len = static_cast<int32_t>(text.size());
        int32_t cursor = std::clamp<int32_t>(el->SelIndex, 0, len);
        int32_t top = std::max<int32_t>(el->TopIndex, 0);
        if (c == 8) {
            // Backspace arrives as the typed character 8.
            if (cursor > 0) {
                text.erase(static_cast<size_t>(cursor - 1), 1);
                --cursor;
                if (top > 0) --top;
            }
        } else if (input == kEditKey) {
            switch (c) {
                case 34: if (cursor < len) text.erase(static_cast<size_t>(cursor), 1); break;
                case 35: cursor = len; break;
                case 36: cursor = 0; top = 0; break;
                case 37: if (cursor > 0) --cursor; break;
                case 39: if (cursor < len) ++cursor; break;
                default: break;
            }
        } else if (allowedChar(el->value, c) && len < el->visibleRows) {
            text.insert(static_cast<size_t>(cursor), 1, static_cast<char>(c));
            ++cursor;
        }
        if (text != before) setCaption(d, e, text, 0);

        // Keep the cursor in view.
        el = &diags.dialogs[d].elements[e];
        if (cursor < top) --top;
        const double room = (el->anchor - 0.6347826) * 0.82;
        if (getTextWidth(runFrom(text, top, cursor - top), false) > room) {
            int32_t t = 0;
            while (t < cursor && !(getTextWidth(runFrom(text, t, cursor - t), false) < room)) ++t;
            top = t;
        }
        int32_t shown = static_cast<int32_t>(text.size());
        while (shown > 0 && getTextWidth(runFrom(text, top, shown), false) > room) --shown;
        el->SelIndex = to16(cursor);
        el->TopIndex = to16(top);
        el->visibleChars = to16(shown);
    }
    sendEvent(ecCharTyped, c);
}

int32_t TOZKFramework::glyphIndex(uint8_t ch) {
    switch (ch) {
        case 233: return 101;  // é
        case 162: return 97;   // ¢
        case 128: return 99;   // €
        case '-': return 108;
        case 196: return 112;  // Ä
        case 214: return 113;  // Ö
        case 220: return 114;  // Ü
        case 228: return 115;  // ä
        case 246: return 116;  // ö
        case 252: return 117;  // ü
        case 223: return 118;  // ß
        case '_': return 119;
        default: return std::max(0, ch - 32);
    }
}
