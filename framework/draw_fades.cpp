// Fades of dialogs, elements and tooltips, and the options' timed fades: all advance in the frame
// from the one clock, never on timers.
#include <algorithm>
#include <cmath>

#include "framework/ozkapp.h"
#include "platform/clock.h"

namespace {

constexpr int32_t kFadeMilliseconds = 350;

// Progress of a fade started at `start`, 0..1 (a duration of 0 is already over).
double fadeProgress(int32_t start, int32_t duration) {
    if (duration <= 0) return 1;
    const uint32_t elapsed = platform::ticks() - static_cast<uint32_t>(start);
    return std::clamp(static_cast<double>(elapsed) / duration, 0.0, 1.0);
}

}  // namespace

uint8_t TOZKApplication::stepFade(TOZKFade& fade, uint8_t target) {
    // 1. A change of target starts a fade in or out. One that turns round half way goes back from
    // where it stands: started from its far end, a panel closed while it was still fading in
    // stood at full strength again for the whole fade out.
    fade.shownRequested = target;
    if (target != fade.shownNow) {
        // The part of the new fade already done: where the running one stands now (it may have
        // been stepped frames ago).
        float done = 0;
        if (fade.mode != 0) {
            const double c = fadeProgress(fade.startTick, fade.duration);
            const auto reached = static_cast<float>(fade.mode == 1 ? c : 1 - c);
            done = std::clamp(target ? reached : 1 - reached, 0.0f, 1.0f);
        }
        fade.startTick = static_cast<int32_t>(platform::ticks() -
                                              static_cast<uint32_t>(std::lround(done * kFadeMilliseconds)));
        fade.duration = kFadeMilliseconds;
        fade.mode = target ? 1 : 2;
    }
    // 2. A running fade moves on; at its end the alpha keeps its last value.
    if (fade.mode != 0) {
        const double c = fadeProgress(fade.startTick, fade.duration);
        fade.alpha = static_cast<float>(fade.mode == 1 ? c : 1 - c);
        if (c > 0.99999) fade.mode = 0;
    }
    // 3.
    fade.shownNow = target;
    return target;
}

bool TOZKApplication::isFadeVisible(const TOZKFade& fade) {
    return fade.shownNow != 0 || fade.mode == 2;
}

void TOZKApplication::updateFades() {
    // 1. Dialogs, and their elements with them.
    for (int32_t d = 1; d <= diags.count; ++d) {
        TOZKDialog& dl = diags.dialogs[d];
        const uint8_t target =
            dl.name.str() != "#" && (d == currentDialog || dl.window == 0) && dl.used && dl.shown;
        stepFade(dl.fade, target);
        for (int32_t e = 1; e <= dl.count; ++e) {
            TOZKElement& el = dl.elements[e];
            stepFade(el.fade, target && el.visible);
        }
    }
    // 2. Tooltips follow the visibility of the element they belong to.
    for (int32_t slot = 1; slot <= kTooltipSlots; ++slot) {
        const int32_t entry = tooltipTable[slot];
        if (entry <= 0) continue;
        if (tooltipVisible[slot]) {
            const int32_t d = entry / 1000, e = entry % 1000;
            tooltipVisible[slot] = isElement(d, e) ? diags.dialogs[d].elements[e].visible : 0;
        }
        stepFade(tooltipFades[slot], tooltipVisible[slot]);
    }
}

void TOZKApplication::updateTimedFades() {
    for (int i = 0; i < TOZKOptions::kTimedFades; ++i) {
        if (appopt.timedFadeMode[i] <= 0) continue;
        const double c = fadeProgress(appopt.timedFadeStart[i], appopt.timedFadeDuration[i]);
        if (c > 0.99999)
            appopt.timedFadeMode[i] = 0;
        else
            appopt.timedFadeAlpha[i] = static_cast<float>(appopt.timedFadeMode[i] == 1 ? c : 1 - c);
    }
}
