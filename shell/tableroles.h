// The controller's tables in the main form: the meld table k12 is made and freed with the form,
// and the highscore tables are written at shut-down. An explicit call of the program start,
// before the form is made.
#pragma once

namespace tableroles {

void registerRoles();

}  // namespace tableroles
