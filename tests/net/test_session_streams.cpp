// The session on fake streams: records assembled from bytes in any pieces, faulty records, sends
// into full buffers and part-taken sends, routing between the host's clients, the hold, the
// ended-by-failure flag, and the traffic ticks.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/base/errlog.h"
#include "net/lobbycs.h"
#include "platform/fakesocket.h"
#include "session_fixture.h"

namespace {

using platform::FakeStream;

std::vector<uint8_t> wire(const TNetzRecord& r) { return netrecord::encode(r); }

std::vector<uint8_t> slice(const std::vector<uint8_t>& v, size_t from, size_t to) {
    return std::vector<uint8_t>(v.begin() + static_cast<std::ptrdiff_t>(from), v.begin() + static_cast<std::ptrdiff_t>(to));
}

class Streams : public nettest::SessionTest {
protected:
    // A host in seat 1 whose seats 2..4 hold clients on fake streams.
    void host() {
        net.isHost = 1;
        net.ownSeat = 1;
        net.seats[1].state = nssHost;
        for (int s = 2; s <= 4; ++s) {
            client[s] = std::make_shared<FakeStream>();
            net.seats[s].state = nssClient;
            net.seats[s].socket = client[s];
        }
    }
    // Each read event of the host on a connection, with what readRecord answered.
    std::vector<int32_t> readEvents(const std::shared_ptr<FakeStream>& c, int count) {
        std::vector<int32_t> results;
        for (int i = 0; i < count; ++i) {
            TNetzRecord r;
            results.push_back(net.readRecord(r, c));
            if (results.back() == 1) got.push_back(r);
        }
        return results;
    }

    TNetz net;
    std::shared_ptr<FakeStream> client[9];
    std::vector<TNetzRecord> got;
};

TEST_F(Streams, ARecordSplitOverReadsIsAssembledAndTheNextStartsEmpty) {
    host();
    const std::vector<uint8_t> a = wire(record(CHATMSG, ndHost, 1, "erster"));
    const std::vector<uint8_t> b = wire(record(CGINPUT, ndHost, 2, "zweiter"));
    struct Case {
        std::vector<size_t> cuts;  // where the pieces of a end
        std::vector<int32_t> results;
    };
    for (const Case& c : {Case{{1, 244}, {-1, 1}}, Case{{100, 243, 244}, {-100, -243, 1}},
                          Case{{36, 37, 221, 222, 244}, {-36, -37, -221, -222, 1}}}) {
        size_t from = 0;
        for (size_t cut : c.cuts) {
            client[2]->arrive(slice(a, from, cut));
            from = cut;
        }
        client[2]->arrive(b);
        got.clear();
        std::vector<int32_t> expected = c.results;
        expected.push_back(1);
        EXPECT_EQ(readEvents(client[2], static_cast<int>(expected.size())), expected);
        ASSERT_EQ(got.size(), 2u);
        EXPECT_EQ(got[0].text.str(), "erster");
        EXPECT_EQ(got[1].text.str(), "zweiter");
    }
}

TEST_F(Streams, TwoRecordsArrivingAtOnceAreTakenOnePerReadEvent) {
    host();
    std::vector<uint8_t> both = wire(record(CHATMSG, ndHost, 1));
    const std::vector<uint8_t> second = wire(record(CHATMSG, ndHost, 2));
    both.insert(both.end(), second.begin(), second.end());
    client[3]->arrive(both);
    EXPECT_EQ(readEvents(client[3], 1), std::vector<int32_t>{1});
    EXPECT_EQ(client[3]->waiting(), 244u) << "the second record stays in the socket for the next event";
    EXPECT_EQ(readEvents(client[3], 1), std::vector<int32_t>{1});
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1].number1, 2);
}

