// Dialog and element creation and the string container.
#include <algorithm>

#include "core/base/gameid.h"
#include "framework/ozkframework.h"
#include "framework/ozkint.h"
#include "framework/ui.h"

using ozkint::fits16;
using ozkint::rounded;
using ozkint::to16;

namespace {

// Strings a kind's block holds.
int16_t capacityOf(uint8_t kind) {
    switch (kind) {
        case ekLabel: return 2;
        case ekFourSlotLabel: return 4;
        case ekList: case ekMarquee: case ekHorList: return 200;
        case ekLongList: case ekLongPlain: return 2000;
        default: return 1;
    }
}

}  // namespace

// --- Dialogs ------------------------------------------------------------------------------------

int32_t TOZKFramework::createDialog(int32_t x, int32_t top, int32_t width, int32_t height, uint8_t window,
                                    const std::string& caption, uint8_t border, int32_t style, const std::string&,
                                    float scale) {
    if (!fits16(x) || !fits16(top) || !fits16(width) || !fits16(height))
        report("OZK range error: dialog " + caption + " lies outside the virtual screen");
    const int32_t n = ++diags.count;
    creationDialog = n;
    diags.dialogs.resize(n + 1);
    TOZKDialog& dl = diags.dialogs[n];
    dl = TOZKDialog();
    dl.used = 1;
    dl.shown = 0;
    dl.count = 0;
    dl.x = to16(x);
    dl.top = to16(top);
    dl.width = to16(width);
    dl.height = to16(height);
    std::copy(inactiveWindowColour, inactiveWindowColour + 4, dl.colour);
    dl.window = window;
    dl.parent = -1;
    dl.name.set(caption.substr(0, 100));
    dl.border = border;
    dl.style = to16(style);
    dl.keepOpen = 0;
    if (!caption.empty() && caption != "h" && caption[0] != '#')
        createElement(ekLabel, 0, rounded((scale - 1) * 20), caption, width, 32, 1, scale * 0.95f);
    return n;
}

int32_t TOZKFramework::createDialogOfKind(uint8_t kind, const std::string& caption) {
    if (kind == 3) {
        int32_t d = createDialog(260, 80, 300, 450, 1, caption, 0, 10, "", 2.0f);
        if (diags.dialogs[d].count >= 1) {
            TOZKElement& title = diags.dialogs[d].elements[1];
            title.y = 0;
            title.storedWidth = 225;
            fitCaptionScale(d, 1, 0, 2.2f, 1.7f);
        }
        return d;
    }
    if (kind == 0) return createDialog(300, 80, 220, 410, 1, caption, 1, 0, "", 1.0f);
    return createDialog(85, 38, 640, 530, 1, caption, 1, 0, "", 1.0f);
}

void TOZKFramework::setDialogStyle(int32_t d, int32_t style, const std::string& background,
                                   float titleScale, uint8_t border) {
    TOZKDialog* dl = dialog(d);
    if (!dl) return;
    dl->style = static_cast<int16_t>(style);
    if (background.empty()) return;
    dl->background = 0;
    dl->border = border;
    const int32_t a = ozkint::rounded((titleScale - 1) * 12);
    for (int32_t e = 1; e <= dl->count; ++e) {
        TOZKElement& el = dl->elements[e];
        if (e == 1) el.scale = titleScale;
        el.y = ozkint::to16(el.y + (e == 1 ? ozkint::rounded(1.5 * a) : a));
    }
}

// --- Elements -----------------------------------------------------------------------------------

// The next element of the creation dialog, fresh, with its kind, place and the visible and
// enabled bytes; 0 (after a report) when there is no creation dialog, the place lies outside the
// int16 range or all 164 elements are taken.
int32_t TOZKFramework::newElement(uint8_t kind, int32_t x, int32_t y, const std::string& caption) {
    const int32_t c = creationDialog;
    if (!dialog(c)) return 0;
    if (!fits16(x) || !fits16(y)) {
        report("OZK range error: element " + caption + " lies outside the virtual screen");
        return 0;
    }
    TOZKDialog& dl = diags.dialogs[c];
    if (dl.count >= kElementSlots) {
        report("OZK range error: dialog " + dl.name.str() + " already has 164 elements");
        return 0;
    }
    const int32_t e = ++dl.count;
    TOZKElement& el = dl.elements[e];
    el = TOZKElement();
    el.kind = kind;
    el.x = static_cast<int16_t>(x);
    el.y = static_cast<int16_t>(y);
    el.visible = el.enabled = 1;
    return e;
}

