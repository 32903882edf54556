// The computer seats of Blackjack and "17 und 4": each seat bets by a style it takes at the start
// of a shoe, all seats share one Hi-Lo running count of the cards they have seen face up, and a
// seat draws by its level: by chance (1), by a threshold against the dealer's first card (2), or
// by the counted chance of busting (3). Its reasons go to the framework's log.
#pragma once
#include <cstdint>
#include <vector>

#include "core/base/arr1.h"
#include "core/cards/cards.h"

struct TBlackjackState;

namespace blackjackki {

// The bet styles.
enum : int32_t { kStrictly = 0, kRandomly = 1, kIncreasingly = 2 };

// What the computer seats know of the shoe in use.
struct Knowledge {
    int32_t count = 0;     // the Hi-Lo running count
    int32_t landed = 0;    // cards counted since the shoe was built
    Arr1<int32_t, 6> style = {};
    Arr1<int32_t, 6> zeroAllowance = {};  // how many more bets of 0 the seat may make
    int32_t shoeSize = 0;
    std::vector<TCardCode> seen;  // the counted cards from position 2 on (seenCount the last)
    int32_t seenCount = 1;
};
Knowledge& knowledge();

// A fresh shoe of size cards: the count starts again and every seat 1..playerCount draws its
// bet style and its allowance of bets of 0.
void startShoe(int32_t size);
// A loaded game: the knowledge is not saved, so it starts as for a new shoe of the loaded size.
void restartForLoadedGame(const TBlackjackState& s);

// A card landed on the table. event: 0 the deal, 1 from the shoe, 2 returned under the shoe,
// 3 turned up, 4 laid again in place, -1 anything else. Counted unless it went under the shoe,
// the event is unknown or it lies face down.
void onCardMoved(int32_t event, bool faceUp, TCardCode card, int32_t index);
// Hi-Lo: 7, 8, 9 count 0; a card worth less than 10 +1; 10 and more (Ace 11) -1.
int32_t countValue(int8_t rank);

// The bet of the current seat (akspieler) with money chips, clamped to the match's limits.
int32_t chooseBet(int32_t money);
// Whether the current seat doubles (when offered).
bool wantsDouble();
// Whether the current seat takes another card.
bool wantsCard();
bool drawBeginner(int32_t hard, int32_t soft);
bool drawByTable(int32_t hard, int32_t soft, int32_t dealerCard);
bool drawByBustChance(int32_t hard, int32_t soft);
// The level-2 stand threshold against the dealer's first card's value (Ace 11).
int32_t standThreshold(int32_t dealerCard);

// A reaction a seat shows: type 0 an emotion, 3 a remark; none when type is -1.
struct Reaction {
    int32_t type = -1;
    int32_t situation = 0;
    int32_t situationTo = 0;
    int32_t importance = 0;
    bool any() const { return type >= 0; }
    friend bool operator==(const Reaction&, const Reaction&) = default;
};
// The remark before a play answer with hand value t (draws: the seat takes a card).
Reaction playRemark(int32_t value, bool draws);
// The remark when a seat bets the table's maximum.
Reaction maxBetRemark();
// The emotion after a seat's comparison with the dealer.
Reaction resultReaction(int32_t value, int32_t result, int32_t dealerTotal, int32_t seatCount);
// Shows a reaction of the seat. The remarks speak voice categories that hold other games' lines
// (the knock, Go Fish's questions), so they stay silent; emotions go to the sound.
void react(int32_t seat, const Reaction& r);

// The current seat's reaction to its settled result (not the dealer, not seat 1).
void reactToResult();
// The controller's call for the computer seat whose decision is open: the bet (106) or the play
// (107, or 109 with doubling offered). money: the seat's chips.
void aiStep(int32_t money);

}  // namespace blackjackki
