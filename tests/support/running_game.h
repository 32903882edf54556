// Makes a game id the running one for the life of the object (the controller does it in the
// program), and optionally a Skat contract and trump tests; everything is unbound afterwards.
#pragma once
#include <cstdint>

#include "core/base/gameid.h"
#include "core/cards/trumpseam.h"

namespace testsupport {

class RunningGame {
public:
    explicit RunningGame(int id) : id_(static_cast<uint8_t>(id)) { gameid::bind(&id_); }
    ~RunningGame() {
        gameid::bind(nullptr);
        trumpseam::setSkatContract(nullptr);
        for (int g = 0; g < gameid::kGameCount; ++g) trumpseam::setGameTrumpTest(g, nullptr);
    }
    RunningGame(const RunningGame&) = delete;
    RunningGame& operator=(const RunningGame&) = delete;

private:
    uint8_t id_;
};

}  // namespace testsupport
