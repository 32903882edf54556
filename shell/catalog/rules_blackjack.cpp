// The rules dialogs of Blackjack and "17 und 4".
#include "shell/catalog/rules_blackjack.h"

#include <string>
#include <vector>

#include "core/base/gameid.h"
#include "framework/ozkframework.h"
#include "games/casino/blackjack.h"
#include "games/casino/pokerchips.h"
#include "shell/catalog/rules_parts.h"
#include "shell/rulesdialogs.h"

namespace catalog {

BlackjackRules blackjackRules;
BlackjackRules siebzehnUndVierRules;

namespace {

// The money texts of the bet table entries 1..count.
std::vector<std::string> betTexts(int32_t (*option)(int32_t, bool, int32_t), bool seventeenAndFour,
                                  int32_t count) {
    std::vector<std::string> out;
    for (int32_t i = 1; i <= count; ++i)
        out.push_back(pokerchips::moneyText(option(i, seventeenAndFour, 0), false));
    return out;
}

// Elements 1..30, which differ only in their width, the decks, the bet tables and the last list.
BlackjackRules openCasinoDialog(TOZKFramework& app, int32_t game, int32_t width,
                                const std::vector<std::string>& decks,
                                const std::vector<std::string>& minBets,
                                const std::vector<std::string>& maxBets, const char* lastCaption,
                                const std::vector<std::string>& lastEntries,
                                int32_t BlackjackRules::*lastList) {
    using namespace rules;
    BlackjackRules r;
    const Frame f = openRules(app, game, "Starten", kWideReset, "Standardregeln");
    r.dialog = f.dialog;
    r.resetButton = f.resetButton;
    label(app, 120, 112, "Kartenblatt");
    r.decks = choiceList(app, 265, 115, width, decks);
    label(app, 120, 144, "Startguthaben");
    r.startMoney = choiceList(app, 265, 147, width, startMoney());
    label(app, 120, 176, "Spielwährung");
    r.currency = choiceList(app, 265, 179, width, currencies());
    label(app, 120, 208, "Mindesteinsatz");
    r.minBet = choiceList(app, 265, 211, width, minBets);
    label(app, 120, 240, "Höchsteinsatz");
    r.maxBet = choiceList(app, 265, 243, width, maxBets);
    label(app, 120, 272, lastCaption);
    r.*lastList = choiceList(app, 265, 275, width, lastEntries);
    return r;
}

// An option box of the given size.
int32_t sizedBox(TOZKFramework& app, int32_t x, int32_t y, const char* caption) {
    return app.createElement(ekCheckBox, x, y, caption, 170, 20, 0, 1.0f);
}

}  // namespace

int32_t buildRules_blackjack(TOZKFramework& app) {
    using namespace rules;
    std::vector<std::string> maxBets = betTexts(blackjack::maxBetOption, false, 5);
    maxBets.push_back(app.getFragment("f_unbegrenzt"));
    BlackjackRules r = openCasinoDialog(
        app, gameid::kBlackjack, 196, {"1 Satz (52 Karten)", "2 Sätze (104 Karten)", "3 Sätze (156 Karten)"},
        betTexts(blackjack::minBetOption, false, 6), maxBets, "Zweite Karte",
        {"Bei allen offen", "Bei Dealer verdeckt", "Bei allen verdeckt"}, &BlackjackRules::secondCard);
    r.dealerStandsSoft17 =
        sizedBox(app, 132, 313, "Dealer zieht bei \"Soft 17\" (As und 6) keine weitere Karte   ");
    r.shuffleEveryGame = sizedBox(app, 132, 343, "Stapel vor jedem Spiel mischen   ");
    r.doubling = sizedBox(app, 132, 373, "Verdoppeln erlaubt  ");
    label(app, 35, 255, "Rundenzahl");
    r.rounds = choiceList(app, 145, 260, 140, matchLengths(100, "Runde", "Runden"));
    rulesdialogs::maketabcon(app, r.dialog, gameid::kBlackjack);
    blackjackRules = r;
    return r.dialog;
}

int32_t buildRules_17und4(TOZKFramework& app) {
    using namespace rules;
    BlackjackRules r = openCasinoDialog(
        app, gameid::kSiebzehnUndVier, 176,
        {"1 Satz (32 Karten)", "2 Sätze (64 Karten)", "3 Sätze (96 Karten)"},
        betTexts(blackjack::minBetOption, true, 5), betTexts(blackjack::maxBetOption, true, 5),
        "Dealer wechselt", {"Nur wenn D. pleite ist", "Alle 3 Runden", "Alle 5 Runden", "Alle 10 Runden"},
        &BlackjackRules::dealerChange);
    r.twoAcesDouble = sizedBox(app, 140, 313, "Zwei Asse gewinnen doppelt   ");
    r.shuffleEveryGame = sizedBox(app, 140, 343, "Stapel vor jedem Spiel mischen   ");
    label(app, 35, 255, "Rundenzahl");
    r.rounds = choiceList(app, 145, 260, 140, matchLengths(100, "Runde", "Runden"));
    rulesdialogs::maketabcon(app, r.dialog, gameid::kSiebzehnUndVier);
    siebzehnUndVierRules = r;
    return r.dialog;
}

}  // namespace catalog
