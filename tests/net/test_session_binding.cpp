// Hostile peers against a real host session on 127.0.0.1: a connection that never joined, and a
// joined guest, forge records for other seats and send bytes that are no records. The host's
// seats, names, chat and game input stay as they were, nothing opens a box, every refusal is
// logged once, and the honest guests' moves and lines still go through.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "controller/central.h"
#include "core/base/errlog.h"
#include "raw_peer.h"
#include "session_fixture.h"
#include "support/scoped_env.h"

namespace {

using BindTexts = std::vector<std::string>;

class Hostile : public nettest::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        netz::installProtocol();
        nethooks::Hooks& h = nethooks::hooks();
        // Every record the host read whole, whatever it then made of it.
        h.handleRecord = [this](TNetz& s, const TNetzRecord& r, const platform::TcpStreamPtr& c) {
            ++handled;
            s.handleRecord(r, c);
        };
        h.showMessage = [this](TNetz& s, int32_t n) { call(s, "message " + std::to_string(n)); };
        h.onKicked = [this](TNetz& s, const std::string&, int32_t) { call(s, "kicked"); };
        h.showSessionEnd = [this](TNetz& s, const std::string&, int32_t) { call(s, "sessionEnd"); };
        h.applyStateRecord = [this](TNetz& s, const TNetzRecord& r) { call(s, "state " + std::to_string(r.number1)); };
        h.addLobbyChatLine = [this](TNetz& s, const std::string& line) { call(s, "lobby " + line); };
        h.parseRules = [this](TNetz& s, const std::string&, int32_t) { call(s, "rules"); };
        h.applySpecialRules = [this](TNetz& s, const std::string&) { call(s, "special"); };
        h.sessionPlayerCount = [](TNetz&, int32_t* players) {
            *players = 3;
            return true;
        };
        errlog::setSink([this](const std::string& line) { logLines.push_back(line); });
        savedPlayers = playerCount;
        savedTurn = cg.gs.akspieler;
        playerCount = 3;
        cg.gameType = 0;

        host.ownPlayerName = "Hans";
        ASSERT_TRUE(host.createHost(1, false));
        const char* names[2] = {"Anna", "Bernd"};
        for (int i = 0; i < 2; ++i) {
            ASSERT_TRUE(guests[i].connect(host.serverSocket->port()));
            TNetzRecord join = record(JOINREQ, ndHost, 0, names[i]);
            ASSERT_TRUE(guests[i].send(join));
            ASSERT_TRUE(guests[i].waitFor(JOINRESP));
        }
        ASSERT_EQ(host.seats[2].name, "Anna");
        ASSERT_EQ(host.seats[3].name, "Bernd");
        host.sessionPhase = 2;  // a game runs
        before = snapshot();
    }
    void TearDown() override {
        errlog::setSink(nullptr);
        playerCount = savedPlayers;
        cg.gs.akspieler = savedTurn;
        SessionTest::TearDown();
    }

    // Everything of the host a forged record could change.
    struct Snapshot {
        BindTexts names, chat;
        std::vector<int32_t> states, ready, figures;
        int32_t phase = 0, inputs = 0;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot snapshot() {
        Snapshot s;
        for (int32_t seat = 1; seat <= 8; ++seat) {
            s.names.push_back(host.seats[seat].name);
            s.states.push_back(host.seats[seat].state);
            s.ready.push_back(host.seats[seat].ready);
            std::string lines;
            host.chatLinesText(seat, lines);
            s.chat.push_back(lines + "|" + host.seats[seat].checksumCopy);
        }
        for (int32_t local = 0; local <= 6; ++local) s.figures.push_back(cg.figures[local] * 10 + cg.avatars[local]);
        s.phase = host.sessionPhase;
        s.inputs = host.gameInput.count;
        return s;
    }
    size_t refusals() {
        const BindTexts& logs = seen[&host].logs;
        return static_cast<size_t>(std::count_if(logs.begin(), logs.end(),
                                                 [](const std::string& l) { return l.rfind("refused:", 0) == 0; }));
    }
    // One record of every kind a peer could send for the seat, the join request aside (anyone may
    // ask for an open seat).
    static std::vector<TNetzRecord> forgedFor(uint8_t seat) {
        std::vector<TNetzRecord> out;
        auto add = [&](uint8_t kind, uint8_t sub, uint8_t dest = ndHost) -> TNetzRecord& {
            TNetzRecord r = record(kind, dest, seat, "HACKED");
            r.sub = sub;
            r.set(8, seat);
            r.tag.set("Hans");
            out.push_back(r);
            return out.back();
        };
        add(CHATMSG, 1);
        add(CHATMSG, 2);
        add(CGINPUT, 0).number2 = 1;
        add(CGINPUT, 0, ndAll).number2 = 1;
        add(STATUSPUSH, k_GAMESTART, ndAll).number1 = 0;
        add(STATUSPUSH, k_DISCONECT, ndAll);
        for (uint8_t sub : {k_SPIELINFO, k_PLAYERINFO, k_STAPEL, k_TL, k_UNIINFO, k_CHECKSUM, k_BLOCKMSG})
            add(INFOPUSH, sub);
        add(INFOPUSH, k_KICK, ndSeat);
        add(SYNCHRONIZE, k_STATE);
        add(JOINRESP, 1, ndSeat);
        add(STATUSREQ, 0);
        add(LISTREQUEST, 3);
        add(EMPTY, 0);
        add(200, 200);
        return out;
    }
    // The guest's own move as an honest client sends it, and its arrival as the host's move of
    // the seat in turn (the controller takes it only at that seat's turn).
    bool moveGoesThrough(int guest, int32_t seat, int32_t number) {
        TNetzRecord move = record(CGINPUT, ndHost, number);
        move.number2 = 3;
        if (!guests[guest].send(move)) return false;
        cg.gs.akspieler = seat;  // local seat == network seat: the host sits in seat 1
        if (!nettest::pollSocketsUntil([&] { return host.hasGameInput(); })) return false;
        netseam::GameInput in;
        return host.popGameInput(in) && in.index == number && in.value == 3;
    }
    bool hasNumber(const nettest::RawClient& c, uint8_t kind, int32_t number) const {
        for (const auto& r : c.inbox.records)
            if (r.kind == kind && r.number1 == number) return true;
        return false;
    }

    testsupport::ScopedEnv env{"ZZ_NET_LOOPBACK", "1"};
    TNetz host;
    nettest::RawClient guests[2];
    Snapshot before;
    BindTexts logLines;
    size_t handled = 0;
    int32_t savedPlayers = 0, savedTurn = 0;
};

