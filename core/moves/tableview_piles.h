// The resting poses of the card slots inside a pile, and the places of the table piles and the
// seats on the table. Card poses are relative to their pile's pose, which the drawer applies.
#pragma once
#include <cstdint>

#include "core/cards/cards.h"

namespace tableview {

// The height under the first slot of the trick and discard piles.
constexpr float kTrickSlotBase = -94.5f;
float trickSlotBase();

// The pose of slot i of a pile laid out for n cards, written into block (the stock: a face-down
// stack; piles 12 and 13: a loose heap; hands: a fan).
void cardSlotPose(int32_t pile, int32_t i, float n, TCard& block);
// Lays out the first n slots of a record (n 0 or below: its count; the stock and the trick pile
// always 200): each slot's display block becomes its slot pose.
void layoutPileCards(TSpieler& record, float n);
// Sets the base pose of pile 11, 12, 13, the local seat 1 or a seat 2..playerCount (other ids
// stay as they are).
void placePile(TSpieler& record);
// The base pose placePile gives seat id 2..playerCount, whatever pose it held before. Unless
// followsLabel is false, a seat whose label moves in from a narrow window's edge moves with it.
void placeSeat(int32_t id, TPose& bp, bool followsLabel = true);

}  // namespace tableview