TEST_F(Streams, TwoConnectionsWithoutASeatNeverMixTheirBytes) {
    host();
    auto joinerA = std::make_shared<FakeStream>(), joinerB = std::make_shared<FakeStream>();
    const std::vector<uint8_t> a = wire(record(JOINREQ, ndHost, 0, "Anna"));
    const std::vector<uint8_t> b = wire(record(JOINREQ, ndHost, 0, "Bernd"));
    joinerA->arrive(slice(a, 0, 100));
    EXPECT_EQ(readEvents(joinerA, 1), std::vector<int32_t>{-100});
    joinerB->arrive(b);
    EXPECT_EQ(readEvents(joinerB, 1), std::vector<int32_t>{1});
    joinerA->arrive(slice(a, 100, 244));
    EXPECT_EQ(readEvents(joinerA, 1), std::vector<int32_t>{1});
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].text.str(), "Bernd");
    EXPECT_EQ(got[1].text.str(), "Anna");
    EXPECT_TRUE(got[0].goodMagics() && got[1].goodMagics());
    EXPECT_EQ(boxes->count(), 0u);
}

TEST_F(Streams, AFaultyRecordIsLoggedAndDroppedAndTheThirdClosesItsConnection) {
    host();
    std::vector<std::string> logged;
    errlog::setSink([&](const std::string& line) { logged.push_back(line); });
    TNetzRecord bad = record(JOINREQ, ndHost, 3, "quer");
    bad.magic2 = 4711;
    client[2]->arrive(wire(bad));
    client[2]->arrive(wire(record(CHATMSG, ndHost)));
    EXPECT_EQ(readEvents(client[2], 2), (std::vector<int32_t>{0, 1}));
    ASSERT_EQ(got.size(), 1u) << "the faulty record is dropped, the next one is read";
    EXPECT_EQ(got[0].kind, CHATMSG);
    EXPECT_FALSE(client[2]->dropped);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("(seat 2): refused a record that is none of the session's: JOINREQ,  z\xb0:0,  i\xb0:3,  "
                             "i^:0,  s:quer,  sht:<test>"),
              std::string::npos)
        << logged[0];
    // The third closes the connection; the others read on, and no box ever stopped them.
    for (int i = 0; i < 2; ++i) client[2]->arrive(wire(bad));
    EXPECT_EQ(readEvents(client[2], 2), (std::vector<int32_t>{0, 0}));
    EXPECT_TRUE(client[2]->dropped);
    ASSERT_EQ(logged.size(), 2u) << "the first faulty record and the closing, once each";
    EXPECT_NE(logged[1].find("refused the connection after 3 faulty records"), std::string::npos) << logged[1];
    client[3]->arrive(wire(record(CHATMSG, ndHost, 5)));
    EXPECT_EQ(readEvents(client[3], 1), std::vector<int32_t>{1});
    EXPECT_EQ(boxes->count(), 0u);
    errlog::setSink(nullptr);
}

TEST_F(Streams, MessageRecordsOfAServerAreShownAndStillActedOn) {
    // A relay or list server is at the other end of a client's one connection.
    TNetz asClient;
    asClient.isClient = 1;
    auto server = std::make_shared<FakeStream>();
    struct Case {
        int32_t magic;
        std::string text, caption;
    };
    for (const Case& c : {Case{12342, "Wartung um 22 Uhr", "Server"}, Case{12343, "Wartung um 22 UhrServer", ""},
                          Case{12344, "CHATMSG,  z\xb0:0,  i\xb0:0,  i^:0,  s:Wartung um 22 Uhr,  sht:Server", ""}}) {
        boxes->clear();
        TNetzRecord m = record(CHATMSG, ndAll, 0, "Wartung um 22 Uhr");
        m.tag.set("Server");
        m.magic1 = c.magic;
        m.magic2 = 0;
        server->arrive(wire(m));
        TNetzRecord r;
        EXPECT_EQ(asClient.readRecord(r, server), 1);
        ASSERT_EQ(boxes->count(), 1u);
        EXPECT_EQ(boxes->shown()[0].text, c.text);
        EXPECT_EQ(boxes->shown()[0].caption, c.caption);
        EXPECT_FALSE(server->dropped);
    }
    // A host's clients are players, never such a server: from them it is a faulty record.
    host();
    boxes->clear();
    TNetzRecord m = record(CHATMSG, ndAll, 0, "HACKED");
    m.magic1 = kMagicMessageBox;
    client[2]->arrive(wire(m));
    net.onServerRead(client[2]);
    EXPECT_EQ(boxes->count(), 0u);
    EXPECT_TRUE(seen[&net].records.empty());
}

