// The lobby client against the stand-in servers: lists, the choice of a server, the check ids,
// the request slots and their time-outs, the list-server client.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "net/httpserver.h"
#include "net/lobbycs.h"
#include "net/pseudohttp.h"
#include "platform/http.h"
#include "tests/net/lobby_standin.h"

namespace {

using lobbytest::LobbyFixture;
using lobbytest::StandIn;

// --- Lists -----------------------------------------------------------------------------------------

TEST(LobbyList, FieldsNumbersAndEntriesAsTheAnswerGivesThem) {
    THTTPServer lobby(false, "", "");
    TLobbyList list;
    lobby.parseList(list, "x|1|2|3|tx|sx#y|5|6|7|ty|sy#");
    ASSERT_EQ(list.count, 2);
    // A second answer into the same list: missing trailing fields keep what the entry held, an
    // empty number reads 0, fields beyond the sixth are skipped, the last "#" may be missing.
    lobby.parseList(list, "a|9#b|#c|1|2|3|t|s|extra|more#d|4");
    ASSERT_EQ(list.count, 4);
    EXPECT_TRUE(list.valid);
    EXPECT_EQ(list.entries[1].name, "a");
    EXPECT_EQ(list.entries[1].first, 9);
    EXPECT_EQ(list.entries[1].second, 2);
    EXPECT_EQ(list.entries[1].text, "tx");
    EXPECT_EQ(list.entries[2].name, "b");
    EXPECT_EQ(list.entries[2].first, 0);
    EXPECT_EQ(list.entries[2].second, 6);
    EXPECT_EQ(list.entries[2].shortText, "sy");
    EXPECT_EQ(list.entries[3].shortText, "s");
    EXPECT_EQ(list.entries[4].name, "d");
    EXPECT_EQ(list.entries[4].first, 4);
}

TEST(LobbyList, ANumberThatIsNoNumberEmptiesTheList) {
    THTTPServer lobby(false, "", "");
    TLobbyList list;
    for (const char* bad : {"a|x#", "a|1|2|3|t#b|1a#", "a|99999999999#", "a|-#"}) {
        lobby.parseList(list, "ok|1#");
        lobby.parseList(list, bad);
        EXPECT_EQ(list.count, 0) << bad;
        EXPECT_FALSE(list.valid) << bad;
    }
}

// The list holds 201 entries and its fields 64, 128 and 18 characters: an answer beyond them is
// cut, never written past the list.
TEST(LobbyList, EntriesBeyondTheListAndFieldsBeyondTheirLengthAreCut) {
    THTTPServer lobby(false, "", "");
    TLobbyList list;
    std::string answer;
    for (int i = 1; i <= 250; ++i) answer += "n" + std::to_string(i) + "|" + std::to_string(i) + "#";
    lobby.parseList(list, answer);
    EXPECT_EQ(list.count, TLobbyList::kMaxEntries);
    EXPECT_EQ(list.entries[201].name, "n201");
    lobby.parseList(list, std::string(100, 'N') + "|1|2|3|" + std::string(200, 'T') + "|" + std::string(30, 'S') + "#");
    ASSERT_EQ(list.count, 1);
    EXPECT_EQ(list.entries[1].name, std::string(64, 'N'));
    EXPECT_EQ(list.entries[1].text, std::string(128, 'T'));
    EXPECT_EQ(list.entries[1].shortText, std::string(18, 'S'));
}

TEST(LobbyList, PublicAddressFilter) {
    const struct {
        std::string text;
        bool ok;
    } cases[] = {{"84.12.3.4", true},   {"1.2.3.4", true},          {"1.2.3", false},        {"a.2.3.4", false},
                 {"1.2.3.\xE4", false}, {"", false},                {"....", false},         {"12.34", false},
                 {"1.2.3.4 ", true},    {"<html>1.2.3.4", false}, {std::string(40, '1'), false}};
    for (const auto& c : cases) EXPECT_EQ(lobby::isPublicAddressText(c.text), c.ok) << c.text;
}

// GET_IP on the list address keeps only an answer that looks like an address.
TEST(LobbyClient, PublicAddressFromTheListAddress) {
    LobbyFixture f;
    StandIn standIn(
        "http /list.php GET_IP answer 4|84.12.3.4\n"
        "http /list.php GET_IP answer 4|<html>error</html>\n");
    ASSERT_NE(standIn.port(), 0);
    THTTPServer lobby(false, "", "serverlist:" + standIn.base() + "/list.php");
    lobby.state = lsConnected;
    std::string address;
    lobby.getPublicAddress("", address);
    EXPECT_EQ(address, "84.12.3.4");
    lobby.getPublicAddress("", address);
    EXPECT_EQ(address, "");
    ASSERT_TRUE(standIn.waitForRequests(2));
    ASSERT_EQ(standIn.requests().size(), 2u);
    EXPECT_EQ(standIn.requests()[0], "GET /list.php?ACTION=GET_IP");
}

TEST(LobbyClient, ListAddressFromTheConfigurationAndTheCommandLine) {
    const struct {
        const char* base;
        const char* arg;
        const char* address;
        int direct;
    } cases[] = {
        {"", "", "", 0},
        {"http://127.0.0.1:9/", "", "http://127.0.0.1:9/de/server.php", 0},
        {"http://127.0.0.1:9/", "serverlist:http://127.0.0.1:7/l.php", "http://127.0.0.1:7/l.php", 0},
        {"", "server:127.0.0.1:5000", "127.0.0.1:5000", 1},
        // "serverlist:" wins over "server:".
        {"", "server:x serverlist:http://127.0.0.1:7/", "http://127.0.0.1:7/", 0},
    };
    for (const auto& c : cases) {
        THTTPServer lobby(false, c.base, c.arg);
        EXPECT_EQ(lobby.listAddress, c.address) << c.arg;
        EXPECT_EQ(lobby.directMode, c.direct) << c.arg;
        std::string name;
        lobby.getStateName(name);
        EXPECT_EQ(name, "isNotConnected");
    }
}

TEST(LobbyClient, StateNames) {
    THTTPServer lobby(false, "", "");
    const char* names[] = {"isNotConnected", "",          "isConnecting",       "isWelcome", "isConnected",
                           "isInRoom",       "isInGame",  "isDirectConnecting", "isListing", "isError"};
    for (uint8_t s = 0; s < 10; ++s) {
        lobby.state = s;
        std::string name;
        lobby.getStateName(name);
        EXPECT_EQ(name, names[s]);
        EXPECT_EQ(lobby.isActive(), s != lsNotConnected && s != lsError);
    }
}

TEST(LobbyClient, AddressesGoOutWithBlanksAndHighBytesEncoded) {
    EXPECT_EQ(platform::encodeUrl("http://h/a b?x=\xE4\xFC&y=1%"), "http://h/a%20b?x=%E4%FC&y=1%");
    LobbyFixture f;
    StandIn standIn("http /s * answer 5|\xE4\xF6 ok\n");
    ASSERT_NE(standIn.port(), 0);
    THTTPServer lobby(false, "", "");
    lobby.state = lsConnected;
    // The body comes back byte for byte.
    EXPECT_EQ(lobby.request(standIn.base() + "/s?ACTION=GET_STATE&PARAM1=J\xF6rg M", 5, 1, ""), "\xE4\xF6 ok");
    ASSERT_TRUE(standIn.waitForRequests(1));
    EXPECT_EQ(standIn.requests()[0], "GET /s?ACTION=GET_STATE&PARAM1=J%F6rg%20M");
}

// A server that takes the request and never answers is given up by the read time-out (as a
// low-speed limit), long before the whole request's 60000 ms.
TEST(LobbyHttp, AStalledServerEndsByTheReadTimeOut) {
    LobbyFixture f;
    StandIn standIn("http /stall * stall x\n");
    ASSERT_NE(standIn.port(), 0);
    ASSERT_TRUE(platform::httpStart());
    std::string body, error;
    const uint32_t start = platform::systemTicks();
    EXPECT_FALSE(platform::httpGet(standIn.base() + "/stall", THTTPServer::kConnectMs, 1000, body, &error,
                                   THTTPServer::kHttpTotalMs));
    EXPECT_LT(platform::systemTicks() - start, THTTPServer::kHttpTotalMs / 2) << error;
    EXPECT_EQ(body, "");
}

// A listener on 127.0.0.1 that accepts nobody and whose queue is already full: the system drops
// every further handshake, so a connection to it is never made and only the connect time-out
// ends the attempt. Nothing leaves the machine.
class FullListener {
public:
    FullListener() {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof a;
        if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
            listen(listener_, 0) != 0 || getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &size) != 0)
            return;
        port_ = ntohs(a.sin_port);
        // A queue of length 0 still holds one connection; the others wait unanswered.
        for (int i = 0; i < 3; ++i) {
            const int c = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            if (c < 0) continue;
            fillers_.push_back(c);
            (void)connect(c, reinterpret_cast<sockaddr*>(&a), sizeof a);
        }
    }
    ~FullListener() {
        for (int c : fillers_) close(c);
        if (listener_ >= 0) close(listener_);
    }
    int port() const { return port_; }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    int listener_ = -1, port_ = 0;
    std::vector<int> fillers_;
};

