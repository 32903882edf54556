#include "controller/save/saveareas.h"

#include <algorithm>

#include "controller/gamestate.h"
#include "controller/save/savecheck.h"
#include "controller/save/statecheck.h"
#include "core/base/gameid.h"

namespace saveareas {

namespace {

// Where a game's area may start: right after the seat names.
constexpr uint32_t kGamesStart = 50758;
constexpr uint32_t kToTheEnd = kLast + 1 - kGamesStart;  // 125,218 bytes
// Poker's room; Blackjack's area follows it, since a Blackjack save holds both.
constexpr uint32_t kPokerRoom = 20000;
constexpr uint32_t kBlackjackStart = kGamesStart + kPokerRoom;

// The rooms. A game's whole state takes at most about 34,000 bytes (Canasta, with its two move
// plans of 60 THand64 parts); Doppelkopf, Schafkopf and Skat follow with their computer players'
// card knowledge and hand lists (13,000 to 21,000). Every game but Rommé and Blackjack may use
// the stretch from the seat names to its end. Rommé keeps the place its older tutorial snapshots
// carry and all of its state (about 3,800 bytes) inside it.
constexpr Entry kTable[kAreaCount] = {
    {kSeatNames, "seat names", kFirst, 610},  // 50,148 .. 50,757
    {kZibZibArea, "Zib-Zib", kGamesStart, kToTheEnd},
    {kGoFishArea, "Go Fish", kGamesStart, kToTheEnd},
    {kOldMaidArea, "Old Maid", kGamesStart, kToTheEnd},
    {kWarArea, "War", kGamesStart, kToTheEnd},
    {kSkatArea, "Skat", kGamesStart, kToTheEnd},
    {kSchwimmenArea, "Schwimmen", kGamesStart, kToTheEnd},
    {kRommeArea, "Rommé", 74136, 10316},  // 74,136 .. 84,451
    {kCanastaArea, "Canasta", kGamesStart, kToTheEnd},
    {kDoppelkopfArea, "Doppelkopf", kGamesStart, kToTheEnd},
    {kSchafkopfArea, "Schafkopf", kGamesStart, kToTheEnd},
    {kPokerArea, "Poker", kGamesStart, kPokerRoom},  // 50,758 .. 70,757
    {kSchnapsenArea, "Schnapsen", kGamesStart, kToTheEnd},
    {kBlackjackArea, "Blackjack", kBlackjackStart, kLast + 1 - kBlackjackStart},  // 70,758 ..
    {kJassArea, "Jass", kGamesStart, kToTheEnd},
    {kHeartsArea, "Hearts", kGamesStart, kToTheEnd},
};

// The areas of each game type beyond the seat names (variants as their base game).
struct GameAreas {
    Area first;
    Area second;  // kAreaCount: none
};
constexpr GameAreas kGameAreas[gameid::kGameCount] = {
    {kZibZibArea, kAreaCount},      // Zib-Zib
    {kSkatArea, kAreaCount},        // Skat
    {kSchwimmenArea, kAreaCount},   // Schwimmen
    {kRommeArea, kAreaCount},       // Rommé
    {kCanastaArea, kAreaCount},     // Canasta
    {kDoppelkopfArea, kAreaCount},  // Doppelkopf
    {kSchafkopfArea, kAreaCount},   // Schafkopf
    {kSchnapsenArea, kAreaCount},   // Schnapsen
    {kPokerArea, kAreaCount},       // Poker
    {kPokerArea, kBlackjackArea},   // Blackjack on Poker's seat records
    {kSchnapsenArea, kAreaCount},   // Sechsundsechzig
    {kPokerArea, kBlackjackArea},   // "17 und 4"
    {kJassArea, kAreaCount},        // Jass
    {kHeartsArea, kAreaCount},      // Hearts
    {kRommeArea, kAreaCount},       // Gin Rummy
    {kWarArea, kAreaCount},         // War
    {kGoFishArea, kAreaCount},      // Go Fish
    {kOldMaidArea, kAreaCount},     // Old Maid
};

constexpr bool apart(const Entry& a, const Entry& b) {
    return a.offset + a.size <= b.offset || b.offset + b.size <= a.offset;
}

constexpr bool tableIsSound() {
    for (int i = 0; i < kAreaCount; ++i) {
        const Entry& e = kTable[i];
        if (e.area != i || e.size == 0 || e.offset < kFirst || e.offset + e.size > kLast + 1) return false;
    }
    // Within one save nothing overlaps: the seat names and the game's areas lie apart.
    for (const GameAreas& g : kGameAreas) {
        if (!apart(kTable[kSeatNames], kTable[g.first])) return false;
        if (g.second != kAreaCount &&
            (!apart(kTable[kSeatNames], kTable[g.second]) || !apart(kTable[g.first], kTable[g.second])))
            return false;
    }
    return true;
}
static_assert(tableIsSound(), "every area lies in the games' stretch and overlaps nothing of the same save");
// Fixed places: earlier saves and the older tutorial snapshots are read there.
static_assert(kTable[kSeatNames].offset == 50148 && kTable[kSeatNames].size == 610);
static_assert(kTable[kZibZibArea].offset == 50758);
static_assert(kTable[kRommeArea].offset == 74136 &&
              kTable[kRommeArea].offset + kTable[kRommeArea].size == 84452);
// The records in memory are never smaller than what their codecs write, so each fits its room.
static_assert(sizeof(TZibZibState) <= kTable[kZibZibArea].size);
static_assert(sizeof(TGoFishState) <= kTable[kGoFishArea].size);
static_assert(sizeof(TOldMaidState) <= kTable[kOldMaidArea].size);
static_assert(sizeof(TWarState) <= kTable[kWarArea].size);
static_assert(sizeof(TSkatState) <= kTable[kSkatArea].size);
static_assert(sizeof(TSchwimmenState) <= kTable[kSchwimmenArea].size);
static_assert(sizeof(TRommeState) <= kTable[kRommeArea].size);
static_assert(sizeof(TCanastaState) <= kTable[kCanastaArea].size);
static_assert(sizeof(TDoppelkopfState) <= kTable[kDoppelkopfArea].size);
static_assert(sizeof(TSchafkopfState) <= kTable[kSchafkopfArea].size);
static_assert(sizeof(TPokerState) <= kTable[kPokerArea].size);
static_assert(sizeof(TSchnapsenState) <= kTable[kSchnapsenArea].size);
static_assert(sizeof(TBlackjackState) <= kTable[kBlackjackArea].size);
static_assert(sizeof(TJassState) <= kTable[kJassArea].size);
static_assert(sizeof(THeartsState) <= kTable[kHeartsArea].size);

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

std::vector<Area> areasOf(int32_t gameType) {
    std::vector<Area> areas = {kSeatNames};
    if (gameType < 0 || gameType >= gameid::kGameCount) return areas;
    const GameAreas& g = kGameAreas[gameType];
    areas.push_back(g.first);
    if (g.second != kAreaCount) areas.push_back(g.second);
    return areas;
}

void registerCodec(Area area, const Codec& codec) {
    if (area < 0 || area >= kAreaCount) return;
    codecs[area] = codec;
}

void unregisterAll() {
    for (auto& c : codecs)
        c = Codec();
    codecs[kSeatNames] = kSeatNamesCodec;
    // A check of an area that no codec reads would judge zeros.
    statecheck::unregisterAll();
}

bool encodeAreas(const TGameState& gs, int32_t gameType, std::vector<uint8_t>& block, std::string* error) {
    for (const Area area : areasOf(gameType)) {
        const Entry& e = kTable[area];
        const Codec& c = codecs[area];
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

bool decodeAreas(const std::vector<uint8_t>& block, int32_t gameType, TGameState& gs, std::string* error) {
    for (const Area area : areasOf(gameType)) {
        const Entry& e = kTable[area];
        const Codec& c = codecs[area];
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
