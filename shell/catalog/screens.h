// The shell's option and service dialogs as the dialog catalogue builds them: the display and
// table options, the help browser, the save and load dialogs, the match score list and the credits.
//
// Each builder creates its dialog hidden, with every element in the order that numbers them, sets
// the dialog's variable and the element variables below, and answers the dialog number.
#pragma once
#include <cstdint>

class TOZKApplication;

namespace catalog {

// --- Dialog numbers ---------------------------------------------------------------------------------

extern int32_t di_anzeige, di_speichern, di_laden, di_credits;
// The help dialog and the score list are Unit1::di_hilfe and Unit1::di_spielliste, where the
// shell's helpers already read them.

// --- Element numbers --------------------------------------------------------------------------------

// di_anzeige: the options Tglapp.loadenv reads.
struct DisplayElements {
    int32_t table = 0, cardBack = 0, cardFaces = 0, fading = 0, cardSize = 0, view = 0;
    int32_t cardSpeed = 0, bubbleTime = 0, dealing = 0, direction = 0, speech = 0, helpHints = 0;
    int32_t background = 0;
    int32_t cardFacesDoko = 0;  // Schafkopf's own card design; its label is the element after its children
};
extern DisplayElements anzeige;

// di_hilfe
struct HelpElements {
    int32_t back = 0, topics = 0, searchEdit = 0, searchButton = 0, newSearch = 0, results = 0;
    int32_t contentsTab = 0, searchTab = 0, textUnder = 0, textWhole = 0;
    int32_t topicsLabel = 0, searchLabel = 0;  // the tab headers "Hilfethemen" and "Suchen"
};
extern HelpElements hilfe;

// di_speichern and di_laden
struct FileElements {
    int32_t back = 0, list = 0, nameEdit = 0, ok = 0, remove = 0;  // nameEdit: save only
};
extern FileElements speichern, laden;

// di_spielliste
struct ScoreListElements {
    int32_t button = 0, list = 0, grid = 0, info1 = 0, info2 = 0;
};
extern ScoreListElements spielliste;

// di_credits: the list, and the two logos that open the publisher's and the developer's pages
extern int32_t creditsList, creditsPublisherLink, creditsDeveloperLink;

// --- Builders ---------------------------------------------------------------------------------------

// The card-face list offers the English deck while Rommé or Gin Rummy runs, and the Doppelkopf and
// Schafkopf deck list exists only while one of those runs (the controller's game type at build time).
int32_t build_di_anzeige(TOZKApplication& app);
int32_t build_di_hilfe(TOZKApplication& app);
int32_t build_di_speichern(TOZKApplication& app);
int32_t build_di_laden(TOZKApplication& app);
// Also tells the framework and the controller's score layouts its numbers.
int32_t build_di_spielliste(TOZKApplication& app);
// The credits list is filled at once (tavoshare::fillCredits).
int32_t build_di_credits(TOZKApplication& app);

// Forgets every number above (tests).
void resetScreens();

}  // namespace catalog
