// The network session TNetz: one object for the program's life, made and freed by the main form.
// It hosts (a listening socket, one connection per joined client) or is a client (one socket to
// the host), writes records whole and routes them between the host's clients, assembles records
// from the byte streams, and turns the sockets' events into the session's events and errors.
//
// Everything runs on the main thread: the sockets' events come from platform::pollSockets(), which
// every frame runs, also the frames that a wait inside an event handler runs.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/base/arr1.h"
#include "core/base/netseam.h"
#include "net/lobbycs.h"
#include "net/netrecord.h"
#include "net/netrules.h"
#include "platform/socket.h"

// A seat's state in the session.
enum TNetzSeatState : uint8_t {
    nssComputer = 0,
    nssClient = 1,      // a connected remote player; on a client also its own seat
    nssHost = 2,        // the host's own seat
    nssOpen = 3,        // free for a joining player
    nssDisconnect = 4,  // lost during a game; may rejoin
    nssClosed = 5,      // beyond the chosen number of players
};

// One network seat 1..8, numbered as the host assigned them. The bytes of a record still being
// assembled belong to the connection they arrive on, not to the seat (see TNetz::readRecord).
struct TNetzSeat {
    uint8_t state = nssOpen;
    std::string name;     // up to 20 characters
    std::string address;  // up to 20 characters, as the seat's player info gave it
    Arr1<std::string, 6> chatLines;  // newest first, up to 64 characters each
    Arr1<int32_t, 6> chatLifetimes = {};
    int32_t chatLineCount = 0;
    uint8_t ready = 0;
    uint8_t substituteMark = 0;  // takes over as host when the host is lost
    int32_t roundEnded = 0;
    uint8_t goOn = 0;
    platform::TcpStreamPtr socket;  // on the host: the connection of the client in this seat
    std::string checksumCopy;       // up to 32 characters
    int32_t level = 0;              // the computer level 1..3 of a computer seat (0: not given)
    uint32_t lastTraffic = 0;       // host: last read from the seat; client, own seat: last send
};

// Up to 40 records, each with the connection it came from.
struct TNetzRecordQueue {
    static constexpr int32_t kCapacity = 40;
    struct Entry {
        TNetzRecord record;
        platform::TcpStreamPtr connection;
        int32_t seat = 0;  // on the host: the seat that connection had joined when it came (0 none)
        // A move sent again after the host was lost: the seat whose moves it repeats and its
        // number among them in this game (0: a move as it came).
        int32_t resentBy = 0;
        int32_t resentIndex = 0;
    };
    Arr1<Entry, 40> entries;
    int32_t count = 0;
};

class TNetz : public netseam::Session {
public:
    // TNetz.Create: neither role, session phase 0, chat fade tick now.
    TNetz();
    ~TNetz() override;
    TNetz(const TNetz&) = delete;
    TNetz& operator=(const TNetz&) = delete;

    // --- Roles --------------------------------------------------------------------------------

    // Starts the LAN listener and hosts on the session port. True when the listening socket was
    // made; false when already hosting or when the port could not be taken (then nothing changed
    // but the listener's attempt). A failure of the listener alone is given in udpError.
    bool createHost(int32_t ownSeat, bool keepCache, std::string* udpError = nullptr);
    // Connects to a host (port 0: the session port; host "": "localhost"). True when the socket
    // is connecting; false when already a client or when no socket could be made for the address
    // (then the session is left as it was).
    bool createClient(uint16_t port, const std::string& host, bool keepCache);
    void closeClient();
    // The join dialog's connection waits for the host's answer to its join (awaitJoinAnswer); the
    // session step gives up after kJoinAnswerMs (error 104). abandonJoin ends such a connection
    // quietly (the player left the dialog); false when no join was waiting.
    static constexpr int32_t kJoinAnswerMs = 10000;
    void awaitJoinAnswer();
    bool abandonJoin();
    // Closes the listening socket (and stops the LAN listener); false with the listener's failure.
    bool closeHost(std::string* udpError = nullptr);

