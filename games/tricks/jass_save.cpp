#include "games/tricks/jass_save.h"

#include <cmath>
#include <string>

#include "controller/gamestate.h"
#include "controller/save/saveareas.h"
#include "controller/save/savecheck.h"
#include "controller/save/statecheck.h"

namespace jass {

namespace {

bool validMode(int32_t mode) {
    return mode == -1 || (mode >= 1 && mode <= 4) || mode == 15 || mode == 16 || mode == 18 || mode == 19;
}

bool jassRank(int32_t rank) {
    return (rank >= 1 && rank <= 8) || rank == 13;
}

void encodeSeat(const TJassSeat& s, bytes::Writer& w) {
    w.i32(s.trickPoints);
    w.i32(s.lastTrickPoints);
    w.i32(s.weisPoints);
    w.i32(s.stoeckPoints);
    w.i32(s.pendingWeis);
    w.i32(s.pendingStoeck);
    for (int32_t i = 1; i <= 4; ++i)
        w.u8(s.stoeck[i]);
    w.i32(s.announcedWeis);
    w.i32(s.announceOrder);
    w.i32(s.tieBreak);
    cards::encode(w, s.weisCards);
    cards::encode(w, s.firstHand);
    cards::encode(w, s.shown);
}

void encodeArea(const TGameState& gs, bytes::Writer& w) {
    const TJassState& j = gs.jass;
    w.f32(j.trickHeight);
    w.u32(j.landingCard.raw());
    w.u8(j.weisOn);
    w.u8(j.stoeckOn);
    w.u8(j.obenabeAllowed);
    w.u8(j.undenufeAllowed);
    w.u8(j.slalomAllowed);
    w.i32(j.countingOrder);
    w.i32(j.roundsLimit);
    w.i32(j.targetPoints);
    w.i32(j.trumpMode);
    w.i32(j.trumpChooser);
    w.u8(j.pushed);
    w.i32(j.trickNumber);
    cards::encode(w, j.trick);
    cards::encode(w, j.history);
    cards::encode(w, j.legal);
    for (int32_t s = 0; s <= 4; ++s)
        encodeSeat(j.seats[s], w);
    w.i32(j.highestWeis);
    w.i32(j.highestWeisCount);
    w.i32(j.announcements);
    w.i32(j.compareStage);
    w.i32(j.precedenceSeat);
    w.i32(j.showingSeat);
    w.i32(j.trickWinner);
    w.i32(j.lastTrickWinner);
    for (int32_t t = 1; t <= 2; ++t)
        for (int32_t i = 1; i <= 3; ++i)
            w.u8(j.labels[t][i]);
    for (int32_t i = 1; i <= 5; ++i)
        w.i32(j.offered[i]);
}

// A list of at most `most` Jass cards whose ids lie in lo..hi.
void decodeList(bytes::Reader& r, THand& list, int32_t most, int32_t lo, int32_t hi, const char* what) {
    cards::decode(r, list);
    if (list.anz < 0 || list.anz > most) {
        r.fail(std::string(what) + " of " + std::to_string(list.anz) + " cards");
        return;
    }
    for (int32_t i = 1; i <= list.anz; ++i) {
        const TCardCode c = list.k[i];
        if (!jassRank(c.rank) || c.suit < 1 || c.suit > 4 || c.id < lo || c.id > hi)
            r.fail(std::string("bad card in ") + what);
    }
}

void decodeShort(bytes::Reader& r, THand25& list, int32_t most, const char* what) {
    cards::decode(r, list);
    if (list.count < 0 || list.count > most) {
        r.fail(std::string(what) + " of " + std::to_string(list.count) + " cards");
        return;
    }
    for (int32_t i = 1; i <= list.count; ++i)
        if (!jassRank(list.k[i].rank) || list.k[i].suit < 1 || list.k[i].suit > 4)
            r.fail(std::string("bad card in ") + what);
}

void decodeSeat(bytes::Reader& r, TJassSeat& s) {
    using namespace savecheck;
    constexpr int32_t kMost = 100000;
    s.trickPoints = i32(r, 0, kMost, "trick points");
    s.lastTrickPoints = i32(r, 0, kMost, "last-trick points");
    s.weisPoints = i32(r, 0, kMost, "Weis points");
    s.stoeckPoints = i32(r, 0, kMost, "Stöck points");
    s.pendingWeis = i32(r, 0, kMost, "pending Weis");
    s.pendingStoeck = i32(r, 0, 20, "pending Stöck");
    for (int32_t i = 1; i <= 4; ++i)
        s.stoeck[i] = u8(r, 2, "Stöck state");
    s.announcedWeis = i32(r, 0, 200, "announced Weis");
    s.announceOrder = i32(r, 0, 4, "announcement order");
    s.tieBreak = i32(r, -1, 100, "tie-break value");
    decodeShort(r, s.weisCards, 9, "the Weis cards");
    decodeShort(r, s.firstHand, 9, "the first hand");
    decodeShort(r, s.shown, 9, "the shown cards");
}

// Every value that later picks a seat, a card, a hand position, a mode or a count is checked; a
// file the game itself could not have written is refused.
void decodeArea(bytes::Reader& r, TGameState& gs) {
    using namespace savecheck;
    TJassState& j = gs.jass;
    j.trickHeight = r.f32();
    if (!std::isfinite(j.trickHeight) || j.trickHeight < 0 || j.trickHeight > 100) r.fail("trick height");
    j.landingCard = card(r, "the landing card");
    j.weisOn = u8(r, 1, "Weis option");
    j.stoeckOn = u8(r, 1, "Stöck option");
    j.obenabeAllowed = u8(r, 1, "Obenabe option");
    j.undenufeAllowed = u8(r, 1, "Undenufe option");
    j.slalomAllowed = u8(r, 1, "Slalom option");
    j.countingOrder = i32(r, 1, 3, "counting order");
    j.roundsLimit = i32(r, 1, 99999, "rounds limit");
    j.targetPoints = i32(r, 0, 99999, "target");
    j.trumpMode = r.i32();
    if (!validMode(j.trumpMode)) r.fail("trump mode " + std::to_string(j.trumpMode));
    j.trumpChooser = i32(r, 0, 4, "trump chooser");
    j.pushed = u8(r, 1, "push");
    j.trickNumber = i32(r, 0, 9, "trick number");
    decodeList(r, j.trick, 4, 1, 4, "the trick");
    decodeList(r, j.history, 36, 1, 4, "the played cards");
    decodeList(r, j.legal, 9, 1, 9, "the legal cards");
    for (int32_t s = 0; s <= 4; ++s)
        decodeSeat(r, j.seats[s]);
    j.highestWeis = i32(r, 0, 200, "highest Weis");
    j.highestWeisCount = i32(r, 0, 4, "highest Weis count");
    j.announcements = i32(r, 0, 4, "announcements");
    j.compareStage = i32(r, 0, 12, "comparison stage");
    j.precedenceSeat = i32(r, 0, 4, "precedence seat");
    j.showingSeat = i32(r, 0, 4, "showing seat");
    j.trickWinner = i32(r, 0, 4, "trick winner");
    j.lastTrickWinner = i32(r, 0, 4, "last trick winner");
    for (int32_t t = 1; t <= 2; ++t)
        for (int32_t i = 1; i <= 3; ++i)
            j.labels[t][i] = u8(r, 3, "point label");
    for (int32_t i = 1; i <= 5; ++i) {
        const int32_t v = r.i32();
        if (v != 0 && v != 20 && v != 50 && v != 100 && v != 150 && v != 200) r.fail("offered Weis");
        j.offered[i] = v;
    }
}

// Jass: four seats, the 36 cards six to Ace.
bool validateArea(const statecheck::Loaded& game, std::string* why) {
    statecheck::Deck deck;
    deck.ranks = statecheck::piquetRanks() | statecheck::ranksOf({kRank6});
    deck.total = 36;
    return statecheck::common(game, 4, 4, {1, 4, 7}, deck, why);
}

}  // namespace

void registerSaveArea() {
    saveareas::registerCodec(saveareas::kJassArea, saveareas::Codec{encodeArea, decodeArea});
    statecheck::registerValidate(saveareas::kJassArea, validateArea);
}

}  // namespace jass
