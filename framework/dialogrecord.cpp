#include "framework/dialogrecord.h"

#include <cassert>

#include "core/base/bytes.h"

namespace dialogrecord {

namespace {

constexpr size_t kFadeBytes = 20;
constexpr size_t kCountOffset = 52512;
static_assert(kElementsOffset + kElementSlots * kElementBytes == kCountOffset, "element block size");
static_assert(kCountOffset + 152 == kDialogBytes, "dialog tail size");

// Fields are written in order; every field's offset is checked against the record layout, and the
// bytes skipped on the way (padding, reserved) are written as zero.
void at(bytes::Writer& w, size_t base, size_t offset) {
    bool inOrder = w.padTo(base + offset);
    assert(inOrder);
    (void)inOrder;
}

void encodeFade(bytes::Writer& w, const TOZKFade& f) {
    size_t base = w.size();
    w.u8(f.shownNow);
    w.u8(f.shownRequested);
    at(w, base, 4);
    w.i32(f.duration);
    w.i32(f.startTick);
    w.i32(f.mode);
    w.f32(f.alpha);
    at(w, base, kFadeBytes);
}

void decodeFade(bytes::Reader& r, TOZKFade& f) {
    f.shownNow = r.u8();
    f.shownRequested = r.u8();
    r.skip(2);
    f.duration = r.i32();
    f.startTick = r.i32();
    f.mode = r.i32();
    f.alpha = r.f32();
}

void encodeElement(bytes::Writer& w, const TOZKElement& e) {
    size_t base = w.size();
    w.u8(e.kind);
    at(w, base, 2);
    w.i16(e.x);
    w.i16(e.y);
    w.u8(e.enabled);
    w.u8(e.visible);
    e.caption.encode(w);
    e.secondText.encode(w);
    e.thirdText.encode(w);
    at(w, base, 90);
    w.i16(e.mouseState);
    w.i16(e.page);
    w.i16(e.rowHeight);
    w.i32(e.width);
    w.i32(e.height);
    w.i32(e.thumbSize);
    w.f32(e.speed);
    at(w, base, 116);
    w.u8(e.checked);
    w.u8(e.focused);
    w.i16(e.SelIndex);
    w.i16(e.TopIndex);
    w.i16(e.visibleRows);
    w.i16(e.anchor);
    w.i16(e.visibleChars);
    w.i16(e.pointer);
    w.i16(e.pressPointer);
    w.f32(e.scrollOffset);
    w.f32(e.scale);
    w.i16(e.owner);
    for (uint8_t link : e.links) w.u8(link);
    w.u8(e.linkCount);
    at(w, base, 256);
    w.i32(e.containerHandle);
    w.i16(e.capacity);
    w.u8(e.twoStrings);
    at(w, base, 264);
    w.i16(e.Stringscount);
    at(w, base, 272);
    w.i16(e.rowCount);
    w.i16(e.value);
    w.u8(e.role);
    // The draw callback (280..287) is a live address; the file keeps zeros there.
    at(w, base, 288);
    encodeFade(w, e.fade);
    w.i32(e.storedX);
    w.i32(e.storedWidth);
    at(w, base, kElementBytes);
}

void decodeElement(bytes::Reader& r, TOZKElement& e) {
    e.kind = r.u8();
    r.skip(1);
    e.x = r.i16();
    e.y = r.i16();
    e.enabled = r.u8();
    e.visible = r.u8();
    e.caption.decode(r);
    e.secondText.decode(r);
    e.thirdText.decode(r);
    r.skip(1);
    e.mouseState = r.i16();
    e.page = r.i16();
    e.rowHeight = r.i16();
    e.width = r.i32();
    e.height = r.i32();
    e.thumbSize = r.i32();
    e.speed = r.f32();
    r.skip(4);
    e.checked = r.u8();
    e.focused = r.u8();
    e.SelIndex = r.i16();
    e.TopIndex = r.i16();
    e.visibleRows = r.i16();
    e.anchor = r.i16();
    e.visibleChars = r.i16();
    e.pointer = r.i16();
    e.pressPointer = r.i16();
    e.scrollOffset = r.f32();
    e.scale = r.f32();
    e.owner = r.i16();
    for (uint8_t& link : e.links) link = r.u8();
    e.linkCount = r.u8();
    r.skip(1);
    e.containerHandle = r.i32();
    e.capacity = r.i16();
    e.twoStrings = r.u8();
    r.skip(1);
    e.Stringscount = r.i16();
    r.skip(6);
    e.rowCount = r.i16();
    e.value = r.i16();
    e.role = r.u8();
    r.skip(3 + 8);
    decodeFade(r, e.fade);
    e.storedX = r.i32();
    e.storedWidth = r.i32();
    r.skip(4);
}

// The checks of one element of a dialog holding `count` elements.
bool checkElement(const TOZKElement& e, int n, int count, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = "element " + std::to_string(n) + ": " + why;
        return false;
    };
    if (e.kind > kLastElementKind) return fail("unknown kind " + std::to_string(e.kind));
    if (e.linkCount > kLinkSlots) return fail("link count " + std::to_string(e.linkCount));
    for (int k = 1; k <= e.linkCount; ++k)
        if (e.links[k] < 1 || e.links[k] > count) return fail("link to element " + std::to_string(e.links[k]));
    if (e.owner < 0 || e.owner > count) return fail("owner " + std::to_string(e.owner));
    if (e.Stringscount < 0 || e.rowCount < 0) return fail("negative list count");
    return true;
}

}  // namespace

