// Go Fish (game 16, code "gof"): every seat is dealt a few cards from a 52-card deck; in turn a
// seat asks another seat for a rank it holds itself. The asked seat hands over every card of that
// rank, and the asker asks again; a seat without one says "go fish", and the asker draws from the
// stock. Four cards of a rank (two with the pairs option) make a book, laid down at once. When the
// stock and every hand are empty the seat with the most books wins.
//
// The rule state lives in cg.gs.gofish, so a saved game resumes exactly. The controller calls the
// entry points below through the game entry table (registerRoles); the computer seats play
// through the card-AI object of gofishki, which the game tells of every question and refusal.
//
// Piles: seats 1..n hold their hands, 11 is the stock, 12 the table the handed-over cards pass
// over, seat + 14 collects the seat's books.
#pragma once
#include <cstdint>
#include <string>

#include "core/cards/cards.h"
#include "games/drawdiscard/oldmaid.h"

struct TGameState;
struct TGameResult;
struct TSpieler;

namespace gofish {

// The decisions the game opens (the decision bar's numbering).
enum : int32_t {
    kDecisionAsk = 118,       // choose a seat and a card of the rank to ask for
    kDecisionRefuse = 119,    // the asked seat has none: "go fish"
    kDecisionGive = 120,      // hand the cards over (123 while seat 1 hands over several)
    kDecisionDraw = 121,      // draw a card (124 for seat 1 with an empty stock)
    kDecisionGiveMany = 123,
    kDecisionDrawNothing = 124,
};

// The sub-states of the play phase and the steps of the resolve sub-state.
enum : int32_t {
    kTurnStart = 2,
    kAnswered = 3,
    kAsk = 4,
    kGameOver = 6,
    kResolve = 8,
};
enum : int32_t {
    kStepAsked = 10,
    kStepHandOver = 11,
    kStepDraw = 12,
    kStepTake = 13,
    kStepAnnounceBook = 14,
    kStepLayBook = 15,
    kStepFindBook = 16,
    kStepTurnEnd = 17,
    kStepEnd = 99,
};

// --- Cards --------------------------------------------------------------------------------------

// Fills cardPriority and cardPriority0: 120 - 4m + s', m 9..21 from the Two up to the Ace, s'
// 4, 1, 2, 3 for suits 1..4, so the cards of a rank sort together.
void buildSortTable();
// The stock: 52 shuffled cards.
void makeDeck();
// The first rank of the seat's hand list held at least bookSize times; the book gets the first
// bookSize cards of it in hand order, each with its hand position as id. 0 when there is none.
int32_t findBook(const TSpieler& hand, int32_t bookSize, THand& book);
// The plural name's fragment key of a rank code 1..13 ("f_plural_7" .. "f_plural_6").
std::string pluralKey(int32_t rank);

// --- Seats --------------------------------------------------------------------------------------

// Seat n places after (before) the current one in the play direction, wrapped into 1..players.
int32_t nextSeat(int32_t n, int32_t from = -1);
int32_t previousSeat(int32_t n, int32_t from = -1);
// The books a seat has laid down: its book pile's cards div 4 (div 2 with pairs).
int32_t seatPoints(int32_t seat);
// Hand cards of the current seat still flying.
int32_t cardsInFlight();

// --- Table hooks --------------------------------------------------------------------------------

// The stock turned beside the table's middle; each seat's book pile before it.
void drawTableHook();
// How far a computer seat's hand is moved in its own frame from where the seat's cards lie, by
// the seat's code (2 left, 3..5 across the table, 6 right): off its name plate and portrait.
oldmaid::FanOffset handOffset(int32_t seatCode, int32_t players);
// A computer seat's hand, laid out where the seat sits, moved before its name plate and portrait.
void drawPileHook(TSpieler& record, int32_t n);
// The middle of a seat's hand on the table's picking grid (false: no hand there).
bool handOnGrid(int32_t seat, int32_t& gx, int32_t& gy);
// The hand keeps its order.
void arrangeHand();
// Every card may be chosen to ask with.
bool isCardPlayable(const TCardCode& card);

// --- Options ------------------------------------------------------------------------------------

// The standard rules: 10 games, no points limit, 7 cards, books of four, no refill.
void defaultOptions();
// Out-of-range values brought back; six seats never get nine cards each.
void checkOptions();

// What the options dialog shows, as the shell reads it off its elements.
struct DialogValues {
    int32_t playerCount = 3;  // player-count entry (players - 1)
    int32_t startCards = 3;   // entry 1..5: 5..9 cards
    bool pairs = false;
    bool drawPool = false;
    int32_t emptyHand = 1;    // 1 "Nicht nachziehen", 2 one card, 3 a new hand, 4 the game ends
    std::string roundsText, pointsText;
};
void readOptionsFrom(const DialogValues& values);
DialogValues dialogValuesOf();
// Where a new match takes its options from: the shell's reader (gameoptions) once registered, else the
// standard rules. Whatever was read is checked after.
void readOptions();

// --- Flow ---------------------------------------------------------------------------------------

void startGame(bool newMatch);
void restoreTable(bool afterLoad);
void step(TGameState& gs, int32_t seat);
void endGame();
std::string resultText(const TGameResult& result);
bool isMatchOver(const TGameResult* result);
std::string matchProgressText(const TGameResult* result);
std::string highscoreText();
void refreshHud();
// The asked seat and rank, the seats in play order and the cards in flight for the decision bar
// and the shell.
int32_t decisionFact(int32_t fact, int32_t arg);

// --- Registration -------------------------------------------------------------------------------

void registerRoles();

}  // namespace gofish
