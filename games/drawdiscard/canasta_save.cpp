#include "games/drawdiscard/canasta_save.h"

#include <algorithm>

#include "controller/gamestate.h"
#include "controller/meldtable.h"
#include "controller/save/saveareas.h"
#include "controller/save/savecheck.h"
#include "controller/save/statecheck.h"

namespace canasta {

namespace {

void encodeCard(bytes::Writer& w, TCardCode c) {
    w.u32(c.raw());
}

void encodePlan(bytes::Writer& w, const TCanastaMovePlan& plan) {
    w.i32(plan.count);
    for (const TCanastaPlanEntry& e : plan.entries) {
        cards::encode(w, e.cards);
        w.i16(e.target);
        w.i16(e.points);
        w.i16(e.value);
    }
    w.i32(plan.total);
}

// A card of a list that holds real cards: rank 1..14, suit 1..4 (the id is the list's own).
void checkCards(bytes::Reader& r, const TCardCode* first, int32_t count, const char* what) {
    for (int32_t i = 0; i < count; ++i)
        if (first[i].rank < 1 || first[i].rank > kRankJoker || first[i].suit < 1 || first[i].suit > 4) {
            r.fail(std::string("bad card in ") + what);
            return;
        }
}

void decodePlan(bytes::Reader& r, TCanastaMovePlan& plan, const char* what) {
    using namespace savecheck;
    plan.count = i32(r, 0, TCanastaMovePlan::kCapacity, what);
    for (TCanastaPlanEntry& e : plan.entries) {
        cards::decode(r, e.cards);
        e.target = i16(r, 0, 60, "plan target row");
        e.points = r.i16();
        e.value = r.i16();
    }
    for (int32_t i = 1; i <= plan.count && r.ok(); ++i)
        checkCards(r, &plan.entries[i].cards.k[1], plan.entries[i].cards.count, what);
    plan.total = r.i32();
}

void encodeSeats(bytes::Writer& w, const Arr1<uint8_t, 6>& values) {
    for (uint8_t v : values)
        w.u8(v);
}

void decodeFlags(bytes::Reader& r, Arr1<uint8_t, 6>& values, const char* what) {
    for (uint8_t& v : values)
        v = savecheck::u8(r, 1, what);
}

}  // namespace

void encodeArea(const TGameState& gs, bytes::Writer& w) {
    const TCanastaState& s = gs.can;
    w.i32(s.firstDealer);
    w.i32(s.nextDealer);
    w.i32(s.roundsLimit);
    w.i32(s.pointsLimit);
    w.i32(s.deckSets);
    w.u8(s.teamPlay);
    w.u8(s.negativeWithoutCanasta);
    w.u8(s.wildCanastas);
    w.i32(s.cardsPerHand);
    w.u8(s.redThreesPositive);
    w.i32(s.goingOutBonus);
    w.i32(s.concealedBonus);
    w.i32(s.mixedCanastaBonus);
    w.i32(s.naturalCanastaBonus);
    w.i32(s.wildCanastaBonus);
    w.i32(s.redThreeBonus);
    w.i32(s.fourRedThreesBonus);
    w.i32(s.jokerValue);
    w.i32(s.drawCount);
    w.i32(s.dealCount);
    w.u8(s.alwaysFrozen);
    cards::encode(w, s.selhand);
    w.i32(s.wentOut);
    w.u8(s.wentOutConcealed);
    w.u8(s.pileFrozen);
    w.u8(s.pileTaken);
    for (int32_t v : s.teamOf)
        w.i32(v);
    encodeSeats(w, s.laidThisTurn);
    encodeSeats(w, s.sideHasCanasta);
    encodeSeats(w, s.laidBefore);
    encodeSeats(w, s.firstMeldMade);
    w.i32(s.firstMeldMinimum);
    encodeCard(w, s.Kartenzwang);
    encodeCard(w, s.spielmit2zwang);
    w.i32(s.laidPoints);
    w.i32(s.bestHandPoints);
    w.i32(s.bestWithTopCard);
    w.u8(s.holdsTopPair);
    w.i32(s.takeMode);
    encodeCard(w, s.topCardTaken);
    encodePlan(w, s.maxpunktezug);
    encodePlan(w, s.Multizug);
    for (const TCanastaHistoryEntry& e : s.history) {
        w.u8(e.row);
        w.u8(e.position);
    }
    w.i32(s.hcount);
    w.u8(s.autolegen);
    encodeCard(w, s.kartenzwangCopy);
    w.i32(s.drewFrom);
    w.u8(s.redThreeRefill);
    w.i32(s.refillCount);
    w.u8(s.planActive);
    w.i32(s.planStep);
    w.i32(s.planKind);
    w.i32(s.partnerMessages);
}

// Every value that later picks a seat, a side, a card, a row or a count is checked.
void decodeArea(bytes::Reader& r, TGameState& gs) {
    using namespace savecheck;
    TCanastaState s;
    s.firstDealer = i32(r, 0, 7, "first dealer");
    s.nextDealer = i32(r, 0, 7, "next dealer rule");
    s.roundsLimit = i32(r, 0, 99999, "games per match");
    s.pointsLimit = i32(r, 0, 99999, "points limit");
    s.deckSets = i32(r, 0, 3, "decks");
    s.teamPlay = u8(r, 1, "team play");
    s.negativeWithoutCanasta = u8(r, 1, "negative scoring");
    s.wildCanastas = u8(r, 1, "wild canastas");
    s.cardsPerHand = i32(r, 0, 16, "cards per hand");
    s.redThreesPositive = u8(r, 1, "red threes");
    s.goingOutBonus = i32(r, 0, 99999, "going-out bonus");
    s.concealedBonus = i32(r, 0, 99999, "concealed bonus");
    s.mixedCanastaBonus = i32(r, 0, 99999, "mixed canasta bonus");
    s.naturalCanastaBonus = i32(r, 0, 99999, "natural canasta bonus");
    s.wildCanastaBonus = i32(r, 0, 99999, "wild canasta bonus");
    s.redThreeBonus = i32(r, 0, 99999, "red three bonus");
    s.fourRedThreesBonus = i32(r, 0, 99999, "four red threes bonus");
    s.jokerValue = i32(r, 0, 999, "joker value");
    s.drawCount = i32(r, 0, 2, "cards drawn");
    s.dealCount = i32(r, 0, 16, "cards dealt");
    s.alwaysFrozen = u8(r, 1, "frozen pile");
    cards::decode(r, s.selhand);
    s.wentOut = i32(r, 0, 6, "seat that went out");
    s.wentOutConcealed = u8(r, 1, "concealed going out");
    s.pileFrozen = u8(r, 1, "frozen pile");
    s.pileTaken = u8(r, 1, "pile taken");
    for (int32_t& v : s.teamOf)
        v = i32(r, 0, 6, "side of a seat");
    decodeFlags(r, s.laidThisTurn, "laid this turn");
    decodeFlags(r, s.sideHasCanasta, "side canasta");
    decodeFlags(r, s.laidBefore, "laid before");
    decodeFlags(r, s.firstMeldMade, "first meld");
    s.firstMeldMinimum = i32(r, 0, 120, "first meld minimum");
    s.Kartenzwang = card(r, "the card to use");
    s.spielmit2zwang = card(r, "the frozen pile's card");
    s.laidPoints = r.i32();
    s.bestHandPoints = r.i32();
    s.bestWithTopCard = r.i32();
    s.holdsTopPair = u8(r, 1, "top pair");
    s.takeMode = i32(r, 0, 3, "take mode");
    s.topCardTaken = card(r, "the taken top card");
    if (r.ok()) checkCards(r, &s.selhand.k[1], s.selhand.anz, "the selection");
    decodePlan(r, s.maxpunktezug, "the best-points plan");
    decodePlan(r, s.Multizug, "the computer's plan");
    for (TCanastaHistoryEntry& e : s.history) {
        e.row = static_cast<uint8_t>(u8(r, Tk12Container::kRows, "history row"));
        e.position = u8(r, 200, "history place");
    }
    s.hcount = i32(r, 0, 200, "history entries");
    s.autolegen = u8(r, 1, "automatic selection");
    s.kartenzwangCopy = card(r, "the card to use, kept");
    s.drewFrom = i32(r, 0, 13, "drawn from");
    s.redThreeRefill = u8(r, 1, "red three refill");
    s.refillCount = i32(r, 0, 12, "refill count");
    s.planActive = u8(r, 1, "plan active");
    s.planStep = i32(r, 0, TCanastaMovePlan::kCapacity, "plan step");
    s.planKind = i32(r, 0, 3, "plan kind");
    s.partnerMessages = i32(r, 0, 1000000, "partner messages");
    if (r.ok()) gs.can = s;
}

namespace {

// Canasta: two to six seats, one to three decks of 52 cards and two Jokers each.
bool validateArea(const statecheck::Loaded& game, std::string* why) {
    const int32_t decks = std::clamp<int32_t>(game.gs.can.deckSets, 1, 3);
    statecheck::Deck deck;
    deck.ranks = statecheck::frenchRanks();
    deck.copies = decks;
    deck.jokers = 2 * decks;
    deck.total = 54 * decks;
    return statecheck::common(game, 2, 6, {1, 3, 4}, deck, why);
}

}  // namespace

void registerSaveArea() {
    saveareas::registerCodec(saveareas::kCanastaArea, saveareas::Codec{encodeArea, decodeArea});
    statecheck::registerValidate(saveareas::kCanastaArea, validateArea);
}

}  // namespace canasta
