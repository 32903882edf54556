// The codec of Skat's save area (saveareas::kSkatArea): the game's state, and what a save does
// not keep elsewhere: each seat's evaluation and void flags (they live in the hand lists, which a
// save rebuilds from the cards) and every trick and skat list of skat_1.
#pragma once

namespace skat {

// Registers the codec with the save areas.
void registerSaveArea();
// After a load: the seats' evaluations and void flags and the skat_1 lists the load read go
// back in place (the hand lists are rebuilt from the cards first). Nothing when no load is pending.
void applyLoadedLists();

}  // namespace skat
