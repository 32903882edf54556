// The one table of game entry points by game id (TGameType 0..17).
//
// Every game offers the same roles; the controller, the shell, the result sheet, the table hooks
// and the card-list library call the running game's role through this table and nothing else.
// A game registers its roles by an explicit call from the program start (and from tests); a role
// it leaves empty, and every role of a game that registered nothing, answers its default: what
// the program does for a game without that role.
//
// Ids 10, 11 and 14 (Sechsundsechzig, "17 und 4", Gin Rummy) run as 7, 9 and 3 with a variant
// flag, so the table holds no entry for them.
#pragma once
#include <cstdint>
#include <string>

#include "core/cards/cards.h"

struct TGameState;   // the controller's saved game state gs
struct TGameResult;  // what a finished game hands to the result sheet
class ICardAI;       // a computer player object (core/moves/cardai.h)

namespace gameentry {

struct Roles {
    // --- Controller, shell and result sheet -------------------------------------------------

    // Starts a game of the match (a new match when newMatch). Default: starts nothing.
    void (*startGame)(bool newMatch) = nullptr;
    // Rebuilds the table after a load (Hearts is called again with afterLoad true). Default: nothing.
    void (*restoreTable)(bool afterLoad) = nullptr;
    // One step of the game's state machine on the game state; seat is the current seat (Skat
    // reads it). Default: nothing happens.
    void (*step)(TGameState& gs, int32_t seat) = nullptr;
    // Enters the finished match into the game's highscore table and answers the line.
    // Default: the empty text (the game keeps no table).
    std::string (*highscoreText)() = nullptr;
    // The game's result text. Default: the empty text.
    std::string (*resultText)(const TGameResult& result) = nullptr;
    // The match is over after this result (the result may be missing). Default: false.
    bool (*isMatchOver)(const TGameResult* result) = nullptr;
    // The match progress caption (the result may be missing). Default: the empty text.
    std::string (*matchProgressText)(const TGameResult* result) = nullptr;
    // A change in the game's options dialog: element and direction. Default: nothing.
    void (*optionsDialog)(int32_t element, int32_t direction) = nullptr;
    // Builds the game's deck (the network round sync runs it). Default: nothing (the game's
    // start deals from what it builds itself).
    void (*makeDeck)() = nullptr;
    // The computer player of the current seat makes its move. Default: nothing.
    void (*aiStep)() = nullptr;
    // The computer players hear a taken move (kind, index, value). Default: nothing.
    void (*observeMove)(int32_t kind, int32_t index, int32_t value) = nullptr;
    // Makes the game's card-AI object (Hearts, Go Fish, Old Maid); the caller owns it.
    // Default: none (the game's computer seats are played by aiStep).
    ICardAI* (*createCardAI)() = nullptr;

    // --- Decision bar (decisionfacts.h) --------------------------------------------------------

    // A fact of the game's state a decision row depends on. Default: 0.
    int32_t (*decisionFact)(int32_t fact, int32_t arg) = nullptr;
    // A text of the game a decision row shows. Default: the empty text.
    std::string (*decisionText)(int32_t text, int32_t arg) = nullptr;
    // Something the game does for the decision bar. Default: nothing.
    void (*decisionAction)(int32_t action, int32_t arg) = nullptr;
    // The pointer rests on answer button slot (1..8) whose value is value: the hand shows the
    // order that answer would give. Default: nothing.
    void (*previewAnswer)(int32_t slot, int32_t value) = nullptr;
    // The developer readout of the computer player: the chance that seat holds (or, with holds
    // false, lacks) card (0..9). Default: false, no computer player to ask.
    bool (*cardChance)(int32_t seat, int32_t card, bool holds, double& chance) = nullptr;

    // --- Table hooks ------------------------------------------------------------------------

    // The seat's hand is drawn face up. Default: false.
    bool (*isHandOpen)(int32_t seat) = nullptr;
    // This hand card may be played now. Default: true.
    bool (*isCardPlayable)(const TCardCode& card) = nullptr;
    // card may follow reference (the discard or the led card); flag is Zib-Zib's network flag.
    // Default: true.
    bool (*canMoveCard)(const TCardCode& card, const TCardCode& reference, bool flag) = nullptr;
    // The game is in its card-play phase (unplayable cards may be dimmed). Default: true.
    bool (*isPlayPhase)() = nullptr;
    // Sets a seat's base pose after the table's own layout. Default: the table's pose stays.
    void (*drawPileHook)(TSpieler& record, int32_t n) = nullptr;
    // Sets the game's table poses after the table's own layout. Default: they stay.
    void (*drawTableHook)() = nullptr;
    // Runs after a trick card's landing pose. Default: nothing.
    void (*arrangeHand)() = nullptr;
    // Unplayable cards of the pile are faded. Default: the fade setting (fadeMode above 1).
    bool (*isFadeActive)(int32_t pile) = nullptr;
    // Fade level 0..1 of the last-trick panel. Default: 0 (no panel).
    float (*lastTrickPanelFade)() = nullptr;
    // The suit that counts on the discard pile, given the last card put there. Default: its suit.
    int32_t (*discardSuit)(const TCardCode& lastDiscard) = nullptr;
    // The special function of a card (Zib-Zib's 31..35 and 100 lift the card when played).
    // Default: 0, none.
    int32_t (*cardFunction)(const TCardCode& card) = nullptr;

