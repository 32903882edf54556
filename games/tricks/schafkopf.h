// Schafkopf (game 6, code "shk"): four seats, 32 cards, eight tricks. After the deal the seats say
// in turn whether they want to play; the bidders choose a game from the list (Sauspiel with a
// called Ace, the solos, Bettel, Sie, played Tout or not), the highest game stands, the others
// may say Kontra and then Re, and the tricks are played. Nobody wanting to play gives a Ramsch
// (with that option) or no game.
//
// The rule state lives in cg.gs.schafkopf, so a saved game resumes exactly; the shared trick
// lists of skat_1 hold the running trick. The controller calls the entry points below through
// the game entry table (registerRoles). The computer seats move through setSeatPlayer's routine
// (the computer player's unit registers it); without one they make the controller's random
// move.
//
// Piles: seats 1..4, 7..10 the won tricks of seats 1..4, 11 the stock, 12 the trick, 17 the last
// trick (its cards in entries 1..4, the seats that played them in the suit byte of 5..8).
#pragma once
#include <cstdint>
#include <string>

#include "controller/gameareas.h"
#include "core/cards/cards.h"

struct TGameState;
struct TGameResult;

namespace schafkopf {

// The game types.
enum : int32_t {
    kNone = 0,
    kSie = 1,
    kFarbsolo = 2,
    kWenz = 3,
    kGeier = 4,
    kFarbwenz = 5,
    kFarbgeier = 6,
    kBettel = 7,
    kSauspiel = 8,
    kRamsch = 9,
};

// The decisions the game opens.
enum : int32_t {
    kDecisionKontra = 44,
    kDecisionPlay = 47,
    kDecisionRe = 63,
    kDecisionSuit = 91,
    kDecisionGame = 92,
    kDecisionBid = 93,
    kDecisionTout = 94,
    kDecisionBidderChoice = 97,
};

// The answers.
enum : int32_t {
    kAnswerPass = 43,
    kAnswerOn = 37,  // "Weiter"
    kAnswerBid = 93,
    kAnswerTout = 94,
    kAnswerNormal = 95,
    kAnswerAnnounce = 96,
};

// Party values.
enum : int32_t { kAlone = 0, kUnknown = 9, kRe = 10, kKontra = 11 };

// --- Rules ------------------------------------------------------------------------------------

// The trump list and cardPriority (32 down to 1) for the game in force.
void buildTrumpOrder();
// The card (rank and suit) is a trump of the game in force.
bool isTrump(const TCardCode& card);
// 6 for a trump, else the suit.
int32_t suitClass(const TCardCode& card);
// card takes the trick from best.
bool beats(const TCardCode& card, const TCardCode& best);
// The seat that wins a trick list (each card's seat in its id), and its best card.
int32_t trickWinner(const THand& trick);
TCardCode trickWinningCard(const THand& trick);
// The led card of the running trick; no card at the first place.
TCardCode ledCard();
bool mayFollow(const TCardCode& card, const TCardCode& led);
bool mayFollowLed(const TCardCode& card);
// The legal cards of the current seat into list (the seat's hand sorted first).
void buildLegalCards(THand& list);
bool isLegal(const TCardCode& card);
// Table hooks: legal in play, follows the led card in play; false otherwise.
bool isCardPlayable(const TCardCode& card);
bool canMoveCard(const TCardCode& card, const TCardCode& led, bool flag);
bool isPlayPhase();
// Unter 2, Ober 3, King 4, 10 10, Ace 11; the rest 0.
int32_t cardPoints(const TCardCode& card);
int32_t listPoints(const THand& list);
// The highest cardPriority in the list; 0 when empty.
int32_t highestCardValue(const THand& list);
// "Sie", "Solo"/"Farbsolo", ...; "Fehler" outside 1..9.
std::string typeName(int32_t type, bool shortForm);
// The suit's name in the card design in use; empty outside 1..4.
std::string suitName(int32_t suit);
std::string gameTypeText(const TSchafkopfGame& game);
// The bidding rank 0..13.
int32_t gameRank(const TSchafkopfGame& game);
int32_t typeRank(int32_t type, bool tout);
// The stock: 32 cards, shuffled by the game number.
void makeDeck();

// --- Seats ------------------------------------------------------------------------------------

// The seat n places after (before) seat; seat -1 is the current seat. Wrapped into 1..4.
int32_t seatAfter(int32_t seat, int32_t n);
int32_t seatBefore(int32_t seat, int32_t n);
int32_t handCardsLeft();
// The seat holds all four Ober and all four Unter.
bool hasSie(int32_t seat);

// --- Flow -------------------------------------------------------------------------------------

void startGame(bool newMatch);
void restoreTable(bool afterLoad);
void step(TGameState& gs, int32_t seat);
// The announced game becomes the game in force: declarer, trump order, Laufende.
void fixGame(const TSchafkopfGame& announced);
bool noHigherGamePossible();
bool mayDouble(int32_t seat);
std::string kontraText();
// The computer seats' move (the computer player's unit registers it); none: the random move.
void setSeatPlayer(void (*player)());
void aiStep();

// --- Scoring, options and match ----------------------------------------------------------------

// The result of the finished game, handed to the result sheet.
TGameResult evaluateGame();
void evaluateAndShow();
std::string resultText(const TGameResult& result);
bool isMatchOver(const TGameResult* result);
std::string matchProgressText(const TGameResult* result);
std::string highscoreText();
// The number before the first blank; 99999 when there is no blank or no number.
int32_t leadingNumber(const std::string& text);
// The standard rules.
void defaultOptions();
// What the options dialog shows, as the shell reads it off its elements.
struct DialogValues {
    std::string gamesText = "10 Spiele";
    std::string pointsText = "Keine Grenze";
    int32_t dealer = 1;         // 1 "Zufall", 2..5 "Spieler 1".."Spieler 4"
    int32_t moneyPosition = 1;  // 1 "Ohne Geld" .. 7 "50 Cent / Punkt"
    bool tout = true, farbgeier = false, farbwenz = false, bettel = false, sie = true;
    bool kontra = true, re = true, ramsch = false, laufende = true, ownAce = false;
    int32_t soloValue = 1;  // 1 "2 Punkte", 2 "4 Punkte", 3 "5 Punkte"
    int32_t gamesElement = 0;  // the games list's element, for the rounds-or-points choice
};
// The dialog values of the options in force (the standard rules after defaultOptions).
DialogValues dialogValuesOf();
void readOptionsFrom(const DialogValues& values);
// Where a new match takes its options from: the shell's reader (gameoptions) once registered, else the
// standard rules.
void readOptions();
// The money row's rate in cents per point (0: none).
int32_t centRate();

// --- Parties and table display -----------------------------------------------------------------

void updatePartyViews(int32_t event, int32_t seat);
int32_t parteievt(int32_t seat, int32_t viewer);
int32_t partyOf(int32_t seat, int32_t viewer);
bool isSingleGame();
bool isPartnerGame();
bool anyPartyUnknown();
void initParties();
void refreshPlayerPanels();
void layoutTable();
float trickCardStep();
void npcReaction(int32_t kind, int32_t seat, int32_t value);
// The four viewers' party letters (the hidden labels' texts).
std::string partyDebugText(int32_t viewer);
// Writes them to the hidden labels 1..4, which nothing reads.
void showPartyDebugLabels();
const std::string& partyDebugLabel(int32_t viewer);

// The pictures of the seat plates and markers (the shell loads them; 0 without a window).
struct Pictures {
    int32_t standard = 0;     // "f_x.jpg": default and Re side
    int32_t kontraSide = 0;   // "f_k.jpg"
    int32_t sie = 0, wenz = 0, geier = 0, bettel = 0;
    int32_t wantsToPlay = 0;
    int32_t calledSuit[5] = {};  // 1..4
    int32_t ramsch = 0, kontra = 0, re = 0;
};
void setPictures(const Pictures& pictures);
const Pictures& pictures();
// What each plate and marker shows now (the picture ids above; 0 empty), for the HUD and tests.
int32_t platePicture(int32_t seat);
int32_t markerPicture(int32_t which);  // 1 the called suit or Ramsch, 2 Kontra, 3 Re

// The last-trick panel: its fade level and its restart (the shell's; none: no panel).
struct LastTrickPanel {
    float (*fade)() = nullptr;
    void (*restart)() = nullptr;
};
void setLastTrickPanel(const LastTrickPanel& panel);
float lastTrickPanelFade();

// --- Decision bar and preview -------------------------------------------------------------------

int32_t decisionFact(int32_t fact, int32_t arg);
std::string decisionText(int32_t text, int32_t arg);
void decisionAction(int32_t action, int32_t arg);
// The pointer rests on an answer of the game or suit list: the hand shows that game's order.
void previewAnswer(int32_t slot, int32_t value);

// --- Registration -------------------------------------------------------------------------------

void registerSaveArea();
void registerRoles();

}  // namespace schafkopf
