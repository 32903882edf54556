// The codec of Schafkopf's area of a saved game.
#include <string>

#include "controller/gamestate.h"
#include "controller/save/saveareas.h"
#include "controller/save/savecheck.h"
#include "controller/save/statecheck.h"
#include "games/tricks/schafkopf.h"

namespace schafkopf {

namespace {

constexpr int32_t kMostCards = 32;

void encodeGame(bytes::Writer& w, const TSchafkopfGame& g) {
    w.u8(g.type);
    w.u8(g.suit);
    w.u8(g.reserved);
    w.u8(g.tout);
    g.caption.encode(w);
}

void decodeGame(bytes::Reader& r, TSchafkopfGame& g) {
    using namespace savecheck;
    g.type = u8(r, 9, "game type");
    g.suit = u8(r, 4, "game suit");
    g.reserved = u8(r, 0, "reserved byte");
    g.tout = u8(r, 1, "Tout flag");
    g.caption.decode(r);
}

// A card list of the game: at most 32 real cards, each id a seat 0..4 or a deck place 0..32.
void encodeCards(bytes::Writer& w, const THand& h) {
    w.i32(h.anz);
    for (int32_t i = 1; i <= kMostCards; ++i)
        w.u32(i <= h.anz ? h.k[i].raw() : 0u);
}

// A list by seat (emptySlots) holds an empty slot for each seat that has not played yet: the first
// card of a match's first trick leaves the other three slots empty.
void decodeCards(bytes::Reader& r, THand& h, const char* what, bool emptySlots = false) {
    h = THand();
    const int32_t n = savecheck::i32(r, 0, kMostCards, what);
    for (int32_t i = 1; i <= kMostCards; ++i) {
        const TCardCode c = savecheck::card(r, what);
        if (i > n) continue;
        if (emptySlots && c.raw() == 0) continue;
        if (c.rank < 1 || c.rank > 8 || c.suit < 1 || c.suit > 4 || c.id < 0 || c.id > kMostCards)
            r.fail(std::string("bad card in the ") + what);
        h.k[i] = c;
    }
    h.anz = static_cast<int16_t>(n);
}

void encodeArea(const TGameState& gs, bytes::Writer& w) {
    const TSchafkopfState& s = gs.schafkopf;
    const TSchafkopfSettings& o = s.options;
    w.i32(o.gamesLimit);
    w.i32(o.pointsLimit);
    w.i32(o.dealerChoice);
    w.i32(o.centsPerPoint);
    w.i32(o.moneyPosition);
    for (uint8_t b : {o.tout, o.farbgeier, o.farbwenz, o.bettel, o.sie, o.kontra, o.re, o.ramsch, o.laufende, o.ownAce})
        w.u8(b);
    w.i32(o.soloValue);
    encodeGame(w, s.game);
    encodeGame(w, s.announced);
    for (int32_t v : {s.announcer, s.firstBidder, s.secondBidder, s.bidCount, s.doubling, s.announcements, s.declarer,
                      s.singleSeat})
        w.i32(v);
    w.u8(s.ownAceRevealed);
    w.u8(s.calledAcePlayed);
    w.i32(s.trickPosition);
    encodeCards(w, s.legalCards);
    encodeCards(w, s.trumpList);
    encodeCards(w, s.currentTrick);
    encodeCards(w, s.trickBySeat);
    for (int32_t i = 0; i <= 4; ++i) {
        encodeGame(w, s.seats[i].chosen);
        w.u8(s.seats[i].answered);
        w.i32(s.seats[i].laufende);
    }
    for (int32_t v = 0; v <= 4; ++v) {
        const TSchafkopfPartyView& p = s.views[v];
        for (int32_t i = 1; i <= 4; ++i) {
            w.i32(p.known[i]);
            w.i32(p.guess[i]);
            w.i32(p.counters[i]);
            for (int32_t j = 1; j <= 4; ++j)
                w.i32(p.matrix[i][j]);
        }
        w.i32(p.gameType);
        w.u8(p.flag);
    }
    for (int32_t i = 1; i <= 5; ++i)
        w.i32(s.statistics[i]);
    w.u32(s.pauseTick);
    w.i32(s.landingIndex);
    // The computer player's part: each seat's evaluation and what the table saw of its cards.
    for (int32_t i = 0; i <= 4; ++i) {
        const TSchafkopfSeat& seat = s.seats[i];
        for (int32_t t = 1; t <= 9; ++t)
            for (int32_t suit = 0; suit <= 4; ++suit) {
                w.u8(seat.reLevels[t][suit]);
                w.u8(seat.kontraLevels[t][suit]);
            }
        encodeGame(w, seat.wished);
        for (int32_t k = 1; k <= 8; ++k)
            w.i32(seat.handStats[k]);
    }
    for (int32_t i = 1; i <= 4; ++i) {
        const TSchafkopfKnowledge& k = s.knowledge[i];
        for (int32_t c = 1; c <= 6; ++c)
            w.u8(k.voids[c]);
        encodeCards(w, k.possible);
        encodeCards(w, k.maybe);
        encodeCards(w, k.known);
    }
}

int32_t party(bytes::Reader& r, const char* what) {
    const int32_t p = r.i32();
    if (p != kAlone && (p < kUnknown || p > kKontra)) r.fail(std::string(what) + " " + std::to_string(p));
    return p;
}

// Every value that later picks a seat, a type, a suit, a list place or a count is checked; a file
// the game itself could not have written is refused whole.
void decodeArea(bytes::Reader& r, TGameState& gs) {
    using namespace savecheck;
    TSchafkopfState& s = gs.schafkopf;
    TSchafkopfSettings& o = s.options;
    o.gamesLimit = i32(r, 1, 99999, "games limit");
    o.pointsLimit = i32(r, 0, 99999, "points limit");
    o.dealerChoice = i32(r, 1, 5, "dealer choice");
    o.centsPerPoint = i32(r, 0, 50, "cents per point");
    o.moneyPosition = i32(r, 1, 7, "money choice");
    for (uint8_t* b : {&o.tout, &o.farbgeier, &o.farbwenz, &o.bettel, &o.sie, &o.kontra, &o.re, &o.ramsch,
                       &o.laufende, &o.ownAce})
        *b = u8(r, 1, "option switch");
    o.soloValue = i32(r, 2, 5, "solo value");
    decodeGame(r, s.game);
    decodeGame(r, s.announced);
    s.announcer = i32(r, 0, 4, "announcer");
    s.firstBidder = i32(r, 0, 4, "first bidder");
    s.secondBidder = i32(r, 0, 4, "second bidder");
    s.bidCount = i32(r, 0, 4, "bid count");
    s.doubling = i32(r, 0, 2, "doubling");
    s.announcements = i32(r, 0, 4, "announcements");
    s.declarer = i32(r, 0, 4, "declarer");
    s.singleSeat = i32(r, 0, 4, "single seat");
    s.ownAceRevealed = u8(r, 1, "own ace flag");
    s.calledAcePlayed = u8(r, 1, "called ace flag");
    s.trickPosition = i32(r, 1, 5, "trick position");
    decodeCards(r, s.legalCards, "legal cards");
    decodeCards(r, s.trumpList, "trump list");
    decodeCards(r, s.currentTrick, "trick");
    decodeCards(r, s.trickBySeat, "trick by seat", true);
    if (s.currentTrick.anz > 4 || s.trickBySeat.anz > 4) r.fail("a trick of more than four cards");
    for (int32_t i = 0; i <= 4; ++i) {
        decodeGame(r, s.seats[i].chosen);
        s.seats[i].answered = u8(r, 1, "answered flag");
        s.seats[i].laufende = i32(r, 0, 32, "Laufende");
    }
    for (int32_t v = 0; v <= 4; ++v) {
        TSchafkopfPartyView& p = s.views[v];
        for (int32_t i = 1; i <= 4; ++i) {
            p.known[i] = party(r, "known party");
            p.guess[i] = party(r, "guessed party");
            p.counters[i] = r.i32();
            for (int32_t j = 1; j <= 4; ++j)
                p.matrix[i][j] = r.i32();
        }
        p.gameType = i32(r, 0, 9, "view's game type");
        p.flag = u8(r, 1, "view flag");
    }
    for (int32_t i = 1; i <= 5; ++i)
        s.statistics[i] = i32(r, 0, 1000000, "statistics");
    s.pauseTick = r.u32();
    s.landingIndex = i32(r, 0, 200, "landing place");
    for (int32_t i = 0; i <= 4; ++i) {
        TSchafkopfSeat& seat = s.seats[i];
        for (int32_t t = 1; t <= 9; ++t)
            for (int32_t suit = 0; suit <= 4; ++suit) {
                seat.reLevels[t][suit] = u8(r, 3, "Re level");
                seat.kontraLevels[t][suit] = u8(r, 4, "Kontra level");
            }
        decodeGame(r, seat.wished);
        for (int32_t k = 1; k <= 8; ++k)
            seat.handStats[k] = r.i32();
    }
    for (int32_t i = 1; i <= 4; ++i) {
        TSchafkopfKnowledge& k = s.knowledge[i];
        for (int32_t c = 1; c <= 6; ++c)
            k.voids[c] = u8(r, 1, "void flag");
        decodeCards(r, k.possible, "possible cards");
        decodeCards(r, k.maybe, "maybe cards");
        decodeCards(r, k.known, "known cards");
    }
}

// Schafkopf: four seats, the 32 cards seven to Ace.
bool validateArea(const statecheck::Loaded& game, std::string* why) {
    statecheck::Deck deck;
    deck.ranks = statecheck::piquetRanks();
    deck.total = 32;
    deck.shownCopies = 1u << 17;  // the last trick, shown with the seats that played it
    return statecheck::common(game, 4, 4, {1, 3, 4, 7, 8}, deck, why);
}

}  // namespace

void registerSaveArea() {
    saveareas::registerCodec(saveareas::kSchafkopfArea, saveareas::Codec{encodeArea, decodeArea});
    statecheck::registerValidate(saveareas::kSchafkopfArea, validateArea);
}

}  // namespace schafkopf
