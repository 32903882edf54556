// Zib-Zib's area of a saved game: its rule state, options and the joker's draw. The card whose
// function waits and the seat names lie in the controller's fixed entry before it.
#pragma once

namespace zibzib {

// Gives the Zib-Zib area its codec (registerRoles calls it).
void registerSaveArea();

}  // namespace zibzib