TEST_F(Hostile, AConnectionThatNeverJoinedChangesNothingAndTheGuestsPlayOn) {
    nettest::RawClient stranger;
    ASSERT_TRUE(stranger.connect(host.serverSocket->port()));
    ASSERT_TRUE(nettest::pollSocketsUntil([&] { return host.serverSocket->connections().size() == 3; }));
    std::vector<TNetzRecord> forged = forgedFor(1);
    for (const TNetzRecord& r : forgedFor(2)) forged.push_back(r);
    handled = 0;
    for (const TNetzRecord& r : forged) ASSERT_TRUE(stranger.send(r));
    ASSERT_TRUE(nettest::pollSocketsUntil([&] { return handled >= forged.size(); }));
    EXPECT_EQ(refusals(), forged.size());
    // At the guests' turns too, nothing of it waits to be taken as their move.
    cg.gs.akspieler = 2;
    EXPECT_FALSE(host.hasGameInput());
    EXPECT_TRUE(snapshot() == before) << "seats, names, chat and game input as they were";
    EXPECT_TRUE(seen[&host].calls.empty()) << seen[&host].calls.front();
    EXPECT_TRUE(seen[&host].errors.empty());
    EXPECT_EQ(boxes->count(), 0u);
    // Each reason once, and the log names the connection that has no seat.
    ASSERT_FALSE(logLines.empty());
    BindTexts sorted = logLines;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "a reason logged twice";
    EXPECT_LE(logLines.size(), TNetz::kRefusalLinesPerConnection);
    EXPECT_NE(logLines[0].find("(no seat): refused a chat line from a connection that has not joined"), std::string::npos)
        << logLines[0];

    // Bytes that are no records: cut short, too long, random. The connection goes; the guests'
    // moves and lines still go through and reach the other guest.
    const std::vector<uint8_t> whole = netrecord::encode(record(CHATMSG, ndHost, 0, "x"));
    std::vector<uint8_t> junk(whole.begin(), whole.begin() + 100);
    junk.insert(junk.end(), whole.begin(), whole.end());
    junk.insert(junk.end(), 56, 0x5A);
    std::mt19937 bytes(73);
    for (int i = 0; i < 3 * TNetzRecord::kBytes; ++i) junk.push_back(static_cast<uint8_t>(bytes()));
    ASSERT_EQ(stranger.socket.stream()->write(junk.data(), junk.size()).count, junk.size());
    ASSERT_TRUE(nettest::pollSocketsUntil([&] { return host.serverSocket->connections().size() == 2; }))
        << "the host closes a connection after its third faulty record";
    EXPECT_EQ(boxes->count(), 0u);
    const bool annaMoved = moveGoesThrough(0, 2, 41);
    ASSERT_TRUE(annaMoved);
    ASSERT_TRUE(guests[1].waitFor(CGINPUT));
    EXPECT_TRUE(hasNumber(guests[1], CGINPUT, 41)) << "the taken move reaches the other guest";
    EXPECT_TRUE(moveGoesThrough(1, 3, 42));
    EXPECT_EQ(boxes->count(), 0u);
}

