// The game controller record TCG and its one instance cg: all state of the table that is not a
// card record. Every game unit, the shell, the network layer and the table read and write its
// fields directly; the routines that belong to the record are TCG's members (TCG.x) and the
// central unit's functions (central.x).
//
// The record has four stretches, in order:
//   1. the head (game type, the seat snapshots, counters): the first block of a saved game;
//   2. player names and avatars, not saved;
//   3. gs, the game state (controller fields, the decision bar, one area per game): the second
//      block of a saved game;
//   4. the highscore tables (the whole of "hs.dat"), the worker threads and the AI log.
//
// Other pieces call some fields by other names:
//   TCG.mayDraw, TCG.mayPlayCard, TCG.pendingDecision, TCG.arrivalPile,
//     TCG.aiPaused               -> cg.gs.bl.mayDraw, .mayPlayCard, .pendingDecision, ...
//   TCG.moveCards                -> cg.gs.bl.selhand
//   TBlender.answers             -> TBlender.choiceValues
//   TCG.phase, TCG.stepCounter, TCG.subState, TCG.roundCounter, TCG.gamesPlayed,
//     TCG.seatTotals, TCG.startPlayer, TCG.cardScale, TCG.meldsDirty, TCG.tutorialActive,
//     TCG.playSteps, TCG.matchOver, TCG.lastSituation, TCG.seatWinPoints, TCG.baseGameType,
//     TCG.progressCounter, TCG.tutorialSeatA/B, TCG.tutorialWait*, TCG.tutorialDealt,
//     TCG.seatNotes              -> cg.gs.<same name>
//   TCG.variant66                -> cg.gs.schnapsen.variant66
//   TCG.variant17und4            -> cg.gs.blackjack.seventeenAndFour
//   TCG.variantGinRummy          -> cg.gs.romme.variantGinRummy
//   TCG.potLimit, TCG.splitLimit -> cg.gs.poker.potLimit, cg.gs.poker.splitLimit
//   the lobby-panel flag         -> cg.lobbyPanel (the fourth option byte)
//   the deal-at-once setting     -> cg.gs.dealMode
//   the per-seat kinds           -> cg.seats[s].kind
//   the per-seat settings        -> cg.gs.seatSettings
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <type_traits>

#include "controller/gamestate.h"
#include "controller/results/gameresult.h"
#include "core/base/arr1.h"
#include "core/base/gameid.h"
#include "core/base/shortstr.h"
#include "core/cards/cards.h"

class TMPThread;  // the music worker (controller/sound)
class TAIThread;  // the AI worker, which ends at once
struct TGameResult;

// The game types, the byte TCG.gameType holds: the numbers the card core reads as gameid.
// 10, 11 and 14 are only ever requests: they run as 7, 9 and 3 with a variant flag.
enum TGameType : uint8_t {
    gtZibZib = gameid::kZibZib,
    gtSkat = gameid::kSkat,
    gtSchwimmen = gameid::kSchwimmen,
    gtRomme = gameid::kRomme,
    gtCanasta = gameid::kCanasta,
    gtDoppelkopf = gameid::kDoppelkopf,
    gtSchafkopf = gameid::kSchafkopf,
    gtSchnapsen = gameid::kSchnapsen,
    gtPoker = gameid::kPoker,
    gtBlackjack = gameid::kBlackjack,
    gtSechsundsechzig = gameid::kSechsundsechzig,
    gtSiebzehnUndVier = gameid::kSiebzehnUndVier,
    gtJass = gameid::kJass,
    gtHearts = gameid::kHearts,
    gtGinRummy = gameid::kGinRummy,
    gtWar = gameid::kWar,
    gtGoFish = gameid::kGoFish,
    gtOldMaid = gameid::kOldMaid,
};

// Seat kinds of TSeatCards.
enum : uint8_t { kSeatLocalHuman = 0, kSeatComputer = 1, kSeatRemoteHuman = 2 };

// The compact copy of one table record inside the controller, for saving and around computer moves.
struct TSeatCards {
    static constexpr int kBytes = 812;  // byte image in a saved game
    Arr1<TCardCode, 200> cards = {};    // in hand order
    int32_t count = 0;
    int32_t owner = 0;  // the table record's id
    uint8_t kind = 0;   // kSeatLocalHuman, kSeatComputer, kSeatRemoteHuman
};

