#include "games/tricks/hearts_save.h"

#include <cmath>
#include <string>

#include "controller/gamestate.h"
#include "controller/save/saveareas.h"
#include "controller/save/savecheck.h"
#include "controller/save/statecheck.h"

namespace hearts {

namespace {

void encodeArea(const TGameState& gs, bytes::Writer& w) {
    const THeartsState& h = gs.hearts;
    w.f32(h.trickHeight);
    w.i32(h.roundsLimit);
    w.i32(h.pointsLimit);
    w.u8(h.sunOption);
    w.i32(h.direction);
    w.i32(h.passDirection);
    cards::encode(w, h.trick);
    cards::encode(w, h.history);
    cards::encode(w, h.handCopy);
    cards::encode(w, h.legal);
    cards::encode(w, h.passList);
    w.i32(h.cardPosition);
    w.i32(h.trickWinner);
    w.i32(h.tricksPlayed);
    w.u8(h.heartsBroken);
    w.i32(h.sunShooter);
    w.i32(h.moonShooter);
}

// A list of at most `most` cards of the 52-card deck whose ids lie in lo..hi.
void decodeList(bytes::Reader& r, THand& list, int32_t most, int32_t lo, int32_t hi, const char* what) {
    cards::decode(r, list);
    if (list.anz < 0 || list.anz > most) {
        r.fail(std::string(what) + " of " + std::to_string(list.anz) + " cards");
        return;
    }
    for (int32_t i = 1; i <= list.anz; ++i) {
        const TCardCode c = list.k[i];
        if (c.rank < 1 || c.rank > 13 || c.suit < 1 || c.suit > 4 || c.id < lo || c.id > hi)
            r.fail(std::string("bad card in ") + what);
    }
}

// Every value that later picks a seat, a card, a hand position or a count is checked; a file the
// game itself could not have written is refused.
void decodeArea(bytes::Reader& r, TGameState& gs) {
    using namespace savecheck;
    THeartsState& h = gs.hearts;
    h.trickHeight = r.f32();
    if (!std::isfinite(h.trickHeight) || h.trickHeight < 0 || h.trickHeight > 100) r.fail("trick height");
    h.roundsLimit = i32(r, 0, 99999, "rounds limit");
    h.pointsLimit = i32(r, 0, 99999, "points limit");
    h.sunOption = u8(r, 1, "sun option");
    h.direction = i32(r, -1, 1, "table direction");
    h.passDirection = i32(r, -1, 2, "pass direction");
    decodeList(r, h.trick, 4, 1, 4, "the trick");
    decodeList(r, h.history, 52, 1, 4, "the played cards");
    decodeList(r, h.handCopy, 13, 1, 13, "the hand");
    decodeList(r, h.legal, 13, 1, 13, "the legal cards");
    decodeList(r, h.passList, 3, 1, 13, "the pass");
    h.cardPosition = i32(r, 1, 4, "trick position");
    h.trickWinner = i32(r, 0, 4, "trick winner");
    h.tricksPlayed = i32(r, 0, 13, "tricks played");
    h.heartsBroken = u8(r, 1, "hearts broken");
    h.sunShooter = i32(r, 0, 4, "sun shooter");
    h.moonShooter = i32(r, 0, 4, "moon shooter");
}

// Hearts: four seats, the 52 cards.
bool validateArea(const statecheck::Loaded& game, std::string* why) {
    statecheck::Deck deck;
    deck.ranks = statecheck::frenchRanks();
    deck.total = 52;
    return statecheck::common(game, 4, 4, {1, 4}, deck, why);
}

}  // namespace

void registerSaveArea() {
    saveareas::registerCodec(saveareas::kHeartsArea, saveareas::Codec{encodeArea, decodeArea});
    statecheck::registerValidate(saveareas::kHeartsArea, validateArea);
}

}  // namespace hearts
