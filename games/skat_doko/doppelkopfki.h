// Doppelkopf's computer player. It decides from what a seat may know: its own hand, the cards
// played, the voids the table saw, the cards a seat is known to hold and the party matrix. Before
// every decision it rebuilds a working model for one viewer (buildCardModel) and asks the chance
// engine (queryChance) products of chances, never enumerating card distributions.
//
// Levels: 1 beginner (noise on every estimate, few refinements), 2 normal, 3 pro (no noise).
// Seat 1 and a known partner of the local human count as level 3 (the human's hints read them).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/cards/cards.h"

struct TDokoKnowledge;

namespace doppelkopfki {

// --- Cards -----------------------------------------------------------------------------------------

// 6 for a trump of the game in force, else the suit 1..4.
int32_t suitClass(const TCardCode& c);
bool isClubQueen(const TCardCode& c);
bool isDiamondAce(const TCardCode& c);
bool isHeartTen(const TCardCode& c);
bool isClubJack(const TCardCode& c);
bool isFatCard(const TCardCode& c);
bool isLowCard(const TCardCode& c);
int32_t priority(const TCardCode& c);

// --- The working model ---------------------------------------------------------------------------

struct Model {
    int32_t viewer = 0;
    bool solo = false;
    int32_t cardsInTrick = 0;
    int32_t trickNumber = 1;
    THand own, legal, unseen;
    bool viewerRe = false;
    bool ownPartyPublic = false;
    int32_t knownPartner = 0, guessedPartner = 0;
    bool knownPartnerLast = false, guessedPartnerLast = false;
    int32_t bestSeat = 0;
    TCardCode bestCard;
};

// The last model built.
const Model& model();
// Its knowledge block of seat 1..4 (the viewer's holds its own hand as known cards).
const TDokoKnowledge& knowledgeOf(int32_t seat);
const THand& unknownCards();

void buildCardModel(int32_t viewer);

// The current seat's computer level 1..3, with the human side's favour.
int32_t seatLevel();
int32_t levelBand(int32_t kind);
bool featureOn(int32_t n);

struct Query {
    int32_t kind = 1;      // 1 a class, 4 its King, 10 and Ace, 5 one card order value, 6 any class
    int32_t cls = 0;       // 1..4, 6; 0 any
    int32_t higher = -1;   // -1 off; kind 5: the card order value to match
    int32_t lower = -1;
    int32_t chained = -1;  // 1..6: times the chance to lack that class
    bool byPoints = false;
    TCardCode reference;
};
bool matchesQuery(const TCardCode& c, const Query& q);
int32_t countMatches(const THand& list, const Query& q);
// mode 0: the seat holds no matching card; 1: at least one. A seat outside 1..4 answers 0.
double queryChance(int32_t seat, const Query& q, int32_t mode);
double chanceLacksClass(int32_t seat, int32_t cls);
double chanceHoldsClass(int32_t seat, int32_t cls);
double chanceHigherCard(int32_t seat, const TCardCode& c);
double chanceLowerCard(int32_t seat, const TCardCode& c);
double chanceMorePoints(int32_t seat, const TCardCode& c, int32_t ledClass);
double chanceFewerPoints(int32_t seat, const TCardCode& c, int32_t ledClass);
double chanceHoldsAndLacks(int32_t seat, int32_t lacking, int32_t held);
double chanceExactTrump(int32_t seat, const TCardCode& c, int32_t ledClass, bool strict);
double standChance(TCardCode c);

int32_t lowerInList(const TCardCode& c, const THand& list);
int32_t higherInList(const TCardCode& c, const THand& list);
int32_t notLowerInList(const TCardCode& c, const THand& list);
int32_t higherUnseen(const TCardCode& c);
double averageUnseenPoints();
int32_t wonCardsOfSuit(int32_t suit, int32_t seat);
int32_t othersCardsOfSuit(int32_t suit, int32_t seat);
int32_t othersCardCount(const TCardCode& c, int32_t seat);
void possibleCardsOf(int32_t seat, THand& out);

bool areOpponents(int32_t a, int32_t b, int32_t viewer);
bool sameParty(int32_t a, int32_t b, int32_t viewer);
bool isVoid(int32_t seat, int32_t cls, int32_t mode);

// Void signals and shown flags in the party rows.
bool voidSignalOf(int32_t view, int32_t seat, int32_t cls);
void setVoidSignal(int32_t view, int32_t seat, int32_t cls, bool on);
bool shownFlag(int32_t seat);
void setShownFlag(int32_t seat);

// --- Hand evaluation ---------------------------------------------------------------------------------

void evaluateReservations();
void evaluateHand(int32_t seat);
int32_t trumpStrength(const THand& hand);
int32_t sideStrength(const THand& hand);
bool onHumanSide();
int32_t defenceLevel(int32_t type, int32_t d, int32_t p);
int32_t soloMargin();
// The normal game's value of a hand (the evaluation's steps without noise), for the tests.
int32_t normalHandValue(int32_t seat);

// --- Card choice ---------------------------------------------------------------------------------------

struct Candidate {
    TCardCode card;
    double win = 0;
    std::string reason;
    double points = 0;
    int32_t showMark = 0;
    int32_t foxScore = 0;
    int32_t doppelkopfScore = 0;
    int32_t specialScore = 0;
    double keep = 0;
    double lower = 0;
    bool dulleRisk = false;  // a 10 of hearts a later 10 of hearts may take
};
std::vector<Candidate>& candidates();
void analyseCandidates(std::string& text);
double chanceNotBeaten(int32_t seat, const TCardCode& led, const TCardCode& win);
int32_t scoreCandidates();
TCardCode chooseCard();
// Playing c onto a plain-suit trick may let a later seat drop its fox to the wrong side.
bool foxRisk(const TCardCode& c);
// The text the candidate analysis collected for the last choice.
const std::string& candidateTrace();

int32_t cheapestCard(bool avoidTrumps);
int32_t countTopCards();
int32_t partnerRuffLead();
int32_t highestCard();
int32_t lowestCard();
int32_t trumpLead();
int32_t lowestEquivalent(const TCardCode& c);
int32_t kingFirstLead();
int32_t trumpDrawLead();
bool trumpBeatsMine();
int32_t opponentTrumpEstimate();
// The card the level-1 leader plays: the first legal card after an odd number of games.
int32_t defaultCard();

// The hidden debug labels: one per seat (1..4) and the summary (0).
const std::string& debugLabel(int32_t n);
// The trace text of the last choice.
const std::string& choiceTrace();

// --- Step and observation -------------------------------------------------------------------------

void aiStep();
void observeMove(int32_t kind, int32_t a, int32_t b);
bool cardChance(int32_t seat, int32_t cls, bool holds, double& chance);
// The seat can beat the best card of a trick led with led (chance above 0.75), by the last model.
bool canBeat(const TCardCode& best, const TCardCode& led, int32_t seat);
// What the observed card tells the viewer: its seat holds no more of the card's class. The
// opponent variant: it let the opponents win with its highest possible card; the partner
// variant: it gave its partner its lowest possible card.
bool voidSignal(bool opponentVariant, int32_t viewer);
bool voidSignalPartner(int32_t viewer);
// The evidence of the observed card about who plays with whom, and every seat's guesses from it.
void inferParties();
int32_t evidenceWeight(double x);
void showParty(int32_t seat, int32_t party, int32_t weight);
bool noReYet();
bool anyPartyPublic(int32_t seat);

// Clears the knowledge of a new game (the flow's game start).
void clearKnowledge();

}  // namespace doppelkopfki
