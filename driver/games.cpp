#include "driver/games.h"

#include <map>

namespace driver {

namespace {
std::map<int32_t, GamePlug>& plugs() {
    static std::map<int32_t, GamePlug> table;
    return table;
}
}  // namespace

void registerGame(const GamePlug& plug) {
    plugs()[plug.id] = plug;
}

void unregisterGames() {
    plugs().clear();
}

const GamePlug* findGame(int32_t id) {
    auto it = plugs().find(id);
    return it == plugs().end() ? nullptr : &it->second;
}

std::vector<int32_t> gameIds() {
    std::vector<int32_t> ids;
    for (const auto& entry : plugs())
        ids.push_back(entry.first);
    return ids;
}

void registerKnownGames() {
    // The program's games, one plug each, e.g.
    //   registerGame({gameid::kZibZib, "Zib-Zib", zibzib::registerGame, 4, 2, 6, zibzib::configureForDriver});
}

}  // namespace driver
