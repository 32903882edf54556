#include "games/drawdiscard/romme_save.h"

#include <algorithm>
#include <string>

#include "controller/gamestate.h"
#include "controller/save/saveareas.h"
#include "controller/save/savecheck.h"
#include "controller/save/statecheck.h"

namespace romme {

namespace {

void encodeOptions(const TRommeOptions& o, bytes::Writer& w) {
    w.i32(o.firstDealer);
    w.i32(o.nextDealer);
    w.u8(o.positiveScoring);
    w.i32(o.roundsLimit);
    w.i32(o.pointsLimit);
    w.i32(o.minFirstMeld);
    w.i32(o.decks);
    w.i32(o.jokerValue);
    w.u8(o.aroundCorner);
    w.u8(o.duplicateSuits);
    w.u8(o.layOffOnOthers);
    w.u8(o.sortByRank);
    w.i32(o.cardsPerHand);
    w.u8(o.oklahoma);
    w.u8(o.layOffAtKnocker);
    w.u8(o.layOffOnGin);
}

void encodeArea(const TGameState& gs, bytes::Writer& w) {
    const TRommeState& s = gs.romme;
    w.u8(s.variantGinRummy);
    w.i8(s.markedRank);
    w.i8(s.markedSuit);
    w.i32(s.markedIndex);
    encodeOptions(s.options, w);
    cards::encode(w, s.meldSelection);
    w.i32(s.layOutCalls);
    w.u8(s.knocked);
    w.u8(s.knockLayoutDone);
    w.u8(s.handBlocked);
    cards::encode(w, s.deadwood);
    for (int16_t v : s.deadwoodCache)
        w.i16(v);
    w.i16(s.cacheHandCount);
    w.u8(s.layOffTurn);
    w.u8(s.forcedMove);
    w.i32(s.knockLimit);
    w.i32(s.knocker);
    w.i32(s.upcardTurns);
    cards::encode(w, s.ginLayOffs);
    w.u32(s.forbiddenDiscard.raw());
    for (const auto& seat : s.reserved)
        for (int16_t v : seat)
            w.i16(v);
    w.i32(s.restockMark);
    for (uint64_t cards : s.discarded)
        w.u64(cards);
}

void decodeOptions(bytes::Reader& r, TRommeOptions& o) {
    using namespace savecheck;
    o.firstDealer = i32(r, 0, 7, "first dealer");
    o.nextDealer = i32(r, 0, 7, "next dealer");
    o.positiveScoring = u8(r, 1, "scoring");
    o.roundsLimit = i32(r, 0, 99999, "games per match");
    o.pointsLimit = i32(r, 0, 99999, "points limit");
    o.minFirstMeld = i32(r, 0, 1000, "first meld");
    o.decks = i32(r, 0, 3, "decks");
    o.jokerValue = i32(r, 0, 1000, "joker value");
    o.aroundCorner = u8(r, 1, "runs around the corner");
    o.duplicateSuits = u8(r, 1, "double suits");
    o.layOffOnOthers = u8(r, 1, "laying off on others");
    o.sortByRank = u8(r, 1, "sort order");
    o.cardsPerHand = i32(r, 0, 13, "cards per hand");
    o.oklahoma = u8(r, 1, "Oklahoma");
    o.layOffAtKnocker = u8(r, 1, "laying off at the knocker");
    o.layOffOnGin = u8(r, 1, "laying off on gin");
}

// A list of cards of the game: each rank and suit of a Rommé deck (or none), ids within the
// record's slots.
void decodeCards(bytes::Reader& r, THand& h, const char* what) {
    cards::decode(r, h);
    if (h.anz < 0 || h.anz > THand::kCapacity) {
        r.fail(std::string("count of ") + what);
        return;
    }
    for (int32_t i = 1; i <= h.anz; ++i) {
        const TCardCode c = h.k[i];
        if (c.rank < 0 || c.rank > kRankJoker || c.suit < 0 || c.suit > 4 || c.id < 0 || c.id > kMaxCards) {
            r.fail(std::string("bad card in ") + what);
            return;
        }
    }
}

// Every value that later picks a seat, a card, a position or a count is checked; a file the game
// itself could not have written is refused.
void decodeArea(bytes::Reader& r, TGameState& gs) {
    using namespace savecheck;
    TRommeState& s = gs.romme;
    s.variantGinRummy = u8(r, 1, "Gin Rummy flag");
    s.markedRank = static_cast<int8_t>(within(r, r.i8(), 0, kRankJoker, "marked rank"));
    s.markedSuit = static_cast<int8_t>(within(r, r.i8(), 0, 4, "marked suit"));
    s.markedIndex = i32(r, 0, kMaxCards, "marked position");
    decodeOptions(r, s.options);
    decodeCards(r, s.meldSelection, "the selection");
    s.layOutCalls = i32(r, 0, 1000000000, "lay-out calls");
    s.knocked = u8(r, 1, "knock");
    s.knockLayoutDone = u8(r, 1, "knock lay-out");
    s.handBlocked = u8(r, 1, "blocked hand");
    decodeCards(r, s.deadwood, "the deadwood");
    for (int16_t& v : s.deadwoodCache)
        v = i16(r, -1, 30000, "cached deadwood");
    s.cacheHandCount = i16(r, 0, kRommeHandSlots, "cached hand count");
    s.layOffTurn = u8(r, 1, "lay-off turn");
    s.forcedMove = u8(r, 1, "forced move");
    s.knockLimit = i32(r, 0, 100, "knock limit");
    s.knocker = i32(r, 0, 6, "knocker");
    s.upcardTurns = i32(r, 0, 1000, "upcard turns");
    decodeCards(r, s.ginLayOffs, "the Gin Rummy lay-offs");
    s.forbiddenDiscard = card(r, "the forbidden discard");
    if (s.forbiddenDiscard.suit > 4) r.fail("bad card in the forbidden discard");
    for (auto& seat : s.reserved)
        for (int16_t& v : seat)
            v = i16(r, 0, 1, "reserved mark");
    s.restockMark = i32(r, 0, kMaxCards + 1, "restock mark");
    // Four suits of 14 ranks: the bits above them name no card. (A file from before the record
    // was kept holds zeros here: no discards known.)
    for (uint64_t& cards : s.discarded) {
        cards = r.u64();
        if (cards >> 56 != 0) r.fail("bad card in the discards of a seat");
    }
}

// Rommé: two to six seats, one to three decks of 52 cards and three Jokers each; Gin Rummy: two
// seats, one deck of 52 cards.
bool validateArea(const statecheck::Loaded& game, std::string* why) {
    const bool ginRummy = game.gs.romme.variantGinRummy != 0;
    const int32_t decks = std::clamp<int32_t>(game.gs.romme.options.decks, 1, 3);
    statecheck::Deck deck;
    deck.ranks = statecheck::frenchRanks();
    deck.copies = decks;
    deck.jokers = ginRummy ? 0 : 3 * decks;
    deck.total = decks * (ginRummy ? 52 : 55);
    return statecheck::common(game, 2, ginRummy ? 2 : 6, {1, 3, 4}, deck, why);
}

}  // namespace

void registerSaveArea() {
    saveareas::registerCodec(saveareas::kRommeArea, saveareas::Codec{encodeArea, decodeArea});
    statecheck::registerValidate(saveareas::kRommeArea, validateArea);
}

}  // namespace romme
