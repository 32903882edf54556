// What the session's connections call of the network pieces built on top of them: the record
// dispatcher, the numbered events of the network glue, the session errors, the record writers of
// the protocol, the substitute host, the UDP listener and the lobby. Each entry stays empty until
// its piece fills it; an empty entry does nothing (a writer then reports that nothing was sent).
// Each entry is given the session that calls it (tests run several in one process).
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "net/netrecord.h"
#include "platform/socket.h"

class TNetz;

namespace nethooks {

struct Hooks {
    // The dispatcher of a whole received record with the connection it came on (TNetz.handleRecord).
    std::function<void(TNetz&, const TNetzRecord& record, const platform::TcpStreamPtr& connection)> handleRecord;
    // A numbered event of the network glue (netgame.onNetEvent) with its text.
    std::function<void(TNetz&, int32_t event, const std::string& text)> onNetEvent;
    // A session error by its code (TNetz.showError).
    std::function<void(TNetz&, int32_t code)> showError;
    // Record writers; each answers whether the send succeeded.
    std::function<bool(TNetz&, const platform::TcpStreamPtr& connection)> sendUniInfo;
    std::function<bool(TNetz&)> sendGameInfo;
    std::function<bool(TNetz&, int32_t networkSeat)> sendSeatLeft;
    std::function<bool(TNetz&, int32_t wantedSeat, bool rejoin)> sendJoinRequest;
    // A seat was lost (netgame.onSeatLeft), every client seat marked lost (netgame.markClientsLost).
    std::function<void(TNetz&, int32_t networkSeat)> onSeatLeft;
    std::function<void(TNetz&)> markClientsLost;
    // The substitute host: choose the next mark; the hand-over when a client lost its host.
    std::function<bool(TNetz&)> chooseSubstituteHost;
    std::function<void(TNetz&)> handOverToSubstitute;
    // LAN discovery's UDP listener as host; false with the reason when it failed.
    std::function<bool(TNetz&, std::string* error)> startUdpListener;
    std::function<bool(TNetz&, std::string* error)> stopUdpListener;
    // The lobby: its panel is active; its direct connection failed (THTTPServer.endDirectConnect).
    std::function<bool(TNetz&)> isLobbyActive;
    std::function<void(TNetz&)> endDirectConnect;
    // The session runs through a relay server (TNetz.isRelayed).
    std::function<bool(TNetz&)> isRelayed;
    // The lobby's private area is entered (its player names carry a tag).
    std::function<bool(TNetz&)> isPrivateArea;
    // The rules string of the session and the running game's special-rules text (false: the
    // game has none).
    std::function<std::string(TNetz&)> rulesString;
    std::function<bool(TNetz&, std::string* text)> specialRulesText;
    // A player joined or came back during the game: the score sheet shows the seats again.
    std::function<void(TNetz&)> refreshScoreSheet;
    // The session's trace line (the status text is rebuilt from it).
    std::function<void(TNetz&, const std::string& text)> log;
};

// The one table (empty at program start).
Hooks& hooks();

}  // namespace nethooks
