#include "shell/extras.h"

#include "controller/central.h"
#include "controller/sound/sound.h"
#include "core/base/gameid.h"
#include "framework/ozkapp.h"
#include "platform/urllauncher.h"
#include "shell/catalog/catalog.h"
#include "shell/catalog/screens.h"
#include "shell/highscoreview.h"

namespace extras {

const char* const kPublisherPage = "https://publisher.zibzib.example/";
const char* const kDeveloperPage = "https://zibzib.example/";

Hooks& hooks() {
    static Hooks h;
    return h;
}

int32_t highscoreTable() {
    if (cg.gameType != gameid::kPoker) return 1;
    // The tables the matches enter: pot limit 2, split limit 3, no limit 1.
    if (cg.gs.poker.potLimit) return 2;
    if (cg.gs.poker.splitLimit) return 3;
    return 1;
}

void showCredits(TOZKApplication& app) {
    const int32_t d = catalog::di_credits;
    if (!app.isDialog(d)) return;
    // From their first line: the marquee's scroll starts again. (Its TopIndex counts entries, so a
    // negative one would read before the first entry and show the string store's error text.)
    if (TOZKElement* list =
            app.isElement(d, catalog::creditsList) ? app.element(d, catalog::creditsList) : nullptr) {
        list->TopIndex = 0;
        list->scrollOffset = 0;
    }
    app.showDialog(d);
    app.showDialog(d);
}

void onExtras(TOZKApplication& app, int32_t y) {
    const int32_t d = catalog::di_extras;
    switch (y) {
        case kBack:
            app.closeDialog(d);
            break;
        case kHelp:
            if (hooks().openHelp) hooks().openHelp(app);
            break;
        case kCredits:
            showCredits(app);
            break;
        case kHighscores:
            Unit1::buildhighscore(app, highscoreTable());
            if (app.isDialog(catalog::di_highscore)) app.showDialog(catalog::di_highscore);
            break;
        case kTutorial:
            if (hooks().openTutorialMenu) hooks().openTutorialMenu(app);
            break;
        default:
            break;
    }
}

bool openPage(TOZKApplication& app, const std::string& url) {
    // A full-screen window would hide the browser.
    if (app.fullScreenActive && app.isElement(app.infoPanel, 2)) app.activateElement(app.infoPanel, 2);
    return platform::openUrl(url);
}

void onCredits(TOZKApplication& app, int32_t y) {
    if (y == 2) {
        sound::player().playMenuMusic(false);
        app.closeDialog(catalog::di_credits);
    } else if (y != 0 && y == catalog::creditsPublisherLink) {
        openPage(app, kPublisherPage);
    } else if (y != 0 && y == catalog::creditsDeveloperLink) {
        openPage(app, kDeveloperPage);
    }
}

void install(TOZKApplication& app) {
    const int32_t d = catalog::di_extras;
    if (app.isElement(d, kHelp)) app.setElementEnabled(d, kHelp, hooks().openHelp ? 1 : 0);
    if (app.isElement(d, kTutorial)) app.setElementEnabled(d, kTutorial, hooks().openTutorialMenu ? 1 : 0);
}

}  // namespace extras
