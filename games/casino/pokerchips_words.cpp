// The words of the poker table that need no chips.
#include "games/casino/pokerchips_words.h"

#include "controller/central.h"
#include "games/casino/poker.h"

namespace pokerchips {

std::string betActionText(int32_t action) {
    const bool german = poker::isGermanText();
    const TPokerState& p = poker::state();
    switch (action) {
        case 0:
            if (p.betMade) return german ? "Erhöhen " : "Raise ";
            return german ? "Setzen " : "Bet ";
        case 1:
        case 2:
            if (poker::seat(cg.gs.akspieler).stake < p.currentBet) return german ? "Mitgehen " : "Call ";
            return german ? "Weiter " : "Check";
        case 3: return german ? "Passen" : "Fold";
        case 4: return german ? "Alles setzen" : "All-In";
        case 5: return german ? "Erhöht um" : "Raised";
        case 6: return german ? "Geht mit" : "Called";
        case 7: return german ? "Weiter" : "Checked";
        case 8: return german ? "Passt" : "Folded";
        case 9: return german ? "Alles gesetzt" : "All-In";
        case 10: return german ? "Setzt" : "Bet";
        default: return std::string();
    }
}

}  // namespace pokerchips
