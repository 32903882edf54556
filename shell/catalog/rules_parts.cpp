// The reset buttons, choice lists and shared entry lists of the rules dialogs.
#include "shell/catalog/rules_parts.h"

#include "controller/central.h"
#include "framework/ozkframework.h"
#include "shell/rulesdialogs.h"

namespace catalog::rules {

namespace {

int32_t button(TOZKFramework& app, ButtonPlace place, const char* caption) {
    return app.addButton(ekText, place.x, place.y, place.width, place.height, 8, caption, "", 0, 0, 0, 0,
                         1.0f);
}

}  // namespace

Frame openRules(TOZKFramework& app, int32_t game, const char* start, ButtonPlace reset,
                const char* resetCaption) {
    Frame f;
    f.dialog = rulesdialogs::beginRulesDialog(app, gameNames[game].str(), start);
    f.resetButton = button(app, reset, resetCaption);
    rulesdialogs::rulesPreset1[game] = f.resetButton;
    return f;
}

int32_t secondResetButton(TOZKFramework& app, int32_t game, ButtonPlace place, const char* caption) {
    const int32_t e = button(app, place, caption);
    rulesdialogs::rulesPreset2[game] = e;
    return e;
}

int32_t choiceList(TOZKFramework& app, int32_t x, int32_t y, int32_t width,
                   const std::vector<std::string>& entries) {
    return rulesdialogs::choiceList(app, x, y, width, "HorList2", entries);
}

int32_t checkBox(TOZKFramework& app, int32_t x, int32_t y, const std::string& caption) {
    return app.addLabel(ekCheckBox, x, y, caption);
}

int32_t label(TOZKFramework& app, int32_t x, int32_t y, const std::string& caption) {
    return app.addLabel(ekLabel, x, y, caption);
}

std::vector<std::string> counted(std::initializer_list<int32_t> numbers, const char* one, const char* many,
                                 bool unlimited) {
    std::vector<std::string> out;
    for (int32_t n : numbers)
        out.push_back(std::to_string(n) + " " + (n == 1 ? one : many));
    if (unlimited) out.push_back("Keine Grenze");
    return out;
}

std::vector<std::string> matchLengths(int32_t last, const char* one, const char* many) {
    std::vector<std::string> out =
        counted({1, 2, 3, 6, 9, 10, 12, 15, 18, 20, 25, 30, 36, 50}, one, many, false);
    std::vector<std::string> tail = counted({last}, one, many, true);
    out.insert(out.end(), tail.begin(), tail.end());
    return out;
}

std::vector<std::string> firstDealers() {
    return {"Zufall", "Spieler 1", "Spieler 2", "Spieler 3", "Spieler 4", "Spieler 5", "Spieler 6"};
}

std::vector<std::string> nextDealers() {
    return {"Zufall",        "Letzter Spieler", "Gewinner",    "Verlierer",
            "Uhrzeigersinn", "gegen Uhrzeiger", "wie 1. Geber"};
}

std::vector<std::string> currencies() {
    return {"Euromünzen", "Chips (Euro)", "Chips (Dollar)"};
}

std::vector<std::string> startMoney() {
    return {"1000 €", "2000 €", "5000 €"};
}

MatchLimits matchLimits(TOZKFramework& app, std::initializer_list<int32_t> points) {
    MatchLimits m;
    m.roundsBox = checkBox(app, 35, 255, "Rundenzahl");
    m.rounds = choiceList(app, 145, 260, 140, matchLengths(100, "Runde", "Runden"));
    m.pointsBox = checkBox(app, 10, 290, "Bis Punktzahl");
    m.points = choiceList(app, 120, 295, 140, counted(points, "Punkt", "Punkte", true));
    return m;
}

}  // namespace catalog::rules
