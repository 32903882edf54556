// Canasta (game 4, code "can"): the rules as the rest of the program asks them. What a card is
// worth, which card lists are melds and canastas, what a seat must lay for its side's first meld,
// when the discard pile is frozen and who may take it, what going out earns, who plays with whom,
// the deck and the options. The flow of a hand and the computer player build on these; the move
// searches are canasta_search.
//
// Piles: 11 the stock ("Talon"), 12 every card that lies in a meld (the meld table k12 groups
// them into rows), 13 the discard pile ("Ablage"). The options and the rule state live in
// cg.gs.can, so a saved game resumes exactly.
//
// Wild cards are the jokers and the twos. A red three is a three of Herz or Karo, a black three
// one of Kreuz or Pik; a natural card is any card that is not wild.
#pragma once
#include <cstdint>
#include <string>

#include "core/cards/cards.h"

struct TGameState;
struct TGameResult;

namespace canasta {

// --- Cards and values ---------------------------------------------------------------------------

bool isWildCard(TCardCode card);
bool isRedThree(TCardCode card);
bool isBlackThree(TCardCode card);
// A wild card or a black three on top of the discard pile: nobody may take the pile with it.
bool blocksDiscardPile(TCardCode card);
// Joker: the option jokerValue; two and ace 20; eight to king and ten 10; seven, three to six 5.
int32_t cardPoints(TCardCode card);
// The card points of a list; 0 for a list of red threes (they score as a bonus instead).
int32_t listPoints(const THand& list);
int32_t listPoints(const THand64& list);
// The value of a meld: mode 0 everything, 1 the card points only, 2 the red-three bonus only,
// 3 the canasta bonus only.
int32_t meldValue(const THand& list, int32_t mode);
int32_t meldValue(const THand64& list, int32_t mode);

// --- Melds --------------------------------------------------------------------------------------

// The meld test: more naturals than wild cards (at most three wild) of one rank that is not a
// three; or red threes alone; or three or more black threes alone; with wildCanastas also three
// or more wild cards alone.
bool ismeldung(const THand& list);
bool ismeldung(const THand64& list);
// All natural cards have the rank of the first natural card.
bool sameRankNaturals(const THand& list);
// The rank of a valid meld: its first natural card's; 14 for wild cards alone (wildCanastas);
// 0 for a list that is no meld.
int32_t meldRank(const THand& list);
// The rank of the first card that is not wild; 0 when every card is.
int32_t firstNaturalRank(const THand& list);
// A valid meld of seven or more cards.
bool isCanasta(const THand& list);
bool isCanasta(const THand64& list);
// The cards of meld row `row` form a canasta.
bool rowIsCanasta(int32_t row);

// --- Sides ----------------------------------------------------------------------------------------

// Team play is on.
bool isTeamGame();
// Two seats play on one side (the same seat without team play).
bool sameTeam(int32_t a, int32_t b);
// The index of a seat's side in the per-side arrays.
int32_t sideOf(int32_t seat);
// Fills teamOf for the hand: seats 1+3 and 2+4 with four players, 1+4, 2+5 and 3+6 with six;
// a side is numbered by its lowest seat. Without team play every seat is its own side.
void setTeams();
// The side owns a canasta row (sideHasCanasta is refreshed on the way).
bool teamHasCanasta(int32_t seat);
// A row of the side has this meld rank: the last such row, 0 for none.
int32_t sideMeldRowOfRank(int32_t seat, int32_t rank);
bool sideHasMeldOfRank(int32_t seat, int32_t rank);
// As sideHasMeldOfRank, but threes may always be melded anew.
bool rankAlreadyMelded(int32_t seat, int32_t rank);
// The seat's side has not made its first meld.
bool needsFirstMeld(int32_t seat);

// --- Laying and taking ------------------------------------------------------------------------------

// May the seat (0: the current seat) lay the selection out as a new meld now: a valid meld, not
// the whole hand, one card left only with a canasta, black threes only to leave exactly one
// card, and no second meld of a rank the side has melded (threes excepted).
bool canLayOut(const THand& selection, int32_t seat);
// The points a seat's side must lay for its first meld at the given running total:
// 15 below 0, 50 below 1500, 90 below 3000, else 120.
int32_t firstMeldMinimumFor(int32_t total);
// firstMeldMinimum for the current seat at the start of its turn: 0 when its side has melded.
void setFirstMeldMinimum();
// The seat holds at least two cards of the rank.
bool holdsPair(int32_t seat, int32_t rank);
// Could the seat use the discard pile's top card t, the pile holding `others` cards besides it.
bool canUseTopCard(int32_t seat, TCardCode top, int32_t others);
// May the current seat take the discard pile; stores pileFrozen, takeMode and topCardTaken and
// clears pileTaken.
bool mayTakeDiscardPile();
// The top card of the discard pile; no card when it is empty.
TCardCode topDiscardCard();
// The going-out bonus the seat's side earns in the score breakdown (asked with kind 4).
int32_t goingOutBonus(int32_t seat, int32_t kind);

// --- Seats, order and deck -------------------------------------------------------------------------

// seat + 1 and seat - 1 wrapped into 1..player count; -1 stands for the current seat.
int32_t nextSeat(int32_t seat);
int32_t previousSeat(int32_t seat);
// Fills cardPriority: 5 x order(rank) + suit, the two lowest and the joker highest.
void setCardOrder();
// Cards dealt to each seat.
int32_t cardsPerHand();
// deckSets decks of 54 cards (no jokers of Herz and Karo) into the stock, shuffled; the meld
// table is emptied.
void makeDeck();

// --- Options ----------------------------------------------------------------------------------------

// The standard rules.
void defaultOptions();

// What the options dialog shows, as the shell reads it off its elements.
struct DialogValues {
    int32_t playerCount = 3;  // player-count entry (players - 1)
    int32_t firstDealer = 1;  // "Zufall", "Spieler 1".."Spieler 6"
    int32_t nextDealer = 1;
    int32_t decks = 2;  // "1 Satz (52+2)" .. "3 Sätze (156+6)"
    bool roundsBox = false;
    std::string roundsText, pointsText;
    int32_t startCards = 1;  // "Standard", "8 Karten" .. "16 Karten"
    int32_t drawCards = 1;   // "1 Karte", "2 Karten"
    bool teams = false, wildCanastas = false, alwaysFrozen = false, negativeWithoutCanasta = false,
         redThreesPositive = false;
    // The scoring edits as typed.
    std::string jokerValue, goingOutBonus, concealedBonus, redThreeBonus, fourRedThreesBonus,
        mixedCanasta, naturalCanasta, wildCanasta;
};
// A scoring edit's number: a text of digits is its number, anything else the edit's start value.
int32_t bonusFromText(const std::string& text, int32_t startValue);
// Reads the options from the dialog's values. The deck and team rules of the dialog hold here
// too (a stored dialog state is read without its handler), a first dealer beyond the player
// count is "Zufall", and exactly one match limit stays in force.
void readOptionsFrom(const DialogValues& values);
// Where a new match takes its options from: the options dialog once the shell registers its
// reader (gameoptions); without one the standard rules.
void readOptions();

// What the change handler does to the dialog, as pure answers for the shell to apply.
// The first-dealer entry after a change of it or of the player count.
int32_t firstDealerAfterChange(int32_t entry, int32_t players, bool up);
// The deck entry for the player count: two decks below four players, never one deck.
int32_t deckEntryFor(int32_t entry, int32_t players);
// Team play is possible with four or six players.
bool teamsPossible(int32_t players);

// --- Flow -------------------------------------------------------------------------------------------------
//
// A hand: phase 1 deals and lays the red threes, phase 3 turns the first discard, phase 4 plays
// turns until a seat goes out or the stock is empty at the start of a turn. A turn's steps (the
// step counter): 0 prepare and open the draw, 1 draw, 2 red threes, the rest of a taken pile,
// the forced play and the meld decision, 3 its answer, 4 after a lay, 5 the discard decision,
// 6 the discard, 7 the end of the turn; 9 and 10 the end of the hand.

// The decisions the flow opens.
enum : int32_t {
    kDecisionDiscard = 80,
    kDecisionDraw = 81,
    kDecisionMeld = 82,
    kAnswerLayOut = 82,
    kAnswerTakeBack = 83,
    kAnswerDone = 37,
};

void startGame(bool newMatch);
void step(TGameState& gs, int32_t seat);
// After a load: the table, the card order, the current seat's marker and the selection.
void restoreTable(bool afterLoad);
// Seat 1's raised cards (rising or standing raised), each with its hand position as id.
THand selectedCards();
// Seat 1's selection after a click: the panel's buttons follow it and it is submitted.
void updateSelection();
// Takes the turn's lay-outs and lay-offs back into the hand.
void caresethistory();
// One seat's (side's) score of the hand and its text.
void scoreBreakdown(int32_t seat, int32_t& points, std::string& text);
void endGame();
std::string resultText(const TGameResult& result);
bool isMatchOver(const TGameResult* result);
std::string matchProgressText(const TGameResult* result);
std::string highscoreText();
// The table's hook: the other seats' hands lie open at the end of a hand.
bool isHandOpen(int32_t seat);
// A computer seat's comment (codes 1..5 and 10) through the sound layer's reactions.
void npcComment(int32_t code, int32_t seat, int32_t value);
// The five latest trace lines of the automatic flow and the computer player, newest first.
void traceMove(const std::string& what);
const std::string& traceLine(int32_t n);
// The end-of-turn check that a side which took the pile reached its first-meld minimum.
void firstMeldReport();
// The round number the computer player tags the cards it saw drawn with.
int32_t roundNumber();
// The decision bar's facts and actions.
int32_t decisionFact(int32_t fact, int32_t arg);
void decisionAction(int32_t action, int32_t arg);
// The seat is played by the computer (a computer seat, or a network seat whose player is gone).
bool isComputerSeat(int32_t seat);

// The developer panel's test deal: fixed cards in seat 1's first eleven places, a short stock,
// and seat 1's first two cards raised.
void devTestDeal();
// The developer panel's search test: a fixed situation for the current seat (no kings in seat 1's
// hand, a fixed discard pile), the best-points search with and without the top discard card, and
// the draw decision built again.
void devSearchTest();

// --- Registration ---------------------------------------------------------------------------------------

// Registers Canasta's roles (rules, flow, computer player, table hooks, decision bar), its team
// test for the meld table and the table, its selection for the meld table's lay-off test, and its
// save area.
void registerRoles();

}  // namespace canasta
