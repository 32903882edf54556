// Canasta's rules dialog as the game sees it.
#include "shell/canastarules.h"

#include <string>

#include "controller/central.h"
#include "core/base/appseam.h"
#include "core/base/gameid.h"
#include "framework/ozkframework.h"
#include "games/gameoptions.h"
#include "shell/catalog/rules_canasta.h"
#include "shell/rulesdialogs.h"

namespace canastarules {

namespace {

TOZKFramework* installedApp = nullptr;

int32_t countList() {
    return rulesdialogs::tabs[gameid::kCanasta].playerCountList;
}

void readCanasta() {
    TOZKFramework* app = installedApp;
    if (app && app->isDialog(catalog::canastaRules.dialog))
        canasta::readOptionsFrom(valuesOf(*app, catalog::canastaRules.dialog));
}

void canastaChanged(int32_t element, int32_t direction) {
    TOZKFramework* app = installedApp;
    if (app) refresh(*app, catalog::canastaRules.dialog, element, direction);
}

}  // namespace

canasta::DialogValues valuesOf(TOZKFramework& app, int32_t d) {
    const catalog::CanastaRules& r = catalog::canastaRules;
    canasta::DialogValues v;
    v.playerCount = app.getTopIndex(d, countList());
    v.firstDealer = app.getTopIndex(d, r.firstDealer);
    v.nextDealer = app.getTopIndex(d, r.nextDealer);
    v.decks = app.getTopIndex(d, r.decks);
    v.roundsBox = app.isChecked(d, r.roundsBox) != 0;
    v.roundsText = app.getSelectedText(d, r.rounds);
    v.pointsText = app.getSelectedText(d, r.points);
    v.startCards = app.getTopIndex(d, r.startCards);
    v.drawCards = app.getTopIndex(d, r.drawCards);
    v.teams = app.isChecked(d, r.teams) != 0;
    v.wildCanastas = app.isChecked(d, r.wildCanastas) != 0;
    v.alwaysFrozen = app.isChecked(d, r.discardFrozen) != 0;
    v.negativeWithoutCanasta = app.isChecked(d, r.penaltyWithoutCanasta) != 0;
    v.redThreesPositive = app.isChecked(d, r.redThreesPositive) != 0;
    v.jokerValue = app.getCaptionText(d, r.jokerValue);
    v.goingOutBonus = app.getCaptionText(d, r.goingOutBonus);
    v.concealedBonus = app.getCaptionText(d, r.concealedBonus);
    v.redThreeBonus = app.getCaptionText(d, r.redThreeBonus);
    v.fourRedThreesBonus = app.getCaptionText(d, r.fourRedThreesBonus);
    v.mixedCanasta = app.getCaptionText(d, r.mixedCanasta);
    v.naturalCanasta = app.getCaptionText(d, r.naturalCanasta);
    v.wildCanasta = app.getCaptionText(d, r.wildCanasta);
    return v;
}

void write(TOZKFramework& app, int32_t d, const canasta::DialogValues& v) {
    if (!app.isDialog(d)) return;
    const catalog::CanastaRules& r = catalog::canastaRules;
    auto setEntry = [&](int32_t e, int32_t entry) {
        const TOZKElement* el = app.element(d, e);
        if (!el) return;
        app.setTopIndex(d, e, entry >= 1 && entry <= el->Stringscount ? entry : el->Stringscount);
    };
    auto setBox = [&](int32_t e, bool on) {
        if (app.isElement(d, e)) app.setChecked(d, e, on ? 1 : 0);
    };
    auto setText = [&](int32_t e, const std::string& text) {
        if (app.isElement(d, e)) app.setCaption(d, e, text, 0);
    };
    setEntry(countList(), v.playerCount);
    setEntry(r.firstDealer, v.firstDealer);
    setEntry(r.nextDealer, v.nextDealer);
    setEntry(r.decks, v.decks);
    setEntry(r.startCards, v.startCards);
    setEntry(r.drawCards, v.drawCards);
    setBox(r.teams, v.teams);
    setBox(r.wildCanastas, v.wildCanastas);
    setBox(r.discardFrozen, v.alwaysFrozen);
    setBox(r.penaltyWithoutCanasta, v.negativeWithoutCanasta);
    setBox(r.redThreesPositive, v.redThreesPositive);
    setText(r.jokerValue, v.jokerValue);
    setText(r.goingOutBonus, v.goingOutBonus);
    setText(r.concealedBonus, v.concealedBonus);
    setText(r.redThreeBonus, v.redThreeBonus);
    setText(r.fourRedThreesBonus, v.fourRedThreesBonus);
    setText(r.mixedCanasta, v.mixedCanasta);
    setText(r.naturalCanasta, v.naturalCanasta);
    setText(r.wildCanasta, v.wildCanasta);
}

namespace {

// The standard options as the dialog shows them, the player count left to the caller.
canasta::DialogValues standardValues() {
    canasta::DialogValues v;
    v.firstDealer = 1;
    v.nextDealer = 1;
    v.decks = 2;
    v.startCards = 1;
    v.drawCards = 1;
    v.jokerValue = "50";
    v.goingOutBonus = "100";
    v.concealedBonus = "200";
    v.redThreeBonus = "100";
    v.fourRedThreesBonus = "800";
    v.mixedCanasta = "300";
    v.naturalCanasta = "500";
    v.wildCanasta = "1000";
    return v;
}

}  // namespace

void writeStandard(TOZKFramework& app, int32_t d) {
    if (!app.isDialog(d)) return;
    const catalog::CanastaRules& r = catalog::canastaRules;
    canasta::DialogValues v = standardValues();
    // The player count is no rule: the dialog keeps the one it shows, or four players.
    const int32_t shown = app.getTopIndex(d, countList());
    v.playerCount = shown >= 1 ? shown : 3;
    write(app, d, v);
    // A match to 5000 points; the rounds list shows no limit.
    rulesdialogs::chooseLimit(app, d, r.rounds, 99999);
    rulesdialogs::chooseLimit(app, d, r.points, 5000);
    if (app.isElement(d, r.roundsBox)) app.setChecked(d, r.roundsBox, 0);
    if (app.isElement(d, r.pointsBox)) app.setChecked(d, r.pointsBox, 1);
    refresh(app, d, 0, 0);
}

void writeStandardScoring(TOZKFramework& app, int32_t d) {
    if (!app.isDialog(d)) return;
    const catalog::CanastaRules& r = catalog::canastaRules;
    const canasta::DialogValues v = standardValues();
    auto setText = [&](int32_t e, const std::string& text) {
        if (app.isElement(d, e)) app.setCaption(d, e, text, 0);
    };
    setText(r.jokerValue, v.jokerValue);
    setText(r.goingOutBonus, v.goingOutBonus);
    setText(r.concealedBonus, v.concealedBonus);
    setText(r.redThreeBonus, v.redThreeBonus);
    setText(r.fourRedThreesBonus, v.fourRedThreesBonus);
    setText(r.mixedCanasta, v.mixedCanasta);
    setText(r.naturalCanasta, v.naturalCanasta);
    setText(r.wildCanasta, v.wildCanasta);
}

void refresh(TOZKFramework& app, int32_t d, int32_t element, int32_t direction) {
    const catalog::CanastaRules& r = catalog::canastaRules;
    if (!app.isDialog(d)) return;
    const bool all = element == 0 || element == countList();
    const int32_t players = app.getTopIndex(d, countList()) + 1;
    if (all || element == r.firstDealer)
        app.setTopIndex(d, r.firstDealer,
                        canasta::firstDealerAfterChange(app.getTopIndex(d, r.firstDealer), players, direction > 0));
    if (all || element == r.decks) app.setTopIndex(d, r.decks, canasta::deckEntryFor(app.getTopIndex(d, r.decks), players));
    if (all || element == r.teams) {
        const bool possible = canasta::teamsPossible(players);
        app.setElementEnabled(d, r.teams, possible && gameMode == 0 ? 1 : 0);
        if (!possible) app.setChecked(d, r.teams, 0);
    }
    // The wild canastas' value is fixed; its caption stays readable.
    app.setElementEnabled(d, r.wildCanasta, 0);
    app.setElementEnabled(d, r.wildCanasta - 1, 1);
}

void install(TOZKFramework& app) {
    installedApp = &app;
    gameoptions::setReader(gameid::kCanasta, readCanasta);
    gameoptions::setHandler(gameid::kCanasta, canastaChanged);
    const int32_t d = catalog::canastaRules.dialog;
    if (!app.isDialog(d)) return;
    // A first start has no saved rules: blank lists would start a game without seats.
    if (app.isElement(d, catalog::canastaRules.firstDealer) && app.getTopIndex(d, catalog::canastaRules.firstDealer) == 0)
        writeStandard(app, d);
    const int32_t level = rulesdialogs::tabs[gameid::kCanasta].difficultyList;
    if (app.isElement(d, level) && app.getTopIndex(d, level) == 0) app.setTopIndex(d, level, 2);
}

void uninstall() {
    installedApp = nullptr;
    gameoptions::setReader(gameid::kCanasta, nullptr);
    gameoptions::setHandler(gameid::kCanasta, nullptr);
}

}  // namespace canastarules
