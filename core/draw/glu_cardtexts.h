// The few texts written onto cards in the colour pass: Blackjack's hand values, Canasta's count
// of the last stock cards, the owner of a meld row, Go Fish's books and the points of the
// Schnapsen and Jass trick piles. The card drawer calls it with the model-view at the drawn
// side's lower left corner; every text's own placement is undone after it.
#pragma once
#include <cstdint>
#include <string>

namespace glu {

// The text a side of a card carries, how it is placed and its caption code; empty: none.
struct CardText {
    enum Place : uint8_t {
        kPlain,          // as the side lies
        kBlackjack,      // on a Blackjack hand's card
        kStockCount,     // upside down along the stock's top card
        kFirstBookPile,  // turned to the right
        kOtherBookPile,  // turned to the left
        kForThePlayer,   // turned half round where the side lies upside down to the player
        kLevelForThePlayer,  // turned to run level along the window's rows, head up
    };
    std::string text;
    int32_t code = 0;
    Place place = kPlain;
};
CardText cardText(int32_t pile, int32_t index, uint8_t side);

// Draws the side's text, if it carries one.
void drawCardTexts(int32_t pile, int32_t index, uint8_t side);

}  // namespace glu
