// Where the table panels and the score list go, by the running game.
#include "core/base/gameid.h"
#include "core/base/numeric.h"
#include "framework/draw_skin.h"
#include "framework/ozkapp.h"

namespace ui {

namespace {

bool shownAndCurrent(const TOZKApplication& app, int32_t d) {
    return d != 0 && app.isDialog(d) && app.diags.dialogs[d].shown && app.currentDialog == d;
}

// The help dialog is in front, or fading in or out.
bool helpInFront(const TOZKApplication& app) {
    const int32_t d = app.shellDialogs.di_hilfe;
    if (d == 0 || !app.isDialog(d)) return false;
    const int32_t fade = app.diags.dialogs[d].fade.mode;
    return shownAndCurrent(app, d) || fade == 1 || fade == 2;
}

}  // namespace

int32_t panelYOffset(const TOZKApplication& app) {
    if (helpInFront(app)) return 0;
    switch (gameid::running()) {
        case gameid::kPoker:
            return 200;
        case gameid::kZibZib:
        case gameid::kBlackjack:
            return 30;
        case gameid::kSkat:
        case gameid::kDoppelkopf:
        case gameid::kSchafkopf:
            return -numeric::round32(app.screenAspect * 8);
        default:
            return 0;
    }
}

bool isScoreListBesideTable(const TOZKApplication& app) {
    const int game = gameid::running();
    return shownAndCurrent(app, app.shellDialogs.di_spielliste) &&
           (game == gameid::kZibZib || game == gameid::kBlackjack);
}

void adjustElementY(const TOZKApplication& app, int32_t& y, int32_t index) {
    if (helpInFront(app)) return;
    switch (gameid::running()) {
        case gameid::kSkat:
            if (index == 5)
                y += 20;
            else if (index == 1)
                y += 15;
            break;
        case gameid::kBlackjack:
            y = index == 0 ? -190 : 85 * index - 100;
            break;
        case gameid::kZibZib:
        case gameid::kSchwimmen:
        case gameid::kRomme:
        case gameid::kDoppelkopf:
        case gameid::kSchafkopf:
            if (index == 1) y += 12;
            break;
        default:
            break;
    }
}

void layoutScoreList(TOZKApplication& app) {
    const int game = gameid::running();
    if (game != gameid::kZibZib && game != gameid::kBlackjack) return;
    const int32_t d = app.shellDialogs.di_spielliste, list = app.shellDialogs.scoreListElement;
    if (!app.isElement(d, list) || !app.isElement(d, 2)) return;
    TOZKDialog& dl = app.diags.dialogs[d];
    TOZKElement& second = dl.elements[2];
    dl.elements[list].y = 315;
    second.y = 355;
    second.x = 140, second.storedX = 140;
    if (game == gameid::kZibZib) {
        dl.elements[list].y = 260;
        second.x = 110, second.storedX = 110;
    }
}

}  // namespace ui
