#include "shell/tutorialmenu.h"

#include <algorithm>
#include <string>

#include "controller/central.h"
#include "framework/ozkapp.h"
#include "platform/files.h"
#include "shell/catalog/catalog.h"
#include "shell/catalog/language.h"
#include "shell/menus.h"
#include "shell/tutorial.h"

namespace tutorialmenu {

namespace {

const char* const kHeadings[5] = {"I.", "II.", "III.", "IV.", "V."};

// Where a chapter starts: the steps before the heading set the table up, the later chapters
// start from the snapshot of a text step inside them (the step back from there loads it).
int32_t chapterStart(int32_t chapter) {
    const int32_t g = cg.gameType;
    int32_t heading = tutorial::findChapter(kHeadings[chapter - 1]);
    if (chapter == 1 && heading == 0) heading = tutorial::findChapter("Start");
    if (chapter <= 2) return heading - 1;
    int32_t p = heading + 2;
    if (chapter == 3) {
        if (g == gtSkat || g == gtSchwimmen || g == gtCanasta) p += 1;
        if (g == gtDoppelkopf) p += 2;
    } else {
        if (g == gtSkat) p += 2;
        if (g == gtCanasta) p += 1;
    }
    return p;
}

}  // namespace

bool hasTutorial(int32_t game) {
    std::string code;
    Unit1::getLanguage(code);
    return game >= 0 && game <= 17 && files::exists(tutorial::scriptPath(game, code));
}

void refreshExtrasEntry(TOZKApplication& app) {
    const int32_t d = catalog::di_extras;
    if (d != 0 && app.isElement(d, kExtrasEntry))
        app.setElementEnabled(d, kExtrasEntry, hasTutorial(cg.gameType) ? 1 : 0);
}

bool openMenu(TOZKApplication& app) {
    const int32_t d = catalog::di_tutorialmenue;
    if (d == 0 || !app.isDialog(d)) return false;
    std::string error;
    const std::string path = tutorial::currentScriptPath();
    if (!tutorial::loadScript(path, error)) {
        tutorial::tellUnreadableScript(app, path, error);
        return false;
    }
    std::string first = tutorial::chapterTitle("I.");
    if (first.empty()) first = tutorial::chapterTitle("Start");
    app.setCaption(d, kFirstChapter, first, 0);
    for (int32_t c = 2; c <= 5; ++c)
        app.setCaption(d, kFirstChapter + c - 1, tutorial::chapterTitle(kHeadings[c - 1]), 0);
    tutorial::chapterCount = 5;
    for (int32_t c = 5; c >= 2; --c) {
        const bool exists = tutorial::findChapter(kHeadings[c - 1]) != 0;
        app.setElementShown(d, kFirstChapter + c - 1, exists ? 1 : 0);
        if (!exists) tutorial::chapterCount = c - 1;
    }
    for (int32_t c = 1; c <= 5; ++c)
        app.fitCaptionScale(d, kFirstChapter + c - 1, 1, 1.3f, 0.6f);
    app.showDialog(d);
    app.keyboardMode = 0;
    return true;
}

void onMenuElement(TOZKApplication& app, int32_t element) {
    const int32_t d = catalog::di_tutorialmenue;
    if (element == kBack) {
        app.closeDialog(d);
        return;
    }
    const int32_t chapter = element - kFirstChapter + 1;
    if (chapter < 1 || chapter > 5) return;
    app.hideDialog(d);
    if (!tutorial::start(app)) return;
    const int32_t last = std::max(tutorial::script.count - 1, 0);
    tutorial::position = std::clamp(chapterStart(chapter), 0, last);
    if (chapter >= 3) tutorial::stepBack();
}

void endTutorialGame(TOZKApplication& app) {
    tutorial::finish(app);
    menus::endGame(app);
    if (app.isDialog(catalog::di_extras)) app.showDialog(catalog::di_extras);
    refreshExtrasEntry(app);
    openMenu(app);
}

}  // namespace tutorialmenu
