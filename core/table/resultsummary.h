// The match tally of a run of Poker matches: rounds, matches and points per seat, and a table
// of hole-card ranks whose last three rows are the computer player's strength factors.
#pragma once
#include <cstdint>
#include <string>

#include "core/base/arr1.h"

struct TMatchTally {
    int32_t reserved = 0;  // not touched here
    int32_t limit = 0;     // matches that end the run
    int32_t rounds = 0;
    int32_t matches = 0;
    ArrRange<int32_t, 0, 6> points = {};  // seats 1..6
    int32_t playersAtStart = 0;           // playerCount when the current match began
    // [row 1..7][rank code 1..13]: rows 1..4 counters (int32), rows 5..7 strength factors
    // (float), both kept as their 32-bit images; read them through rankCount and rankFactor.
    Arr1<Arr1<uint32_t, 13>, 7> ranks = {};
};

namespace resultsummary {

// The framework's stopwatch; unset: there is none.
void setProfilerStart(void (*startProfiler)(int32_t slots));

// limit 20, counters and the seats' points 0, then one match and one round counted; the
// stopwatch starts with 10 slots and rows 5..7 get the strength factors.
void reset(TMatchTally& tally);
void countRound(TMatchTally& tally);
// playersAtStart := playerCount; matches + 1.
void countMatch(TMatchTally& tally);
// matches >= limit.
bool isMatchOver(const TMatchTally& tally);
// points[seat] += points; a seat outside 0..6 is refused with the range message.
void addPoints(TMatchTally& tally, int32_t seat, int32_t points);
// Counts the ranks of the first two cards of every seat still in the hand with two or more
// cards into row 1..4.
void tallyHoleCards(TMatchTally& tally, int32_t row, bool (*isSeatInHand)(int32_t seat));
// The summary's text: "<m> Matches, <r> Runden" and a line of points per seat.
std::string summaryText(const TMatchTally& tally);
// Shows the summary in a message box captioned "Spielergebnis".
void showSummary(const TMatchTally& tally);

// Row 1..4's counter and row 5..7's factor of a rank code 1..13 (0 outside).
int32_t rankCount(const TMatchTally& tally, int32_t row, int32_t rank);
float rankFactor(const TMatchTally& tally, int32_t row, int32_t rank);

}  // namespace resultsummary