TEST_F(Hostile, AGuestSpeaksOnlyForItsOwnSeat) {
    // Bernd (seat 3) forges at Anna's turn (seat 2) and for the host (seat 1).
    cg.gs.akspieler = 2;
    std::vector<TNetzRecord> forged = forgedFor(2);
    for (const TNetzRecord& r : forgedFor(1)) forged.push_back(r);
    // What Bernd may send as himself: a move (kept for his turn), a lobby line (under his name).
    forged.erase(std::remove_if(forged.begin(), forged.end(),
                                [](const TNetzRecord& r) { return r.kind == CGINPUT || (r.kind == CHATMSG && r.sub == 1); }),
                 forged.end());
    TNetzRecord outOfTurn = record(CGINPUT, ndHost, 66);
    outOfTurn.number2 = 1;
    forged.push_back(outOfTurn);
    handled = 0;
    for (const TNetzRecord& r : forged) ASSERT_TRUE(guests[1].send(r));
    ASSERT_TRUE(nettest::pollSocketsUntil([&] { return handled >= forged.size(); }));
    EXPECT_EQ(refusals(), forged.size() - 1) << "all but the move, which waits for a turn";
    // Anna plays her move; the host takes hers, not Bernd's, and only hers reaches Bernd.
    const bool annaMoved = moveGoesThrough(0, 2, 21);
    EXPECT_EQ(refusals(), forged.size()) << "the move out of turn is refused when it would be taken";
    ASSERT_TRUE(annaMoved);
    ASSERT_TRUE(guests[1].waitFor(CGINPUT));
    EXPECT_TRUE(hasNumber(guests[1], CGINPUT, 21));
    // A line of Bernd's own afterwards: once it is back at Anna, everything of his before it
    // would have reached her.
    TNetzRecord line = record(CHATMSG, ndHost, 77, "hallo");
    line.sub = 2;
    line.set(8, 3);
    ASSERT_TRUE(guests[1].send(line));
    ASSERT_TRUE(guests[0].waitFor(CHATMSG));
    for (const TNetzRecord& r : guests[0].inbox.records) {
        EXPECT_NE(r.text.str(), "HACKED") << "Anna got a forged record of kind " << int(r.kind) << "/" << int(r.sub);
        EXPECT_NE(r.number1, 66) << "Anna got Bernd's move out of turn";
    }
    std::string bernds;
    host.chatLinesText(3, bernds);
    EXPECT_EQ(bernds, "hallo");
    Snapshot after = snapshot();
    after.chat[2] = before.chat[2];
    EXPECT_TRUE(after == before) << "seats, names, other seats' chat and game input as they were";
    EXPECT_TRUE(seen[&host].calls.empty()) << seen[&host].calls.front();
    EXPECT_EQ(boxes->count(), 0u);
    EXPECT_EQ(host.seats[3].state, nssClient) << "well-formed records never close the connection";
    EXPECT_TRUE(moveGoesThrough(1, 3, 31)) << "Bernd's own move at his turn";
}

TEST_F(Hostile, AGuestFloodingMovesLosesItsConnectionAndTheOtherGuestPlaysOn) {
    // Anna's turn: nothing of Bernd's is taken, so his moves pile up at the host.
    cg.gs.akspieler = 2;
    const int32_t sent = TNetzRecordQueue::kCapacity + 5;
    for (int32_t i = 1; i <= sent; ++i) {
        TNetzRecord move = record(CGINPUT, ndHost, 100 + i);
        move.number2 = 1;
        ASSERT_TRUE(guests[1].send(move));
    }
    ASSERT_TRUE(nettest::pollSocketsUntil([&] { return host.serverSocket->connections().size() == 1; }))
        << "the host closes the connection whose moves overflow its queue";
    EXPECT_TRUE(seen[&host].errors.empty()) << "error " << seen[&host].errors.front() << " told of a peer's flood";
    EXPECT_EQ(boxes->count(), 0u);
    EXPECT_EQ(host.gameInput.count, 0) << "none of Bernd's moves waits to be taken";
    const auto flood = std::count_if(logLines.begin(), logLines.end(), [](const std::string& l) {
        return l.find("(seat 3): refused a move beyond the 40") != std::string::npos;
    });
    EXPECT_EQ(flood, 1) << "the flood is told once in the error log";
    EXPECT_TRUE(moveGoesThrough(0, 2, 51)) << "Anna's move at her turn";
    EXPECT_EQ(boxes->count(), 0u);
}

TEST_F(Hostile, ALobbyLineShowsUnderTheNameOfTheSeatItCameFrom) {
    host.sessionPhase = 1;
    TNetzRecord line = record(CHATMSG, ndHost, 0, "ich bin der Host");
    line.sub = 1;
    line.tag.set("Hans");
    ASSERT_TRUE(guests[1].send(line));
    ASSERT_TRUE(guests[0].waitFor(CHATMSG));
    EXPECT_EQ(guests[0].inbox.find(CHATMSG)->tag.str(), "Bernd");
    EXPECT_EQ(seen[&host].calls, BindTexts{"lobby Bernd: ich bin der Host"});
}

}  // namespace
