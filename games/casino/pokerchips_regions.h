// The chip table's regions: the screen cut into one region per seat and one for the table's middle,
// so that what a seat shows (portrait, plate, cards, stacks, markers, bet) has a place of its own
// and nothing of one seat is pushed onto another's. Worked out once per view change from the seat
// count, the window's shape and the card size; the chip places are then fitted inside them.
//
// Everything here is in window heights: x across from the window's middle (the left edge at
// -halfWidth), y up from the bottom edge (the top at 1). The camera is the same in every window
// shape, so a wider window only widens the outer regions.
#pragma once
#include <cstdint>

namespace pokerchips {

struct ScreenRect {
    float left = 0, right = 0, bottom = 0, top = 0;
    bool empty() const { return !(right > left && top > bottom); }
    float width() const { return right - left; }
    float height() const { return top - bottom; }
};

// Whether two rects share more than an edge.
bool rectsOverlap(const ScreenRect& a, const ScreenRect& b);
// Whether `inner` lies wholly inside `outer`.
bool rectHolds(const ScreenRect& outer, const ScreenRect& inner);
// The part of a rect inside another (empty where they do not meet).
ScreenRect clipRect(const ScreenRect& r, const ScreenRect& to);

// The action bar's row of answer buttons while the player is asked: the same in every window shape.
constexpr ScreenRect kActionBarRow{-0.325f, 0.44f, 0.21f, 0.275f};

// What the plan is worked out from: the window's shape and what the table draws where.
struct RegionInputs {
    float halfWidth = 2.0f / 3.0f;  // half the window's width
    int32_t seats = 2;              // Poker 2..6; Blackjack's own count
    ScreenRect portrait[7];         // each seat's plate and whole portrait (1..seats), as drawn
    ScreenRect playersCards;        // the player's hand
    ScreenRect board;               // the board's five places, dealt or not
    ScreenRect actionBar;           // the action bar's row of answer buttons
};

// One region per seat and the middle's: each a rect of the window, no two overlapping, none in the
// action bar's row.
struct RegionPlan {
    bool valid = false;
    float halfWidth = 0;
    int32_t seats = 0;
    ScreenRect seat[7];  // 1..seats
    ScreenRect middle;   // the board and the pot, between the side seats, below the far ones
    ScreenRect bank;     // the middle's corner for the bank, left of the player's hand below the bar
    // Where a seat sits: its portrait at the window's left or right edge beside the board
    // (three seats and more), or beyond the board (the far seats).
    bool side[7] = {};
};

// The plan for the inputs. Side seats take a column from the window's edge to their portrait's
// inner edge, from the bar up to the far seats' band (or the top where no far seat stands above
// them); the far seats share the band above the board, cut midway between their portraits; the
// player takes the band below the bar right of his hand, the bank the same band left of it; the
// middle is what lies between the side columns from the bar to the far band.
RegionPlan planRegions(const RegionInputs& in);

// The inputs as the running chip table draws them now.
RegionInputs regionInputsNow();
// The plan for the current view: worked out by replanRegions, which the chip layout calls once per
// view change before it places anything.
const RegionPlan& regionPlan();
void replanRegions();

}  // namespace pokerchips