    // --- Records ------------------------------------------------------------------------------

    // A fresh record carrying the sender tag.
    void initRecord(TNetzRecord& record) const;
    std::string senderTag() const;
    static std::string recordDebugText(const TNetzRecord& record) { return netrecord::recordDebugText(record); }
    // Sends a record where its destination says (routing on the host). False when nothing was
    // written to a socket it was meant for; a record kept in the hold cache counts as sent.
    bool sendRecord(const TNetzRecord& record, const platform::TcpStreamPtr& socket);
    // Assembles a record from the connection's bytes: 1 a whole record to act on; 0 a faulty
    // record (logged and dropped; the kMalformedLimit-th of a connection closes it); otherwise
    // minus the bytes held.
    int32_t readRecord(TNetzRecord& record, const platform::TcpStreamPtr& socket);
    static constexpr int32_t kMalformedLimit = 3;
    // Appends a record to a queue; false, and nothing kept, when the queue is full.
    bool enqueueRecord(TNetzRecordQueue& queue, const TNetzRecord& record, const platform::TcpStreamPtr& connection,
                       int32_t seat = 0);
    // Empties the game-input queue, or (a take-over, keep set) keeps its moves as the table's own.
    void keepGameInput(bool keep);
    // Takes every record that came on the connection out of the queue, the others keep their order.
    static void dropQueuedFrom(TNetzRecordQueue& queue, const platform::TcpStreamPtr& connection);

    // Whether a queue holds records; empties it; takes its oldest record (a fresh EMPTY record
    // and no connection when it is empty).
    static bool queueHasRecords(const TNetzRecordQueue& queue) { return queue.count > 0; }
    static void clearQueue(TNetzRecordQueue& queue) { queue.count = 0; }
    void dequeueRecord(TNetzRecordQueue& queue, TNetzRecord& record, platform::TcpStreamPtr* connection = nullptr) const;
    // Sends every held record in order (the host with the connection it came from, so that
    // ndAllButOrigin still skips its origin) and empties the queue.
    void flushQueue(TNetzRecordQueue& queue);

    // --- Seats and the join handshake ------------------------------------------------------------

    // The seat given to a joining player (it becomes client), 0 when none: the wanted seat when
    // it is open, or lost and this is a rejoin; else, unless a rejoin, the first open seat.
    int32_t assignSeat(int32_t wantedSeat, bool rejoin);
    // The lobby's private area is entered (the check box ticked, a password typed).
    bool isPrivateArea() const;
    // A name without its tag of the lobby's private area.
    std::string stripNameTag(const std::string& name) const;
    // JOINREQ to the host for the wanted seat (0: any), as a rejoin of a running game.
    bool sendJoinRequest(int32_t wantedSeat, bool rejoin);
    // _UNIINFO to one connection; _SPIELINFO to every seat.
    bool sendUniInfo(const platform::TcpStreamPtr& connection);
    bool sendGameInfo();
    // The own _PLAYERINFO (relayAll off), or on the host every seated player's to one seat.
    bool sendPlayerInfo(bool relayAll, int32_t toSeat);
    // The text of a JOINRESP result.
    static std::string joinResultText(int32_t result, int32_t seat);

    // The rest of the protocol's writers; each answers whether the send succeeded.
    bool sendGameStart(int32_t countdownMs);  // 0 also starts the game here (session phase 2)
    bool sendSeatLeft(int32_t networkSeat);
    bool sendKick(int32_t networkSeat);
    bool sendBlockMsg();
    bool sendPile(int32_t pile);
    bool sendState(uint8_t goOn);             // nothing while on hold
    bool sendTurnTimer(int32_t networkSeat, int32_t tenths);
    bool sendRefresh();                       // renews the own traffic tick even when it fails
    // A move the controller took (kind, its two values) to the other machines, with the card list
    // of a kind-1 move; a played card is named so that the receiver finds it in its own order.
    void sendGameInput(int32_t kind, int32_t a, int32_t b) override;
    // A chat line to every seat; "/1" closes the own socket instead, other "/" commands do nothing.
    void sendChat(const std::string& text) override;
    // The chat line typed during a game, as the session screen's unit handles it.
    void openChatInput() override;
    void closeChatInput() override;
    void sendChatInput() override;

