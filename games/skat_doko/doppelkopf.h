// Doppelkopf (game 5, code "dok"): four seats, a doubled pack of 48 cards (40 without nines).
// In the normal game the two holders of the club queens play together (Re) against the other
// two (Kontra), and nobody knows at first who is with whom; a reservation round can turn the
// game into a solo, a marriage (Hochzeit), a poverty (Armut) or a throw-in (Schmeißen).
//
// The whole state lives in cg.gs.doppelkopf, so a saved game resumes exactly. The controller
// calls the entry points below through the game entry table (registerRoles). The computer
// player plugs in through the entry roles aiStep and observeMove (nothing registered: computer
// seats wait), and reads and extends the party matrix's counters 9..28.
//
// Piles: 11 the stock (the poverty's three cards lie there), 12 the running trick, 7..10 the
// tricks each seat won (seat + 6).
#pragma once
#include <cstdint>
#include <string>

#include "core/cards/cards.h"

struct TGameState;
struct TGameResult;
struct TSpieler;

namespace doppelkopf {

// Party values.
enum : int32_t { kUnknown = 9, kRe = 10, kKontra = 11 };

// Game types; 85 and 86 stand in the game type while the soloist has still to choose.
enum : int32_t {
    kNormal = 0, kKreuzSolo = 1, kPikSolo = 2, kHerzSolo = 3, kKaroSolo = 4, kJackSolo = 5,
    kQueenSolo = 6, kFleischlos = 7, kJackQueenSolo = 8, kPendingMandatory = 85, kPendingLust = 86
};

// The decisions the game opens (the decision bar's numbering) and the answers it takes.
enum : int32_t {
    kDecisionHealthy = 66,      // "Gesund" (66), "Schwein" (126) or "Vorbehalt"
    kDecisionReservation = 84,  // which reservation
    kDecisionSolo = 88,         // the solo type 1..8
    kDecisionAnnounce = 89,     // before the first trick: 89 announces
    kDecisionPlay = 47,         // a card, an announcement (any answer) or 126 "Schwein"
    kDecisionPoverty = 118,     // a card to the stock, a card back from it, or 37 confirms
    kDecisionTakePoverty = 120, // 120 takes the poverty
    kAnswerHealthy = 66,
    kAnswerSchwein = 126,
    kAnswerPass = 43,
    kAnswerMandatory = 85,
    kAnswerLust = 86,
    kAnswerMarriage = 87,
    kAnswerPoverty = 118,
    kAnswerThrowIn = 119,
    kAnswerAnnounce = 89,
    kAnswerTake = 120,
    kAnswerDone = 37,
};

// --- Cards and trumps ---------------------------------------------------------------------------

// Fills the stock with the pack (two of each card, nines only with them) and deals it the
// repeatable way every peer of a session deals alike.
void makeDeck();
// The trump list and the card order of the game type (and the Schwein).
void buildTrumpList();
void rebuildTrumps();
bool isTrump(const TCardCode& card);
// 9 nothing, Jack 2, Queen 3, King 4, 10 ten, Ace eleven.
int32_t cardPoints(const TCardCode& card);
int32_t handPoints(const THand& hand);
int32_t countTrumps(const THand& hand);
// Suit 6: the trumps; a suit 1..4: its plain cards.
int32_t countSuit(const THand& hand, int32_t suit);
// card may follow led (any card when nothing is led).
bool follows(const TCardCode& card, const TCardCode& led);
bool followsLead(const TCardCode& card);
// The first card of the running trick, no card while the current seat leads.
TCardCode ledCard();
// The cards the current seat may play (its hand list sorted by the card order first).
void legalCards(THand& out);
// The card is in the playable list.
bool isPlayable(const TCardCode& card);
// card beats best (with the second-Dulle rule); beatsPlain without it.
bool beats(const TCardCode& card, const TCardCode& best);
bool beatsPlain(const TCardCode& card, const TCardCode& best);
// The seat whose card wins the trick (the first card's id is the leader).
int32_t trickWinner(const THand& trick);
// The best card of the trick by beatsPlain.
TCardCode winningCard(const THand& trick);
// The seat n places after or before seat (-1: the current seat), wrapped into 1..4.
int32_t seatAfter(int32_t seat, int32_t n);
int32_t seatBefore(int32_t seat, int32_t n);

// --- Parties and announcements ------------------------------------------------------------------

// The party of seat (1..4) as viewer (0 public, 1..4) knows it, else its guess. Outside the
// ranges: the message, and 9.
int32_t parteievt(int32_t seat, int32_t viewer);
// The known entry; outside the ranges 9.
int32_t partyOf(int32_t seat, int32_t viewer);
// Events: 0 the public rows, 1 the private rows, 2 a card played, 4 Kontra, 5 Re announced,
// 6 marriage partner found, 7 silent marriage, 8 deduce, 11 poverty taken.
void partyEvent(int32_t event, int32_t seat);
void setParty(int32_t seat, int32_t party);
void deduceParties(int32_t viewer);
void initPartyRow(int32_t viewer);
void settleMarks();
bool anyPartyUnknown();
bool isKontraParty(int32_t seat);
void onCardPlayed(int32_t seat);
bool marriagePending();
bool isSolo();
bool isAnnouncementAllowed(int32_t level);
int32_t announcementLevel(bool kontra);
int32_t nextLevel(bool kontra);
int32_t nextAnnouncement(int32_t seat);
bool mayAnnounce(int32_t seat);
// "Re" or "Kontra" for level 1, then "Keine 90", "Keine 60", "Keine 30", "Schwarz".
std::string announcementName(bool kontra, int32_t level);
std::string announcementText(int32_t seat, bool next);
// The seat announces its party's next level.
void announce(int32_t seat);
bool canAnnounceSchwein();
bool schweinInNormalGame();
void announceSchwein();
void cancelSchwein();
// The events of the finished trick (the marriage, the extra points) as their text.
std::string trickEvents(int32_t winner);
bool foxCatchScores();
bool doppelkopfScores();
bool karlchenScores();
bool lastTrickFoxScores();
bool karlchenCatchScores();
bool dulleCatchScores();
// The seat holds both club queens (those it played count).
bool holdsBothClubQueens(int32_t seat);
// For the computer player's party signs: the current seat holds no silent marriage it must hide.
// A beginner never hides one, and an announced marriage is no secret.
bool holdsNoMarriage();

// --- Flow ---------------------------------------------------------------------------------------

void startGame(bool newMatch);
void restoreTable(bool afterLoad);
void step(TGameState& gs, int32_t seat);
bool canDeclarePoverty();
bool canThrowIn();
int32_t maxPovertyTrumps();
// The seat due for its mandatory solo (look-ahead a games), 0 none.
int32_t mandatorySoloSeat(int32_t lookAhead);
int32_t countSeatsOwingSolo();
// Stores the current seat's legal cards and lights the local hand.
void refreshPlayable();
void nextSeat();
void previousSeat();
int32_t cardsInHands();
// Table hooks.
bool isHandOpen(int32_t seat);
bool isCardPlayable(const TCardCode& card);
bool canMoveCard(const TCardCode& card, const TCardCode& reference, bool flag);
float trickCardStep();
// The fade level 0..1 of the last-trick panel, as the shell's source answers it (none: 0).
float lastTrickPanelFade();
void setLastTrickPanelFadeSource(float (*source)());
// The shell's way to fade an open last-trick panel in afresh when the next trick is taken.
void setLastTrickPanelRestart(void (*restart)());
// The last trick into pile 17 for the corner bar's last-trick panel: its four cards in entries
// 1..4 where they lay on the table, the seats that played them in the suit of entries 5..8.
void keepLastTrick(const THand& trick);
int32_t trickLayoutStep();
// The running trick's cards at the places of the seats that played them, card i at height
// step x i + base (after a load, and in a lesson).
void layoutTrickPiles(float step, float base);
// The status panel: the announcement marks of both parties.
void updateStatusPanel();
// The mark (a shellseam mark number) by a seat's name plate: the soloist's solo, its party once
// the whole table knows it, else unknown.
int32_t seatMark(int32_t seat);
// The line over a seat's plate: the highest announcement the seat made itself ("Re", "Keine 90",
// ...), so that what a seat said never looks like the party badge beside it; empty while it said
// nothing.
std::string plateCaption(int32_t seat);
// Those marks stay shown all game (the game's keepsSeatMarker role; the table shows a seat's
// marker only under the pointer otherwise).
bool keepsSeatMarker(int32_t seat);
// The computer seats' reactions: kind 1 after a trick (seat the winner, value its points), kind 2
// an announcement in a solo (value its level).
void npcReaction(int32_t kind, int32_t seat, int32_t value);

// --- The tutorial ---------------------------------------------------------------------------------

// A lesson's set-up of the status panel (its kind 0 steps by their first parameter): 1 seat 2
// shown as Re, 2 seats 3 and 4 as Kontra, 3 and 7 nobody's party shown, 4..6 seat 3's
// reservation of marriage, poverty or throw-in with its note (6 also clears the announcements),
// 8 the panel refreshed alone.
void tutorialSetup(int32_t a, const std::string& note);
// After a lesson's snapshot is loaded: the status panel, and at lesson position 33 a full trick
// on the table; the trick's cards go to the places of the seats that played them.
void tutorialRestore(int32_t position);

// --- Options ------------------------------------------------------------------------------------

// Our standard rules.
void defaultOptions();
// No solo type is allowed.
bool noSpecialOptions();
// The number before the first blank of a "12 Spiele" text; 99999 otherwise.
int32_t parseGamesChoice(const std::string& text);

// What the options dialogs show, as the shell reads them off their elements.
struct DialogValues {
    int32_t startChoice = 1;  // list entry 1..5
    std::string roundsText, pointsText;
    bool foxCaught = false, doppelkopfTrick = false, karlchenMueller = false, foxLastTrick = false,
         karlchenCaught = false, dulleCaught = false, jackQueenSolo = false, secondDulleHigher = false;
    int32_t soloLeader = 2;  // list entry 1..3
    bool announcements[5] = {};
    bool withoutNines = false, mandatorySolo = false;
    std::string intervalText = "4";
    bool fleshlessSolo = false, jackSolo = false, queenSolo = false, suitSolo = false;
    bool throwIn = false, poverty = false;
    int32_t schweinMode = 1;  // list entry 1..3
};
// Reads the options from the dialog's values: the limits only from the options dialog
// (withLimits), never from the network copy.
void readOptionsFrom(const DialogValues& values, bool withLimits);
DialogValues dialogValuesOf();
// Where a match takes its options: the shell's reader in gameoptions (the options dialog, or in a session the
// network copy); without one our standard rules. The interval is brought to 4 afterwards.
void readOptions();
// The dialogs' refresh (the shell's, registered here).
void updateRulesDialog();
void setRulesDialogUpdater(void (*updater)());

// --- Scoring and texts --------------------------------------------------------------------------

void endGame();
std::string resultText(const TGameResult& result);
bool isMatchOver(const TGameResult* result);
std::string matchProgressText(const TGameResult* result);
std::string mandatorySoloText(const TGameResult* result);
std::string highscoreText();
// The solo's word in the card design; short for the decision bar.
std::string soloWord(int32_t type, bool shortForm);
std::string soloName(int32_t type);
// value of total in percent with the decimals, truncated: "33.33%".
std::string percentText(int64_t value, int64_t total, int32_t decimals);

// --- Decision bar ---------------------------------------------------------------------------------

int32_t decisionFact(int32_t fact, int32_t arg);
std::string decisionText(int32_t text, int32_t arg);
// The pointer rests on a solo button: the hand shows that solo's order.
void previewAnswer(int32_t slot, int32_t value);

// --- Registration ---------------------------------------------------------------------------------

// Registers Doppelkopf's entry points, its result facts and its save area.
void registerRoles();
void registerSaveArea();

}  // namespace doppelkopf