TEST_F(Streams, APeerThatNeverReadsFailsTheSendAfter5000MsAndLosesItsConnection) {
    auto stream = std::make_shared<FakeStream>();
    stream->setRoom(0);
    std::string why;
    const uint32_t start = platform::ticks();
    EXPECT_FALSE(lobbycs::sendRecord(record(CHATMSG, ndAll), *stream, &why));
    EXPECT_EQ(why, "socket sendbuf failed, socket buffer is full");
    const uint32_t waited = platform::ticks() - start;
    EXPECT_GE(waited, 5000u);
    EXPECT_LT(waited, 5100u);
    EXPECT_TRUE(stream->dropped);
    EXPECT_TRUE(stream->written.empty());
}

TEST_F(Streams, ARecordTakenInPartsIsFinishedBeforeTheNextOne) {
    auto stream = std::make_shared<FakeStream>();
    stream->script = {100, 0, 0, 50, 0};  // then the buffer has room again
    const TNetzRecord a = record(CHATMSG, ndAll, 1, "eins"), b = record(CHATMSG, ndAll, 2, "zwei");
    EXPECT_TRUE(lobbycs::sendRecord(a, *stream));
    EXPECT_TRUE(lobbycs::sendRecord(b, *stream));
    std::vector<uint8_t> expected = wire(a);
    const std::vector<uint8_t> wb = wire(b);
    expected.insert(expected.end(), wb.begin(), wb.end());
    EXPECT_EQ(stream->written, expected);
    EXPECT_FALSE(stream->dropped);
}

TEST_F(Streams, ARecordWhoseRestNeverGoesOutClosesTheConnectionSoNoRecordFollowsOutOfStep) {
    host();
    client[2]->script = {100};
    client[2]->setRoom(0);
    EXPECT_FALSE(net.sendRecord(record(CHATMSG, ndAll), nullptr));
    EXPECT_TRUE(client[2]->dropped);
    EXPECT_EQ(client[2]->written.size(), 100u);
    // What follows reaches the others but never lands in the middle of the cut record.
    client[2]->setRoom(FakeStream::kUnlimited);
    net.sendRecord(record(CHATMSG, ndAll), nullptr);
    EXPECT_EQ(client[2]->written.size(), 100u);
    EXPECT_EQ(client[3]->written.size(), 488u);
}

TEST_F(Streams, TheHostRoutesByDestination) {
    host();
    struct Case {
        uint8_t dest;
        int origin;  // seat whose connection is given (0: none)
        std::vector<int> reached;
    };
    for (const Case& c : {Case{ndAll, 0, {2, 3, 4}}, Case{ndAll, 3, {2, 3, 4}}, Case{ndAllButOrigin, 3, {2, 4}},
                          Case{ndAllButOrigin, 0, {2, 3, 4}}, Case{ndSeat, 4, {4}}, Case{ndReply, 2, {2}},
                          Case{ndHost, 3, {3}}, Case{ndSeat, 0, {}}}) {
        for (int s = 2; s <= 4; ++s) client[s]->written.clear();
        const bool sent = net.sendRecord(record(CHATMSG, c.dest), c.origin ? client[c.origin] : nullptr);
        EXPECT_EQ(sent, !c.reached.empty()) << int(c.dest) << " from " << c.origin;
        for (int s = 2; s <= 4; ++s) {
            const bool wanted = std::find(c.reached.begin(), c.reached.end(), s) != c.reached.end();
            EXPECT_EQ(client[s]->written.size(), wanted ? 244u : 0u) << int(c.dest) << " from " << c.origin << " seat " << s;
        }
    }
    // Seats that hold no connected client get nothing.
    net.seats[3].state = nssDisconnect;
    for (int s = 2; s <= 4; ++s) client[s]->written.clear();
    net.sendRecord(record(CHATMSG, ndAll), nullptr);
    EXPECT_EQ(client[3]->written.size(), 0u);
    EXPECT_EQ(client[4]->written.size(), 244u);
}

