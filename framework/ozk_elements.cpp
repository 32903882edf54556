// The element API: accessors, texts, lists, links, tab pages.
#include <algorithm>

#include "framework/ozkframework.h"
#include "framework/ozkint.h"

using ozkint::fits16;
using ozkint::to16;

namespace {

bool isSentinel(const std::string& text) { return text.compare(0, 20, kStringSentinel, 20) == 0; }

// Link cycles cannot come from the program, but a bad record might carry one: recursion stops
// after as many levels as a dialog has elements.
constexpr int kMaxDepth = kElementSlots;

}  // namespace

// --- Accessors ----------------------------------------------------------------------------------

uint8_t TOZKFramework::isChecked(int32_t d, int32_t e) {
    TOZKElement* el = element(d, e);
    return el ? el->checked : 0;
}

uint8_t TOZKFramework::getCheckedTo(int32_t d, int32_t e, uint8_t& out) {
    out = isChecked(d, e);
    return out;
}

void TOZKFramework::setChecked(int32_t d, int32_t e, uint8_t v) {
    if (TOZKElement* el = element(d, e)) el->checked = v;
}

uint8_t TOZKFramework::isElementEnabled(int32_t d, int32_t e) {
    TOZKElement* el = element(d, e);
    return el ? el->enabled : 0;
}

void TOZKFramework::setElementEnabled(int32_t d, int32_t e, uint8_t v) {
    if (TOZKElement* el = element(d, e)) el->enabled = v;
}

bool TOZKFramework::isElementVisible(int32_t d, int32_t e) {
    TOZKElement* el = element(d, e);
    if (!el) return false;
    return el->visible != 0 || el->fade.shownNow != 0 || el->fade.mode == 2;
}

void TOZKFramework::setElementVisible(int32_t d, int32_t e, uint8_t v) {
    if (TOZKElement* el = element(d, e)) el->visible = v;
}

void TOZKFramework::setElementShown(int32_t d, int32_t e, uint8_t v) {
    if (TOZKElement* el = element(d, e)) {
        el->visible = v;
        el->fade.shownNow = el->fade.shownRequested = v;
        // At once: with the state bytes already at the target no fade would ever start, and an
        // element that had faded out would stay invisible though shown.
        el->fade.mode = 0;
        el->fade.alpha = v ? 1.0f : 0.0f;
    }
}

int32_t TOZKFramework::getSelIndex(int32_t d, int32_t e) {
    TOZKElement* el = element(d, e);
    if (!el) return 0;
    if (el->kind == ekHorList) el->SelIndex = std::clamp<int16_t>(el->SelIndex, 0, std::max<int16_t>(0, el->Stringscount));
    return el->SelIndex;
}

int32_t TOZKFramework::getTopIndex(int32_t d, int32_t e) {
    TOZKElement* el = element(d, e);
    if (!el) return 0;
    if (el->kind == ekHorList) el->TopIndex = std::clamp<int16_t>(el->TopIndex, 0, std::max<int16_t>(0, el->Stringscount));
    return el->TopIndex;
}

void TOZKFramework::setSelIndex(int32_t d, int32_t e, int32_t v) {
    TOZKElement* el = element(d, e);
    if (!el) return;
    if (!fits16(v)) {
        report("OZK range error: row " + std::to_string(v));
        return;
    }
    el->SelIndex = static_cast<int16_t>(v);
}

void TOZKFramework::setTopIndex(int32_t d, int32_t e, int32_t v) {
    TOZKElement* el = element(d, e);
    if (!el) return;
    if (!fits16(v)) {
        report("OZK range error: row " + std::to_string(v));
        return;
    }
    el->TopIndex = static_cast<int16_t>(v);
}

void TOZKFramework::setElementParams(int32_t d, int32_t e, int32_t value, int32_t anchor, int32_t topIndex) {
    TOZKElement* el = element(d, e);
    if (!el) return;
    el->value = to16(value);
    if (anchor >= 0) {
        el->role = erParamsSet;
        el->anchor = to16(anchor);
    }
    if (topIndex >= 0) {
        el->role = erParamsSet;
        el->TopIndex = to16(topIndex);
    }
}

