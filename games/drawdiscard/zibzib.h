// Zib-Zib, the shedding game (game 0, code "zib"): every seat is dealt a hand, one card is turned
// up, and in turn each seat lays a card that fits the discard pile's top card or draws; the first
// empty hand wins. Five functions (draw two, skip, suit wish, reverse, play again) are bound to
// ranks by the options, and a joker can join the deck.
//
// The rule state lives in cg.gs.zibzib (TZibZibOptions, deckSwitches, effectCard, the joker's
// seat and cards), so a saved game resumes exactly. The controller calls the entry points below
// through the game entry table (registerRoles); the computer player is zibzibki.
#pragma once
#include <cstdint>
#include <string>

#include "core/base/arr1.h"
#include "core/cards/cards.h"

struct TGameState;
struct TZibZibState;
struct TGameResult;
struct TSpieler;

namespace zibzib {

// The functions a rank can carry; the same numbers are the decision kinds the flow opens.
enum TZibZibFunction : int32_t {
    sfNone = 0,
    sfDrawTwo = 31,
    sfSkip = 32,
    sfSuitWish = 33,
    sfReverse = 34,
    sfPlayAgain = 35,
    sfJoker = 100,
};

// --- Rules and deck -----------------------------------------------------------------------------

// The function of a card: 100 for the joker, else the highest function bound to its rank, else 0.
TZibZibFunction cardFunction(const TCardCode& card);
// The deck switch of a function (31..35, 100) is on; false for a switch string shorter than six.
bool deckHasFunction(int32_t function);
// Whether a rank goes into the deck: ranks 4..8 need their function's switch, whatever is bound.
bool rankInDeck(int32_t rank);
// How often the deck of a state's options holds each card of a rank, in every suit (the Jokers:
// all of them together), as makeDeck lays it out.
int32_t deckCopies(const TZibZibState& z, int32_t rank);
// Builds and shuffles the stock from the options.
void makeDeck();
// The fit test of a card on the top card (fromNetwork: judged by the turn-start snapshot).
bool canMoveCard(const TCardCode& card, const TCardCode& top, bool fromNetwork);
// The fit test against the discard pile's top card, with the wished suit's stricter rule.
bool isCardPlayable(const TCardCode& card);
// The current seat's hand cards that are playable, in hand order.
void playableCards(THand& list);
// Enables the local hand's hit elements that may be laid now.
void markPlayableCards();
// The current seat must still announce its last card.
bool owesZibCall();
// Zib-Zib has no separate play phase: always false.
bool isPlayPhase();
// Every hand but seat 1's is open once the game is over.
bool isHandOpen(int32_t seat);
// The suit that counts on the discard pile (the wished suit on a suit-wish card).
int32_t discardSuit(const TCardCode& lastDiscard);

// --- Sorting and values ---------------------------------------------------------------------------

// The sort key of a rank code (jokers last of all).
int32_t rankSortKey(int32_t rank);
// Fills cardPriority from the sort keys by suit or by rank first.
void buildSortTable();
// Changes the sort order (re-sorts seat 1's hand); nothing when unchanged.
void setSortByRank(bool byRank);
// The penalty value of a hand.
int32_t handPenalty(const TSpieler& player);

// --- Options ------------------------------------------------------------------------------------

// The standard rules (sortByRank is left as it is).
void defaultOptions();
// The options with every out-of-range value brought back: a dealer beyond the player count is
// "Zufall", start cards 3..7, card sets 1..2, function ranks outside 1..8 unbound.
void checkOptions();
// The number a limit text starts with ("30 Spiele" -> 30); 99999 without one.
int32_t limitFromText(const std::string& text);
// Rank list entry 1..8 <-> rank code 1..8; anything else 0.
int32_t comboToRank(int32_t item);
int32_t rankToCombo(int32_t rank);

// What the options dialog shows, as the shell reads it off its elements.
struct DialogValues {
    int32_t dealer = 1;        // "Kartengeber" entry: 1 "Zufall", 2..7 "Spieler 1".."Spieler 6"
    int32_t decks = 1;         // "Kartenblatt" entry
    int32_t playerCount = 3;   // player-count entry (players - 1)
    int32_t startCards = 3;    // "Startkarten" entry (cards - 2)
    int32_t scoring = 2;       // "Punktewertung": 1 "Positiv", 2 "Negativ"
    int32_t stackDrawTwo = 2;  // entry 2: draw-two cards add up
    int32_t stackSkip = 2;     // entry 2: skips add up
    int32_t sortOrder = 1;     // 1 "Kartenfarbe", 2 "Kartenwert"
    bool jackOnJack = false, reshuffle = true, callDuty = false;
    std::string roundsText, pointsText;     // the chosen limit texts
    Arr1<int32_t, 5> functionEntries = {};  // the rank lists of functions 31..35: 1..8, 9 unbound
    Arr1<uint8_t, 6> deckBoxes = {};        // suit wish, reverse, skip, play again, draw two, joker
    bool hasDeckBoxes = true;               // written values: false leaves the deck boxes as they stand
};
// Reads the options from the dialog's values (player count, options, deck switches, limits).
void readOptionsFrom(const DialogValues& values);
// The options as the dialog shows them, the inverse of readOptionsFrom without the limits: an
// unbound function on entry 9, and no deck boxes for a switch string shorter than six.
DialogValues dialogValuesOf();
// zibzib.writeOptions: only in a network game, the options go into the network rules dialog
// through the writer the shell registers (none: nothing is written), then the limit rule.
void setOptionsWriter(void (*writer)(const DialogValues& values));
void writeOptions();
// The lobby panel's player count (its list entry + 1) for readOptionsFrom. Without the panel's
// list (none registered, or it answers 0) the count stays as the dialog gave it.
void setLobbyPlayerCount(int32_t (*count)());
// The names a seat's picture list shows, one per portrait 1..10: each portrait's default name
// given how many of the seats before it already chose that portrait (chosen: entries of seats
// 1..seat-1, 10 random).
Arr1<std::string, 10> seatPictureNames(const Arr1<int32_t, 6>& chosen, int32_t seat);
// The "Kartengeber" entry after a change of it or of the player count: a seat beyond the player
// count moves in the direction of the change; anything outside 1..7 is "Zufall".
int32_t dealerEntryAfterChange(int32_t entry, int32_t players, bool up);
// The entry of function list `changed` (0..4, functions 31..35) after a change: it moves on while
// another list shows the same rank, so the bound ranks stay distinct (entry 9, unbound, may repeat).
int32_t functionEntryAfterChange(const Arr1<int32_t, 5>& entries, int32_t changed, bool up);

// --- Flow ---------------------------------------------------------------------------------------

// The seat n places ahead in the play direction, and n places back.
int32_t nextSeat(int32_t n);
int32_t previousSeat(int32_t n);
void passTurn();
void passTurnBack();
// Starts a game (a new match when newMatch).
void startGame(bool newMatch);
// Rebuilds the table after a load.
void restoreTable(bool afterLoad);
// The state machine, once per controller step.
void step(TGameState& gs, int32_t seat);
// Refills an empty stock from the discard pile; true when drawing needed cards may go on.
bool refillStock(int32_t needed);
// Scoring and the result.
void endGame();
std::string resultText(const TGameResult& result);
bool isMatchOver(const TGameResult* result);
std::string matchProgressText(const TGameResult* result);
std::string highscoreText();
// The table's status icons.
void refreshStatusIcons();
void refreshTable();
// The computer seats' reactions at a turn start and to a joker's draw.
void npcTurnReaction();
void npcDrawReaction(int32_t situation);

// Where a new single-player match takes its options from: the options dialog once the shell
// registers its reader; without one the standard rules. Whatever was read is checked after.
void readOptions();

// --- Seams until their subsystems land ------------------------------------------------------------

// The silent "autosave" at every turn start. Without a writer registered nothing is written (the
// program without its save subsystem).
struct Savers {
    void (*autosave)() = nullptr;
};
void setSavers(const Savers& savers);
// The portrait chosen for a seat in the options dialog (1..9, 10 random). Without the dialog's
// seat-picture lists every seat is random.
void setPictureChoice(int32_t (*choice)(int32_t seat));

// --- Registration ---------------------------------------------------------------------------------

// Registers Zib-Zib's entry points (the game and its computer player).
void registerRoles();

}  // namespace zibzib
