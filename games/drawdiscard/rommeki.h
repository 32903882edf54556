// The computer player of Rommé and Gin Rummy: the search for combinations of new melds and
// lay-offs (recursivecalc fills the move buffer Zugbuffer with plans), the plan chooser and the
// best arrangement of a Gin Rummy hand. Also the legality test of a lay-out, which the meld table
// and the hints ask.
//
// The search works on a copy of the meld table's rows 1..50 (the seat 1 side from row 1, the
// other seats' rows from row 21) and never writes the table. A new row that would lie beyond the
// copy is not planned.
#pragma once
#include <cstdint>

#include "core/base/arr1.h"
#include "core/cards/cards.h"

namespace rommeki {

constexpr int32_t kBufferPlans = 200;  // plans the buffer holds
constexpr int32_t kPlanMoves = 9;      // moves one plan holds
constexpr int32_t kCopyRows = 50;      // rows of the search's copy of the table
constexpr int32_t kOwnRows = 20;       // rows 1..20 of the copy are seat 1's side

// One move of a plan: a new meld (kind 0) or one card laid off (kind 1).
struct TPlanMove {
    int16_t kind = 0;
    THand cards;         // ids: hand positions
    int16_t target = 0;  // lay-off: the id of the row's first card (laid in front), else its last
    int32_t points = 0;  // the meld's points, or what the row gains
};

// A sequence of moves with their summed points and the cards they lay.
struct TMovePlan {
    Arr1<TPlanMove, kPlanMoves> moves = {};
    int32_t count = 0;
    int32_t points = 0;
    int32_t cards = 0;
};

struct TZugbuffer {
    Arr1<TMovePlan, kBufferPlans> plans = {};
    int32_t count = 0;
};

// The plans of the last search.
extern TZugbuffer Zugbuffer;
// How close the opponents are to going out (the turn computes it; 0 when not computed).
extern int32_t danger;
// Set while bestArrangement runs: plans may then lay every card of the hand.
extern bool searchMode;

// --- Legality --------------------------------------------------------------------------------------

// Laying the selection out of the hand leaves it legal: at least one card (none only in Gin
// Rummy or the search mode) and not only the card taken from the discard pile. tag names the
// caller in debugging and has no effect. Other games: fewer cards than the hand.
bool mayLayOut(const THand& hand, const THand& selection, const char* tag);
// n cards may be left in the hand.
bool cardsLeftOk(int32_t n);

// --- Lay-offs onto a row -------------------------------------------------------------------------

// A row of the seat that owns it, or of another seat when the rules and the danger let the card go.
bool mayUseRow(int32_t owner, TCardCode card);
// How the card fits the row: 1 in front, 2 at the end, 3 in place of the row's last joker, 0 not.
int32_t layOffKind(const THand& row, TCardCode card);
// The row as it becomes with the card, the variant worth most of those that are melds (the
// earlier on a tie); empty when none is.
void bestLayOff(const THand& row, TCardCode card, THand& result);
// The points the row gains by the card (0 when it does not fit).
int32_t layOffGain(const THand& row, TCardCode card);

// --- The move buffer ----------------------------------------------------------------------------------

bool bufferHasRoom();
// A new plan: the move alone (parent 0) or plan parent with the move appended. Answers the new
// plan's number, 0 when the buffer is full.
int32_t addEntry(const TPlanMove& move, int32_t parent);

// --- The searches -------------------------------------------------------------------------------------

// Every combination of lay-offs and new melds of the hand down to depth moves deep (3 normal,
// 8 pro and the best arrangement), into Zugbuffer. The hand's ids become its positions.
void searchMelds(THand hand, int32_t depth);
// The beginner's search: one move per plan.
void quickMelds(THand hand);
// The plan to play: the one that lays most (going out first, a joker kept back when the rules
// let others lay off); false when none is taken (Gin Rummy takes the first plan).
bool chooseEntry(int32_t dangerValue, TMovePlan& plan);
// Takes the first joker out of the plan's first move when the rest is still a meld.
void keepJokerBack(TMovePlan& plan);
// 1 when the plan's first move holds a joker.
int32_t entryHasJoker(const TMovePlan& plan);
// The arrangement of the current seat's hand (without the card at position, when above 0)
// that leaves the fewest raw points loose; its loose cards go into gs.romme.deadwood.
bool bestArrangement(int32_t position);

// --- The turn ------------------------------------------------------------------------------------------

// The computer level of a seat: seat 1 held by a human (the player's own hints) plays as pro (3).
int32_t seatLevel(int32_t seat);
// The card to discard among the candidates (ids: hand positions): the one that least helps to
// complete a meld, weighed by the share of unseen cards that would.
TCardCode chooseDiscard(const THand& candidates);
// The current computer seat answers the decision the step opened.
void aiStep();
// The seats remember the cards others saw them take from the discard pile.
void observeMove(int32_t kind, int32_t a, int32_t b);
// A move made for a seat that must move now: at Gin Rummy's knock lay-out it finishes or starts
// the lay-out again before it plays; elsewhere the computer player's turn.
void forcedMove();

}  // namespace rommeki
