// The poker computer player's win chances: the exact engine over every runout of the board and
// every holding of one opponent, on the fast ranking key, and the pre-flop table before the flop.
//
// A chance is the share of runouts and opponent holdings in which the seat ends strictly best:
// over the runouts, (1 - x)^k against k opponents, x being the share of one opponent's holdings
// that beat or tie the seat. The engine hands it out category by category: P(cat) is the chance
// of ending in cat given that no higher category was reached, W(cat) the chance of winning with
// cat given the same, so that walking down from the Royal Flush with q := q (1 - P(cat)) adds up
// to the whole chance and the P q sum to 1.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "core/cards/cards.h"

namespace pokerki {

// The cards a seat knows: its two hole cards and 0, 3, 4 or 5 board cards.
struct KnownCards {
    TCardCode hole[2];
    TCardCode board[5];
    int32_t boardCount = 0;
};

// How much an opponent's holding weighs, by the ranks of its two cards (poker index 0..12, 2 ..
// Ace). Unweighted: every holding counts once.
struct HoldingWeights {
    bool weighted = false;
    std::array<double, 13> rankShare = {};  // the weight is 0.8 x the two cards' mean share + 0.2
};

// Category figures 1..10 (index 0 unused), for two opponent counts at once.
struct CategoryFigures {
    std::array<double, 11> p = {};   // P(cat)
    std::array<double, 11> w = {};   // W(cat) against the first count
    std::array<double, 11> w2 = {};  // W(cat) against the second count
};

// The exact engine: P and W of every category against opponentsA and opponentsB opponents
// (0..9). Known cards that are not a valid set (a card twice, a board of 1 or 2 cards, no hole
// cards) answer all zeros. Between categories it lets the registered modal frame run.
CategoryFigures categoryChance(const KnownCards& known, int32_t opponentsA, int32_t opponentsB,
                               const HoldingWeights& weights);
// The same on the plain ranking key (pokerkey::PlainHand7): the yardstick the benchmark measures
// the engine's speed against.
CategoryFigures categoryChancePlain(const KnownCards& known, int32_t opponentsA, int32_t opponentsB,
                                    const HoldingWeights& weights);
// Walks the categories down from the Royal Flush: sum of W(cat) x q. With debug, each category's
// line and the closing "SUMME" line are appended to text.
double sumOverCategories(const CategoryFigures& f, bool second, std::string* debug);

// The modal frame: while the engine counts, the framework may draw at most three frames between
// categories, each when more than half a frame time has passed since the last. None registered:
// nothing is drawn.
void setModalFrame(void (*drawFrame)());
// Frames the engine let run since the program start (tests read it).
int32_t modalFramesRun();

}  // namespace pokerki
