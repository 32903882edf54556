// The objects of the main form that sound needs: the AI thread object, the music worker, the
// voice-code tables and the sound container, made and released through the form's roles in the
// order the form gives.
#pragma once

namespace soundobjects {

// Sets the form's roles for these objects. Called by the program start before the form is made;
// the form then hands the application's minimise, restore and activate to the installed sound.
void installRoles();

}  // namespace soundobjects
