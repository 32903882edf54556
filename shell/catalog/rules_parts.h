// What the rules dialogs of the card and casino games have in common beyond the shared frame of
// rulesdialogs: their reset buttons, their choice lists and the entry lists several of them share.
//
// A builder opens its dialog with its two buttons, adds its options in the order of their
// numbers, then hands the dialog to rulesdialogs::maketabcon:
//   const rules::Frame f = rules::openRules(app, t, "Starten", rules::kWideReset,
//                                                     "Standardregeln");   // elements 1..3
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class TOZKFramework;

namespace catalog::rules {

// Where a reset button stands.
struct ButtonPlace {
    int32_t x, y, width, height;
};
inline constexpr ButtonPlace kNarrowReset{420, 400, 166, 45};  // "Standardregeln", few options
inline constexpr ButtonPlace kLowReset{420, 392, 166, 45};     // "Zurücksetzen"
inline constexpr ButtonPlace kWideReset{420, 397, 166, 45};    // "Standardregeln", most games: inside the tab frame

// The dialog of game type `game`, captioned with its name, with its start button (element 2) and
// its reset button (element 3), which loads the game's first stored defaults.
struct Frame {
    int32_t dialog = 0, resetButton = 0;
};
Frame openRules(TOZKFramework& app, int32_t game, const char* start, ButtonPlace reset,
                const char* resetCaption);
// A further reset button, which loads the game's second stored defaults.
int32_t secondResetButton(TOZKFramework& app, int32_t game, ButtonPlace place, const char* caption);
// A choice list with arrows (it takes four element numbers) with its entries.
int32_t choiceList(TOZKFramework& app, int32_t x, int32_t y, int32_t width,
                   const std::vector<std::string>& entries);
// A check box or label at its default size.
int32_t checkBox(TOZKFramework& app, int32_t x, int32_t y, const std::string& caption);
int32_t label(TOZKFramework& app, int32_t x, int32_t y, const std::string& caption);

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
MatchLimits matchLimits(TOZKFramework& app, std::initializer_list<int32_t> points);

}  // namespace catalog::rules