    // The host; in a relayed game the client whose seat is the lowest one in client state.
    bool isActingHost() const override;

    // Shows a session error by its code (nothing for a code it does not know).
    void showError(int32_t code);

    // --- Supervision ---------------------------------------------------------------------------------

    // The session step, every third frame while hosting or a client: countdown, seats changed,
    // turn-timer announcements, received timers, chat ageing, the hold, the status line, silence.
    void poll(uint32_t frame);
    // Starts the countdown unless one runs.
    bool startCountdown(int32_t kind, int32_t ms);
    // Starts a hold (false when one is on); ends it (the answer, 0, is the new on-hold flag).
    bool beginHold(int32_t kind, int32_t ms);
    int32_t endHold(int32_t kind);
    // The hold kind while on hold, else 0.
    int32_t holdKindNow() const { return isOnHold() ? holdKind : 0; }
    // Every lost seat is back (only the lost host is missing in a game).
    bool allSeatsReturned() const;
    // Keeps or moves the substitute mark; true when it gave a new one.
    bool chooseSubstituteHost();
    // The first client seat with the substitute mark: its number ("0") or its address ("").
    std::string substituteSeat(bool asNumber) const;
    // Every client seat becomes lost, without a mark.
    void markClientsLost();
    // This client lost its host: the mark holder hosts, the others wait and reconnect to it.
    void handOverToSubstitute();

    // The turn timer: started for the current seat (0 or -1 ms: the option's time), its next
    // announcement (100: time is up), the share of the turn time left.
    void startTurnTimer(int32_t ms) override;
    int32_t turnTimerWarning(bool running);
    int32_t turnTimerWarning() override { return turnTimerWarning(false); }
    bool turnTimerRunning() const override { return timerRunning != 0; }
    void setTurnTimerRunning(bool running) override { timerRunning = running ? 1 : 0; }
    float turnTimeFraction() const;

    // The line and the text of the framework's info panel.
    void setStatusLine(const std::string& text) { statusLine = text; }
    void buildStatusText();

    // --- Seats as the games ask ---------------------------------------------------------------------

    bool isSeatLost(int32_t localSeat, bool notFirst, bool silent) const override;
    bool isSeatConnected(int32_t localSeat) const override;
    // The computer level kept with the local seat's network seat (0: none).
    int32_t seatLevel(int32_t localSeat) const override;
    // Relayed: the lowest seat 1..7 in client state (8: none); else the first host seat (0: none).
    int32_t firstConnectedSeat() const;
    bool allSeatsReady() const;
    int32_t countOpenSeats() const;
    void openAllSeats();
    // Seats 1..seat count taken by a computer, a client or the host.
    int32_t countSeatedPlayers() const;

    // --- Chat lines and received turn timers -------------------------------------------------------

    // A line over a network seat, newest first; the sixth slot keeps only the line pushed out.
    void addChatLine(const std::string& text, int32_t networkSeat);
    // Ages every seat's chat lines by the time since the last fade and by the amount; time alone
    // never takes a line below the floor, an amount removes the lines it takes below 0.
    void fadeChatLines(int32_t amount) override;
    // The seat's lines joined for its speech bubble.
    void chatLinesText(int32_t networkSeat, std::string& text) const;
    // Up to 10 received turn timers, oldest first; an eleventh is dropped.
    void queueTimer(int32_t localSeat, int32_t tenths);
    bool hasQueuedTimer() const { return queuedTimerCount > 0; }
    bool popTimer(int32_t& localSeat, int32_t& tenths);
    void clearTimerQueue() { queuedTimerCount = 0; }