// One place of a highscore table.
struct THighscoreEntry {
    static constexpr int kBytes = 112;  // memory and "hs.dat" alike
    uint8_t place = 0;                  // 1..20
    int32_t score = 0;
    ShortStr<100> name;
    uint8_t empty = 0;  // 1: the place holds no result
};

// One answer button of a decision: its caption and the value a click on it submits.
struct TChoice {
    std::string caption;
    int32_t value = 0;
};

// The AI explanation log: a ring of 32 entries (slot 32 is never written).
struct TAILog {
    ArrRange<ShortStr<255>, 0, 32> texts = {};    // what the computer player did
    ArrRange<ShortStr<255>, 0, 32> reasons = {};  // why
    ArrRange<int32_t, 0, 32> seats = {};          // the seat that acted
    ArrRange<int32_t, 0, 32> cards = {};          // a card code, 0 when none
    int32_t last = 0;                             // the slot written last
};

struct TCG {
    // --- Head (saved) ----------------------------------------------------------------------
    uint8_t gameType = 0;                    // TGameType of the running game (the base type for variants)
    ArrRange<TSeatCards, 0, 20> seats = {};  // seat s mirrors table record s; seat 0 is never filled
    uint8_t savedTurnState = 0;              // the card core's turnState, taken just before a save
    int32_t playerCount = 0;                 // seats of the running game
    // The shell's mouse-over test.
    int32_t pickFrame = 0;    // a frame counter
    int32_t pointerKey = 0;   // the sampled mouse cell
    int32_t mousePosKey = 0;  // the last tested cell; cleared so that the next frame tests again

    // --- Not saved -------------------------------------------------------------------------
    // The option bytes of the shell and the network layer.
    uint8_t quickStart = 0;                   // the game was started from the quick new-game dialog
    uint8_t multiSelect = 0;                  // hand clicks select cards (games that lay several at once)
    uint8_t gameMessagePending = 0;           // a game waits in its own message box (Canasta)
    uint8_t internetGame = 0;                 // an internet game
    uint8_t lobbyPanel = 0;                   // the lobby panel is active; refreshed just before a save
    Arr1<ShortStr<100>, 6> playerNames = {};  // the names shown for the seats
    ArrRange<int32_t, 0, 6> avatars = {};     // computer-player avatar 1..9 of each seat
    ArrRange<int32_t, 0, 6> figures = {};     // network seats' figure 1..6 (1..3 male, 4..6 female)
    ShortStr<100> typedName;                  // the player name taken from the last name field
    uint32_t blenderTick = 0;                 // when the decision bar was last laid out (ms)
    // A completed trick held on the table so the player can read it (holdTrick).
    uint8_t trickHeld = 0;       // 1 while held
    int32_t trickHoldMs = 0;     // how long (ms); envparam::kHoldUntilClick waits for a click
    uint32_t trickHoldTick = 0;  // when the hold began (ms)

    // --- The game state (saved) -------------------------------------------------------------
    TGameState gs;

    // --- Highscores, threads, log (not in a saved game) --------------------------------------
    // [game 0..18][table 1..3][place 1..20]; exactly the bytes of "hs.dat".
    ArrRange<Arr1<Arr1<THighscoreEntry, 20>, 3>, 0, 18> highscores = {};
    TMPThread* musicThread = nullptr;
    TAIThread* aiThread = nullptr;
    TAILog aiLog;

    // --- Accessors ---------------------------------------------------------------------------

    // scoreTable[row][n mod 201]; 0 for a row outside 0..6 or a negative n.
    int32_t scoreCell(int32_t n, int32_t row) const;
    // Row 0: the text (cut to 200 characters) becomes the caption of game n's column; rows 1..6:
    // the text as an integer. A row outside 0..6, a negative n or a text that is no integer is
    // refused with the range message: nothing is stored and the answer is false.
    bool setScoreCell(const std::string& text, int32_t n, int32_t row);
    // The caption of game n's column.
    std::string scoreColumnText(int32_t n) const;
    // Row -1: the number n; any other row: the caption of game n's column.
    std::string scoreHeaderText(int32_t n, int32_t row) const;
    // The seat whose hand is shown face up: 1 outside Old Maid; in Old Maid the watched seat when
    // the watch choice is set (1 when none is chosen), otherwise the highest seat from
    // playerCount down to 2 that still holds cards (2 when none does).
    int32_t viewerSeat() const;
    // Outside Old Maid: seat is viewerSeat(); in Old Maid every seat 2..playerCount is watched.
    bool isViewerSeat(int32_t seat) const;

