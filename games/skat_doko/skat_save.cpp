#include "games/skat_doko/skat_save.h"

#include <cstring>

#include "controller/gamestate.h"
#include "controller/save/saveareas.h"
#include "controller/save/savecheck.h"
#include "controller/save/statecheck.h"
#include "core/cards/skat.h"
#include "core/cards/skat_1.h"
#include "games/skat_doko/skat_1.h"

namespace skat {

namespace {

// The bytes of a seat's hand record that belong to the game: the evaluation at the start of the
// first game bytes, and the void flags in the markers.
constexpr int kEvaluationBytes = 40;

struct SeatBytes {
    uint8_t evaluation[kEvaluationBytes] = {};
    uint8_t markers[6] = {};
    uint8_t markerRows[6][3] = {};
};

// What a load read, waiting for the table to be rebuilt.
struct Loaded {
    bool pending = false;
    SeatBytes seats[3];
    THand currentTrick, trickBySeat, lastTrick, skatCards, dealtSkat, declarerTricks, defenderTricks, playedCards;
    THand dealtHands[3], seatTricks[3];
};
Loaded loaded;

void writeList(bytes::Writer& w, const THand& h) {
    const int32_t n = h.anz < 0 ? 0 : (h.anz > 32 ? 32 : h.anz);
    w.i32(n);
    for (int32_t i = 1; i <= n; ++i) w.u32(h.k[i].raw());
}

void readList(bytes::Reader& r, THand& h, int32_t most, const char* what) {
    const int32_t n = savecheck::i32(r, 0, most, what);
    THand out;
    for (int32_t i = 1; i <= n && r.ok(); ++i) {
        const TCardCode c = savecheck::card(r, what);
        const bool none = c.rank == 0 && c.suit == 0;
        if (!none && (c.rank < 1 || c.rank > kRankAce || c.suit < 1 || c.suit > 4)) r.fail(std::string("bad card in ") + what);
        out.k[i] = c;
    }
    out.anz = static_cast<int16_t>(n);
    h = out;
}

void encodeArea(const TGameState& gs, bytes::Writer& w) {
    const TSkatState& s = gs.skat;
    w.i32(s.dealer);
    w.i32(s.trickLeader);
    const TSkatGame& g = s.game;
    for (int32_t i = 1; i <= 3; ++i) w.i32(g.highestBid[i]);
    w.i32(g.finalBid);
    w.i32(g.declarer);
    w.i32(g.multiplier);
    w.i32(g.gameType);
    w.i32(g.keptType);
    w.i32(g.spitze);
    w.u8(g.level);
    w.u8(g.hand);
    w.i32(g.gameValue);
    w.u8(g.won);
    w.i32(g.declarerPoints);
    w.i32(g.defenderPoints);
    w.u8(g.ramsch);
    w.u8(g.schieberamsch);
    w.u8(g.bock);
    for (int32_t i = 1; i <= 3; ++i) w.u8(g.noTrickYet[i]);
    for (int32_t i = 1; i <= 3; ++i) w.u8(g.jungfrauAnnounced[i]);
    w.i32(g.pushedCount);
    w.i32(g.failedJungfrauSeat);
    w.i32(g.kontraLevel);
    w.u8(g.spitzeFailed);
    w.u8(g.rum);
    w.i32(g.biddingDealer);
    w.i32(g.listener);
    w.i32(g.speaker);
    w.i32(g.currentBid);
    w.i32(g.speakerFlag);
    for (int32_t i = 1; i <= 100; ++i) w.i32(g.bidValues[i]);
    w.i32(g.bidCount);
    w.i32(g.bidIndex);
    w.i32(s.contract.declarer);
    w.i32(s.contract.contractType);
    w.i32(s.contract.lastTrickWinner);
    w.i32(s.contract.trickStartMarker);
    w.i32(s.kontraAnswerSeat);
    w.i32(s.kontraRound);
    s.specialGame.encode(w);
    const TSkatOptions& o = s.options;
    w.u8(o.ruleSet);
    w.i32(o.scoringSystem);
    w.u8(o.ownGamesLimit);
    w.i32(o.gamesLimit);
    w.i32(o.firstDealer);
    w.u8(o.rum);
    w.u8(o.spitze);
    w.u8(o.grand20);
    w.i32(o.grandBase);
    w.u8(o.kontraRe);
    w.u8(o.kontraOnly);
    w.u8(o.kontraAndRe);
    w.u8(o.kontraFull);
    w.u8(o.kontraAfterDeclaration);
    w.u8(o.bockRamsch);
    w.i32(o.bockRounds);
    w.i32(o.ramschRounds);
    for (int32_t i = 1; i <= 8; ++i) w.u8(o.triggers[i]);
    w.u8(o.ramschWhenNobodyBids);
    w.u8(o.jacksMayBePushed);
    w.u8(o.jungfrau);
    w.u8(o.grandHand);
    w.u8(o.durchmarsch);
    w.u8(o.skatToMostPoints);
    w.u8(o.money);
    w.i32(o.moneyPerPoint);
    s.pendingSpecialGames.encode(w);
    w.u8(s.earlyEnd);
    // What lives outside gs: the seats' hand bytes and the lists.
    for (int32_t seat = 1; seat <= 3; ++seat) {
        const THand& h = spieler[seat].hand;
        w.raw(h.gameBytes1, kEvaluationBytes);
        w.raw(h.markers, sizeof h.markers);
        w.raw(h.markerRows, sizeof h.markerRows);
    }
    writeList(w, skat_1::currentTrick);
    writeList(w, skat_1::trickBySeat);
    writeList(w, skat_1::lastTrick);
    writeList(w, skat_1::skatCards);
    writeList(w, skat_1::dealtSkat);
    writeList(w, skat_1::declarerTricks);
    writeList(w, skat_1::defenderTricks);
    writeList(w, skat_1::playedCards);
    for (int32_t seat = 1; seat <= 3; ++seat) writeList(w, skat_1::dealtHands[seat]);
    for (int32_t seat = 1; seat <= 3; ++seat) writeList(w, skat_1::seatTricks[seat]);
}

void decodeArea(bytes::Reader& r, TGameState& gs) {
    using namespace savecheck;
    TSkatState s = gs.skat;
    s.dealer = i32(r, 0, 3, "dealer");
    s.trickLeader = i32(r, 0, 3, "trick leader");
    TSkatGame& g = s.game;
    for (int32_t i = 1; i <= 3; ++i) g.highestBid[i] = i32(r, 0, 999, "highest bid");
    g.finalBid = i32(r, 0, 999, "final bid");
    g.declarer = i32(r, 0, 3, "declarer");
    g.multiplier = i32(r, -100, 100, "multiplier");
    g.gameType = i32(r, 0, 100, "game type");
    g.keptType = i32(r, 0, 100, "kept game type");
    g.spitze = i32(r, 0, 1, "Spitze");
    g.level = u8(r, 5, "announcement");
    g.hand = u8(r, 1, "Hand");
    g.gameValue = r.i32();
    g.won = u8(r, 1, "won");
    g.declarerPoints = i32(r, 0, 120, "declarer's points");
    g.defenderPoints = i32(r, 0, 120, "defenders' points");
    g.ramsch = u8(r, 1, "Ramsch");
    g.schieberamsch = u8(r, 1, "Schieberamsch");
    g.bock = u8(r, 1, "Bock");
    for (int32_t i = 1; i <= 3; ++i) g.noTrickYet[i] = u8(r, 1, "no trick yet");
    for (int32_t i = 1; i <= 3; ++i) g.jungfrauAnnounced[i] = u8(r, 1, "Jungfrau");
    g.pushedCount = i32(r, 0, 3, "pushes");
    g.failedJungfrauSeat = i32(r, 0, 3, "failed Jungfrau");
    g.kontraLevel = i32(r, 0, 4, "Kontra level");
    g.spitzeFailed = u8(r, 1, "Spitze failed");
    g.rum = u8(r, 1, "Rum");
    g.biddingDealer = i32(r, 0, 3, "bidding dealer");
    g.listener = i32(r, 0, 3, "listener");
    g.speaker = i32(r, 0, 3, "speaker");
    g.currentBid = i32(r, 0, 999, "current bid");
    g.speakerFlag = i32(r, 0, 1, "speaker flag");
    for (int32_t i = 1; i <= 100; ++i) g.bidValues[i] = i32(r, 0, 999, "bid value");
    g.bidCount = i32(r, 0, 80, "bid values");
    g.bidIndex = i32(r, 0, 81, "bid index");
    s.contract.declarer = i32(r, 0, 3, "contract declarer");
    s.contract.contractType = i32(r, 0, 100, "contract type");
    s.contract.lastTrickWinner = i32(r, 0, 3, "last trick's winner");
    s.contract.trickStartMarker = i32(r, -1, 2, "trick marker");
    s.kontraAnswerSeat = i32(r, 0, 3, "Kontra seat");
    s.kontraRound = i32(r, 0, 1, "Kontra round");
    s.specialGame.decode(r);
    TSkatOptions& o = s.options;
    o.ruleSet = u8(r, 1, "rule set");
    o.scoringSystem = i32(r, 1, 4, "scoring");
    o.ownGamesLimit = u8(r, 1, "own limit");
    o.gamesLimit = i32(r, 0, 200, "games limit");
    o.firstDealer = i32(r, 0, 3, "first dealer");
    o.rum = u8(r, 1, "Rum option");
    o.spitze = u8(r, 1, "Spitze option");
    o.grand20 = u8(r, 1, "Grand 20");
    o.grandBase = i32(r, 20, 24, "Grand base");
    o.kontraRe = u8(r, 1, "Kontra/Re");
    o.kontraOnly = u8(r, 1, "Kontra option");
    o.kontraAndRe = u8(r, 1, "Re option");
    o.kontraFull = u8(r, 1, "Hirsch option");
    o.kontraAfterDeclaration = u8(r, 1, "Kontra timing");
    o.bockRamsch = u8(r, 1, "Bock/Ramsch");
    o.bockRounds = i32(r, 1, 5, "Bock rounds");
    o.ramschRounds = i32(r, 1, 5, "Ramsch rounds");
    for (int32_t i = 1; i <= 8; ++i) o.triggers[i] = u8(r, 1, "trigger");
    o.ramschWhenNobodyBids = u8(r, 1, "Ramsch when nobody bids");
    o.jacksMayBePushed = u8(r, 1, "Jacks pushed");
    o.jungfrau = u8(r, 1, "Jungfrau option");
    o.grandHand = u8(r, 1, "Grand Hand option");
    o.durchmarsch = u8(r, 1, "Durchmarsch");
    o.skatToMostPoints = u8(r, 1, "skat owner");
    o.money = u8(r, 1, "money");
    o.moneyPerPoint = i32(r, 1, 4, "money rate");
    s.pendingSpecialGames.decode(r);
    s.earlyEnd = u8(r, 1, "early end");

    Loaded l;
    for (auto& seat : l.seats) {
        r.raw(seat.evaluation, kEvaluationBytes);
        r.raw(seat.markers, sizeof seat.markers);
        r.raw(seat.markerRows, sizeof seat.markerRows);
    }
    readList(r, l.currentTrick, 3, "trick");
    readList(r, l.trickBySeat, 3, "trick by seat");
    readList(r, l.lastTrick, 3, "last trick");
    readList(r, l.skatCards, 2, "skat");
    readList(r, l.dealtSkat, 2, "dealt skat");
    readList(r, l.declarerTricks, 32, "declarer's tricks");
    readList(r, l.defenderTricks, 32, "defenders' tricks");
    readList(r, l.playedCards, 32, "played cards");
    for (auto& h : l.dealtHands) readList(r, h, 12, "dealt hand");
    for (auto& h : l.seatTricks) readList(r, h, 32, "seat's tricks");
    if (!r.ok()) return;
    gs.skat = s;
    l.pending = true;
    loaded = l;
}

// Skat: three seats, the 32 cards seven to Ace all on the table.
bool validateArea(const statecheck::Loaded& game, std::string* why) {
    statecheck::Deck deck;
    deck.ranks = statecheck::piquetRanks();
    deck.total = 32;
    return statecheck::common(game, 3, 3, {1, 4, 6, 7, 8, 9}, deck, why);
}

}  // namespace

void registerSaveArea() {
    saveareas::registerCodec(saveareas::kSkatArea, saveareas::Codec{encodeArea, decodeArea});
    statecheck::registerValidate(saveareas::kSkatArea, validateArea);
}

void applyLoadedLists() {
    if (!loaded.pending) return;
    loaded.pending = false;
    for (int32_t seat = 1; seat <= 3; ++seat) {
        rebuildHandList(seat);
        THand& h = spieler[seat].hand;
        const SeatBytes& b = loaded.seats[seat - 1];
        std::memcpy(h.gameBytes1, b.evaluation, kEvaluationBytes);
        std::memcpy(h.markers, b.markers, sizeof h.markers);
        std::memcpy(h.markerRows, b.markerRows, sizeof h.markerRows);
    }
    skat_1::currentTrick = loaded.currentTrick;
    skat_1::trickBySeat = loaded.trickBySeat;
    skat_1::lastTrick = loaded.lastTrick;
    skat_1::skatCards = loaded.skatCards;
    skat_1::dealtSkat = loaded.dealtSkat;
    skat_1::declarerTricks = loaded.declarerTricks;
    skat_1::defenderTricks = loaded.defenderTricks;
    skat_1::playedCards = loaded.playedCards;
    for (int32_t seat = 1; seat <= 3; ++seat) {
        skat_1::dealtHands[seat] = loaded.dealtHands[seat - 1];
        skat_1::seatTricks[seat] = loaded.seatTricks[seat - 1];
    }
}

}  // namespace skat