// A host that never takes the connection: the connect time-out ends the request, long before the
// read time-out or the whole request's limit would.
TEST(LobbyHttp, AHostThatNeverTakesTheConnectionEndsByTheConnectTimeOut) {
    LobbyFixture f;
    FullListener host;
    ASSERT_NE(host.port(), 0);
    ASSERT_TRUE(platform::httpStart());
    std::string body, error;
    const uint32_t start = platform::systemTicks();
    EXPECT_FALSE(platform::httpGet(host.base() + "/s", 300, THTTPServer::kReadMs, body, &error, THTTPServer::kHttpTotalMs));
    const uint32_t spent = platform::systemTicks() - start;
    EXPECT_GE(spent, 300u) << error;
    EXPECT_LT(spent, THTTPServer::kReadMs) << error;
    EXPECT_EQ(body, "");
}

// The lobby's own request against such a host on the real connect limit of 10050 ms (opt-in with
// ZZ_LOBBY_CONNECT_WAIT=1: it waits that long). The program's clock stands once the shortest wait
// is over, so only the worker's failure ends the wait: within the connect limit, the request
// fails, its worker ends and the slot takes the next request at once.
TEST(LobbySlots, ARequestToAHostThatNeverConnectsFailsByTheConnectLimitAndFreesItsSlot) {
    if (!std::getenv("ZZ_LOBBY_CONNECT_WAIT")) GTEST_SKIP() << "waits 10 s; set ZZ_LOBBY_CONNECT_WAIT=1";
    LobbyFixture f;
    FullListener host;
    ASSERT_NE(host.port(), 0);
    StandIn standIn("http /s * answer 2|room#\n");
    ASSERT_NE(standIn.port(), 0);
    THTTPServer lobby(false, "", "");
    lobby.state = lsConnected;
    f.useFakeClock(1);
    const uint32_t fakeStart = platform::ticks();
    f.onFrame = [&] { f.step = platform::ticks() - fakeStart < THTTPServer::kMinWaitMs ? 1 : 0; };
    const uint32_t start = platform::systemTicks();
    EXPECT_EQ(lobby.request(host.base() + "/s?ACTION=GET_ROOMLIST", 2, 1, ""), "");
    const uint32_t spent = platform::systemTicks() - start;
    EXPECT_TRUE(lobby.failed);
    EXPECT_GE(spent, THTTPServer::kConnectMs - 50);
    EXPECT_LT(spent, THTTPServer::kConnectMs + THTTPServer::kReadMs) << "ended by the connect limit, not a later one";
    EXPECT_TRUE(testsupport::waitFor([] { return THTTPServer::workersRunning() == 0; }));
    EXPECT_TRUE(lobby.isIdle());
    f.onFrame = nullptr;
    f.step = 10;
    const uint32_t next = platform::ticks();
    EXPECT_EQ(lobby.request(standIn.base() + "/s?ACTION=GET_ROOMLIST", 2, 1, ""), "room#");
    EXPECT_LT(platform::ticks() - next, THTTPServer::kSlotWaitMs);
    EXPECT_EQ(f.boxes.count(), 0u);
}