    // --- The game-input queue ----------------------------------------------------------------------

    void clearGameInput() { clearQueue(gameInput); }
    bool hasGameInput() const override { return gameInput.count > 0; }
    bool popGameInput(netseam::GameInput& out) override;

    // --- Moves across a lost host ---------------------------------------------------------------------

    // A move sent to a host that dies before passing it on reaches no other table, and one that a
    // machine had not taken yet when it reconnected would be gone too. So every table keeps, for
    // the game under way, the moves it sent for its own seat and how many moves of each seat it
    // took. After a rejoin the client sends its own moves again and the substitute host its own
    // to every seat that came back (both from the first of the game); the receiver skips as many
    // of them as it took of that seat already and takes the rest.
    struct MoveLog {
        int32_t game = -1;             // cg.gs.gamesPlayed when these moves were made
        std::vector<TNetzRecord> own;  // the own seat's moves as sent, oldest first
        size_t ownBeforeHold = 0;      // of those, sent before the hold began (the later ones wait in it)
        Arr1<int32_t, 8> taken = {};   // per network seat: its moves taken here
    };
    static constexpr size_t kMaxLoggedMoves = 1000;
    // Forgets every move (a new match begins).
    void forgetMoves() { moveLog = MoveLog(); }
    // A move of the network seat taken here (sent, or received and given to the controller).
    void noteMoveTaken(int32_t networkSeat);
    // The own moves of this game once more, to the host (client) or to one seat (host).
    void resendOwnMoves(int32_t toSeat);
    const MoveLog& moves() const { return moveLog; }

    // --- Received records ------------------------------------------------------------------------

    // Acts on one whole received record and the connection it came on: the host relays, every
    // peer takes the common records, the host seats joiners, a client takes the host's records.
    // A record counts only from the connection that may send it (hostAccepts, clientAccepts).
    void handleRecord(const TNetzRecord& record, const platform::TcpStreamPtr& connection);

    // The seat 1..8 that this connection joined on the host (a seat lost during the game keeps
    // its connection), 0 when it has joined none.
    int32_t joinedSeat(const platform::TcpStreamPtr& connection) const;
    // A record refused, with why: into the error log once per connection and reason (at most
    // kRefusalLinesPerConnection lines each), and into the trace.
    void refuse(const platform::TcpStreamPtr& connection, const std::string& why, const std::string& detail = "");
    static constexpr size_t kRefusalLinesPerConnection = 32;

    // --- Connection events ----------------------------------------------------------------------

    void onServerRead(const platform::TcpStreamPtr& connection);
    void onClientRead();
    void onClientConnected(const platform::TcpStreamPtr& connection);
    void onClientLeft(const platform::TcpStreamPtr& connection);
    void onServerClientError(const platform::TcpStreamPtr& connection, int32_t error);
    void onConnected();
    void onDisconnected();
    void onClientError(int32_t error);

    // Per seat the last-traffic tick renewed; every record under assembly forgotten; the ended
    // and in-transfer flags off; the own ready flag on.
    void resetSeats();
    // The session's trace: it keeps nothing here, and rebuilds the status text of the info panel.
    void log(const std::string& text);

    // While on hold (kind 1 or 2), records other than JOINREQ and JOINRESP wait in the hold cache.
    bool isOnHold() const override;
    // Host or client flag, or the session was closed only because the match ended.
    bool isNetworkGameOrEnded() const override { return isHost || isClient || closedAtMatchEnd; }

    // --- What the controller and the games ask (netseam::Session) ---------------------------------

