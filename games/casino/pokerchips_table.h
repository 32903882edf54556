// The chip seats of the chip games: who holds which chips, and the operations that create, count,
// lay out, pack and restore them. Chips change seats only through the animation handler
// (pokerchips_anim.h), which flies them one by one.
//
// Chip seats 1..16: 1..6 the table seats (seat 1 the local human), 7 the bank (source and sink of
// all money; in poker it also holds the three table markers at the start of a match), 8 poker's
// pot, 9..14 the bet spots of Blackjack's seats 1..6, 15 and 16 unused but packed like the others.
#pragma once
#include <cstdint>
#include <string>

#include "core/base/arr1.h"
#include "core/cards/cards.h"
#include "games/casino/pokerchips.h"

namespace pokerchips {

// --- Records ---------------------------------------------------------------------------------------

constexpr int32_t kChipSeats = 16;
constexpr int32_t kBankSeat = 7;
constexpr int32_t kPotSeat = 8;
// Slots of a stack, and the count addChips never lets a stack reach.
constexpr int32_t kStackSlots = 337;
constexpr int32_t kStackLimit = 320;

// A chip's state.
enum : uint8_t {
    kChipFlying = 0,    // it has a move in the animation queue
    kChipAtRest = 1,
    kChipDeparted = 2,  // its move arrived; a copy of it lies in the target stack
    kChipGap = 3,       // an empty slot below a chip placed at an explicit slot
};

// The marker a special chip shows (its value).
enum : int16_t { kDealerButton = 0, kBigBlindMarker = 1, kSmallBlindMarker = 2 };

struct TChip {
    TChipType type = 0;
    int32_t slot = 0;        // its slot when it was placed
    int16_t value = 0;       // the denomination; for a special chip the marker it shows
    int32_t seat = 0;        // the chip seat it belongs to
    TChipType stackType = 0;
    float shade = 0;         // brightness factor of its colour, fixed when placed
    uint8_t state = 0;
    int32_t move = -1;       // its move's index in the animation queue while in flight
    int32_t look = -1;       // -1 when placed, then 0 or 1 (one of two looks)
    TPose restPose;          // its place in the stack
    TPose currentPose;       // where it is drawn this frame
};

struct TChipStack {
    TChip slots[kStackSlots] = {};  // slot 0 at the bottom
    int32_t count = 0;              // slots in use, 0..336
    int32_t pending = 0;            // chips in flight toward this stack
    TPose basePose;
};

struct TChipSeat {
    TChipStack stacks[7] = {};   // by chip type 0..6
    uint8_t kind = 1;            // 0 the bank, 2 the pot, 1 every other seat
    TPose anchorPose;            // the seat's reference point of the chip layout
    TPose tablePose;             // taken from its player record
    int32_t departed = 0;        // chips that arrived elsewhere but still hold a slot here
};

// The chip seats 1..16, for the whole program run.
extern Arr1<TChipSeat, kChipSeats> chipSeats;
// The stack of a seat and type; seat and type are the caller's to keep in range.
TChipStack& stackOf(int32_t seat, TChipType type);

// --- What the chip table reads of the chip games -----------------------------------------------------
// The chip games keep a record per seat (inHand, action, winner, won, the speech line and its age)
// and poker its starting stack; the game that owns them registers these. Unset: no seat is in a
// hand, none speaks, and poker's starting stack is 0.
struct Facts {
    int32_t (*inHand)(int32_t seat) = nullptr;     // 0 out of the match, 1 in this hand, 2 folded
    int32_t (*action)(int32_t seat) = nullptr;     // 8 at the showdown
    bool (*winner)(int32_t seat) = nullptr;        // receives a share of the pot
    int32_t (*won)(int32_t seat) = nullptr;        // the amount it receives
    std::string (*speech)(int32_t seat) = nullptr;                  // "" none
    float (*speechAge)(int32_t seat) = nullptr;                     // 0 fresh .. 1 gone
    void (*setSpeech)(int32_t seat, const std::string& text, float age) = nullptr;
    bool (*selfPlay)() = nullptr;                  // the seats play on without waiting for speech
    int32_t (*startingStack)() = nullptr;          // poker's starting money per seat, in units
};
void setFacts(const Facts& facts);
const Facts& facts();
// Seats 1..n still in the match (every seat of the table while no game registered its records).
int32_t seatsInMatch();

// --- Money -----------------------------------------------------------------------------------------

// The seat's money: every chip in the counts of types 0..4, whatever its state.
int32_t chipSum(int32_t seat);
// For a type 0..4 the chips of it at rest in the seat minus the single requests of that
// denomination queued from the seat; for type 5 the money at rest minus every queued single
// request's denomination. Can be negative.
int32_t freeChips(int32_t seat, TChipType type);
// Some type above the given one (up to 4) has free chips.
bool hasHigherFreeChips(int32_t seat, TChipType type);
// The pot's chips pay every poker winner's amount exactly (greedily, largest chips first).
bool potCanPayWinners();

// --- Creating and emptying -------------------------------------------------------------------------

// Creates n chips of a type in a seat's stack: appended with slot -1, else taking the slots
// slot-n+1..slot (a slot above the top raises the count and leaves gaps below). Nothing happens when
// the stack holds 320 - n chips or more, or when the arguments are out of range.
void addChips(int32_t seat, TChipType type, int32_t n, int32_t look, int32_t slot);
// Empties a chip seat and lays it out; the bank without keep gets its starting chips (and in poker
// the three markers).
void resetSeatChips(int32_t seat, bool keep);
// The layout's height class 0..2 of a stack (height -1: its top chip).
int32_t stackHeightClass(int32_t seat, TChipType type, int32_t height);
// Every chip of the bank, and with all of the pot and of seats 1..n too, takes look 0 or 1.
void randomizeChipLooks(bool all);
// Closes the slots of the seat's departed chips: the chips above move down, and the moves that
// name those chips' slots (and the slots reserved above them) follow. A departed special chip
// outside the bank leaves a gap instead. What the drawing pass would do, done at once, so a step
// run without drawing still comes to rest.
void closeDepartedSlots(int32_t seat);
// Drops the empty places at the top of the players' marker stacks.
void dropMarkerPlaceholders();

// --- Speech ----------------------------------------------------------------------------------------

// The seat's speech line (cut to 150 characters), fresh.
void setSeatSpeech(int32_t seat, const std::string& text);

// --- Saved games -----------------------------------------------------------------------------------

// The packed chip counts: 16 rows (chip seats 1..16) of 8 little-endian int16 values: the chips of
// types 0..6 at rest plus those in flight toward the seat, then the marker kinds of the seat's first
// two special chips (low byte, high byte).
constexpr int32_t kPackedBytes = 256;
void packChipCounts(uint8_t (&counts)[kPackedBytes]);
// A count outside 0..336 cannot come from a save of ours: the whole file is refused. Why in *why.
bool checkChipCounts(const uint8_t (&counts)[kPackedBytes], std::string* why);
// Rebuilds every chip seat from packed counts (checked before); every count comes back exactly.
void restoreChipCounts(const uint8_t (&counts)[kPackedBytes]);

// --- The computer player's pre-flop table ----------------------------------------------------------

// 1..13 for the rank codes 2..Ace.
int32_t preflopRankIndex(int8_t rank);
// The table's cell of rank indexes r1, r2 (1..13), suited 0 or 1 and n seats 1..6: 168 .. 2196,
// the first card's rank counting most. The computer player's count of the cell from its first one
// is this index - 168.
int32_t preflopIndex(int32_t r1, int32_t r2, int32_t suited, int32_t n);
// The byte of the pre-flop table for the two hole cards and n seats (1..6), / 255; 0 for a card
// outside 2..Ace or an n outside 1..6.
float preflopChance(const TCardCode& card1, const TCardCode& card2, int32_t n);
// The table: read from position 168 on (13 x 13 x 2 x 6 cells); zero at start.
constexpr int32_t kPreflopBytes = 156 * 13 + 12 * 13 + 6 + 6 + 1;
extern uint8_t preflopTable[kPreflopBytes];

// --- Registration ----------------------------------------------------------------------------------

// Makes the one animation handler and registers the chip table with the card core (animation,
// idle test, click, hover, chip game test) and with the saved games (packing, check, restore).
void install();
void uninstall();

}  // namespace pokerchips
