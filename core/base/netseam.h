// What the card core and the controller ask of the network session. The session registers
// itself when network play is built; until then, and whenever none is registered, there is no
// network game: every question below answers as outside a session.
#pragma once
#include <cstdint>
#include <string>

#include "core/cards/cards.h"

namespace netseam {

// One move the session received for the game (the fields of the move record the controller reads).
struct GameInput {
    int32_t wireKind = 0;  // the move kind as it travels (netgame::mapMoveKindFromWire)
    int32_t seat = 0;      // a seat byte (Schwimmen's draws)
    int32_t index = 0;
    int32_t value = 0;
    std::string cardList;  // the card-list text of a kind-1 move
};

class Session {
public:
    virtual ~Session() = default;
    // A network game runs (this machine hosts or joined a session).
    virtual bool isNetworkGame() const = 0;
    // Records to the other seats are still outstanding (any of the session's four outgoing
    // counters is not 0); the last-trick panel counts as shown only when none are.
    virtual bool hasOutgoingRecords() const = 0;

    // --- The controller's questions; each default is the answer outside a session ------------

    // This machine does the host's work (the host, or in a relayed game the client that acts for it).
    virtual bool isActingHost() const { return false; }
    // The session waits for lost seats or for a reconnection.
    virtual bool isOnHold() const { return false; }
    // The seat has disconnected (notFirst: only seats other than 1; silent: also after more
    // than 5000 ms without a record from it).
    virtual bool isSeatLost(int32_t seat, bool notFirst, bool silent) const {
        (void)seat, (void)notFirst, (void)silent;
        return false;
    }
    // The seat is taken by a player connected to the session (a client, or the host).
    virtual bool isSeatConnected(int32_t seat) const {
        (void)seat;
        return false;
    }
    // The computer level 1..3 the session keeps for a seat's network seat; 0 when it keeps none.
    virtual int32_t seatLevel(int32_t seat) const {
        (void)seat;
        return 0;
    }
    // Moves wait in the game-input queue; the oldest is taken out.
    virtual bool hasGameInput() const { return false; }
    virtual bool popGameInput(GameInput& out) {
        (void)out;
        return false;
    }
    // The session's timing checker reports an error (it never does in this program).
    virtual bool timingError() const { return false; }
    // Rebuilds the current seat's hand list from its card records and sorts it.
    virtual void resortCurrentHand(bool keepOrder) { (void)keepOrder; }
    // Reads a card-list text of a move record into a list; false (the list unchanged) when the
    // text is no card list.
    virtual bool decodeCardList(const std::string& text, THand& out) {
        (void)text, (void)out;
        return false;
    }
    // A received move names what this table does not hold (the two tables no longer agree): the
    // session shows why and ends as after a failed connection, and no move comes of it.
    virtual void refuseGameInput(const std::string& why) { (void)why; }
    // Sends a move to the other machines (the session adds the card list when the kind needs it).
    virtual void sendGameInput(int32_t kind, int32_t index, int32_t value) {
        (void)kind, (void)index, (void)value;
    }
    // The turn timer: running flag, start (0 ms: the option's time), announcement (100: time up).
    virtual bool turnTimerRunning() const { return false; }
    virtual void setTurnTimerRunning(bool running) { (void)running; }
    virtual void startTurnTimer(int32_t ms) { (void)ms; }
    virtual int32_t turnTimerWarning() { return 0; }
    // The end-of-round synchronisation of a game start inside the session (it deals through the
    // running game's deck hook itself).
    virtual void endRoundSync(bool ready, int32_t phase) { (void)ready, (void)phase; }
    // The session's seat numbering against the local one (local seat 1 is this program's seat).
    virtual int32_t toLocalSeat(int32_t networkSeat) const { return networkSeat; }
    virtual int32_t toNetworkSeat(int32_t localSeat) const { return localSeat; }

    // --- Chat --------------------------------------------------------------------------------

    // The session's phase: 2 while its game runs; 1 or less before (the chat keys belong to the
    // network screen then).
    virtual int32_t phase() const { return 0; }
    // The chat line of the table: opened for typing, closed, its text sent.
    virtual void openChatInput() {}
    virtual void closeChatInput() {}
    virtual void sendChatInput() {}
    // A line of the network screen's message field goes to every seat.
    virtual void sendChat(const std::string& text) { (void)text; }
    // The chat lines on the table grow older by age steps (a game start fades them more).
    virtual void fadeChatLines(int32_t age) { (void)age; }

    // --- Game unit counter ---------------------------------------------------------------------

    // The counter of undo-like moves in the running game (Skat's cards taken back from the skat);
    // outside a session it stays 0.
    virtual int32_t gameUnitCounter() const { return 0; }
    virtual void setGameUnitCounter(int32_t value) { (void)value; }

    // --- The end of a game ------------------------------------------------------------------------

    // As isNetworkGame, or the session was closed only because the match ended.
    virtual bool isNetworkGameOrEnded() const { return isNetworkGame(); }
    // The own round state the session sends with its round record (3 a result shows, 4 its
    // message was read, 1 the next round is asked for), and the record sent (goOn: go on).
    virtual void setRoundState(int32_t state) { (void)state; }
    virtual void sendRoundState(uint8_t goOn) { (void)goOn; }
    // The result counts as read (this seat was lost, or the session asks for it).
    virtual bool resultAcknowledged() const { return false; }
    virtual void setResultAcknowledged() {}
    // The round waits for the local player's go-on.
    virtual bool roundWaiting() const { return false; }
    virtual void setRoundWaiting(bool waiting) { (void)waiting; }

    // --- The session's step ------------------------------------------------------------------------

    // The session step of a frame (the program runs it every third frame while a session runs).
    virtual void step(uint32_t frame) { (void)frame; }

    // --- Agreed rules ----------------------------------------------------------------------------

    // The value of an option of the rules the seats agreed on; -1 when the session knows none.
    virtual int32_t agreedRule(int32_t option) const {
        (void)option;
        return -1;
    }
};

// Registers the session (nullptr: none). Returns the previous one.
Session* setSession(Session* session);
// The registered session, or nullptr.
Session* session();

bool isNetworkGame();
bool hasOutgoingRecords();
// The session's phase; 0 outside a session.
int32_t phase();
void openChatInput();
void closeChatInput();
void sendChatInput();
void sendChat(const std::string& text);
// The table's chat lines age (nothing outside a session).
void fadeChatLines(int32_t age);
// The session's game unit counter; 0 outside a session, where setting it does nothing.
int32_t gameUnitCounter();
void setGameUnitCounter(int32_t value);
// The agreed rule option's value; -1 outside a session or when the session knows none.
int32_t agreedRule(int32_t option);

}  // namespace netseam
