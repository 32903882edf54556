#include "shell/cpumarks.h"

#include <cstdio>
#include <cstdlib>

#include "framework/ozkapp.h"
#include "platform/cputime.h"
#include "shell/catalog/catalog.h"

namespace cpumarks {

namespace {

bool on = false;
bool choiceDrawn = false, choiceTold = false;
double chosenAt = -1;
bool chosenDrawn = false;

void tell(const char* what, double seconds) {
    std::printf("cpu-mark %s %.3f\n", what, seconds);
    std::fflush(stdout);
}

}  // namespace

void install() {
    const char* asked = std::getenv("ZZ_CPU_MARKS");
    on = asked != nullptr && *asked != '\0';
}

void frameBegins(TOZKApplication& app) {
    if (!on) return;
    // The frame before this one was drawn and swapped: what it showed has been seen.
    const double now = platform::processCpuSeconds();
    if (choiceDrawn && !choiceTold) {
        choiceTold = true;
        tell("choice", now);
    }
    if (chosenDrawn) {
        tell("chosen", now - chosenAt);
        chosenDrawn = false;
        chosenAt = -1;
    }
    if (chosenAt >= 0) chosenDrawn = true;
    if (!choiceDrawn && catalog::di_start != 0 && app.isDialog(catalog::di_start))
        choiceDrawn = app.diags.dialogs[catalog::di_start].shown != 0;
}

void gameChosen() {
    if (on) chosenAt = platform::processCpuSeconds();
}

}  // namespace cpumarks