TEST_F(Streams, AClientWhoseConnectionFailsDoesNotKeepARecordFromTheOthers) {
    host();
    client[2]->failWith = platform::kSocketReset;
    EXPECT_FALSE(net.sendRecord(record(CHATMSG, ndAll), nullptr));
    EXPECT_EQ(client[3]->written.size(), 244u);
    EXPECT_EQ(client[4]->written.size(), 244u);
}

TEST_F(Streams, OnHoldOnlyTheJoinHandshakeAndRepliesGoOut) {
    host();
    net.onHold = 1;
    net.holdKind = 1;
    EXPECT_TRUE(net.sendRecord(record(CHATMSG, ndAll, 1), nullptr));
    EXPECT_TRUE(net.sendRecord(record(CGINPUT, ndAllButOrigin, 2), client[2]));
    EXPECT_EQ(client[3]->written.size(), 0u);
    EXPECT_EQ(net.holdCache.count, 2);
    EXPECT_TRUE(net.hasOutgoingRecords());
    EXPECT_EQ(net.holdCache.entries[2].connection, client[2]) << "the origin waits with its record";
    EXPECT_TRUE(net.sendRecord(record(JOINREQ, ndAll), nullptr));
    EXPECT_TRUE(net.sendRecord(record(JOINRESP, ndSeat), client[3]));
    EXPECT_TRUE(net.sendRecord(record(INFOPUSH, ndReply), client[4]));
    EXPECT_EQ(client[2]->written.size(), 244u);
    EXPECT_EQ(client[3]->written.size(), 488u);
    EXPECT_EQ(client[4]->written.size(), 488u);
    EXPECT_EQ(net.holdCache.count, 2);
    // A hold of another kind, or a hold after a failure, holds nothing back.
    net.holdKind = 3;
    EXPECT_FALSE(net.isOnHold());
    net.holdKind = 2;
    EXPECT_TRUE(net.isOnHold());
    // The cache holds 40; the 41st gives error 10 and is dropped.
    for (int i = 0; i < 40; ++i) net.sendRecord(record(CHATMSG, ndAll, 100 + i), nullptr);
    EXPECT_EQ(net.holdCache.count, 40);
    EXPECT_EQ(seen[&net].errors, std::vector<int32_t>(2, 10));
    EXPECT_EQ(net.holdCache.entries[40].record.number1, 137);
}

TEST_F(Streams, AfterAFailureInTheGameNothingIsSent) {
    host();
    net.endedByFailure = 1;
    for (uint8_t dest : {ndAll, ndAllButOrigin, ndSeat, ndReply, ndHost})
        EXPECT_FALSE(net.sendRecord(record(JOINRESP, dest), client[2]));
    for (int s = 2; s <= 4; ++s) EXPECT_TRUE(client[s]->written.empty());
    net.onHold = 1, net.holdKind = 1;
    net.sendRecord(record(CHATMSG, ndAll), nullptr);
    EXPECT_EQ(net.holdCache.count, 0);
    // Nor without a role.
    TNetz idle;
    EXPECT_FALSE(idle.sendRecord(record(CHATMSG, ndReply), client[2]));
}

TEST_F(Streams, TheHostRenewsASeatsTrafficTickAtEveryReadEvent) {
    host();
    net.resetSeats();
    clock.advance(700);
    client[3]->arrive(slice(wire(record(CHATMSG, ndHost)), 0, 10));
    readEvents(client[3], 1);
    EXPECT_EQ(net.seats[3].lastTraffic, 1700u) << "a part of a record renews it too";
    EXPECT_EQ(net.seats[2].lastTraffic, 1000u);
    clock.advance(50);
    readEvents(client[4], 1);
    EXPECT_EQ(net.seats[4].lastTraffic, 1750u) << "so does an event that finds nothing";
}

}  // namespace
