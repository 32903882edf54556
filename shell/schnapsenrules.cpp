// The rules dialogs of Schnapsen and Sechsundsechzig as the game sees them.
#include "shell/schnapsenrules.h"

#include <string>

#include "controller/central.h"
#include "core/base/gameid.h"
#include "framework/ozkframework.h"
#include "games/gameoptions.h"
#include "games/tricks/schnapsenki.h"
#include "shell/catalog/panels.h"
#include "shell/catalog/rules_schnapsen.h"
#include "shell/rulesdialogs.h"

namespace schnapsenrules {

namespace {

TOZKFramework* installedApp = nullptr;

const catalog::SchnapsenRules& rulesOf(int32_t d) {
    return d == catalog::sechsundsechzigRules.dialog ? catalog::sechsundsechzigRules : catalog::schnapsenRules;
}

// Chooses the entry that names the same number as text ("7 Punkte" is "7 points" in English,
// "Keine Grenze" and "No limit" name none); false (nothing changed) when no entry does.
bool chooseEntry(TOZKFramework& app, int32_t d, int32_t e, const std::string& text) {
    const TOZKElement* el = app.element(d, e);
    if (!el) return false;
    const int32_t wanted = schnapsen::parseLeadingNumber(text);
    for (int32_t i = 1; i <= el->Stringscount; ++i)
        if (schnapsen::parseLeadingNumber(app.getListEntry(d, e, i)) == wanted) {
            app.setTopIndex(d, e, i);
            return true;
        }
    return false;
}

void readOptions() {
    TOZKFramework* app = installedApp;
    const int32_t d = cg.gs.schnapsen.variant66 ? catalog::sechsundsechzigRules.dialog : catalog::schnapsenRules.dialog;
    if (app && app->isDialog(d))
        schnapsen::readOptionsFrom(valuesOf(*app, d));
    else
        schnapsen::readOptionsFrom(schnapsen::standardOptions());
}

void showStatus(const std::string& text) {
    TOZKFramework* app = installedApp;
    if (app && app->isElement(catalog::di_infopanel, catalog::infoPanelStatus))
        app->setCaption(catalog::di_infopanel, catalog::infoPanelStatus, text, 0);
}

}  // namespace

schnapsen::DialogValues valuesOf(TOZKFramework& app, int32_t d) {
    const catalog::SchnapsenRules& r = rulesOf(d);
    schnapsen::DialogValues v;
    v.bummerlText = app.getSelectedText(d, r.bummerl);
    v.pointsText = app.getSelectedText(d, r.pointsPerBummerl);
    v.closing = app.isChecked(d, r.closing) != 0;
    v.exchange = app.isChecked(d, r.trumpExchange) != 0;
    return v;
}

void write(TOZKFramework& app, int32_t d, const schnapsen::DialogValues& v) {
    if (!app.isDialog(d)) return;
    const catalog::SchnapsenRules& r = rulesOf(d);
    chooseEntry(app, d, r.bummerl, v.bummerlText);
    chooseEntry(app, d, r.pointsPerBummerl, v.pointsText);
    if (app.isElement(d, r.closing)) app.setChecked(d, r.closing, v.closing ? 1 : 0);
    if (app.isElement(d, r.trumpExchange)) app.setChecked(d, r.trumpExchange, v.exchange ? 1 : 0);
}

void writeStandard(TOZKFramework& app, int32_t d) {
    write(app, d, schnapsen::standardOptions());
}

void install(TOZKFramework& app) {
    installedApp = &app;
    gameoptions::setReader(gameid::kSchnapsen, readOptions);
    schnapsenki::Display display;
    display.showStatus = showStatus;
    display.debug = [] { return installedApp && installedApp->appopt.debugView != 0; };
    schnapsenki::setDisplay(display);
    for (int32_t game : {gameid::kSchnapsen, gameid::kSechsundsechzig}) {
        const int32_t d = game == gameid::kSchnapsen ? catalog::schnapsenRules.dialog : catalog::sechsundsechzigRules.dialog;
        if (!app.isDialog(d)) continue;
        const catalog::SchnapsenRules& r = rulesOf(d);
        // A first start has no saved rules: an unchosen list would start a match of no length.
        if (app.isElement(d, r.bummerl) && app.getTopIndex(d, r.bummerl) == 0) writeStandard(app, d);
        const int32_t level = rulesdialogs::tabs[game].difficultyList;
        if (app.isElement(d, level) && app.getTopIndex(d, level) == 0) app.setTopIndex(d, level, 2);
    }
}

void uninstall() {
    installedApp = nullptr;
    gameoptions::setReader(gameid::kSchnapsen, nullptr);
    schnapsenki::setDisplay(schnapsenki::Display());
}

}  // namespace schnapsenrules
