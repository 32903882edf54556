// The rules dialogs of Rommé and Gin Rummy as the game sees them.
#include "shell/rommerules.h"

#include <string>

#include "controller/central.h"
#include "core/base/gameid.h"
#include "framework/ozkframework.h"
#include "games/drawdiscard/zibzib.h"
#include "games/gameoptions.h"
#include "shell/catalog/catalog.h"
#include "shell/catalog/rules_rummy.h"
#include "shell/rulesdialogs.h"

namespace rommerules {

namespace {

TOZKFramework* installedApp = nullptr;

int32_t countList() {
    return rulesdialogs::tabs[gameid::kRomme].playerCountList;
}

bool shown(int32_t d) {
    return installedApp && installedApp->isDialog(d);
}

void readRomme() {
    if (shown(catalog::rommeRules.dialog))
        romme::readRommeFrom(valuesOf(*installedApp, catalog::rommeRules.dialog));
}

void readGin() {
    if (shown(catalog::ginRummyRules.dialog))
        romme::readGinRummyFrom(ginValuesOf(*installedApp, catalog::ginRummyRules.dialog));
}

// The sort chosen in a dialog sorts the hand of its own game at once; a game of another kind
// (halted behind the menu) keeps its order, and the choice is read at the next start.
void applySort(int32_t d, int32_t e, bool gin) {
    if (gameid::running() != gameid::kRomme || (cg.gs.romme.variantGinRummy != 0) != gin) return;
    if (installedApp->isElement(d, e)) romme::setSortByRank(installedApp->getTopIndex(d, e) == 2);
}

// Rommé's handler: the sort at once, the first dealer within the seats and two decks from four
// players on ((0, 0) brings the whole dialog up to date, as before a page is shown).
void rommeChanged(int32_t element, int32_t direction) {
    const catalog::RommeRules& r = catalog::rommeRules;
    if (!shown(r.dialog)) return;
    TOZKFramework& app = *installedApp;
    applySort(r.dialog, r.sortOrder, false);
    const int32_t players = app.getTopIndex(r.dialog, countList()) + 1;
    if (element == 0 || element == r.firstDealer || element == countList())
        app.setTopIndex(r.dialog, r.firstDealer,
                        zibzib::dealerEntryAfterChange(app.getTopIndex(r.dialog, r.firstDealer), players,
                                                       direction > 0));
    if (element == 0 || element == r.decks || element == countList())
        app.setTopIndex(r.dialog, r.decks, romme::decksAfterChange(app.getTopIndex(r.dialog, r.decks), players));
}

// Gin Rummy's handler applies the sort choice and nothing else.
void ginChanged(int32_t, int32_t) {
    if (shown(catalog::ginRummyRules.dialog))
        applySort(catalog::ginRummyRules.dialog, catalog::ginRummyRules.sortOrder, true);
}

// The hand's sort chosen elsewhere shows in the game's dialog.
void writeSortList(bool gin, int32_t entry) {
    const int32_t d = gin ? catalog::ginRummyRules.dialog : catalog::rommeRules.dialog;
    const int32_t e = gin ? catalog::ginRummyRules.sortOrder : catalog::rommeRules.sortOrder;
    if (shown(d) && installedApp->isElement(d, e)) installedApp->setTopIndex(d, e, entry);
}

void setEntry(TOZKFramework& app, int32_t d, int32_t e, int32_t entry) {
    const TOZKElement* el = app.element(d, e);
    if (!el) return;
    app.setTopIndex(d, e, entry >= 1 && entry <= el->Stringscount ? entry : el->Stringscount);
}

void setBox(TOZKFramework& app, int32_t d, int32_t e, bool on) {
    if (app.isElement(d, e)) app.setChecked(d, e, on ? 1 : 0);
}

}  // namespace

romme::DialogValues valuesOf(TOZKFramework& app, int32_t d) {
    const catalog::RommeRules& r = catalog::rommeRules;
    romme::DialogValues v;
    v.playerCount = app.getTopIndex(d, countList());
    v.firstDealer = app.getTopIndex(d, r.firstDealer);
    v.nextDealer = app.getTopIndex(d, r.nextDealer);
    v.decks = app.getTopIndex(d, r.decks);
    v.scoring = app.getTopIndex(d, r.scoring);
    v.roundsText = app.getSelectedText(d, r.rounds);
    v.pointsText = app.getSelectedText(d, r.points);
    v.jokerText = app.getSelectedText(d, r.jokerValue);
    v.firstMeldText = app.getSelectedText(d, r.firstMeld);
    v.aroundCorner = app.isChecked(d, r.aroundTheCorner) != 0;
    v.duplicateSuits = app.isChecked(d, r.doubleSuits) != 0;
    v.layOffOnOthers = app.isChecked(d, r.layOffForeign) != 0;
    v.sortOrder = app.getTopIndex(d, r.sortOrder);
    return v;
}

romme::DialogValues ginValuesOf(TOZKFramework& app, int32_t d) {
    const catalog::GinRummyRules& r = catalog::ginRummyRules;
    romme::DialogValues v;
    v.playerCount = 1;
    v.roundsText = app.getSelectedText(d, r.rounds);
    v.pointsText = app.getSelectedText(d, r.points);
    v.sortOrder = app.getTopIndex(d, r.sortOrder);
    v.oklahoma = app.isChecked(d, r.oklahoma) != 0;
    v.layOffAtKnocker = app.isChecked(d, r.layOffOnKnock) != 0;
    v.layOffOnGin = app.isChecked(d, r.layOffOnGin) != 0;
    return v;
}

void write(TOZKFramework& app, int32_t d, const romme::DialogValues& v) {
    if (!app.isDialog(d)) return;
    const catalog::RommeRules& r = catalog::rommeRules;
    setEntry(app, d, countList(), v.playerCount);
    setEntry(app, d, r.firstDealer, v.firstDealer);
    setEntry(app, d, r.nextDealer, v.nextDealer);
    setEntry(app, d, r.decks, v.decks);
    setEntry(app, d, r.scoring, v.scoring);
    setEntry(app, d, r.sortOrder, v.sortOrder);
    rulesdialogs::chooseLimit(app, d, r.jokerValue, romme::parseLeadingNumber(v.jokerText));
    rulesdialogs::chooseLimit(app, d, r.firstMeld, romme::parseLeadingNumber(v.firstMeldText));
    setBox(app, d, r.aroundTheCorner, v.aroundCorner);
    setBox(app, d, r.doubleSuits, v.duplicateSuits);
    setBox(app, d, r.layOffForeign, v.layOffOnOthers);
}

void writeGin(TOZKFramework& app, int32_t d, const romme::DialogValues& v) {
    if (!app.isDialog(d)) return;
    const catalog::GinRummyRules& r = catalog::ginRummyRules;
    setEntry(app, d, r.sortOrder, v.sortOrder);
    setBox(app, d, r.oklahoma, v.oklahoma);
    setBox(app, d, r.layOffOnKnock, v.layOffAtKnocker);
    setBox(app, d, r.layOffOnGin, v.layOffOnGin);
}

namespace {

// The standard options of one game as the dialog shows them, the game's state left as it was.
romme::DialogValues standardValues(bool gin, int32_t& rounds) {
    const TRommeState saved = cg.gs.romme;
    const int32_t players = ::playerCount;
    romme::defaultOptions(gin);
    romme::DialogValues v = romme::dialogValuesOf(gin);
    rounds = cg.gs.romme.options.roundsLimit;
    cg.gs.romme = saved;
    ::playerCount = players;
    return v;
}

void writeLimits(TOZKFramework& app, int32_t d, int32_t roundsBox, int32_t roundsList, int32_t pointsBox,
                 int32_t pointsList, int32_t rounds) {
    // A single-player match ends by its games; the points list shows no limit.
    rulesdialogs::chooseLimit(app, d, roundsList, rounds);
    rulesdialogs::chooseLimit(app, d, pointsList, 99999);
    if (app.isElement(d, roundsBox)) app.setChecked(d, roundsBox, 1);
    if (app.isElement(d, pointsBox)) app.setChecked(d, pointsBox, 0);
}

}  // namespace

void writeStandard(TOZKFramework& app, int32_t d) {
    if (!app.isDialog(d)) return;
    const catalog::RommeRules& r = catalog::rommeRules;
    int32_t rounds = 0;
    romme::DialogValues v = standardValues(false, rounds);
    // The player count is no rule: the dialog keeps the one it shows, or four players.
    const int32_t shownCount = app.getTopIndex(d, countList());
    v.playerCount = shownCount >= 1 ? shownCount : 3;
    write(app, d, v);
    writeLimits(app, d, r.roundsBox, r.rounds, r.pointsBox, r.points, rounds);
}

void writeGinStandard(TOZKFramework& app, int32_t d) {
    if (!app.isDialog(d)) return;
    const catalog::GinRummyRules& r = catalog::ginRummyRules;
    int32_t rounds = 0;
    writeGin(app, d, standardValues(true, rounds));
    writeLimits(app, d, r.roundsBox, r.rounds, r.pointsBox, r.points, rounds);
}

void install(TOZKFramework& app) {
    installedApp = &app;
    gameoptions::setReader(gameid::kRomme, readRomme);
    gameoptions::setReader(gameid::kGinRummy, readGin);
    gameoptions::setHandler(gameid::kRomme, rommeChanged);
    gameoptions::setHandler(gameid::kGinRummy, ginChanged);
    romme::setSortListWriter(writeSortList);
    // A first start has no saved rules: blank lists would start a game without seats.
    const catalog::RommeRules& r = catalog::rommeRules;
    if (app.isDialog(r.dialog) && app.isElement(r.dialog, r.firstDealer) &&
        app.getTopIndex(r.dialog, r.firstDealer) == 0)
        writeStandard(app, r.dialog);
    const catalog::GinRummyRules& g = catalog::ginRummyRules;
    if (app.isDialog(g.dialog) && app.isElement(g.dialog, g.sortOrder) && app.getTopIndex(g.dialog, g.sortOrder) == 0)
        writeGinStandard(app, g.dialog);
    for (const int32_t game : {gameid::kRomme, gameid::kGinRummy}) {
        const int32_t d = catalog::dia_regeln[game];
        const int32_t level = rulesdialogs::tabs[game].difficultyList;
        if (app.isDialog(d) && app.isElement(d, level) && app.getTopIndex(d, level) == 0) app.setTopIndex(d, level, 2);
    }
}

void uninstall() {
    installedApp = nullptr;
    gameoptions::setReader(gameid::kRomme, nullptr);
    gameoptions::setReader(gameid::kGinRummy, nullptr);
    gameoptions::setHandler(gameid::kRomme, nullptr);
    gameoptions::setHandler(gameid::kGinRummy, nullptr);
    romme::setSortListWriter(nullptr);
}

}  // namespace rommerules