// --- Check ids ---------------------------------------------------------------------------------------

TEST(LobbyClient, CheckIdsByState) {
    LobbyFixture f;
    StandIn standIn(
        "http /a * answer 3|room#\n"
        "http /b * answer no bar here\n"
        "http /c * answer 00000002|eight#\n"
        "http /d * answer 000000002|nine#\n");
    ASSERT_NE(standIn.port(), 0);
    THTTPServer lobby(false, "", "");
    // Somebody looks at the lobby: the mismatch is told and the answer used as it came.
    lobby.state = lsConnected;
    EXPECT_EQ(lobby.request(standIn.base() + "/a?ACTION=GET_ROOMLIST", 2, 1, ""), "3|room#");
    ASSERT_EQ(f.boxes.count(), 1u);
    EXPECT_EQ(f.boxes.shown()[0].text,
              "HttpRequest-CheckID Error: wanted=2, received=3\rThreads (waiting,running,sum): 0,1,1");
    EXPECT_EQ(lobby.request(standIn.base() + "/a?ACTION=GET_GAMELIST", 3, 1, ""), "room#");
    EXPECT_TRUE(lobby.done);
    // The check id ends at a "|" among the first nine characters; one further on is none.
    EXPECT_EQ(lobby.request(standIn.base() + "/c?ACTION=GET_ROOMLIST", 2, 1, ""), "eight#");
    ASSERT_EQ(f.boxes.count(), 1u);
    EXPECT_EQ(lobby.request(standIn.base() + "/d?ACTION=GET_ROOMLIST", 2, 1, ""), "000000002|nine#");
    ASSERT_EQ(f.boxes.count(), 2u);
    EXPECT_EQ(f.boxes.shown()[1].text.rfind("HttpRequest-CheckID Error: wanted=2, received=000000002\r", 0), 0u);
    // Nobody does: the request fails quietly.
    f.boxes.clear();
    for (uint8_t s : {lsNotConnected, lsClosing, lsError}) {
        lobby.state = s;
        EXPECT_EQ(lobby.request(standIn.base() + "/b?ACTION=GET_ROOMLIST", 2, 1, ""), "");
        EXPECT_TRUE(lobby.failed);
    }
    // Check id 0 takes the answer as it is (IPREFRESH over HTTP).
    lobby.state = lsInRoom;
    EXPECT_EQ(lobby.request(standIn.base() + "/b?ACTION=IPREFRESH", 0, 2, ""), "no bar here");
    EXPECT_EQ(f.boxes.count(), 0u);
}

