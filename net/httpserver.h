// The internet lobby's client THTTPServer (a client, despite its name): the list of lobby servers
// from the lobby's list address, the choice of a server, and every lobby request ("?ACTION=" and
// a command) with its answer check. Requests run their transfer on a worker thread each (HTTP
// through platform::httpGet, or the list-server client for a server of kind 3) while the main
// thread keeps running frames; three request slots keep the lobby's requests apart (slot 1 the
// player's, slot 2 the quiet refreshes, slot 3 the one that never waits).
//
// The screens that show the lists and take the player's commands come in through LobbyServices.
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/base/arr1.h"
#include "net/pseudohttp.h"

// One entry of a lobby answer, its fields in answer order.
struct TLobbyEntry {
    static constexpr size_t kNameChars = 64, kTextChars = 128, kShortChars = 18;
    int32_t first = 0, second = 0, third = 0;
    int32_t thirdAsListed = 0;  // the third number before a "host:port" name moved the port there
    std::string name;           // up to 64 characters
    std::string text;           // up to 128 characters
    std::string shortText;      // up to 18 characters
};

// A parsed answer: at most 201 entries (further ones are not kept).
struct TLobbyList {
    static constexpr int32_t kMaxEntries = 201;
    int32_t count = 0;
    Arr1<TLobbyEntry, kMaxEntries> entries;
    uint8_t valid = 0;
    uint32_t tick = 0;  // the last update
};

// TLobbyState, as getStateName names them.
enum TLobbyState : uint8_t {
    lsNotConnected = 0,
    lsClosing = 1,
    lsConnecting = 2,
    lsWelcome = 3,
    lsConnected = 4,
    lsInRoom = 5,
    lsInGame = 6,
    lsDirectConnecting = 7,
    lsListing = 8,
    lsError = 9,
};

// The ACTION words' check ids (the command codes of list-server requests are the same).
enum TLobbyCommand : int32_t {
    lcGetServerList = 1,
    lcGetRoomList = 2,
    lcGetGameList = 3,
    lcGetIp = 4,
    lcGetState = 5,
    lcCreate = 6,
    lcClose = 7,
    lcIpRefresh = 8,
    lcReboot = 9,
    lcAddServer = 11,
    lcGetState2 = 12,
};

// What the lobby asks of the program. Unset entries: the framework's frame routine (without a
// framework a frame raises the sockets' events and sleeps 5 ms on the current clock), the
// framework's numbered messages and boxes (msgbox without one), and for the screens nothing.
struct LobbyServices {
    // One frame of the program's loop; false when the user asked to quit.
    std::function<bool()> runFrame;
    // A numbered message of the localisation (its answer: 6 for Yes).
    std::function<int32_t(int32_t number)> showMessage;
    // A message box with its caption and kind (4: Yes/No; answers 6 for Yes).
    std::function<int32_t(const std::string& text, const std::string& caption, int32_t kind)> messageBox;
    // The lobby status panel: its second element's text, shown; closed; shown again as it is.
    std::function<void(const std::string& text)> showStatus;
    std::function<void()> closeStatus;
    std::function<void()> keepStatusShown;
    // The controller's lobby-panel flag.
    std::function<bool()> isLobbyPanel;
    // A help topic ("eula": the terms of use).
    std::function<void(const std::string& topic)> showHelp;
    // A link entry's Yes: the program closes and the address opens in the browser.
    std::function<void(const std::string& address)> openLinkAndQuit;
    // The welcome screen once a server was chosen.
    std::function<void()> showWelcome;
    // The lobby step's screen parts: the private-area elements follow their check box; the quiet
    // refreshes of the rooms, of a relayed room's games and of the own presence; the lobby screen
    // laid out in a mode.
    std::function<void()> syncPrivateArea;
    std::function<void()> refreshRooms;
    std::function<void()> refreshGames;
    std::function<void()> refreshPresence;
    std::function<void(int32_t mode)> layoutLobbyScreen;
    // A relayed game: the chosen server relays (its port digit is neither 3 nor 7).
    std::function<bool()> isRelayed;

