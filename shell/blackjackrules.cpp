// The rules dialogs of Blackjack and "17 und 4" as the game sees them.
#include "shell/blackjackrules.h"

#include <string>
#include <vector>

#include "controller/central.h"
#include "core/base/appseam.h"
#include "core/base/gameid.h"
#include "framework/ozkapp.h"
#include "games/casino/pokerchips.h"
#include "games/gameoptions.h"
#include "shell/cardtextures.h"
#include "shell/catalog/rules_blackjack.h"
#include "shell/rulesdialogs.h"

namespace blackjackrules {

namespace {

TOZKApplication* installedApp = nullptr;

constexpr int32_t kStartMoney[4] = {100, 200, 400, 800};

bool isSeventeenAndFour(int32_t d) { return d != 0 && d == catalog::siebzehnUndVierRules.dialog; }

const catalog::BlackjackRules& rulesOf(int32_t d) {
    return isSeventeenAndFour(d) ? catalog::siebzehnUndVierRules : catalog::blackjackRules;
}

int32_t gameOf(int32_t d) { return isSeventeenAndFour(d) ? gameid::kSiebzehnUndVier : gameid::kBlackjack; }

bool checked(TOZKFramework& app, int32_t d, int32_t e) { return e != 0 && app.isElement(d, e) && app.isChecked(d, e) != 0; }

void check(TOZKFramework& app, int32_t d, int32_t e, bool on) {
    if (e != 0 && app.isElement(d, e)) app.setChecked(d, e, on ? 1 : 0);
}

int32_t entry(TOZKFramework& app, int32_t d, int32_t e, int32_t fallback) {
    if (e == 0 || !app.isElement(d, e)) return fallback;
    const int32_t top = app.getTopIndex(d, e);
    return top >= 1 ? top : fallback;
}

void choose(TOZKFramework& app, int32_t d, int32_t e, int32_t value) {
    const TOZKElement* el = e != 0 && app.isElement(d, e) ? app.element(d, e) : nullptr;
    if (!el) return;
    app.setTopIndex(d, e, value >= 1 && value <= el->Stringscount ? value : el->Stringscount);
}

// Chooses the rounds entry that names the same number of rounds as text (the list's words are
// the program language's).
bool chooseRounds(TOZKFramework& app, int32_t d, int32_t e, const std::string& text) {
    const TOZKElement* el = e != 0 && app.isElement(d, e) ? app.element(d, e) : nullptr;
    if (!el) return false;
    const int32_t rounds = blackjack::roundsOfText(text);
    for (int32_t i = 1; i <= el->Stringscount; ++i)
        if (blackjack::roundsOfText(app.getListEntry(d, e, i)) == rounds) {
            app.setTopIndex(d, e, i);
            return true;
        }
    return false;
}

// A list's entries anew, keeping the chosen entry.
void refill(TOZKFramework& app, int32_t d, int32_t e, const std::vector<std::string>& texts) {
    if (e == 0 || !app.isElement(d, e)) return;
    const int32_t chosen = app.getTopIndex(d, e);
    app.setCurrentDialog(d);
    app.resetList(d, e, 0);
    for (const std::string& t : texts)
        app._addstring(e, t, 0);
    choose(app, d, e, chosen >= 1 ? chosen : 1);
}

void readBlackjack() {
    TOZKApplication* app = installedApp;
    const int32_t d = cg.gs.blackjack.seventeenAndFour ? catalog::siebzehnUndVierRules.dialog
                                                       : catalog::blackjackRules.dialog;
    if (app && app->isDialog(d))
        blackjack::readOptionsFrom(valuesOf(*app, d));
    else
        blackjack::readOptionsFrom(blackjack::standardOptions(cg.gs.blackjack.seventeenAndFour != 0));
}

void blackjackChanged(int32_t, int32_t) {
    TOZKApplication* app = installedApp;
    if (!app) return;
    for (int32_t d : {catalog::blackjackRules.dialog, catalog::siebzehnUndVierRules.dialog})
        if (app->isDialog(d)) refresh(*app, d);
}

}  // namespace

blackjack::DialogValues valuesOf(TOZKFramework& app, int32_t d) {
    const catalog::BlackjackRules& r = rulesOf(d);
    const blackjack::DialogValues standard = blackjack::standardOptions(isSeventeenAndFour(d));
    blackjack::DialogValues v;
    v.players = entry(app, d, rulesdialogs::tabs[gameOf(d)].playerCountList, standard.players - 1) + 1;
    v.roundsText = r.rounds != 0 && app.isElement(d, r.rounds) ? app.getSelectedText(d, r.rounds) : standard.roundsText;
    v.currency = entry(app, d, r.currency, standard.currency);
    v.startMoney = entry(app, d, r.startMoney, standard.startMoney);
    v.minBet = entry(app, d, r.minBet, standard.minBet);
    v.maxBet = entry(app, d, r.maxBet, standard.maxBet);
    v.decks = entry(app, d, r.decks, standard.decks);
    v.secondCard = entry(app, d, r.secondCard, standard.secondCard);
    v.dealerStandsSoft17 = checked(app, d, r.dealerStandsSoft17);
    v.shuffleEveryGame = checked(app, d, r.shuffleEveryGame);
    v.doubling = checked(app, d, r.doubling);
    v.dealerChange = entry(app, d, r.dealerChange, standard.dealerChange);
    v.twoAcesDouble = checked(app, d, r.twoAcesDouble);
    return v;
}

void write(TOZKFramework& app, int32_t d, const blackjack::DialogValues& v) {
    if (!app.isDialog(d)) return;
    const catalog::BlackjackRules& r = rulesOf(d);
    choose(app, d, rulesdialogs::tabs[gameOf(d)].playerCountList, v.players - 1);
    chooseRounds(app, d, r.rounds, v.roundsText);
    choose(app, d, r.currency, v.currency);
    choose(app, d, r.startMoney, v.startMoney);
    choose(app, d, r.minBet, v.minBet);
    choose(app, d, r.maxBet, v.maxBet);
    choose(app, d, r.decks, v.decks);
    choose(app, d, r.secondCard, v.secondCard);
    choose(app, d, r.dealerChange, v.dealerChange);
    check(app, d, r.dealerStandsSoft17, v.dealerStandsSoft17);
    check(app, d, r.shuffleEveryGame, v.shuffleEveryGame);
    check(app, d, r.doubling, v.doubling);
    check(app, d, r.twoAcesDouble, v.twoAcesDouble);
}

namespace {

// The start money and bet lists as money texts of the currency the options hold now.
void refillMoneyLists(TOZKFramework& app, int32_t d) {
    const catalog::BlackjackRules& r = rulesOf(d);
    const bool alt = isSeventeenAndFour(d);
    std::vector<std::string> money;
    for (const int32_t m : kStartMoney)
        money.push_back(pokerchips::moneyText(m, false));
    refill(app, d, r.startMoney, money);
    std::vector<std::string> minBets, maxBets;
    for (int32_t i = 1; i <= (alt ? 5 : 6); ++i) {
        minBets.push_back(pokerchips::moneyText(blackjack::minBetOption(i, alt, 0), false));
        const int32_t m = blackjack::maxBetOption(i, alt, 0);
        maxBets.push_back(m == blackjack::kUnlimitedBet ? app.getFragment("f_unbegrenzt")
                                                        : pokerchips::moneyText(m, false));
    }
    refill(app, d, r.minBet, minBets);
    refill(app, d, r.maxBet, maxBets);
}

}  // namespace

void refresh(TOZKFramework& app, int32_t d) {
    if (!app.isDialog(d)) return;
    TBlackjackState& s = cg.gs.blackjack;
    // The money texts follow the currency the list shows now, and so do the chip pictures (the
    // running game keeps its own while it runs).
    const int32_t currency = entry(app, d, rulesOf(d).currency, 2);
    if (gameMode == 0 && currency != s.currencyMode) {
        s.currencyMode = currency;
        if (auto* window = dynamic_cast<TOZKApplication*>(&app)) cardtextures::pk_loadchips(*window);
    }
    refillMoneyLists(app, d);
}

void writeStandard(TOZKFramework& app, int32_t d) { write(app, d, blackjack::standardOptions(isSeventeenAndFour(d))); }

void install(TOZKApplication& app) {
    installedApp = &app;
    gameoptions::setReader(gameid::kBlackjack, readBlackjack);
    gameoptions::setHandler(gameid::kBlackjack, blackjackChanged);
    for (int32_t game : {gameid::kBlackjack, gameid::kSiebzehnUndVier}) {
        const catalog::BlackjackRules& r =
            game == gameid::kBlackjack ? catalog::blackjackRules : catalog::siebzehnUndVierRules;
        const int32_t d = r.dialog;
        if (!app.isDialog(d)) continue;
        refillMoneyLists(app, d);
        // A first start has no saved rules: an unchosen rounds list would start a match of no length.
        if (app.isElement(d, r.rounds) && app.getTopIndex(d, r.rounds) == 0) writeStandard(app, d);
        const int32_t level = rulesdialogs::tabs[game].difficultyList;
        if (app.isElement(d, level) && app.getTopIndex(d, level) == 0) app.setTopIndex(d, level, 2);
    }
}

void uninstall() {
    installedApp = nullptr;
    gameoptions::setReader(gameid::kBlackjack, nullptr);
    gameoptions::setHandler(gameid::kBlackjack, nullptr);
}

}  // namespace blackjackrules
