// Hearts's computer players: one card-AI object with a seat player per seat, chosen by the
// seat's level. The rookie plays its first legal card, the normal player follows fixed rules about
// the Queen of Pik and the penalty points, the pro player plays every lead out when it leads
// with seven cards or fewer. All three pass the same way.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/moves/cardai.h"

namespace heartski {

// 2..10 for two to ten, Jack 11, Queen 12, King 13, Ace 14.
int32_t strength(TCardCode card);
// The computer player's own suit weight: clubs 0, diamonds 1, hearts 2, spades 3.
int32_t suitWeight(int32_t suit);
// A heart 1, the Queen of Pik 13, else 0.
int32_t cardPenalty(TCardCode card);
// The sort orders: true when a comes before b.
bool compareAscending(TCardCode a, TCardCode b);
bool compareDescending(TCardCode a, TCardCode b);
// Spades below the Queen first, then the Queen, King and Ace of Pik, then the rest; each group
// highest first.
bool compareSpadesLowFirst(TCardCode a, TCardCode b);
// The Queen of Pik, the Ace of Pik, the King of Pik, the hearts, the rest; each group highest
// first. Logs the two cards joined by "<", "=" or ">".
bool compareDiscard(TCardCode a, TCardCode b);
// A stable sort of a card list by one of the orders above.
void sortList(THand& list, bool (*before)(TCardCode, TCardCode));

// The play-out of the pro player over the seats' hands (index 1..4).
struct PlayOut {
    std::array<THand, 5> hands;
    std::array<int32_t, 5> score{};
    int32_t tricks = 0;
};
// The cards of the list that may follow the suit: those of that suit, or all when it has none;
// as positions of the list.
std::vector<int32_t> followCandidates(const THand& list, int32_t suit);
// The index (0..3) of the trick's card that takes it: the highest of the led suit in the card order.
int32_t trickWinnerIndex(const std::array<TCardCode, 4>& trick);
// Seat s leads its card at position p; each other seat gives its first card that may follow; the
// trick's penalty goes to its winner, who then tries every card of its hand as the next lead.
void playOut(PlayOut& state, int32_t s, int32_t p);

// Makes the game's card-AI object; the caller owns it.
ICardAI* createAI();

}  // namespace heartski

// The rookie: its first legal card.
class THeartsAIPlayer : public TAIPlayer {
public:
    explicit THeartsAIPlayer(int32_t seat);
    std::string getClassName() const override;
    // The hand position to play.
    virtual int32_t play();
    // Fills the controller's pass list with three cards, each with its hand position as id.
    void passCards();

    // The seat's cards in its legal list (or all its cards), each with its hand position as id.
    THand legalCardList(bool all) const;
    // The 1-based hand position of the card; -1 when the hand has none.
    int32_t positionOf(int32_t suit, int32_t rank) const;
    int32_t positionOfCard(TCardCode card) const;
};

// The normal player.
class THeartsProAIPlayer : public THeartsAIPlayer {
public:
    explicit THeartsProAIPlayer(int32_t seat);
    std::string getClassName() const override;
    int32_t play() override;

protected:
    // The card the rules choose (no card when there is no candidate).
    TCardCode chooseByRules();
    void react(int32_t importance, int32_t from, int32_t to) const;
};

// The pro player.
class THeartsUltraProAIPlayer : public THeartsProAIPlayer {
public:
    explicit THeartsUltraProAIPlayer(int32_t seat);
    std::string getClassName() const override;
    int32_t play() override;
};

class THeartsAIImpl : public TAbstractCardAIImpl {
public:
    THeartsAIImpl();
    void cleanUp() override;
    void karte_bewegt(int32_t fromPile, int32_t toPile, TCardCode card) override;
    void play() override;

    // Index 0..player count at creation; the player of a seat.
    std::vector<std::unique_ptr<THeartsAIPlayer>> players;
};
