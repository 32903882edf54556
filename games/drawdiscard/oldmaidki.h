// Old Maid's computer player: a card-AI object that draws a random card from another seat's
// hand and lays down every pair it is offered.
#pragma once
#include "core/moves/cardai.h"

class TOldMaidAI : public TAbstractCardAIImpl {
public:
    TOldMaidAI();
    // Logs "done".
    void cleanUp() override;
    // The random draw needs no memory of the cards.
    void karte_bewegt(int32_t fromPile, int32_t toPile, TCardCode card) override;
};

namespace oldmaidki {

// Makes the game's card-AI object; the caller owns it.
ICardAI* createAI();

}  // namespace oldmaidki
