// Go Fish's computer players: one card-AI object that remembers, per seat and rank, how many
// cards each seat was seen to receive and give away (and which ranks it said it lacks), and one
// player per seat that asks by that memory. A pro seat looks at the true hands on every tenth
// question.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/base/arr1.h"
#include "core/moves/cardai.h"

namespace gofishki {

// memory[seat][rank]: cards of the rank seen coming minus seen going; 0 after a refusal;
// kNeverAsk once a refusal came with an empty stock.
using Memory = Arr1<Arr1<int32_t, 13>, 7>;
constexpr int32_t kNeverAsk = -100000;
constexpr int32_t kMemoryBytes = 364;  // 91 int32, seat 1's ranks 1..13 first

// The memory as its companion file holds it, and back; decode answers false for any other size
// and leaves out untouched.
std::vector<uint8_t> encodeMemory(const Memory& memory);
bool decodeMemory(const std::vector<uint8_t>& bytes, Memory& out);

// A random rank among those held most often (uniform among ties).
int32_t pickRank(const Arr1<int32_t, 13>& counts);
// The seat to ask for the rank: start, or any other seat with cards (not the asking one) whose
// memory for the rank is higher.
int32_t pickTargetSeat(const Memory& memory, int32_t rank, int32_t start, int32_t self, int32_t players);

}  // namespace gofishki

// A beginner weighs one rank for each other seat; a normal player weighs every rank of its hand.
class TFishPlayer : public TAIPlayer {
public:
    TFishPlayer(int32_t player, bool normal);
    ~TFishPlayer() override = default;
    std::string getClassName() const override;
    virtual std::string getName() const;
    // Answers the open decision of the player's seat with what the memory suggests.
    virtual void play(const gofishki::Memory& memory);

    // The question this memory suggests: the seat and the rank (0: none weighed).
    struct Question {
        int32_t seat = 0, rank = 0, score = 0;
    };
    Question choose(const gofishki::Memory& memory) const;

    bool normal = false;

protected:
    void answer(const Question& q) const;
};

class TFishProPlayer : public TFishPlayer {
public:
    explicit TFishProPlayer(int32_t player);
    std::string getClassName() const override;
    std::string getName() const override;
    void play(const gofishki::Memory& memory) override;
    // Per seat and rank 1 when the seat holds such a card, else kNeverAsk.
    static gofishki::Memory readTrueHands();

    // Questions asked; every tenth is asked from the true hands.
    int32_t moves = 0;
    // The question of a look at the true hands, asked by its seat and then by its card.
    bool looking = false;
    Question looked;
};

class TGoFishAI : public TAbstractCardAIImpl {
public:
    TGoFishAI();
    void cleanUp() override;
    void karte_bewegt(int32_t fromPile, int32_t toPile, TCardCode card) override;
    bool saveState(const std::string& fileName) override;
    bool loadState(const std::string& fileName) override;
    void clearState() override;
    void play() override;

    gofishki::Memory memory = {};
    std::vector<std::unique_ptr<TFishPlayer>> players;  // seat 1 first
};

namespace gofishki {

// Makes the game's card-AI object; the caller owns it.
ICardAI* createAI();

}  // namespace gofishki
