// The geometry of the decision bar's answer buttons: a row centred under the table, its left
// margin and the buttons' width by game and button count, shrunk when the row would pass the
// right edge of the 800-unit screen.
#pragma once
#include <cstdint>
#include <vector>

namespace barlayout {

struct Button {
    int32_t virtualX = 0;  // in the 800 x 600 virtual screen, relative to the bar
    int32_t x = 0;         // on the screen: virtualX times the aspect factor, then the game's shift
    int32_t width = 0;
};

// The left margin of the row: 43, or the game's own (Rommé 3, Blackjack -23, Hearts 81,
// Old Maid -3, Canasta 135 or 195 while a card must be laid).
int32_t margin(int32_t game, bool canastaMustLay);
// Blackjack's answers to a hand (hit, stand, double; "17 und 4" card or no card) stand further
// left than its bet's button: the player's cards lie right of the table's middle, just above the
// row, and each card he takes lies higher, so the row ends left of the hand.
constexpr int32_t kBlackjackPlayMargin = -160;
// The bar's top row in the 600-row virtual screen: above the player's hand and a card raised out
// of it, so that no button or info line lies on its cards (War, whose stack lies flat on the
// table, at the bottom; Poker a little above where its bar is made, clear of the top edges of the
// player's two hole cards and of the chips right of them).
int32_t top(int32_t game);
// The bar of the games whose player holds his hand up: above the raised cards of the hand at its
// largest and above the player's name plate beside it, below the table's middle.
constexpr int32_t kHeldHandBarTop = 398;
// Blackjack's bar: its row of answers left of the player's hand passes under the left seat's
// portrait, whose lowest rows it reached at the usual 462.
constexpr int32_t kBlackjackBarTop = 476;
// Poker's bar: 18 rows above where it stood (its made row, 560, squeezed to 459 with the rest).
constexpr int32_t kPokerBarTop = 441;
// The button width before the edge test: 200 (Old Maid 185), 170, 153, 141, 129, 122, 115, 115.
float baseWidth(int32_t game, int32_t n);
// The n buttons, left to right.
std::vector<Button> geometry(int32_t game, int32_t n, float aspect, bool canastaMustLay);

}  // namespace barlayout