    // --- The AI explanation log and the winners' sentence (central_ailog.cpp) ------------------

    // An entry for the current seat (akspieler) with card 0; nothing while fast-forwarding.
    void logAIDecision(const std::string& text, const std::string& reason);
    // An entry in the next slot of the ring (texts cut to 255 characters); nothing while
    // fast-forwarding.
    void addAILogEntry(int32_t seat, const std::string& text, int32_t card, const std::string& reason);
    // The entry of a slot (0..31) as one line of the developer panel: font 1, "<seat> text ",
    // font 2, "[reason]".
    void aiLogEntryText(int32_t slot, std::string& text) const;
    // The winners' sentence of a result: the winner and every seat with as many points (four
    // names at most), named by seatName (the result sheet's display names).
    void winnersMessage(const TGameResult& result, std::string& text,
                        std::string (*seatName)(int32_t seat)) const;
    // Joins one to four names (empty names are missing ones) with the "and" and "win(s)" fragments.
    static void winnersText(const std::string& name1, const std::string& name2, std::string& text,
                            const std::string& name4, const std::string& name3);
    // --- Game mode and highscore places (gamemode.cpp) ----------------------------------------

    // gameMode := mode (0 menu, 1 a game runs, 2 the match is over) and the corner button's label
    // follows it: the menu button while a game is on, the exit button in the menu.
    void setGameMode(int32_t mode);
    // The text of a highscore place: "f_1st", "f_2nd", "f_3rd", else the number and "f_xth".
    std::string placeText(int32_t place) const;

    // --- Game start and the per-frame step (gamestep.cpp) -------------------------------------

    // Starts game id (10, 11 and 14 run as 7, 9 and 3 with their variant flag): a new match, or
    // with resume the next game of the match. extra: Canasta's start is left to its caller.
    void startGameById(int32_t id, bool resume, bool extra);
    // One controller step; the shell calls it every frame while a game runs: moves from the
    // network, the computer seat after the AI delay, the speech bubbles, and the game's own step
    // when nothing is pending.
    void step();
    // The shell reports a finished card move by its source; the awaited one releases the game.
    void cardArrived(int32_t pile, int32_t index);
    // A trick game calls this when a trick is complete, just before it takes the trick: the
    // game's own step waits while the hold lasts (TEnvParam.trickHold; at the slowest speed until
    // the player clicks the table). Nothing is held where nobody reads the table (fast play, the
    // developer's fast-forward, the tutorial), and a network game never waits for a click.
    void holdTrick();
    // Ends a hold: the player's click on the table, or its time.
    void releaseTrick();
    bool isTrickHeld() const { return trickHeld != 0; }
    // The hold waits for the player's click (and says so on the player's line).
    bool isTrickHeldForClick() const;
    // Fills and empties the card-AI list (Hearts, Go Fish, Old Maid have an object).
    void createCardAIs();
    void releaseCardAIs();
    // The developer fast-forward (several steps per frame, no AI log): the auto-play switch and
    // developer mode are on, more than two games of the match are played and the speed is above 5.
    bool isFastForward() const;

    // --- Table preparation (tableprep.cpp) -----------------------------------------------------

    // The table and state reset of a new game; every game's start calls it.
    void resetForNewGame();
    // Settings, layout and names refreshed for a new round.
    void reloadTable();
    // Hides the panels and arranges the decision bar for the running game; loadRules loads the
    // game's in-game rules topic.
    void prepareTable(bool loadRules);
    // The game rebuilds its table after a load.
    void restoreTable();
    // The rounds-or-points choice of a game's options dialog.
    void applyMatchLimitChoice(int32_t& roundsLimit, int32_t& pointsLimit, int32_t optionsIndex,
                               int32_t element);
    // Fills the stock with a shuffled 52-card deck.
    void newDeck52();

    // --- Move submission (submitmove.cpp) -------------------------------------------------------

    // The one road of every move (TMoveKind): taken when its kind is allowed now (stored in bl
    // for the game's next step, the bar hidden, the computer players told), forwarded to the
    // other machines in a network game. a and b are stored as their low 16 bits.
    void submitMove(uint8_t kind, int32_t a, int32_t b, const THand* cards = nullptr, int32_t reserved = 0,
                    bool noSend = false, bool keepTurnTimer = false);

