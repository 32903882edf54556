#include "shell/rulescommands.h"

#include "controller/central.h"
#include "core/base/appseam.h"
#include "core/base/gameid.h"
#include "framework/ozkapp.h"
#include "games/casino/blackjack.h"
#include "games/casino/poker.h"
#include "games/drawdiscard/canasta.h"
#include "games/drawdiscard/gofish.h"
#include "games/drawdiscard/oldmaid.h"
#include "games/drawdiscard/romme.h"
#include "games/drawdiscard/schwimmen.h"
#include "games/drawdiscard/war.h"
#include "games/gameoptions.h"
#include "games/skat_doko/doppelkopf.h"
#include "games/skat_doko/skat.h"
#include "games/tricks/hearts.h"
#include "games/tricks/jass.h"
#include "games/tricks/schafkopf.h"
#include "shell/catalog/catalog.h"
#include "shell/catalog/rules_skat.h"
#include "shell/catalog/screens.h"
#include "shell/menus.h"
#include "shell/ownplayer.h"
#include "shell/rulesdialogs.h"
#include "shell/skatrules.h"

namespace rulescommands {

namespace {

constexpr int32_t kNoGame = 18;
// The rules dialogs' start button, made right after their title.
constexpr int32_t kStartButton = 2;
// The Skat dialog's three sub-dialog buttons.
constexpr int32_t kSkatKontra = 27, kSkatBockramsch = 28, kSkatUmgeld = 29;

bool isRulesDialog(int32_t x) {
    for (int32_t t = 0; t <= 17; ++t)
        if (catalog::dia_regeln[t] == x && x != 0) return true;
    return x != 0 && (x == catalog::di_zzRegeln || x == catalog::di_dokoRegeln);
}

bool isSkatSubDialog(int32_t x) {
    return x != 0 && (x == catalog::di_kontra || x == catalog::di_bockramsch || x == catalog::di_umgeld);
}

// The game's options handler for element y: a top-level element (or one on a tab page) by
// itself, an element inside a group by its group and whether it is the group's first member.
void handToGame(TOZKApplication& app, int32_t x, int32_t y, int32_t game) {
    // Doppelkopf reads its options and refreshes both its dialogs whatever changed.
    if (game == gameid::kDoppelkopf) {
        doppelkopf::updateRulesDialog();
        return;
    }
    // "17 und 4" shares Blackjack's rules dialog handler.
    const gameoptions::Handler handler =
        gameoptions::handler(game == gameid::kSiebzehnUndVier ? gameid::kBlackjack : game);
    if (!handler) return;  // the other games' rules are not in this program yet
    const TOZKElement* el = app.isElement(x, y) ? app.element(x, y) : nullptr;
    const int32_t owner = el ? el->owner : 0;
    if (owner == 0 || owner == rulesdialogs::tabs[game].tabControl)
        handler(y, 0);
    else
        handler(owner, owner == y - 1 ? 1 : 0);
}

// The game's handler brings its dependent elements up to date before a page shows them.
void refreshBeforePage(int32_t game) {
    if (game == gameid::kDoppelkopf)
        doppelkopf::updateRulesDialog();
    else
        gameoptions::change(game == gameid::kSiebzehnUndVier ? gameid::kBlackjack : game, 0, 0);
}

void selectPage(TOZKApplication& app, int32_t x, int32_t game, int32_t page) {
    const int32_t tab = rulesdialogs::tabs[game].tabControl;
    if (app.isElement(x, tab)) app.selectTabPage(x, tab, page);
}

}  // namespace

int32_t gameTypeOf(int32_t x) {
    if (x == 0) return kNoGame;
    for (int32_t t = 0; t <= 17; ++t)
        if (catalog::dia_regeln[t] == x) return t;
    if (x == catalog::di_zzRegeln) return gameid::kZibZib;
    if (x == catalog::di_dokoRegeln) return gameid::kDoppelkopf;
    return kNoGame;
}

bool onRulesDialog(TOZKApplication& app, int32_t x, int32_t y) {
    const bool rules = isRulesDialog(x);
    const bool closesOnly = isSkatSubDialog(x) || (x != 0 && x == catalog::di_credits);
    if (!rules && !closesOnly) return false;
    const int32_t game = gameTypeOf(x);
    const rulesdialogs::TabElements& tabs = rulesdialogs::tabs[game];
    if (rules) ownplayer::followChange(app, x, y);

    // Tabs and "Zurück".
    if (rules && y != 0) {
        int32_t page = 0;
        if (y == tabs.tabGeneral) page = 1;
        if (y == tabs.tabRules) page = 2;
        if (y == tabs.tabExtra) page = 3;
        if (y == tabs.tabPlayers) page = 4;
        if (page != 0) {
            if (page == 2 || page == 3) refreshBeforePage(game);
            selectPage(app, x, game, page);
            // The page shows every seat's list; the handler takes those beyond the count away.
            // Go Fish's rules page shows the pool choice, which its handler hides again.
            if (page == 4 || (page == 2 && game == gameid::kGoFish)) refreshBeforePage(game);
            return true;
        }
    }
    if (y != 0 && y == rulesdialogs::tabs[rules ? game : kNoGame].closeButton) {
        app.closeDialog(x);
        return true;
    }
    if (closesOnly) {
        if (y == 2) app.closeDialog(x);
        return true;
    }

    // The start button of a rules dialog (the network copy starts through the network screens).
    const bool network = x == catalog::di_zzRegeln || x == catalog::di_dokoRegeln;
    if (y == kStartButton && !network) {
        app.hideDialog(x);
        Unit1::startCurrentGame(app);
        return true;
    }

    // The stored defaults, only in the current game's dialog: the second set, and the first.
    const int32_t current = cg.gameType <= 17 ? cg.gameType : 0;
    if (x == catalog::dia_regeln[current] && y != 0 && y == rulesdialogs::rulesPreset2[current]) {
        app.readDialogState(x, catalog::presetFile(x, true), 3);
        return true;
    }
    if (x == catalog::dia_regeln[current] && y != 0 && y == rulesdialogs::rulesPreset1[current]) {
        app.readDialogState(x, catalog::presetFile(x, false), 2);
        handToGame(app, x, y, game);
        return true;
    }
    if (network && y != 0 && y == rulesdialogs::rulesPreset1[game]) {
        refreshBeforePage(game);
        return true;
    }
    // Another game's defaults are not loaded into a dialog that is not in use.
    if (y != 0 && (y == rulesdialogs::rulesPreset1[game] || y == rulesdialogs::rulesPreset2[game]))
        return true;

    // Skat: its ISkO box brings back the standard options, its sub-dialogs open from its rules,
    // and every change brings the dependent elements up to date.
    if (game == gameid::kSkat && !network) {
        if (y == catalog::skatRules.isko) skatrules::restoreStandard(app);
        if (y == kSkatKontra) app.showDialog(catalog::di_kontra);
        if (y == kSkatBockramsch) app.showDialog(catalog::di_bockramsch);
        if (y == kSkatUmgeld) app.showDialog(catalog::di_umgeld);
        gameoptions::change(gameid::kSkat, 0, 0);
        return true;
    }
    handToGame(app, x, y, game);
    return true;
}

}  // namespace rulescommands