// Only the server-list request takes a long answer without check id as plain lines: a server's
// GET_STATE2 message is a long text too, and must come back as its text.
TEST(LobbyClient, PlainListRuleOnlyForTheServerList) {
    LobbyFixture f;
    StandIn standIn("http /g GET_STATE2 answer 12|!The server is closed for maintenance today.\n");
    ASSERT_NE(standIn.port(), 0);
    THTTPServer lobby(false, "", "");
    lobby.state = lsConnected;
    lobby.serverKind = 0;
    std::string message;
    lobby.getServerMessage(standIn.base() + "/g", message);
    EXPECT_EQ(message, "!The server is closed for maintenance today.");
    EXPECT_EQ(f.boxes.count(), 0u);
}

// --- Choosing a server ------------------------------------------------------------------------------

struct Choice {
    const char* name;
    const char* scenario;
    int messageAnswer, boxAnswer;
    const char* state;      // afterwards
    const char* address;    // the chosen server ("" none)
    std::vector<int32_t> messages;
    std::vector<std::string> boxes;
    std::vector<std::string> help, links;
};

TEST(LobbyServerChoice, ScenariosOfTheServerList) {
    const Choice cases[] = {
        {"one good server", "http /list.php GET_SERVERLIST answer 1|http://127.0.0.1:$PORT/g1|0|30|1233|Erster/ZK#\n"
                            "http /g1 GET_STATE answer 5|OK\nhttp /g1 GET_STATE2 answer 12|\n",
         0, 0, "isWelcome", "/g1", {}, {}, {}, {}},
        {"plain lines from a kind-0 list", "http /list.php GET_SERVERLIST answer http://127.0.0.1:$PORT/g1|0|30|1233|Erster\n"
                                           "http /g1 GET_STATE answer 5|OK\nhttp /g1 GET_STATE2 answer 12|\n",
         0, 0, "isWelcome", "/g1", {}, {}, {}, {}},
        {"banned, terms read", "http /list.php GET_SERVERLIST answer 1|http://127.0.0.1:$PORT/g1|1|30|1|A#\n"
                               "http /g1 GET_STATE answer 5|BANNED\nhttp /g1 GET_STATE2 answer 12|\n",
         6, 0, "isNotConnected", "", {39}, {}, {"eula"}, {}},
        {"banned, terms not read", "http /list.php GET_SERVERLIST answer 1|http://127.0.0.1:$PORT/g1|1|30|1|A#\n"
                                   "http /g1 GET_STATE answer 5|BANNED\nhttp /g1 GET_STATE2 answer 12|\n",
         7, 0, "isNotConnected", "", {39}, {}, {}, {}},
        {"a * message skips an OK server",
         "http /list.php GET_SERVERLIST answer 1|http://127.0.0.1:$PORT/g1|0|30|1|A#http://127.0.0.1:$PORT/g2|2|30|1|B#\n"
         "http /g1 GET_STATE answer 5|OK\nhttp /g1 GET_STATE2 answer 12|*closed\n"
         "http /g2 GET_STATE answer 5|OK\nhttp /g2 GET_STATE2 answer 12|hello\n",
         0, 0, "isWelcome", "/g2", {}, {}, {}, {}},
        {"a ! message is shown", "http /list.php GET_SERVERLIST answer 1|http://127.0.0.1:$PORT/g1|0|30|1|A#\n"
                                 "http /g1 GET_STATE answer 5|FULL\nhttp /g1 GET_STATE2 answer 12|!Come back later\n",
         0, 0, "isNotConnected", "", {}, {": Come back later"}, {}, {}},
        {"nobody answers OK", "http /list.php GET_SERVERLIST answer 1|http://127.0.0.1:$PORT/g1|0|30|1|A#\n"
                              "http /g1 GET_STATE answer 5|NO\nhttp /g1 GET_STATE2 answer 12|\n",
         0, 0, "isNotConnected", "", {28}, {}, {}, {}},
        {"wrong check id while connecting", "http /list.php GET_SERVERLIST answer 1|http://127.0.0.1:$PORT/g1|0|30|1|A#\n"
                                            "http /g1 GET_STATE answer 4|OK\nhttp /g1 GET_STATE2 answer 12|\n",
         0, 0, "isNotConnected", "", {28}, {}, {}, {}},
        {"a message entry", "http /list.php GET_SERVERLIST answer 1|x|10|11|0|Wartung#\n", 0, 0, "isNotConnected", "x",
         {}, {": Wartung"}, {}, {}},
        {"a short-lived message entry is skipped", "http /list.php GET_SERVERLIST answer 1|x|10|10|0|Wartung#\n", 0, 0,
         "isNotConnected", "", {}, {}, {}, {}},
        {"a link entry, followed", "http /list.php GET_SERVERLIST answer 1|http://127.0.0.9/new|20|60|0|Neu#\n", 0, 6,
         "isNotConnected", "http://127.0.0.9/new", {}, {": Neu"}, {}, {"http://127.0.0.9/new"}},
        {"a link entry, declined", "http /list.php GET_SERVERLIST answer 1|http://127.0.0.9/new|20|60|0|Neu#\n", 0, 7,
         "isNotConnected", "http://127.0.0.9/new", {}, {": Neu"}, {}, {}},
        {"an empty list", "http /list.php GET_SERVERLIST answer 1|\n", 0, 0, "isNotConnected", "", {28}, {}, {}, {}},
    };
    for (const Choice& c : cases) {
        SCOPED_TRACE(c.name);
        LobbyFixture f;
        f.screens.messageAnswer = c.messageAnswer;
        f.screens.boxAnswer = c.boxAnswer;
        StandIn standIn(c.scenario);
        ASSERT_NE(standIn.port(), 0);
        THTTPServer lobby(false, "", "serverlist:" + standIn.base() + "/list.php");
        lobby.connect();
        std::string state;
        lobby.getStateName(state);
        EXPECT_EQ(state, c.state);
        if (std::string(c.address).rfind("/", 0) == 0) {
            EXPECT_EQ(lobby.serverAddress, standIn.base() + c.address);
        } else if (*c.address) {
            EXPECT_EQ(lobby.serverAddress, c.address);
        }
        EXPECT_EQ(f.screens.messages, c.messages);
        EXPECT_EQ(f.screens.boxes, c.boxes);
        EXPECT_EQ(f.screens.help, c.help);
        EXPECT_EQ(f.screens.links, c.links);
        EXPECT_EQ(f.screens.welcomes, std::string(c.state) == "isWelcome" ? 1 : 0);
    }
}