    bool isNetworkGame() const override { return isHost || isClient; }
    // Records held back in the hold cache are still to go out.
    bool hasOutgoingRecords() const override { return holdCache.count > 0; }
    int32_t toLocalSeat(int32_t networkSeat) const override;
    int32_t toNetworkSeat(int32_t localSeat) const override;
    bool decodeCardList(const std::string& text, THand& out) override;
    void resortCurrentHand(bool keepOrder) override;
    void refuseGameInput(const std::string& why) override;
    int32_t phase() const override { return sessionPhase; }
    int32_t gameUnitCounter() const override { return gameUnits; }
    void setGameUnitCounter(int32_t value) override { gameUnits = value; }
    // The end-of-round synchronisation of a game start (net/netsync.cpp); the agreed option's
    // digit of the current rules, -1 outside 1..8 (net/netrules.cpp).
    void endRoundSync(bool ready, int32_t phase) override;
    int32_t agreedRule(int32_t option) const override;
    void setRoundState(int32_t state) override { ownRoundEnded = static_cast<uint8_t>(state); }
    void sendRoundState(uint8_t goOn) override { sendState(goOn); }
    bool resultAcknowledged() const override { return seatLost != 0; }
    void setResultAcknowledged() override { seatLost = 1; }
    bool roundWaiting() const override { return roundWait != 0; }
    void setRoundWaiting(bool waiting) override { roundWait = waiting ? 1 : 0; }
    void step(uint32_t frame) override { poll(frame); }

    // --- Fields, in the session's order ------------------------------------------------------------

    int32_t relayedGameNumber = 0;  // the relay server's number of the game to join; -1 opened here
    int32_t roomNumber = 0;
    std::string gameName;           // up to 32 characters
    std::string ownPlayerName;      // up to 32 characters
    // The lobby's server or a kick said this player is banned (message 39 with the terms of use);
    // set by the first kick of the session, a second one shows nothing.
    uint8_t banned = 0;
    int32_t sessionPhase = 0;       // 0 no session, 1 session screen, 2 game running
    int32_t connected = 0;          // 1 once the client connection reached the host
    uint8_t leaving = 0;            // the own player ends the session as a client
    uint8_t joinWaiting = 0;        // the join dialog's connection has no answer to its join yet
    uint32_t joinWaitStart = 0;
    std::unique_ptr<platform::TcpServer> serverSocket;
    std::unique_ptr<platform::TcpClient> clientSocket;
    uint8_t allAgree = 0, ownRoundEnded = 0;
    std::string ownChecksum;
    uint8_t onHold = 0;
    int32_t holdKind = 0;
    uint32_t holdStart = 0;
    int32_t holdDuration = 0;
    uint8_t timerRunning = 0, timerFromOption = 0;
    int32_t timerStage = 0;
    uint32_t timerStart = 0;
    int32_t timerDuration = 0;
    uint8_t countdownRunning = 0;
    int32_t countdownKind = 0;
    uint32_t countdownStart = 0;
    int32_t countdownDuration = 0;
    uint32_t chatFadeTick = 0;
    uint8_t sessionEnded = 0;
    uint8_t endedByFailure = 0;  // a connection failed during a game: nothing more is sent
    uint8_t inTransfer = 0;
    int32_t queuedTimerCount = 0;
    Arr1<int32_t, 11> queuedTimerSeats = {};
    Arr1<int32_t, 11> queuedTimerTenths = {};
    Arr1<int32_t, 8> chatBubbleStates = {};
    uint8_t isHost = 0, isClient = 0;
    uint8_t ownReady = 0;
    int32_t seatCount = 8;
    int32_t connectedClients = 0;
    int32_t ownSeat = 0;  // 1..8; 0 before the first join
    Arr1<TNetzSeat, 8> seats;
    TNetzRecordQueue gameInput;
    TNetzRecordQueue holdCache;
    std::string statusText, statusLine;
    int32_t gameUnits = 3;  // the game unit counter
    // Set when the session was closed only because the match ended (the seats keep translating).
    uint8_t closedAtMatchEnd = 0;
    // The rules the seats agreed on, as last built or received.
    netgame::tUniRegelStruktur currentRules;
    // The result of the last game counts as acknowledged (this seat was lost, or the session asks
    // for it); the round waits for the local player's go-on.
    uint8_t seatLost = 0;
    uint8_t roundWait = 0;
    // The turn timer's last announcement (event 26; -1 none).
    int32_t turnAnnouncement = -1;
    // The host started the game (event 4): the next session step starts it here. The event comes
    // inside the host connection's read, where the start's wait could never read that connection.
    uint8_t gameStartPending = 0;

private:
    // The two sides of the join handshake.
    void answerJoinRequest(const TNetzRecord& request, const platform::TcpStreamPtr& connection);
    void takeJoinResponse(const TNetzRecord& response);
    // The dispatcher's rows every peer acts on, a seat's player info, the rows only a client takes.
    void takeCommonRecord(const TNetzRecord& record, const platform::TcpStreamPtr& connection);
    void takePlayerInfo(const TNetzRecord& record);
    void takeHostRecord(const TNetzRecord& record);
    // The host takes a record only from the connection of the seat it speaks for, and the host's
    // own kinds from nobody but itself; a lobby chat line gets the name of its sender's seat.
    // A client takes records only from its host connection. No connection: the session's own.
    bool hostAccepts(TNetzRecord& record, const platform::TcpStreamPtr& connection);
    bool clientAccepts(const platform::TcpStreamPtr& connection);
    // A whole record that is none of the session's: logged and dropped, the connection closed
    // once it has sent kMalformedLimit of them.
    void dropMalformed(const TNetzRecord& record, const platform::TcpStreamPtr& socket);
    // A move that finds the game-input queue full: logged and dropped; on the host the
    // connection that sent it is closed and its waiting moves go with it.
    void dropFlood(const platform::TcpStreamPtr& connection);
    // The seat whose connection this is (host) or the own seat (client; a connection without a
    // seat on the host), 1..8.
    int32_t seatOfConnection(const platform::TcpStreamPtr& socket) const;
    bool write(const TNetzRecord& record, const platform::TcpStreamPtr& socket);
    void event(int32_t number, const std::string& text = std::string());
    void error(int32_t code);
    void forget(const platform::TcpStreamPtr& connection);

