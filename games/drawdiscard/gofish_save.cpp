#include "games/drawdiscard/gofish_save.h"

#include <string>

#include "controller/gamestate.h"
#include "controller/save/saveareas.h"
#include "controller/save/savecheck.h"
#include "controller/save/statecheck.h"

namespace gofish {

namespace {

void encodeArea(const TGameState& gs, bytes::Writer& w) {
    const TGoFishState& g = gs.gofish;
    const TGoFishOptions& o = g.options;
    w.i32(o.direction);
    w.i32(o.roundsLimit);
    w.i32(o.pointsLimit);
    w.i32(o.startCards);
    w.u8(o.pairsOption);
    w.u8(o.drawPool);
    w.i32(o.bookSize);
    w.u8(o.endWhenEmpty);
    w.i32(o.refillCount);
    cards::encode(w, g.askedCards);
    w.i32(g.askedSeat);
    w.i32(g.askedRank);
    w.i32(g.asker);
    w.i32(g.bookRank);
    cards::encode(w, g.bookCards);
}

// A list of hand cards: at most `most`, each a real card whose id is a hand position.
void checkHandCards(bytes::Reader& r, const THand& h, int32_t most, const char* what) {
    if (h.anz < 0 || h.anz > most) r.fail(std::string(what) + " of " + std::to_string(h.anz) + " cards");
    for (int32_t j = 1; j <= h.anz && j <= most; ++j) {
        const TCardCode c = h.k[j];
        if (c.rank < 1 || c.rank > 13 || c.suit < 1 || c.suit > 4 || c.id < 1 || c.id > kMaxCards)
            r.fail(std::string("bad card in the ") + what);
    }
}

// Every value that later picks a seat, a rank, a hand position or a count is checked; a file the
// game itself could not have written is refused.
void decodeArea(bytes::Reader& r, TGameState& gs) {
    using namespace savecheck;
    TGoFishState& g = gs.gofish;
    TGoFishOptions& o = g.options;
    o.direction = i32(r, 1, 2, "play direction");
    o.roundsLimit = i32(r, 0, 99999, "games per match");
    o.pointsLimit = i32(r, 0, 99999, "points limit");
    o.startCards = i32(r, 5, 9, "start cards");
    o.pairsOption = u8(r, 1, "pairs option");
    o.drawPool = u8(r, 1, "draw pool");
    o.bookSize = i32(r, 2, 4, "book size");
    o.endWhenEmpty = u8(r, 1, "end when empty");
    o.refillCount = i32(r, 0, 9, "refill count");
    cards::decode(r, g.askedCards);
    checkHandCards(r, g.askedCards, 52, "asked cards");
    g.askedSeat = i32(r, 0, 6, "asked seat");
    g.askedRank = i32(r, 0, 13, "asked rank");
    g.asker = i32(r, 0, 6, "asking seat");
    g.bookRank = i32(r, 0, 13, "book rank");
    cards::decode(r, g.bookCards);
    checkHandCards(r, g.bookCards, 4, "book");
}

// Go Fish: two to six seats, the 52 cards.
bool validateArea(const statecheck::Loaded& game, std::string* why) {
    statecheck::Deck deck;
    deck.ranks = statecheck::frenchRanks();
    deck.total = 52;
    return statecheck::common(game, 2, 6, {1, 4}, deck, why);
}

}  // namespace

void registerSaveArea() {
    saveareas::registerCodec(saveareas::kGoFishArea, saveareas::Codec{encodeArea, decodeArea});
    statecheck::registerValidate(saveareas::kGoFishArea, validateArea);
}

}  // namespace gofish
