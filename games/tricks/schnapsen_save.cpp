#include "games/tricks/schnapsen_save.h"

#include "controller/gamestate.h"
#include "controller/save/saveareas.h"
#include "controller/save/savecheck.h"
#include "controller/save/statecheck.h"

namespace schnapsen {

namespace {

void encodeArea(const TGameState& gs, bytes::Writer& w) {
    const TSchnapsenState& s = gs.schnapsen;
    w.i32(s.bummerlLimit);
    w.i32(s.pointsPerBummerl);
    w.u8(s.closingAllowed);
    w.u8(s.exchangeAllowed);
    for (int32_t seat = 1; seat <= 2; ++seat)
        w.i32(s.bummerl[seat]);
    for (int32_t seat = 1; seat <= 2; ++seat)
        w.i32(s.augen[seat]);
    for (int32_t seat = 1; seat <= 2; ++seat)
        w.i32(s.augenAtClosing[seat]);
    w.i32(s.closer);
    for (int32_t seat = 1; seat <= 2; ++seat)
        w.i32(s.announced[seat]);
    w.i32(s.direction);
    w.i32(s.cleared);
    w.u8(s.variant66);
    w.i32(s.trumpSuit);
    w.u8(s.stockClosed);
    w.u8(s.closedByPlayer);
    w.u8(s.raisingPartner);
    w.i32(s.partnerPosition);
    w.i32(s.lastTrickWinner);
    for (int32_t i = 1; i <= 2; ++i)
        w.i32(s.markedCards[i]);
    w.i32(s.hoverSeat);
    w.i32(s.hoverCard);
}

// Every value that later picks a seat, a hand position or a count is checked: a file the game
// could not have written is refused whole.
void decodeArea(bytes::Reader& r, TGameState& gs) {
    using namespace savecheck;
    TSchnapsenState s;
    s.bummerlLimit = i32(r, 0, 200, "Bummerl limit");
    s.pointsPerBummerl = i32(r, 0, 11, "points per Bummerl");
    if (s.pointsPerBummerl != 0 && s.pointsPerBummerl != 7 && s.pointsPerBummerl != 11)
        within(r, s.pointsPerBummerl, 7, 7, "points per Bummerl");
    s.closingAllowed = u8(r, 1, "closing option");
    s.exchangeAllowed = u8(r, 1, "exchange option");
    for (int32_t seat = 1; seat <= 2; ++seat)
        s.bummerl[seat] = i32(r, 0, 200, "Bummerl");
    for (int32_t seat = 1; seat <= 2; ++seat)
        s.augen[seat] = i32(r, 0, 300, "Augen");
    for (int32_t seat = 1; seat <= 2; ++seat)
        s.augenAtClosing[seat] = i32(r, 0, 300, "Augen at closing");
    s.closer = i32(r, 0, 2, "closer");
    for (int32_t seat = 1; seat <= 2; ++seat)
        s.announced[seat] = i32(r, 0, 200, "announced points");
    s.direction = i32(r, 0, 1, "direction");
    s.cleared = r.i32();
    s.variant66 = u8(r, 1, "Sechsundsechzig flag");
    s.trumpSuit = i32(r, 0, 4, "trump suit");
    s.stockClosed = u8(r, 1, "closed stock");
    s.closedByPlayer = u8(r, 1, "closing by a player");
    s.raisingPartner = u8(r, 1, "partner raising");
    s.partnerPosition = i32(r, 0, 7, "partner position");
    s.lastTrickWinner = i32(r, 0, 2, "last trick winner");
    for (int32_t i = 1; i <= 2; ++i)
        s.markedCards[i] = i32(r, 0, 7, "marked card");
    s.hoverSeat = i32(r, 0, 255, "hover seat");
    s.hoverCard = i32(r, 0, 7, "hover card");
    if (s.closedByPlayer && s.closer == 0) within(r, s.closer, 1, 2, "closer");
    if (r.ok()) gs.schnapsen = s;
}

// Schnapsen: two seats, the 20 cards Jack to Ace; Sechsundsechzig adds the nines.
bool validateArea(const statecheck::Loaded& game, std::string* why) {
    const bool nines = game.gs.schnapsen.variant66 != 0;
    statecheck::Deck deck;
    deck.ranks = statecheck::ranksOf({kRankJack, kRankQueen, kRankKing, kRank10, kRankAce}) |
                 (nines ? statecheck::ranksOf({kRank9}) : 0u);
    deck.total = nines ? 24 : 20;
    return statecheck::common(game, 2, 2, {1, 4}, deck, why);
}

}  // namespace

void registerSaveArea() {
    saveareas::registerCodec(saveareas::kSchnapsenArea, saveareas::Codec{encodeArea, decodeArea});
    statecheck::registerValidate(saveareas::kSchnapsenArea, validateArea);
}

}  // namespace schnapsen