    // The record under assembly of every connection, by the connection's id: two joiners that
    // have no seat yet never mix their bytes.
    std::map<uint64_t, lobbycs::Assembly> assemblies_;
    // Per connection id: the reasons of refusals already logged, and the malformed records.
    std::map<uint64_t, std::set<std::string>> refusalsLogged_;
    std::map<uint64_t, int32_t> malformed_;

    // The moves of the game under way (see MoveLog), started afresh when the game changes.
    MoveLog& currentMoves();
    // A received move that repeats one the sender sent before the host was lost: tagged with
    // its number while the sender's moves come again after a rejoin; true when it is one this
    // table took already (then it is dropped).
    bool tagResentMove(TNetzRecordQueue::Entry& entry, const platform::TcpStreamPtr& connection);
    bool isTakenRepeat(const TNetzRecordQueue::Entry& entry);
    MoveLog moveLog;
    // Per network seat, the number the next move from it gets while its moves come again (0: no
    // repeats expected). On the host per rejoined seat; on a client for the host's seat.
    Arr1<int32_t, 8> resendNext_ = {};
    // Host: the seats that rejoined during the hold, which get the own moves when it ends.
    Arr1<uint8_t, 8> owesMoves_ = {};
};

namespace netz {

// The program's one session (nullptr outside its life).
TNetz* session();
// Made by the main form at its creation and freed at the shutdown: it registers itself as the
// session the controller and the card core ask (netseam) and takes that back when freed.
void createSession();
void freeSession();
// Puts the session's protocol (dispatcher, join handshake, record writers) into the hook table.
void installProtocol();
// The table's network marks and chat bubbles ask the program's session (createSession and
// freeSession call these); the answers of other layers stay as they were.
void registerSeams();
void unregisterSeams();

}  // namespace netz