int32_t TOZKFramework::createElement(uint8_t kind, int32_t x, int32_t y, const std::string& caption, int32_t width,
                                     int32_t height, float extra, float scale) {
    const int32_t c = creationDialog;
    // Labels sit a little right and up and are measured without the label margin.
    if (kind == ekLabel) {
        x += 2;
        y -= 5;
        if (width != -1) width = rounded(width / 0.88);
    }
    const int32_t e = newElement(kind, x, y, caption);
    if (e == 0) return 0;
    {
        TOZKElement& el = diags.dialogs[c].elements[e];
        el.capacity = capacityOf(kind);
        el.containerHandle = allocContainer(el.capacity);
        el.twoStrings = caption == "highlight";
    }
    setCaption(c, e, caption, 0);

    TOZKElement& el = diags.dialogs[c].elements[e];
    el.page = 0;
    el.mouseState = 0;
    el.Stringscount = 0;
    el.rowCount = 0;
    el.linkCount = 0;
    el.owner = 0;
    el.SelIndex = el.TopIndex = el.visibleRows = el.anchor = 0;
    el.speed = 0.05f;
    el.thumbSize = 0;
    el.focused = 0;
    el.value = 0;
    el.scale = scale;
    el.role = 0;
    el.scrollOffset = -100;
    el.fade.shownNow = el.fade.shownRequested = 1;
    el.fade.mode = 0;
    el.fade.alpha = 1.0f;

    // Kind rules.
    switch (kind) {
        case ekFrame:
        case ekTabPage:
            el.width = width == -1 ? 100 : width;
            el.height = height == -1 ? 100 : height;
            el.TopIndex = extra == 1 ? 1 : 0;
            el.speed = 0;
            el.scale = 1.4f;
            if (kind == ekTabPage) {
                el.visibleRows = 2;
                el.value = to16(rounded(extra));
            }
            break;
        case ekLabel:
        case ekFourSlotLabel:
            el.width = width == -1 ? rounded(58 * 1.3 / displayScale) : rounded(width * 1.3 / displayScale);
            el.height = height == -1 ? 17 : height;
            el.TopIndex = extra == 1 ? 1 : 0;
            if (kind == ekLabel) el.speed = 0;
            break;
        case ekButton:
            el.width = width == -1 ? 140 : width;
            el.height = height == -1 ? 36 : height;
            if (extra == -1)
                el.speed = 0;
            else if (extra != 0)
                el.speed = extra;
            break;
        case ekEdit:
            el.width = width == -1 ? 200 : width;
            el.height = 26;
            el.value = to16(height);  // the input mode
            el.visibleRows = extra != 0 ? to16(rounded(extra)) : 20;
            el.anchor = to16(el.width / 13);
            el.visibleChars = el.visibleRows;
            el.SelIndex = el.TopIndex = 0;
            el.speed = 0.015f;
            break;
        case ekText:
            el.width = width == -1 ? 0 : width;
            el.height = height == 0 ? el.width : height;
            el.value = to16(height);
            if (extra == -1)
                el.speed = 0;
            else if (extra != 0)
                el.speed = extra;
            break;
        case ekCheckBox:
            el.width = rounded(getTextWidth(getCaptionText(c, e), false) * 11.5 + 42);
            el.height = height == -1 ? 31 : height;
            el.checked = 0;
            el.speed = 0.015f;
            break;
        case ekList:
        case ekMarquee:
        case ekLongList:
        case ekHorList:
            el.width = width == -1 ? 200 : width;
            el.height = height == -1 ? 128 : height;
            el.rowHeight = scale <= 0.9f ? 19 : 24;
            el.visibleRows = to16(rounded(el.height / static_cast<double>(el.rowHeight) * 0.98 / 0.88));
            el.speed = 0.015f;
            el.pressPointer = (kind == ekList || kind == ekHorList) ? 1 : to16(rounded(extra));
            if (kind == ekHorList) el.visibleRows = 1;
            if (kind == ekList && el.width + el.height < 700) el.rowHeight = to16(rounded(el.rowHeight * 0.88));
            break;
        case ekArrow:
            el.x = to16(el.x - 4);
            el.y = to16(el.y - 4);
            el.storedX -= 4;
            el.width = el.height = 30;
            el.speed = 0.01f;
            break;
        case ekUpDown:
            el.x = to16(el.x - 4);
            el.storedX -= 4;
            el.width = 30;
            el.height = height;
            el.speed = 0.01f;
            break;
        case ekSlider:
            el.width = width;
            el.height = height;
            el.speed = 0.01f;
            break;
        default:
            break;  // kinds 3, 5, 6, 11 and 16 get no size
    }

    // Children: arrows and scrollers of lists, the parts of a horizontal list.
    const int32_t lx = el.x, ly = el.y, lw = el.width, lh = el.height;
    auto child = [&](int32_t made) {
        if (made != 0) linkElement(e, made);
        return made;
    };
    if (kind == ekList || kind == ekLongList) {
        if (kind == ekLongList && c == shellDialogs.di_spielliste && c != 0) {
            // The score list keeps its arrows beside its columns, closer in the meld games.
            const int gt = gameid::running();
            const int32_t off = (gt == gameid::kRomme || gt == gameid::kCanasta) ? 10 : 26;
            child(addLabel(ekArrow, lx + lw + off, ly + 2, "Up"));
            int32_t down = child(addLabel(ekArrow, lx + lw + off + 1, ly + lh + 24, "Down"));
            if (down) setChecked(c, down, 1);
            child(createElement(ekUpDown, lx + lw + off + 2, ly + 25, "UpDown", 26, lh, 0, 1));
        } else {
            child(addLabel(ekArrow, lx + lw, ly + 2, "Up"));
            int32_t down = child(addLabel(ekArrow, lx + lw, ly + lh - 27, "Down"));
            if (down) setChecked(c, down, 1);
            child(createElement(ekUpDown, lx + lw + 2, ly + 28, "UpDown", 26, lh - 58, 0, 1));
        }
    } else if (kind == ekHorList) {
        if (caption == "HorList2") {
            child(addLabel(ekArrow, lx + 6, ly, "Left"));
            int32_t right = child(addLabel(ekArrow, lx + lw + 6, ly, "Right"));
            if (right) setChecked(c, right, 1);
            child(addTextElement(ekText, lx + 35, ly, lw - 29, 25, 0, "ListText"));
        } else if (caption == "HorList3") {
            child(addTextElement(ekText, lx + 35, ly, lw - 29, 25, 0, "ListText"));
            if (lw <= 60) {
                TOZKElement& list = diags.dialogs[c].elements[e];
                list.x = to16(list.x + 35);
                list.width -= 29;
                list.height = 25;
            }
        } else {
            child(addLabel(ekArrow, lx + 6, ly + 28, "Left"));
            int32_t right = child(addLabel(ekArrow, lx + lw + 6, ly + 28, "Right"));
            if (right) setChecked(c, right, 1);
            child(createElement(ekSlider, lx + 34, ly + 28, "LeftRight", lw - 30, lh + 4, 0, 1));
            child(addTextElement(ekText, lx + 36, ly, lw - 30, lh + 4, 0, "ListText"));
        }
    }
    return e;
}

