// The rules a network game's seats agree on before it starts: the rules string (eight option
// digits, the eight seats, the game's name), its parsed form, the option table that gives every
// digit its caption and choices, the special-rules text of the product game and Doppelkopf, the
// room letters of the lobby server, and the seat every machine picks alike without asking.
//
// Usage: the session asks through its hooks (installRules fills them); the session screen and
// the room letters come in by setScreen and setRoomLetters from the shell and the lobby. Received
// rules strings and special-rules texts come from any machine: a bad one changes nothing.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "core/base/arr1.h"

class TNetz;

namespace netgame {

// --- The parsed rules string ---------------------------------------------------------------------

struct tUniRegelStruktur {
    int32_t timeChoice = 0;   // option 2's digit
    int32_t players = 0;      // the leading number of option 1's choice text
    int32_t limitValue = 0;   // the leading number of option 3's choice text; 1 when its digit is 0
    Arr1<int32_t, 8> options = {};
    int32_t computerSeats = 0, humanSeats = 0, openSeats = 0;
    std::string hostName;     // filled only by the LAN probe
    std::string gameName;     // characters 33..64
};

// Seat type digits of the string against the session's seat states.
int32_t seatTypeDigit(int32_t seatState);
// The seat state of a type digit 1..6; -1 for any other digit.
int32_t seatStateOfDigit(int32_t digit);

// --- The option table ------------------------------------------------------------------------------

// For a game type and an option 1..9: choice -1 the number of choices as decimal text (a missing
// option "0"), 0 the caption, 1..n a choice's text; anything else the empty text. Fragments are
// looked up in the program's language.
std::string getNetOptionText(int32_t game, int32_t option, int32_t choice);
// The same for the running game type.
std::string getNetOptionText(int32_t option, int32_t choice);
// The number of choices of an option of the running game (0: the game lacks it).
int32_t optionChoiceCount(int32_t option);
int32_t optionChoiceCount(int32_t game, int32_t option);
// The number a text begins with: the characters before its first blank; empty or not a number,
// the text after its first character is tried; text that begins with neither a digit nor a
// blank gives 0.
int32_t leadingNumber(const std::string& text);

// --- Building and reading the string -----------------------------------------------------------------

// What the rules string is made of and applied to: the session screen's six option lists and its
// seat lists. Unset entries: no screen (options read as nothing chosen, nothing is shown).
struct RulesScreen {
    std::function<int32_t(int32_t option)> optionChoice;  // 1-based; 0 nothing chosen
    std::function<void(int32_t option, int32_t choice)> setOptionChoice;
    std::function<int32_t(int32_t seat)> seatChoice;
    std::function<void(int32_t seat, int32_t choice)> setSeatChoice;
    std::function<void()> refresh;
    std::function<void(const std::string& gameName)> showGameName;
};
void setScreen(const RulesScreen& screen);
const RulesScreen& screen();

// Reads a rules string for a game type (the running one when game is -1). False, with the reason, for a
// string shorter than 32 characters, a character other than a digit in positions 1..32 or a seat type outside
// 1..6: then out is left as it was. An option digit above its option's choice count is taken as
// that count.
bool parseRulesText(const std::string& rules, tUniRegelStruktur& out, std::string* error = nullptr,
                    int32_t game = -1);
// The same, and the result becomes the session's current rules (nothing changes for a bad one).
bool parseRulesString(TNetz& session, const std::string& rules, tUniRegelStruktur& out);
// Options 1..6 from the screen (option 1 at least 1), "1" for 7 and 8, the eight seats, the
// game's name; parsed at once into the session's current rules.
std::string buildRulesString(TNetz& session);
// A received rules string applied to the screen and the seats (senderSeat: the network seat of
// the machine that sent it). A bad string is ignored whole. Always 1.
int32_t parseRules(TNetz& session, const std::string& rules, int32_t senderSeat);
// A one-line description: "name (seated/players f_spielers, time, limit)"; empty for a bad string.
// With the game type the rules are of (a LAN answer names it): that game's option texts, and the
// game's own name in front ("Skat: name (...)"); -1, a game not told, reads them as the running
// game's and names none.
std::string describeRules(const std::string& rules, int32_t game = -1);
// The screen's option 1 reads n players.
bool isPlayerCountChoice(int32_t n);

// --- Special rules -----------------------------------------------------------------------------------

// The running game's special-rules text (false: it has none). The acting host reads its rules
// dialog first.
bool buildSpecialRules(std::string& text);
// A received special-rules text: only one longer than 9 characters, only while the product game
// (or Doppelkopf) runs. A value outside its option's range keeps the current value.
void applySpecialRules(TNetz* session, const std::string& text);

// What the special rules ask of the rules dialogs (the shell fills them): read Doppelkopf's
// dialog, write Doppelkopf's options back into its network dialog, lay the product game's
// network dialog out again (commands 12 and 13).
struct SpecialRulesDialogs {
    std::function<void()> readDoppelkopf;
    std::function<void()> writeDoppelkopf;
    std::function<void()> relayoutZibZib;
};
void setSpecialRulesDialogs(const SpecialRulesDialogs& dialogs);

// --- Room letters -------------------------------------------------------------------------------------

// The chosen lobby server's flag letters (unset: none).
void setRoomLetters(std::function<std::string()> source);
std::string roomLetters();
// Each query on the given letters; the short forms ask the chosen server's.
bool roomDisablesOption(const std::string& letters, int32_t n);
bool roomBlocksChoice(const std::string& letters, int32_t n, int32_t game);
int32_t roomForcedValue(const std::string& letters, int32_t n);
int32_t roomInitialValue(const std::string& letters, int32_t n);
int32_t roomFixedValue(const std::string& letters, int32_t n);
int32_t roomFlagS(const std::string& letters);
bool roomDisablesOption(int32_t n);
bool roomBlocksChoice(int32_t n);
int32_t roomForcedValue(int32_t n);
int32_t roomInitialValue(int32_t n);
int32_t roomFixedValue(int32_t n);
int32_t roomFlagS();

// --- The agreed seat ----------------------------------------------------------------------------------

// Tglapp.doko_neuRegelRnd: a seat 1..4 from seats 1..4's records, the same on every machine.
int32_t doko_neuRegelRnd(const TNetz& session);
// Tglapp.zz_neuRegelRnd: the same sum over seats 1..seat count, a seat 1..seat count.
int32_t zz_neuRegelRnd(const TNetz& session);

// --- Game types ---------------------------------------------------------------------------------------

bool isZibZibGame();
bool isDoppelkopfGame();

// Puts the rule agreement into the session's hooks and the card core's seams (the rule value of
// netRandom, the agreed seats of the games).
void installRules();

}  // namespace netgame
