// Blackjack and "17 und 4" (game 9, which also runs game 11 with gs.blackjack.seventeenAndFour):
// the rules the table's step, the computer player and the shell's stake buttons share. A seat's
// money lies in the chip table, so the rules that need it take it as a plain value.
#pragma once
#include <cstdint>
#include <limits>
#include <span>
#include <string>

#include "core/base/arr1.h"

struct TBlackjackState;

namespace blackjack {

constexpr int32_t kUnlimitedBet = std::numeric_limits<int32_t>::max();
// "Rounds" without a limit.
constexpr int32_t kNoRoundLimit = 99999;
// A seat (not the dealer) holding more than this breaks the bank.
constexpr int32_t kBankLimit = 19999;
// Cards returned under the shoe after which the next game builds a fresh one.
constexpr int32_t kShoeWornOut = 39;

// The bet of option entry index (1-based) in chip units; an index outside the table answers
// fallback. Blackjack has six entries (minimum 0, 2, 4, 6, 8, 10; maximum 10, 20, 30, 40, 80,
// unlimited as the largest int32), "17 und 4" five (1, 2, 3, 5, 10; 10, 15, 25, 40, 50); the
// "17 und 4" table holds while that variant is set or runs, or with forceAlt.
int32_t minBetOption(int32_t index, bool forceAlt, int32_t fallback);
int32_t maxBetOption(int32_t index, bool forceAlt, int32_t fallback);

// --- Cards and hands ------------------------------------------------------------------------

// The value of a rank code. Blackjack: 2..9 by pips, 10 and the faces 10, Ace 11 or 1 with
// aceLow. "17 und 4": 7..10 by pips, Jack 2, Queen 3, King 4, Ace always 11. Anything else 0.
int32_t cardValueIn(int8_t rank, bool aceLow, bool seventeenAndFour);
// The same in the running variant.
int32_t cardValue(int8_t rank, bool aceLow);

// A hand by its rank codes. "17 und 4": exactly two Aces are 21. Otherwise the highest total not
// above 21 among the ways of counting some Aces as 1 (never in "17 und 4"); when every way is
// above 21, the total with every Ace counted 1.
int32_t handValueOf(std::span<const int8_t> ranks, bool seventeenAndFour);
// "17 und 4": exactly two cards, both Aces.
bool isTwoAcesOf(std::span<const int8_t> ranks);
// Blackjack only: exactly two cards worth 21.
bool hasBlackjackOf(std::span<const int8_t> ranks, bool seventeenAndFour);
// Exactly two cards, an Ace and a 6 (the only soft 17 the dealer's option looks at).
bool isSoft17Of(std::span<const int8_t> ranks);

// The same for a seat's hand on the table (pile seat). aceMode -1 or 1: both give the value.
int32_t handValue(int32_t seat, int32_t aceMode);
bool isTwoAces(int32_t seat);
bool hasBlackjack(int32_t seat);
bool isSoft17(int32_t seat);
// The value shown and said for a finished hand: "f_blackjack_blackjack" for a Blackjack, else the
// value and "f_dialog_punkte".
std::string valueText(int32_t seat);

// Whether the card at position (1..15) of seat (1..playerCount) lies face up: every card does but
// a second one dealt hidden under the seat's second-card option and not turned up since, except
// at seat 1, the player's own, whose cards all lie face up.
bool isCardFaceUp(int32_t seat, int32_t position);
bool isCardFaceUpIn(const TBlackjackState& s, int32_t seatCount, int32_t seat, int32_t position);

// A seat 1..n still in the match (its state is not 0).
bool isSeatInGameIn(const TBlackjackState& s, int32_t seatCount, int32_t seat);
// No seat but the dealer is still playing this game (state 1).
bool noSeatStillPlayingIn(const TBlackjackState& s, int32_t seatCount);

// --- The dealer -----------------------------------------------------------------------------

enum class DealerMove { draw, stand, decide };
// What the dealer does on his turn with the hand ranks: in Blackjack (and in "17 und 4" once he
// is above 21) he draws below 17 and on a two-card Ace and 6 when he hits soft 17, else stands;
// in "17 und 4" with 21 or less he decides like a player.
DealerMove dealerMove(std::span<const int8_t> ranks, bool seventeenAndFour, bool hitsSoft17);

// --- Bets -----------------------------------------------------------------------------------

// max(amount, minBet), then min(that, maxBet, money); -1 when that stays below minBet.
int32_t clampBetWithin(int32_t amount, int32_t minBet, int32_t maxBet, int32_t money);
// The same with the match's limits.
int32_t clampBet(int32_t amount, int32_t money);
// The change of the stake button which (1..4): +2, -2, +20, -20; "17 und 4" +1, -1, +5, -5.
int32_t stakeStep(int32_t which, bool seventeenAndFour);
// The stake after button which, clamped; it also becomes lastBet.
int32_t pressStakeButton(TBlackjackState& s, int32_t which, int32_t money);

// Doubling is offered when the options allow it, outside "17 und 4", to a seat whose chips cover
// its bet once more and that holds fewer than 3 cards.
bool canDoubleWith(const TBlackjackState& s, int32_t money, int32_t bet, int32_t cardCount);

// --- Settlement -----------------------------------------------------------------------------

struct Settlement {
    int32_t result = 0;  // 1 won, 0 tie, -1 lost
    int32_t won = 0;     // the money the seat wins (its bet comes back on top) or loses
};
// A hand as the comparison sees it: its value, 22 with a Blackjack, 0 above 21.
int32_t comparedValue(int32_t value, bool blackjack);
// A player's settlement against the dealer's finished hand. A Blackjack wins 3 x (bet div 2); in
// "17 und 4" two Aces win 2 x bet with twoAcesDouble, and the dealer takes ties.
Settlement settle(int32_t playerValue, bool playerBlackjack, bool playerTwoAces, int32_t dealerValue,
                  bool dealerBlackjack, int32_t bet, bool seventeenAndFour, bool twoAcesDouble);
// A seat that busts during its turn loses its bet.
Settlement bust(int32_t bet);

// --- The shoe and the dealer's seat ---------------------------------------------------------

// The shoe stays for the next game unless every game shuffles or 39 cards have gone under it.
bool keepsShoe(bool shuffleEveryGame, int32_t usedCards);
// The shoe of a game: sets shoeKept and, for a new match or a worn shoe, builds and shuffles
// pile 11 (7..Ace for "17 und 4"), clears usedCards and tells the computer player the shoe size.
void prepareShoe(TBlackjackState& s, bool newMatch);
// The dealer of a new match sits in the middle: n div 2 + 1.
int32_t firstDealer(int32_t seatCount);
// The dealer of the next game: a seat that won with a Blackjack, else the same.
int32_t dealerForNextGame(int32_t dealerSeat, int32_t nextDealer, int32_t seatCount);

// --- Match end, places and highscores -------------------------------------------------------

using SeatMoney = Arr1<int32_t, 6>;

// A seat other than the dealer holds more than 19,999 units.
bool bankBrokenBy(const TBlackjackState& s, int32_t seatCount, const SeatMoney& money);
// The match ends after its rounds, when seat 1 cannot pay the minimum (outside self-play), or
// when the bank is broken. Stores every seat's money in its reach.
bool matchOverWith(TBlackjackState& s, int32_t seatCount, const SeatMoney& money, int32_t gamesPlayed,
                   bool selfPlay);
// The seats (not the dealer) that can no longer pay the minimum get the place below those still
// playing; without keepFlags they leave the match.
void markEliminated(TBlackjackState& s, int32_t seatCount, const SeatMoney& money, bool keepFlags);
// Seat 1's place: the seats in the game less those of 2..n below the minimum, less one more when
// the dealer is another seat that can still pay it.
int32_t humanPlaceWith(const TBlackjackState& s, int32_t seatCount, const SeatMoney& money);
// The lowest computer level among seats 2..n (from 3); levels[s] is seat s's level.
int32_t lowestOpponentLevelOf(const Arr1<int32_t, 6>& levels, int32_t seatCount);
// Seat 1's final money as a highscore: x 2 in cents, else x 25; never below 0.
int32_t highscoreValue(int32_t money, int32_t currencyMode);
// The table by the lowest opponent level: 2 or 3 as it is, else 1.
int32_t highscoreTable(int32_t lowestOpponentLevel);
// Enters seat 1's money into the highscores of game 9, or 11 for "17 und 4"; the line to show,
// empty when it entered no place.
std::string enterHighscore(int32_t money, int32_t lowestOpponentLevel);

// --- Options and layout ---------------------------------------------------------------------

// The "Zweite Karte" entry (1 "Bei allen offen", 2 "Bei Dealer verdeckt", 3 "Bei allen verdeckt")
// as the two open-card flags; "17 und 4" deals both second cards hidden whatever the entry.
void applySecondCardOption(TBlackjackState& s, int32_t entry);

// The rounds of an option text: the number before the first blank when the text starts with a
// digit ("100 Runden"), else no limit.
int32_t roundsOfText(const std::string& text);
// The seat's distance to seat 1 around the ring of n seats, negative before the dealer; 0 for the
// dealer and the shoe (pile 11).
int32_t seatOffsetFromDealerIn(int32_t seat, int32_t seatCount, int32_t dealerSeat);

}  // namespace blackjack

