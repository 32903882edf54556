// Tutorial scripts: the script of the product game read from its place in the data folder when a
// chapter starts from the tutorial menu, then played: text stops passed with the forward button,
// the steps' snapshots loaded, cards laid, until the script ends or the frames run out.
#include "shell/tutorial.h"
#include "fuzz/shell.h"
#include "fuzz/support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tutorialdata::TutorialRun& run = fuzzshell::shell();
    fuzzsupport::writeScratch(fuzzsupport::mirroredData() + "/data/local/de/zibzibt.txt", data, size);
    if (run.startChapter(1 + static_cast<int32_t>(size % 5))) {
        int32_t frames = 0;
        for (int stops = 0; stops < 30 && frames < 200 && run.running(); ++stops) {
            const int32_t before = run.position();
            const tutorialdata::TutorialRun::Stop stop = run.run(50);
            frames += 50;
            if (stop == tutorialdata::TutorialRun::Stop::navigation || stop == tutorialdata::TutorialRun::Stop::text)
                run.forward();
            else if (stop == tutorialdata::TutorialRun::Stop::stuck && run.position() == before)
                break;
        }
        if (run.running()) tutorial::endByCommand();
        fuzzshell::frames(1);
    }
    return 0;
}
