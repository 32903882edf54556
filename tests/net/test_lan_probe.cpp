// The LAN search's TCP side on 127.0.0.1: one probe of a host, the walk over a host list with its
// limits on the fake clock, the neighbour list, and the search and the typed address as the join
// dialog runs them.
#include <gtest/gtest.h>

#include <algorithm>

#include "controller/gamevariant.h"
#include "lan_fixture.h"
#include "net/NetworkServicesX.h"
#include "net/httpserver.h"
#include "net/lansearch.h"
#include "net/netz.h"

namespace nettest {
namespace {

// A listener that the probe reaches as the session port (the newest session listener): at each
// connection it writes the bytes given, or their first part until the test sends the rest.
struct ProbeTarget {
    platform::TcpServer server;
    platform::FakeClock* clock = nullptr;
    std::vector<platform::TcpStreamPtr> connections;
    std::vector<uint32_t> connectedAt, leftAt;
    std::vector<uint8_t> greeting;
    size_t firstPart = SIZE_MAX;

    bool open(platform::FakeClock& c) {
        clock = &c;
        platform::TcpServer::Events ev;
        ev.clientConnected = [this](const platform::TcpStreamPtr& s) {
            connections.push_back(s);
            connectedAt.push_back(clock->ticks());
            const size_t n = std::min(firstPart, greeting.size());
            if (n > 0) s->write(greeting.data(), n);
        };
        ev.clientRead = [](const platform::TcpStreamPtr& s) {
            uint8_t sink[256];
            s->read(sink, sizeof sink);
        };
        ev.clientDisconnected = [this](const platform::TcpStreamPtr&) { leftAt.push_back(clock->ticks()); };
        server.setEvents(std::move(ev));
        if (!server.open("127.0.0.1", 0)) return false;
        netports::noteSessionListener(server.port(), true);
        return true;
    }
    ~ProbeTarget() { netports::noteSessionListener(server.port(), false); }
    void sendRest() {
        if (firstPart < greeting.size() && !connections.empty())
            connections.back()->write(greeting.data() + firstPart, greeting.size() - firstPart);
    }
    // How long each probe held its connection.
    std::vector<uint32_t> holds() const {
        std::vector<uint32_t> out;
        for (size_t i = 0; i < leftAt.size() && i < connectedAt.size(); ++i) out.push_back(leftAt[i] - connectedAt[i]);
        return out;
    }
};

std::vector<uint8_t> bytesOf(const TNetzRecord& r) { return netrecord::encode(r); }

class LanProbe : public LanTest {
protected:
    void SetUp() override {
        LanTest::SetUp();
        // A host greets every connection with the session's _UNIINFO.
        nethooks::Hooks& h = nethooks::hooks();
        h.sendUniInfo = [](TNetz& s, const platform::TcpStreamPtr& c) { return s.sendUniInfo(c); };
        h.rulesString = [](TNetz& s) { return netgame::buildRulesString(s); };
    }
    // A session hosting the product game for two players on 127.0.0.1; full: both seats taken.
    void host(TNetz& s, const std::string& name, bool full = false) {
        s.ownPlayerName = "Gastgeber";
        s.gameName = name;
        ASSERT_TRUE(s.createHost(1, false));
        for (int32_t seat = 2; seat <= 8; ++seat) s.seats[seat].state = nssClosed;
        s.seats[2].state = full ? nssClient : nssOpen;
    }
    // The _UNIINFO a host in that phase sends.
    static TNetzRecord uniInfo(int32_t phase, const std::string& rulesText) {
        TNetzRecord r;
        netrecord::initRecord(r, "Wirt");
        r.kind = INFOPUSH;
        r.sub = k_UNIINFO;
        r.side = nsHost;
        r.destination = ndReply;
        r.set(8, static_cast<uint8_t>(phase));
        r.number1 = 1;
        r.text.set(rulesText);
        return r;
    }
};

// --- One probe --------------------------------------------------------------------------------------

TEST_F(LanProbe, AProbeTakesTheUniInfoOfASessionGatheringItsPlayers) {
    TNetz s;
    host(s, "Abendrunde");
    netgame::tSimpleConnector probe;
    std::string description = "alt";
    const uint32_t start = clock.ticks();
    probe.probe("127.0.0.1", netports::kSessionPort, description, 3000);
    EXPECT_LT(clock.ticks() - start, 3000u);
    EXPECT_EQ(description, netgame::describeRules(netgame::buildRulesString(s), gameid::kZibZib));
    EXPECT_EQ(description.substr(0, 21), "Zib Zib: Abendrunde (") << "the host names its game";
    EXPECT_EQ(probe.rules.hostName, "Gastgeber");
    EXPECT_TRUE(probe.gotAnswer);
    EXPECT_FALSE(probe.clientSocket->isOpen()) << "the probe closes its socket";
}

// The UDP answer and the probe describe a game alike: a full game shows no free seat.
TEST_F(LanProbe, AFullGameLooksFullToTheProbeAsToTheUdpSearch) {
    TNetz s;
    host(s, "Voll", true);
    netgame::tSimpleConnector probe;
    std::string description;
    probe.probe("127.0.0.1", netports::kSessionPort, description, 3000);
    const std::string rulesText = netgame::buildRulesString(s);
    EXPECT_EQ(description, netgame::describeRules(rulesText, gameid::kZibZib));
    EXPECT_NE(description.find("(2/2<f_spielers>"), std::string::npos) << description;
}

TEST_F(LanProbe, AProbeEndsAtOnceAtAnyOtherRecord) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    TNetzRecord chat;
    netrecord::initRecord(chat, "Wirt");
    chat.kind = CHATMSG;
    chat.text.set(rules("Runde"));
    TNetzRecord gameInfo = uniInfo(1, rules("Runde"));
    gameInfo.sub = k_SPIELINFO;
    TNetzRecord badMagic = uniInfo(1, rules("Runde"));
    badMagic.magic2 = 1;
    const Case cases[] = {
        {"the game runs", bytesOf(uniInfo(2, rules("Runde")))},
        {"no session", bytesOf(uniInfo(0, rules("Runde")))},
        {"a _SPIELINFO", bytesOf(gameInfo)},
        {"a chat line", bytesOf(chat)},
        {"a message record", bytesOf(badMagic)},
        {"no rules string", bytesOf(uniInfo(1, "kein Regeltext"))},
    };
    for (const Case& c : cases) {
        ProbeTarget target;
        target.greeting = c.bytes;
        ASSERT_TRUE(target.open(clock));
        netgame::tSimpleConnector probe;
        std::string description = "alt";
        const uint32_t start = clock.ticks();
        probe.probe("127.0.0.1", netports::kSessionPort, description, 3000);
        EXPECT_EQ(description, "") << c.what;
        EXPECT_TRUE(probe.closed) << c.what;
        EXPECT_LT(clock.ticks() - start, 500u) << c.what;
    }
}

TEST_F(LanProbe, ARecordInPiecesIsCollectedAndAnUnfinishedOneIsNoAnswer) {
    for (bool rest : {true, false}) {
        ProbeTarget target;
        target.greeting = bytesOf(uniInfo(1, rules("Stücke")));
        target.firstPart = 100;
        ASSERT_TRUE(target.open(clock));
        int32_t frameCount = 0;
        onFrame = [&] {
            if (++frameCount == 20 && rest) target.sendRest();
        };
        netgame::tSimpleConnector probe;
        std::string description;
        const uint32_t start = clock.ticks();
        probe.probe("127.0.0.1", netports::kSessionPort, description, 1000);
        if (rest) {
            EXPECT_EQ(description, netgame::describeRules(rules("Stücke")));
            EXPECT_LT(clock.ticks() - start, 1000u);
        } else {
            EXPECT_EQ(description, "");
            EXPECT_GE(clock.ticks() - start, 1000u);
        }
        onFrame = nullptr;
    }
}

// The probe asks every host, whatever game it plays: the line names the game the host tells in
// its _UNIINFO and reads the options in that game's texts. A host that tells none (an older one)
// is read as the searcher's own game, without a name in front.
TEST_F(LanProbe, AProbeNamesTheGameTheHostTellsInItsOwnTexts) {
    // Skat's first option has one choice (3 players), its fourth limit is 12 games; the product
    // game the searcher runs would read 2 players and 5 games.
    const std::string skat = std::string("14400011") + "300400400500500500500500" + "Skatabend";
    struct Case {
        uint8_t told;
        std::string line;
    };
    const Case cases[] = {
        {gameid::kSkat + 1,
         "<f_skat_name>: Skatabend (1/3<f_spielers>, 15 <f_net_secperturn>, 12 <f_net_spiele>)"},
        {gameid::kGinRummy + 1,
         "<f_ginrummy_name>: Skatabend (1/2<f_spielers>, 15 <f_net_secperturn>, 80 <f_net_punkte>)"},
        {0, "Skatabend (1/2<f_spielers>, 15 <f_net_secperturn>, 5 <f_net_spiele>)"},
        {gameid::kGameCount + 1, "Skatabend (1/2<f_spielers>, 15 <f_net_secperturn>, 5 <f_net_spiele>)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.told));
        ProbeTarget target;
        TNetzRecord r = uniInfo(1, skat);
        r.set(kGameTypeByte, c.told);
        target.greeting = bytesOf(r);
        ASSERT_TRUE(target.open(clock));
        netgame::tSimpleConnector probe;
        std::string description;
        probe.probe("127.0.0.1", netports::kSessionPort, description, 1000);
        EXPECT_EQ(description, c.line);
    }
    EXPECT_EQ(cg.gameType, gameid::kZibZib) << "the searcher's own game stays";
}

// A real host of each networked game: its probe line names that game.
TEST_F(LanProbe, AHostOfAGameIsFoundAsThatGame) {
    for (int32_t game : {gameid::kZibZib, gameid::kSchwimmen, gameid::kDoppelkopf, gameid::kGinRummy}) {
        SCOPED_TRACE(game);
        cg.gameType = cg.gs.baseGameType = static_cast<uint8_t>(game);
        TNetz s;
        host(s, "Runde");
        netgame::tSimpleConnector probe;
        std::string description;
        probe.probe("127.0.0.1", netports::kSessionPort, description, 3000);
        const std::string title = central::gameTitle(game) + ": Runde (";
        EXPECT_EQ(description.substr(0, title.size()), title);
        s.closeHost();
    }
}

TEST_F(LanProbe, AProbeOfAnAddressNobodyListensAtEndsWithoutAnAnswer) {
    netgame::tSimpleConnector probe;
    std::string description = "alt";
    probe.probe("127.0.0.1", 9, description, 3000);
    EXPECT_EQ(description, "");
    probe.probe("kein Rechner!", netports::kSessionPort, description, 3000);
    EXPECT_EQ(description, "");
}

// --- The walk ---------------------------------------------------------------------------------------

TEST_F(LanProbe, EachProbeWaitsByTheListingsParityOrForANameTheGivenWait) {
    struct Case {
        const char* host;
        int32_t counter;
        uint32_t hold;
    };
    const Case cases[] = {
        {"127.0.0.1", 1, 1000},
        {"127.0.0.1", 2, 3000},
        {"localhost", 1, 1700},
        {"localhost", 2, 1700},
    };
    for (const Case& c : cases) {
        ProbeTarget silent;
        ASSERT_TRUE(silent.open(clock));
        NetworkServicesX::lanScanCounter = c.counter;
        std::vector<std::string> descriptions, addresses;
        EXPECT_TRUE(netgame::probeLanHosts(descriptions, addresses, {c.host}, 1700));
        // The connection is taken and its end seen in the frames around the probe's.
        const std::vector<uint32_t> holds = silent.holds();
        ASSERT_EQ(holds.size(), 1u) << c.host << " " << c.counter;
        EXPECT_GE(holds[0] + 5 * kFrameMs, c.hold) << c.host << " " << c.counter;
        EXPECT_LE(holds[0], c.hold + 5 * kFrameMs) << c.host << " " << c.counter;
        EXPECT_TRUE(descriptions.empty());
    }
}

TEST_F(LanProbe, TheWalkEndsOnceThreeTimesItsWaitHavePassed) {
    ProbeTarget silent;
    ASSERT_TRUE(silent.open(clock));
    NetworkServicesX::lanScanCounter = 1;
    std::vector<std::string> descriptions, addresses;
    const uint32_t start = clock.ticks();
    netgame::probeLanHosts(descriptions, addresses, std::vector<std::string>(20, "127.0.0.1"), 2000);
    const uint32_t took = clock.ticks() - start;
    // Probes of 1000 ms and five frames between them: the seventh would start after 6000 ms.
    EXPECT_EQ(silent.connectedAt.size(), 6u);
    EXPECT_GE(took, 6000u);
    EXPECT_LT(took, 6000u + 1000u + 10 * kFrameMs);
    EXPECT_EQ(udpnet::lanSearchRunning, 0);
}

TEST_F(LanProbe, AFindEndsTheWalkPastTheEighthHostOrOnceTheWaitHasPassed) {
    TNetz s;
    host(s, "Runde");
    struct Case {
        const char* what;
        std::vector<std::string> hosts;
        int32_t wait;
        size_t lines;
    };
    std::vector<std::string> lateFind(9, "");
    lateFind.insert(lateFind.end(), 3, "127.0.0.1");
    const Case cases[] = {
        {"every host answers", std::vector<std::string>(12, "127.0.0.1"), 6000, 8},
        {"fewer hosts than eight", std::vector<std::string>(5, "127.0.0.1"), 6000, 5},
        {"a find past the eighth host", lateFind, 6000, 1},
        {"the wait passed with the first find", std::vector<std::string>(5, "127.0.0.1"), 100, 1},
    };
    for (const Case& c : cases) {
        std::vector<std::string> descriptions, addresses;
        EXPECT_TRUE(netgame::probeLanHosts(descriptions, addresses, c.hosts, c.wait));
        EXPECT_EQ(descriptions.size(), c.lines) << c.what;
        EXPECT_EQ(addresses, std::vector<std::string>(c.lines, "127.0.0.1")) << c.what;
        for (const std::string& d : descriptions)
            EXPECT_EQ(d, netgame::describeRules(netgame::buildRulesString(s), gameid::kZibZib));
    }
}

TEST_F(LanProbe, ClearingTheSearchFlagEndsTheWalkAndItsProbe) {
    ProbeTarget silent;
    ASSERT_TRUE(silent.open(clock));
    NetworkServicesX::lanScanCounter = 2;
    const uint32_t start = clock.ticks();
    onFrame = [&] {
        if (clock.ticks() - start >= 500) udpnet::lanSearchRunning = 0;
    };
    std::vector<std::string> descriptions, addresses;
    netgame::probeLanHosts(descriptions, addresses, std::vector<std::string>(5, "127.0.0.1"), 6000);
    EXPECT_LT(clock.ticks() - start, 700u);
    EXPECT_EQ(silent.connectedAt.size(), 1u);
}

// --- The neighbour list ------------------------------------------------------------------------------

TEST_F(LanProbe, TheSubnetNeighboursAlternateFromTheFarthestAndWrapInto1To255) {
    struct Case {
        const char* own;
        std::vector<std::string> first, last;
    };
    const Case cases[] = {
        {"192.168.1.250", {"192.168.1.27", "192.168.1.218"}, {"192.168.1.251", "192.168.1.249"}},
        {"10.0.0.1", {"10.0.0.33", "10.0.0.224"}, {"10.0.0.2", "10.0.0.255"}},
        {"10.0.0.128", {"10.0.0.160", "10.0.0.96"}, {"10.0.0.129", "10.0.0.127"}},
        {"172.16.5.40", {"172.16.5.72", "172.16.5.8"}, {"172.16.5.41", "172.16.5.39"}},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> n = NetworkServicesX::subnetNeighbours(c.own);
        ASSERT_EQ(n.size(), 64u) << c.own;
        EXPECT_EQ(std::vector<std::string>(n.begin(), n.begin() + 2), c.first) << c.own;
        EXPECT_EQ(std::vector<std::string>(n.end() - 2, n.end()), c.last) << c.own;
        EXPECT_EQ(std::count(n.begin(), n.end(), std::string(c.own)), 0) << c.own;
        std::vector<std::string> sorted = n;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end()) << c.own;
        for (const std::string& a : n) {
            const int32_t last = std::stoi(a.substr(a.rfind('.') + 1));
            EXPECT_TRUE(last >= 1 && last <= 255) << a;
        }
    }
    for (const char* bad : {"", "10.0.0", "10.0.0.300", "Rechner", "1.2.3.4x"})
        EXPECT_TRUE(NetworkServicesX::subnetNeighbours(bad).empty()) << bad;
}

TEST_F(LanProbe, TheNeighbourListCountsItsListingsAndKeepsEachAddressOnce) {
    std::string own;
    NetworkServicesX::getLocalAddress(own);
    const std::vector<std::string> mine = platform::interfaceAddresses();
    if (own.empty()) {
        EXPECT_TRUE(mine.empty());
    } else {
        EXPECT_NE(std::find(mine.begin(), mine.end(), own), mine.end()) << own;
    }
    // Linux has no network neighbourhood to list.
    std::vector<std::string> list{"schon da"};
    EXPECT_FALSE(NetworkServicesX::enumNetworkServers(list));
    EXPECT_TRUE(NetworkServicesX::addContextNeighbours(list));
    EXPECT_EQ(list, std::vector<std::string>{"schon da"});
    // Names become addresses; the own address goes.
    list = {"localhost", "\\\\localhost", "10.9.8.7", "kein Name!"};
    if (!own.empty()) list.push_back(own);
    NetworkServicesX::resolveNamesToAddresses(list);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].rfind("127.", 0), 0u);
    EXPECT_EQ(list[1], list[0]);
    EXPECT_EQ(list[2], "10.9.8.7");
    EXPECT_EQ(list[3], "kein Name!");
    // The 64 neighbours, each once, and the counter.
    const std::vector<std::string> around = NetworkServicesX::subnetNeighbours(own);
    list.clear();
    if (!around.empty()) list.push_back(around[5]);
    NetworkServicesX::addSubnetNeighbours(list);
    EXPECT_EQ(NetworkServicesX::lanScanCounter, 1);
    EXPECT_EQ(list.size(), around.size());
    NetworkServicesX::addSubnetNeighbours(list);
    EXPECT_EQ(NetworkServicesX::lanScanCounter, 2);
    EXPECT_EQ(list.size(), around.size());
    std::string address, name;
    NetworkServicesX::lookupAddress("localhost", address);
    EXPECT_EQ(address.rfind("127.", 0), 0u);
    NetworkServicesX::getHostNameOf("127.0.0.1", name);
    EXPECT_EQ(name, "localhost");
    NetworkServicesX::getHostNameOf("kein Rechner", name);
    EXPECT_EQ(name, "");
}