TEST(LobbyServerChoice, TheChosenServersTextFlagsPortAndRefresh) {
    LobbyFixture f;
    StandIn standIn(
        "http /list.php GET_SERVERLIST answer 1|http://127.0.0.1:$PORT/g1|1|25|1237|Erster Server/ZK#\n"
        "http /g1 GET_STATE answer 5|OK\nhttp /g1 GET_STATE2 answer 12|Willkommen\n");
    ASSERT_NE(standIn.port(), 0);
    THTTPServer lobby(false, "", "serverlist:" + standIn.base() + "/list.php");
    lobby.connect();
    EXPECT_EQ(lobby.state, lsWelcome);
    EXPECT_EQ(lobby.previousState, lsConnected);
    EXPECT_EQ(lobby.serverText, "Erster Server");
    EXPECT_EQ(lobby.flagLetters, "ZK");
    EXPECT_EQ(lobby.serverKind, 1);
    EXPECT_EQ(lobby.refreshSeconds, 25);
    EXPECT_EQ(lobby.port, 1237);
    EXPECT_EQ(lobby.portDigit, 7);
    EXPECT_EQ(lobby.serverMessage, "Willkommen");
    EXPECT_EQ(lobby.listClients[2].port, 1238);
    // The requests as they went out, the query suffix on GET_STATE2.
    // The stand-in's lines reach the test on a thread of their own.
    ASSERT_TRUE(standIn.waitForRequests(3));
    const auto got = standIn.requests();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0], "GET /list.php?ACTION=GET_SERVERLIST");
    EXPECT_EQ(got[1], "GET /g1?ACTION=GET_STATE");
    EXPECT_EQ(got[2].rfind("GET /g1?ACTION=GET_STATE2&LOCAL=1&IDF=", 0), 0u) << got[2];
    // The status panel named the server while it was asked, and closed afterwards.
    ASSERT_FALSE(f.screens.status.empty());
    EXPECT_EQ(f.screens.status.back(), "-");
}

TEST(LobbyServerChoice, NoListAddressSendsNothingAndSays28) {
    LobbyFixture f;
    THTTPServer lobby(false, "", "");
    lobby.connect();
    EXPECT_EQ(lobby.state, lsNotConnected);
    EXPECT_EQ(f.screens.messages, std::vector<int32_t>{28});
    EXPECT_EQ(lobby.total, 0);
    EXPECT_EQ(f.frames, 0);
}

// --- The list server (kind 3) -----------------------------------------------------------------------

TEST(ListServer, RequestRecordsFromAddresses) {
    const struct {
        const char* url;
        bool hostOnly;
        const char* extra;
        int sub, local;
        const char* text;
    } cases[] = {
        {"myhost", true, "", 0, 0, "myhost"},
        {"myhost", false, "", 0, 0, ""},
        {"h?action=create&PARAM1=17", false, "", 6, 0, "17"},
        {"h?ACTION=GET_GAMELIST&PARAM1=3&LOCAL=2&IDF=twisa", false, "pw", 3, 2, "3!pw"},
        {"h?ACTION=GET_ROOMLIST&LOCAL=12", false, "", 2, 0, ""},
        {"h?ACTION=NOSUCH&a=1&b=2&c=3&d=4&e=5&PARAM1=late", false, "", 0, 0, ""},
        {"h?ACTION=get_state2", true, "", 12, 0, "h"},
        {"h?=&&==&ACTION", false, "", 0, 0, ""},
    };
    for (const auto& c : cases) {
        TNetzRecord r;
        lobbycs::parseRequest(c.url, c.hostOnly, c.extra, r);
        EXPECT_EQ(r.sub, c.sub) << c.url;
        EXPECT_EQ(r.at(11), c.local) << c.url;
        EXPECT_EQ(r.text.str(), c.text) << c.url;
        EXPECT_EQ(r.tag.str(), "<empty>");
        EXPECT_TRUE(r.goodMagics());
    }
}