std::vector<uint8_t> encode(const TOZKDialog& d) {
    std::vector<uint8_t> out;
    out.reserve(kDialogBytes);
    bytes::Writer w(out);
    w.u8(d.used);
    w.u8(d.shown);
    w.i16(d.x);
    w.i16(d.top);
    w.i16(d.width);
    w.i16(d.height);
    at(w, 0, 12);
    for (float c : d.colour) w.f32(c);
    at(w, 0, kElementsOffset);
    for (const TOZKElement& e : d.elements) encodeElement(w, e);
    at(w, 0, kCountOffset);
    w.i16(d.count);
    w.i16(d.focusElement);
    w.i16(d.activeElement);
    w.i16(d.rememberedFocus);
    at(w, 0, 52521);
    w.u8(d.window);
    w.i16(d.parent);
    d.name.encode(w);
    at(w, 0, 52626);
    w.i16(d.background);
    w.u8(d.border);
    w.u8(d.keepOpen);
    w.i16(d.style);
    encodeFade(w, d.fade);
    w.i32(d.storedX);
    w.i32(d.storedWidth);
    at(w, 0, kDialogBytes);
    return out;
}

bool decode(const std::vector<uint8_t>& data, int32_t dialogCount, TOZKDialog& d, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (data.size() != kDialogBytes)
        return fail("a dialog record has " + std::to_string(kDialogBytes) + " bytes, not " +
                    std::to_string(data.size()));
    bytes::Reader r(data);
    d.used = r.u8();
    d.shown = r.u8();
    d.x = r.i16();
    d.top = r.i16();
    d.width = r.i16();
    d.height = r.i16();
    r.skip(2);
    for (float& c : d.colour) c = r.f32();
    r.skip(4);
    for (TOZKElement& e : d.elements) decodeElement(r, e);
    d.count = r.i16();
    d.focusElement = r.i16();
    d.activeElement = r.i16();
    d.rememberedFocus = r.i16();
    r.skip(1);
    d.window = r.u8();
    d.parent = r.i16();
    d.name.decode(r);
    r.skip(1);
    d.background = r.i16();
    d.border = r.u8();
    d.keepOpen = r.u8();
    d.style = r.i16();
    decodeFade(r, d.fade);
    d.storedX = r.i32();
    d.storedWidth = r.i32();
    r.skip(4);
    if (!r.ok()) return fail(r.error());
    if (d.count < 0 || d.count > kElementSlots) return fail("element count " + std::to_string(d.count));
    for (int16_t f : {d.focusElement, d.activeElement, d.rememberedFocus})
        if (f < 0 || f > d.count) return fail("focus field " + std::to_string(f) + " outside the dialog");
    if (d.parent < -1 || d.parent > dialogCount)
        return fail("parent dialog " + std::to_string(d.parent));
    for (int n = 1; n <= d.count; ++n)
        if (!checkElement(d.elements[n], n, d.count, error)) return false;
    return true;
}

}  // namespace dialogrecord