    // --- Decision bar (blender.cpp, blenderlayout.cpp) -------------------------------------------

    // Opens a decision of the kind: built, sub-state 3, input state 2, laid out.
    void showBlender(int32_t kind);
    // Fills bl for the kind: permissions, piles, buttons and the pending decision.
    void buildBlender(int32_t kind);
    // Shows the bar for a local decision or keeps a snapshot of another seat's; mode 1 only
    // re-positions.
    void layoutBlender(bool noOpen, int32_t mode);
    // The loaded game's decision bar laid out as it was saved; the loaded state stays as it is,
    // whatever the layout would change in it.
    void layoutLoadedBlender();
    // The answer buttons in order (at most 8); the info line is emptied and the buttons shown.
    void setChoices(std::initializer_list<TChoice> choices);
    // Removes button index (1-based) and closes the gap.
    void removeChoice(int32_t index);
    // The in-game help hint of the open decision.
    void refreshDecisionHelp();
    // Places the game's icons of the info panel.
    void layoutGameIcons(bool refresh);

    // --- Save and load (savegame.cpp) ----------------------------------------------------------

    // Saves the running game under a name the user typed: the record, the info panel's dialog
    // record ("._") and the card-AI state (".x") go to temporary names and replace the old files
    // only when all are written, the companions first. Asks before replacing a saved game
    // (message 7) and confirms (message 8) unless silent. True when saving failed; false when
    // saved or when the user declined to replace the old save. With programPath the name is a
    // path the program gives (the developer's test save), taken as it stands. *written (when
    // given) tells whether the game was saved: false also when the user declined.
    bool saveGame(const std::string& fileName, const std::string& displayName, bool silent,
                  bool programPath = false, bool* written = nullptr);
    // Loads a saved game: a name the user typed, or with programPath a path the program gives
    // (a tutorial snapshot). Everything is read and checked first; a bad or foreign file is
    // refused with a message and the running game stays as it was. True on success.
    bool loadGame(const std::string& fileName, bool programPath = false);

    // --- Results ------------------------------------------------------------------------------

    // A finished game hands its result to the result sheet (resultseam.h).
    void showGameResult(const TGameResult& result, bool showAlways);
};
static_assert(std::is_trivially_copyable_v<TCG>, "the controller record is a plain image");

// The one controller record.
extern TCG cg;

// The three-letter code of each game type: the extension of saved games, their companions and
// tutorial snapshots. While a variant runs, entry 7, 9 or 3 holds the variant's entry.
extern ArrRange<ShortStr<50>, 0, 17> gameCodes;
// The display names and the internal names of the games, the same shape (filled by the shell).
extern ArrRange<ShortStr<50>, 0, 17> gameNames;
extern ArrRange<ShortStr<50>, 0, 17> gameFileNames;

namespace central {

// Zero-fills cg, fills gameCodes and gameFileNames, binds the fields the card core reads (the
// game type, the local seat's play permission, the game number, ...) and makes TCG.submitMove
// the card core's move road and the card-AI list its lookup. The main form calls it once at
// start-up.
void createController();
// Unbinds them again (shut-down; tests).
void releaseController();

// n mod 201: the score column of game n (the table keeps the last 201 games in a ring).
int32_t scoreColumn(int32_t n);
// The sub-state 0..8 of a byte as 1..9 (its low 7 bits), 0 for anything else.
int32_t subStateNumber(uint8_t b);
// Appends the 52 French cards to the emptied list: per suit 1..4 the ranks 2..6, 7, 8, 9, 10,
// Jack, Queen, King, Ace.
void deck52(THand64& list);
// Shows, enables and focuses the HUD's hit elements of the hand cards and piles for the open
// decision (keyboard play).
void refreshCardButtons();
// The focus request refreshCardButtons leaves for the framework's keyboard navigation.
struct FocusRequest {
    bool pending = false;
    int32_t dialog = 0;
};
extern FocusRequest focusRequest;

// Copies the table record's cards (rank, suit, identity), count and id into the snapshot.
// A count outside 0..200 is refused with the range message and nothing is copied.
void seatCardsToCards(TSeatCards& seatCards, const TSpieler& record);
// The reverse: the snapshot's cards into the record's first count card records (their pose and
// flight stay), then its count and id. A count outside 0..200 is refused the same way.
void cardsToSeatCards(const TSeatCards& seatCards, TSpieler& record);

}  // namespace central
