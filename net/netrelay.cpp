#include "net/netrelay.h"

#include "controller/central.h"
#include "core/base/gameid.h"
#include "core/base/numeric.h"
#include "core/table/envparam.h"
#include "net/httpserver.h"
#include "net/netevents.h"
#include "net/nethooks.h"
#include "net/netrules.h"
#include "net/netz.h"

namespace netgame {

namespace {

LobbySteps steps;

// A byte of the record as the relay means it: a signed value, negative for "keep yours".
int32_t signedByte(const TNetzRecord& r, int32_t at) { return static_cast<int8_t>(r.at(at)); }

bool within(int32_t v, int32_t low, int32_t high) { return v >= low && v <= high; }

}  // namespace

bool isRelayedSession() {
    const THTTPServer* lobbyClient = lobby::client();
    return cg.internetGame != 0 && lobbyClient && lobbyClient->serverKind == 3;
}

void applyServerSpeeds(TNetz&, const TNetzRecord& r) {
    // 1. The settings. The relay may send any byte; the tables behind speed and display time have
    // six entries and the poker pace three, so a value outside them keeps the player's setting.
    const int32_t speed = signedByte(r, 11), shown = signedByte(r, 12), dealing = signedByte(r, 13),
                  pokerPace = signedByte(r, 14);
    if (within(speed, 1, 6)) envParam.speed = speed;
    if (within(shown, 1, 6)) envParam.displayTime = shown;
    if (within(dealing, 1, 2)) envParam.dealMode = dealing;
    if (within(pokerPace, 1, 3)) cg.gs.poker.speed = pokerPace;
    // 2. The flights and delays follow the relay's own tables.
    if (r.at(15) != 1) return;
    static constexpr int32_t kSteps[6] = {5, 10, 16, 22, 28, 44};
    static constexpr int32_t kShort[6] = {1600, 1200, 800, 500, 140, 20};
    static constexpr int32_t kLong[6] = {2800, 1700, 1000, 620, 400, 50};
    if (within(envParam.speed, 1, 6)) envParam.animationSteps = kSteps[envParam.speed - 1];
    if (within(envParam.displayTime, 1, 6)) {
        envParam.shortDelay = kShort[envParam.displayTime - 1];
        envParam.longDelay = kLong[envParam.displayTime - 1];
        if (cg.gameType == gameid::kPoker && envParam.displayTime == 4) {
            envParam.shortDelay = numeric::round32(envParam.shortDelay * 1.45);
            envParam.longDelay = numeric::round32(envParam.longDelay * 1.45);
        }
    }
}

void setLobbySteps(const LobbySteps& s) { steps = s; }
const LobbySteps& lobbySteps() { return steps; }

void lobbyStepBack(TNetz&) {
    THTTPServer* l = lobby::client();
    if (!l) return;
    l->state = l->previousState;
    if (l->state < lsConnecting || l->state == lsError) return;
    l->roomList.count = 0;
    if (steps.showRooms) steps.showRooms(false);
}

void lobbyLeave(TNetz&, int32_t how) {
    THTTPServer* l = lobby::client();
    if (!l) return;
    if (l->isActive()) {
        switch (how) {
            case 1:
                if (steps.disconnect) steps.disconnect(false, std::string());
                break;
            case 2:
                if (steps.goBack) steps.goBack();
                break;
            case 3:
                if (steps.disconnect) steps.disconnect(false, "Internetspiel starten..");
                break;
            default:
                break;
        }
        return;
    }
    // Back from a relayed game: the lobby left its server when the game was joined, and its step
    // back from "not connected" returns to the room's games.
    if (how != 2) return;
    l->state = lsNotConnected;
    if (steps.goBack) steps.goBack();
}

void installRelay() {
    nethooks::Hooks& h = nethooks::hooks();
    h.isRelayed = [](TNetz&) { return isRelayedSession(); };
    h.serverPortDigit = [](TNetz&) {
        const THTTPServer* l = lobby::client();
        return l ? l->portDigit : 0;
    };
    h.applyServerSpeeds = [](TNetz& s, const TNetzRecord& r) { applyServerSpeeds(s, r); };
    if (!h.isLobbyActive)
        h.isLobbyActive = [](TNetz&) {
            const THTTPServer* l = lobby::client();
            return l && l->isActive();
        };
    if (!h.lobbyStepBack) h.lobbyStepBack = [](TNetz& s) { lobbyStepBack(s); };
    if (!h.lobbyLeave) h.lobbyLeave = [](TNetz& s, int32_t how) { lobbyLeave(s, how); };
    if (!h.leaveLobby) h.leaveLobby = [](TNetz& s, int32_t how) { leaveLobby(s, how); };
    // The chosen server's room letters rule the session screen of an internet game.
    setRoomLetters([] {
        const THTTPServer* l = lobby::client();
        return cg.internetGame != 0 && l ? l->flagLetters : std::string();
    });
}

}  // namespace netgame