    // --- The lobby screens ------------------------------------------------------------------------
    // The lobby dialog "Internetspiel": shown (when it is not); hidden (keepPanel) or closed; its
    // caption "InternetTEXT"; its list "InternetLB" emptied and given these rows; the list's
    // chosen row (0: none) and its selection back to the first row; a button 1..3 with its
    // caption, shown and enabled; the three captions shrunk to fit.
    std::function<void()> showLobby;
    std::function<void(bool keepPanel)> hideLobby;
    std::function<void(const std::string& text)> setLobbyText;
    std::function<void(const std::vector<std::string>& rows)> setLobbyRows;
    std::function<int32_t()> chosenRow;
    std::function<void()> selectFirstRow;
    std::function<void(int32_t button, const std::string& caption, bool shown, bool enabled)> setButton;
    std::function<void()> fitButtons;
    // The welcome dialog's private area: its check box ticked; its password field.
    std::function<bool()> privateBoxTicked;
    std::function<std::string()> password;
    // Joining a listed game: the LAN panel's address field := " " + host, "Verbinden" activated.
    std::function<void(const std::string& host)> connectTo;
    // The own game: "Einleiten" of the network menu activated (the host's game dialog).
    std::function<void()> hostOwnGame;
    // Back from a relayed game: both network rules dialogs and the session screen closed.
    std::function<void()> closeSessionScreens;
    // The listed hosts probed: a description per answering address (unset: the LAN probe).
    std::function<void(std::vector<std::string>& descriptions, std::vector<std::string>& addresses,
                       const std::vector<std::string>& hosts, int32_t waitMs)>
        probeHosts;
    // A session error by its code (unset: the session's own box).
    std::function<void(int32_t code)> showSessionError;
};

class THTTPServer {
public:
    // The request slots.
    static constexpr int32_t kSlots = 3;
    // Time-outs: connecting and reading (HTTP), a whole HTTP request, a kind-3 request, the wait
    // for a busy slot, the shortest wait for an answer.
    static constexpr uint32_t kConnectMs = 10050;
    static constexpr uint32_t kReadMs = 10050;
    static constexpr uint32_t kHttpTotalMs = 60000;
    static constexpr uint32_t kListServerMs = 10050;
    static constexpr uint32_t kSlotWaitMs = 30000;
    static constexpr uint32_t kMinWaitMs = 50;

    // THTTPServer.Create: listBase is the lobby's configured list address base ("": none, and then
    // no list request is ever sent); firstArgument the program's first command-line argument
    // ("serverlist:" + an address replaces the list address; "server:" + host[:port] names one
    // list server). State "isNotConnected", every list empty and invalid. Starts the web client
    // (main thread).
    THTTPServer(bool singleSlot, const std::string& listBase, const std::string& firstArgument);
    // Waits for no worker: each shares only its own request block.
    ~THTTPServer();
    THTTPServer(const THTTPServer&) = delete;
    THTTPServer& operator=(const THTTPServer&) = delete;

    // The services of the program (tests replace them).
    static void setServices(const LobbyServices& services);
    // Workers still running, of every lobby object there was (a worker outlives its request and
    // its lobby; it ends by its own time-outs).
    static int32_t workersRunning();
    // How a request's worker thread starts (tests: one that cannot); false when it did not.
    // Unset: a detached thread of its own.
    using WorkerStarter = std::function<bool(std::function<void()> work)>;
    static void setWorkerStarter(WorkerStarter starter);

    // --- Requests -------------------------------------------------------------------------------

    // One request on a slot (0: slot 1) with a check id (0: none) and a status text for the status
    // panel ("": none). The answer without its check id; empty when it failed or timed out.
    std::string request(const std::string& url, int32_t checkId, int32_t slot, const std::string& statusText);
    // "&LOCAL=" + the language index + "&IDF=" + the game id.
    std::string querySuffix() const;

    // --- Lists ----------------------------------------------------------------------------------

    // Fills the list from an answer's payload; a number field that is no number empties it and
    // leaves it invalid.
    void parseList(TLobbyList& list, const std::string& answer);

    // --- The server ------------------------------------------------------------------------------

    // Fetches the server list and chooses a server (only mode 1 does anything).
    void readServerList(int32_t mode);
    void connect() { readServerList(1); }
    // Whether the server at the address may be used (GET_STATE and GET_STATE2).
    bool checkState(const std::string& address, int32_t kind);
    void getServerMessage(const std::string& address, std::string& text);
    // The caller's public address as the list address sees it ("" when the answer is no address).
    void getPublicAddress(const std::string& statusText, std::string& address);

    // --- The step ----------------------------------------------------------------------------------

    bool isActive() const { return state != lsNotConnected && state != lsError; }
    // Slot 2 is free and no request waits, runs or is in progress.
    bool isIdle() const;
    // The lobby step (every 20th frame while active).
    void poll();
    void getStateName(std::string& text) const;

    // --- The screens ---------------------------------------------------------------------------------

