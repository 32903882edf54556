#include "controller/saveareas.h"

#include <algorithm>

#include "controller/gamestate.h"
#include "controller/savecheck.h"

namespace saveareas {

namespace {

// Room for each game: the fixed places of the seat names and of Rommé come from the older
// tutorial snapshots; the others leave every game room to grow.
constexpr Entry kTable[kAreaCount] = {
    {kSeatNames, "seat names", 50148, 610},  // 50,148 .. 50,757
    {kZibZibArea, "Zib-Zib", 50758, 1000},
    {kGoFishArea, "Go Fish", 51758, 2000},
    {kOldMaidArea, "Old Maid", 53758, 100},
    {kWarArea, "War", 53858, 1200},
    {kSkatArea, "Skat", 55058, 8000},
    {kSchwimmenArea, "Schwimmen", 63058, 2000},
    {kRommeArea, "Rommé", 74136, 10316},  // 74,136 .. 84,451
    {kCanastaArea, "Canasta", 84452, 20000},
    {kDoppelkopfArea, "Doppelkopf", 104452, 12000},
    {kSchafkopfArea, "Schafkopf", 116452, 10000},
    {kPokerArea, "Poker", 126452, 15000},
    {kSchnapsenArea, "Schnapsen", 141452, 6000},
    {kBlackjackArea, "Blackjack", 147452, 6000},
    {kJassArea, "Jass", 153452, 8000},
    {kHeartsArea, "Hearts", 161452, 14524},  // up to 175,975
};

constexpr bool tableIsSound() {
    uint32_t next = kFirst;
    for (int i = 0; i < kAreaCount; ++i) {
        if (kTable[i].area != i || kTable[i].offset < next || kTable[i].size == 0) return false;
        next = kTable[i].offset + kTable[i].size;
    }
    return next <= kLast + 1;
}
static_assert(tableIsSound(), "the game areas lie in order, apart, inside the games' stretch");
static_assert(kTable[kSeatNames].offset + kTable[kSeatNames].size == 50758);
static_assert(kTable[kRommeArea].offset + kTable[kRommeArea].size == 84452);

// The card whose function waits and the shell's copy of the seat names.
void encodeSeatNames(const TGameState& gs, bytes::Writer& w) {
    w.u32(gs.zibzib.effectCard.raw());
    for (const auto& name : gs.zibzib.seatNames)
        name.encode(w);
}

void decodeSeatNames(bytes::Reader& r, TGameState& gs) {
    gs.zibzib.effectCard = savecheck::card(r, "waiting card");
    for (auto& name : gs.zibzib.seatNames)
        name.decode(r);
}

const Codec kSeatNamesCodec{encodeSeatNames, decodeSeatNames};

Codec codecs[kAreaCount] = {kSeatNamesCodec};

}  // namespace

const Entry& entry(Area area) {
    return kTable[std::clamp<int>(area, 0, kAreaCount - 1)];
}

void registerCodec(Area area, const Codec& codec) {
    if (area < 0 || area >= kAreaCount) return;
    codecs[area] = codec;
}

void unregisterAll() {
    for (auto& c : codecs)
        c = Codec();
    codecs[kSeatNames] = kSeatNamesCodec;
}

bool encodeAreas(const TGameState& gs, std::vector<uint8_t>& block, std::string* error) {
    for (const Entry& e : kTable) {
        const Codec& c = codecs[e.area];
        if (!c.encode) continue;
        std::vector<uint8_t> bytesOut;
        bytes::Writer w(bytesOut);
        c.encode(gs, w);
        if (bytesOut.size() > e.size || e.offset + e.size > block.size()) {
            if (error) *error = std::string("the area of ") + e.name + " outgrows its room";
            return false;
        }
        std::copy(bytesOut.begin(), bytesOut.end(), block.begin() + e.offset);
    }
    return true;
}

bool decodeAreas(const std::vector<uint8_t>& block, TGameState& gs, std::string* error) {
    for (const Entry& e : kTable) {
        const Codec& c = codecs[e.area];
        if (!c.decode) continue;
        if (e.offset + e.size > block.size()) {
            if (error) *error = std::string("the area of ") + e.name + " lies past the record";
            return false;
        }
        bytes::Reader r(block.data() + e.offset, e.size);
        c.decode(r, gs);
        if (!r.ok()) {
            if (error) *error = std::string("the area of ") + e.name + ": " + r.error();
            return false;
        }
    }
    return true;
}

}  // namespace saveareas