int32_t TOZKFramework::addLabel(uint8_t kind, int32_t x, int32_t y, const std::string& caption) {
    return createElement(kind, x, y, caption, -1, -1, 0, 1);
}

int32_t TOZKFramework::addTextElement(uint8_t kind, int32_t x, int32_t y, int32_t width, int32_t height, uint8_t role,
                                      const std::string& caption) {
    const int32_t c = creationDialog;
    const int32_t e = newElement(kind, x, y, caption);  // no string block until a long text needs one
    if (e == 0) return 0;
    setCaption(c, e, caption, 0);
    TOZKElement& el = diags.dialogs[c].elements[e];
    el.speed = 0.05f;
    el.scale = 1;
    el.role = role;
    if (kind == ekText) {
        if (role == erBigIcon) {
            el.width = el.height = 46;
            el.scale = 1.35f;
            el.speed = 0.01f;
        } else if (role == erStill) {
            el.width = width;
            el.height = height;
            el.speed = 0.0001f;
        } else if (caption == "ListText" || role == erKeepSize) {
            el.width = width;
            el.height = height;
            el.speed = 0.01f;
            el.value = -1;
        } else {
            el.width = el.height = 40;
            el.speed = 0.005f;
        }
    }
    return e;
}

int32_t TOZKFramework::addButton(uint8_t kind, int32_t x, int32_t y, int32_t width, int32_t height, uint8_t role,
                                 const std::string& caption, const std::string&, int32_t anchor, int32_t indent,
                                 int32_t selIndex, int32_t topIndex, float scale) {
    if (role == erMenuText) {
        role = 0;
        kind = ekButton;
        height = 43;
        scale = scale * 1.08f;
    }
    const int32_t e = createElement(kind, x - indent, y, caption, width + indent, height, 0.04f, 1);
    if (e == 0) return 0;
    TOZKElement& el = diags.dialogs[creationDialog].elements[e];
    el.anchor = to16(anchor);
    el.visibleRows = to16(indent);
    el.SelIndex = to16(selIndex);
    el.scale = scale;
    el.role = role;
    el.TopIndex = to16(topIndex);
    if (role == erNoFocus) el.speed = anchor / 100.0f;
    return e;
}