// --- Texts --------------------------------------------------------------------------------------

void TOZKFramework::setCaption(int32_t d, int32_t e, const std::string& text, uint8_t flag) {
    TOZKElement* el = element(d, e);
    if (!el) return;
    if (text.size() <= 26) {
        el->caption.set(text);
    } else {
        ensureTextBlock(d, e);
        diags.dialogs[d].elements[e].caption.set(kLongTextMark);
        storeLongText(d, e, text, 0, true);
    }
    el = &diags.dialogs[d].elements[e];
    if (el->kind == ekText && el->role == erMenuText)
        el->width = std::max(140, numeric::round32(getTextWidth(text, false) * 11.5 * el->scale + 83));
    if (flag == 1 && el->kind == ekEdit) {
        el->visibleChars = to16(static_cast<int32_t>(text.size()));
        if (state == 2) typeIntoElement(d, e, 36, 0, kEditKey);
    }
}

// A second or third text: pieces from string 1 on, without a sentinel. An element whose block
// cannot hold them gets a block of four first, as a long caption does.
void TOZKFramework::setExtraText(int32_t d, int32_t e, const std::string& text, ShortStr<26> TOZKElement::*field) {
    TOZKElement* el = element(d, e);
    if (!el) return;
    if (text.size() <= 26) {
        (el->*field).set(text);
        return;
    }
    const int32_t pieces = static_cast<int32_t>((text.size() + 254) / 255);
    if (pieces > el->capacity) ensureTextBlock(d, e);
    (diags.dialogs[d].elements[e].*field).set(kLongTextMark);
    storeLongText(d, e, text, 1, false);
}

void TOZKFramework::setSecondText(int32_t d, int32_t e, const std::string& text) {
    setExtraText(d, e, text, &TOZKElement::secondText);
}

void TOZKFramework::setThirdText(int32_t d, int32_t e, const std::string& text) {
    setExtraText(d, e, text, &TOZKElement::thirdText);
}

void TOZKFramework::setSecondTextWithSlot(int32_t d, int32_t e, const std::string& text, int32_t slot) {
    setSecondText(d, e, text);
    if (slot > kTooltipSlots) {
        report("OZK range error: tooltip slot " + std::to_string(slot));
        return;
    }
    if (slot >= 1 && isElement(d, e)) {
        tooltipTable[slot] = d * 1000 + e;
        diags.dialogs[d].elements[e].rowHeight = static_cast<int16_t>(slot);
    }
}

std::string TOZKFramework::getCaptionText(int32_t d, int32_t e) {
    TOZKElement* el = element(d, e);
    if (!el) return std::string();
    std::string caption = el->caption.str();
    if (caption != kLongTextMark) return caption;
    return joinStrings(d, e, 0, 5);
}

std::string TOZKFramework::getCaption(int32_t d, int32_t e, uint8_t flag) {
    std::string text = getCaptionText(d, e);
    return (flag && text.empty()) ? "0" : text;
}

std::string TOZKFramework::getExtraText(int32_t d, int32_t e, ShortStr<26> TOZKElement::*field) {
    TOZKElement* el = element(d, e);
    if (!el) return std::string();
    std::string text = (el->*field).str();
    if (text != kLongTextMark) return text;
    return joinStrings(d, e, 1, el->capacity);
}

std::string TOZKFramework::getSecondTextValue(int32_t d, int32_t e) { return getExtraText(d, e, &TOZKElement::secondText); }

std::string TOZKFramework::getSecondText(int32_t d, int32_t e, uint8_t flag) {
    std::string text = getSecondTextValue(d, e);
    return (flag && text.empty()) ? "0" : text;
}

std::string TOZKFramework::getThirdTextValue(int32_t d, int32_t e) { return getExtraText(d, e, &TOZKElement::thirdText); }

std::string TOZKFramework::getThirdText(int32_t d, int32_t e, uint8_t flag) {
    std::string text = getThirdTextValue(d, e);
    return (flag && text.empty()) ? "0" : text;
}