    // --- Card moves, flights and the random move ---------------------------------------------

    // The card in slot index of the seat lies face up (Blackjack, War). Default: true.
    bool (*isCardFaceUp)(int32_t seat, int32_t index) = nullptr;
    // The computer players count a landed card (Blackjack): source code, its face at the target,
    // the card and its target slot. Default: nothing.
    void (*onCardMoved)(int32_t source, bool faceUp, const TCardCode& card, int32_t toIndex) = nullptr;
    // The game runs on without the human (Poker's fast-forward). Default: false.
    bool (*isFastForward)() = nullptr;
    // The factor of flight speeds while it runs on. Default: 1.
    float (*fastForwardFactor)() = nullptr;
    // The game's state holds the seats still while the application holds (Poker). Default: false.
    bool (*holdsSeats)() = nullptr;
    // The signed distance of a seat from the dealer's seat (Blackjack). Default: 0.
    int32_t (*seatOffsetFromDealer)(int32_t seat) = nullptr;
    // The round's cards are passed across (Hearts). Default: false.
    bool (*isPassAcross)() = nullptr;
    // The place of the next card in the trick's stacking (the trick games). Default: 0.
    int32_t (*trickLayoutStep)() = nullptr;
    // The nearest seat against the play direction that holds cards (Old Maid's draw). Default: 0.
    int32_t (*previousSeatWithCards)() = nullptr;
    // The player takes his card from another seat's hand, not from a pile (Old Maid): a pick on a
    // hand names the seat drawn from, and the card under the pointer rises in that hand. Default:
    // false.
    bool (*drawsFromHands)() = nullptr;
    // The player may draw from the seat's hand now (Old Maid's rule of whom to draw from).
    // Default: false.
    bool (*mayDrawFromHand)(int32_t seat) = nullptr;
    // The computer player's own move for a seat that must move now, where a random answer would
    // break the turn (Rommé's knock lay-out, Canasta's melds). Default: nothing.
    void (*forcedMove)() = nullptr;
    // The list is a valid meld of the game (Rommé's isset, Canasta's ismeldung); a lay-off is
    // refused when its planned row is not. Default: false (the game lays off nothing).
    bool (*isMeld)(const THand& list) = nullptr;
    // The card is wild (Canasta: its wild cards go first in a laid meld). Default: false.
    bool (*isWildCard)(const TCardCode& card) = nullptr;
    // A King or Queen takes its marriage partner along (Schnapsen): kind 1 the picked card was
    // raised, kind 2 the picked card sinks. Default: nothing.
    void (*raiseMarriagePartner)(int32_t kind) = nullptr;
    // After a view change the table was laid out anew: the game places what follows the
    // layout (Blackjack's chip seats at their players' new places). Default: nothing.
    void (*relayoutChipSeats)() = nullptr;
    // Every dialog event while the game runs (dialog or event code, element). Default: nothing;
    // answers true.
    bool (*onGuiEvent)(int32_t dialog, int32_t element) = nullptr;
    // The game lays a seat's hand out in a place of its own, away from the seat's place on the
    // table: the middle of that hand on the table's picking grid (pokerchips::tableGrid), and
    // the seat is then found by its hand and its name plate. Default: false, the hand lies at its
    // seat's place.
    bool (*handOnGrid)(int32_t seat, int32_t& gx, int32_t& gy) = nullptr;
    // A line the table writes by the seat's name plate (War: how many cards the seat has in its
    // stack and won pile). Default: the empty text, no line.
    std::string (*plateCaption)(int32_t seat) = nullptr;
    // The seat's marker by its plate stays shown whatever the pointer (Skat's declarer's game
    // icon, Doppelkopf's announcements). Default: false, the marker follows the pointer.
    bool (*keepsSeatMarker)(int32_t seat) = nullptr;

    // --- Card-list library ------------------------------------------------------------------

    // The game's own trump test (Doppelkopf and Schafkopf, for every trump query).
    // Default: no card is a trump (no trump list).
    bool (*isTrump)(const TCardCode& card) = nullptr;
    // Skat's current contract value, by which the other games answer trump queries: 1..4 suit
    // games, 10 Null, 11 Grand, 12 Ramsch. Read from Skat's entry only. Default: 0, no contract.
    int32_t (*skatContract)() = nullptr;
};

// Registers a game's roles (replacing what it registered before). Refused for ids outside
// 0..17 and for the variant ids 10, 11 and 14.
bool registerGame(int32_t id, const Roles& roles);
// Takes a game's roles out again (tests; a game never unregisters in the program).
void unregisterGame(int32_t id);
void unregisterAll();
bool isRegistered(int32_t id);
// A game the player can start: its own entry, or the entry it runs as (Sechsundsechzig as
// Schnapsen, Gin Rummy as Rommé).
bool isPlayable(int32_t id);

// The roles of a game, every one callable: a role the game did not register is its default.
// Any id without an entry gives the defaults.
const Roles& of(int32_t id);
// The roles of the running game (gameid::running()).
const Roles& running();
// The roles exactly as the game registered them (a role it left out is null).
const Roles& registered(int32_t id);
// Whether the game registered this role itself, e.g. has(id, &Roles::isTrump).
template <class F>
bool has(int32_t id, F Roles::*role) {
    return registered(id).*role != nullptr;
}

}  // namespace gameentry
