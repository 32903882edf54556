// War's area of a saved game: the options of the match, the course of the running game and the
// face-up flags of the card slots.
#include "controller/gamestate.h"
#include "controller/save/saveareas.h"
#include "controller/save/savecheck.h"
#include "controller/save/statecheck.h"
#include "games/drawdiscard/war.h"

namespace war {

namespace {

void encodeArea(const TGameState& gs, bytes::Writer& w) {
    const TWarState& s = gs.war;
    w.i32(s.direction);
    w.i32(s.roundsLimit);
    w.i32(s.pointsLimit);
    w.u8(s.withJokers);
    w.i32(s.warsToWin);
    w.i32(s.leader);
    for (int32_t v : s.warsWon)
        w.i32(v);
    w.i32(s.battles);
    w.i32(s.commentBattle);
    w.i32(s.collected);
    w.i32(s.waitingSeat);
    for (const auto& pile : s.faceUp)
        for (uint8_t up : pile)
            w.u8(up);
}

// Every value that later picks a seat or a count is checked; a file the game itself could not
// have written is refused.
void decodeArea(bytes::Reader& r, TGameState& gs) {
    using namespace savecheck;
    TWarState& s = gs.war;
    s.direction = i32(r, -1, 1, "direction");
    s.roundsLimit = i32(r, 0, 99999, "games per match");
    s.pointsLimit = i32(r, 0, 99999, "points limit");
    s.withJokers = u8(r, 1, "jokers");
    s.warsToWin = i32(r, 0, 9, "wars to win");
    if (s.warsToWin % 3 != 0) r.fail("bad wars to win");
    s.leader = i32(r, 0, 2, "leader");
    for (int32_t& v : s.warsWon)
        v = i32(r, 0, 99999, "wars won");
    s.battles = i32(r, 0, 0x7fffffff, "battles");
    s.commentBattle = i32(r, 0, 0x7fffffff, "battle of the last comment");
    s.collected = i32(r, 0, 200, "collected cards");
    s.waitingSeat = i32(r, 0, 2, "waiting seat");
    for (auto& pile : s.faceUp)
        for (uint8_t& up : pile)
            up = u8(r, 1, "face-up flag");
}

// War: two seats, the 52 cards and two Jokers when they are played with.
bool validateArea(const statecheck::Loaded& game, std::string* why) {
    const bool jokers = game.gs.war.withJokers != 0;
    statecheck::Deck deck;
    deck.ranks = statecheck::frenchRanks();
    deck.jokers = jokers ? 2 : 0;
    deck.total = jokers ? 54 : 52;
    return statecheck::common(game, 2, 2, {1, 4}, deck, why);
}

}  // namespace

void registerSaveArea() {
    saveareas::registerCodec(saveareas::kWarArea, saveareas::Codec{encodeArea, decodeArea});
    statecheck::registerValidate(saveareas::kWarArea, validateArea);
}

}  // namespace war