struct ListCase {
    const char* name;
    std::string scenario;
    bool ok;
    std::string result;
};

TEST(ListServer, AnswersInRecordsUpToEnd) {
    const std::string long1(184, 'L');
    const ListCase cases[] = {
        {"two entries", "list GET_GAMELIST answer 3 first entry#second entry\n", true, "3|first entry#second entry"},
        {"an entry continued in the tag", "list GET_GAMELIST answer 3 " + long1 + "^tail\n", true,
         "3|" + long1 + "tail"},
        {"in pieces of 7 bytes", "list GET_GAMELIST pieces 3 a#b#c\n", true, "3|a#b#c"},
        {"no entries", "list GET_GAMELIST answer 3 \n", true, "3|"},
        {"a record with wrong magics", "list GET_GAMELIST badmagic 3 a\n", false, ""},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.name);
        StandIn standIn(c.scenario);
        ASSERT_NE(standIn.port(), 0);
        TPseudoNMHttp client;
        client.port = standIn.port() + 1;
        client.get("127.0.0.1?ACTION=GET_GAMELIST&PARAM1=12&LOCAL=2", "J\xF6rg", "twisa");
        EXPECT_EQ(client.done != 0, c.ok);
        EXPECT_EQ(client.failed != 0, !c.ok);
        EXPECT_EQ(client.resultText, c.result);
        ASSERT_TRUE(standIn.waitForRequests(1));
        EXPECT_EQ(standIn.requests()[0], "LIST 3 2 twisa12|J\xF6rg");
    }
}

// The answer keeps 101 entry records; a longer answer is read to its end and the rest dropped.
TEST(ListServer, AnAnswerKeepsAtMost101Records) {
    StandIn standIn("list GET_ROOMLIST many150 2 r\n");
    ASSERT_NE(standIn.port(), 0);
    TPseudoNMHttp client;
    client.port = standIn.port() + 1;
    client.get("127.0.0.1?ACTION=GET_ROOMLIST", "p", "twisa");
    ASSERT_TRUE(client.done);
    EXPECT_EQ(std::count(client.resultText.begin(), client.resultText.end(), '#'), 100);
    EXPECT_NE(client.resultText.find("#r_101"), std::string::npos);
    EXPECT_EQ(client.resultText.find("r_102"), std::string::npos);
}

// The one real time-out of these tests: a list server that never ends its answer.
TEST(ListServer, NoEndWithin7050MsFails) {
    StandIn standIn("list GET_ROOMLIST noend 2 r1#r2\n");
    ASSERT_NE(standIn.port(), 0);
    TPseudoNMHttp client;
    client.port = standIn.port() + 1;
    const uint32_t start = platform::systemTicks();
    client.get("127.0.0.1?ACTION=GET_ROOMLIST", "p", "twisa");
    EXPECT_FALSE(client.done);
    EXPECT_TRUE(client.failed);
    EXPECT_EQ(client.resultText, "");
    EXPECT_GE(platform::systemTicks() - start, TPseudoNMHttp::kWaitMs);
}

TEST(ListServer, NobodyListeningFailsAtOnce) {
    StandIn standIn("");
    ASSERT_NE(standIn.port(), 0);
    const int deadPort = standIn.port();
    standIn.stop();
    TPseudoNMHttp client;
    client.port = deadPort + 1;
    client.get("127.0.0.1?ACTION=GET_ROOMLIST", "p", "twisa");
    EXPECT_TRUE(client.failed);
    TPseudoNMHttp noPort;
    noPort.port = 70000;
    noPort.get("127.0.0.1?ACTION=GET_ROOMLIST", "p", "twisa");
    EXPECT_TRUE(noPort.failed);
}

// A kind-3 server named on the command line: the lobby speaks records to its port + 1.
TEST(ListServer, DirectModeChoosesTheNamedListServer) {
    LobbyFixture f;
    StandIn standIn(
        "list GET_STATE answer 5 OK\n"
        "list GET_STATE2 answer 12 \n"
        "list GET_ROOMLIST answer 2 Lounge|1#Hall|2\n");
    ASSERT_NE(standIn.port(), 0);
    netz::session()->ownPlayerName = "Mia";
    THTTPServer lobby(false, "", "server:127.0.0.1:" + std::to_string(standIn.port()));
    lobby.connect();
    EXPECT_EQ(lobby.state, lsWelcome);
    EXPECT_EQ(lobby.serverKind, 3);
    EXPECT_EQ(lobby.serverAddress, "127.0.0.1");
    EXPECT_EQ(lobby.port, standIn.port());
    EXPECT_EQ(lobby.portDigit, 0);  // the listed 60
    EXPECT_EQ(lobby.refreshSeconds, 9);
    EXPECT_EQ(lobby.listClients[1].port, standIn.port() + 1);
    // Connecting forgets the name typed before.
    EXPECT_EQ(netz::session()->ownPlayerName, "");
    lobby.state = lsConnected;
    TLobbyList rooms;
    lobby.parseList(rooms, lobby.request(lobby.serverAddress + "?ACTION=GET_ROOMLIST" + lobby.querySuffix(), 2, 1, ""));
    ASSERT_EQ(rooms.count, 2);
    EXPECT_EQ(rooms.entries[2].name, "Hall");
    EXPECT_EQ(rooms.entries[2].first, 2);
}

