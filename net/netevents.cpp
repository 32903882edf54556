#include "net/netevents.h"

#include <algorithm>
#include <exception>

#include "controller/central.h"
#include "controller/panels/panelui.h"
#include "controller/panels/tablepanels.h"
#include "controller/results/resultsheet.h"
#include "core/base/appseam.h"
#include "core/base/gameid.h"
#include "core/base/numeric.h"
#include "core/base/textseam.h"
#include "core/table/envparam.h"
#include "framework/ozkrecords.h"
#include "games/drawdiscard/canasta.h"
#include "games/drawdiscard/romme.h"
#include "games/skat_doko/skat_1.h"
#include "games/tricks/schafkopf.h"
#include "net/httpserver.h"
#include "net/nethooks.h"
#include "net/netrelay.h"
#include "net/netsync.h"
#include "net/netz.h"
#include "platform/clock.h"

namespace netgame {

namespace {

nethooks::Hooks& H() { return nethooks::hooks(); }

bool validSeat(int32_t seat) { return seat >= 1 && seat <= 8; }

bool relayed(TNetz& s) { return H().isRelayed && H().isRelayed(s); }

// How long a relayed game waits for a running deal when a seat leaves.
constexpr uint32_t kSeatLeftWaitMs = 10050;

// Runs one step of a sequence that must go on whatever the step did.
template <class F>
void guarded(TNetz& s, const char* what, F&& step) {
    try {
        step();
    } catch (const std::exception& e) {
        s.log(std::string(what) + ": " + e.what());
    } catch (...) {
        s.log(std::string(what) + ": failed");
    }
}

// The value of a 1-based choice from a list of values; `otherwise` for any other choice.
int32_t pick(int32_t choice, std::initializer_list<int32_t> values, int32_t otherwise) {
    if (choice < 1 || choice > static_cast<int32_t>(values.size())) return otherwise;
    return *(values.begin() + (choice - 1));
}

bool in(int32_t v, std::initializer_list<int32_t> set) { return std::find(set.begin(), set.end(), v) != set.end(); }

void closeRulesDialogs(TNetz& s) {
    if (H().closeRulesDialogs) H().closeRulesDialogs(s);
}

void hideSessionScreen(TNetz& s) {
    if (H().hideSessionScreen) H().hideSessionScreen(s);
}

std::string sessionTitle(TNetz& s) { return H().sessionTitle ? H().sessionTitle(s) : std::string(); }

// The lost mark on a seat's name plate, unless the plate shows the mark of a seat that left for good.
void showLostMark(int32_t localSeat) {
    if (localSeat < 1 || localSeat > 10) return;
    const int32_t d = tablepanels::di_ipanel, e = tablepanels::hudPlateA[localSeat];
    TOZKElement* plate = panelui::element(d, e);
    if (!plate) return;
    if (plate->caption.str() == "\x04") return;
    panelui::setCaption(d, e, "\x01 ");
}

// --- The options of each game --------------------------------------------------------------------

void applyZibZib(const tUniRegelStruktur& r) {
    TZibZibOptions& o = cg.gs.zibzib.options;
    o.pointsLimit = pick(r.options[4], {50, 100, 150, 200, 250, 300, 500, 1000}, 99999);
    o.roundsLimit = r.limitValue == 0 ? 99999 : r.limitValue;
}

void applySkat(const tUniRegelStruktur& r) {
    TSkatOptions& o = cg.gs.skat.options;
    o = TSkatOptions();
    // A network match enters the highscore table of the international rules.
    o.ruleSet = 1;
    o.grandBase = 24;
    o.firstDealer = 1;
    o.gamesLimit = r.limitValue;
    const int32_t kontra = r.options[4];
    o.kontraRe = kontra >= 2 ? 1 : 0;
    o.kontraOnly = kontra == 2 ? 1 : 0;
    o.kontraAndRe = kontra == 3 ? 1 : 0;
    o.kontraFull = kontra == 4 ? 1 : 0;
    o.ramschWhenNobodyBids = r.options[5] == 2 ? 1 : 0;
    // Bock and Ramsch rounds: one round each after the chosen game ends.
    if (r.options[6] >= 2) {
        o.bockRamsch = 1;
        o.bockRounds = 3;
    }
    if (r.options[7] >= 2) {
        o.bockRamsch = 1;
        o.ramschRounds = 3;
        o.jacksMayBePushed = 1;
        o.jungfrau = 1;
        o.grandHand = 1;
        o.durchmarsch = 1;
        o.skatToMostPoints = 1;
    }
    for (int32_t option : {6, 7}) {
        switch (r.options[option]) {
            case 2: o.triggers[skat_1::kTriggerSixtyAll] = 1; break;
            case 3: o.triggers[skat_1::kTriggerKontraLost] = 1; break;
            case 4:
                o.triggers[skat_1::kTriggerGrandHandWon] = 1;
                o.triggers[skat_1::kTriggerGrandHandLost] = 1;
                break;
            case 5: o.triggers[skat_1::kTriggerOver100] = 1; break;
            default: break;
        }
    }
    switch (r.options[8]) {
        case 2: o.rum = 1; break;
        case 3: o.spitze = 1; break;
        case 4:
            o.grand20 = 1;
            o.grandBase = 20;
            break;
        default: break;
    }
}

void applySchwimmen(const tUniRegelStruktur& r) {
    TSchwimmenState& o = cg.gs.schwimmen;
    o.pointsLimit = pick(r.options[4], {3, 5, 10, 12, 15, 20, 25, 50}, 99999);
    o.roundsLimit = pick(r.options[3], {1, 2, 3, 5, 10, 15, 20, 50}, 99999);
    o.positiveScoring = r.options[5] == 1 ? 1 : 0;
    o.threeOfAKind = r.options[6] == 1 ? 1 : 0;
    o.swapAllAllowed = r.options[7] == 1 ? 1 : 0;
}

void applyRomme(const tUniRegelStruktur& r) {
    cg.gs.romme.variantGinRummy = 0;
    // A network Rommé plays the standard rules but for what the seats agreed.
    romme::defaultOptions(false);
    TRommeOptions& o = cg.gs.romme.options;
    o.pointsLimit = pick(r.options[3], {100, 300, 500, 750, 1000, 1500, 2000, 5000, 10000}, o.pointsLimit);
    o.positiveScoring = r.options[4] == 1 ? 1 : 0;
    if (r.options[5] >= 1 && r.options[5] <= 3) o.decks = r.options[5];
    // The three table rules are the bits of the sum the session screen's boxes give.
    const int32_t k = r.options[6];
    const bool bits = k >= 0 && k <= 7;
    o.aroundCorner = bits && (k & 4) ? 1 : 0;
    o.duplicateSuits = bits && (k & 2) ? 1 : 0;
    o.layOffOnOthers = bits && (k & 1) ? 1 : 0;
    o.minFirstMeld = pick(r.options[8], {0, 20, 25, 30, 35, 40}, o.minFirstMeld);
}

void applyGinRummy(const tUniRegelStruktur& r) {
    cg.gs.romme.variantGinRummy = 1;
    // Every table plays the standard Gin rules but for what the seats agreed; what a Rommé before
    // left in the shared option block (thirteen cards, two decks) would deal another game.
    romme::defaultOptions(true);
    TRommeOptions& o = cg.gs.romme.options;
    o.pointsLimit = pick(r.options[3], {20, 40, 60, 80, 100, 200, 300, 500, 1000}, o.pointsLimit);
    o.oklahoma = r.options[4] == 2 ? 1 : 0;
    o.layOffAtKnocker = r.options[5] == 2 ? 1 : 0;
    o.layOffOnGin = r.options[6] == 2 ? 1 : 0;
}

void applyCanasta(const tUniRegelStruktur& r) {
    // The standard rules are the network's: a random first dealer, no games limit, one card drawn,
    // the standard deal and the standard scoring values.
    canasta::defaultOptions();
    TCanastaState& o = cg.gs.can;
    o.pointsLimit = pick(r.options[3], {2500, 4000, 5000, 6000, 7500, 10000, 15000}, o.pointsLimit);
    o.teamPlay = r.options[4] == 2 ? 1 : 0;
    o.wildCanastas = r.options[5] == 2 ? 1 : 0;
    o.redThreesPositive = r.options[5] == 3 ? 1 : 0;
    o.negativeWithoutCanasta = r.options[5] == 4 ? 1 : 0;
    o.alwaysFrozen = r.options[5] == 5 ? 1 : 0;
    o.deckSets = r.options[6] == 2 ? 3 : 2;
    if (r.options[7] >= 1 && r.options[7] <= 6) o.nextDealer = r.options[7] + 1;
}

void applyDoppelkopf(const tUniRegelStruktur& r) {
    TDokoOptions& o = cg.gs.doppelkopf.options;
    o.pointsLimit = 0;
    o.roundsLimit = r.limitValue;
}

void applySchafkopf(const tUniRegelStruktur& r) {
    // The standard rules but for what the seats agreed.
    schafkopf::defaultOptions();
    TSchafkopfSettings& o = cg.gs.schafkopf.options;
    o.gamesLimit = r.limitValue;
    o.kontra = in(r.options[4], {2, 3}) ? 1 : 0;
    o.re = r.options[4] == 3 ? 1 : 0;
    o.tout = r.options[5] == 2 ? 1 : 0;
    o.farbgeier = in(r.options[6], {2, 4}) ? 1 : 0;
    o.farbwenz = in(r.options[6], {3, 4}) ? 1 : 0;
    o.bettel = in(r.options[7], {2, 4}) ? 1 : 0;
    o.sie = in(r.options[7], {3, 4}) ? 1 : 0;
    // "Stilles Solo": "Erlaubt" lets a Sauspiel call the declarer's own Ace (the silent solo),
    // "Nicht erlaubt" does not. The rules string always carries choice 1 here.
    o.ownAce = r.options[8] == 1 ? 1 : 0;
}

// --- Event 25 and 26 -----------------------------------------------------------------------------

void onSessionStep(TNetz& s) {
    // 0. The game the host started, now outside the connection's read.
    if (s.gameStartPending) {
        s.gameStartPending = 0;
        startNetworkGame(s);
    }
    // 1. A received turn timer starts when its seat is the one to move here.
    if (s.hasQueuedTimer() && cg.gs.akspieler != 1 && cg.gs.subState == 3) {
        int32_t seat = 0, tenths = 0;
        if (s.popTimer(seat, tenths)) {
            if (seat == cg.gs.akspieler)
                s.startTurnTimer(tenths * 100);
            else
                s.queueTimer(seat, tenths);
        }
    }
    // 2. The own name as it is typed on the session screen.
    std::string typed;
    if (validSeat(s.ownSeat) && H().focusedOwnName && H().focusedOwnName(s, &typed) &&
        typed != s.seats[s.ownSeat].name) {
        s.ownPlayerName = typed.substr(0, 20);
        s.seats[s.ownSeat].name = typed.substr(0, 20);
        if (H().refreshSessionScreen) H().refreshSessionScreen(s);
        s.sendPlayerInfo(false, 0);
    }
}

void onTurnWarning(TNetz& s, int32_t t) {
    // 1. Kept for the screens.
    s.turnAnnouncement = t;
    const bool gameRuns = ::gameMode != 0 && cg.gs.stepCounter != 99 && cg.gs.phase != 5;
    if (gameRuns) {
        // 2. The last seconds and the time up clear the table for the forced move. -1 is no
        // announcement at all: it must leave the player's dialogs alone.
        if ((t >= 0 && t < 4) || t == 100) {
            if (H().closeDialogsForTimeUp) H().closeDialogsForTimeUp(s);
            ::gameMode = 1;
            if (t == 100) {
                auto open = [&](int32_t which) { return H().isContinueOpen && H().isContinueOpen(s, which); };
                auto press = [&](int32_t which) {
                    if (H().activateContinue) H().activateContinue(s, which);
                };
                if (open(1))
                    press(1);
                else if (open(2))
                    press(2);
                else if (cg.gs.subState == 6 && cg.gs.stepCounter == 99)
                    press(1);
            }
        }
        return;
    }
    // 3. Between the games the continue button counts the time down.
    int32_t which = 1;
    if (H().isContinueOpen && H().isContinueOpen(s, 2) &&
        (!H().continueCaption || H().continueCaption(s, 2) != textseam::getFragment("f_dialog_ende")))
        which = 2;
    if (H().setContinueCaption) H().setContinueCaption(s, which, turnTimeCaption(s.turnTimeFraction()));
}

// Event 5's milliseconds; false for a text that is no positive number.
bool countdownMs(const std::string& text, int32_t& ms) {
    if (text.empty() || text.size() > 9) return false;
    int32_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    if (v <= 0) return false;
    ms = v;
    return true;
}

}  // namespace

// --- Events ----------------------------------------------------------------------------------------

void onNetEvent(TNetz& s, int32_t event, const std::string& text) {
    switch (event) {
        case kEventJoined:
            if (s.sessionPhase > 1) break;
            s.timerRunning = 0;
            s.countdownRunning = 0;
            if (H().pickRandomAvatar) H().pickRandomAvatar(s);
            if (H().clearScreenChat) H().clearScreenChat(s);
            if (H().showSessionScreenTitled) H().showSessionScreenTitled(s, sessionTitle(s));
            s.sendPlayerInfo(false, 0);
            break;
        case kEventSeatsChanged:
            if (s.sessionPhase == 1 && H().refreshSessionScreen) H().refreshSessionScreen(s);
            break;
        case kEventClosed:
            s.isHost = 0;
            s.isClient = 0;
            if (s.sessionPhase == 1) {
                closeRulesDialogs(s);
                hideSessionScreen(s);
            }
            if (!relayed(s)) s.sessionPhase = 0;
            break;
        case kEventGameStarted:
            s.gameStartPending = 1;
            break;
        case kEventCountdown: {
            if (text == "1") {
                s.countdownRunning = 0;
                break;
            }
            int32_t ms = 0;
            if (!countdownMs(text, ms)) {
                s.log("countdown: \"" + text + "\" ignored");
                break;
            }
            s.startCountdown(1, ms);
            closeRulesDialogs(s);
            break;
        }
        case kEventMatchEnded:
            closeRulesDialogs(s);
            if (!H().isSessionScreenShown || H().isSessionScreenShown(s)) hideSessionScreen(s);
            ::gameMode = 0;
            if (H().leaveNetworkGame) H().leaveNetworkGame(s);
            if (H().showStartScreen) H().showStartScreen(s);
            break;
        case kEventLobbyBack:
            if (H().lobbyStepBack) H().lobbyStepBack(s);
            break;
        case kEventStock:
            onStockReceived(s, text);
            break;
        case kEventFailure:
            if (::gameMode == 0) break;
            s.endedByFailure = 1;
            markClientsLost(s);
            if (H().showMessage) H().showMessage(s, 32);
            if (s.isNetworkGame()) s.sessionEnded = 1;
            if (H().setContinueCaption) H().setContinueCaption(s, 2, textseam::getFragment("f_ende"));
            if (H().showResultDialog) H().showResultDialog(s);
            break;
        case kEventStep:
            onSessionStep(s);
            break;
        case kEventTurnWarning: {
            int32_t t = -1;
            try {
                t = std::stoi(text);
            } catch (...) {
                break;
            }
            onTurnWarning(s, t);
            break;
        }
        default:
            // 12, 13, 27: notices nothing here acts on.
            break;
    }
}

std::string turnTimeCaption(float fractionLeft) {
    float f = fractionLeft;
    if (!(f >= 0.0f)) f = 0.0f;
    if (f > 1.0f) f = 1.0f;
    const int32_t code = 100 + numeric::round32(100.0 * f);
    return std::string(1, '\x18') + std::string(1, static_cast<char>(code)) + " " + textseam::getFragment("f_weiter3");
}

// --- The game's start ------------------------------------------------------------------------------

void startNetworkGame(TNetz& s) {
    // 1. The rules are settled; nobody needs to find this game any more.
    guarded(s, "start 1", [&] {
        closeRulesDialogs(s);
        if (!relayed(s) && H().stopUdpListener) {
            std::string why;
            H().stopUdpListener(s, &why);
        }
    });
    // 2. The lobby goes, the table's settings are read again, a new match begins.
    guarded(s, "start 2", [&] {
        s.countdownRunning = 0;
        leaveLobby(s, 3);
        if (H().loadEnvironment) H().loadEnvironment(s);
        cg.gs.gamesPlayed = 0;
        s.forgetMoves();
    });
    // 3. The agreed options.
    guarded(s, "start 3", [&] { applyNetOptions(s); });
    // 4. The session enters its game.
    guarded(s, "start 4", [&] {
        hideSessionScreen(s);
        if (H().closeMenusForGame) H().closeMenusForGame(s);
        s.sessionEnded = 0;
        s.endedByFailure = 0;
        s.allAgree = 0;
        s.ownRoundEnded = 0;
        s.clearTimerQueue();
        for (int32_t seat = 1; seat <= 8; ++seat) s.seats[seat].roundEnded = -1;
        ::gameMode = 1;
        s.sendGameStart(0);
    });
    // 5. The game.
    guarded(s, "start 5", [&] { cg.startGameById(cg.gameType, false, false); });
}

int32_t playersFromSeats(const TNetz& s) {
    for (int32_t seat = 1; seat <= 8; ++seat)
        if (s.seats[seat].state == nssClosed) return seat - 1;
    return 8;
}

void applyGameOptions(const tUniRegelStruktur& r) {
    switch (cg.gameType) {
        case gameid::kZibZib: applyZibZib(r); break;
        case gameid::kSkat: applySkat(r); break;
        case gameid::kSchwimmen: applySchwimmen(r); break;
        case gameid::kRomme: applyRomme(r); break;
        case gameid::kGinRummy: applyGinRummy(r); break;
        case gameid::kCanasta: applyCanasta(r); break;
        case gameid::kDoppelkopf: applyDoppelkopf(r); break;
        case gameid::kSchafkopf: applySchafkopf(r); break;
        default: break;
    }
}

void applyNetOptions(TNetz& s) {
    // 1. The own picture as the session screen shows it.
    if (H().ownPictureChoice) {
        const int32_t picture = H().ownPictureChoice(s);
        if (picture >= 1 && picture <= 10) cg.gs.seatSettings[1][1] = picture;
    }
    // 2. The game's options.
    applyGameOptions(s.currentRules);
    // 3. The players are the seats up to the first closed one.
    const int32_t players = playersFromSeats(s);
    cg.playerCount = players;
    ::playerCount = players;
    if (cg.gameType == gameid::kPoker) cg.gs.poker.smallBlindSeat = s.toLocalSeat(1);
    // 4. Who plays each seat here, and how well a computer plays it.
    int32_t computers = 0;
    for (int32_t seat = 1; seat <= players && seat <= 8; ++seat) {
        TNetzSeat& ns = s.seats[seat];
        const int32_t local = s.toLocalSeat(seat);
        if (local < 1 || local > 8) continue;
        uint8_t kind = kSeatComputer;
        switch (ns.state) {
            case nssComputer:
                ns.name = "Computer " + std::to_string(++computers);
                break;
            case nssClient:
            case nssHost:
                kind = seat == s.ownSeat ? kSeatLocalHuman : kSeatRemoteHuman;
                break;
            default:
                // An open seat nobody took plays as a computer; it is not seated.
                ns.name.clear();
                break;
        }
        cg.seats[local].kind = kind;
        if (kind == kSeatComputer && local <= 6 && ns.level >= 1 && ns.level <= 3)
            cg.gs.seatSettings[local][0] = ns.level;
        // 5. The names at the local seats.
        if (local <= 6) cg.playerNames[local].set(ns.name.substr(0, 100));
    }
    envParam.dealDirection = 1;
}

void applySeatCountRules(TNetz& s) {
    const RulesScreen& sc = screen();
    if (!sc.optionChoice) return;
    // Nothing chosen yet counts as the first choice, as the seats do.
    const int32_t players = leadingNumber(getNetOptionText(1, std::max(1, sc.optionChoice(1))));
    if (cg.gameType == gameid::kCanasta && s.isActingHost()) {
        const bool evenTeams = players > 2 && players % 2 == 0;
        if (!evenTeams && players > 2 && sc.setOptionChoice) sc.setOptionChoice(4, 1);
        if (H().enableOption) H().enableOption(s, 4, evenTeams);
    }
    if (cg.gameType == gameid::kRomme && !cg.gs.romme.variantGinRummy && players > 3 && sc.optionChoice(5) == 1 &&
        sc.setOptionChoice)
        sc.setOptionChoice(5, 2);
}

// --- Opening and closing ------------------------------------------------------------------------------

bool openHostedGame(TNetz& s, bool confirm) {
    (void)confirm;  // the lobby's game dialog was confirmed before this is called
    std::string typed;
    if (lobbySteps().typedGameName && lobbySteps().typedGameName(&typed)) s.gameName = typed.substr(0, 32);
    if (relayed(s)) return openRelayedGame(s);
    if (H().enableHostButton) H().enableHostButton(s, false);
    if (!s.createHost(1, false)) {
        closeSession(s);
        if (H().showMessage) H().showMessage(s, 38);
        return false;
    }
    s.countdownRunning = 0;
    if (validSeat(s.ownSeat)) s.seats[s.ownSeat].name = s.stripNameTag(s.ownPlayerName).substr(0, 20);
    if (H().pickRandomAvatar) H().pickRandomAvatar(s);
    if (H().showSessionScreenTitled) H().showSessionScreenTitled(s, sessionTitle(s));
    return true;
}

bool openRelayedGame(TNetz& s) {
    // The relay seats the one who opens a game like everyone else: as a client, asking for a new
    // game (game number -1) in the room.
    const THTTPServer* l = lobby::client();
    s.relayedGameNumber = -1;
    const bool portOk = l && l->port >= 1 && l->port <= 65535;
    if (!portOk || !s.createClient(static_cast<uint16_t>(l->port), l->serverAddress, false)) {
        if (H().showMessage) H().showMessage(s, 27);
        return false;
    }
    if (lobbySteps().disconnect) lobbySteps().disconnect(false, textseam::getFragment("f_einleiten"));
    s.countdownRunning = 0;
    if (validSeat(s.ownSeat)) s.seats[s.ownSeat].name = s.stripNameTag(s.ownPlayerName).substr(0, 20);
    if (H().pickRandomAvatar) H().pickRandomAvatar(s);
    if (H().showSessionScreenTitled) H().showSessionScreenTitled(s, sessionTitle(s));
    return true;
}

void closeSession(TNetz& s) {
    guarded(s, "close", [&] {
        if (s.isHost) {
            s.closeHost();
        } else if (s.isClient) {
            s.leaving = 1;
            s.closeClient();
        }
    });
}

void leaveLobby(TNetz& s, int32_t how) {
    s.countdownRunning = 0;
    const bool lobby = H().isLobbyActive && H().isLobbyActive(s);
    if (lobby || (relayed(s) && how == 2)) {
        if (H().lobbyLeave) H().lobbyLeave(s, how);
    }
}

// --- Seats that leave ---------------------------------------------------------------------------------

void onSeatLeft(TNetz& s, int32_t n) {
    // 1. A relayed game lets a deal or a game start under way run on first. The frames of this
    // wait do not step the game, so the phase may never move on: the wait ends after a while.
    if (relayed(s)) {
        const uint32_t start = platform::ticks();
        while ((cg.gs.phase == 1 || cg.gs.phase == 2) && s.isNetworkGameOrEnded() &&
               platform::ticks() - start < kSeatLeftWaitMs) {
            if (!runSyncFrame()) break;
        }
    }
    // 2. The own seat stays.
    if (!validSeat(n) || n == s.ownSeat) return;
    // 3. The seat is lost; a computer plays it at the level the seat kept.
    TNetzSeat& seat = s.seats[n];
    seat.state = nssDisconnect;
    seat.substituteMark = 0;
    const int32_t local = s.toLocalSeat(n);
    if (local >= 1 && local <= 6 && seat.level >= 1 && seat.level <= 3) cg.gs.seatSettings[local][0] = seat.level;
    // 4. Its name plate shows it.
    showLostMark(local);
    // 5. The score sheet shows the seats again.
    refreshScoreSheet(s);
}

void markClientsLost(TNetz& s) {
    for (int32_t n = 1; n <= 8; ++n) {
        if (n == s.ownSeat) continue;
        TNetzSeat& seat = s.seats[n];
        if (seat.state != nssClient && seat.state != nssHost) continue;
        seat.state = nssDisconnect;
        showLostMark(s.toLocalSeat(n));
    }
}

void onKicked(TNetz& s, const std::string& text, int32_t close) {
    (void)text;
    if (s.banned) return;
    s.banned = 1;
    if (s.sessionPhase <= 1) {
        if (cg.internetGame) {
            if (H().showLobbyScreen) H().showLobbyScreen(s);
        } else {
            hideSessionScreen(s);
            if (H().hideLanPanels) H().hideLanPanels(s);
        }
    } else if (close) {
        closeSession(s);
        if (H().showStartScreen) H().showStartScreen(s);
    }
    if (H().askMessage && H().askMessage(s, 39) && H().showHelpTopic) H().showHelpTopic(s, "eula");
}

void showSessionEnd(TNetz& s, const std::string& text, int32_t close) {
    auto box = [&] {
        if (H().messageBox) H().messageBox(s, text, sessionTitle(s));
    };
    if (s.sessionPhase >= 2) {
        if (!relayed(s)) return;
        box();
        if (close) {
            closeSession(s);
            if (H().showStartScreen) H().showStartScreen(s);
        }
        return;
    }
    if (!text.empty()) box();
    hideSessionScreen(s);
}

void refreshScoreSheet(TNetz& s) {
    if (H().isScoreSheetOpen && H().isScoreSheetOpen(s)) resultsheet::showScoreSheet(1, nullptr);
}

// --- Registration ---------------------------------------------------------------------------------------

void installEvents() {
    nethooks::Hooks& h = nethooks::hooks();
    h.onNetEvent = [](TNetz& s, int32_t event, const std::string& text) { onNetEvent(s, event, text); };
    h.startNetworkGame = [](TNetz& s) { startNetworkGame(s); };
    h.onSeatLeft = [](TNetz& s, int32_t seat) { onSeatLeft(s, seat); };
    h.onKicked = [](TNetz& s, const std::string& text, int32_t close) { onKicked(s, text, close); };
    h.showSessionEnd = [](TNetz& s, const std::string& text, int32_t close) { showSessionEnd(s, text, close); };
    h.refreshScoreSheet = [](TNetz& s) { refreshScoreSheet(s); };
}

}  // namespace netgame
