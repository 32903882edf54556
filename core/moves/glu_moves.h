// Card moves and the move queue: a game asks the card core to move one card from a slot of one
// pile to a slot of another; the move joins the queue, the card flies over the next frames
// (glu_flight.h), and when it lands the arrival books it, frees the source slot and records a
// completed move. The shell reports the completed moves, newest first, once the queue is empty.
//
// Pile ids: 1..20 the table records, -1..-20 the same record in the display copy (spielerView):
// a move aimed at a negative id lands there first and is copied into the real record on arrival.
#pragma once
#include <cstdint>

#include "core/base/arr1.h"
#include "core/cards/cards.h"

// One queued move.
struct TCardMove {
    uint8_t moveType = 0;  // chooses the flight path and the arrival action
    int32_t fromPile = 0;  // negative: the display copy
    int32_t fromIndex = 0;
    int32_t toPile = 0;  // negative: the display copy, copied into the real pile on arrival
    int32_t toIndex = 0;
};

// One completed move (piles made non-negative).
struct TDoneMove {
    int32_t fromPile = 0;
    int32_t toPile = 0;
    int32_t fromIndex = 0;
    int32_t toIndex = 0;
    uint8_t moveType = 0;
};

// The completed moves in order of landing.
struct TDoneMoves {
    int32_t count = 0;
    Arr1<TDoneMove, 200> entries = {};
};

namespace glu {

constexpr int32_t kMoveQueueSize = 200;

// The queue in the order of the calls; each flying card remembers its entry in queuePos.
extern Arr1<TCardMove, 200> moveQueue;
extern int32_t moveQueueCount;
extern TDoneMoves doneMoves;

// Empties the queue and the completed moves (a new table; tests).
void clearMoves();
// Appends a completed move; a full list keeps its 200 entries (one error-log line).
void appendDoneMove(const TDoneMove& move);
// Takes the newest completed move out (the shell's report); false when there is none.
bool popNewestDoneMove(TDoneMove& out);

// Queues one move of the card in (fromPile, fromIndex) to (toPile, toIndex).
//   arcFlag     for move types without a fixed path: 0 straight, 1 a path chosen by the piles
//   kind        2 the usual flight, 3 glu.playCard from pile 11, 5 the shuffle flourish, 6 a change
//               of look in place
//   moveType    the arrival action (glu_flight.cpp) and the path
//   startDelay  progress units to wait before the card starts
//   countRule   -1 changes how the arrival sets the source's count; glu.gethand passes the number
//               of cards still to come
//   endHold     progress units to hold the card just short of its target
// A source slot outside 1..200, a pile id outside -20..20 (or 0), a target slot outside 1..200 or
// a full queue is refused: the message of the fault, one error-log line, nothing queued and
// turnState as it was. Answers whether the move was queued.
bool movecard(int32_t fromPile, int32_t fromIndex, int32_t toPile, int32_t toIndex, uint8_t arcFlag,
              uint8_t kind, uint8_t moveType, float startDelay, int32_t countRule, float endHold);

// Removes the entry queuePos from the queue (every arrival calls it): the lay-down sound, the
// controller's record of the last finished move, the card's flight cleared, the later entries
// moved up with their cards' queuePos.
void finishMove(int32_t queuePos);

// The arrival of the card whose flight record is `card` (it has just landed): the action of its
// move type, the Blackjack counting, the card-AI notice, the picked object cleared. `flying` is
// the card record as it was at the start of the frame.
void arrive(TCard& card, const TCard& flying);

// Deals count cards from fromPile (from slot fromIndex down; 0: the top card) into the hand of
// player, each at its sorted place for player 1, in front of the hand for the other seats and
// behind it in Blackjack and War; the cards already in the hand move to their new places.
// A single card drawn from another seat's hand makes the controller await that card. Answers
// whether every dealt card was queued (a refused card sets no awaited arrival).
bool gethand(int32_t player, int32_t count, int32_t start, float delay, int32_t fromPile, int32_t fromIndex);

// Plays the hand card handIndex of player onto toPile (-1: pile 12) at toIndex (0: on top) and
// closes the gap in the hand. Answers the hand index actually played (an opponent's hidden card
// in a trick game leaves from a random place), 0 when the move was refused.
int32_t playCard(int32_t player, int32_t handIndex, int32_t toPile, int32_t toIndex);

}  // namespace glu
