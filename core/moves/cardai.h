// The card-AI interface: the computer players of Hearts, Go Fish and Old Maid are objects, one per
// game, kept in the shell's list and found by the running game. They hear every landed card,
// save their memory beside a saved game and play the seat whose turn it is. The base class plays
// the random move (randommove.h) when a subclass does not play itself.
//
// Lifetime: the shell's list owns the objects (the reference counting of the interface is the
// owner's business in this program, so the interface carries no counting of its own).
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "core/cards/cards.h"

// What the controller, the save code and the card core call on a card-AI object.
class ICardAI {
public:
    virtual ~ICardAI() = default;
    virtual void cleanUp() = 0;
    // A card landed; the piles are non-negative and differ.
    virtual void karte_bewegt(int32_t fromPile, int32_t toPile, TCardCode card) = 0;
    virtual void play() = 0;
    virtual bool isType(int32_t gameId) const = 0;
    virtual void log(const std::string& msg) = 0;
    virtual std::string getName() const = 0;
};

class TAbstractCardAIImpl : public ICardAI {
public:
    // create(name, gameId).
    TAbstractCardAIImpl(const std::string& name, uint8_t gameId);

    // Every subclass cleans up after itself.
    void cleanUp() override = 0;
    // Hears a landed card; the base ignores it.
    void karte_bewegt(int32_t fromPile, int32_t toPile, TCardCode card) override;
    // Writes the object's memory next to a saved game; the base has none and answers true.
    virtual bool saveState(const std::string& fileName);
    // Reads it back; the base answers true.
    virtual bool loadState(const std::string& fileName);
    // A saved game without the object's companion file: the object forgets what it knew.
    virtual void clearState();
    // Logs "plays random KI" and plays gtool.randomMove(false).
    void play() override;

    std::string getName() const override;
    // name + ": " + msg to the framework log.
    void log(const std::string& msg) override;
    // The object serves this game.
    bool isType(int32_t gameId) const override;

protected:
    std::string name_;
    uint8_t gameId_ = 0;
};

// One computer seat inside a card-AI object.
class TAIPlayer {
public:
    explicit TAIPlayer(int32_t playerNumber);
    virtual ~TAIPlayer() = default;
    virtual std::string getClassName() const;
    // The seat's name as the result sheet fits it, then "(" + number + ")".
    std::string getDisplayName() const;
    // display name + ": " + msg to the framework log.
    void log(const std::string& msg) const;

    // create(playerNumber) through a class: makes the player of class T and logs
    // display name + ": " + class name + " created".
    template <class T>
    static std::unique_ptr<T> create(int32_t playerNumber) {
        std::unique_ptr<T> p(new T(playerNumber));
        p->log(p->getClassName() + " created");
        return p;
    }

    int32_t playerNumber = 0;
};

namespace cardai {

// Tglapp.getCardAIByType: the first object of the shell's card-AI list that accepts the game.
// The shell registers its lookup; without it no game has a card-AI object.
using Lookup = ICardAI* (*)(int32_t gameId);
void setLookup(Lookup lookup);
ICardAI* getCardAIByType(int32_t gameId);

}  // namespace cardai
