// Seating and table layout: where each seat sits as the local player sees it, the base poses of
// the seats and table piles by game and player count, the per-game corrections, the landing
// pose of a trick card, the pose animation of a pile, and the camera that looks at the table.
//
// Table units: x runs across the table, z into it (the other seats have large negative z), y is
// the height. All layout is for the view from above, the only view at the table.
#pragma once
#include <cstdint>

#include "core/cards/cards.h"

namespace glu {

// --- Seats -------------------------------------------------------------------------------------

// Where a seat sits as the local player sees it: 1 bottom (the local player), 2 left, 3 upper
// left, 4 opposite, 5 upper right, 6 right. With 3 players 1, 2, 6; with 4 players 1, 2, 4, 6.
int32_t seatCode(int32_t seat);
// The window is wider than 4:3 (its aspect above 1.3433333).
bool isWideScreen();

// --- Layout ------------------------------------------------------------------------------------

// The height of the trick pile's first slot.
float trickSlotBase();
// Zeroes the pose, the crosswise byte and the shape values of a card pose.
void clearCardPose(TCardPose& pose);

// Sets the base pose of one player or pile record (a real record or its display copy) and lays
// out its first n card slots; shifted moves a seat along its arc.
void layoutSeat(TSpieler& record, int32_t shifted, int32_t n);
// The per-game corrections of a record's base pose.
void tweakPilePose(TSpieler& record);
// Lays out the whole table: flag 0 keeps the piles' contents, flag 1 also empties the table piles
// (the stock of a network game keeps its cards).
void layoutTable(int32_t flag);
// The display block of a card that seat plays as the k-th card onto the trick or discard pile
// (fresh random jitter each time). The block starts as pile 12's first slot.
void trickLandingPose(int32_t seat, int32_t k, TCard& block);
// Starts moving a pile's pose to target (the pose animation glu.stepPilePose runs).
void animatePilePose(const TPose& target, TSpieler& record, int32_t value);
// The pose of a seat's speech bubble: its base pose turned round and moved towards the middle.
void getBubblePose(int32_t seat, TPose& out);
// Where a seat's open hand stands at a game's end: at its bubble; Hearts's rows of penalty
// cards below the seat's portrait.
void openHandPose(int32_t seat, TPose& out);

// --- Seat 1's held hand -------------------------------------------------------------------------

// Seat 1 holds its cards up before the player, much nearer than the table's cards: at the table's
// card scale the hand stood taller than the strip below the table's middle, and half of it lay
// below the window. The held cards are drawn at a scale of their own, by the card size option
// alone and alike in every game; the seat is placed so that the hand ends above the window's
// bottom edge (tableview::placePile).
// The scale seat 1's held cards are drawn at; 0 in a game whose seat 1 holds no hand up (War's
// stack and Blackjack's cards lie on the table).
float heldCardScale();
// The held scale over the table's card scale: what the card drawer multiplies seat 1's cards and
// their places in the fan by (1 where seat 1 holds no hand).
float heldHandScale();

// --- Camera ------------------------------------------------------------------------------------

// Loads the model-view transform of the table (through the registered matrix loader).
void setupCamera();

}  // namespace glu

namespace tableview {

// The same seat code as glu::seatCode.
int32_t seatCode(int32_t seat);
// The seat n places after the current seat in Zib-Zib's play direction, wrapped into
// 1..playerCount.
int32_t relativeSeat(int32_t n);
// Loads the model-view transform of the table.
void setupCamera();

}  // namespace tableview