TEST_F(LanProbe, TheHostListLosesItsLeadingSlashes) {
    std::vector<std::string> hosts{"//Server", "\\\\Server", "/\\/x/y", "10.0.0.1", "", "\\"};
    netgame::stripHostMarks(hosts);
    EXPECT_EQ(hosts, (std::vector<std::string>{"Server", "Server", "x/y", "10.0.0.1", "", ""}));
}

// --- The search and the typed address as the join dialog runs them ---------------------------------

TEST_F(LanProbe, TheJoinDialogsSearchListsTheGamesOrShowsError103) {
    TNetz s;
    // Nothing answers: the whole 3000 ms, then error 103.
    std::vector<std::string> descriptions{"alt"}, addresses{"alt"};
    uint32_t start = clock.ticks();
    EXPECT_FALSE(netgame::searchLan(s, descriptions, addresses));
    EXPECT_GE(clock.ticks() - start, 3000u);
    EXPECT_EQ(seen[&s].errors, std::vector<int32_t>{103});
    EXPECT_TRUE(addresses.empty());
    // A host that answers the broadcast (under the test setting it goes to 127.0.0.1) is listed.
    RawUdp answering;
    ASSERT_TRUE(answering.open(netports::kLanHostPort));
    answering.onDatagram = [&](const RawUdp::Datagram&) { answering.send(rules("Gefunden")); };
    start = clock.ticks();
    EXPECT_TRUE(netgame::searchLan(s, descriptions, addresses));
    EXPECT_EQ(descriptions,
              std::vector<std::string>{netgame::describeRules(rules("Gefunden"), gameid::kZibZib)});
    EXPECT_EQ(addresses, std::vector<std::string>{"127.0.0.1"});
    EXPECT_LT(clock.ticks() - start, 1600u);
    EXPECT_EQ(seen[&s].errors.size(), 1u);
}