std::string TOZKFramework::getPipeField(const std::string& text, int32_t n) {
    if (n <= 0) return text;
    size_t start = 0;
    for (int32_t field = 1;; ++field) {
        size_t bar = text.find('|', start);
        if (field == n || bar == std::string::npos) return text.substr(start, bar == std::string::npos ? bar : bar - start);
        start = bar + 1;
    }
}

// --- Lists --------------------------------------------------------------------------------------

void TOZKFramework::setListEntry(int32_t d, int32_t e, int32_t n, const std::string& text) {
    setElementString(text.substr(0, 255), d, e, n);
}

void TOZKFramework::_addstring(int32_t e, const std::string& text, int32_t index) {
    const int32_t c = creationDialog;
    TOZKElement* el = element(c, e);
    if (!el) return;
    if (index == -1) {
        const int32_t count = el->Stringscount + 1;
        if (count > 32767) return;
        el->Stringscount = static_cast<int16_t>(count);
        for (int32_t k = count - 1; k >= 1; --k) setElementString(getElementString(c, e, k), c, e, k + 1);
        setElementString(text, c, e, 1);
        el = &diags.dialogs[c].elements[e];
        el->rowCount = el->Stringscount;
        return;
    }
    logTrace("_addstring: !do with " + std::to_string(c) + ", " + std::to_string(e));
    if (index == 0) {
        if (el->Stringscount >= 32767) return;
        ++el->Stringscount;
        setElementString(text, c, e, el->Stringscount);
    } else {
        setElementString(text, c + 1000, e, index);
    }
    el = &diags.dialogs[c].elements[e];
    if (el->kind == ekLongList) {
        // A table with no columns counts as one column.
        const int32_t columns = std::max<int32_t>(1, el->pressPointer);
        el->rowCount = to16(el->Stringscount / columns - 2);
    } else {
        el->rowCount = el->Stringscount;
    }
}

std::string TOZKFramework::getListEntry(int32_t d, int32_t e, int32_t n) {
    std::string text = getElementString(d, e, n);
    return isSentinel(text) ? std::string() : text;
}

std::string TOZKFramework::getListText(int32_t d, int32_t e, uint8_t flag) {
    TOZKElement* el = element(d, e);
    if (!el) return std::string();
    if (el->kind == ekHorList) el->TopIndex = std::clamp<int16_t>(el->TopIndex, 0, std::max<int16_t>(0, el->Stringscount));
    std::string text = getElementString(d, e, el->TopIndex);
    return (flag && text.empty()) ? "0" : text;
}

std::string TOZKFramework::getSelectedText(int32_t d, int32_t e) { return getListText(d, e, 0); }

void TOZKFramework::resetList(int32_t d, int32_t e, uint8_t flag) {
    TOZKElement* el = element(d, e);
    if (!el) return;
    if (flag) {
        el->TopIndex = el->SelIndex = el->anchor = 0;
        if (el->kind == ekList) {
            for (int k = 1; k <= el->linkCount; ++k) {
                const int c = el->links[k];
                if (!isElement(d, c)) continue;
                TOZKElement& ch = diags.dialogs[d].elements[c];
                ch.TopIndex = ch.SelIndex = ch.anchor = 0;
            }
        }
    }
    el->rowCount = 0;
    el->Stringscount = 0;
}

// --- Links, groups, pages -----------------------------------------------------------------------

void TOZKFramework::linkElement(int32_t e, int32_t child) {
    addLink(e, child);
    if (TOZKElement* ch = isElement(creationDialog, child) ? element(creationDialog, child) : nullptr)
        ch->owner = static_cast<int16_t>(e);
}

void TOZKFramework::addLink(int32_t e, int32_t child) {
    TOZKElement* el = element(creationDialog, e);
    if (!el) return;
    if (child < 1 || child > kElementSlots) {
        report("OZK range error: a link to element " + std::to_string(child));
        return;
    }
    if (el->linkCount >= kLinkSlots) {
        report("OZK range error: element " + std::to_string(e) + " already has 112 links");
        return;
    }
    ++el->linkCount;
    el->links[el->linkCount] = static_cast<uint8_t>(child);
}

