// A Poker hand in the middle of the flop's betting round, every field of the area filled with a
// value the game writes: the saves' tests read it back and spoil it.
#pragma once
#include <memory>

#include "controller/gamestate.h"

namespace pokerflop {

inline std::unique_ptr<TGameState> handInTheFlopRound() {
    auto gs = std::make_unique<TGameState>();
    TPokerState& p = gs->poker;
    p.direction = 1;
    p.dealerChoice = 1;
    p.startingStack = 400;
    p.bigBlindSetting = 4;
    p.blindInterval = 15;
    p.currencyMode = 3;
    p.potLimit = 1;
    p.speed = 2;
    p.handNameMode = 2;
    p.germanText = 1;
    p.street = 3;
    p.roundOpen = 1;
    p.betMade = 1;
    p.smallBlindSeat = 4, p.bigBlindSeat = 5, p.dealerSeat = 3, p.seatAfterBigBlind = 1;
    p.betStep = 4, p.raiseLimit = 52, p.smallBet = 4, p.bigBet = 4, p.minRaise = 8, p.proposedRaise = 8;
    p.pot = 52, p.currentBet = 16, p.bigBlind = 4, p.handRaises = 2, p.roundRaises = 1;
    p.anyAllIn = 1, p.commentMade = 0, p.tension = 433;
    for (int32_t i = 0; i <= 29; i += 3)
        p.tensionHistory[i] = 100;
    p.tableRotation = 12.5f;
    p.raiseRemarkMade = 1;
    for (int32_t s = 1; s <= 5; ++s) {
        TBetSeat& b = p.seats[s];
        b.inHand = s == 2 ? 2 : 1;
        b.action = static_cast<uint8_t>(s == 2 ? 7 : 11);
        b.stake = 4 * s;
        b.lastRaise = 8;
        b.smallBlindMark = s == 4;
        b.bigBlindMark = s == 5;
        b.speech.set(s == 2 ? "Ich passe" : "");
        b.label.set("Erhöht um 200 €");
        b.previousLabel.set("Setzt");
        b.speechAge = 0.25f;
        b.reach = 120;
        b.mayRaise = 1, b.mayCall = 1, b.mayAllIn = s == 3;
        b.raises = s % 2;
        b.allIn = s == 3;
        b.cardsValue = 1.5f * s;
        b.winChance = 40.0f + s;
        b.bestFiveMarks[s] = 1;
    }
    p.seats[6].inHand = 0;
    p.seats[6].place = 6;
    p.seats[6].eliminatedAtHand = 9;
    return gs;
}

}  // namespace pokerflop
