// Saving and loading a running game (TCG.saveGame, TCG.loadGame in central.h) and what goes
// with them: the silent autosave of Zib-Zib's turn starts and the tick fields that a load
// moves to this run's clock.
#pragma once
#include <cstdint>

struct TGameState;

namespace savegame {

// The name every autosave uses.
inline constexpr const char* kAutosaveName = "autosave";

// Saves the running game silently as "autosave" (the games' autosave seam).
void autosave();

// Stored ticks come from the clock of the run that saved them; a load moves them to now so the
// step timer and the open bubbles count from the load: lastStepTick and the start of every
// bubble slot that was in use.
void rebaseTicks(TGameState& gs, uint32_t now);

}  // namespace savegame
