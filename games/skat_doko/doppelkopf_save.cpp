// The codec of Doppelkopf's area of a saved game: the options, the course of the game, the party
// matrix, the seat records and the card lists. The computer player's knowledge follows the last
// card list when it comes; a reader of this layout ignores what follows.
#include "controller/gamestate.h"
#include "controller/save/saveareas.h"
#include "controller/save/savecheck.h"
#include "controller/save/statecheck.h"
#include "games/skat_doko/doppelkopf.h"

namespace doppelkopf {

namespace {

void encodeOptions(const TDokoOptions& o, bytes::Writer& w) {
    w.i32(o.startChoice);
    w.i32(o.roundsLimit);
    w.i32(o.pointsLimit);
    for (uint8_t v : {o.foxCaught, o.doppelkopfTrick, o.karlchenMueller, o.foxLastTrick, o.karlchenCaught,
                      o.dulleCaught, o.jackQueenSolo, o.jackQueenSolo2, o.secondDulleHigher})
        w.u8(v);
    w.i32(o.soloLeader);
    for (int32_t i = 1; i <= 5; ++i)
        w.u8(o.announcements[i]);
    w.u8(o.withoutNines);
    w.u8(o.mandatorySolo);
    w.i32(o.mandatoryInterval);
    for (uint8_t v : {o.fleshlessSolo, o.jackSolo, o.queenSolo, o.suitSolo, o.throwIn, o.poverty})
        w.u8(v);
    w.i32(o.schweinMode);
}

void encodeSeat(const TDokoSeat& s, bytes::Writer& w) {
    for (uint8_t v : {s.lustsolo, s.pflichtsolo, s.armut, s.schmeissen, s.hochzeit, s.reservation, s.soloPlayed,
                      s.bride})
        w.u8(v);
    w.i32(s.doppelkopfCount);
    w.u8(s.karlchen);
    w.i32(s.foxVictim1);
    w.i32(s.foxVictim2);
    w.u8(s.lastTrickFox);
    w.u8(s.karlchenCaught);
    w.u8(s.dulleCaught);
    w.i32(s.clubQueensPlayed);
    w.i32(s.shownParty);
}

// The computer player's part: each seat's reading of its hand, then the knowledge.
void encodeKnowledge(const TDoppelkopfState& d, bytes::Writer& w) {
    for (int32_t s = 1; s <= 4; ++s) {
        const TDokoSeat& a = d.seats[s];
        w.i32(a.aiStrength);
        for (int32_t t = 1; t <= 8; ++t)
            w.u8(a.aiDefence[t]);
        for (int32_t t = 1; t <= 8; ++t)
            w.u8(a.aiSoloist[t]);
        for (int32_t v : {a.aiChosenSolo, a.aiForcedSolo, a.aiQueenTenPoints, a.aiAcePoints, a.aiVoidPoints,
                          a.aiDoubletonPoints, a.aiTrumpPoints, a.aiHandValue, a.aiTrumpValue, a.aiSideValue,
                          a.aiWeakness, a.aiEvaluated})
            w.i32(v);
    }
    for (int32_t s = 1; s <= 4; ++s) {
        const TDokoKnowledge& k = d.knowledge[s];
        for (int32_t c = 1; c <= 6; ++c)
            w.u8(k.voids[c]);
        cards::encode(w, k.possible);
        cards::encode(w, k.maybe);
        cards::encode(w, k.known);
    }
    cards::encode(w, d.pool.played);
    cards::encode(w, d.pool.unseen);
    cards::encode(w, d.pool.unknown);
}

void encodeArea(const TGameState& gs, bytes::Writer& w) {
    const TDoppelkopfState& d = gs.doppelkopf;
    w.i32(d.stockShift);
    encodeOptions(d.options, w);
    for (int32_t v : {d.gameType, d.soloist, d.reservationRank, d.faceUpSeat, d.povertySeat, d.povertyTaker,
                      d.marriageSeat, d.marriagePartner})
        w.i32(v);
    w.u8(d.marriageClarified);
    w.i32(d.partnerCards);
    w.u8(d.forced);
    w.u8(d.keepStartPlayer);
    w.i32(d.reLevel);
    w.i32(d.kontraLevel);
    w.i32(d.trickNumber);
    w.i32(d.trickPosition);
    w.u8(d.schweinAnnounced);
    w.i32(d.schweinSeat);
    w.u8(d.schweinToPlay);
    w.u32(d.pauseTick);
    for (int32_t v = 0; v <= 4; ++v)
        for (int32_t i = 1; i <= 39; ++i)
            w.i32(d.parties[v][i]);
    for (int32_t s = 0; s <= 4; ++s)
        encodeSeat(d.seats[s], w);
    cards::encode(w, d.trumps);
    cards::encode(w, d.trick);
    cards::encode(w, d.playable);
    cards::encode(w, d.lastTrick);
    encodeKnowledge(d, w);
    // Who announced what follows the knowledge: an older file ends before it.
    for (int32_t s = 1; s <= 4; ++s)
        w.i32(d.seats[s].announced);
}

uint8_t flag(bytes::Reader& r, const char* what) {
    return savecheck::u8(r, 1, what);
}

void decodeOptions(bytes::Reader& r, TDokoOptions& o) {
    using namespace savecheck;
    o.startChoice = i32(r, 1, 5, "start player choice");
    o.roundsLimit = i32(r, 0, 99999, "games per match");
    o.pointsLimit = i32(r, 0, 99999, "points limit");
    for (uint8_t* v : {&o.foxCaught, &o.doppelkopfTrick, &o.karlchenMueller, &o.foxLastTrick, &o.karlchenCaught,
                       &o.dulleCaught, &o.jackQueenSolo, &o.jackQueenSolo2, &o.secondDulleHigher})
        *v = flag(r, "an extra-point option");
    o.soloLeader = i32(r, 1, 3, "solo leader");
    for (int32_t i = 1; i <= 5; ++i)
        o.announcements[i] = flag(r, "an announcement option");
    o.withoutNines = flag(r, "without nines");
    o.mandatorySolo = flag(r, "mandatory solo");
    o.mandatoryInterval = i32(r, 0, 99, "mandatory solo interval");
    for (uint8_t* v : {&o.fleshlessSolo, &o.jackSolo, &o.queenSolo, &o.suitSolo, &o.throwIn, &o.poverty})
        *v = flag(r, "a solo or reservation option");
    o.schweinMode = i32(r, 1, 3, "Schwein mode");
}

void decodeSeat(bytes::Reader& r, TDokoSeat& s) {
    using namespace savecheck;
    for (uint8_t* v : {&s.lustsolo, &s.pflichtsolo, &s.armut, &s.schmeissen, &s.hochzeit, &s.reservation,
                       &s.soloPlayed, &s.bride})
        *v = flag(r, "a seat's reservation");
    s.doppelkopfCount = i32(r, 0, 12, "Doppelkopf tricks");
    s.karlchen = flag(r, "Karlchen mark");
    s.foxVictim1 = i32(r, 0, 4, "fox victim");
    s.foxVictim2 = i32(r, 0, 4, "fox victim");
    s.lastTrickFox = flag(r, "last-trick fox mark");
    s.karlchenCaught = flag(r, "Karlchen caught mark");
    s.dulleCaught = flag(r, "Dulle caught mark");
    s.clubQueensPlayed = i32(r, 0, 2, "club queens played");
    s.shownParty = i32(r, 0, 11, "shown party");
}

// A list of Doppelkopf cards: each a card of the pack, its id within range.
void decodeList(bytes::Reader& r, THand& h, int32_t maxCount, int32_t maxId, const char* what) {
    cards::decode(r, h);
    if (!r.ok()) return;
    if (h.anz < 0 || h.anz > maxCount) {
        r.fail(std::string("too many cards in ") + what);
        return;
    }
    for (int32_t i = 1; i <= h.anz; ++i) {
        const TCardCode c = h.k[i];
        if (c.rank < kRank9 || c.rank > kRankAce || c.suit < 1 || c.suit > 4 || c.id < 0 || c.id > maxId) {
            r.fail(std::string("bad card in ") + what);
            return;
        }
    }
}

// The computer player's part; a count or list out of range refuses the whole save.
void decodeKnowledge(bytes::Reader& r, TDoppelkopfState& d) {
    using namespace savecheck;
    for (int32_t s = 1; s <= 4; ++s) {
        TDokoSeat& a = d.seats[s];
        a.aiStrength = i32(r, 0, 5, "announcement strength");
        for (int32_t t = 1; t <= 8; ++t)
            a.aiDefence[t] = savecheck::u8(r, 4, "defence level");
        for (int32_t t = 1; t <= 8; ++t)
            a.aiSoloist[t] = savecheck::u8(r, 4, "soloist level");
        a.aiChosenSolo = i32(r, 0, 8, "chosen solo");
        a.aiForcedSolo = i32(r, 0, 8, "forced solo");
        for (int32_t* v : {&a.aiQueenTenPoints, &a.aiAcePoints, &a.aiVoidPoints, &a.aiDoubletonPoints,
                           &a.aiTrumpPoints, &a.aiHandValue, &a.aiTrumpValue, &a.aiSideValue})
            *v = i32(r, -1000, 1000, "a hand value");
        a.aiWeakness = i32(r, 0, 9, "weakness count");
        a.aiEvaluated = i32(r, 0, 1, "evaluated flag");
    }
    for (int32_t s = 1; s <= 4; ++s) {
        TDokoKnowledge& k = d.knowledge[s];
        for (int32_t c = 1; c <= 6; ++c)
            k.voids[c] = flag(r, "a void flag");
        decodeList(r, k.possible, 48, 12, "a seat's possible cards");
        decodeList(r, k.maybe, 48, 12, "a seat's maybe cards");
        decodeList(r, k.known, 48, 12, "a seat's known cards");
    }
    decodeList(r, d.pool.played, 48, 12, "the played cards");
    decodeList(r, d.pool.unseen, 48, 12, "the unseen cards");
    decodeList(r, d.pool.unknown, 48, 12, "the unknown cards");
}

bool validParty(int32_t v) {
    return v == 0 || v == kUnknown || v == kRe || v == kKontra;
}

// Every value that later picks a seat, a party, a level, a game type or a list entry is checked;
// a file the game itself could not have written is refused whole.
void decodeArea(bytes::Reader& r, TGameState& gs) {
    using namespace savecheck;
    TDoppelkopfState& d = gs.doppelkopf;
    d.stockShift = i32(r, 0, 4, "stock shift");
    decodeOptions(r, d.options);
    d.gameType = r.i32();
    if (!((d.gameType >= 0 && d.gameType <= 8) || d.gameType == kPendingMandatory || d.gameType == kPendingLust))
        r.fail("game type " + std::to_string(d.gameType) + " outside the Doppelkopf games");
    d.soloist = i32(r, 0, 4, "soloist");
    d.reservationRank = i32(r, 0, 5, "reservation rank");
    d.faceUpSeat = i32(r, 0, 4, "face-up seat");
    d.povertySeat = i32(r, 0, 4, "poverty seat");
    d.povertyTaker = i32(r, -1, 4, "poverty taker");
    d.marriageSeat = i32(r, 0, 4, "marriage seat");
    d.marriagePartner = i32(r, 0, 4, "marriage partner");
    d.marriageClarified = flag(r, "marriage clarified");
    d.partnerCards = i32(r, 0, 12, "partner's cards");
    d.forced = flag(r, "forced solo");
    d.keepStartPlayer = flag(r, "start player kept");
    d.reLevel = i32(r, 0, 5, "Re level");
    d.kontraLevel = i32(r, 0, 5, "Kontra level");
    d.trickNumber = i32(r, 0, 13, "trick number");
    d.trickPosition = i32(r, 1, 4, "place in the trick");
    d.schweinAnnounced = flag(r, "Schwein");
    d.schweinSeat = i32(r, 0, 4, "Schwein seat");
    d.schweinToPlay = flag(r, "Schwein to play");
    d.pauseTick = r.u32();
    for (int32_t v = 0; v <= 4; ++v)
        for (int32_t i = 1; i <= 39; ++i) {
            const int32_t value = r.i32();
            d.parties[v][i] = value;
            if ((i <= 8 && !validParty(value)) || (i == 29 && (value < 0 || value > 86)))
                r.fail("party entry " + std::to_string(value) + " outside the party values");
        }
    for (int32_t s = 0; s <= 4; ++s)
        decodeSeat(r, d.seats[s]);
    decodeList(r, d.trumps, 26, 0, "the trump list");
    decodeList(r, d.trick, 4, 4, "the trick");
    decodeList(r, d.playable, 12, 12, "the playable cards");
    decodeList(r, d.lastTrick, 4, 4, "the last trick");
    decodeKnowledge(r, d);
    if (r.left() >= 4 * sizeof(int32_t))
        for (int32_t s = 1; s <= 4; ++s)
            d.seats[s].announced = i32(r, 0, 5, "a seat's announcement");
}

// Doppelkopf: four seats, every card nine (or Jack) to Ace twice.
bool validateArea(const statecheck::Loaded& game, std::string* why) {
    const bool nines = !game.gs.doppelkopf.options.withoutNines;
    statecheck::Deck deck;
    deck.ranks = statecheck::ranksOf({kRankJack, kRankQueen, kRankKing, kRank10, kRankAce}) |
                 (nines ? statecheck::ranksOf({kRank9}) : 0u);
    deck.copies = 2;
    deck.total = nines ? 48 : 40;
    deck.shownCopies = 1u << 17;  // the last trick, shown with the seats that played it
    return statecheck::common(game, 4, 4, {1, 3, 4, 7, 8}, deck, why);
}

}  // namespace

void registerSaveArea() {
    saveareas::registerCodec(saveareas::kDoppelkopfArea, saveareas::Codec{encodeArea, decodeArea});
    statecheck::registerValidate(saveareas::kDoppelkopfArea, validateArea);
}

}  // namespace doppelkopf