// --- String container ---------------------------------------------------------------------------

int32_t TOZKFramework::allocContainer(int32_t n) {
    if (n < 0) n = 0;
    containerEntries_ += n + 1;
    entryTable_.resize(containerEntries_, 0);
    std::fill(entryTable_.end() - (n + 1), entryTable_.end(), 0);
    return containerEntries_ - 1;
}

void TOZKFramework::setContainerSlot(const std::string& text, int32_t entry) {
    if (entry < 0 || entry >= containerEntries_) return;
    if (entryTable_[entry] == 0) {
        ++containerSlots_;
        slotTexts_.resize(containerSlots_ + 1);
        entryTable_[entry] = containerSlots_;
    }
    slotTexts_[entryTable_[entry]].set(text);
}

std::string TOZKFramework::getContainerSlot(int32_t entry) const {
    if (entry <= 0 || entry >= containerEntries_) return std::string();
    int32_t slot = entryTable_[entry];
    return slot > 0 ? slotTexts_[slot].str() : std::string();
}

// The container entry of string n of an element. Both ends of the block are checked: the index
// within 0..capacity and the entry within the table.
bool TOZKFramework::stringIndex(int32_t d, int32_t e, int32_t n, int32_t& entry, TOZKElement*& el) {
    const bool secondary = d >= 1000;
    const int32_t dd = secondary ? d - 1000 : d;
    el = element(dd, e);
    if (!el) return false;
    int64_t index = el->twoStrings ? 2LL * n : n;
    if (secondary) ++index;
    const int64_t handle = el->containerHandle;
    const int64_t at = handle - index;
    entry = static_cast<int32_t>(at);
    return n >= 0 && handle >= 0 && handle <= containerEntries_ - 1 && index >= 0 && index <= el->capacity &&
           at >= 0 && at <= containerEntries_ - 1;
}

std::string TOZKFramework::getElementString(int32_t d, int32_t e, int32_t n, int32_t maxLength) {
    int32_t entry = 0;
    TOZKElement* el = nullptr;
    std::string text = stringIndex(d, e, n, entry, el) ? getContainerSlot(entry) : std::string(kStringSentinel);
    return text.substr(0, static_cast<size_t>(std::max(0, maxLength)));
}

void TOZKFramework::setElementString(const std::string& text, int32_t d, int32_t e, int32_t n) {
    int32_t entry = 0;
    TOZKElement* el = nullptr;
    if (stringIndex(d, e, n, entry, el)) {
        setContainerSlot(text, entry);
        return;
    }
    if (!el) return;  // not an element: already reported
    // Told once while its box stands (a caller in every frame), and kept in errors.txt.
    report("OZKStringContainer Error: \rOverflow at d" + std::to_string(d) + ".e" + std::to_string(e) + ".i" +
           std::to_string(el->containerHandle));
}

std::string TOZKFramework::joinStrings(int32_t d, int32_t e, int32_t first, int32_t last) {
    std::string text;
    for (int32_t n = first; n <= last; ++n) {
        std::string piece = getElementString(d, e, n);
        if (piece.compare(0, 20, kStringSentinel, 20) == 0) break;
        text += piece;
    }
    return text;
}

// Pieces of 255 characters as strings firstString, firstString + 1, ...; a caption ends with
// the sentinel.
void TOZKFramework::storeLongText(int32_t d, int32_t e, const std::string& text, int32_t firstString,
                                  bool sentinel) {
    int32_t n = firstString;
    for (size_t at = 0; at < text.size(); at += 255) setElementString(text.substr(at, 255), d, e, n++);
    if (sentinel) setElementString(kStringSentinel, d, e, n);
}

// Gives an element a block of four strings, skipping four entries first.
void TOZKFramework::ensureTextBlock(int32_t d, int32_t e) {
    TOZKElement* el = element(d, e);
    if (!el || el->capacity >= 4) return;
    containerEntries_ += 4;
    entryTable_.resize(containerEntries_, 0);
    int32_t handle = allocContainer(4);
    el = &diags.dialogs[d].elements[e];
    el->capacity = 4;
    el->containerHandle = handle;
}
