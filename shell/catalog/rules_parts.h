// What the rules dialogs of the card and casino games have in common: the frame every one of them
// opens with (title, start button, reset button), their choice lists and the entry lists that
// several of them share.
//
// A builder opens its dialog, adds its two buttons, then its options in the order of their
// numbers, then hands the dialog to rulesdialogs::maketabcon:
//   const int32_t d = rulesparts::openDialog(app, gameNames[t].str());
//   rulesparts::startButton(app, "Spiel Starten");                          // element 2
//   rulesparts::resetButton(app, rulesparts::kWideReset, "Standardregeln");  // element 3
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class TOZKApplication;

namespace rulesparts {

// Where a reset button stands.
struct ButtonPlace {
    int32_t x, y, width, height;
};
inline constexpr ButtonPlace kNarrowReset{420, 400, 166, 45};  // "Standardregeln", few options
inline constexpr ButtonPlace kLowReset{420, 392, 166, 45};     // "Zurücksetzen"
inline constexpr ButtonPlace kWideReset{440, 397, 196, 45};    // "Standardregeln", most games

// A full dialog with its caption as title (element 1), styled as every options dialog and made
// the creation dialog. Answers its number.
int32_t openDialog(TOZKApplication& app, const std::string& caption);
// Element 2, the button that starts the game.
int32_t startButton(TOZKApplication& app, const char* caption);
// A reset button; its number goes into the preset tables.
int32_t resetButton(TOZKApplication& app, ButtonPlace place, const char* caption);
// A choice list with arrows (it takes four element numbers) with its entries.
int32_t choiceList(TOZKApplication& app, int32_t x, int32_t y, int32_t width,
                   const std::vector<std::string>& entries);
// A check box or label at its default size.
int32_t checkBox(TOZKApplication& app, int32_t x, int32_t y, const std::string& caption);
int32_t label(TOZKApplication& app, int32_t x, int32_t y, const std::string& caption);

// Counted entries: "1 Runde", "2 Runden", ...; "Keine Grenze" last when unlimited is asked for.
std::vector<std::string> counted(std::initializer_list<int32_t> numbers, const char* one, const char* many,
                                 bool unlimited);
// The match lengths most games offer: 1 .. 50, then last, then "Keine Grenze".
std::vector<std::string> matchLengths(int32_t last, const char* one, const char* many);
// "Zufall", "Spieler 1" .. "Spieler 6".
std::vector<std::string> firstDealers();
// Who deals the following games.
std::vector<std::string> nextDealers();
// The currencies of the chip games.
std::vector<std::string> currencies();
// The start money of the chip games, as fixed captions.
std::vector<std::string> startMoney();

// The match limits shared by several dialogs: a "Rundenzahl" box with its lengths (elements 4
// and 5) and a "Bis Punktzahl" box with the given points totals (elements 9 and 10).
struct MatchLimits {
    int32_t roundsBox = 0, rounds = 0, pointsBox = 0, points = 0;
};
MatchLimits matchLimits(TOZKApplication& app, std::initializer_list<int32_t> points);

}  // namespace rulesparts