TEST_F(LanProbe, VerbindenConnectsToATypedOrPickedAddressAndSearchesWithoutOne) {
    TNetz hostSession;
    host(hostSession, "Runde");
    struct Case {
        const char* field;
        netgame::JoinOutcome outcome;
        const char* fieldAfter;
        std::vector<int32_t> errors;
    };
    const Case cases[] = {
        {"127.0.0.1", netgame::JoinOutcome::connecting, "127.0.0.1", {}},
        {" 127.0.0.1", netgame::JoinOutcome::connecting, "", {}},
        {"kein Rechner!", netgame::JoinOutcome::connectFailed, "kein Rechner!", {101}},
        {"", netgame::JoinOutcome::nothingFound, "", {103}},
        {" ", netgame::JoinOutcome::nothingFound, "", {103}},
    };
    for (const Case& c : cases) {
        TNetz s;
        seen.erase(&s);
        s.ownSeat = 4;
        std::string field = c.field;
        std::vector<std::string> descriptions, addresses;
        EXPECT_EQ(netgame::joinOrSearch(s, field, descriptions, addresses), c.outcome) << c.field;
        EXPECT_EQ(field, c.fieldAfter) << c.field;
        EXPECT_EQ(s.ownSeat, 0) << c.field;
        EXPECT_EQ(seen[&s].errors, c.errors) << c.field;
        EXPECT_EQ(s.isClient, c.outcome == netgame::JoinOutcome::connecting ? 1 : 0) << c.field;
        if (s.isClient) {
            ASSERT_TRUE(pollSocketsUntil([&] { return s.clientSocket && s.clientSocket->isConnected(); })) << c.field;
            s.closeClient();
        }
    }
}

