// The controller record's fields that the card core reads and the few it writes. The controller
// record lives above the core, so it binds these fields here when it is created (as it binds its
// game-type byte through gameid::bind). Unbound, every field reads as in a zero-filled record (no
// game is running) and a write to it is dropped.
#pragma once
#include <cstdint>
#include <string>

#include "core/cards/cards.h"

namespace ctlview {

struct Binding {
    // --- The game's state machine and the decision bar ---------------------------------------
    const uint8_t* mayPlayCard = nullptr;      // gs.bl.mayPlayCard: the local seat may play a card
    const int32_t* gamesPlayed = nullptr;      // gs.gamesPlayed: the game number of seeded deals
    const uint8_t* phase = nullptr;            // gs.phase
    const int32_t* stepCounter = nullptr;      // gs.stepCounter
    const uint8_t* subState = nullptr;         // gs.subState
    const int32_t* akspieler = nullptr;        // gs.akspieler: the seat whose turn it is
    const uint8_t* tutorialActive = nullptr;   // gs.tutorialActive
    const uint8_t* meldsDirty = nullptr;       // gs.meldsDirty
    const uint8_t* mayDraw = nullptr;          // gs.bl.mayDraw
    const int32_t* drawPile = nullptr;         // gs.bl.drawPile
    const int32_t* drawPile2 = nullptr;        // gs.bl.drawPile2: a second pile the seat may take from
    const int32_t* pendingDecision = nullptr;  // gs.bl.pendingDecision
    const int32_t* choiceCount = nullptr;      // gs.bl.choiceCount
    const int16_t* choiceValues = nullptr;     // &gs.bl.choiceValues[0]: nine values, [1..8] used
    const int16_t* selhandCount = nullptr;     // gs.bl.selhand.anz
    const uint8_t* multiSelect = nullptr;      // cg.multiSelect: hand clicks select several cards
    const TCardCode* referenceCard = nullptr;  // gs.turnStartTopCard (Zib-Zib's discard at turn start)
    const float* cardScale = nullptr;          // gs.cardScale: 1.0, or 0.8 with the smallest cards
    // --- Game areas the table reads ----------------------------------------------------------
    const uint8_t* ginRummy = nullptr;              // gs.romme.variantGinRummy
    const int32_t* blackjackDecks = nullptr;        // gs.blackjack.decks
    const uint8_t* blackjackFlag = nullptr;         // gs.blackjack.cardFlag
    const uint8_t* blackjackDealing = nullptr;      // gs.blackjack.dealing
    const int32_t* blackjackDealer = nullptr;       // gs.blackjack.dealerSeat
    const float* jassTrickHeight = nullptr;         // gs.jass.trickHeight
    const TCardCode* jassCardValue = nullptr;       // gs.jass.landingCard
    const float* heartsTrickHeight = nullptr;       // gs.hearts.trickHeight
    const int32_t* doppelkopfStockShift = nullptr;  // gs.doppelkopf.stockShift
    const int32_t* zibzibDeckSets = nullptr;        // gs.zibzib.options.deckSets
    const int32_t* zibzibDirection = nullptr;       // gs.zibzib.options.direction
    const int32_t* canastaRounds = nullptr;         // gs.can.deckSets (3: the stock lies lower)
    const uint8_t* oldMaidDrawFromAny = nullptr;    // gs.oldmaid.drawFromAny
    // --- Fields the card core writes ----------------------------------------------------------
    TCardCode* lastMoveCard = nullptr;  // gs.lastMoveCard and the four after it
    int32_t* lastMoveToPile = nullptr;
    int32_t* lastMoveToIndex = nullptr;
    int32_t* lastMoveFromPile = nullptr;
    int32_t* lastMoveFromIndex = nullptr;
    uint8_t* awaitArrival = nullptr;  // gs.bl.awaitArrival
    int16_t* arrivalPile = nullptr;   // gs.bl.arrivalPile
    int16_t* arrivalIndex = nullptr;  // gs.bl.arrivalIndex
    float* tableRotation = nullptr;   // gs.poker.tableRotation
    int8_t* markedRank = nullptr;     // gs.romme.markedRank, markedSuit, markedIndex
    int8_t* markedSuit = nullptr;
    int32_t* markedIndex = nullptr;
    THand* selhand = nullptr;                // gs.bl.selhand: the selection of the game moves
    int32_t* schwimmenInsertPos = nullptr;   // gs.schwimmen.insertPosition
    // The seat's name as the result sheet fits it (TCG.seatNameFitted); null: the empty text.
    const char* (*seatName)(int32_t seat) = nullptr;
};

// Binds the fields (a null pointer leaves that field unbound).
void bind(const Binding& binding);
void unbind();
// The binding in force (tests that bind a field of their own start from it).
const Binding& binding();

// --- The game's state machine and the decision bar ---------------------------------------------

// The controller lets the local seat play a card now.
bool mayPlayCard();
// The controller's game number: the games finished in the running match.
int32_t gameNumber();
int32_t phase();
int32_t stepCounter();
int32_t subState();
int32_t akspieler();
bool tutorialActive();
bool meldsDirty();
// Draws (move kind 3) are taken; the pile the seat may draw from.
bool mayDraw();
int32_t drawPile();
// The second pile the seat may take from (the discard pile beside the stock), 0 none.
int32_t drawPile2();
int32_t pendingDecision();
// The answer buttons of the open decision: their number and the value of button i (1..8;
// 0 outside).
int32_t choiceCount();
int32_t choiceValue(int32_t i);
// Cards in the decision bar's card list.
int32_t selhandCount();
bool multiSelect();
TCardCode referenceCard();
// The size factor of every card on the table (0 before the table is prepared).
float cardScale();

// --- Game areas ---------------------------------------------------------------------------------

bool ginRummy();
int32_t blackjackDecks();
bool blackjackFlag();
bool blackjackDealing();
int32_t blackjackDealer();
float jassTrickHeight();
TCardCode jassCardValue();
float heartsTrickHeight();
int32_t doppelkopfStockShift();
int32_t zibzibDeckSets();
int32_t zibzibDirection();
int32_t canastaRounds();
bool oldMaidDrawFromAny();
std::string seatName(int32_t seat);

// --- Writes -------------------------------------------------------------------------------------

// The controller's record of the last finished card move.
void setLastMove(TCardCode card, int32_t toPile, int32_t toIndex, int32_t fromPile, int32_t fromIndex);
// The arrival the game waits for: the move that starts at (pile, index), state 3.
void awaitArrivalFrom(int32_t pile, int32_t index);
// The pair of the awaited arrival alone (its state stays).
void setArrivalPair(int32_t pile, int32_t index);
// The awaited arrival: its state (3 while awaited) and pair.
uint8_t awaitArrival();
int32_t arrivalPile();
int32_t arrivalIndex();
// The decision bar's card list (the selection of a meld or lay-off); unbound: an empty list.
const THand& selhand();
// Schwimmen keeps the sorted insert place of the last inserted card.
void setSchwimmenInsertPos(int32_t position);
float tableRotation();
void setTableRotation(float degrees);
// Rommé's marked hand card (rank, suit, hand position; all 0: none).
void markedCard(int8_t& rank, int8_t& suit, int32_t& index);
void setMarkedCard(int8_t rank, int8_t suit, int32_t index);

}  // namespace ctlview
