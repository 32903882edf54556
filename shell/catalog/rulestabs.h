// What the catalogue does to its dialogs once they all exist.
#pragma once

class TOZKFramework;

namespace catalog {

// Tglapp.ziehrunter: the elements of every large window dialog of the shell (from dialog 7 on;
// not the panels, whose names begin with '#') move down to clear the bigger titles: by 18 when
// the dialog's top is below 50, else by 8.
void ziehrunter(TOZKFramework& app);

}  // namespace catalog
