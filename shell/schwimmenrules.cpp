// Schwimmen's rules dialog as the game sees it.
#include "shell/schwimmenrules.h"

#include <string>

#include "controller/central.h"
#include "controller/shellseam.h"
#include "core/base/gameid.h"
#include "framework/ozkframework.h"
#include "games/drawdiscard/zibzib.h"
#include "games/gameoptions.h"
#include "shell/catalog/catalog.h"
#include "shell/catalog/dialoghelpers.h"
#include "shell/catalog/rules_schwimmen.h"
#include "shell/rulesdialogs.h"

namespace schwimmenrules {

namespace {

TOZKFramework* installedApp = nullptr;

int32_t countList() {
    return rulesdialogs::tabs[gameid::kSchwimmen].playerCountList;
}

void readSchwimmen() {
    TOZKFramework* app = installedApp;
    if (app && app->isDialog(catalog::schwimmenRules.dialog))
        schwimmen::readOptionsFrom(valuesOf(*app, catalog::schwimmenRules.dialog));
}

// The change handler: the dealer stays within the player count ((0, 0) brings the whole dialog
// up to date, as before a page is shown).
void schwimmenChanged(int32_t element, int32_t direction) {
    TOZKFramework* app = installedApp;
    const catalog::SchwimmenRules& r = catalog::schwimmenRules;
    if (!app || !app->isDialog(r.dialog)) return;
    if (element != 0 && element != r.dealer && element != countList()) return;
    const int32_t players = app->getTopIndex(r.dialog, countList()) + 1;
    app->setTopIndex(
        r.dialog, r.dealer,
        zibzib::dealerEntryAfterChange(app->getTopIndex(r.dialog, r.dealer), players, direction > 0));
}

}  // namespace

schwimmen::DialogValues valuesOf(TOZKFramework& app, int32_t d) {
    const catalog::SchwimmenRules& r = catalog::schwimmenRules;
    schwimmen::DialogValues v;
    v.dealer = app.getTopIndex(d, r.dealer);
    v.playerCount = app.getTopIndex(d, countList());
    v.scoring = app.getTopIndex(d, r.scoring);
    v.threeOfAKind = app.isChecked(d, r.threeOfAKind) != 0;
    v.swapAll = app.isChecked(d, r.swapAll) != 0;
    v.roundsText = app.getSelectedText(d, r.rounds);
    v.pointsText = app.getSelectedText(d, r.points);
    return v;
}

void write(TOZKFramework& app, int32_t d, const schwimmen::DialogValues& v) {
    if (!app.isDialog(d)) return;
    const catalog::SchwimmenRules& r = catalog::schwimmenRules;
    auto setEntry = [&](int32_t e, int32_t entry) {
        const TOZKElement* el = app.element(d, e);
        if (!el) return;
        app.setTopIndex(d, e, entry >= 1 && entry <= el->Stringscount ? entry : el->Stringscount);
    };
    auto setBox = [&](int32_t e, bool on) {
        if (app.isElement(d, e)) app.setChecked(d, e, on ? 1 : 0);
    };
    setEntry(r.dealer, v.dealer);
    setEntry(countList(), v.playerCount);
    setEntry(r.scoring, v.scoring);
    setBox(r.threeOfAKind, v.threeOfAKind);
    setBox(r.swapAll, v.swapAll);
}

void writeStandard(TOZKFramework& app, int32_t d) {
    if (!app.isDialog(d)) return;
    const catalog::SchwimmenRules& r = catalog::schwimmenRules;
    const TSchwimmenState saved = cg.gs.schwimmen;
    schwimmen::defaultOptions();
    schwimmen::DialogValues v = schwimmen::dialogValuesOf();
    const int32_t rounds = cg.gs.schwimmen.roundsLimit;
    cg.gs.schwimmen = saved;
    // The player count is no rule: the dialog keeps the one it shows, or four players.
    const int32_t shown = app.getTopIndex(d, countList());
    v.playerCount = shown >= 1 ? shown : 3;
    write(app, d, v);
    // A single-player match ends by its games; the points list shows no limit.
    rulesdialogs::chooseLimit(app, d, r.rounds, rounds);
    rulesdialogs::chooseLimit(app, d, r.points, 99999);
    if (app.isElement(d, r.roundsBox)) app.setChecked(d, r.roundsBox, 1);
    if (app.isElement(d, r.pointsBox)) app.setChecked(d, r.pointsBox, 0);
}

void install(TOZKFramework& app) {
    installedApp = &app;
    gameoptions::setReader(gameid::kSchwimmen, readSchwimmen);
    gameoptions::setHandler(gameid::kSchwimmen, schwimmenChanged);
    // The info panel's knock and pass marks are the shell's pictures, placed where Zib-Zib's
    // icons stand.
    shellseam::Services services = shellseam::services();
    services.markPicture = [](int32_t mark) {
        if (mark == shellseam::kMarkKnock) return catalog::textures.klopf;
        if (mark == shellseam::kMarkPass) return catalog::textures.schieb;
        return 0;
    };
    if (!services.placeStatusIcons) services.placeStatusIcons = [] { Unit1::zzswIconPos(); };
    shellseam::setServices(services);
    const int32_t d = catalog::schwimmenRules.dialog;
    if (!app.isDialog(d)) return;
    // A first start has no saved rules: blank lists would start a game without seats.
    if (app.isElement(d, catalog::schwimmenRules.dealer) &&
        app.getTopIndex(d, catalog::schwimmenRules.dealer) == 0)
        writeStandard(app, d);
    const int32_t level = rulesdialogs::tabs[gameid::kSchwimmen].difficultyList;
    if (app.isElement(d, level) && app.getTopIndex(d, level) == 0) app.setTopIndex(d, level, 2);
}

void uninstall() {
    installedApp = nullptr;
    gameoptions::setReader(gameid::kSchwimmen, nullptr);
    gameoptions::setHandler(gameid::kSchwimmen, nullptr);
}

}  // namespace schwimmenrules
