#include "shell/netrulesdialogs.h"

#include <string>

#include "controller/central.h"
#include "core/base/gameid.h"
#include "core/base/netseam.h"
#include "framework/ozkapp.h"
#include "games/drawdiscard/zibzib.h"
#include "games/skat_doko/doppelkopf.h"
#include "net/nethooks.h"
#include "net/netrules.h"
#include "net/netz.h"
#include "shell/Unit1.h"
#include "shell/catalog/catalog.h"
#include "shell/catalog/network.h"
#include "shell/dispatcher.h"
#include "shell/dokorules.h"
#include "shell/rulescommands.h"
#include "shell/rulesdialogs.h"

namespace netrulesdialogs {

namespace {

TOZKApplication* installedApp = nullptr;

// The session screen's "More rules" button in the rules frame: as high as the screen's smaller
// buttons ("IP", "Senden") and wide enough for its caption in either language; the rules dialog's
// two buttons a little in from its left edge, a gap apart.
constexpr int32_t kMoreRulesWidth = 160, kMoreRulesHeight = 31, kMoreRulesAboveRow = 3;
constexpr int32_t kButtonGap = 8, kButtonIndent = 13;

// The session screen's rows the dialog stands for: the shedding game's options 5 and 6,
// Doppelkopf's 4 and up.
bool rowReplaced(int32_t game, int32_t row) {
    return game == gameid::kDoppelkopf ? row >= 4 : row == 5 || row == 6;
}

bool actingHost() {
    return netseam::isNetworkGame() && netseam::session()->isActingHost();
}

bool relayed() {
    TNetz* s = netz::session();
    return s && nethooks::hooks().isRelayed && nethooks::hooks().isRelayed(*s);
}

// Tab buttons, the tab control and the close button are the dialog's frame, not its rules.
bool isRuleElement(int32_t game, int32_t e) {
    const rulesdialogs::TabElements& t = rulesdialogs::tabs[game];
    for (int32_t frame : {t.tabControl, t.closeButton, t.tabGeneral, t.tabRules, t.tabExtra, t.tabPlayers})
        if (frame != 0 && e == frame) return false;
    return e != 1;
}

// The room letters on the dialog's elements: forced values (and initial ones when it opens),
// hidden elements; the rule elements enabled only where the rules are made.
void applyRoomLetters(TOZKApplication& app, int32_t d, int32_t game, bool opening) {
    const std::string letters = netgame::roomLetters();
    const bool mayChange = actingHost() && !(relayed() && netgame::roomDisablesOption(letters, 4));
    const int32_t count = app.diags.dialogs[d].count;
    for (int32_t k = 1; k <= count; ++k) {
        TOZKElement* el = app.element(d, k);
        if (!el) continue;
        auto setValue = [&](int32_t v) {
            if (v < 0) return;
            if (el->kind == ekCheckBox)
                app.setChecked(d, k, v == 1 ? 1 : 0);
            else if (el->kind == ekHorList || el->kind == ekList)
                app.setTopIndex(d, k, v);
            else if (el->kind == ekEdit)
                app.setCaption(d, k, std::to_string(v), 0);
        };
        if (opening) setValue(netgame::roomInitialValue(letters, k + 100));
        setValue(netgame::roomForcedValue(letters, k + 100));
        if (netgame::roomBlocksChoice(letters, k + 100, game)) app.setElementShown(d, k, 0);
        if (isRuleElement(game, k)) app.setElementEnabled(d, k, mayChange ? 1 : 0);
    }
}

// The dialog on its "Regeln" (preset 2) or "Extra" (preset 3) page; named after it unless only
// laid out again.
void layOut(TOZKApplication& app, int32_t d, int32_t game, int32_t preset, bool name) {
    const int32_t tab = rulesdialogs::tabs[game].tabControl;
    if (app.isElement(d, tab)) app.selectTabPage(d, tab, preset);
    if (!name) return;
    // Both games' dialogs read "Rules" in English: the word is the program's, not the game's.
    std::string caption = "Extra";
    if (preset == 2) caption = app.getFragment("*Regeln");
    app.setCaption(d, 1, caption, 0);
}

// The session screen: the replaced rows go, the caption of row 5 becomes the button to the
// dialog, the screen's "Regeln" and "Extra" buttons show for the games that have the dialog.
void prepareSessionScreen(TOZKApplication& app, int32_t game) {
    const int32_t s = catalog::di_netzwerkspiel;
    if (!app.isDialog(s)) return;
    for (int32_t row = 1; row <= 6; ++row) {
        if (!rowReplaced(game, row)) continue;
        const int32_t list = catalog::netRuleLists[row];
        app.setElementShown(s, list, 0);
        app.setChildrenVisible(s, list, 0);
        if (row != 5) app.setElementShown(s, catalog::netRuleLabels[row], 0);
    }
    const int32_t rules = catalog::netzwerkspiel.rules, extra = catalog::netzwerkspiel.extra;
    if (TOZKElement* button = app.element(s, catalog::netRuleLabels[5])) {
        button->kind = ekButton;
        // A caption keeps a caption's size as a button: far too low for its text, which the
        // button then draws at half size and cut off. It takes a button's size, and the dialog's
        // two buttons stand side by side right under it, clear of the rows above.
        // Across, the width and place are the screen's unfitted ones, which the window's shape
        // spreads (the catalogue's heights are fitted already).
        button->storedWidth = button->width = kMoreRulesWidth;
        button->height = kMoreRulesHeight;
        // Its row's (hidden) list stands where the session screen put the row: the button a little
        // above the list's line, below the row before it.
        if (const TOZKElement* row = app.element(s, catalog::netRuleLists[5]))
            button->y = static_cast<int16_t>(row->y - kMoreRulesAboveRow);
        button->scale = 1;
        app.setCaption(s, catalog::netRuleLabels[5], app.getFragment("f_net_weiterex"), 0);
        app.setElementShown(s, catalog::netRuleLabels[5], 1);
        app.setElementEnabled(s, catalog::netRuleLabels[5], 1);
        TOZKElement* first = app.isElement(s, rules) ? app.element(s, rules) : nullptr;
        TOZKElement* second = app.isElement(s, extra) ? app.element(s, extra) : nullptr;
        if (first && second) {
            const bool fitted = app.fittedFlag != 0;
            const int32_t left = (fitted ? button->storedX : button->x) + kButtonIndent;
            const int32_t next = left + (fitted ? first->storedWidth : first->width) + kButtonGap;
            first->storedX = first->x = static_cast<int16_t>(left);
            second->storedX = second->x = static_cast<int16_t>(next);
            first->y = second->y = static_cast<int16_t>(button->y + button->height + kButtonGap);
        }
        if (app.fittedFlag) app.fitDialogsToAspect(0, s, 0);
    }
    const bool hasDialog = cg.gameType == gameid::kZibZib || cg.gameType == gameid::kDoppelkopf;
    for (int32_t b : {rules, extra})
        if (app.isElement(s, b)) app.setElementShown(s, b, hasDialog ? 1 : 0);
}

void ruleCheck(TOZKApplication& app, int32_t d, int32_t game, int32_t command) {
    if (!app.isDialog(d)) return;
    switch (command) {
        case 0:
            // The catalogue asks before the tab pages are made: the first preset is the whole
            // dialog's, the second one only its "Extra" page's.
            app.readDialogState(d, catalog::presetFile(d, false), 0);
            app.readDialogState(d, catalog::presetFile(d, true), 3);
            layOut(app, d, game, 2, true);
            return;
        case 1:
            prepareSessionScreen(app, game);
            applyRoomLetters(app, d, game, false);
            return;
        case 3:
        case 4: {
            const int32_t preset = command - 1;
            layOut(app, d, game, preset, true);
            if (game == gameid::kDoppelkopf) doppelkopf::updateRulesDialog();
            applyRoomLetters(app, d, game, false);
            app.showDialog(d);
            return;
        }
        case 5:
            applyRoomLetters(app, d, game, true);
            return;
        case 12:
        case 13:
            layOut(app, d, game, command - 10, false);
            return;
        default:
            break;
    }
    if (command < 100) return;
    const int32_t e = command - 100;
    if (e == 0) return;
    if (e == rulesdialogs::tabs[game].closeButton) {
        app.closeDialog(d);
    } else if (e == rulesdialogs::rulesPreset1[game] || e == rulesdialogs::rulesPreset2[game]) {
        const bool second = e == rulesdialogs::rulesPreset2[game];
        const int32_t preset = second ? 3 : 2;
        app.readDialogState(d, catalog::presetFile(d, second), preset);
        layOut(app, d, game, preset, true);
    }
}

}  // namespace

void zz_neuRegelCheck(TOZKApplication& app, int32_t command) {
    installedApp = &app;
    ruleCheck(app, catalog::di_zzRegeln, gameid::kZibZib, command);
}

void doko_neuRegelCheck(TOZKApplication& app, int32_t command) {
    installedApp = &app;
    ruleCheck(app, catalog::di_dokoRegeln, gameid::kDoppelkopf, command);
}

void onNetworkRulesDialog(TOZKApplication& app, int32_t x, int32_t y) {
    const int32_t game = x == catalog::di_dokoRegeln ? gameid::kDoppelkopf : gameid::kZibZib;
    const bool agreement = y != 0 && (y == rulesdialogs::tabs[game].closeButton ||
                                      y == rulesdialogs::rulesPreset1[game] || y == rulesdialogs::rulesPreset2[game]);
    if (netseam::isNetworkGame() && agreement) {
        if (game == gameid::kZibZib)
            zz_neuRegelCheck(app, y + 100);
        else
            doko_neuRegelCheck(app, y + 100);
        return;
    }
    rulescommands::onRulesDialog(app, x, y);
}

void afterDialogCommand(int32_t x) {
    if (x == 0 || (x != catalog::di_zzRegeln && x != catalog::di_dokoRegeln)) return;
    TNetz* s = netz::session();
    if (s && s->isNetworkGame() && s->isActingHost()) s->sendGameInfo();
}

void install() {
    catalog::seams().zzRuleCheck = [](TOZKApplication& app, int32_t command) {
        installedApp = &app;
        zz_neuRegelCheck(app, command);
    };
    catalog::seams().dokoRuleCheck = [](TOZKApplication& app, int32_t command) {
        installedApp = &app;
        doko_neuRegelCheck(app, command);
    };

    // The session screen's option and seat lists, as the catalogue built them.
    netgame::RulesScreen screen;
    auto app = []() -> TOZKApplication* { return installedApp ? installedApp : Unit1::glapp; };
    screen.optionChoice = [app](int32_t k) {
        TOZKApplication* a = app();
        const int32_t s = catalog::di_netzwerkspiel;
        return a && k >= 1 && k <= 6 && a->isElement(s, catalog::netRuleLists[k])
                   ? a->getTopIndex(s, catalog::netRuleLists[k])
                   : 0;
    };
    screen.setOptionChoice = [app](int32_t k, int32_t choice) {
        TOZKApplication* a = app();
        const int32_t s = catalog::di_netzwerkspiel;
        if (a && k >= 1 && k <= 6 && a->isElement(s, catalog::netRuleLists[k]))
            a->setTopIndex(s, catalog::netRuleLists[k], choice);
    };
    screen.seatChoice = [app](int32_t seat) {
        TOZKApplication* a = app();
        const int32_t s = catalog::di_netzwerkspiel;
        return a && seat >= 1 && seat <= 8 && a->isElement(s, catalog::netSeatLevelLists[seat])
                   ? a->getTopIndex(s, catalog::netSeatLevelLists[seat])
                   : 0;
    };
    screen.setSeatChoice = [app](int32_t seat, int32_t choice) {
        TOZKApplication* a = app();
        const int32_t s = catalog::di_netzwerkspiel;
        if (a && seat >= 1 && seat <= 8 && a->isElement(s, catalog::netSeatLevelLists[seat]))
            a->setTopIndex(s, catalog::netSeatLevelLists[seat], choice);
    };
    screen.showGameName = [app](const std::string& name) {
        TOZKApplication* a = app();
        if (a && a->isDialog(catalog::di_netzwerkspiel)) a->setCaption(catalog::di_netzwerkspiel, 1, name, 0);
    };
    netgame::setScreen(screen);

    // The special rules read and write the rules dialogs.
    netgame::SpecialRulesDialogs dialogs;
    dialogs.readDoppelkopf = [] { doppelkopf::readOptions(); };
    dialogs.writeDoppelkopf = [app] {
        if (TOZKApplication* a = app())
            dokorules::write(*a, catalog::di_dokoRegeln, doppelkopf::dialogValuesOf());
    };
    dialogs.relayoutZibZib = [app] {
        if (TOZKApplication* a = app()) {
            zz_neuRegelCheck(*a, 12);
            zz_neuRegelCheck(*a, 13);
        }
    };
    netgame::setSpecialRulesDialogs(dialogs);

    // The network screens' routing hands the two dialogs to the agreement.
    dispatcher::Command before = dispatcher::commands().network;
    dispatcher::commands().network = [before](TOZKApplication& a, int32_t x, int32_t y) {
        installedApp = &a;
        if (x != 0 && (x == catalog::di_zzRegeln || x == catalog::di_dokoRegeln)) {
            onNetworkRulesDialog(a, x, y);
            return;
        }
        if (before) before(a, x, y);
    };
}

}  // namespace netrulesdialogs
