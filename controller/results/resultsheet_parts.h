// What the result sheet's sources share among themselves (not for other units).
#pragma once
#include <string>

#include "controller/central.h"
#include "controller/results/resultsheet.h"
#include "core/base/gameid.h"
#include "core/base/numeric.h"
#include "core/base/textseam.h"

namespace resultsheet {

// The running game, and the seats the sheet shows (the score table holds six).
inline int32_t game() {
    return gameid::running();
}
inline int32_t seats() {
    return numeric::clampTo<int32_t>(cg.playerCount, 0, 6);
}
inline std::string frag(const std::string& key, const std::string& s1 = std::string(),
                        const std::string& s2 = std::string()) {
    return textseam::getFragment(key, s1, s2);
}

// The running chip game's record of a seat (the sheet's own zero record without one).
TBetSeatResult& betSeat(int32_t seat);
// The progress and second caption texts of the last booked result.
const std::string& lastProgressText();
const std::string& lastSecondText();
// The continue button's caption: "weiter", or "Ende" when the match is over (26 characters at most).
std::string continueCaption(bool matchOver);
// The message box of a result with the framework's layout code and the "weiter" button.
void showBox(const std::string& text, const std::string& title, int32_t layout);
// Hides the help and tutorial panels and the "?" button, and with seatPanels the seat panels.
void hidePanelsForResult(bool seatPanels);

}  // namespace resultsheet
