// Skat (game 1, code "ska"): three seats, 32 cards, bidding, a declarer against two defenders,
// Bock and Ramsch rounds. This unit holds the game's entry points for the controller and its
// scoring; the card rules and the hand evaluator are skat_1 (games/skat_doko/skat_1.h).
//
// The state lives in cg.gs.skat (controller/gameareas.h). The card-list bridge of the unit
// (rebuildHandList, writeHandList) belongs to the card core (core/cards/skat.h).
//
// Piles: 11 the stock, which holds the skat after the deal; 12 the trick; 7, 8, 9 the trick
// piles of seats 1, 2, 3.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/cards/cards.h"

struct TGameResult;
struct TGameState;
struct TSkatOptions;

namespace skat {

// --- Seats and cards -----------------------------------------------------------------------------

// 1 -> 2 -> 3 -> 1 and back; -1 stands for the current seat.
int32_t nextSeat(int32_t seat);
int32_t prevSeat(int32_t seat);
// The display order of Skat's cards: Jacks on top (Kreuz first), then the suits Kreuz to Karo.
void setSkatCardOrder();
// The 32 cards into the stock (ranks outer, suits inner), shuffled.
void makeDeck();
// The game name a result says: the suit's name, "Null", "Grand" or "Ramsch".
std::string gameName(int32_t gameType);

// --- Numbers -------------------------------------------------------------------------------------

// The bid list of a game start, with the Grand base of the options.
void buildBidValues();
// The card points of a seat's tricks in a Ramsch, with the skat when it goes to the last trick's
// winner and that is the seat.
int32_t ramschPoints(int32_t seat);
// Completes the result of the finished game: winner, points of seats 1..3, the long text
// (text2) and the short text (text).
void scoreGame(TGameResult& result);

// --- Statistics ----------------------------------------------------------------------------------

// The developer panel's counters of won and lost games, which the shell keeps.
enum Statistic : int32_t { kNullWon = 0, kNullLost = 1, kSuitGrandWon = 2, kSuitGrandLost = 3 };
// Where the counters go (the shell's four values, indexed by Statistic); nullptr: counted nowhere.
void setStatistics(int32_t* counters);

// --- Decisions the flow opens and the answers it reads ---------------------------------------------

enum : int32_t {
    kDecisionKontra = 44, kDecisionBid = 48, kDecisionHold = 49, kDecisionHandOrSkat = 50,
    kDecisionDiscardDone = 53, kDecisionDiscard = 54, kDecisionGame = 55, kDecisionAnnounce = 56,
    kDecisionNullAnnounce = 57, kDecisionPlay = 58, kDecisionSpitze = 59, kDecisionHandOrSkatRum = 60,
    kDecisionRe = 63, kDecisionSup = 64, kDecisionHirsch = 65, kDecisionGrandHandInstead = 66,
    kDecisionPush = 67, kDecisionJungfrau = 68,
    kAnswerBid = 41, kAnswerHold = 42, kAnswerPass = 43, kAnswerHand = 45, kAnswerRum = 46,
    kAnswerTakeSkat = 51, kAnswerDone = 53, kAnswerSpitze = 61, kAnswerNoSpitze = 62,
    kAnswerHealthy = 66, kAnswerGrandHand = 84, kAnswerJungfrau = 68, kAnswerNoKontra = -1,
};

// --- Flow (the controller's entry points) ------------------------------------------------------------

// Begins a game (a new match when newMatch): options, deck, dealer, the special game letter.
void startGame(bool newMatch);
// Rebuilds the table after a load.
void restoreTable(bool afterLoad);
// One step of the game's state machine.
void step(TGameState& gs, int32_t seat);
// The declarer's tricks take the skat, the result is scored and handed to the result sheet.
void endGame();
// The end of a trick: the Spitze and Jungfrau checks; answers the ending code (0 the game goes
// on, 1 the seat has no cards, 2..5 an early end) and sets the early-end flag for codes above 1.
int32_t checkEarlyEnd(int32_t seat);
// The three seats' hand records into the backup records three places later (piles 4..6); with
// clearBids the seats' highest bids are cleared.
void backupHands(bool clearBids);

// --- Options and characters ---------------------------------------------------------------------

// The standard rules: 36 games, a random first dealer, "Internationale Skatordnung", nothing of
// Rum, Spitze, Grand 20, Kontra/Re or Bock/Ramsch, "Standardwertung".
void defaultOptions();
// Values out of their ranges brought back (the games limit at most 200).
void checkOptions();
// Where a new match takes its options from: the options dialog once the shell registers its
// reader (gameoptions); without one the standard rules.
void readOptions();
// The standard-rules mark: Rum, Spitze, Grand 20, Kontra/Re and Bock/Ramsch off, "Standardwertung".
bool isStandardRules(const TSkatOptions& o);
// The highest doubling the rules allow: 0 none, 1 Kontra, 2 Re, 4 Hirsch. "Kontra/Re" on with no
// level chosen in its sub-dialog (its boxes start unticked) allows Kontra and Re, as its name says.
int32_t highestKontraLevel(const TSkatOptions& o);
// Every seat gets the level and the seven character fields of the "ch.txt" record of that level
// (seat settings 3..9: reizen, reizenr, wahrs, wahr0, kont, wafe, krafe). A missing or short file
// gives neutral characters (every field 0) and one message.
void loadCharacters(const std::vector<int32_t>& levels);
// Each seat's own strength for its character (the headless driver's seats); empty: every seat
// the strength the options dialog chose.
void setCharacterLevels(const std::vector<int32_t>& levels);
// One field of "ch.txt" (record 1..3, field 0..7); false when the text has too few separators.
bool readCharacterField(const std::string& text, int32_t record, int32_t field, std::string& out);
// The character field of a seat: 3 reizen .. 9 krafe.
int32_t character(int32_t seat, int32_t field);

// --- Texts, results, highscores ----------------------------------------------------------------------

std::string resultText(const TGameResult& result);
bool isMatchOver(const TGameResult* result);
std::string matchProgressText(const TGameResult* result);
std::string highscoreText();
// The contract's name as the declarer says it: the game, " Hand", the announcement, Spitze.
std::string gameNameText();

// --- Table hooks and the status display ---------------------------------------------------------------

// The declarer's ouvert hand lies open in phases 4, 5 and 8 (seat 1 only when includeSeat1).
bool isHandOpen(int32_t seat, bool includeSeat1);
// Bidding and declaration (every card bright).
bool isPlayPhase();
bool canMoveCard(const TCardCode& card, const TCardCode& reference, bool flag);
// The card's owner may play it now.
bool isCardPlayable(const TCardCode& card);
// Seat 1's cards enabled and opaque where they may be played.
void refreshHandMarks();
void updateStatusPanel();
void updateSeatIcons();
// The line over a seat's name plate: during the bidding what the seat said last (its bid or
// "Passe."), during the play the declarer's game ("Grand Hand Schneider, Kontra"); else empty.
std::string plateCaption(int32_t seat);
// The game icons besides the suits (the card design's suit pictures): texture ids the shell loads
// ("sk_null.jpg", "sk_grand.jpg", "sk_ramsch.jpg"); 0 where none is loaded.
struct Pictures {
    int32_t null = 0, grand = 0, ramsch = 0;
};
void setPictures(const Pictures& pictures);
// The icon of a game type: the suit picture for 1..4, else the pictures above; 0 for none.
int32_t gamePicture(int32_t gameType);
// Voice reactions: kind 1 a seat took a trick of value points, 2 its side lost one, 3 a Kontra level.
void npcReaction(int32_t kind, int32_t seat, int32_t value);
// The pointer rests on an answer of the game choice: seat 1's hand shows that game's order
// ("Kein Spiel", the first button, shows the Grand order).
void previewAnswer(int32_t slot, int32_t value);
// The decision bar's facts (the next bid, the current bid, the blocked take-back).
int32_t decisionFact(int32_t fact, int32_t arg);

// --- Registration ----------------------------------------------------------------------------------

// Registers every role of Skat (flow, hooks, texts, the computer player) and its save area.
void registerRoles();

}  // namespace skat
