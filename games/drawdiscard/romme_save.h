// Rommé's area of a saved game (Gin Rummy's too): the options of the match, the course of the
// running hand and the computer players' held-back melds. It lies where the older tutorial
// snapshots carry it, and its first bytes are the fields other units read already (the Gin
// Rummy flag and the marked card).
#pragma once

namespace romme {

// Gives the Rommé area its codec (registerRoles calls it).
void registerSaveArea();

}  // namespace romme