// --- Slots and time-outs -------------------------------------------------------------------------------

// A request that stalls ends after 60000 ms of the program's clock (a fake one here); its worker's
// answer, arriving later, never becomes the answer of the next request on the slot.
TEST(LobbySlots, ALateAnswerStaysWithItsOwnRequest) {
    LobbyFixture f;
    StandIn standIn(
        "http /slow * hold 2|late answer#\n"
        "http /next * answer 2|next answer#\n");
    ASSERT_NE(standIn.port(), 0);
    THTTPServer lobby(false, "", "");
    lobby.state = lsConnected;
    // The clock runs only once the stand-in holds the request: the time-out is the clock's.
    f.useFakeClock(0);
    f.onFrame = [&] { f.step = standIn.requests().empty() ? 0 : 500; };
    const uint32_t start = platform::ticks();
    EXPECT_EQ(lobby.request(standIn.base() + "/slow?ACTION=GET_ROOMLIST", 2, 1, ""), "");
    EXPECT_TRUE(lobby.failed);
    EXPECT_GE(platform::ticks() - start, THTTPServer::kHttpTotalMs);
    // The next request on slot 1 waits for the slot (the late worker holds it) up to 30000 ms,
    // then runs; the stand-in sends the held answer first.
    f.onFrame = nullptr;
    f.step = 20;
    const uint32_t second = platform::ticks();
    EXPECT_EQ(lobby.request(standIn.base() + "/next?ACTION=GET_ROOMLIST", 2, 1, ""), "next answer#");
    EXPECT_GE(platform::ticks() - second, THTTPServer::kSlotWaitMs);
    EXPECT_EQ(f.boxes.count(), 0u);
}

// A worker whose request gave up may outlive the lobby object itself: it writes only into what
// it shares with its request, so freeing the lobby frees nothing it still uses.
TEST(LobbySlots, AWorkerOutlivesItsLobby) {
    LobbyFixture f;
    StandIn standIn(
        "http /slow * hold 2|late#\n"
        "http /other * answer 2|other#\n");
    ASSERT_NE(standIn.port(), 0);
    f.useFakeClock(0);
    {
        THTTPServer lobby(false, "", "");
        lobby.state = lsConnected;
        f.onFrame = [&] { f.step = standIn.requests().empty() ? 0 : 1000; };
        EXPECT_EQ(lobby.request(standIn.base() + "/slow?ACTION=GET_ROOMLIST", 2, 1, ""), "");
        EXPECT_EQ(THTTPServer::workersRunning(), 1);
    }
    // Another lobby's request releases the held answer to the orphaned worker.
    f.onFrame = nullptr;
    f.step = 10;
    THTTPServer other(false, "", "");
    other.state = lsConnected;
    EXPECT_EQ(other.request(standIn.base() + "/other?ACTION=GET_ROOMLIST", 2, 1, ""), "other#");
    EXPECT_TRUE(testsupport::waitFor([] { return THTTPServer::workersRunning() == 0; }));
}

// Slot 3 never waits for a busy slot; slot 1 waits for the request before it (30000 ms at most).
TEST(LobbySlots, SlotThreeNeverWaitsSlotOneDoes) {
    for (int32_t slot : {3, 1}) {
        SCOPED_TRACE(slot);
        LobbyFixture f;
        StandIn standIn(
            "http /first * hold 7|first\n"
            "http /second * answer 7|second\n");
        ASSERT_NE(standIn.port(), 0);
        THTTPServer lobby(false, "", "");
        lobby.state = lsConnected;
        f.useFakeClock(10);
        // While the first request waits (its answer held), a frame asks the second on the slot.
        std::string inner;
        bool asked = false;
        uint32_t innerTime = 0;
        f.onFrame = [&] {
            if (asked || standIn.requests().empty()) return;
            asked = true;
            const uint32_t t = platform::ticks();
            inner = lobby.request(standIn.base() + "/second?ACTION=CLOSE", 7, slot, "");
            innerTime = platform::ticks() - t;
        };
        const std::string outer = lobby.request(standIn.base() + "/first?ACTION=CLOSE", 7, slot, "");
        EXPECT_EQ(outer, "first");
        EXPECT_EQ(inner, "second");
        if (slot == 3) {
            EXPECT_LT(innerTime, THTTPServer::kSlotWaitMs);
        } else {
            EXPECT_GE(innerTime, THTTPServer::kSlotWaitMs);
        }
        EXPECT_EQ(lobby.total, 0);
        EXPECT_EQ(lobby.running, 0);
        EXPECT_EQ(lobby.waiting, 0);
        f.onFrame = nullptr;
    }
}

