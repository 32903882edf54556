// The panels that sit on the card table while a game runs, as the dialog catalogue builds them:
// the frame-rate panel, the table HUD and the action bar (their elements are the controller's,
// controller/panels/tablepanels.h), the help panel, the Skat and Rommé sort bars, the suit panel, the
// information and "Weiter" panels, the poker panel, the last-trick view and the developer panels.
//
// Each builder creates its dialog hidden, with every element in the order that numbers them, sets
// the dialog's variable and the element variables below, and answers the dialog number. The
// catalogue calls them at their place in its build order; the numbers are 0 until then.
#pragma once
#include <cstdint>

#include "core/base/arr1.h"

class TOZKFramework;
class TOZKApplication;

namespace catalog {

// --- Dialog numbers -------------------------------------------------------------------------------

extern int32_t di_fpspanel, di_helppanel, di_farbsortiermenue_skat, di_sortiermenue_romme, di_farbpanel,
    di_textpanel, di_buttonpanel, di_pokerpanel, di_letzterstich, di_infopanel, di_clusterpanel;
// di_ipanel and di_ingamedialog are tablepanels::di_ipanel and tablepanels::di_ingamedialog.

// --- Element numbers other units address ------------------------------------------------------------

extern int32_t fpsLabel;                          // di_fpspanel 1: the frame-rate text
extern int32_t helpPanelText, helpPanelButton;    // di_helppanel 1, 2
extern Arr1<int32_t, 6> skatSortButtons;          // di_farbsortiermenue_skat 1..6: Kreuz .. Karo, Grand, Null
extern int32_t rommeSortBySuit, rommeSortByRank;  // di_sortiermenue_romme 1, 2
extern Arr1<int32_t, 4> suitPanelButtons;         // di_farbpanel 1..4: Kreuz, Pik, Herz, Karo
extern int32_t textPanelLabel;                    // di_textpanel 1
extern int32_t buttonPanelContinue;               // di_buttonpanel 1
extern int32_t pokerPotLabel, pokerStakeLabel;    // di_pokerpanel 1, 2
extern int32_t lastTrickClose;                    // di_letzterstich 2
extern int32_t infoPanelStatus;                   // di_infopanel 20

// --- Builders ---------------------------------------------------------------------------------------

int32_t build_di_fpspanel(TOZKFramework& app);
// "#ipanel": the pictures of its trick and f slots come from the shell's textures.
int32_t build_di_ipanel(TOZKApplication& app);
int32_t build_di_helppanel(TOZKApplication& app);
int32_t build_di_farbsortiermenue_skat(TOZKFramework& app);
int32_t build_di_sortiermenue_romme(TOZKFramework& app);
int32_t build_di_farbpanel(TOZKFramework& app);
// "#ingamedialog" for the game type the controller runs at build time.
int32_t build_di_ingamedialog(TOZKApplication& app);
int32_t build_di_textpanel(TOZKFramework& app);
int32_t build_di_buttonpanel(TOZKFramework& app);
int32_t build_di_pokerpanel(TOZKFramework& app);
int32_t build_di_letzterstich(TOZKFramework& app);
int32_t build_di_infopanel(TOZKFramework& app);
int32_t build_di_clusterpanel(TOZKFramework& app);

// Forgets every number above (the framework that held the panels is gone; tests).
void resetPanels();

}  // namespace catalog
