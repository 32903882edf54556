#include "core/cards/cards.h"

#include <string>

Arr1<TSpieler, 20> spieler = {};
Arr1<TSpieler, 20> spielerView = {};
int32_t playerCount = 0;
int32_t pileCount = 0;
uint8_t turnState = 0;

void copyDisplayBlock(TCard& to, const TCard& from) {
    to.pose = from.pose;
    to.display1 = from.display1;
    to.display2 = from.display2;
    to.cardId = from.cardId;
    to.hi = from.hi;
    to.meldSlot = from.meldSlot;
    to.display6 = from.display6;
}

TSpieler* pileRecord(int id) {
    if (id >= 1 && id <= kPileCount) return &spieler[id];
    if (id <= -1 && id >= -kPileCount) return &spielerView[-id];
    return nullptr;
}

namespace cards {

// The byte images, field by field.
static_assert(THand::kCapacity * 4 + 2 + 88 + 1 + 15 + 6 + 6 * 3 == THand::kBytes);
static_assert(THand64::kCapacity * 4 + 2 + 1 + 1 == THand64::kBytes);
static_assert(THand25::kCapacity * 2 + 1 + 1 == THand25::kBytes);

namespace {

void encodeCode(bytes::Writer& w, TCardCode c) { w.u32(c.raw()); }
TCardCode decodeCode(bytes::Reader& r) { return TCardCode::fromRaw(r.u32()); }

void checkCount(bytes::Reader& r, int count, int capacity, const char* what) {
    if (count < 0 || count > capacity)
        r.fail(std::string(what) + " count " + std::to_string(count) + " outside 0.." +
               std::to_string(capacity));
}

}  // namespace

void encode(bytes::Writer& w, const THand& h) {
    for (int i = 1; i <= THand::kCapacity; ++i) encodeCode(w, h.k[i]);
    w.i16(h.anz);
    w.raw(h.gameBytes1, sizeof h.gameBytes1);
    w.u8(h.tag);
    w.raw(h.gameBytes2, sizeof h.gameBytes2);
    w.raw(h.markers, sizeof h.markers);
    w.raw(h.markerRows, sizeof h.markerRows);
}

void encode(bytes::Writer& w, const THand64& h) {
    for (int i = 1; i <= THand64::kCapacity; ++i) encodeCode(w, h.k[i]);
    w.i16(h.count);
    w.u8(h.tag);
    w.zeros(1);  // the record's padding byte
}

void encode(bytes::Writer& w, const THand25& h) {
    for (int i = 1; i <= THand25::kCapacity; ++i) {
        w.i8(h.k[i].rank);
        w.i8(h.k[i].suit);
    }
    w.i8(h.count);
    w.u8(h.tag);
}

void decode(bytes::Reader& r, THand& h) {
    THand t;
    for (int i = 1; i <= THand::kCapacity; ++i) t.k[i] = decodeCode(r);
    t.anz = r.i16();
    r.raw(t.gameBytes1, sizeof t.gameBytes1);
    t.tag = r.u8();
    r.raw(t.gameBytes2, sizeof t.gameBytes2);
    r.raw(t.markers, sizeof t.markers);
    r.raw(t.markerRows, sizeof t.markerRows);
    checkCount(r, t.anz, THand::kCapacity, "card list");
    if (r.ok()) h = t;
}

void decode(bytes::Reader& r, THand64& h) {
    THand64 t;
    for (int i = 1; i <= THand64::kCapacity; ++i) t.k[i] = decodeCode(r);
    t.count = r.i16();
    t.tag = r.u8();
    r.skip(1);
    checkCount(r, t.count, THand64::kCapacity, "64-card list");
    if (r.ok()) h = t;
}

void decode(bytes::Reader& r, THand25& h) {
    THand25 t;
    for (int i = 1; i <= THand25::kCapacity; ++i) {
        t.k[i].rank = r.i8();
        t.k[i].suit = r.i8();
    }
    t.count = r.i8();
    t.tag = r.u8();
    checkCount(r, t.count, THand25::kCapacity, "25-card list");
    if (r.ok()) h = t;
}

}  // namespace cards
