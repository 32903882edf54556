#include "games/matchlimits.h"

#include "controller/central.h"
#include "controller/results/resultsheet.h"
#include "core/base/textseam.h"

namespace matchlimits {

bool noGameLimit(const Limits& limits) {
    return limits.games == 99999;
}

bool noPointLimit(const Limits& limits) {
    return limits.points <= 0 || limits.points == 99999;
}

bool over(const Limits& limits, int32_t leading) {
    if (cg.gs.gamesPlayed >= limits.games) return true;
    if (noPointLimit(limits)) return false;
    return leading >= limits.points;
}

std::string progressText(const Limits& limits, int32_t leading) {
    if (noGameLimit(limits) && !noPointLimit(limits))
        return textseam::getFragment("f_dialog_spiellistepunkte", std::to_string(leading),
                                     std::to_string(limits.points));
    if (!noGameLimit(limits))
        return textseam::getFragment("f_dialog_spiellisterunden1", std::to_string(resultsheet::gameNumber()),
                                     std::to_string(limits.games));
    const int32_t played = cg.gs.gamesPlayed;
    return std::to_string(played) +
           textseam::getFragment(played == 1 ? "f_dialog_spielgespielt" : "f_dialog_spielegespielt");
}

}  // namespace matchlimits
