// LAN discovery by UDP on 127.0.0.1: the query and its answer, when a host answers, how a scan
// lists the answers and when it ends, the datagrams that do not count, the UDP error flag, the
// ports, and the host's listener over the session's life.
#include <gtest/gtest.h>

#include <algorithm>

#include "controller/gamevariant.h"
#include "lan_fixture.h"
#include "net/lansearch.h"
#include "net/netglue.h"
#include "net/netports.h"
#include "net/netz.h"
#include "platform/socket.h"
#include "support/scoped_env.h"

namespace nettest {
namespace {

class LanUdp : public LanTest {
protected:
    // A session hosting the product game on 127.0.0.1, with its LAN listener.
    void host(TNetz& s, const std::string& name) {
        s.ownPlayerName = "Gastgeber";
        s.gameName = name;
        ASSERT_TRUE(s.createHost(1, false));
        ASSERT_TRUE(udpnet::listenerActive());
    }
    // The query as a searcher sends it.
    static std::string query() { return "twisa"; }
    // Polls until the raw socket holds n datagrams.
    static bool waitDatagrams(RawUdp& u, size_t n) {
        return pollSocketsUntil([&] { return u.got.size() >= n; });
    }
};

// --- The host's side ----------------------------------------------------------------------------------

TEST_F(LanUdp, AQueryToANamedHostIsAnsweredWithItsRulesStringAtTheSearchersPort) {
    TNetz s;
    host(s, "Abendrunde");
    RawUdp searcher;
    ASSERT_TRUE(searcher.open(netports::kLanSearchPort));
    ASSERT_TRUE(searcher.send(query()));
    ASSERT_TRUE(waitDatagrams(searcher, 1));
    const std::vector<uint8_t>& answer = searcher.got[0].bytes;
    ASSERT_GE(answer.size(), 2u);
    EXPECT_EQ(answer[0], answer.size() - 1) << "the length byte counts the rules string";
    const std::string text = datagramText(answer);
    EXPECT_EQ(text, netgame::buildRulesString(s));
    EXPECT_EQ(text.substr(32), "Abendrunde");
    EXPECT_EQ(searcher.got[0].from, "127.0.0.1");
}

// A host answers the query of its own game; the searcher's line names that game in front of the
// host's name, and its options in the game's own texts.
TEST_F(LanUdp, AHostOfAGameAppearsInTheSearchersListAsThatGame) {
    // The host's screen has every option at its first choice, the limit at its second.
    netgame::RulesScreen screen;
    screen.optionChoice = [](int32_t k) { return k == 3 ? 2 : 1; };
    netgame::setScreen(screen);
    for (int32_t game : {gameid::kZibZib, gameid::kSkat, gameid::kCanasta, gameid::kGinRummy}) {
        SCOPED_TRACE(game);
        cg.gameType = cg.gs.baseGameType = static_cast<uint8_t>(game);
        TNetz s;
        host(s, "Abendrunde");
        RawUdp searcher;
        ASSERT_TRUE(searcher.open(netports::kLanSearchPort));
        std::string id;
        netgame::getGameId(id);
        ASSERT_TRUE(searcher.send(id));
        ASSERT_TRUE(waitDatagrams(searcher, 1));
        std::vector<std::string> descriptions, addresses;
        udpnet::TMyUDPImpl& impl = udpnet::impl();
        impl.descriptions = &descriptions;
        impl.addresses = &addresses;
        const std::vector<uint8_t>& answer = searcher.got[0].bytes;
        impl.onUDPRead(answer.data(), answer.size(), "10.0.0.7");
        impl.descriptions = nullptr;
        impl.addresses = nullptr;
        ASSERT_EQ(descriptions.size(), 1u);
        const std::string title = central::gameTitle(game) + ": Abendrunde (";
        EXPECT_EQ(descriptions[0].substr(0, title.size()), title);
        const std::string limit = netgame::getNetOptionText(game, 3, 2);
        EXPECT_NE(descriptions[0].find(", " + limit + ")"), std::string::npos)
            << descriptions[0] << " has " << limit;
        s.closeHost();
    }
    netgame::setScreen(netgame::RulesScreen());
}

TEST_F(LanUdp, OnlyTheActingHostOfASessionGatheringItsPlayersAnswers) {
    struct Case {
        const char* what;
        int32_t phase;
        bool hostFlag;
        bool answers;
    };
    const Case cases[] = {
        {"the session screen", 1, true, true},
        {"no session phase yet", 0, true, true},
        {"the game runs", 2, true, false},
        {"no longer hosting", 1, false, false},
    };
    for (const Case& c : cases) {
        TNetz s;
        host(s, "Runde");
        RawUdp searcher;
        ASSERT_TRUE(searcher.open(netports::kLanSearchPort));
        s.sessionPhase = c.phase;
        s.isHost = c.hostFlag ? 1 : 0;
        const std::vector<uint8_t> q{5, 't', 'w', 'i', 's', 'a'};
        udpnet::impl().onUDPRead(q.data(), q.size(), "127.0.0.1");
        // Then a query that is answered, by another name: whatever comes first tells.
        s.sessionPhase = 1;
        s.isHost = 1;
        s.gameName = "Marke";
        ASSERT_TRUE(searcher.send(query()));
        ASSERT_TRUE(waitDatagrams(searcher, 1)) << c.what;
        EXPECT_EQ(datagramText(searcher.got[0].bytes).substr(32) == "Runde", c.answers) << c.what;
        s.closeHost();
    }
}

TEST_F(LanUdp, TheHostsListenerLivesFromCreateHostToTheGamesStartOrCloseHost) {
    TNetz s;
    EXPECT_FALSE(udpnet::listenerActive());
    host(s, "Runde");
    EXPECT_EQ(udpnet::listenerWirePort(), netports::kLanHostPort);
    EXPECT_EQ(netgame::getUDPPort(false), netports::kLanHostPort);
    EXPECT_EQ(netgame::getUDPPort(true), netports::kLanSearchPort);
    s.closeHost();
    EXPECT_FALSE(udpnet::listenerActive());
    // The game's start stops it through the same hook.
    host(s, "Runde");
    ASSERT_TRUE(nethooks::hooks().stopUdpListener);
    EXPECT_TRUE(nethooks::hooks().stopUdpListener(s, nullptr));
    EXPECT_FALSE(udpnet::listenerActive());
    // Another session's stop leaves the host's listener alone.
    s.closeHost();
    host(s, "Runde");
    TNetz other;
    nethooks::hooks().stopUdpListener(other, nullptr);
    EXPECT_TRUE(udpnet::listenerActive());
}

TEST_F(LanUdp, ThereIsOneListenerAndEachSideWritesToTheOthersPort) {
    EXPECT_EQ(netgame::getUDPPort(true), netports::kLanHostPort);
    EXPECT_EQ(netgame::getUDPPort(false), netports::kLanSearchPort);
    ASSERT_TRUE(udpnet::startUDP(true, netports::kLanSearchPort));
    EXPECT_EQ(netgame::getUDPPort(true), netports::kLanHostPort);
    std::string why;
    EXPECT_FALSE(udpnet::startUDP(true, netports::kLanHostPort, &why));
    EXPECT_FALSE(why.empty());
    udpnet::stopUDP();
    EXPECT_TRUE(udpnet::startUDP(true, netports::kLanHostPort));
    EXPECT_EQ(netgame::getUDPPort(true), netports::kLanSearchPort);
}

// --- Reading datagrams ------------------------------------------------------------------------------

TEST_F(LanUdp, OnlyWholeDatagramsOfAQueryOrAnAnswerCount) {
    std::vector<std::string> descriptions, addresses;
    udpnet::TMyUDPImpl& impl = udpnet::impl();
    impl.descriptions = &descriptions;
    impl.addresses = &addresses;
    const std::string good = rules("Kurz");
    auto datagram = [](uint8_t length, const std::string& text) {
        std::vector<uint8_t> d{length};
        d.insert(d.end(), text.begin(), text.end());
        return d;
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    const Case ignored[] = {
        {"empty", {}},
        {"a length byte alone", {40}},
        {"shorter than its length byte says", datagram(static_cast<uint8_t>(good.size() + 10), good)},
        {"a length between 6 and 20", datagram(20, good.substr(0, 20))},
        {"another game's query", datagram(5, "skata")},
        {"no rules string", datagram(30, std::string(30, 'x'))},
    };
    for (const Case& c : ignored) {
        impl.onUDPRead(c.bytes.data(), c.bytes.size(), "127.0.0.9");
        EXPECT_TRUE(descriptions.empty()) << c.what;
    }
    // Bytes past the length byte's count are not part of the text.
    std::vector<uint8_t> longer = datagram(static_cast<uint8_t>(good.size()), good + "Rest");
    impl.onUDPRead(longer.data(), longer.size(), "127.0.0.9");
    ASSERT_EQ(descriptions.size(), 1u);
    EXPECT_EQ(descriptions[0], netgame::describeRules(good, gameid::kZibZib));
    EXPECT_EQ(addresses, std::vector<std::string>{"127.0.0.9"});
}

TEST_F(LanUdp, EqualAnswersInARowFromOneAddressGiveOneLineAndFromTwoHostsTwo) {
    std::vector<std::string> descriptions, addresses;
    udpnet::TMyUDPImpl& impl = udpnet::impl();
    impl.descriptions = &descriptions;
    impl.addresses = &addresses;
    auto answer = [&](const std::string& text, const std::string& from) {
        std::vector<uint8_t> d{static_cast<uint8_t>(text.size())};
        d.insert(d.end(), text.begin(), text.end());
        impl.onUDPRead(d.data(), d.size(), from);
    };
    answer(rules("Eins"), "10.0.0.1");
    answer(rules("Eins"), "10.0.0.1");
    answer(rules("Eins"), "10.0.0.2");
    answer(rules("Zwei"), "10.0.0.2");
    answer(rules("Eins"), "10.0.0.2");
    EXPECT_EQ(addresses, (std::vector<std::string>{"10.0.0.1", "10.0.0.2", "10.0.0.2", "10.0.0.2"}));
    ASSERT_EQ(descriptions.size(), 4u);
    EXPECT_EQ(descriptions[2], netgame::describeRules(rules("Zwei"), gameid::kZibZib));
    // No more than 64 games.
    for (int i = 0; i < 100; ++i) answer(rules("Spiel " + std::to_string(i)), "10.0.1." + std::to_string(i));
    EXPECT_EQ(descriptions.size(), udpnet::kMaxGames);
    EXPECT_EQ(addresses.size(), udpnet::kMaxGames);
    // Without a scan no answer is kept.
    impl.descriptions = nullptr;
    impl.addresses = nullptr;
    descriptions.clear();
    addresses.clear();
    answer(rules("Drei"), "10.0.0.3");
    EXPECT_TRUE(descriptions.empty());
    EXPECT_TRUE(addresses.empty());
}

// --- The scan -----------------------------------------------------------------------------------------

TEST_F(LanUdp, AScanQueriesTheNamedHostAndListsEveryHostThatAnswers) {
    RawUdp hostB, hostA;
    ASSERT_TRUE(hostB.open(netports::kLanHostPort, "127.0.0.2"));
    ASSERT_TRUE(hostA.open(netports::kLanHostPort));
    // Host A is queried (it is the newest listener of its port) and answers twice; B answers as well.
    hostA.onDatagram = [&](const RawUdp::Datagram&) {
        hostA.send(rules("Abend"));
        hostA.send(rules("Abend"));
        hostB.send(rules("Abend"));
    };
    std::vector<std::string> descriptions{"alt"}, addresses{"alt"};
    const uint32_t start = clock.ticks();
    EXPECT_TRUE(udpnet::scanLan(descriptions, addresses, "127.0.0.1", 3000));
    ASSERT_EQ(hostA.got.size(), 1u);
    EXPECT_EQ(hostA.got[0].bytes, (std::vector<uint8_t>{5, 't', 'w', 'i', 's', 'a'}));
    EXPECT_EQ(addresses, (std::vector<std::string>{"127.0.0.1", "127.0.0.2"}));
    EXPECT_EQ(descriptions,
              std::vector<std::string>(2, netgame::describeRules(rules("Abend"), gameid::kZibZib)));
    // Half the time-out once an answer came.
    EXPECT_GE(clock.ticks() - start, 1500u);
    EXPECT_LT(clock.ticks() - start, 1500u + 5 * kFrameMs + 1);
    EXPECT_FALSE(udpnet::listenerActive()) << "the scan's listener goes with it";
    EXPECT_EQ(udpnet::lanSearchRunning, 0);
}

// A machine without a default route sends 255.255.255.255 nowhere: the query goes to each
// interface's own network, the general broadcast only where no interface has a broadcast address.
TEST(LanBroadcast, TheQueryGoesToEachInterfacesNetworkAndTheGeneralBroadcastLast) {
    struct Case {
        const char* what;
        netports::InterfaceBroadcasts interfaces;
        std::vector<std::string> to;
    } cases[] = {
        {"two networks, one of them twice",
         [] { return std::vector<std::string>{"10.77.0.255", "192.168.1.255", "10.77.0.255"}; },
         {"10.77.0.255", "192.168.1.255", "255.255.255.255"}},
        {"no interface that broadcasts", [] { return std::vector<std::string>{}; }, {"255.255.255.255"}},
    };
    testsupport::ScopedEnv env;
    env.set("ZZ_NET_LOOPBACK", nullptr);
    for (const Case& c : cases) {
        netports::setInterfaceBroadcasts(c.interfaces);
        EXPECT_EQ(netports::broadcastAddresses(), c.to) << c.what;
    }
    env.set("ZZ_NET_LOOPBACK", "1");
    EXPECT_EQ(netports::broadcastAddresses(), std::vector<std::string>{"127.0.0.1"}) << "the test's own network";
    netports::setInterfaceBroadcasts(nullptr);
    // This machine's own: dotted addresses, none of the loopback.
    for (const std::string& a : platform::interfaceBroadcastAddresses()) {
        EXPECT_EQ(std::count(a.begin(), a.end(), '.'), 3) << a;
        EXPECT_NE(a.rfind("127.", 0), 0u) << a;
    }
}

// Under the test setting the network is this machine's loopback: a broadcast would reach every
// program of the machine that listens on the wire port, so the query goes to the test's own hosts
// on 127.0.0.1, and to nobody when the test has none.
TEST_F(LanUdp, UnderTheTestSettingAQueryReachesOnlyTheTestsOwnHosts) {
    EXPECT_EQ(netports::datagramPort(netports::kLanHostPort), 0) << "no host of the test listens";
    EXPECT_EQ(netports::datagramPort(netports::kLanSearchPort), 0) << "no searcher of the test listens";
    std::vector<std::string> descriptions, addresses;
    udpnet::scanLan(descriptions, addresses, "", 3000);
    EXPECT_EQ(udpnet::netSearchByProbe, 0);

    RawUdp host;
    ASSERT_TRUE(host.open(netports::kLanHostPort));
    host.onDatagram = [&](const RawUdp::Datagram&) { host.send(rules("Nebenan")); };
    udpnet::scanLan(descriptions, addresses, "", 3000);
    ASSERT_EQ(host.got.size(), 1u);
    EXPECT_EQ(datagramText(host.got[0].bytes), "twisa");
    EXPECT_EQ(addresses, std::vector<std::string>{"127.0.0.1"});
}

TEST_F(LanUdp, AScanEndsAtItsTimeOutOrAtHalfOfItOnceAnAnswerCame) {
    struct Case {
        int32_t answerAt;  // -1: no answer
        uint32_t endsFrom, endsBefore;
    };
    // Five frames of 10 ms make one step of the scan.
    const Case cases[] = {
        {-1, 3000, 3051},
        {0, 1500, 1551},
        {1600, 1600, 1651},
        {2940, 3000, 3051},
    };
    for (const Case& c : cases) {
        RawUdp host;
        ASSERT_TRUE(host.open(netports::kLanHostPort));
        const uint32_t start = clock.ticks();
        bool sent = false;
        onFrame = [&] {
            if (c.answerAt >= 0 && !sent && clock.ticks() - start >= static_cast<uint32_t>(c.answerAt))
                sent = host.send(rules("Runde"));
        };
        std::vector<std::string> descriptions, addresses;
        udpnet::scanLan(descriptions, addresses, "127.0.0.1", 3000);
        const uint32_t took = clock.ticks() - start;
        EXPECT_GE(took, c.endsFrom) << c.answerAt;
        EXPECT_LT(took, c.endsBefore) << c.answerAt;
        EXPECT_EQ(descriptions.size(), c.answerAt >= 0 ? 1u : 0u) << c.answerAt;
        onFrame = nullptr;
    }
}

TEST_F(LanUdp, ClearingTheSearchFlagEndsTheScan) {
    const uint32_t start = clock.ticks();
    onFrame = [&] {
        if (clock.ticks() - start >= 400) udpnet::lanSearchRunning = 0;
    };
    std::vector<std::string> descriptions, addresses;
    udpnet::scanLan(descriptions, addresses, "127.0.0.1", 3000);
    EXPECT_LT(clock.ticks() - start, 500u);
}

TEST_F(LanUdp, NoScanRunsDuringASession) {
    netz::createSession();
    netz::session()->isClient = 1;
    std::vector<std::string> descriptions{"alt"}, addresses{"alt"};
    const uint32_t start = clock.ticks();
    EXPECT_TRUE(udpnet::scanLan(descriptions, addresses, "127.0.0.1", 3000));
    EXPECT_EQ(clock.ticks(), start);
    EXPECT_FALSE(udpnet::listenerActive());
    netz::session()->isClient = 0;
    netz::freeSession();
}

// --- The UDP error flag ---------------------------------------------------------------------------------

TEST_F(LanUdp, ARefusedQueryIsASocketErrorAndKeepsTheUdpSearch) {
    // A port nobody listens on any more.
    uint16_t closed = 0;
    {
        platform::UdpSocket gone;
        ASSERT_TRUE(gone.open("127.0.0.1", 0, false));
        closed = gone.port();
    }
    netports::noteDatagramListener(netports::kLanHostPort, closed, true);
    std::vector<std::string> descriptions, addresses;
    udpnet::scanLan(descriptions, addresses, "127.0.0.1", 3000);
    netports::noteDatagramListener(netports::kLanHostPort, closed, false);
    EXPECT_TRUE(descriptions.empty());
    EXPECT_EQ(udpnet::netSearchByProbe, 0);
}

TEST_F(LanUdp, AnyOtherFailureOfTheListenerTurnsTheSearchToTheProbe) {
    udpnet::impl().onUDPException({true, platform::kSocketRefused, "refused"});
    EXPECT_EQ(udpnet::netSearchByProbe, 0);
    udpnet::impl().onUDPException({false, 0, "the listener failed"});
    EXPECT_EQ(udpnet::netSearchByProbe, 1);
    // With the flag set no query goes out: a marker sent after it is the first datagram to come.
    RawUdp host, marker;
    ASSERT_TRUE(host.open(netports::kLanHostPort));
    ASSERT_TRUE(marker.open(netports::kLanSearchPort));
    ASSERT_TRUE(udpnet::startUDP(true, netports::kLanSearchPort));
    udpnet::sendQuery("127.0.0.1");
    ASSERT_TRUE(marker.send("Marke"));
    ASSERT_TRUE(pollSocketsUntil([&] { return host.got.size() >= 1; }));
    EXPECT_EQ(datagramText(host.got[0].bytes), "Marke");
    udpnet::netSearchByProbe = 0;
    udpnet::sendQuery("127.0.0.1");
    ASSERT_TRUE(pollSocketsUntil([&] { return host.got.size() >= 2; }));
    EXPECT_EQ(datagramText(host.got[1].bytes), "twisa");
}

}  // namespace
}  // namespace nettest