// --- The table ------------------------------------------------------------------------------
// The flow of a game at the chip table (blackjack_table.cpp). Money moves only as chips through
// the chip animation: the bank is chip seat 7, seat s's money chip seat s and its bet spot s + 8.

struct TGameState;
struct TGameResult;
struct TSpieler;

namespace blackjack {

// Chip seats of the table beside the players 1..6.
constexpr int32_t kBankSeat = 7;
constexpr int32_t betSpot(int32_t seat) { return seat + 8; }
// The answers of decision 107: a card, no card, double.
constexpr int32_t kAnswerCard = 'K', kAnswerStand = '%', kAnswerDouble = 'm';
constexpr int32_t kDecisionBet = 106, kDecisionPlay = 107, kDecisionPlayOrDouble = 109;

// The options dialog as the shell reads it (list entries 1-based).
struct DialogValues {
    int32_t players = 5;              // seats at the table with the dealer, 2..6
    std::string roundsText = "10 Runden";
    int32_t currency = 2;             // 1 coins (cents), 2 chips (euro), 3 chips (dollar)
    int32_t startMoney = 2;           // 1..4: 100, 200, 400, 800
    int32_t minBet = 2, maxBet = 2;   // entries of the bet tables
    int32_t decks = 2;                // 1..3
    int32_t secondCard = 2;           // Blackjack: 1 all open, 2 the dealer's hidden, 3 all hidden
    bool dealerStandsSoft17 = true;   // Blackjack
    bool shuffleEveryGame = false;
    bool doubling = true;             // Blackjack
    int32_t dealerChange = 1;         // "17 und 4": 1 only when broke, 2 every 3, 3 every 5, 4 every 10
    bool twoAcesDouble = true;        // "17 und 4"
};
// The standard rules of Blackjack, or of "17 und 4".
DialogValues standardOptions(bool seventeenAndFour);
// The match's options from the dialog's values.
void readOptionsFrom(const DialogValues& values);
// Where a new match takes its options from: the reader registered in gameoptions, else the standard rules.
void readOptions();

// Seat walks: akspieler one seat on in the play direction (back for retreatSeat), past the seats
// out of the match.
void advanceSeat();
void retreatSeat();
// A seat's money: its chips.
int32_t seatMoney(int32_t seat);
// The current seat may double now.
bool canDouble();
// The table's steps.
void startGame(bool newMatch);
void restoreTable(bool afterLoad);
void step(TGameState& gs, int32_t seat);
void finishRound();
std::string resultText(const TGameResult& result);
bool isMatchOver(const TGameResult* result);
std::string matchProgressText(const TGameResult* result);
std::string highscoreText();
// The match's places and eliminations against the chips the seats hold now.
void markEliminatedSeats(bool keepFlags);
int32_t humanPlace();
bool isBankBroken();
bool isSeatInGame(int32_t seat);
int32_t lowestOpponentLevel();
bool noSeatStillPlaying();
// The seat's marker shows beside its plate (the seat whose turn it is, as the last step left it).
bool isSeatMarked(int32_t seat);
// The line by the seat's name plate: its hand's total (what the open cards make while one lies
// face down), "Überkauft!" above 21, and once settled how the hand ended (won, lost, push); the
// dealer's begins with "Dealer". It stays through the next game's bets, until its deal.
std::string plateLine(int32_t seat);
// Turns the seat's face-down cards up; false when none was face down.
bool revealCards(int32_t seat);

// Table layout: the seat's signed distance from the dealer, the angle of its place on the arc
// (degrees), and the poses of the shoe and the seats.
int32_t seatOffsetFromDealer(int32_t seat);
float seatAngle(int32_t seat);
void drawTableHook();
void drawPileHook(TSpieler& record, int32_t n);
// Where the middle of a seat's first cards lies on the table (x and z of a pose), as the deal
// lays them; the chips keep clear of it.
void seatCardsMiddle(int32_t seat, float& x, float& z);
// After a view change (not while the deal runs or a card is awaited): the table laid out anew and
// the chip seats placed at their players' new places.
void relayoutChipSeats();

// The decision bar's facts and actions (core/table/decisionfacts.h).
int32_t decisionFact(int32_t fact, int32_t arg);
std::string decisionText(int32_t text, int32_t arg);
void decisionAction(int32_t action, int32_t arg);

// Registers game 9's roles (game 11 runs as 9), its save area, the result sheet's and the table
// drawing's Blackjack entries.
void registerRoles();

}  // namespace blackjack
