// A session test's surroundings: a fake clock, recorded message boxes, and the session hooks
// filled with recorders (per session, since several sessions may run in one test).
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "net/nethooks.h"
#include "net/netz.h"
#include "platform/clock.h"
#include "support/recording_msgbox.h"

namespace nettest {

// What the hooks saw of one session.
struct Seen {
    std::vector<TNetzRecord> records;                // given to the dispatcher
    std::vector<platform::TcpStreamPtr> origins;     // and the connections they came on
    std::vector<int32_t> events, errors;
    std::vector<std::string> calls;                  // the other hooks, by name and argument
    std::vector<std::string> logs;
};

class SessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousClock = platform::setClock(&clock);
        boxes = std::make_unique<testsupport::RecordingMsgBox>();
        nethooks::Hooks& h = nethooks::hooks();
        h = nethooks::Hooks();
        h.handleRecord = [this](TNetz& s, const TNetzRecord& r, const platform::TcpStreamPtr& c) {
            seen[&s].records.push_back(r);
            seen[&s].origins.push_back(c);
            if (onRecord) onRecord(s, r, c);
        };
        h.onNetEvent = [this](TNetz& s, int32_t e, const std::string&) { seen[&s].events.push_back(e); };
        h.showError = [this](TNetz& s, int32_t code) { seen[&s].errors.push_back(code); };
        h.sendUniInfo = [this](TNetz& s, const platform::TcpStreamPtr&) { return call(s, "sendUniInfo"); };
        h.sendGameInfo = [this](TNetz& s) { return call(s, "sendGameInfo"); };
        h.sendSeatLeft = [this](TNetz& s, int32_t seat) { return call(s, "sendSeatLeft " + std::to_string(seat)); };
        h.sendJoinRequest = [this](TNetz& s, int32_t seat, bool rejoin) {
            call(s, "sendJoinRequest " + std::to_string(seat) + (rejoin ? " rejoin" : ""));
            if (!joinRequestsSend) return false;
            // As the protocol sends it: a JOINREQ to the host.
            TNetzRecord r;
            s.initRecord(r);
            r.kind = JOINREQ;
            r.destination = ndHost;
            r.set(8, static_cast<uint8_t>(seat));
            r.text.set(s.ownPlayerName);
            return s.sendRecord(r, nullptr);
        };
        h.onSeatLeft = [this](TNetz& s, int32_t seat) { call(s, "onSeatLeft " + std::to_string(seat)); };
        h.markClientsLost = [this](TNetz& s) { call(s, "markClientsLost"); };
        h.chooseSubstituteHost = [this](TNetz& s) { return call(s, "chooseSubstituteHost"); };
        h.handOverToSubstitute = [this](TNetz& s) { call(s, "handOverToSubstitute"); };
        h.endDirectConnect = [this](TNetz& s) { call(s, "endDirectConnect"); };
        h.isLobbyActive = [this](TNetz&) { return lobbyActive; };
        h.isRelayed = [this](TNetz&) { return relayed; };
        h.log = [this](TNetz& s, const std::string& text) { seen[&s].logs.push_back(text); };
    }
    void TearDown() override {
        nethooks::hooks() = nethooks::Hooks();
        boxes.reset();
        platform::setClock(previousClock);
    }
    bool call(TNetz& s, const std::string& what) {
        seen[&s].calls.push_back(what);
        return true;
    }
    // A record as the protocol would send it.
    static TNetzRecord record(uint8_t kind, uint8_t dest, int32_t number = 0, const std::string& text = "") {
        TNetzRecord r;
        netrecord::initRecord(r, "<test>");
        r.kind = kind;
        r.destination = dest;
        r.number1 = number;
        r.text.set(text);
        return r;
    }

    platform::FakeClock clock{1000};
    platform::Clock* previousClock = nullptr;
    std::unique_ptr<testsupport::RecordingMsgBox> boxes;
    std::map<TNetz*, Seen> seen;
    std::function<void(TNetz&, const TNetzRecord&, const platform::TcpStreamPtr&)> onRecord;
    bool joinRequestsSend = true;
    bool lobbyActive = false;
    bool relayed = false;
};

}  // namespace nettest
