// Help topics: the running game's topic read by the help browser (its contents fitted to the list,
// the first entry word-wrapped), searched, its rows picked, the browser drawn; and the same file
// as the in-game hints' rules.
#include "controller/central.h"
#include "controller/helptopics.h"
#include "controller/shellseam.h"
#include "framework/ozkapp.h"
#include "fuzz/shell.h"
#include "fuzz/support.h"
#include "shell/helpviews.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tutorialdata::TutorialRun& run = fuzzshell::shell();
    TOZKApplication& app = run.app();
    fuzzsupport::writeScratch(fuzzsupport::mirroredData() + "/data/local/de/zibzib.txt", data, size);
    cg.gameType = gtZibZib;
    helpviews::openHelpBrowser(app);
    // Every row of the contents and of the hits, as the user picks them.
    const int32_t d = shellseam::helpDialog();
    for (const char* term : {"Karte", "e", "#"}) {
        helpContainer.search(term);
        for (int32_t list : {shellseam::helpChapterList(), shellseam::helpHitList()}) {
            if (!app.isElement(d, list)) continue;
            const int32_t rows = app.diags.dialogs[d].elements[list].Stringscount;
            for (int32_t row = 1; row <= rows + 1; ++row) {
                app.setSelIndex(d, list, row);
                helpviews::onHelpBrowser(app, list);
            }
        }
    }
    fuzzshell::drawDialogs();
    rulesHelpContainer.loadTopic("zibzib");
    for (int32_t n : {0, 1, 100, 101, 150}) rulesHelpContainer.getChapter(n);
    return 0;
}
