// The controller's tables in the main form: the meld table k12 and the chip table's animation
// handler are made and freed with the form.
// (The highscores are written at shut-down only once the program's start reads them: writing
// tables that were never read would replace the player's file.) An explicit call of the program
// start, before the form is made.
#pragma once

namespace tableroles {

void registerRoles();

}  // namespace tableroles
