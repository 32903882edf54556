// Texas Hold'em (game 8): the card order and the comparison of two hands, the rules of a hand
// (who acts next, what a seat may do and what its answer changes, when a betting round is
// complete), the showdown with main and side pots, the match from hand to hand (blinds,
// eliminations, places), the options, texts and highscores.
//
// The state lives in cg.gs.poker (TPokerState with one TBetSeat per seat). Money moves as chips
// through the chip animation; the routines here change the state and answer the transfers the
// step hands to it (Transfer). A seat's chips are asked through seatChips.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/cards/cards.h"
#include "games/casino/pokerchips_eval.h"

struct TGameResult;
struct TGameState;
struct TMatchTally;
struct TPokerState;
struct TBetSeat;

namespace poker {

// --- Cards ---------------------------------------------------------------------------------------

// Writes the poker order into cardPriority for all four suits alike: 2 = 9 .. 6 = 13, 7 = 14,
// 8 = 15, 9 = 16, 10 = 17, Jack 18, Queen 19, King 20, Ace 21, Joker 22.
void setCardOrder();
// 1 when a is better, 2 when b is, 0 when equal: the category, then d1..d6; two sequences of one
// category skip d1, so the wheel loses to 6-5-4-3-2 and ties only with a wheel. Suits never decide.
int32_t compareHandValues(const pokerchips::TPokerHandValue& a, const pokerchips::TPokerHandValue& b);
// Both lists evaluated (without bestFive), then compared.
int32_t compareHands(const THand64& a, const THand64& b);

// --- The table -----------------------------------------------------------------------------------

// Chip seats of the poker table beside the players 1..6.
constexpr int32_t kBank = 7;
constexpr int32_t kPotSeat = 8;
// Answer codes of a seat's decision (res_ii); a raise carries its amount in res_i.
// The table pile the folded seats' cards lie on, face down (glu::layoutTable lays it out beside
// the stock).
constexpr int32_t kMuckPile = 15;
constexpr int32_t kFold = 43, kCheck = 42, kCall = 99, kRaise = 100, kAllIn = 101;
// Seat actions (TBetSeat.action).
enum Action : uint8_t {
    kBlindPosted = 0,
    kCalled = 1,
    kWentAllIn = 2,
    kChecked = 3,
    kRaised = 4,
    kBet = 5,
    kFolded = 7,
    kAtShowdown = 8,
    kWinnerShown = 9,
    kCardsTurnedUp = 10,
    kNotActed = 11,
};
constexpr int32_t kNoLimit = 1000000;  // the raise limit without a limit

// The poker state of the controller and a seat's record (seat 0..6; others answer seat 0's).
TPokerState& state();
TBetSeat& seat(int32_t s);
// Seats at the table (the controller's player count, 1..6).
int32_t seatCount();

// A seat's money: the chips of its chip seat. The chip table registers its count here; without
// one no seat holds anything.
void setChipCounter(int32_t (*chipSum)(int32_t chipSeat));
int32_t seatChips(int32_t s);

// An amount to move from one chip seat to another (the step queues it with the chip animation).
struct Transfer {
    int32_t from = 0;
    int32_t to = 0;
    int32_t amount = 0;
};

// --- Seat walks and queries ----------------------------------------------------------------------

// From akspieler, count steps with (next) or against (previous) the play direction, wrapping
// within 1..n, each until a seat is acceptable: without strict and outside phase 4 every seat;
// else a seat in the match, and with skipFolded one that neither folded nor went all in (unless
// every seat in the hand is all in). With no acceptable seat the walk stays where it is.
int32_t nextSeat(int32_t count, bool skipFolded, bool strict);
int32_t previousSeat(int32_t count, bool skipFolded, bool strict);
// akspieler := nextSeat / previousSeat (1, false, false).
void advanceSeat();
void retreatSeat();
// inHand 1 (true for every seat outside poker).
bool isSeatInHand(int32_t s);
int32_t seatsInHand();
// 1..n and not out of the match.
bool seatInGame(int32_t s);
int32_t seatsInGame();
// Seats in the hand other than s that raised in this hand.
int32_t othersWhoRaised(int32_t s);
// Every other seat in the hand is all in.
bool allOthersAllIn(int32_t s);
int32_t dealerSeat();
int32_t startingStack();
// Without strictCheck: fewer than two seats in the hand can still bet. With it: no seat in the
// hand is still to act (every one not all in matched the bet and acted).
bool bettingClosed(bool strictCheck);
// The betting round is over (outside an open round always).
bool isBettingRoundComplete();
// The table shows seat s's hole cards: not seat 1, two seats in the hand, s among them, and the
// hand past its eighth step, unless the developer switch hides them.
bool isHandOpen(int32_t s);
void setHiddenCardsSwitch(bool (*hidden)());

// --- A hand's course ----------------------------------------------------------------------------

// The state part of a game's start (the chips, the deck and the table are the step's): a new
// match starts with the tension at 100, every seat in the match and a random first seat 2..n (or
// the chosen one); every seat still in the match is in the hand, yet to act, with its speech,
// winnings, marks and figures cleared; a continuing match then drops the broke seats.
void prepareGame(bool newMatch);
// A new hand: counters and every seat's stake, flags, speech and marks cleared; the phase goes
// to the starting stacks at a match's first hand, else to the markers.
void clearForNewHand();
// The three markers' seats: the small blind after the last one, the dealer before it, the big
// blind after it; akspieler ends on the big blind; the bet to match is the big blind.
void placeMarkers();
// The blinds into the pot (big blind, then the small blind, bigBlind div 2); answers the moves.
std::vector<Transfer> postBlinds();
// The pre-flop set-up, first pass: street 1, an open round in which the big blind counts as the
// bet, the raise step of the small bet.
void openPreflop();
// The second pass: the other seats' stakes cleared, every seat yet to act, the blind seats
// marked (their action 0: they still act); the big blind all in when posting emptied it.
void prepareBlindSeats();
// Streets 2, 4, 6: cards are dealt, no betting (the caller deals 3, 1, 1 cards to the board).
void dealStreet(int32_t street);
// Streets 3, 5, 7: a betting round from the dealer on, with the small bet on the flop and the
// big bet later; every seat in the hand that is not all in is yet to act.
void openBettingRound(int32_t street);
// The river is over: every seat from 2 on in the hand turns its cards up. Answers whether the
// cards are shown (two seats in the hand).
bool turnUpHands();
// Sub-state 8's counter: the next step of the hand, skipping a betting round nobody can bet in
// and going to the showdown (9) when one seat is left.
void advanceHandStep();
// What sub-state 8 asks of the step beside the state changes it made.
enum class HandStep {
    none,      // nothing more this step
    dealBoard, // deal boardCards cards from the stock to the board (pile 12)
    turnUp,    // turn the hand piles of the seats in the hand face up (when shown)
    showdown,  // stepCounter 9: the showdown, once every card has landed
    after,     // stepCounter 10 and on: the pauses, the result and the payout
};
struct HandStepResult {
    HandStep step = HandStep::none;
    int32_t boardCards = 0;
};
// Sub-state 8 apart from the card moves: the next step of the hand and its set-up (the two passes
// of the pre-flop, the streets, the betting rounds, the river's end).
HandStepResult advanceHand();
// Sub-state 4: the next seat to act and what it may do. Answers true when the decision (98) is to
// be shown; false when the seat is alone in the hand and calls by itself (res_ii := 99).
bool startTurn();
// What a seat's answer did.
struct AnswerResult {
    bool valid = false;        // a known answer code; otherwise nothing changed
    int32_t amount = 0;        // moved from the seat to the pot
    int32_t observation = 0;   // -2 fold or check, -1 call, raise amount div big blind, 100 all in
    std::string message;       // an "ACHTUNG!" text the step shows, empty none
};
// Sub-state 3: applies akspieler's answer (code res_ii, raise amount res_i) to the state and goes
// on to the next turn (4) or the end of the round (8). A raise below 1 is a call; a raise that
// needs all the seat's chips is its all in.
AnswerResult applyAnswer(int32_t code, int32_t raiseAmount);
// The stakes are consistent: each seat in the game owes 0..10000, the minimum raise is at least
// 1. Answers the "ACHTUNG!" lines (empty when all is well).
std::vector<std::string> checkStakes();

// A text of the program's own (what a seat says, the result line), in the program's language:
// the fragment of key, the German words where no text table is loaded. The option for the
// official poker terms names hands and actions only.
std::string said(const char* key, const char* german);

// The seats' table texts from their actions (the previous text kept beside): "Gewinnt" for the
// only seat left (its action becomes 9), the bet words with the raise, a folded seat's word while
// its speech shows, the hand's name at the showdown (another seat's only while its cards are
// open) and "out" for a seat the showdown left below the big blind.
void refreshSeatLabels();

// --- The table's step ----------------------------------------------------------------------------

// One step of the table (the controller calls it while no chip flies and no card is awaited):
// phase 0 a new hand, 2 the starting stacks, 1 markers, blinds and the deal, 4 the hand itself.
// Every transfer it makes goes to the chip animation.
void step(TGameState& gs, int32_t seat);
// A game (one hand) starts: a fresh shuffled deck; for a new match the options, the bank's chips
// and markers and every seat in the match; a continuing match drops its broke seats.
void startGame(bool newMatch);
// The table after a load or a view change: chip animation reset, table and chip stacks laid out
// again, the texts refreshed.
void restoreTable(bool afterLoad);
void afterLoadGame();
// The table texts: the pot and the stake to match in the shell's panel, each seat's label.
void refreshHud();
std::string potLabelText();
// A seat's status line: its speech while fresh (not "leer"), else its table label.
bool speechShows(int32_t s);
std::string seatStatusText(int32_t s);
std::string stakeLabelText();
// The shell's panel and its two labels (pointers to where the shell keeps their numbers).
void setPanelLabels(const int32_t* dialog, const int32_t* pot, const int32_t* stake);
// The four bet buttons of the decision bar: hidden under the split limit, the raising pair enabled
// while the seat may raise more, the lowering pair while the offer is above the minimum.
void updateBetButtons();
// The diagnostic trace of the steps ("abc[step]", ",low", ",no", "pknewgame", "pokraus").
void appendTrace(const std::string& text);
const std::string& trace();
void clearTrace();

// --- Showdown, pots and the match ---------------------------------------------------------------

// The seat's hole cards followed by the board.
THand64 seatCards(int32_t s);
// Among the candidate seats in the hand (index 1..6), the best hands get the winner flag (ties
// several); every seat's winner flag and won amount are cleared first; each evaluated seat's
// bestFiveMarks tell which of its seven cards make its best five.
void rankShowdown(const bool (&candidates)[7]);
void rankAllSeats();
// Divides the pot among the winners, layer by layer (main pot, then side pots); answers true on
// success. The consistency messages go to the message box.
bool dividePot(bool fromStep);
// "Pot geht an: ..." with the side pots and the seats that went out, in the program's language.
std::string potText();
std::string resultText(const TGameResult& result);
// A computer seat's comment: joy 1..3, annoyance 11..13, a raise 36..38 (one remark on a raise
// a hand), by importance; answers whether it was made.
bool npcComment(int32_t kind, int32_t s, int32_t importance);
// The computer seats' comments on the result (sound reactions); answers whether one was made.
bool commentOnResult();
// A computer seat's remark on the human's raise (at most one a hand); answers whether it spoke.
bool remarkOnRaise(int32_t s, int32_t importance);
// The tension after the hand (before the payout).
void updateTension();
// The result record of the hand: each seat's won - stake, the last winner, its label.
TGameResult handResult();
// The big blind of the next hand.
int32_t blindForNextHand();
bool isMatchOver(const TGameResult* result);
// Places for the seats that cannot pay the big blind; without keepFlags they leave the match.
void markEliminatedSeats(bool keepFlags);
int32_t humanPlace();
// The lowest level (1..3) among the computer seats.
int32_t lowestOpponentLevel();
// The run of matches the statistics count (places, hole cards).
TMatchTally& matchTally();
// The computer plays every seat (the framework's self-play switch; none: it does not).
void setSelfPlaySwitch(bool (*selfPlay)());
bool isSelfPlay();

// --- Options, texts and highscores --------------------------------------------------------------

// What the rules dialog shows, as list entries (1-based) and boxes.
struct DialogValues {
    int32_t players = 6;      // 2..6
    int32_t currency = 2;     // 1 coins (cents), 2 chips (euro), 3 chips (dollar)
    int32_t startingStack = 2;  // 1..4: 100, 200, 400, 800
    int32_t blinds = 1;       // 1..3: big blind 2, 4, 10
    int32_t interval = 3;     // 1..7: never, 7, 10, 15, 20, 25, 30 hands
    int32_t speed = 1;        // 1..3
    bool englishTerms = false;
    bool abbreviations = false;
};
// The options from the dialog's values; the blinds and bets follow the big blind.
void readOptionsFrom(const DialogValues& values);
// The dialog's values of the current options (the inverse).
DialogValues showOptions();
// The match's options: the reader registered in gameoptions, else the standard options (preset 1).
void readOptions();
void defaultOptions();
// The rules dialog's preset buttons exist (the full options dialog); the catalogue clears it
// before it builds the rules dialog, which has none.
extern bool presetButtons;
// Hand and action names in German.
bool isGermanText();
// The table plays on by itself: game 8 runs and seat 1 is out of the hand.
bool isFastForward();
float fastForwardFactor();
// "-" for an empty entry, else the place, the hands and the opponents' level.
std::string highscoreEntryText(int32_t code);
std::string highscoreText();
std::string matchProgressText(const TGameResult* result);

// The decision bar's facts, texts and actions (core/table/decisionfacts.h).
int32_t decisionFact(int32_t fact, int32_t arg);
std::string decisionText(int32_t text, int32_t arg);
void decisionAction(int32_t action, int32_t arg);

// Registers game 8's roles, its save area, its result-sheet facts and its chip facts.
void registerRoles();
// The chip table reads the seats' hand, speech and winnings from the poker seat records, and the
// rules count each seat's money from the chip table.
void registerChipFacts();

}  // namespace poker
