// Where every chip stands: the stack bases of a seat, a chip's rest pose in its stack, the seat's
// own place on the table, and the pose between two poses. Pure functions of their arguments and the
// chip scale (envParam.chipScale), apart from the two relayout routines that write them into the
// chip seats.
//
// A chip pose is in table units before the seat's transform: x and y the place on the table
// (u, v), z the height above it, c the turn in degrees. A drawn chip stands at its rest pose plus
// its stack's base pose plus its seat's anchor pose.
#pragma once
#include <cstdint>
#include <string>

#include "core/cards/cards.h"
#include "games/casino/pokerchips.h"

namespace pokerchips {

// What chipPose lays out.
enum : int32_t {
    kPoseSeatStack = 1,  // a stack's base at a player seat or the pot
    kPoseChip = 2,       // a chip's rest pose within its stack
    kPoseBankStack = 3,  // a stack's base at the bank
    kPoseColumnStack = 4,  // a stack's base of the bank or the pot in a wide window's side band
    kPoseCornerStack = 5,  // a stack's base of Poker's bank in a window without side bands
};
// The height class of a chip place: its pile (0, 1, 2 the stack's height classes, then the piles
// beyond them), or for a marker kClassBankMarkers in the bank and kClassMarkers elsewhere.
enum : int32_t { kClassBankMarkers = 3, kClassMarkers = 4 };
// The places a seat's (or the pot's) stack has for its piles; the bank's row has room for all.
constexpr int32_t kSeatPiles = 6;

struct ChipPlace {
    int32_t seat = 0;           // the chip seat
    TChipType type = 0;         // the stack's type
    int32_t slot = 0;           // the chip's slot
    int32_t heightClass = 0;    // the pile (see above)
    bool secondMarker = false;  // the big-blind marker's own place when two seats play poker
    float turn = 0;             // the seat's table angle in degrees (0 for seat 1, the bank, the pot)
    bool blackjack = false;
    bool cents = false;
    bool column = false;        // the bank's or the pot's piles in one column (kPoseColumnStack)
    bool corner = false;        // Poker's bank at a narrow window's left edge (kPoseCornerStack)
    bool ownBlock = false;      // seat 1's stacks in a block right of his cards (a narrow Poker window)
    bool ownCorner = false;     // seat 1's stacks in the front-left corner (a 16:9 Poker window)
    bool bankColumn = false;    // Blackjack's bank as a column of stacks, further piles beside each
    bool bankSpill = false;     // Blackjack's six-seat bank: piles beyond two rows left of the row
    bool potRow = false;        // Poker's pot in one row beyond the board (a narrow window)
    bool farRow = false;        // a far Poker seat's stacks in one row, no back row (larger cards)
    bool seatRow = false;       // a Blackjack seat's stacks in one row from the 1s by the window's edge
    bool betColumn = false;     // a Blackjack bet's stacks one behind another, the 1s nearest
    // Where a Poker seat's marker stack stands, in table units from the seat's anchor before the
    // seat's turn (markerPlaced: else the marker stack's own place in the arrangement).
    bool markerPlaced = false;
    float markerU = 0, markerV = 0;
    float markerSide = 0;  // +1 right of the stacks, -1 left, as the player sees them
    // A Poker side seat's piles in an arrangement of their own, found where the usual one leaves
    // no cloth off every face: each pile's place is the seat's own (see stacksBesideFace).
    bool sidePlaced = false;
    bool scatter = true;        // off at the lowest graphics quality
    float scale = 1;            // envParam.chipScale
};

// The pose chipPose gives for the place in the mode.
TPose chipPose(int32_t mode, const ChipPlace& place);
// A stack's base pose in its seat: mode 3 for the bank, else 1.
TPose stackBasePose(int32_t seat, TChipType type, int32_t mode);
// The pile a chip of a stack lies in: no pile is higher than pileHeight chips, so a high stack
// stands as piles side by side; the first three are the stack's height classes.
int32_t pileOf(int32_t seat, TChipType type, int32_t slot);
// The chips a pile of the seat holds: 33 in the bank and the pot, 66 elsewhere (Poker's bank in a
// narrow window's corner 66, Blackjack's six-seat bank 40, its five-seat bank column 99).
int32_t pileHeight(int32_t seat);
// The last pile a seat's stack has a place for: a stack higher than its places hold grows on it.
int32_t lastPile(int32_t seat, TChipType type);
// Where a pile of a stack stands relative to the stack's base, unturned (pile 0: at it).
void pileOffset(int32_t mode, const ChipPlace& place, int32_t pile, float& u, float& v);
// How much wider than 4:3 the window is at each side, in window heights (0 for 4:3 or narrower).
float sideBand();
// Poker's bank and pot stand in the side bands of a window this wide (16:9; 16:10 leaves too
// little room beside the side seats' cards).
bool pokerUsesSideBands();
// The seat's place on the table from its player record, as a chip pose.
TPose seatTablePose(int32_t seat);
// One chip seat's table pose, anchor and stack bases laid out anew.
void layoutChipSeat(int32_t seat);
// The anchors of the bank, the pot and the players' seats, and every stack's base, laid out anew.
void relayoutChipSeats();
// After a view change: the anchors and bases and the rest pose of every chip of seats 1..n+8.
void relayoutAllStacks();
// Once a Poker match's start money has landed: the side seats' places at five and six seats, and at
// three and four in a 16:9 window, which hang on the piles they hold and were laid out before that
// money came, laid out anew, and the rest pose of each of their chips.
void relayoutSideSeats();
// The rest pose of the chip in the slot of a stack, as it lies now.
TPose restPoseOf(int32_t seat, TChipType type, int32_t slot);
// out := from + t x delta, value by value.
void interpolatePose(const TPose& from, const TPose& delta, TPose& out, float t);

// Where the money label of seat 1, the bank or the pot is placed from its seat's anchor, in table
// units (the label's text stands centred a little right of and behind that place).
void moneyLabelPlace(int32_t seat, float& u, float& v);
// Whether the seat's money label turns to face the viewer: in a window without side bands the
// player's and the bank's, which stand near the window's bottom edge.
bool labelFacesViewer(int32_t seat);
// The scale of the money label of seat 1, the bank or the pot.
float labelSize(int32_t seat);
// Half the width of a caption's plate for its text, in table units at scale 1.
float captionHalfWidth(const std::string& text);
// Where a seat's plate and its portrait's face show (the portrait's chest below left out), in
// window heights across from the middle and up from the bottom edge.
void faceOnScreen(int32_t seat, float& left, float& right, float& bottom, float& top);
// Where a seat's plate and its whole portrait show, chest included, in the same units.
void portraitOnScreen(int32_t seat, float& left, float& right, float& bottom, float& top);

// The radius of a chip of a type in table units at the chip scale (a marker's for type 6).
float chipRadius(TChipType type, bool cents, bool blackjack, float scale);

}  // namespace pokerchips
