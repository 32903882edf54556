// Makes a game id the running one for the life of the object (the controller does it in the
// program). Roles registered through the helpers below, or directly in the entry table, are
// taken out again when the object ends.
#pragma once
#include <cstdint>
#include <type_traits>

#include "core/base/gameid.h"
#include "core/table/gameentry.h"

namespace testsupport {

class RunningGame {
public:
    explicit RunningGame(int id) : id_(static_cast<uint8_t>(id)) { gameid::bind(&id_); }
    ~RunningGame() {
        gameid::bind(nullptr);
        gameentry::unregisterAll();
    }
    RunningGame(const RunningGame&) = delete;
    RunningGame& operator=(const RunningGame&) = delete;

private:
    uint8_t id_;
};

// Sets one role of a game's entry, keeping the roles it already has.
template <class F>
void setRole(int game, F gameentry::Roles::*role, std::type_identity_t<F> fn) {
    gameentry::Roles r = gameentry::registered(game);
    r.*role = fn;
    gameentry::registerGame(game, r);
}

// Where Skat's current contract comes from (Skat's entry).
inline void setSkatContract(int32_t (*source)()) { setRole(gameid::kSkat, &gameentry::Roles::skatContract, source); }

// A game's own trump test.
inline void setGameTrumpTest(int game, bool (*test)(const TCardCode&)) {
    setRole(game, &gameentry::Roles::isTrump, test);
}

}  // namespace testsupport
