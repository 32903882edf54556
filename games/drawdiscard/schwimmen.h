// Schwimmen (game 2, code "swi"): 32 cards, every seat holds three and three lie open on the
// table. In turn each seat exchanges one hand card for one table card, all three ("Alle"),
// passes ("Schiebt") or knocks ("Klopft"); after a knock every other seat has one more turn. A
// seat that reaches 31 ends the game at once ("Knack"). The best hand wins a point (positive
// scoring) or the worst loses one (penalty scoring).
//
// Hand values are in tenths: 305 is 30.5, 310 is 31. The rule state lives in cg.gs.schwimmen,
// so a saved game resumes exactly. The controller calls the entry points below through the game
// entry table (registerRoles); the computer player is schwimmenki.
//
// Piles: 11 the stock, 12 the table's open cards, 15 the table cards put away when everybody
// passed, 16 the table cards set aside while a seat exchanges all three.
#pragma once
#include <cstdint>
#include <string>

#include "core/cards/cards.h"

struct TGameState;
struct TGameResult;
struct TSpieler;

namespace schwimmen {

constexpr int32_t pilePutAway = 15;
constexpr int32_t pileSetAside = 16;

// The decisions the game opens (the decision bar's numbering) and the answers it takes.
enum : int32_t {
    kDecisionDealer = 69,     // "!Neue Karten" (69) or "!Behalten" (0)
    kDecisionTurn = 70,       // "!Schieben" (72), "!Klopfen" (71), or a hand card
    kDecisionTakeCard = 75,   // a table card is taken
    kDecisionTurnAll = 76,    // as 70 with "!Alle tauschen" (77); shown as 70
    kAnswerNewCards = 69,
    kAnswerKeep = 0,
    kAnswerKnock = 71,
    kAnswerPass = 72,
    kAnswerAll = 77,
};

// --- Cards and values ---------------------------------------------------------------------------

// The points of a rank code: 7, 8, 9; Jack, Queen, King and 10 ten; Ace eleven; else 0.
int32_t cardPoints(int32_t rank);
// The value of the cards of a seat or pile, in tenths: the best suit's points times ten; with
// three of a kind on, three cards of one rank are worth at least 305 and three Aces 310.
int32_t handValue(const TSpieler& player);
// The same for a card list.
int32_t listValue(const THand& list);
// A value as the texts show it: "31", and "30,5" only when it is not whole.
std::string valueText(int32_t value);
// Fills cardPriority: 500 - 100 x suit + rank for suits 1..4 and rank codes 1..8.
void buildSortTable();
// The 32 cards in the stock as they come before the shuffle: each rank code 1..8 in ascending
// order, suits 1..4 within it.
void fillDeck();
// fillDeck, then the stock is shuffled.
void makeDeck();

// --- Table hooks ----------------------------------------------------------------------------------

// The other seats' hands lie open during the show-down.
bool isHandOpen(int32_t seat);
// Every hand card may be laid and every card may follow.
bool isCardPlayable(const TCardCode& card);
bool canMoveCard(const TCardCode& card, const TCardCode& reference, bool flag);

// --- Options ------------------------------------------------------------------------------------

// The standard rules.
void defaultOptions();
// The options with every out-of-range value brought back: a dealer beyond the player count
// counts as "Zufall" (a start seat outside the table could never move).
void checkOptions();

// What the options dialog shows, as the shell reads it off its elements.
struct DialogValues {
    int32_t dealer = 1;       // "Kartengeber": 1 "Zufall", 2..7 "Spieler 1".."Spieler 6"
    int32_t playerCount = 3;  // player-count entry (players - 1)
    int32_t scoring = 1;      // "Punkte-Wertung": 1 "Positiv", 2 "Negativ"
    bool threeOfAKind = true, swapAll = true;
    std::string roundsText, pointsText;  // the chosen limit texts
};
// Reads the options from the dialog's values, then the controller's limit rule (a single-player
// match ends by its games).
void readOptionsFrom(const DialogValues& values);
// The options as the dialog shows them (without the limits).
DialogValues dialogValuesOf();
// Where a new single-player match takes its options from: the options dialog once the shell
// registers its reader; without one the standard rules. Whatever was read is checked after.
void readOptions();

// --- Flow ---------------------------------------------------------------------------------------

// seat + 1 and seat - 1 wrapped into 1..player count; -1 stands for the current seat.
int32_t nextSeat(int32_t seat);
int32_t previousSeat(int32_t seat);
// Starts a game (a new match when newMatch).
void startGame(bool newMatch);
// Rebuilds the table after a load.
void restoreTable(bool afterLoad);
// The state machine, once per controller step.
void step(TGameState& gs, int32_t seat);
// Scoring and the result.
void endGame();
std::string resultText(const TGameResult& result);
bool isMatchOver(const TGameResult* result);
std::string matchProgressText(const TGameResult* result);
std::string highscoreText();
// The pass marks and the knock picture of the info panel.
void refreshStatusIcons();
// The computer seats' reactions: kind 1 a seat improves its hand to `value`, kind 2 after a
// knock by `seat`.
void npcReaction(int32_t kind, int32_t seat, int32_t value);

// --- Registration ---------------------------------------------------------------------------------

// Registers Schwimmen's entry points (the game and its computer player) and its save area.
void registerRoles();

}  // namespace schwimmen
