// The games' own areas of the saved game state gs, in record order. Each area belongs to the game
// named and only that game gives its fields meaning; a game never reads another game's area.
// The fields here are the ones other units read or write already (the controller, the card
// moves, the table, the shell); each game adds the rest of its area when it is built.
#pragma once
#include <cstdint>

#include "core/base/arr1.h"
#include "core/base/shortstr.h"
#include "core/cards/cards.h"

// Zib-Zib. The seat names copy is not Zib-Zib's: the shell keeps the seats' names there
// (Tglapp.setPlayerName) and a load takes playerNames from it.
// The options the table reads; the game keeps the rest of its options beside them.
struct TZibZibOptions {
    int32_t direction = 0;  // play direction: 1 forward, else backward
    int32_t deckSets = 0;   // decks in the stock (2 or more: a lower stock)
};

struct TZibZibState {
    TCardCode effectCard;  // the card whose function waits
    Arr1<ShortStr<100>, 6> seatNames = {};
    TZibZibOptions options;
};

struct TGoFishState {};

// Old Maid. The watch choice: the human, out of the game, watches another seat's hand.
struct TOldMaidState {
    uint8_t watchChoice = 0;  // the watch choice is set
    int32_t watchedSeat = 0;  // the chosen seat, 0 none
    uint8_t drawFromAny = 0;  // a seat may draw from any other seat, not only its neighbour
};

// War: the face-up flag of each card slot of the 20 piles.
struct TWarState {
    Arr1<Arr1<uint8_t, 60>, 20> faceUp = {};
};

struct TSkatState {};

struct TSchwimmenState {};

// Rommé and Gin Rummy (one unit, game 3).
struct TRommeState {
    uint8_t variantGinRummy = 0;  // Gin Rummy is played (started as game 14)
    // The card the player marked in the hand: rank, suit and hand position.
    int8_t markedRank = 0;
    int8_t markedSuit = 0;
    int32_t markedIndex = 0;
};

struct TCanastaState {
    int32_t roundsOption = 0;  // the rounds entry of the options (3: the stock lies lower)
};

struct TDoppelkopfState {
    int32_t stockShift = 0;  // positive in phase 7: a card to the stock moves the stock aside
};

struct TSchafkopfState {};

// Poker. The table rotation angle is advanced by the frame step in every game.
struct TPokerState {
    uint8_t splitLimit = 0;
    uint8_t potLimit = 0;
    float tableRotation = 0;  // degrees
};

// Schnapsen and Sechsundsechzig (game 7).
struct TSchnapsenState {
    int32_t pointsPerBummerl = 0;  // the start value of each seat's total (7 or 11)
    uint8_t variant66 = 0;         // Sechsundsechzig is played (started as game 10)
};

// Blackjack and "17 und 4" (game 9).
struct TBlackjackState {
    uint8_t seventeenAndFour = 0;  // "17 und 4" is played (started as game 11)
    int32_t decks = 0;             // decks of the shoe, 1..3
    uint8_t cardFlag = 0;          // the flag the card layout and the deal read (owned by Blackjack)
    uint8_t dealing = 0;           // the deal of a round runs (its cards are staggered)
    int32_t dealerSeat = 0;        // the dealer's seat
};

// Jass: the height of the trick under the next card and the card value a landing trick card
// leaves in its target slot.
struct TJassState {
    float trickHeight = 0;
    TCardCode landingCard;
};

struct THeartsState {
    float trickHeight = 0;  // the height of the trick under the next card
};
