#include "games/drawdiscard/oldmaid_save.h"

#include "controller/gamestate.h"
#include "controller/save/saveareas.h"
#include "controller/save/savecheck.h"
#include "controller/save/statecheck.h"

namespace oldmaid {

namespace {

void encodeArea(const TGameState& gs, bytes::Writer& w) {
    const TOldMaidState& o = gs.oldmaid;
    w.i32(o.direction);
    w.i32(o.roundsLimit);
    w.i32(o.pointsLimit);
    w.u8(o.sameColourPairs);
    w.i32(o.oldMaidCard);
    w.u8(o.drawFromAny);
    cards::encode(w, o.pair);
    w.i32(o.pairRank);
    w.i32(o.deckSize);
    w.u8(o.openingPhase);
    w.u8(o.drawAgain);
    w.i32(o.watchedSeat);
}

// Every value that later picks a seat, a card, a hand position or a count is checked; a file the
// game itself could not have written is refused.
void decodeArea(bytes::Reader& r, TGameState& gs) {
    using namespace savecheck;
    TOldMaidState& o = gs.oldmaid;
    o.direction = i32(r, 0, 1, "play direction");
    o.roundsLimit = i32(r, 0, 99999, "games per match");
    o.pointsLimit = i32(r, 0, 99999, "points limit");
    o.sameColourPairs = u8(r, 1, "same-colour pairs");
    o.oldMaidCard = i32(r, 1, 2, "old maid card");
    o.drawFromAny = u8(r, 1, "draw from any seat");
    cards::decode(r, o.pair);
    if (o.pair.anz > 2) r.fail("pair of " + std::to_string(o.pair.anz) + " cards");
    for (int32_t j = 1; j <= o.pair.anz && j <= 2; ++j) {
        const TCardCode c = o.pair.k[j];
        if (c.rank < 1 || c.rank > kRankJoker || c.suit < 1 || c.suit > 4 || c.id < 1 || c.id > kMaxCards)
            r.fail("bad card in the pair");
    }
    o.pairRank = i32(r, 0, kRankJoker, "pair rank");
    o.deckSize = i32(r, 0, 53, "deck size");
    o.openingPhase = u8(r, 1, "opening phase");
    o.drawAgain = u8(r, 1, "draw again");
    o.watchedSeat = i32(r, 0, 6, "watched seat");
}

// Old Maid: two to six seats, the 52 cards less three Queens, or with a Joker instead.
bool validateArea(const statecheck::Loaded& game, std::string* why) {
    const bool joker = game.gs.oldmaid.oldMaidCard == 2;
    statecheck::Deck deck;
    deck.ranks = statecheck::frenchRanks();
    deck.jokers = joker ? 1 : 0;
    deck.total = joker ? 53 : 49;
    return statecheck::common(game, 2, 6, {1, 4}, deck, why);
}

}  // namespace

void registerSaveArea() {
    saveareas::registerCodec(saveareas::kOldMaidArea, saveareas::Codec{encodeArea, decodeArea});
    statecheck::registerValidate(saveareas::kOldMaidArea, validateArea);
}

}  // namespace oldmaid
