// Schafkopf's computer player. It decides from what a seat may know: its own hand, the cards
// played, the voids the table saw and the party views. Before every decision it rebuilds a
// working model for one viewer (buildCardModel) and asks the chance engine (queryChance) products
// of chances, never enumerating card distributions. Played cards with points in them are evidence
// of who plays with whom (inferParties), which the seats' own views turn into guesses.
//
// Levels: 1 beginner (noise on scores and chances, fewer refinements), 2 normal, 3 pro (no noise).
// Seat 1 and, during play, a seat on the local human's side count as level 3.
//
// The persistent knowledge lives in cg.gs.schafkopf.knowledge and travels with a saved game; the
// bidding evaluation's results in the seats' records. Its score lines and party letters go to
// debugLabel, which nothing reads.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "controller/gameareas.h"
#include "core/cards/cards.h"

namespace schafkopfki {

// --- Cards and seats --------------------------------------------------------------------------

// 6 for a trump of the game in force, else the suit.
int32_t suitClass(const TCardCode& c);
// King, 10 or Ace; 7, 8, 9 or Unter.
bool isFatCard(const TCardCode& c);
bool isLowCard(const TCardCode& c);
// All four Ober and all four Unter.
bool hasSie(const THand& hand);
// The current seat's level 1..3 (seat 1 and the human's side during play count 3).
int32_t seatLevel();
bool isAdvanced();

// --- The working model --------------------------------------------------------------------------

struct Model {
    int32_t viewer = 0;
    bool single = false;
    THand hand;                   // the viewer's
    THand legal;                  // the legal cards of the current seat
    bool holdsTopOber = false;    // the legal list holds the Eichel Ober (never in single games)
    bool ownPartyPublic = false;  // the table knows the viewer's party
    int32_t lastSeat = 0;         // who plays the trick's last card
    int32_t knownPartner = 0, guessedPartner = 0;
    bool knownPartnerLast = false, guessedPartnerLast = false;
    int32_t cardsInTrick = 0;
    Arr1<TSchafkopfKnowledge, 4> seats = {};
    THand played;   // the four won-trick piles
    THand unseen;   // the hands of the seats other than the viewer
    THand unknown;  // unseen and not known to be anywhere
};

// The model of viewer (0: the current seat), and the last one built.
void buildCardModel(int32_t viewer);
const Model& model();

// --- The chance engine --------------------------------------------------------------------------

struct Query {
    int32_t kind = 1;        // 1 a class, 4 its King, 10 and Ace, 5 one cardPriority value, 6 any class
    int32_t cls = 0;         // 1..4 or 6; 0 any
    bool higher = false;     // only cards above the reference count
    bool lower = false;      // only cards below it (when not higher)
    int32_t chained = 0;     // 1..6: times the chance that the seat lacks that class
    bool byPoints = false;   // compare card points instead of cardPriority
    TCardCode reference;
    int32_t value = 0;       // kind 5: the cardPriority value to match
};
bool matchesQuery(const TCardCode& c, const Query& q);
int32_t countMatches(const THand& list, const Query& q);
// mode 0: the seat holds no matching card; 1: at least one. A seat outside 1..4 answers 0.
double queryChance(int32_t seat, const Query& q, int32_t mode);
double chanceLacksCard(int32_t seat, int32_t cls);
double chanceHoldsCard(int32_t seat, int32_t cls);
float chanceLacksCardSingle(int32_t seat, int32_t cls);
float chanceHoldsCardSingle(int32_t seat, int32_t cls);
// A card of c's class above (below) c.
double chanceHigherCard(int32_t seat, const TCardCode& c);
double chanceLowerCard(int32_t seat, const TCardCode& c);
// A card worth more (fewer) points: of c's class when c followed the led class, else any card.
double chanceMorePoints(int32_t seat, const TCardCode& c, int32_t ledClass);
double chanceFewerPoints(int32_t seat, const TCardCode& c, int32_t ledClass);
// Holds the class held while void in the class lacking (the chance to ruff).
double chanceHoldsAndLacks(int32_t seat, int32_t lacking, int32_t held);

// Counting over the unseen cards or a list; sameClass keeps c's class only.
int32_t higherInList(const TCardCode& c, const THand& list, bool sameClass);
int32_t lowerInList(const TCardCode& c, const THand& list, bool sameClass);
int32_t higherUnseen(const TCardCode& c, bool sameClass);
int32_t lowerUnseen(const TCardCode& c, bool sameClass);
void higherCardsOf(const TCardCode& c, const THand& list, THand& out);
double averageUnseenPoints();

bool areOpponents(int32_t a, int32_t b, int32_t viewer);
bool sameParty(int32_t a, int32_t b, int32_t viewer);

// --- Observation and party inference -------------------------------------------------------------

// The controller's observer of every submitted move.
void observeMove(int32_t kind, int32_t a, int32_t b);
// Seat r submits card c onto the running trick: evidence and guesses in every view.
void inferParties(int32_t r, const TCardCode& c);
int32_t evidenceWeight(double x);
// The knowledge of a new game.
void clearKnowledge();

// --- Bidding and decisions ------------------------------------------------------------------------

void evaluateBidding(int32_t seat);
int32_t trumpScore(const THand& hand);
int32_t sideScore(const THand& hand, int32_t calledSuit, bool opponent);
double aceSafety(const TCardCode& c);
int32_t toutChance(const THand& hand, int32_t seat);
int32_t bettelSafety(const THand& hand, int32_t seat);
// The Kontra level 0..4 against a game, from the pass's thresholds.
int32_t kontraLevel(int32_t type, int32_t suit, int32_t trump, int32_t side);
// The thresholds of the last evaluation: minimum trump, side and total scores.
struct Thresholds {
    int32_t trump = 56, side = 56, total = 130;
};
const Thresholds& thresholds();

// One move for the open decision of the current seat.
void aiStep();
// The developer readout: a seat's chance to hold or lack a suit class (1..4, 6).
bool cardChance(int32_t seat, int32_t cls, bool holds, double& chance);

// --- Card choice ----------------------------------------------------------------------------------

struct Candidate {
    TCardCode card;
    double chance = 0;   // P: the own party (Ramsch, Bettel declarer: the seat) takes the trick;
                         // a Bettel opponent: the Bettel player escapes it
    std::string reason;
    double points = 0;   // the trick's points with the cards still to come
    int32_t signal = 0;  // the rank of a partner signal (10: 7, Ace: 8)
    double loss = 0;     // what it costs in high trumps (Ramsch: the trump bonus)
    double below = 0;    // points of the unseen cards below it, per unseen card
    int32_t score = 0;
};
std::vector<Candidate>& candidates();
void candidateChances();
// The position of the best candidate (1-based).
int32_t scoreCandidates();
TCardCode chooseCard();

double chanceNotBeaten(int32_t seat, const TCardCode& led, const TCardCode& best);
double chanceOnlyTrumps(int32_t seat);
double chanceStaysUnder(int32_t seat, const TCardCode& best);
bool surelyOwnParty(int32_t seat);
bool probablyOwnParty(int32_t seat);

// Lead helpers: a position in the legal list (1-based), 0 when none.
int32_t cheapestCard(bool avoidTrumps);
int32_t highestCard();
int32_t lowestCard();
int32_t countTopCards();
int32_t kingFirstLead();
int32_t partnerRuffLead();
int32_t trumpDrawLead();

// The hidden debug labels: the seats' score lines and party letters (1..4), the summary (0).
const std::string& debugLabel(int32_t n);

}  // namespace schafkopfki
