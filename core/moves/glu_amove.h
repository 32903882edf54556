// Game moves as card moves: a game step says what happens in the game's terms (deal three cards
// from the stock to seat 2, lay out the selected cards, lay them off onto that meld) and
// glu::amove turns it into the card moves of the move queue (glu_moves.h), then tells the
// controller which arrival to wait for: the pair (source pile, index) of the card whose landing
// releases the game, with the awaited state 3.
//
// The selection of a meld or lay-off is the decision bar's card list (ctlview::selhand): each
// entry's id is the card's 1-based place in the seat's hand.
#pragma once
#include <cstdint>

namespace glu {

// The move types of glu::amove.
enum AMoveType : uint8_t {
    amtMove = 0,          // n cards, routed by the kinds of source and target
    amtPlay = 1,          // the seat plays one card onto its default table pile
    amtInsertSorted = 2,  // one card into a pile at its sorted place, or n cards after a sort
    amtMeld = 3,          // the selection becomes a new meld row, or goes onto a pile
    amtAnlegen = 4,       // the selection is laid off onto the meld row of pile 12's slot toIndex
    amtTakeDiscard = 5,   // n cards from pile 13 into a hand (source 13, target 1..9 only)
    amtRestock = 6,       // n cards one after another, the discard pile back onto the stock
    amtTakePile = 7,      // n cards from pile 13 into the target hand, unchecked
};

enum class AMoveResult {
    kIssued,   // card moves were queued and their arrival is awaited
    kNoRoute,  // nothing matched (or nothing could be queued): no move, the awaited arrival untouched
    kRefused,  // a lay-off was refused (empty selection, or a row that is no meld): after the
               // message no card moved and the awaited arrival is untouched; the game re-opens
               // its decision
};

// Turns one game move into card moves (extra is not used).
AMoveResult amove(int32_t fromPile, int32_t fromIndex, int32_t toPile, int32_t toIndex, int32_t n, uint8_t type,
                  int32_t extra = 0);

// glu::movecard with no end hold; the controller's arrival pair then names the source
// (fromPile, fromIndex), its awaited state unchanged. Answers whether the move was queued.
bool movecardRemember(int32_t fromPile, int32_t fromIndex, int32_t toPile, int32_t toIndex, uint8_t arcFlag,
                      uint8_t kind, uint8_t moveType, float startDelay, int32_t countRule);

}  // namespace glu
