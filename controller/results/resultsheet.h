// The result sheet and the standings: what happens when a game of any of the eighteen games
// ends. A finished game's result is booked into the match's score table and totals, each seat's
// win points are worked out, the game is asked whether the match is over, and the result dialog
// gets its lists (a score grid per game, or a ranking list for the chip games and Zib-Zib) and
// captions. Beside it: the score sheet (the same lists, nothing booked), the end-of-match
// summary, and the text helpers the games' result texts use.
//
// These are the controller's routines TCG.seatName, TCG.seatNameFitted, TCG.signedPointsText,
// TCG.showGameResult (through resultseam), TCG.showScoreSheet, TCG.showStandings and
// TCG.addGinBonusRows, and central.setResultCaption / setResultSubCaption. The dialog itself is
// the shell's; the lists are built here as rows of cell texts and handed to it through Dialog.
//
// Usage: resultsheet::install() once at start-up (it registers the sheet with resultseam);
// the shell sets Dialog, each family of games sets what the sheet asks of it (Facts).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "controller/results/gameresult.h"
#include "core/table/resultsummary.h"

namespace resultsheet {

// --- What the sheet reads of the chip games ------------------------------------------------------

// The four fields of a chip game's seat record that the sheet reads and writes.
struct TBetSeatResult {
    int32_t money = 0;         // the seat's money as the ranking shows it
    int32_t lastPoints = 0;    // the seat's points of the last game
    int32_t place = 0;         // its finishing place, 0 none yet
    int32_t eliminatedAt = 0;  // the hand at which it went out, 0 still in
};

struct Lists;

// What the sheet asks of the game families. Every entry left unset answers as the program does
// without that game: nothing to mark, no money, no bonus, no rate, no limit.
struct Facts {
    // Poker and Blackjack (the running one answers).
    TBetSeatResult* (*betSeat)(int32_t seat) = nullptr;  // unset: the sheet's own zero records
    int32_t (*chipSum)(int32_t seat) = nullptr;          // pokerchips.chipSum; unset 0
    std::string (*moneyText)(int32_t amount) = nullptr;  // pokerchips.moneyText; unset decimal
    void (*markEliminatedSeats)() = nullptr;             // with keepFlags set
    int32_t (*humanPlace)() = nullptr;                   // unset: seat 1's place stays
    int32_t (*lowestOpponentLevel)() = nullptr;          // 1..3; unset 0
    bool (*isSeatInGame)(int32_t seat) = nullptr;        // Blackjack; unset true
    int32_t (*minimumStake)() = nullptr;                 // Poker's big blind, Blackjack's minimum bet
    int32_t (*roundsLimit)() = nullptr;                  // hands of a chip match; unset 0
    int32_t (*handsPerBlindLevel)() = nullptr;           // Poker; unset 0 (blinds never rise)
    bool (*isBankBroken)() = nullptr;                    // Blackjack
    TMatchTally* (*matchTally)() = nullptr;              // Poker's run of matches; unset: none
    // Skat: the running game counts as won with a contract of type 0 or 14 (the applause), and
    // its money option's rate code 1..4 (0 off).
    bool (*skatApplause)() = nullptr;
    int32_t (*skatMoneyRate)() = nullptr;
    // Schafkopf's rate in cents per point (0: no win row).
    int32_t (*schafkopfCentRate)() = nullptr;
    // Doppelkopf's second caption (the result may be missing).
    std::string (*mandatorySoloText)(const TGameResult* result) = nullptr;
    // Rommé's positive-scoring option; Gin Rummy's bonus of a kind 1..3 per seat and its text.
    bool (*rommePositiveScoring)() = nullptr;
    int32_t (*ginBonus)(int32_t seat, int32_t kind) = nullptr;
    std::string (*ginBonusText)(int32_t kind) = nullptr;
    // Schnapsen's Bummerl count per seat; Jass's target score.
    int32_t (*bummerl)(int32_t seat) = nullptr;
    int32_t (*jassTarget)() = nullptr;
    // Schnapsen and Jass fill the score grid themselves (matchOver as the flag): the running
    // game's rows go into the lists.
    void (*fillScoreGrid)(bool flag, Lists& lists) = nullptr;
};
void setFacts(const Facts& facts);
const Facts& facts();

// --- The result dialog as the sheet fills it ------------------------------------------------------

// The lists and captions of the result dialog, cell by cell.
struct Lists {
    int32_t historyColumns = 0;
    int32_t totalsColumns = 0;
    std::vector<std::string> history;  // cells, row after row
    std::vector<std::string> totals;
    bool narrow = false;           // the ranking list's layout, else the wide score grid
    float historyScale = 1.0f;     // 1.2 for Zib-Zib's ranking
    int32_t historyTopRow = 0;     // the history list scrolled to its end
    int32_t selectedRow = -1;      // the row selected (-1 none)
    std::string historyThirdText;  // the ranking's (seat 1's row + 1, firstOut)
    std::string caption;           // shown as "!" + caption
    std::string subCaption;
    std::string continueCaption;  // at most 26 characters
    // The dialog's size as setResultSubCaption makes it.
    int32_t buttonY = 0, dialogTop = 0, dialogHeight = 0;
};

// Where the sheet shows itself: the shell's result dialog, panels and boxes. Unset entries: no
// window (nothing is shown; the framework's test flags are off).
struct Dialog {
    void (*showLists)(const Lists& lists) = nullptr;  // fills the result dialog
    void (*showDialog)() = nullptr;                   // shows it; its continue button goes to the dispatcher
    void (*hideDialog)() = nullptr;
    void (*hidePanels)(bool seatPanels) = nullptr;  // the help and tutorial panels, "?", the seat panels
    // The message box with the framework's layout code (-76, -77, -78) and button caption.
    void (*messageBox)(const std::string& text, const std::string& title, int32_t layout,
                       const std::string& button) = nullptr;  // unset: the msgbox seam's box
    bool (*quiet)() = nullptr;                                // the framework's quiet flag
    bool (*autoPlay)() = nullptr;                             // its auto-play flag
    double (*textWidth)(const std::string& text) = nullptr;   // unset: the installed framework's
    void (*setGameMode)(int32_t mode) = nullptr;              // unset: TCG.setGameMode
    // The network result dialog: shown with its text and the caption "f_weiter2" (an open chat
    // keeps the keyboard); its button pressed (the result already counts as read); frames run
    // until it and the score sheet are closed. Unset: no network dialogs.
    void (*showNetworkResult)(const std::string& text) = nullptr;
    void (*pressNetworkResult)() = nullptr;
    void (*waitForSheetClosed)() = nullptr;
};
void setDialog(const Dialog& dialog);

// Registers the sheet with resultseam (TCG.showGameResult books and shows through it).
void install();
void uninstall();

// --- Names and points ---------------------------------------------------------------------------

// A seat's display name, optionally shortened to a width (ending in ".." when cut).
void seatNameFitted(int32_t seat, bool shorten, const std::string& override, bool useScale,
                    int32_t fixedWidth, std::string& text);
// The name shortened to the fixed width (208 units).
void seatName(int32_t seat, std::string& text);
std::string seatName(int32_t seat);
// A seat's name as a cell of the result dialog's lists shows it: shortened as seatNameFitted
// does, without the characters the list and text drawing read as their own marks (a leading
// "!", "^" or ">", "#" and control characters), "Spieler n" when nothing is left of it.
std::string listName(int32_t seat);
// Points as result texts and lists show them (by game: "+" for gains, 0 empty unless keepZero,
// money texts in the chip games).
void signedPointsText(int32_t points, bool keepZero, bool plus, std::string& text);
std::string signedPointsText(int32_t points, bool keepZero, bool plus = false);

// --- Booking and showing ----------------------------------------------------------------------

// Place of seat 1 in the last ranking list.
extern int32_t localPlace;

// The number of the game the match stands at: the game on the table while it is played (1
// during the first game), the last one booked while its result shows. The games' "Spiel n von
// m" texts name it.
int32_t gameNumber();

// TCG.showGameResult: books the result, recomputes the win points, builds the lists and shows them.
void showGameResult(const TGameResult& result, bool showAlways);
// The booking half alone (steps up to the match-over answer); used by showGameResult.
void bookResult(const TGameResult& result);
// The win points W of every seat from the totals (the running game's rule).
void recomputeWinPoints();
// TCG.showScoreSheet: the lists of the match without booking anything. mode is not read.
void showScoreSheet(int32_t mode, const TGameResult* result);
// The lists of the result dialog after a booked result, and of the score sheet.
void buildResultLists(const TGameResult& result, Lists& lists);
void buildScoreSheetLists(const TGameResult* result, Lists& lists);
// Gin Rummy: totals into win points and, once the match is over, the bonus rows.
void addGinBonusRows(Lists& lists);

// central.setResultCaption / setResultSubCaption on the lists.
void setResultCaption(Lists& lists, const std::string& text);
void setResultSubCaption(Lists& lists, const std::string& text);

// --- The end of the match ---------------------------------------------------------------------

// The winners of the match: the first seat with the best deciding value and every seat that ties it.
std::vector<int32_t> matchWinners();
// The summary's text.
std::string standingsText();
// TCG.showStandings: hides the panels and shows the summary.
void showStandings();

}  // namespace resultsheet
