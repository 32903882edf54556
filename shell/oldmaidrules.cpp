// Old Maid's rules dialog as the game sees it.
#include "shell/oldmaidrules.h"

#include <string>

#include "controller/central.h"
#include "core/base/gameid.h"
#include "framework/ozkframework.h"
#include "games/drawdiscard/zibzib.h"
#include "games/gameoptions.h"
#include "shell/catalog/catalog.h"
#include "shell/catalog/rules_family.h"
#include "shell/rulesdialogs.h"

namespace oldmaidrules {

namespace {

TOZKFramework* installedApp = nullptr;

int32_t countList() {
    return rulesdialogs::tabs[gameid::kOldMaid].playerCountList;
}

void readOldMaid() {
    TOZKFramework* app = installedApp;
    if (app && app->isDialog(catalog::oldMaidRules.dialog))
        oldmaid::readOptionsFrom(valuesOf(*app, catalog::oldMaidRules.dialog));
}

// No option of the dialog depends on another: nothing to bring up to date.
void oldMaidChanged(int32_t, int32_t) {}

}  // namespace

oldmaid::DialogValues valuesOf(TOZKFramework& app, int32_t d) {
    const catalog::OldMaidRules& r = catalog::oldMaidRules;
    oldmaid::DialogValues v;
    v.playerCount = app.getTopIndex(d, countList());
    v.oldMaidCard = app.getTopIndex(d, r.oldMaidCard);
    v.drawFrom = app.getTopIndex(d, r.drawFrom);
    v.sameColourPairs = app.isChecked(d, r.suitsMatch) != 0;
    v.roundsText = app.getSelectedText(d, r.limits.rounds);
    v.pointsText = app.getSelectedText(d, r.limits.points);
    return v;
}

void write(TOZKFramework& app, int32_t d, const oldmaid::DialogValues& v) {
    if (!app.isDialog(d)) return;
    const catalog::OldMaidRules& r = catalog::oldMaidRules;
    auto setEntry = [&](int32_t e, int32_t entry) {
        const TOZKElement* el = app.element(d, e);
        if (!el) return;
        app.setTopIndex(d, e, entry >= 1 && entry <= el->Stringscount ? entry : el->Stringscount);
    };
    setEntry(countList(), v.playerCount);
    setEntry(r.oldMaidCard, v.oldMaidCard);
    setEntry(r.drawFrom, v.drawFrom);
    if (app.isElement(d, r.suitsMatch)) app.setChecked(d, r.suitsMatch, v.sameColourPairs ? 1 : 0);
}

void writeStandard(TOZKFramework& app, int32_t d) {
    if (!app.isDialog(d)) return;
    const catalog::OldMaidRules& r = catalog::oldMaidRules;
    const TOldMaidState saved = cg.gs.oldmaid;
    oldmaid::defaultOptions();
    oldmaid::DialogValues v = oldmaid::dialogValuesOf();
    const int32_t rounds = cg.gs.oldmaid.roundsLimit;
    cg.gs.oldmaid = saved;
    // The player count is no rule: the dialog keeps the one it shows, or four players.
    const int32_t shown = app.getTopIndex(d, countList());
    v.playerCount = shown >= 1 ? shown : 3;
    write(app, d, v);
    // A match ends by its games; the points list shows no limit.
    rulesdialogs::chooseLimit(app, d, r.limits.rounds, rounds);
    rulesdialogs::chooseLimit(app, d, r.limits.points, 99999);
    if (app.isElement(d, r.limits.roundsBox)) app.setChecked(d, r.limits.roundsBox, 1);
    if (app.isElement(d, r.limits.pointsBox)) app.setChecked(d, r.limits.pointsBox, 0);
}

void install(TOZKFramework& app) {
    installedApp = &app;
    gameoptions::setReader(gameid::kOldMaid, readOldMaid);
    gameoptions::setHandler(gameid::kOldMaid, oldMaidChanged);
    const int32_t d = catalog::oldMaidRules.dialog;
    if (!app.isDialog(d)) return;
    // A first start has no saved rules: blank lists would start a game without seats.
    if (app.isElement(d, catalog::oldMaidRules.oldMaidCard) &&
        app.getTopIndex(d, catalog::oldMaidRules.oldMaidCard) == 0)
        writeStandard(app, d);
    const int32_t level = rulesdialogs::tabs[gameid::kOldMaid].difficultyList;
    if (app.isElement(d, level) && app.getTopIndex(d, level) == 0) app.setTopIndex(d, level, 2);
}

void uninstall() {
    installedApp = nullptr;
    gameoptions::setReader(gameid::kOldMaid, nullptr);
    gameoptions::setHandler(gameid::kOldMaid, nullptr);
}

}  // namespace oldmaidrules
