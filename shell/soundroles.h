// The sound objects' part of the main form: the roles that make, stop and free the music worker,
// the voice-code tables and the sound container, and the window's music hooks (minimise pauses,
// restore and activation resume). An explicit call of the program start, before the form is made.
#pragma once

namespace soundroles {

void registerRoles();

}  // namespace soundroles
