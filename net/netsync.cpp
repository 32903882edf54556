#include "net/netsync.h"

#include "controller/central.h"
#include "controller/netgame.h"
#include "core/base/gameid.h"
#include "core/base/textseam.h"
#include "core/cards/skat.h"
#include "framework/ozkapp.h"
#include "net/netglue.h"
#include "net/nethooks.h"
#include "net/netz.h"
#include "platform/clock.h"
#include "platform/socket.h"

namespace netgame {

namespace {

SyncServices services;

bool validSeat(int32_t seat) { return seat >= 1 && seat <= 8; }

bool runFrame() {
    if (services.runFrame) return services.runFrame();
    if (TOZKFramework* app = ozk::instance()) return app->runFrame(1) && !app->isQuitRequested();
    platform::pollSockets();
    return true;
}

void showMessage(int32_t number, const std::string& first, const std::string& last) {
    if (services.showMessage) {
        services.showMessage(number, first, last);
        return;
    }
    if (TOZKFramework* app = ozk::instance()) app->showMessageById(number, first, std::string(), std::string(), last);
}

void skipSwap() {
    if (services.skipSwap) {
        services.skipSwap();
        return;
    }
    if (auto* app = dynamic_cast<TOZKApplication*>(ozk::instance())) app->skipSwap = 1;
}

bool active(const TNetz& s) { return s.isNetworkGame() && !s.sessionEnded; }

// Local seat 1 is lost in the game, or not in play at all.
bool ownSeatOut(const TNetz& s) {
    return s.sessionPhase == 2 && s.isSeatLost(1, false, false);
}

// The checksum copy of a seat starts with the own round number.
bool sameRound(const std::string& own, const std::string& copy) {
    const size_t n = own.size() >= 2 && own[1] == '_' ? 2 : 3;
    return copy.substr(0, n) == own.substr(0, n);
}

}  // namespace

void setSyncServices(const SyncServices& s) { services = s; }

bool runSyncFrame() { return runFrame(); }

std::string buildChecksum() {
    std::string text = std::to_string(cg.gs.gamesPlayed) + "_" + std::to_string(toNetworkSeat(cg.gs.akspieler));
    if (cg.gameType == gameid::kSkat) text += std::to_string(toNetworkSeat(cg.gs.skat.dealer));
    if (cg.gameType == gameid::kDoppelkopf || cg.gameType == gameid::kSchafkopf)
        text += std::to_string(toNetworkSeat(cg.gs.startPlayer));
    text += "_";
    for (int32_t seat = 1; seat <= cg.playerCount && seat <= 8; ++seat) {
        const int32_t local = toLocalSeat(seat);
        text += std::to_string(local >= 0 && local <= 6 ? cg.gs.seatTotals[local] : 0);
    }
    return text;
}

void clearRoundFlags(TNetz& s) {
    for (int32_t seat = 1; seat <= 8; ++seat) s.seats[seat].roundEnded = -1;
}

void updateSeatSyncMarks(TNetz& s) {
    bool all = true;
    for (int32_t seat = 1; seat <= 8; ++seat) {
        TNetzSeat& rec = s.seats[seat];
        if (rec.state != nssClient && rec.state != nssHost) continue;
        const bool round = sameRound(s.ownChecksum, rec.checksumCopy);
        if (seat == s.ownSeat) {
            rec.roundEnded = s.ownRoundEnded;
            if (s.ownRoundEnded != 1) all = false;
            continue;
        }
        // Any other seat, in play or lost in the game, agrees once it reported the end of the
        // same round.
        all = all && rec.roundEnded == 1 && round;
    }
    if (s.isActingHost() && all && !s.isOnHold()) s.allAgree = 1;
}

void applyStateRecord(TNetz& s, const TNetzRecord& record) {
    const int32_t seat = record.number1;
    if (!validSeat(seat)) return;
    TNetzSeat& rec = s.seats[seat];
    rec.roundEnded = record.at(8 + seat);
    rec.goOn = record.at(17 + seat);
    rec.checksumCopy = record.text.str().substr(0, 32);
    if (s.isActingHost()) {
        updateSeatSyncMarks(s);
        return;
    }
    if (seat == s.firstConnectedSeat() && s.ownRoundEnded == 1 && rec.roundEnded == s.ownRoundEnded && rec.goOn)
        s.allAgree = 1;
}

void roundTransfer(TNetz& s, int32_t) {
    // 1. Nothing known yet.
    s.allAgree = 0;
    clearRoundFlags(s);
    s.inTransfer = 1;
    // 2. Passes until everybody agrees (or the session or the program ends).
    const uint32_t passTime = cg.internetGame ? 450 : 280;
    bool quit = false;
    for (int32_t pass = 1;; ++pass) {
        if (ownSeatOut(s)) s.ownRoundEnded = 1;
        if (pass == 1 || pass % 5 == 0) s.sendState(0);
        updateSeatSyncMarks(s);
        const uint32_t start = platform::ticks();
        while (platform::ticks() - start < passTime && !s.allAgree && active(s)) {
            if (!runFrame()) {
                quit = true;
                break;
            }
        }
        if (s.allAgree && !s.isOnHold()) break;
        if (quit || !active(s)) break;
    }
    // 3. and 4. The acting host deals and sends the stock, then its go-on.
    s.inTransfer = 0;
    if (active(s)) {
        if (s.isActingHost()) {
            makeDeckForGame();
            s.sendPile(pileStock);
            s.sendState(1);
        } else {
            s.ownRoundEnded = 0;
            s.allAgree = 0;
            s.sendState(0);
        }
    }
    s.ownRoundEnded = 0;
    s.allAgree = 0;
}

void compareChecksums(TNetz& s) {
    if (cg.gs.gamesPlayed < 1 || !validSeat(s.ownSeat) || s.seats[s.ownSeat].state != nssHost) return;
    const std::string own = s.seats[s.ownSeat].checksumCopy;
    std::string listing = "Eigene: " + own + "\r";
    int32_t differing = 0;
    for (int32_t seat = 1; seat <= 8; ++seat) {
        if (seat == s.ownSeat || s.seats[seat].state != nssClient) continue;
        listing += s.seats[seat].name + ": " + s.seats[seat].checksumCopy + "\r";
        if (s.seats[seat].checksumCopy != own) ++differing;
    }
    const bool quitAsked = ozk::instance() && ozk::instance()->isQuitRequested();
    if (active(s) && !quitAsked && differing > 0) {
        s.sendBlockMsg();
        showMessage(30, std::to_string(differing), listing);
    }
}

void refuseGameInput(TNetz& s, const std::string& why) {
    s.log("move refused: " + why);
    if (!active(s)) return;
    s.sendBlockMsg();
    showMessage(30, "1", why);
    nethooks::Hooks& h = nethooks::hooks();
    s.endedByFailure = 1;
    if (h.markClientsLost) h.markClientsLost(s);
    s.sessionEnded = 1;
    if (h.setContinueCaption) h.setContinueCaption(s, 2, textseam::getFragment("f_ende"));
    if (h.showResultDialog) h.showResultDialog(s);
}

void endRoundSync(TNetz& s, bool ready, int32_t phase) {
    // 1. Outside a network game the deal is at once.
    if (!s.isNetworkGame() && !s.closedAtMatchEnd) {
        makeDeckForGame();
    } else {
        // 2. The own round is over.
        if (phase == 0 && (ready || ownSeatOut(s))) s.ownRoundEnded = 1;
        // 3. The checksum, the transfer, the comparison.
        if (s.isNetworkGame() || s.closedAtMatchEnd) {
            s.ownChecksum = buildChecksum();
            if (validSeat(s.ownSeat)) s.seats[s.ownSeat].checksumCopy = s.ownChecksum.substr(0, 32);
            roundTransfer(s, 1);
            s.ownRoundEnded = 0;
            compareChecksums(s);
        }
    }
    // 4. A fresh controller for the game the stock was dealt for; the melds stay as marked.
    if (phase == 0 && active(s) && !s.endedByFailure) {
        const uint8_t melds = cg.gs.meldsDirty;
        cg.resetForNewGame();
        cg.gs.meldsDirty = melds;
    }
    skipSwap();
}

void build52CardDeck(THand64& deck) { central::deck52(deck); }

void onStockReceived(TNetz& s, const std::string& pileText) {
    (void)s;
    makeDeckForGame();
    decodePile(pileStock, pileText);
}

void installSync() {
    nethooks::Hooks& h = nethooks::hooks();
    h.applyStateRecord = [](TNetz& s, const TNetzRecord& r) { applyStateRecord(s, r); };
    auto before = h.onNetEvent;
    h.onNetEvent = [before](TNetz& s, int32_t event, const std::string& text) {
        if (event == 11) {
            onStockReceived(s, text);
            return;
        }
        if (before) before(s, event, text);
    };
    if (!h.showMessage) h.showMessage = [](TNetz&, int32_t number) { showMessage(number, std::string(), std::string()); };
}

}  // namespace netgame

void TNetz::endRoundSync(bool ready, int32_t phase) { netgame::endRoundSync(*this, ready, phase); }

void TNetz::refuseGameInput(const std::string& why) { netgame::refuseGameInput(*this, why); }
