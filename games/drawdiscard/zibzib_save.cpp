#include "games/drawdiscard/zibzib_save.h"

#include <algorithm>

#include "controller/gamestate.h"
#include "controller/save/saveareas.h"
#include "controller/save/savecheck.h"
#include "controller/save/statecheck.h"
#include "games/drawdiscard/zibzib.h"

namespace zibzib {

namespace {

void encodeArea(const TGameState& gs, bytes::Writer& w) {
    const TZibZibState& z = gs.zibzib;
    const TZibZibOptions& o = z.options;
    w.i32(o.wishedSuit);
    w.i32(o.direction);
    w.i32(o.stackCount);
    w.i32(o.pendingDecision);
    w.i32(o.stackFunction);
    for (int32_t rank : o.functionRank)
        w.i32(rank);
    w.i32(o.deckSets);
    w.i32(o.dealer);
    w.i32(o.startCards);
    w.u8(o.positiveScoring);
    w.i32(o.roundsLimit);
    w.i32(o.pointsLimit);
    w.u8(o.jackOnJack);
    w.u8(o.stackDrawTwo);
    w.u8(o.stackSkip);
    w.u8(o.sortByRank);
    w.u8(o.reshuffleStock);
    w.u8(o.callDuty);
    for (uint8_t called : o.zibCalled)
        w.u8(called);
    z.deckSwitches.encode(w);
    w.i32(z.jokerSeat);
    w.i32(z.jokerCards);
}

// Every value that later picks a seat, a card, a function or a count is checked; a file that
// the game itself could not have written is refused.
void decodeArea(bytes::Reader& r, TGameState& gs) {
    using namespace savecheck;
    TZibZibState& z = gs.zibzib;
    TZibZibOptions& o = z.options;
    o.wishedSuit = i32(r, 0, 4, "wished suit");
    o.direction = i32(r, 0, 2, "play direction");
    o.stackCount = i32(r, 0, 200, "stacked cards");
    o.pendingDecision = i32(r, -1000, 1000, "waiting decision");
    o.stackFunction = i32(r, 0, 35, "stack function");
    for (int32_t& rank : o.functionRank)
        rank = i32(r, 0, 8, "function rank");
    o.deckSets = i32(r, 0, 2, "card sets");
    o.dealer = i32(r, 0, 7, "dealer choice");
    o.startCards = i32(r, 0, 7, "start cards");
    o.positiveScoring = r.u8();
    o.roundsLimit = i32(r, 0, 99999, "games per match");
    o.pointsLimit = i32(r, 0, 99999, "points limit");
    o.jackOnJack = r.u8();
    o.stackDrawTwo = r.u8();
    o.stackSkip = r.u8();
    o.sortByRank = r.u8();
    o.reshuffleStock = r.u8();
    o.callDuty = r.u8();
    for (uint8_t& called : o.zibCalled)
        called = r.u8();
    z.deckSwitches.decode(r);
    z.jokerSeat = i32(r, 0, 6, "joker seat");
    z.jokerCards = i32(r, 0, 6, "joker cards");
}

// Zib-Zib: two to six seats; the deck is the one its saved options build (one or two sets, the
// function cards of the switched-off functions left out), and every card of it lies on the table.
bool validateArea(const statecheck::Loaded& game, std::string* why) {
    const TZibZibState& z = game.gs.zibzib;
    int32_t copies[kRankJoker + 1] = {};
    statecheck::Deck deck;
    for (int32_t rank = 1; rank <= 13; ++rank) {
        copies[rank] = deckCopies(z, rank);
        if (copies[rank] > 0) deck.ranks |= 1u << rank;
        deck.total += 4 * copies[rank];
    }
    deck.copiesOfRank = copies;
    deck.jokers = deckCopies(z, kRankJoker);
    deck.total += deck.jokers;
    return statecheck::common(game, 2, 6, {1, 4}, deck, why);
}

}  // namespace

void registerSaveArea() {
    saveareas::registerCodec(saveareas::kZibZibArea, saveareas::Codec{encodeArea, decodeArea});
    statecheck::registerValidate(saveareas::kZibZibArea, validateArea);
}

}  // namespace zibzib
