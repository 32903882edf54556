// Skat's card rules and numbers: the card tables of the running game type, the trick rule, the
// follow-suit filter, the computer player's card comparisons, the small hand queries, the bid
// values and special-game triggers, and the hand evaluator with its rule files.
//
// The card-list half of the unit lives in core/cards/skat_1.h (THand operations, the trump test
// every trick game asks, cardPoints). The trump test reads Skat's contract type through the game
// entry table, so the rules below answer by cg.gs.skat.contract.contractType.
//
// Game type codes: 1..4 suit game (the suit is trump), 10 Null, 11 Grand, 12 Ramsch, 0 no game
// (overbid or declined), 14 the "no game" answer, 100 passed in.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "core/base/arr1.h"
#include "core/cards/cards.h"

namespace skat_1 {

enum : int32_t { kNull = 10, kGrand = 11, kRamsch = 12, kNoGame = 0, kNoGameAnswer = 14, kPassedIn = 100 };

// --- Card tables ------------------------------------------------------------------------------

// Strength by rank code 1..8 for the computer player's comparisons (reversed in Null and Ramsch,
// so that "winning" there means staying lower).
extern std::array<int32_t, 9> cardStrength;
// Base value by game type 0..12: suits 12, 11, 10, 9; Null 23; Grand 24 (20 with "Grand zählt
// nur 20"). Index 11 is rewritten at every scoring.
extern std::array<int32_t, 13> baseValue;

// cardStrength for the game type, then the display sort keys.
void setCardOrder(int32_t gameType);
// Fills cardPoints: 7, 8, 9 nothing, Jack 2, Queen 3, King 4, 10 ten, Ace eleven.
void fillCardPoints();

// --- Shared trick lists (every trick game) ------------------------------------------------------

// The running trick in the order played; k[1] is the led card.
extern THand currentTrick;
// The running trick by seat; an empty slot has rank 0.
extern THand trickBySeat;
// trickBySeat of the previous trick.
extern THand lastTrick;

// --- Skat's own lists ---------------------------------------------------------------------------

extern THand skatCards;              // the skat (after the declaration: what the declarer laid)
extern Arr1<THand, 3> dealtHands;    // each seat's ten cards after the deal
extern THand dealtSkat;              // the skat as dealt, for the overbid test
extern THand declarerTricks;         // with the skat once the game ends
extern THand defenderTricks;
extern Arr1<THand, 3> seatTricks;
extern THand playedCards;            // every card played, in order

// --- Trick rule --------------------------------------------------------------------------------

// card takes the trick from best.
bool cardBeats(TCardCode card, TCardCode best);
// The seat (1..3) that wins the full trick trickBySeat led by leader.
int32_t trickWinner(const THand& bySeat, int32_t leader);
// The cards of hand that may be played to currentTrick.
void legalCards(const THand& hand, THand& result);

// --- The computer player's comparisons ----------------------------------------------------------

// Shows the framework's error text when card is no Skat card (rank 1..8, suit 1..4); the caller
// carries on.
void ConstructError(TCardCode card, const std::string& tag);
// a is the better card (winsu inverts the Jacks' order in Ramsch, winsu2 never).
bool winsu(TCardCode a, TCardCode b);
bool winsu2(TCardCode a, TCardCode b);
// The cards x of hand with not winsu(x, card).
void loosehand(const THand& hand, TCardCode card, THand& result);
// The cards x of hand with winsu(card, x) (cards that card beats).
void loosehandBeatenBy(TCardCode card, const THand& hand, THand& result);
// The cards x of hand with winsu(x, card).
void winhand(const THand& hand, TCardCode card, THand& result);

// --- Hand queries -------------------------------------------------------------------------------

TCardCode lowestRankCard(THand hand);
TCardCode mostPointsCard(THand hand);
TCardCode strongestCard(THand hand);
TCardCode weakestCard(THand hand);
// The weakest card that beats card; when none does, the weakest card that card beats.
TCardCode answerCard(THand hand, TCardCode card);
// Cards whose strength is below (below) or above that of rank.
int32_t countByStrength(THand hand, int32_t rank, bool below);
int32_t trickPoints(const THand& hand);
bool isNullOrRamsch();
// "with" or "without" and how many (1..11) for the game type.
int32_t matadors(const THand& hand, bool& with, int32_t gameType);
// The multiplier the hand gives for the announced game of the running game.
int32_t gameLevel(const THand& hand);
// The multiplier's share of an announcement level (schneider reached 1, announced 2, schwarz
// reached 2 and one more when schneider was announced, schwarz announced 4, ouvert 5).
int32_t levelTerm(int32_t level, bool schneiderAnnounced);
void joinHands(const THand& hand, const THand& extra, THand& result);
// The cards a seat does not see: handA, handB and the skat unless the seat laid it or it was shown.
void unseenCards(int32_t seat, const THand& handA, const THand& handB, THand& result);
// The seat's opponents hold the card (the real hands).
bool opponentsHold(int32_t seat, TCardCode card);

// --- Seats --------------------------------------------------------------------------------------

int32_t dealerSeat();
int32_t forehandSeat();
int32_t middlehandSeat();

// --- Bid values ---------------------------------------------------------------------------------

// The bid list for a new match with the Grand base (20 or 24), which also goes into baseValue.
void buildBidValues(int32_t grandBase);
// The smallest multiple of the kept type's base value not below bid (the value of an overbid game).
int32_t overbidValue(int32_t bid);

// --- Special games ------------------------------------------------------------------------------

// The game ends that add Bock and Ramsch games, in the options' order.
enum Trigger : int32_t {
    kTriggerPassedIn = 1, kTriggerKontraLost, kTriggerGrandHandWon, kTriggerGrandHandLost,
    kTriggerSixtyAll, kTriggerOver100, kTriggerDeclarerSchneider, kTriggerMatchEnd
};
// Evaluates the triggers of the finished game, appends their letters to pendingSpecialGames and
// answers their texts.
void specialGameTriggers(std::string& text);
// One trigger fired: its Bock letters, then its Ramsch letters, and their texts.
void addSpecialGames(std::string& text, const std::string& triggerText, int32_t code);
// The games one trigger adds (Bock rounds + Ramsch rounds).
int32_t specialGamesPerTrigger();
// The games a rounds option adds: "Ein Spiel" 1, "Eine Runde" 3, "Zwei Runden" 6, "Drei Runden" 9.
int32_t gamesOfRounds(int32_t roundsOption);
// True outside a session; in one, when the agreed rule option equals the trigger's code.
bool netRuleAllows(int32_t option, int32_t code);

// --- Texts ---------------------------------------------------------------------------------------

extern Arr1<std::string, 4> kontraNames;     // Kontra, Re, Sup, Hirsch
extern Arr1<std::string, 8> rankNames;       // by rank code
extern std::array<std::string, 6> levelNames;  // by announcement level 0..5
// Empties the rule caches; the card tables, base values and names back to their start.
void resetTexts();
// Empties the rule caches alone (the next read loads each file again).
void clearRuleCaches();
// The folder the data folder lies below (tests); empty: the current folder.
void setRuleFileBase(const std::string& base);
const std::string& ruleFileBase();

// --- Rule files and the hand evaluator -----------------------------------------------------------

// One seat's evaluation, kept in the game bytes of its hand record.
struct Evaluation {
    int16_t gameType = 0;      // the best game G, later the declared type
    int16_t jackValue = 0;
    Arr1<int16_t, 4> suitValue = {};
    int16_t grandValue = 0;
    int16_t strength = 0;      // N
    int16_t cardPoints = 0;    // of hand and skat
    int16_t multiplier = 0;    // M
    int16_t gameValue = 0;     // W
    int16_t bidLimit = 0;      // P
    int16_t nullLevel = 0;     // 0 Null, 1 Null Hand, 2 Null ouvert
    uint8_t handWorthy = 0;    // I
    uint8_t schneider = 0;     // J
    uint8_t schwarz = 0;       // K
    uint8_t ouvert = 0;        // L
    TCardCode firstNullLoser;
    TCardCode secondNullLoser;
    int16_t nullLoserCount = 0;
};
// The evaluation's bytes in the record's order, little-endian, at the start of gameBytes1.
Evaluation readEvaluation(const THand& hand);
void writeEvaluation(THand& hand, const Evaluation& e);
// The seat's game type (the first field) alone.
int32_t seatGameType(const THand& hand);
void setSeatGameType(THand& hand, int32_t gameType);

// Slots of the rule files: 1 "buben.txt", 2 "karten.txt", 3 "kartenf.txt".
// Reads the file into its slot once a deal, then sums the points of every record whose card the
// hand holds (suit 0: per card of the rank; suit 5: the card of the rank in trumpSuit).
int32_t readRuleFile(const std::string& file, const THand& hand, int32_t trumpSuit, int32_t slot);
// How often a slot's file was read (tests: once a deal).
int32_t ruleFileReads(int32_t slot);
// Evaluates one seat (1..3) against the other two hands and the skat.
void evaluateHand(int32_t seat);
// The Null losers of hand against two opponents, and the first two of them.
int32_t nullLosers(const THand& hand, const THand& opponentA, const THand& opponentB, TCardCode& second,
                   TCardCode& first);
// The bid limit of a strength and a game value: nothing below 103, 19 (bid 18 only) up to 117,
// above that the value plus what the strength exceeds 115 by, never above the value.
int32_t bidLimit(int32_t strength, int32_t gameValue);
// After the deal: the lists rebuilt, skatCards from pile 11, every seat evaluated.
void prepareEvaluation();

}  // namespace skat_1