namespace {

void childrenEnabled(TOZKFramework& f, int32_t d, int32_t e, uint8_t v, int depth) {
    if (depth > kMaxDepth || !f.isElement(d, e)) return;
    const TOZKElement parent = f.diags.dialogs[d].elements[e];
    for (int k = 1; k <= parent.linkCount; ++k) {
        const int32_t c = parent.links[k];
        if (!f.isElement(d, c)) continue;
        TOZKElement& ch = f.diags.dialogs[d].elements[c];
        ch.enabled = v;
        // An unchecked check box keeps its own children disabled.
        const uint8_t down = (ch.kind == ekCheckBox && !ch.checked) ? 0 : v;
        if (ch.linkCount > 0) childrenEnabled(f, d, c, down, depth + 1);
    }
}

void childrenVisible(TOZKFramework& f, int32_t d, int32_t e, uint8_t v, int depth) {
    if (depth > kMaxDepth || !f.isElement(d, e)) return;
    const uint8_t count = f.diags.dialogs[d].elements[e].linkCount;
    for (int k = 1; k <= count; ++k) {
        const int32_t c = f.diags.dialogs[d].elements[e].links[k];
        if (!f.isElement(d, c)) continue;
        f.setElementVisible(d, c, v);
        if (f.diags.dialogs[d].elements[c].linkCount > 0) childrenVisible(f, d, c, 0, depth + 1);
    }
}

}  // namespace

void TOZKFramework::setChildrenEnabled(int32_t d, int32_t e, uint8_t v) {
    if (element(d, e)) childrenEnabled(*this, d, e, v, 0);
}

void TOZKFramework::setChildrenVisible(int32_t d, int32_t e, uint8_t v) {
    if (element(d, e)) childrenVisible(*this, d, e, v, 0);
}

bool TOZKFramework::onHiddenTabPage(int32_t d, int32_t e) {
    if (!isDialog(d)) return false;
    const TOZKDialog& dl = diags.dialogs[d];
    // The tab page element that holds c: its owner, or one that lists c among its links.
    auto tabOf = [&](int32_t c) -> const TOZKElement* {
        const TOZKElement& el = dl.elements[c];
        if (el.owner >= 1 && el.owner <= dl.count && dl.elements[el.owner].kind == ekTabPage)
            return &dl.elements[el.owner];
        for (int32_t t = 1; t <= dl.count; ++t) {
            const TOZKElement& tab = dl.elements[t];
            if (tab.kind != ekTabPage) continue;
            for (int k = 1; k <= tab.linkCount; ++k)
                if (tab.links[k] == c) return &tab;
        }
        return nullptr;
    };
    // Up the owners: an arrow belongs to its list, the list to its page.
    int32_t c = e;
    for (int steps = 0; steps < kElementSlots && c >= 1 && c <= dl.count; ++steps) {
        const TOZKElement& el = dl.elements[c];
        if (el.page != 0 && el.kind != ekTabPage) {
            // A tab page that has never chosen a page (0) hides nothing.
            if (const TOZKElement* tab = tabOf(c); tab && tab->page != 0) return tab->page != el.page;
        }
        if (el.owner == c) break;
        c = el.owner;
    }
    return false;
}

void TOZKFramework::selectTabPage(int32_t d, int32_t e, int32_t page) {
    TOZKElement* el = element(d, e);
    if (!el) return;
    el->page = to16(page);
    if (el->kind != ekTabPage) return;
    const TOZKElement tab = *el;
    for (int k = 1; k <= tab.linkCount; ++k) {
        const int32_t c = tab.links[k];
        if (!isElement(d, c)) continue;
        const TOZKElement& ch = diags.dialogs[d].elements[c];
        if (ch.page == 0) continue;
        const uint8_t on = ch.page == page;
        const int16_t owner = ch.owner;
        setElementVisible(d, c, on);
        setChildrenVisible(d, c, on);
        // Elements ruled by a check box get back the enabled state it gives them.
        if (isElement(d, owner) && diags.dialogs[d].elements[owner].kind == ekCheckBox)
            setChildrenEnabled(d, c, diags.dialogs[d].elements[owner].checked);
    }
}
