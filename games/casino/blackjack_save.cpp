// The codec of Blackjack's area: field by field, every value checked on the way in.
#include "games/casino/blackjack_save.h"

#include <algorithm>
#include <limits>
#include <string>

#include "controller/gamestate.h"
#include "controller/save/saveareas.h"
#include "controller/save/savecheck.h"
#include "controller/save/statecheck.h"
#include "core/base/gameid.h"

namespace blackjack {

namespace {

constexpr int32_t kMaxInt = std::numeric_limits<int32_t>::max();

void encodeSeat(const TBlackjackSeatCopy& seat, bytes::Writer& w) {
    w.i32(seat.inHand);
    w.i32(seat.stake);
    w.u8(seat.allIn);
    w.i32(seat.potLevel);
    w.i32(seat.won);
    w.i32(seat.reach);
    w.i32(seat.place);
}

void decodeSeat(bytes::Reader& r, TBlackjackSeatCopy& seat) {
    using namespace savecheck;
    seat.inHand = i32(r, 0, 2, "seat state");
    seat.stake = i32(r, 0, kMaxInt, "seat bet");
    seat.allIn = u8(r, 1, "doubled flag");
    seat.potLevel = i32(r, -1, 1, "seat result");
    seat.won = r.i32();  // a win or a loss of any size the bank pays
    seat.reach = i32(r, 0, kMaxInt, "seat money");
    seat.place = i32(r, 0, 6, "seat place");
}

void encodeArea(const TGameState& gs, bytes::Writer& w) {
    const TBlackjackState& s = gs.blackjack;
    w.u8(s.seventeenAndFour);
    w.i32(s.currencyMode);
    w.i32(s.decks);
    w.u8(s.cardFlag);
    w.u8(s.dealing);
    w.i32(s.dealerSeat);
    w.i32(s.rounds);
    w.i32(s.startMoney);
    w.i32(s.minBet);
    w.i32(s.maxBet);
    w.u8(s.dealerCardOpen);
    w.u8(s.playerCardOpen);
    w.u8(s.dealerHitsSoft17);
    w.i32(s.dealerChangeInterval);
    w.u8(s.twoAcesDouble);
    w.u8(s.doublingAllowed);
    w.u8(s.shuffleEveryGame);
    w.i32(s.currentBet);
    w.i32(s.lastBet);
    w.i32(s.direction);
    w.i32(s.dealerTotal);
    w.u8(s.returnPending);
    w.i32(s.nextDealer);
    w.i32(s.resultSpeechSeat);
    s.resultSpeech.encode(w);
    w.u8(s.shoeKept);
    w.u8(s.changePending);
    w.i32(s.usedCards);
    for (const auto& seat : s.cardOpen)
        for (uint8_t open : seat)
            w.u8(open);
    for (const TBlackjackSeatCopy& seat : s.seats)
        encodeSeat(seat, w);
}

// A value the game itself could not have written refuses the whole file.
void decodeArea(bytes::Reader& r, TGameState& gs) {
    using namespace savecheck;
    TBlackjackState& s = gs.blackjack;
    s.seventeenAndFour = u8(r, 1, "\"17 und 4\" flag");
    s.currencyMode = i32(r, 0, 3, "currency");
    s.decks = i32(r, 0, 3, "decks");
    s.cardFlag = u8(r, 1, "card flag");
    s.dealing = u8(r, 1, "deal flag");
    s.dealerSeat = i32(r, 0, 6, "dealer seat");
    s.rounds = i32(r, 0, 99999, "rounds");
    s.startMoney = i32(r, 0, 800, "start money");
    s.minBet = i32(r, 0, 10, "minimum bet");
    s.maxBet = i32(r, 0, kMaxInt, "maximum bet");
    if (r.ok() && s.maxBet != 0 && s.maxBet < s.minBet) r.fail("maximum bet below the minimum");
    s.dealerCardOpen = u8(r, 1, "dealer's open card");
    s.playerCardOpen = u8(r, 1, "players' open card");
    s.dealerHitsSoft17 = u8(r, 1, "soft 17");
    s.dealerChangeInterval = i32(r, -1, 10, "dealer change");
    if (r.ok() && s.dealerChangeInterval != -1 && s.dealerChangeInterval != 0 && s.dealerChangeInterval != 3 &&
        s.dealerChangeInterval != 5 && s.dealerChangeInterval != 10)
        r.fail("dealer change " + std::to_string(s.dealerChangeInterval) + " is none of -1, 3, 5, 10");
    s.twoAcesDouble = u8(r, 1, "two Aces double");
    s.doublingAllowed = u8(r, 1, "doubling");
    s.shuffleEveryGame = u8(r, 1, "shuffle every game");
    s.currentBet = i32(r, -1, kMaxInt, "current bet");
    s.lastBet = i32(r, -1, kMaxInt, "last bet");
    s.direction = i32(r, -1, 1, "direction");
    s.dealerTotal = i32(r, 0, 40, "dealer total");
    s.returnPending = u8(r, 1, "return flag");
    s.nextDealer = i32(r, 0, 6, "next dealer");
    s.resultSpeechSeat = i32(r, 0, 6, "speaking seat");
    s.resultSpeech.decode(r);
    s.shoeKept = u8(r, 1, "shoe kept");
    s.changePending = u8(r, 1, "change flag");
    s.usedCards = i32(r, 0, 156, "used cards");
    for (auto& seat : s.cardOpen)
        for (uint8_t& open : seat)
            open = u8(r, 1, "card flag");
    for (TBlackjackSeatCopy& seat : s.seats)
        decodeSeat(r, seat);
}

// Blackjack and "17 und 4": two to six seats, the dealer one of them, dealt from a shoe of one to
// three decks.
bool validateArea(const statecheck::Loaded& game, std::string* why) {
    const TBlackjackState& b = game.gs.blackjack;
    statecheck::Deck deck;
    deck.ranks = statecheck::frenchRanks();
    deck.copies = std::clamp<int32_t>(b.decks, 1, 3);
    return statecheck::common(game, 2, 6, {1, 2, 4, 10}, deck, why) &&
           statecheck::seatAtTable(game, b.dealerSeat, "dealer", why);
}

}  // namespace

void registerSaveArea() {
    saveareas::registerCodec(saveareas::kBlackjackArea, saveareas::Codec{encodeArea, decodeArea});
    statecheck::registerValidate(saveareas::kBlackjackArea, validateArea);
}

}  // namespace blackjack