// In a relayed internet game the field holds the relay's number of the game (the lobby's list
// passes it with the mark of a pick): the connection goes to the lobby's server, which seats the
// player by that number.
TEST_F(LanProbe, VerbindenInARelayedGameJoinsTheNumberedGameThroughTheLobbysServer) {
    platform::TcpServer relay;
    int32_t seated = 0;
    platform::TcpServer::Events ev;
    ev.clientConnected = [&](const platform::TcpStreamPtr&) { ++seated; };
    relay.setEvents(std::move(ev));
    ASSERT_TRUE(relay.open("127.0.0.1", 0));
    THTTPServer* lobby = lobby::createClient(true, "", "");
    ASSERT_NE(lobby, nullptr);
    lobby->serverAddress = "127.0.0.1";
    lobby->port = relay.port();
    relayed = true;
    struct Case {
        const char* field;
        netgame::JoinOutcome outcome;
        int32_t number;
        std::vector<int32_t> errors;
    };
    const Case cases[] = {
        {" 17", netgame::JoinOutcome::connecting, 17, {}},
        {"4711", netgame::JoinOutcome::connecting, 4711, {}},
        {"Spiel 17", netgame::JoinOutcome::connectFailed, 0, {101}},
        {"99999999999", netgame::JoinOutcome::connectFailed, 0, {101}},
    };
    for (const Case& c : cases) {
        TNetz s;
        seen.erase(&s);
        std::string field = c.field;
        std::vector<std::string> descriptions, addresses;
        EXPECT_EQ(netgame::joinOrSearch(s, field, descriptions, addresses), c.outcome) << c.field;
        EXPECT_EQ(s.relayedGameNumber, c.number) << c.field;
        EXPECT_EQ(seen[&s].errors, c.errors) << c.field;
        if (s.isClient) {
            const int32_t before = seated;
            ASSERT_TRUE(pollSocketsUntil([&] { return seated > before; })) << c.field << ": the relay is reached";
            s.closeClient();
        }
    }
    lobby::freeClient();
}

TEST_F(LanProbe, TheLanListsRowBecomesTheAddressFieldWithItsMarker) {
    const std::vector<std::string> addresses{"10.0.0.5", "10.0.0.7"};
    EXPECT_EQ(netgame::pickedAddressField(addresses, 1), " 10.0.0.5");
    EXPECT_EQ(netgame::pickedAddressField(addresses, 2), " 10.0.0.7");
    for (int32_t row : {0, 3, -1}) EXPECT_EQ(netgame::pickedAddressField(addresses, row), "") << row;
}

}  // namespace
}  // namespace nettest
