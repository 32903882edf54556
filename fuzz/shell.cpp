#include "fuzz/shell.h"

#include <memory>

#include "controller/central.h"
#include "framework/ozkapp.h"
#include "fuzz/support.h"

namespace fuzzshell {

tutorialdata::TutorialRun& shell() {
    static tutorialdata::TutorialRun* run = [] {
        auto* r = new tutorialdata::TutorialRun(fuzzsupport::mirroredData(), "de");
        // The run's own records would grow with every input.
        fuzzsupport::quietServices();
        return r;
    }();
    return *run;
}

void drawDialogs() {
    tutorialdata::TutorialRun& run = shell();
    if (run.app().renderer.drawDialogs) run.app().renderer.drawDialogs();
    run.forgetDrawing();
}

void frames(int32_t n) {
    for (int32_t i = 0; i < n; ++i) {
        shell().frame();
        drawDialogs();
    }
}

bool loadGame(const std::string& base) {
    shell();
    cg.gameType = gtZibZib;
    cg.gs.tutorialActive = 0;
    if (!cg.loadGame(base, true)) return false;
    cg.setGameMode(1);
    cg.restoreTable();
    return true;
}

}  // namespace fuzzshell
