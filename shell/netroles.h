// The network session's roles in the main form: made at its creation, freed at the shutdown, and
// asked whether a network game runs (the close question).
#pragma once

namespace netroles {

// Called by the program start before the form is made.
void registerRoles();

}  // namespace netroles
