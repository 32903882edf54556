// Poker's rules dialog as the game sees it.
#include "shell/pokerrules.h"

#include <string>

#include "controller/central.h"
#include "core/base/appseam.h"
#include "core/base/gameid.h"
#include "core/base/textseam.h"
#include "framework/ozkapp.h"
#include "games/casino/pokerchips.h"
#include "games/gameoptions.h"
#include "shell/cardtextures.h"
#include "shell/catalog/rules_poker.h"
#include "shell/helpviews.h"
#include "shell/highscoreview.h"
#include "shell/rulesdialogs.h"

namespace pokerrules {

namespace {

TOZKApplication* installedApp = nullptr;

constexpr int32_t kStacks[4] = {100, 200, 400, 800};
constexpr int32_t kBigBlinds[3] = {2, 4, 10};

int32_t dialog() {
    return catalog::pokerRules.dialog;
}

int32_t countList() {
    return rulesdialogs::tabs[gameid::kPoker].playerCountList;
}

void readPoker() {
    TOZKApplication* app = installedApp;
    if (app && app->isDialog(dialog())) poker::readOptionsFrom(valuesOf(*app, dialog()));
}

void pokerChanged(int32_t, int32_t) {
    if (installedApp) refresh(*installedApp, dialog());
}

bool checked(TOZKFramework& app, int32_t d, int32_t e) {
    return app.isElement(d, e) && app.isChecked(d, e) != 0;
}

// English names: the check box, and always in the English program (which hides the box).
bool englishTerms(TOZKFramework& app, int32_t d) {
    return checked(app, d, catalog::pokerRules.englishTerms) || textseam::isEnglish();
}

// Poker's words in help and table texts: the running match's language, else the dialog's.
bool germanWords() {
    if (gameid::running() == gameid::kPoker && gameMode != 0) return poker::isGermanText();
    TOZKApplication* app = installedApp;
    return app ? !englishTerms(*app, dialog()) : !textseam::isEnglish();
}

int32_t entry(TOZKFramework& app, int32_t d, int32_t e, int32_t fallback) {
    if (!app.isElement(d, e)) return fallback;
    const int32_t top = app.getTopIndex(d, e);
    return top >= 1 ? top : fallback;
}

void choose(TOZKFramework& app, int32_t d, int32_t e, int32_t value) {
    const TOZKElement* el = app.isElement(d, e) ? app.element(d, e) : nullptr;
    if (!el) return;
    app.setTopIndex(d, e, value >= 1 && value <= el->Stringscount ? value : el->Stringscount);
}

// A list's entries anew, keeping the chosen entry.
void refill(TOZKFramework& app, int32_t d, int32_t e, const std::vector<std::string>& texts) {
    if (!app.isElement(d, e)) return;
    const int32_t chosen = app.getTopIndex(d, e);
    app.setCurrentDialog(d);
    app.resetList(d, e, 0);
    for (const std::string& t : texts)
        app._addstring(e, t, 0);
    choose(app, d, e, chosen >= 1 ? chosen : 1);
}

// The English program names hands and actions in English whatever the box says: there it would
// offer a choice that does not exist, so only the German program shows it.
void showEnglishTermsBox(TOZKFramework& app, int32_t d) {
    const int32_t e = catalog::pokerRules.englishTerms;
    if (app.isElement(d, e)) app.setElementShown(d, e, textseam::isEnglish() ? 0 : 1);
}

}  // namespace

poker::DialogValues valuesOf(TOZKFramework& app, int32_t d) {
    const catalog::PokerRules& r = catalog::pokerRules;
    poker::DialogValues v;
    v.players = entry(app, d, countList(), 5) + 1;
    v.currency = entry(app, d, r.currency, 2);
    v.startingStack = entry(app, d, r.startingStack, 2);
    v.blinds = entry(app, d, r.blinds, 1);
    v.interval = entry(app, d, r.blindInterval, 3);
    v.speed = entry(app, d, r.foldedSpeed, 1);
    v.englishTerms = englishTerms(app, d);
    v.abbreviations = checked(app, d, r.abbreviations);
    return v;
}

void write(TOZKFramework& app, int32_t d, const poker::DialogValues& v) {
    if (!app.isDialog(d)) return;
    const catalog::PokerRules& r = catalog::pokerRules;
    choose(app, d, countList(), v.players - 1);
    choose(app, d, r.currency, v.currency);
    choose(app, d, r.startingStack, v.startingStack);
    choose(app, d, r.blinds, v.blinds);
    choose(app, d, r.blindInterval, v.interval);
    choose(app, d, r.foldedSpeed, v.speed);
    if (app.isElement(d, r.englishTerms)) app.setChecked(d, r.englishTerms, v.englishTerms ? 1 : 0);
    if (app.isElement(d, r.abbreviations)) app.setChecked(d, r.abbreviations, v.abbreviations ? 1 : 0);
}

void refresh(TOZKFramework& app, int32_t d) {
    if (!app.isDialog(d)) return;
    const catalog::PokerRules& r = catalog::pokerRules;
    TPokerState& p = poker::state();
    // The money texts follow the currency the list shows now, and so do the chip pictures.
    const int32_t currency = entry(app, d, r.currency, 2);
    if (currency != p.currencyMode) {
        p.currencyMode = currency;
        // The chip pictures are the window's (a headless framework has none).
        if (auto* window = dynamic_cast<TOZKApplication*>(&app)) cardtextures::pk_loadchips(*window);
    }
    std::vector<std::string> stacks;
    for (const int32_t s : kStacks)
        stacks.push_back(pokerchips::moneyText(s, false));
    refill(app, d, r.startingStack, stacks);
    std::vector<std::string> blinds;
    for (const int32_t b : kBigBlinds)
        blinds.push_back(pokerchips::moneyText(b, false) + " (B), " + pokerchips::moneyText(b / 2, false) + " (S)");
    refill(app, d, r.blinds, blinds);
    // The hand names' options take effect at once, also in a running hand.
    const bool wasGerman = p.germanText != 0;
    p.handNameMode = checked(app, d, r.abbreviations) ? 2 : 3;
    p.speed = entry(app, d, r.foldedSpeed, 1);
    p.germanText = englishTerms(app, d) ? 0 : 1;
    // The English program keeps the box's translated caption.
    if (app.isElement(d, r.abbreviations) && !textseam::isEnglish())
        app.setCaption(d, r.abbreviations,
                       p.germanText ? "Abkürzungen verwenden (z.B. \"Paar K\" statt \"Paar König\")"
                                    : "Abkürzungen verwenden (z.B. \"Paar K\" statt \"Pair King\")",
                       0);
    if (wasGerman != (p.germanText != 0) && gameid::running() == gameid::kPoker && cg.gs.bl.pendingDecision == 98)
        cg.showBlender(98);
    showEnglishTermsBox(app, d);
    // The rules of a match are fixed once it runs, and a preset's values stay as the preset has them.
    const bool open = !poker::presetButtons && gameMode == 0;
    for (const int32_t e : {r.startingStack, r.blinds, r.blindInterval, r.currency})
        if (app.isElement(d, e)) app.setElementEnabled(d, e, open ? 1 : 0);
    // The names and the speed may change at any time (the general enabling leaves them to Poker).
    for (const int32_t e : {r.englishTerms - 1, r.englishTerms, r.abbreviations, r.foldedSpeed - 1, r.foldedSpeed})
        if (e > 0 && app.isElement(d, e)) app.setElementEnabled(d, e, 1);
}

void writeStandard(TOZKFramework& app, int32_t d) {
    if (!app.isDialog(d)) return;
    const TPokerState saved = poker::state();
    const int32_t players = cg.playerCount, tablePlayers = ::playerCount;
    poker::defaultOptions();
    poker::DialogValues v = poker::showOptions();
    v.players = 6;
    poker::state() = saved;
    cg.playerCount = players;
    ::playerCount = tablePlayers;
    write(app, d, v);
}

void install(TOZKApplication& app) {
    installedApp = &app;
    gameoptions::setReader(gameid::kPoker, readPoker);
    gameoptions::setHandler(gameid::kPoker, pokerChanged);
    helpviews::setPokerGermanText(germanWords);
    highscoreview::pokerEntryText = poker::highscoreEntryText;
    const int32_t d = dialog();
    if (!app.isDialog(d)) return;
    // A first start has no saved rules: show the standard ones.
    if (app.isElement(d, catalog::pokerRules.startingStack) && app.getTopIndex(d, catalog::pokerRules.startingStack) == 0)
        writeStandard(app, d);
    showEnglishTermsBox(app, d);
    const int32_t level = rulesdialogs::tabs[gameid::kPoker].difficultyList;
    if (app.isElement(d, level) && app.getTopIndex(d, level) == 0) app.setTopIndex(d, level, 2);
}

void uninstall() {
    installedApp = nullptr;
    gameoptions::setReader(gameid::kPoker, nullptr);
    gameoptions::setHandler(gameid::kPoker, nullptr);
    helpviews::setPokerGermanText(nullptr);
    highscoreview::pokerEntryText = nullptr;
}

}  // namespace pokerrules