// The wait for an answer runs frames, takes even an answer at once only after 50 ms, and gives a
// list server (kind 3) 10050 ms where an HTTP server gets 60000.
TEST(LobbySlots, TheWaitForAnAnswerRunsFramesAndEndsByTheServersKind) {
    LobbyFixture f;
    StandIn standIn(
        "http /s * answer 2|room#\n"
        "list GET_ROOMLIST noend 2 r1\n");
    ASSERT_NE(standIn.port(), 0);
    THTTPServer lobby(false, "", "");
    lobby.state = lsConnected;
    f.useFakeClock(1);
    uint32_t start = platform::ticks();
    EXPECT_EQ(lobby.request(standIn.base() + "/s?ACTION=GET_ROOMLIST", 2, 1, ""), "room#");
    EXPECT_GE(platform::ticks() - start, THTTPServer::kMinWaitMs);
    EXPECT_GE(f.frames, static_cast<int64_t>(THTTPServer::kMinWaitMs));
    // The clock runs once the list server holds the request.
    lobby.serverKind = 3;
    lobby.port = standIn.port();
    f.onFrame = [&] { f.step = standIn.requests().size() < 2 ? 0 : 50; };
    start = platform::ticks();
    EXPECT_EQ(lobby.request("127.0.0.1?ACTION=GET_ROOMLIST", 2, 1, ""), "");
    EXPECT_TRUE(lobby.failed);
    const uint32_t spent = platform::ticks() - start;
    EXPECT_GE(spent, THTTPServer::kListServerMs);
    EXPECT_LT(spent, THTTPServer::kHttpTotalMs);
    f.onFrame = nullptr;
    // Its worker ends by the list-server client's own time-out.
    EXPECT_TRUE(testsupport::waitFor([] { return THTTPServer::workersRunning() == 0; }));
}

// A worker that cannot start (no thread to be had) fails its request and leaves the slot free:
// the quiet refreshes go on, and the next request does not wait out the slot's 30000 ms.
TEST(LobbySlots, AWorkerThatCannotStartLeavesItsSlotFree) {
    LobbyFixture f;
    StandIn standIn("http /s * answer 2|room#\n");
    ASSERT_NE(standIn.port(), 0);
    THTTPServer lobby(false, "", "");
    lobby.state = lsConnected;
    f.useFakeClock(10);
    THTTPServer::setWorkerStarter([](std::function<void()>) { return false; });
    const std::string failed = lobby.request(standIn.base() + "/s?ACTION=GET_ROOMLIST", 2, 2, "");
    THTTPServer::setWorkerStarter(nullptr);
    EXPECT_EQ(failed, "");
    EXPECT_TRUE(lobby.failed);
    EXPECT_EQ(THTTPServer::workersRunning(), 0);
    EXPECT_TRUE(lobby.isIdle());
    const uint32_t start = platform::ticks();
    EXPECT_EQ(lobby.request(standIn.base() + "/s?ACTION=GET_ROOMLIST", 2, 2, ""), "room#");
    EXPECT_LT(platform::ticks() - start, THTTPServer::kSlotWaitMs);
    // The worker gives its share back as it ends.
    EXPECT_TRUE(testsupport::waitFor([] { return THTTPServer::workersRunning() == 0; }));
    EXPECT_TRUE(lobby.isIdle());
}

// --- The step ------------------------------------------------------------------------------------------

TEST(LobbyStep, QuietRefreshesWhenIdleAndDue) {
    LobbyFixture f;
    f.useFakeClock(0);
    std::vector<std::string> calls;
    LobbyServices s;
    s.refreshRooms = [&] { calls.push_back("rooms"); };
    s.refreshGames = [&] { calls.push_back("games"); };
    s.refreshPresence = [&] { calls.push_back("presence"); };
    bool relayed = false;
    s.isRelayed = [&] { return relayed; };
    s.isLobbyPanel = [] { return false; };
    THTTPServer::setServices(s);
    THTTPServer lobby(false, "", "");
    lobby.refreshSeconds = 9;
    const struct {
        uint8_t state;
        bool relayed;
        const char* call;
    } cases[] = {{lsConnected, false, "rooms"},  {lsInRoom, false, "presence"}, {lsInRoom, true, "games"},
                 {lsInGame, false, "presence"}, {lsWelcome, false, ""},        {lsListing, false, ""}};
    for (const auto& c : cases) {
        calls.clear();
        lobby.state = c.state;
        relayed = c.relayed;
        lobby.refreshTick = platform::ticks();
        f.fake->advance(9999);  // 9 whole seconds: not yet
        lobby.poll();
        EXPECT_TRUE(calls.empty());
        f.fake->advance(1);  // 10 whole seconds
        lobby.total = 1;     // a request under way: never
        lobby.poll();
        EXPECT_TRUE(calls.empty());
        lobby.total = 0;
        lobby.poll();
        EXPECT_EQ(calls, *c.call ? std::vector<std::string>{c.call} : std::vector<std::string>{}) << int(c.state);
        if (*c.call) {
            EXPECT_EQ(lobby.refreshTick, platform::ticks());
        }
    }
    EXPECT_EQ(netz::session()->statusLine, "x");
}

}  // namespace
