#include "games/drawdiscard/schwimmen_save.h"

#include "controller/gamestate.h"
#include "controller/save/saveareas.h"
#include "controller/save/savecheck.h"
#include "controller/save/statecheck.h"
#include "games/drawdiscard/schwimmenki.h"

namespace schwimmen {

namespace {

void encodeArea(const TGameState& gs, bytes::Writer& w) {
    const TSchwimmenState& s = gs.schwimmen;
    w.i32(s.dealer);
    w.u8(s.threeOfAKind);
    w.u8(s.swapAllAllowed);
    w.u8(s.positiveScoring);
    w.i32(s.roundsLimit);
    w.i32(s.pointsLimit);
    w.i32(s.knockTurns);
    w.i32(s.passCount);
    w.u8(s.knocked);
    w.i32(s.insertPosition);
    for (const auto& plan : s.aiPlans)
        for (int32_t v : plan)
            w.i32(v);
}

// A card code kept in a plan: none, or a card of the 32.
int32_t planCard(bytes::Reader& r, const char* what) {
    const TCardCode c = TCardCode::fromRaw(r.u32());
    const bool none = c.rank == 0 && c.suit == 0;
    if (!none && (c.rank < 1 || c.rank > kRankAce || c.suit < 1 || c.suit > 4))
        r.fail(std::string("bad card in ") + what);
    return static_cast<int32_t>(c.raw());
}

// Every value that later picks a seat, a card, a slot or a count is checked; a file the game
// itself could not have written is refused.
void decodeArea(bytes::Reader& r, TGameState& gs) {
    using namespace savecheck;
    using namespace schwimmenki;
    TSchwimmenState& s = gs.schwimmen;
    s.dealer = i32(r, 0, 7, "dealer choice");
    s.threeOfAKind = u8(r, 1, "three of a kind");
    s.swapAllAllowed = u8(r, 1, "exchange of all cards");
    s.positiveScoring = u8(r, 1, "scoring");
    s.roundsLimit = i32(r, 0, 99999, "games per match");
    s.pointsLimit = i32(r, 0, 99999, "points limit");
    s.knockTurns = i32(r, 0, 6, "turns after the knock");
    s.passCount = i32(r, 0, 6, "passes in a row");
    s.knocked = u8(r, 1, "knock");
    s.insertPosition = i32(r, 0, 4, "last laid table card");
    for (auto& plan : s.aiPlans) {
        plan[kGive] = i32(r, -1, 3, "planned hand card");
        plan[kTake] = i32(r, 0, 4, "planned table card");
        plan[kHandCard] = planCard(r, "a plan");
        plan[kTableCard] = planCard(r, "a plan");
        plan[kKind] = i32(r, 0, 2, "plan kind");
        plan[kKey] = i32(r, 0, 99999, "plan key");
        plan[kScore] = i32(r, -1000, 1000, "plan score");
        plan[kSuit] = i32(r, 0, 4, "collected suit");
        plan[kRank] = i32(r, 0, 8, "collected rank");
        for (int32_t k = kLastKeys; k <= kLastKeys + 2; ++k)
            plan[k] = i32(r, 0, 99999, "earlier plan key");
    }
}

// Schwimmen: two to six seats, the 32 cards seven to Ace.
bool validateArea(const statecheck::Loaded& game, std::string* why) {
    statecheck::Deck deck;
    deck.ranks = statecheck::piquetRanks();
    deck.total = 32;
    return statecheck::common(game, 2, 6, {1, 3, 4}, deck, why);
}

}  // namespace

void registerSaveArea() {
    saveareas::registerCodec(saveareas::kSchwimmenArea, saveareas::Codec{encodeArea, decodeArea});
    statecheck::registerValidate(saveareas::kSchwimmenArea, validateArea);
}

}  // namespace schwimmen
