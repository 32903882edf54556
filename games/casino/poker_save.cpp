#include "games/casino/poker_save.h"

#include <cmath>
#include <string>

#include "controller/gamestate.h"
#include "controller/save/saveareas.h"
#include "controller/save/savecheck.h"
#include "controller/save/statecheck.h"
#include "core/base/gameid.h"
#include "games/casino/pokerchips_table.h"

namespace poker {

namespace {

// Money of one seat or the pot: the bank pays at most six starting stacks of 800 units in poker,
// Blackjack's bank more, but never near this.
constexpr int32_t kMoney = 100000000;

void encodeSeat(const TBetSeat& b, bytes::Writer& w) {
    w.u8(b.inHand);
    w.u8(b.action);
    w.i32(b.stake);
    w.i32(b.lastRaise);
    w.u8(b.smallBlindMark);
    w.u8(b.bigBlindMark);
    b.speech.encode(w);
    b.label.encode(w);
    b.previousLabel.encode(w);
    w.f32(b.speechAge);
    w.i32(b.reach);
    w.u8(b.mayRaise);
    w.u8(b.mayCall);
    w.u8(b.mayAllIn);
    w.i32(b.raises);
    w.u8(b.allIn);
    w.u8(b.winner);
    w.i32(b.potLevel);
    w.i32(b.won);
    w.i32(b.place);
    for (int32_t i = 1; i <= 7; ++i)
        w.u8(b.bestFiveMarks[i]);
    w.f32(b.cardsValue);
    w.f32(b.winChance);
    w.i32(b.eliminatedAtHand);
}

void encodeArea(const TGameState& gs, bytes::Writer& w) {
    const TPokerState& p = gs.poker;
    w.i32(p.direction);
    w.i32(p.dealerChoice);
    w.i32(p.startingStack);
    w.i32(p.bigBlindSetting);
    w.i32(p.blindInterval);
    w.i32(p.currencyMode);
    w.u8(p.splitLimit);
    w.u8(p.potLimit);
    w.i32(p.speed);
    w.i32(p.handNameMode);
    w.u8(p.germanText);
    w.u8(p.street);
    w.u8(p.roundOpen);
    w.u8(p.betMade);
    w.i32(p.smallBlindSeat);
    w.i32(p.bigBlindSeat);
    w.i32(p.dealerSeat);
    w.i32(p.seatAfterBigBlind);
    w.i32(p.betStep);
    w.i32(p.raiseLimit);
    w.i32(p.smallBet);
    w.i32(p.bigBet);
    w.i32(p.minRaise);
    w.i32(p.proposedRaise);
    w.i32(p.pot);
    w.i32(p.currentBet);
    w.i32(p.bigBlind);
    w.i32(p.handRaises);
    w.i32(p.roundRaises);
    w.u8(p.anyAllIn);
    w.u8(p.commentMade);
    w.i32(p.tension);
    for (int32_t i = 0; i <= 29; ++i)
        w.i32(p.tensionHistory[i]);
    w.f32(p.tableRotation);
    for (int32_t s = 0; s <= 6; ++s)
        encodeSeat(p.seats[s], w);
    w.u8(p.raiseRemarkMade);
}

float finite(bytes::Reader& r, float lo, float hi, const char* what) {
    const float v = r.f32();
    if (!std::isfinite(v) || v < lo || v > hi) r.fail(std::string(what) + " out of range");
    return v;
}

void decodeSeat(bytes::Reader& r, TBetSeat& b) {
    using namespace savecheck;
    b.inHand = u8(r, 2, "seat state");
    b.action = u8(r, 11, "seat action");
    b.stake = i32(r, 0, kMoney, "stake");
    b.lastRaise = i32(r, -kMoney, kMoney, "last raise");
    b.smallBlindMark = u8(r, 1, "small blind mark");
    b.bigBlindMark = u8(r, 1, "big blind mark");
    b.speech.decode(r);
    b.label.decode(r);
    b.previousLabel.decode(r);
    b.speechAge = finite(r, -1000, 1000, "speech age");
    b.reach = i32(r, -kMoney, kMoney, "reach");
    b.mayRaise = u8(r, 1, "raise option");
    b.mayCall = u8(r, 1, "call option");
    b.mayAllIn = u8(r, 1, "all-in option");
    b.raises = i32(r, 0, 100000, "raises");
    b.allIn = u8(r, 1, "all-in flag");
    b.winner = u8(r, 1, "winner flag");
    // Blackjack keeps its result code here: -1 lost, 0 tie, 1 won.
    b.potLevel = i32(r, -1, 1000, "pot level");
    b.won = i32(r, -kMoney, kMoney, "won amount");
    b.place = i32(r, 0, 7, "place");
    for (int32_t i = 1; i <= 7; ++i)
        b.bestFiveMarks[i] = u8(r, 1, "best-five mark");
    b.cardsValue = finite(r, -1e9f, 1e9f, "cards value");
    b.winChance = finite(r, -1000, 1000, "win chance");
    b.eliminatedAtHand = i32(r, 0, 1000000, "hand of elimination");
}

// Every value that later picks a seat, a street, a limit or an amount is checked: a file the game
// itself could not have written is refused whole.
void decodeArea(bytes::Reader& r, TGameState& gs) {
    using namespace savecheck;
    TPokerState& p = gs.poker;
    p.direction = r.i32();
    if (p.direction != 1 && p.direction != -1 && p.direction != 0) r.fail("direction " + std::to_string(p.direction));
    p.dealerChoice = i32(r, 0, 7, "dealer choice");
    p.startingStack = i32(r, 0, kMoney, "starting stack");
    p.bigBlindSetting = i32(r, 0, kMoney, "big blind setting");
    p.blindInterval = i32(r, 0, 100000, "blind interval");
    p.currencyMode = i32(r, 0, 3, "currency");
    p.splitLimit = u8(r, 1, "split limit");
    p.potLimit = u8(r, 1, "pot limit");
    p.speed = i32(r, 0, 3, "speed");
    p.handNameMode = i32(r, 0, 3, "hand name mode");
    p.germanText = u8(r, 1, "language");
    p.street = u8(r, 7, "street");
    p.roundOpen = u8(r, 1, "open round");
    p.betMade = u8(r, 1, "bet made");
    p.smallBlindSeat = i32(r, 0, 6, "small blind seat");
    p.bigBlindSeat = i32(r, 0, 6, "big blind seat");
    p.dealerSeat = i32(r, 0, 6, "dealer seat");
    p.seatAfterBigBlind = i32(r, 0, 6, "seat after the big blind");
    p.betStep = i32(r, 0, kMoney, "bet step");
    p.raiseLimit = i32(r, 0, kMoney, "raise limit");
    p.smallBet = i32(r, 0, kMoney, "small bet");
    p.bigBet = i32(r, 0, kMoney, "big bet");
    p.minRaise = i32(r, -kMoney, kMoney, "minimum raise");
    p.proposedRaise = i32(r, -kMoney, kMoney, "proposed raise");
    p.pot = i32(r, 0, kMoney, "pot");
    p.currentBet = i32(r, 0, kMoney, "current bet");
    p.bigBlind = i32(r, 0, kMoney, "big blind");
    p.handRaises = i32(r, 0, 100000, "raises of the hand");
    p.roundRaises = i32(r, 0, 100000, "raises of the round");
    p.anyAllIn = u8(r, 1, "all-in flag");
    p.commentMade = u8(r, 1, "comment flag");
    p.tension = i32(r, 0, kMoney, "tension");
    for (int32_t i = 0; i <= 29; ++i)
        p.tensionHistory[i] = i32(r, 0, 100, "tension history");
    p.tableRotation = finite(r, -1e7f, 1e7f, "table rotation");
    for (int32_t s = 0; s <= 6; ++s)
        decodeSeat(r, p.seats[s]);
    p.raiseRemarkMade = u8(r, 1, "raise remark flag");
}

// The seats the bank has given their starting stack. It lays them out as a match starts, before
// the first hand is dealt, one seat a step (all in one step when the cards are dealt at once),
// and the step counter counts the seats served; a save lands the chips still in the air.
bool stacksLaidOut(const statecheck::Loaded& game, int32_t& served, std::string* why) {
    const TGameState& gs = game.gs;
    served = game.playerCount;
    if (gs.phase == 0 && gs.gamesPlayed == 0) {
        served = 0;
    } else if (gs.phase == 2) {
        if (gs.gamesPlayed != 0 || gs.stepCounter < 0 || gs.stepCounter > game.playerCount) {
            if (why)
                *why = "the starting stacks laid out at step " + std::to_string(gs.stepCounter) +
                       " of game " + std::to_string(gs.gamesPlayed);
            return false;
        }
        served = gs.stepCounter;
    }
    return true;
}

// Poker: two to six seats dealt from one deck of 52 cards; the dealer and the blinds sit at the
// table. Blackjack's saves carry these seat records too and check them by their own rules.
bool validateArea(const statecheck::Loaded& game, std::string* why) {
    if (game.gameType != gameid::kPoker) return true;
    const TPokerState& p = game.gs.poker;
    statecheck::Deck deck;
    deck.ranks = statecheck::frenchRanks();
    deck.total = 52;
    if (!statecheck::common(game, 2, 6, {1, 2, 4}, deck, why) ||
        !statecheck::seatAtTable(game, p.dealerSeat, "dealer", why) ||
        !statecheck::seatAtTable(game, p.smallBlindSeat, "small blind", why) ||
        !statecheck::seatAtTable(game, p.bigBlindSeat, "big blind", why))
        return false;
    // No money comes or goes at a Poker table: the seats' and the pot's chips together are the
    // starting stacks the bank has laid out, every seat's once the match is under way.
    int32_t served = 0;
    if (!stacksLaidOut(game, served, why)) return false;
    const int64_t money = statecheck::chipMoney(game.chips, pokerchips::kBankSeat).seats;
    const int64_t stacks = static_cast<int64_t>(served) * p.startingStack;
    if (money != stacks) {
        if (why)
            *why = "the chips on the table are worth " + std::to_string(money) + ", the " +
                   std::to_string(served) + " seats served brought " + std::to_string(stacks);
        return false;
    }
    // The pot is what the seats have put in this hand. Between the last hand's end and the next
    // blinds the seats' stakes are cleared while the pot still shows the last one.
    int64_t stakes = 0;
    for (int32_t s = 1; s <= 6; ++s)
        stakes += p.seats[s].stake;
    if (stakes != 0 && stakes != p.pot) {
        if (why)
            *why = "a pot of " + std::to_string(p.pot) + " where the seats put in " + std::to_string(stakes);
        return false;
    }
    return true;
}

}  // namespace

void registerSaveArea() {
    saveareas::registerCodec(saveareas::kPokerArea, saveareas::Codec{encodeArea, decodeArea});
    statecheck::registerValidate(saveareas::kPokerArea, validateArea);
}

}  // namespace poker