    // The welcome text above the name field: the server's text, its message when it has one.
    std::string welcomeText() const;
    // The rooms: fetched (quiet: on the refresh slot, without the status panel) and shown (focus:
    // the selection goes back to the first row).
    void requestRoomList(bool quiet);
    void showRooms(bool focus);
    // Enters the room at a 0-based index of the room list (nothing for an index outside it).
    void enterRoom(int32_t index);
    // The games of the entered room: fetched and shown (the hosts probed first outside a relay).
    void requestGameList(bool quiet);
    void showGames(bool focus);
    // The lobby dialog's buttons 1..3 by the state.
    void onLobbyCommand(int32_t button);
    // Joins the listed game of that host; a failed join comes back through endDirectConnect.
    void joinGame(const std::string& host);
    void endDirectConnect();
    // Announces the own game in the room and opens it as host; keeps it announced.
    void openGame();
    void sendCreate(bool quiet);
    void refreshPresence(bool quiet);
    // One step back; leaving the server (keepPanel: the lobby dialog is only hidden).
    void goBack();
    void disconnect(bool keepPanel, const std::string& text);
    // The status panel with a text (showStatusIfAny: only a non-empty one).
    void showStatus(const std::string& text);
    void showStatusIfAny(const std::string& text);
    // The private area: its box ticked and a password typed.
    bool isPrivateArea() const;
    // "!" + the password padded with blanks to 10 characters ("" outside the private area).
    std::string privateTag() const;
    // The probe's wait per host for a list of that many games.
    static int32_t probeWaitMs(int32_t games);

    // --- Fields -------------------------------------------------------------------------------------

    std::string listAddress;
    uint8_t directMode = 0;
    int32_t modeWord = 0;  // 1 once the new-game menu's "Netzwerkspiel" made or met the client
    std::string serverAddress, serverText, flagLetters;
    int32_t port = 0;
    int32_t refreshSeconds = 0;
    int32_t portDigit = 0;
    int32_t serverKind = 0;  // 0 HTTP list server, 1..3 game servers (3 over TCP), 10 message, 20 link
    std::string serverMessage;
    std::string roomName;
    uint8_t singleSlot = 0;
    int32_t roomNumber = 0;
    TLobbyList serverList, roomList, gameList;
    std::vector<std::string> descriptions, addresses, hosts;
    uint8_t done = 0, failed = 0;  // the outcome of the last request
    uint8_t state = lsNotConnected, previousState = lsNotConnected;
    uint8_t ownGame = 0;
    uint32_t refreshTick = 0;
    int32_t waiting = 0, running = 0, total = 0;
    // The list-server client of each slot keeps the list server's port.
    Arr1<TPseudoNMHttp, kSlots> listClients;

    // What one request shares with its worker and nothing else: the worker writes the answer and
    // then raises done or failed; the request reads them. A worker that outlives its request
    // keeps the block alive and its late answer stays there.
    struct RequestBlock {
        std::string url, playerName, gameId;
        int32_t kind = 0;
        int32_t listPort = 0;
        std::string answer;
        std::atomic<bool> done{false}, failed{false};
        std::shared_ptr<std::atomic<int32_t>> slotTickets;
    };

private:
    // Takes the next field of the answer being parsed; false for a number field that is no number.
    bool nextField(bool numeric, std::string& field, bool& entryEnded);
    // Runs the worker of one request on its own thread.
    static void execute(std::shared_ptr<RequestBlock> block);
    // The slot numbered 1..3 (one slot: always the first).
    int32_t slotIndex(int32_t slot) const;

    std::string parseText_;  // what nextField still has to read
    // Each slot's ticket count: its requests add 2, each request and its worker take back 1.
    Arr1<std::shared_ptr<std::atomic<int32_t>>, kSlots> tickets_;
};

namespace lobby {

// The services set by THTTPServer::setServices.
const LobbyServices& services();
// A numbered message through the services (the framework's without them); its answer.
int32_t showMessage(int32_t number);

// The program's one lobby client (nullptr before the first network menu).
THTTPServer* client();
// Made by the shell the first time a network menu opens; freed by the main form.
THTTPServer* createClient(bool singleSlot, const std::string& listBase, const std::string& firstArgument);
void freeClient();
// Whether an address is a public IPv4 address as GET_IP answers it: 4..32 characters, 3..16
// dots, 3..20 digits, no letter.
bool isPublicAddressText(const std::string& text);

}  // namespace lobby

namespace netz {

// Closes the lobby status panel.
void hideLobbyStatus();

}  // namespace netz
