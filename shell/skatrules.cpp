// Skat's rules dialogs as the game sees them.
#include "shell/skatrules.h"

#include <algorithm>
#include <string>

#include "controller/central.h"
#include "core/base/decimal.h"
#include "core/base/gameid.h"
#include "core/base/netseam.h"
#include "framework/ozkframework.h"
#include "games/gameoptions.h"
#include "games/skat_doko/skat.h"
#include "shell/catalog/catalog.h"
#include "shell/catalog/rules_skat.h"
#include "shell/rulesdialogs.h"

namespace skatrules {

namespace {

TOZKFramework* installedApp = nullptr;

int32_t rulesDialog() { return catalog::dia_regeln[gameid::kSkat]; }

bool checked(TOZKFramework& app, int32_t d, int32_t e) { return app.isElement(d, e) && app.isChecked(d, e) != 0; }

void check(TOZKFramework& app, int32_t d, int32_t e, bool on) {
    if (app.isElement(d, e)) app.setChecked(d, e, on ? 1 : 0);
}

// The first checked box of a row (1-based), 0 when none is.
template <int N>
int32_t chosen(TOZKFramework& app, int32_t d, const Arr1<int32_t, N>& boxes) {
    for (int32_t i = 1; i <= N; ++i)
        if (checked(app, d, boxes[i])) return i;
    return 0;
}

template <int N>
void choose(TOZKFramework& app, int32_t d, const Arr1<int32_t, N>& boxes, int32_t which) {
    for (int32_t i = 1; i <= N; ++i) check(app, d, boxes[i], i == which);
}

void readFromDialogs() {
    if (installedApp && installedApp->isDialog(rulesDialog())) cg.gs.skat.options = valuesOf(*installedApp);
}

void changed(int32_t, int32_t) {
    if (installedApp) refresh(*installedApp);
}

// Every element of a sub-dialog but its back button follows the switch.
void enableSubDialog(TOZKFramework& app, int32_t d, bool on) {
    if (!app.isDialog(d)) return;
    const TOZKDialog* dialog = app.dialog(d);
    for (int32_t e = 3; dialog && e <= dialog->count; ++e) app.setElementEnabled(d, e, on ? 1 : 0);
}

}  // namespace

TSkatOptions valuesOf(TOZKFramework& app) {
    const int32_t d = rulesDialog();
    const catalog::SkatRulesElements& s = catalog::skatRules;
    TSkatOptions o = cg.gs.skat.options;
    o.ruleSet = checked(app, d, s.ownRules) ? 0 : 1;
    o.scoringSystem = std::max(chosen(app, d, s.scoringBoxes), 1);
    o.ownGamesLimit = checked(app, d, s.roundsBoxes[4]) ? 1 : 0;
    const int32_t rounds = chosen(app, d, s.roundsBoxes);
    if (o.ownGamesLimit) {
        int32_t games = 0;
        const std::string typed = app.isElement(d, s.gamesEdit) ? app.getCaptionText(d, s.gamesEdit) : std::string();
        if (!typed.empty() && !decimal::parseInt32(typed, games)) games = 0;
        if (games > 200) {
            games = 200;
            app.setCaption(d, s.gamesEdit, "200", 0);
        }
        o.gamesLimit = std::max(games, 0);
    } else {
        o.gamesLimit = rounds == 1 ? 3 : rounds == 3 ? 72 : 36;
    }
    const int32_t dealer = chosen(app, d, s.dealerBoxes);
    o.firstDealer = dealer >= 1 && dealer <= 3 ? dealer : 0;
    o.rum = checked(app, d, s.withRum);
    o.spitze = checked(app, d, s.withSpitze);
    o.grand20 = checked(app, d, s.grandTwenty);
    o.grandBase = o.grand20 ? 20 : 24;
    o.kontraRe = checked(app, d, s.kontra);
    const int32_t k = catalog::di_kontra;
    const catalog::KontraElements& ke = catalog::kontraRules;
    o.kontraOnly = checked(app, k, ke.levelBoxes[1]);
    o.kontraAndRe = checked(app, k, ke.levelBoxes[2]);
    o.kontraFull = checked(app, k, ke.levelBoxes[3]);
    o.kontraAfterDeclaration = checked(app, k, ke.timingBoxes[1]);
    o.bockRamsch = checked(app, d, s.bockRamsch);
    const int32_t b = catalog::di_bockramsch;
    const catalog::BockRamschElements& be = catalog::bockRamschRules;
    o.bockRounds = app.isElement(b, be.bockRounds) ? std::clamp(app.getTopIndex(b, be.bockRounds), 1, 5) : 1;
    o.ramschRounds = app.isElement(b, be.ramschRounds) ? std::clamp(app.getTopIndex(b, be.ramschRounds), 1, 5) : 1;
    for (int32_t i = 1; i <= 8; ++i) o.triggers[i] = checked(app, b, be.triggerBoxes[i]);
    o.ramschWhenNobodyBids = checked(app, b, be.ramschWhenPassed);
    o.jacksMayBePushed = checked(app, b, be.ramschBoxes[1]);
    o.jungfrau = checked(app, b, be.ramschBoxes[2]);
    o.grandHand = checked(app, b, be.ramschBoxes[3]);
    o.durchmarsch = checked(app, b, be.ramschBoxes[4]);
    o.skatToMostPoints = checked(app, b, be.skatGoesBoxes[1]);
    o.money = checked(app, d, s.forMoney);
    o.moneyPerPoint = std::max(chosen(app, catalog::di_umgeld, catalog::moneyRules.rateBoxes), 1);
    return o;
}

void write(TOZKFramework& app, const TSkatOptions& o) {
    const int32_t d = rulesDialog();
    const catalog::SkatRulesElements& s = catalog::skatRules;
    check(app, d, s.iskoRules, o.ruleSet == 1);
    check(app, d, s.ownRules, o.ruleSet != 1);
    choose(app, d, s.scoringBoxes, std::clamp(o.scoringSystem, 1, 4));
    int32_t rounds = 4;
    if (!o.ownGamesLimit) rounds = o.gamesLimit == 3 ? 1 : o.gamesLimit == 36 ? 2 : o.gamesLimit == 72 ? 3 : 4;
    choose(app, d, s.roundsBoxes, rounds);
    if (rounds == 4 && app.isElement(d, s.gamesEdit)) app.setCaption(d, s.gamesEdit, std::to_string(o.gamesLimit), 0);
    choose(app, d, s.dealerBoxes, o.firstDealer >= 1 && o.firstDealer <= 3 ? o.firstDealer : 4);
    check(app, d, s.withRum, o.rum);
    check(app, d, s.withSpitze, o.spitze);
    check(app, d, s.grandTwenty, o.grand20);
    check(app, d, s.kontra, o.kontraRe);
    check(app, d, s.bockRamsch, o.bockRamsch);
    check(app, d, s.forMoney, o.money);
    const int32_t k = catalog::di_kontra;
    const catalog::KontraElements& ke = catalog::kontraRules;
    check(app, k, ke.levelBoxes[1], o.kontraOnly);
    check(app, k, ke.levelBoxes[2], o.kontraAndRe);
    check(app, k, ke.levelBoxes[3], o.kontraFull);
    check(app, k, ke.timingBoxes[1], o.kontraAfterDeclaration);
    check(app, k, ke.timingBoxes[2], !o.kontraAfterDeclaration);
    const int32_t b = catalog::di_bockramsch;
    const catalog::BockRamschElements& be = catalog::bockRamschRules;
    for (int32_t i = 1; i <= 8; ++i) check(app, b, be.triggerBoxes[i], o.triggers[i]);
    if (app.isElement(b, be.bockRounds)) app.setTopIndex(b, be.bockRounds, std::clamp(o.bockRounds, 1, 5));
    if (app.isElement(b, be.ramschRounds)) app.setTopIndex(b, be.ramschRounds, std::clamp(o.ramschRounds, 1, 5));
    check(app, b, be.ramschWhenPassed, o.ramschWhenNobodyBids);
    check(app, b, be.ramschBoxes[1], o.jacksMayBePushed);
    check(app, b, be.ramschBoxes[2], o.jungfrau);
    check(app, b, be.ramschBoxes[3], o.grandHand);
    check(app, b, be.ramschBoxes[4], o.durchmarsch);
    check(app, b, be.skatGoesBoxes[1], o.skatToMostPoints);
    check(app, b, be.skatGoesBoxes[2], !o.skatToMostPoints);
    choose(app, catalog::di_umgeld, catalog::moneyRules.rateBoxes, std::clamp(o.moneyPerPoint, 1, 4));
    refresh(app);
}

void refresh(TOZKFramework& app) {
    const int32_t d = rulesDialog();
    if (!app.isDialog(d)) return;
    const catalog::SkatRulesElements& s = catalog::skatRules;
    const TSkatOptions o = valuesOf(app);
    check(app, d, s.isko, skat::isStandardRules(o));
    const bool network = netseam::isNetworkGame();
    auto enable = [&](int32_t e, bool on) {
        if (app.isElement(d, e)) app.setElementEnabled(d, e, on ? 1 : 0);
    };
    enable(s.kontraOptions, o.kontraRe && !network);
    enable(s.bockRamschOptions, o.bockRamsch && !network);
    enable(s.moneyOptions, o.money && !network);
    enableSubDialog(app, catalog::di_kontra, o.kontraRe);
    enableSubDialog(app, catalog::di_bockramsch, o.bockRamsch);
    enableSubDialog(app, catalog::di_umgeld, o.money);
    const bool own = o.ownGamesLimit && !network;
    enable(s.gamesEdit, own);
    enable(s.gamesLabel, own);
}

void restoreStandard(TOZKFramework& app) {
    TSkatOptions o = valuesOf(app);
    o.rum = 0;
    o.spitze = 0;
    o.grand20 = 0;
    o.grandBase = 24;
    o.kontraRe = 0;
    o.bockRamsch = 0;
    o.scoringSystem = 1;
    write(app, o);
}

void writeStandard(TOZKFramework& app) {
    const TSkatOptions saved = cg.gs.skat.options;
    skat::defaultOptions();
    const TSkatOptions standard = cg.gs.skat.options;
    cg.gs.skat.options = saved;
    write(app, standard);
}

void install(TOZKFramework& app) {
    installedApp = &app;
    gameoptions::setReader(gameid::kSkat, readFromDialogs);
    gameoptions::setHandler(gameid::kSkat, changed);
    const int32_t d = rulesDialog();
    if (!app.isDialog(d)) return;
    // A first start has no saved rules: no length and no dealer chosen.
    const catalog::SkatRulesElements& s = catalog::skatRules;
    if (chosen(app, d, s.roundsBoxes) == 0 && chosen(app, d, s.dealerBoxes) == 0) writeStandard(app);
    const int32_t level = rulesdialogs::tabs[gameid::kSkat].difficultyList;
    if (app.isElement(d, level) && app.getTopIndex(d, level) == 0) app.setTopIndex(d, level, 2);
    refresh(app);
}

void uninstall() {
    installedApp = nullptr;
    gameoptions::setReader(gameid::kSkat, nullptr);
    gameoptions::setHandler(gameid::kSkat, nullptr);
}

}  // namespace skatrules
