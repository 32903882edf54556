// The session's numbered events, the network game's start with the agreed options of every
// networked game, seats that leave, kicks and the session's end, against recorded screens.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "controller/central.h"
#include "core/base/appseam.h"
#include "core/base/gameid.h"
#include "core/base/netseam.h"
#include "core/base/textseam.h"
#include "core/table/envparam.h"
#include "games/skat_doko/skat_1.h"
#include "net/netevents.h"
#include "net/nethooks.h"
#include "session_fixture.h"

namespace {

std::string keyFragment(const std::string& key, const std::string&, const std::string&, const std::string&,
                        const std::string&) {
    return "<" + key + ">";
}

class NetEvents : public nettest::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        textseam::setFragmentLookup(keyFragment);
        saved = std::make_unique<TCG>(cg);
        savedGlobalPlayers = ::playerCount;
        savedGameMode = ::gameMode;
        savedEnv = envParam;
        netgame::installEvents();
        nethooks::Hooks& h = nethooks::hooks();
        auto rec = [this](const std::string& what) { screen.push_back(what); };
        h.pickRandomAvatar = [rec](TNetz&) { rec("avatar"); };
        h.sessionTitle = [](TNetz&) { return std::string("Titel"); };
        h.clearScreenChat = [rec](TNetz&) { rec("chat cleared"); };
        h.showSessionScreenTitled = [rec](TNetz&, const std::string& t) { rec("screen " + t); };
        h.refreshSessionScreen = [rec](TNetz&) { rec("refresh"); };
        h.isSessionScreenShown = [](TNetz&) { return true; };
        h.hideSessionScreen = [rec](TNetz&) { rec("screen hidden"); };
        h.focusedOwnName = [this](TNetz&, std::string* text) {
            if (typedName.empty()) return false;
            *text = typedName;
            return true;
        };
        h.closeRulesDialogs = [rec](TNetz&) { rec("rules closed"); };
        h.loadEnvironment = [this, rec](TNetz&) {
            rec("loadenv");
            if (loadEnvFails) throw std::runtime_error("no environment");
        };
        h.leaveNetworkGame = [rec](TNetz&) { rec("leave"); };
        h.showStartScreen = [rec](TNetz&) { rec("start screen"); };
        h.showLobbyScreen = [rec](TNetz&) { rec("lobby screen"); };
        h.hideLanPanels = [rec](TNetz&) { rec("lan hidden"); };
        h.showMessage = [rec](TNetz&, int32_t n) { rec("message " + std::to_string(n)); };
        h.askMessage = [this, rec](TNetz&, int32_t n) {
            rec("ask " + std::to_string(n));
            return answerYes;
        };
        h.messageBox = [rec](TNetz&, const std::string& text, const std::string& title) {
            rec("box " + text + " / " + title);
        };
        h.showHelpTopic = [rec](TNetz&, const std::string& topic) { rec("help " + topic); };
        h.isContinueOpen = [this](TNetz&, int32_t which) { return which == 1 ? actionBarOpen : resultOpen; };
        h.continueCaption = [this](TNetz&, int32_t which) { return captions[which]; };
        h.setContinueCaption = [this](TNetz&, int32_t which, const std::string& c) { captions[which] = c; };
        h.activateContinue = [rec](TNetz&, int32_t which) { rec("press " + std::to_string(which)); };
        h.showResultDialog = [rec](TNetz&) { rec("result shown"); };
        h.isScoreSheetOpen = [this](TNetz&) { return sheetOpen; };
        h.closeDialogsForTimeUp = [rec](TNetz&) { rec("dialogs closed"); };
        h.enableOption = [this](TNetz&, int32_t option, bool on) { enabled[option] = on; };
        netgame::RulesScreen rs;
        rs.optionChoice = [this](int32_t k) { return options[k]; };
        rs.setOptionChoice = [this](int32_t k, int32_t c) { options[k] = c; };
        netgame::setScreen(rs);
    }
    void TearDown() override {
        netgame::setScreen(netgame::RulesScreen());
        netseam::setSession(nullptr);
        textseam::setFragmentLookup(nullptr);
        cg = *saved;
        ::playerCount = savedGlobalPlayers;
        ::gameMode = savedGameMode;
        envParam = savedEnv;
        SessionTest::TearDown();
    }

    void event(int32_t e, const std::string& text = std::string()) { netgame::onNetEvent(s, e, text); }

    TNetz s;
    std::vector<std::string> screen;
    std::string typedName;
    bool loadEnvFails = false, answerYes = false, actionBarOpen = false, resultOpen = false, sheetOpen = false;
    std::map<int32_t, std::string> captions;
    std::map<int32_t, int32_t> options;
    std::map<int32_t, bool> enabled;
    std::unique_ptr<TCG> saved;
    int32_t savedGlobalPlayers = 0;
    uint8_t savedGameMode = 0;
    TEnvParam savedEnv;
};

using Calls = std::vector<std::string>;

// --- The events ---------------------------------------------------------------------------------

TEST_F(NetEvents, AnAcceptedJoinShowsTheScreenOnlyBeforeTheGame) {
    s.isClient = 1;
    s.ownSeat = 3;
    s.ownPlayerName = "Anna";
    s.sessionPhase = 1;
    s.timerRunning = 1;
    s.countdownRunning = 1;
    event(netgame::kEventJoined);
    EXPECT_EQ(screen, (Calls{"avatar", "chat cleared", "screen Titel"}));
    EXPECT_EQ(s.timerRunning, 0);
    EXPECT_EQ(s.countdownRunning, 0);
    // The own player info went out (it describes the own seat first).
    EXPECT_EQ(s.seats[3].state, nssClient);
    EXPECT_EQ(s.seats[3].name, "Anna");

    screen.clear();
    s.sessionPhase = 2;
    s.timerRunning = 1;
    event(netgame::kEventJoined);
    EXPECT_TRUE(screen.empty());
    EXPECT_EQ(s.timerRunning, 1);
}

TEST_F(NetEvents, AClosedConnectionEndsTheRolesAndTheScreenBeforeTheGame) {
    struct Case {
        int32_t phase;
        bool relayed;
        Calls calls;
        int32_t phaseAfter;
    };
    const Case cases[] = {
        {1, false, {"rules closed", "screen hidden"}, 0},
        {1, true, {"rules closed", "screen hidden"}, 1},
        {2, false, {}, 0},
        {2, true, {}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.phase) + (c.relayed ? " relayed" : ""));
        screen.clear();
        relayed = c.relayed;
        s.isHost = 1;
        s.isClient = 1;
        s.sessionPhase = c.phase;
        event(netgame::kEventClosed);
        EXPECT_EQ(s.isHost, 0);
        EXPECT_EQ(s.isClient, 0);
        EXPECT_EQ(screen, c.calls);
        EXPECT_EQ(s.sessionPhase, c.phaseAfter);
    }
}

TEST_F(NetEvents, TheCountdownEventStartsItOrOnlyStopsIt) {
    struct Case {
        const char* text;
        bool runningBefore;
        bool runningAfter;
        int32_t duration;
        bool rulesClosed;
    };
    const Case cases[] = {
        {"1", true, false, 777, false},      // stops a running countdown, nothing else
        {"1", false, false, 777, false},     // starts nothing
        {"4000", false, true, 4000, true},   // starts one and closes the rules dialogs
        {"4000", true, true, 777, true},     // a running one goes on as it was
        {"abc", false, false, 777, false},   // no number from the wire: nothing
        {"0", false, false, 777, false},
        {"-5000", false, false, 777, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        screen.clear();
        s.countdownRunning = c.runningBefore ? 1 : 0;
        s.countdownDuration = 777;
        event(netgame::kEventCountdown, c.text);
        EXPECT_EQ(s.countdownRunning != 0, c.runningAfter);
        EXPECT_EQ(s.countdownDuration, c.duration);
        EXPECT_EQ(screen == Calls{"rules closed"}, c.rulesClosed);
        if (!c.rulesClosed) {
            EXPECT_TRUE(screen.empty());
        }
    }
}

TEST_F(NetEvents, TheMatchsEndLeavesForTheStartScreen) {
    ::gameMode = 1;
    event(netgame::kEventMatchEnded);
    EXPECT_EQ(::gameMode, 0);
    EXPECT_EQ(screen, (Calls{"rules closed", "screen hidden", "leave", "start screen"}));
}

TEST_F(NetEvents, AFailureInAGameLosesEveryOtherSeatAndOffersTheEnd) {
    s.isHost = 1;
    s.ownSeat = 1;
    s.seats[1].state = nssHost;
    s.seats[2].state = nssClient;
    s.seats[3].state = nssComputer;
    s.seats[4].state = nssClient;
    ::gameMode = 0;
    event(netgame::kEventFailure);
    EXPECT_TRUE(screen.empty());
    EXPECT_EQ(s.endedByFailure, 0);
    EXPECT_EQ(s.seats[2].state, nssClient);

    ::gameMode = 1;
    event(netgame::kEventFailure);
    EXPECT_EQ(s.endedByFailure, 1);
    EXPECT_EQ(s.sessionEnded, 1);
    EXPECT_EQ(s.seats[1].state, nssHost);
    EXPECT_EQ(s.seats[2].state, nssDisconnect);
    EXPECT_EQ(s.seats[3].state, nssComputer);
    EXPECT_EQ(s.seats[4].state, nssDisconnect);
    EXPECT_EQ(screen, (Calls{"message 32", "result shown"}));
    EXPECT_EQ(captions[2], "<f_ende>");
}

TEST_F(NetEvents, NoticesAndSeatChangesInTheGameChangeNothing) {
    s.isHost = 1;
    s.ownSeat = 1;
    s.sessionPhase = 2;
    s.seats[2].state = nssClient;
    s.countdownRunning = 1;
    ::gameMode = 1;
    for (int32_t e : {12, 13, 27, static_cast<int32_t>(netgame::kEventSeatsChanged), 99, -1}) {
        SCOPED_TRACE(e);
        event(e, "5000");
        EXPECT_TRUE(screen.empty());
        EXPECT_EQ(s.isHost, 1);
        EXPECT_EQ(s.sessionPhase, 2);
        EXPECT_EQ(s.seats[2].state, nssClient);
        EXPECT_EQ(s.countdownRunning, 1);
        EXPECT_EQ(::gameMode, 1);
    }
    s.sessionPhase = 1;
    event(netgame::kEventSeatsChanged);
    EXPECT_EQ(screen, Calls{"refresh"});
}

TEST_F(NetEvents, TheStepStartsAQueuedTimerOnlyForTheSeatToMove) {
    s.isClient = 1;
    s.ownSeat = 1;
    cg.playerCount = ::playerCount = 3;
    nethooks::hooks().timePerTurnChoice = [](TNetz&) { return 4; };
    cg.gs.akspieler = 2;
    cg.gs.subState = 3;
    s.queueTimer(3, 80);
    s.queueTimer(2, 120);
    event(netgame::kEventStep);
    // The oldest was for seat 3: it waits at the end of the queue.
    EXPECT_EQ(s.timerRunning, 0);
    EXPECT_EQ(s.queuedTimerCount, 2);
    event(netgame::kEventStep);
    EXPECT_EQ(s.timerRunning, 1);
    EXPECT_EQ(s.timerDuration, 12000);
    EXPECT_EQ(s.queuedTimerCount, 1);
}

TEST_F(NetEvents, TheStepTakesTheOwnNameAsItIsTyped) {
    s.isClient = 1;
    s.ownSeat = 2;
    s.seats[2].name = "Anna";
    event(netgame::kEventStep);
    EXPECT_TRUE(screen.empty());
    typedName = "Annabella von der Vogelweide";
    event(netgame::kEventStep);
    EXPECT_EQ(s.seats[2].name, "Annabella von der Vo");
    EXPECT_EQ(s.ownPlayerName, "Annabella von der Vo");
    EXPECT_EQ(screen, Calls{"refresh"});
}

TEST_F(NetEvents, TimeUpInTheGamePressesTheOpenContinueButton) {
    struct Case {
        int32_t t;
        bool actionBar, result;
        Calls calls;
    };
    const Case cases[] = {
        {100, true, true, {"dialogs closed", "press 1"}},
        {100, false, true, {"dialogs closed", "press 2"}},
        {100, false, false, {"dialogs closed"}},
        {3, true, true, {"dialogs closed"}},
        {0, true, true, {"dialogs closed"}},
        {5, true, true, {}},
        {20, true, true, {}},
        // No announcement this step: the player's dialogs stay open.
        {-1, true, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        screen.clear();
        ::gameMode = 2;
        cg.gs.phase = 3;
        cg.gs.stepCounter = 4;
        actionBarOpen = c.actionBar;
        resultOpen = c.result;
        event(netgame::kEventTurnWarning, std::to_string(c.t));
        EXPECT_EQ(screen, c.calls);
        EXPECT_EQ(s.turnAnnouncement, c.t);
        EXPECT_EQ(::gameMode, c.calls.empty() ? 2 : 1);
    }
}

TEST_F(NetEvents, BetweenGamesTheContinueButtonCountsTheTurnTimeDown) {
    s.isHost = 1;
    s.timerRunning = 1;
    s.timerStart = platform::ticks();
    s.timerDuration = 10000;
    clock.advance(2500);
    ::gameMode = 1;
    cg.gs.phase = 5;
    resultOpen = true;
    captions[2] = "<f_dialog_weiter>";
    event(netgame::kEventTurnWarning, "-1");
    EXPECT_EQ(captions[2], std::string("\x18") + static_cast<char>(175) + " <f_weiter3>");
    // At the match's end the result's button keeps its caption; the action bar counts.
    captions[2] = "<f_dialog_ende>";
    event(netgame::kEventTurnWarning, "-1");
    EXPECT_EQ(captions[2], "<f_dialog_ende>");
    EXPECT_EQ(captions[1], std::string("\x18") + static_cast<char>(175) + " <f_weiter3>");
}

TEST_F(NetEvents, TheTurnCaptionCodesTheShareLeft) {
    const std::pair<float, int32_t> cases[] = {{0.0f, 100}, {1.0f, 200}, {0.5f, 150}, {0.125f, 112},
                                                {-3.0f, 100}, {7.0f, 200}, {std::nanf(""), 100}};
    for (auto [f, code] : cases) {
        const std::string c = netgame::turnTimeCaption(f);
        ASSERT_GE(c.size(), 3u);
        EXPECT_EQ(c[0], '\x18');
        EXPECT_EQ(static_cast<uint8_t>(c[1]), code) << f;
        EXPECT_EQ(c.substr(2), " <f_weiter3>");
    }
}

// --- Kicks and the session's end ------------------------------------------------------------------

TEST_F(NetEvents, AKickActsOncePerSession) {
    s.isClient = 1;
    s.sessionPhase = 1;
    answerYes = true;
    netgame::onKicked(s, "You have been kicked from the server.", 0);
    EXPECT_EQ(screen, (Calls{"screen hidden", "lan hidden", "ask 39", "help eula"}));
    EXPECT_EQ(s.banned, 1);
    screen.clear();
    netgame::onKicked(s, "You have been kicked from the server.", 1);
    EXPECT_TRUE(screen.empty());
}

TEST_F(NetEvents, AKickInTheGameWithCloseLeavesForTheStartScreen) {
    s.isClient = 1;
    s.sessionPhase = 2;
    answerYes = false;
    netgame::onKicked(s, "x", 1);
    EXPECT_EQ(screen, (Calls{"start screen", "ask 39"}));
    EXPECT_EQ(s.isClient, 0);
    EXPECT_EQ(s.leaving, 1);
}

TEST_F(NetEvents, TheSessionsEndIsShownWhereItIsTold) {
    struct Case {
        int32_t phase;
        bool relayed;
        const char* text;
        int32_t close;
        Calls calls;
    };
    const Case cases[] = {
        {1, false, "Tschüss", 0, {"box Tschüss / Titel", "screen hidden"}},
        {1, false, "", 0, {"screen hidden"}},
        {2, false, "Tschüss", 1, {}},
        {2, true, "Tschüss", 0, {"box Tschüss / Titel"}},
        {2, true, "Tschüss", 1, {"box Tschüss / Titel", "start screen"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.phase) + c.text);
        screen.clear();
        relayed = c.relayed;
        s.sessionPhase = c.phase;
        netgame::showSessionEnd(s, c.text, c.close);
        EXPECT_EQ(screen, c.calls);
    }
}

// --- Seats that leave -------------------------------------------------------------------------------

TEST_F(NetEvents, ASeatThatLeftIsLostAndKeepsItsLevel) {
    cg.playerCount = ::playerCount = 4;
    s.isHost = 1;
    s.ownSeat = 1;
    s.seats[1].state = nssHost;
    s.seats[3].state = nssClient;
    s.seats[3].substituteMark = 1;
    s.seats[3].level = 3;
    cg.gs.seatSettings[3][0] = 1;
    netgame::onSeatLeft(s, 3);
    EXPECT_EQ(s.seats[3].state, nssDisconnect);
    EXPECT_EQ(s.seats[3].substituteMark, 0);
    EXPECT_EQ(cg.gs.seatSettings[3][0], 3);
    // The own seat and seats from nowhere stay as they are.
    netgame::onSeatLeft(s, 1);
    netgame::onSeatLeft(s, 0);
    netgame::onSeatLeft(s, 9);
    EXPECT_EQ(s.seats[1].state, nssHost);
}

TEST_F(NetEvents, EveryOtherPlayersSeatIsLostAtOnce) {
    s.isClient = 1;
    s.ownSeat = 2;
    s.seats[1].state = nssHost;
    s.seats[2].state = nssClient;
    s.seats[3].state = nssClient;
    s.seats[4].state = nssComputer;
    s.seats[5].state = nssOpen;
    netgame::markClientsLost(s);
    EXPECT_EQ(s.seats[1].state, nssDisconnect);
    EXPECT_EQ(s.seats[2].state, nssClient);
    EXPECT_EQ(s.seats[3].state, nssDisconnect);
    EXPECT_EQ(s.seats[4].state, nssComputer);
    EXPECT_EQ(s.seats[5].state, nssOpen);
}

// --- The agreed options -----------------------------------------------------------------------------

TEST_F(NetEvents, PlayersSeatsNamesAndLevelsComeFromTheSeats) {
    struct Case {
        std::vector<uint8_t> states;  // seats 1..8
        int32_t ownSeat;
        int32_t players;
    };
    // Host, client, two computers, the rest closed: four players, "Computer 1" and "Computer 2".
    {
        s.isHost = 1;
        s.ownSeat = 1;
        const uint8_t states[8] = {nssHost, nssClient, nssComputer, nssComputer,
                                   nssClosed, nssClosed, nssClosed, nssClosed};
        for (int32_t i = 1; i <= 8; ++i) s.seats[i].state = states[i - 1];
        s.seats[1].name = "Hans";
        s.seats[2].name = "Anna";
        s.seats[3].level = 1;
        s.seats[4].level = 3;
        netgame::applyNetOptions(s);
        EXPECT_EQ(cg.playerCount, 4);
        EXPECT_EQ(::playerCount, 4);
        EXPECT_EQ(s.seats[3].name, "Computer 1");
        EXPECT_EQ(s.seats[4].name, "Computer 2");
        EXPECT_EQ(cg.seats[1].kind, kSeatLocalHuman);
        EXPECT_EQ(cg.seats[2].kind, kSeatRemoteHuman);
        EXPECT_EQ(cg.seats[3].kind, kSeatComputer);
        EXPECT_EQ(cg.seats[4].kind, kSeatComputer);
        EXPECT_EQ(cg.gs.seatSettings[3][0], 1);
        EXPECT_EQ(cg.gs.seatSettings[4][0], 3);
        EXPECT_EQ(cg.playerNames[1].str(), "Hans");
        EXPECT_EQ(cg.playerNames[2].str(), "Anna");
        EXPECT_EQ(cg.playerNames[4].str(), "Computer 2");
        EXPECT_EQ(envParam.dealDirection, 1);
    }
    // On a client in seat 2 the same table turns: its own seat is local 1, the host local 4.
    {
        TNetz c;
        c.isClient = 1;
        c.ownSeat = 2;
        const uint8_t states[8] = {nssHost, nssClient, nssComputer, nssOpen, nssClosed, nssClosed, nssClosed, nssClosed};
        for (int32_t i = 1; i <= 8; ++i) c.seats[i].state = states[i - 1];
        c.seats[1].name = "Hans";
        c.seats[2].name = "Anna";
        c.seats[4].name = "stale";
        netgame::applyNetOptions(c);
        EXPECT_EQ(cg.playerCount, 4);
        EXPECT_EQ(cg.seats[1].kind, kSeatLocalHuman);
        EXPECT_EQ(cg.playerNames[1].str(), "Anna");
        EXPECT_EQ(cg.seats[2].kind, kSeatComputer);
        EXPECT_EQ(cg.playerNames[2].str(), "Computer 1");
        // The open seat plays as a computer, not seated: no name.
        EXPECT_EQ(cg.seats[3].kind, kSeatComputer);
        EXPECT_EQ(cg.playerNames[3].str(), "");
        EXPECT_EQ(cg.seats[4].kind, kSeatRemoteHuman);
        EXPECT_EQ(cg.playerNames[4].str(), "Hans");
    }
    // Seat 5 open and 6..8 closed: five players, seat 5 a computer seat that nobody took.
    {
        TNetz h;
        h.isHost = 1;
        h.ownSeat = 1;
        const uint8_t states[8] = {nssHost, nssClient, nssComputer, nssComputer, nssOpen, nssClosed, nssClosed, nssClosed};
        for (int32_t i = 1; i <= 8; ++i) h.seats[i].state = states[i - 1];
        netgame::applyNetOptions(h);
        EXPECT_EQ(cg.playerCount, 5);
        EXPECT_EQ(cg.seats[5].kind, kSeatComputer);
        EXPECT_EQ(h.seats[5].state, nssOpen);
        EXPECT_EQ(cg.playerNames[5].str(), "");
    }
    // No closed seat at all: eight.
    TNetz all;
    EXPECT_EQ(netgame::playersFromSeats(all), 8);
}

// One row per game: the option digits, the limit value, and what the game's options read after.
TEST_F(NetEvents, EveryNetworkedGameTakesTheAgreedOptions) {
    auto rules = [](std::initializer_list<int32_t> digits, int32_t limit) {
        netgame::tUniRegelStruktur r;
        int32_t k = 1;
        for (int32_t d : digits) r.options[k++] = d;
        r.limitValue = limit;
        return r;
    };
    // The shedding game.
    cg.gameType = gameid::kZibZib;
    netgame::applyGameOptions(rules({2, 3, 4, 4, 1, 1, 1, 1}, 5));
    EXPECT_EQ(cg.gs.zibzib.options.pointsLimit, 200);
    EXPECT_EQ(cg.gs.zibzib.options.roundsLimit, 5);
    netgame::applyGameOptions(rules({2, 3, 9, 9, 1, 1, 1, 1}, 0));
    EXPECT_EQ(cg.gs.zibzib.options.pointsLimit, 99999);
    EXPECT_EQ(cg.gs.zibzib.options.roundsLimit, 99999);

    // Skat: Kontra and Re, Ramsch when nobody bids, Bock after a lost Kontra, Ramsch rounds after
    // a Grand Hand, Grand counts 20.
    cg.gameType = gameid::kSkat;
    cg.gs.skat.options.money = 1;
    cg.gs.skat.options.ruleSet = 0;  // own rules offline
    netgame::applyGameOptions(rules({1, 1, 4, 3, 2, 3, 4, 4}, 12));
    {
        const TSkatOptions& o = cg.gs.skat.options;
        EXPECT_EQ(o.money, 0);  // cleared first
        EXPECT_EQ(o.ruleSet, 1) << "a network match enters the first highscore table";
        EXPECT_EQ(o.gamesLimit, 12);
        EXPECT_EQ(o.firstDealer, 1);
        EXPECT_EQ(o.kontraRe, 1);
        EXPECT_EQ(o.kontraAndRe, 1);
        EXPECT_EQ(o.kontraFull, 0);
        EXPECT_EQ(o.ramschWhenNobodyBids, 1);
        EXPECT_EQ(o.bockRamsch, 1);
        EXPECT_EQ(o.bockRounds, 3);
        EXPECT_EQ(o.ramschRounds, 3);
        EXPECT_EQ(o.triggers[skat_1::kTriggerKontraLost], 1);
        EXPECT_EQ(o.triggers[skat_1::kTriggerGrandHandWon], 1);
        EXPECT_EQ(o.triggers[skat_1::kTriggerGrandHandLost], 1);
        EXPECT_EQ(o.triggers[skat_1::kTriggerSixtyAll], 0);
        EXPECT_EQ(o.grand20, 1);
        EXPECT_EQ(o.grandBase, 20);
        EXPECT_EQ(o.durchmarsch, 1);
    }
    netgame::applyGameOptions(rules({1, 1, 1, 1, 1, 1, 1, 1}, 1));
    {
        const TSkatOptions& o = cg.gs.skat.options;
        EXPECT_EQ(o.kontraRe, 0);
        EXPECT_EQ(o.bockRamsch, 0);
        EXPECT_EQ(o.bockRounds, 1);
        EXPECT_EQ(o.grandBase, 24);
        EXPECT_EQ(o.ramschWhenNobodyBids, 0);
    }

    // Schwimmen: 3 games, to 12 points, negative, without "3er Pasch", all three may be swapped.
    cg.gameType = gameid::kSchwimmen;
    netgame::applyGameOptions(rules({1, 1, 3, 4, 2, 2, 1, 1}, 3));
    EXPECT_EQ(cg.gs.schwimmen.roundsLimit, 3);
    EXPECT_EQ(cg.gs.schwimmen.pointsLimit, 12);
    EXPECT_EQ(cg.gs.schwimmen.positiveScoring, 0);
    EXPECT_EQ(cg.gs.schwimmen.threeOfAKind, 0);
    EXPECT_EQ(cg.gs.schwimmen.swapAllAllowed, 1);
    netgame::applyGameOptions(rules({1, 1, 9, 9, 1, 1, 2, 1}, 0));
    EXPECT_EQ(cg.gs.schwimmen.roundsLimit, 99999);
    EXPECT_EQ(cg.gs.schwimmen.pointsLimit, 99999);
    EXPECT_EQ(cg.gs.schwimmen.threeOfAKind, 1);
    EXPECT_EQ(cg.gs.schwimmen.swapAllAllowed, 0);

    // Rommé: to 750, negative, three decks, the table rules 5 (first and third), first meld 35.
    cg.gameType = gameid::kRomme;
    cg.gs.romme.variantGinRummy = 1;
    netgame::applyGameOptions(rules({1, 1, 4, 2, 3, 5, 1, 5}, 750));
    {
        const TRommeOptions& o = cg.gs.romme.options;
        EXPECT_EQ(cg.gs.romme.variantGinRummy, 0);
        EXPECT_EQ(o.pointsLimit, 750);
        EXPECT_EQ(o.positiveScoring, 0);
        EXPECT_EQ(o.decks, 3);
        EXPECT_EQ(o.aroundCorner, 1);
        EXPECT_EQ(o.duplicateSuits, 0);
        EXPECT_EQ(o.layOffOnOthers, 1);
        EXPECT_EQ(o.minFirstMeld, 35);
        EXPECT_EQ(o.cardsPerHand, 13);  // the standard rules underneath
    }
    for (int32_t k : {0, 8, 9}) {
        netgame::applyGameOptions(rules({1, 1, 1, 1, 1, k, 1, 1}, 100));
        const TRommeOptions& o = cg.gs.romme.options;
        EXPECT_EQ(o.aroundCorner + o.duplicateSuits + o.layOffOnOthers, 0) << k;
    }
    netgame::applyGameOptions(rules({1, 1, 1, 1, 1, 7, 1, 1}, 100));
    EXPECT_EQ(cg.gs.romme.options.aroundCorner + cg.gs.romme.options.duplicateSuits +
                  cg.gs.romme.options.layOffOnOthers,
              3);

    // Gin Rummy: to 200, Oklahoma, laying off at the knocker but not at a gin hand.
    cg.gameType = gameid::kGinRummy;
    netgame::applyGameOptions(rules({1, 1, 6, 2, 2, 1, 1, 1}, 200));
    EXPECT_EQ(cg.gs.romme.variantGinRummy, 1);
    EXPECT_EQ(cg.gs.romme.options.pointsLimit, 200);
    EXPECT_EQ(cg.gs.romme.options.oklahoma, 1);
    EXPECT_EQ(cg.gs.romme.options.layOffAtKnocker, 1);
    EXPECT_EQ(cg.gs.romme.options.layOffOnGin, 0);
    // The standard Gin rules underneath, not what a Rommé before left: ten cards from one deck.
    EXPECT_EQ(cg.gs.romme.options.cardsPerHand, 10);
    EXPECT_EQ(cg.gs.romme.options.decks, 1);
    EXPECT_EQ(cg.gs.romme.options.jokerValue, 0);

    // Canasta: to 7500, teams, the pile always frozen, three decks, next dealer "Verlierer".
    cg.gameType = gameid::kCanasta;
    netgame::applyGameOptions(rules({4, 1, 5, 2, 5, 2, 3, 1}, 7500));
    {
        const TCanastaState& o = cg.gs.can;
        EXPECT_EQ(o.pointsLimit, 7500);
        EXPECT_EQ(o.teamPlay, 1);
        EXPECT_EQ(o.alwaysFrozen, 1);
        EXPECT_EQ(o.wildCanastas, 0);
        EXPECT_EQ(o.deckSets, 3);
        EXPECT_EQ(o.nextDealer, 4);
        EXPECT_EQ(o.firstDealer, 1);
        EXPECT_EQ(o.roundsLimit, 99999);
        EXPECT_EQ(o.drawCount, 1);
        EXPECT_EQ(o.dealCount, 0);
        EXPECT_EQ(o.goingOutBonus, 100);
        EXPECT_EQ(o.concealedBonus, 200);
        EXPECT_EQ(o.mixedCanastaBonus, 300);
        EXPECT_EQ(o.naturalCanastaBonus, 500);
        EXPECT_EQ(o.wildCanastaBonus, 1000);
        EXPECT_EQ(o.redThreeBonus, 100);
        EXPECT_EQ(o.fourRedThreesBonus, 800);
        EXPECT_EQ(o.jokerValue, 50);
    }
    netgame::applyGameOptions(rules({2, 1, 3, 1, 1, 1, 1, 1}, 5000));
    EXPECT_EQ(cg.gs.can.pointsLimit, 5000);
    EXPECT_EQ(cg.gs.can.teamPlay, 0);
    EXPECT_EQ(cg.gs.can.deckSets, 2);
    EXPECT_EQ(cg.gs.can.nextDealer, 2);

    // Doppelkopf: the games only.
    cg.gameType = gameid::kDoppelkopf;
    cg.gs.doppelkopf.options.pointsLimit = 50;
    netgame::applyGameOptions(rules({1, 1, 4, 1, 1, 1, 1, 1}, 12));
    EXPECT_EQ(cg.gs.doppelkopf.options.pointsLimit, 0);
    EXPECT_EQ(cg.gs.doppelkopf.options.roundsLimit, 12);

    // Schafkopf: Kontra only, Tout, both Farb games, Sie but no Bettel, no silent solo.
    cg.gameType = gameid::kSchafkopf;
    netgame::applyGameOptions(rules({1, 1, 4, 2, 2, 4, 3, 2}, 24));
    {
        const TSchafkopfSettings& o = cg.gs.schafkopf.options;
        EXPECT_EQ(o.ownAce, 0) << "\"Stilles Solo\": \"Nicht erlaubt\"";
        EXPECT_EQ(o.gamesLimit, 24);
        EXPECT_EQ(o.kontra, 1);
        EXPECT_EQ(o.re, 0);
        EXPECT_EQ(o.tout, 1);
        EXPECT_EQ(o.farbgeier, 1);
        EXPECT_EQ(o.farbwenz, 1);
        EXPECT_EQ(o.bettel, 0);
        EXPECT_EQ(o.sie, 1);
    }
    netgame::applyGameOptions(rules({1, 1, 1, 3, 1, 2, 2, 1}, 1));
    EXPECT_EQ(cg.gs.schafkopf.options.ownAce, 1) << "\"Stilles Solo\": \"Erlaubt\", as every rules string says";
    EXPECT_EQ(cg.gs.schafkopf.options.re, 1);
    EXPECT_EQ(cg.gs.schafkopf.options.tout, 0);
    EXPECT_EQ(cg.gs.schafkopf.options.farbwenz, 0);
    EXPECT_EQ(cg.gs.schafkopf.options.bettel, 1);
}

TEST_F(NetEvents, ThePlayerCountBindsCanastasTeamsAndRommesDecks) {
    s.isHost = 1;
    cg.gameType = gameid::kCanasta;
    struct Case {
        int32_t playersChoice;  // "2 Spieler" is choice 1, "6 Spieler" choice 5
        int32_t teamsBefore, teamsAfter;
        bool teamsEnabled;
    };
    const Case cases[] = {{2, 2, 1, false}, {3, 1, 1, true}, {1, 2, 2, false}, {4, 2, 1, false}, {5, 2, 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.playersChoice);
        options[1] = c.playersChoice;
        options[4] = c.teamsBefore;
        netgame::applySeatCountRules(s);
        EXPECT_EQ(options[4], c.teamsAfter);
        EXPECT_EQ(enabled[4], c.teamsEnabled);
    }
    cg.gameType = gameid::kRomme;
    for (auto [choice, decksBefore, decksAfter] : {std::tuple{3, 1, 2}, {2, 1, 1}, {3, 3, 3}}) {
        options[1] = choice;
        options[5] = decksBefore;
        netgame::applySeatCountRules(s);
        EXPECT_EQ(options[5], decksAfter) << choice;
    }
}

// --- The start ------------------------------------------------------------------------------------

TEST_F(NetEvents, EveryStepOfTheStartRunsWhenOneBeforeItFails) {
    cg.gameType = gameid::kWar;
    s.isHost = 1;
    s.ownSeat = 1;
    s.sessionPhase = 1;
    s.countdownRunning = 1;
    s.sessionEnded = 1;
    s.endedByFailure = 1;
    s.allAgree = 1;
    s.ownRoundEnded = 1;
    s.queueTimer(2, 50);
    const uint8_t states[8] = {nssHost, nssComputer, nssClosed, nssClosed, nssClosed, nssClosed, nssClosed, nssClosed};
    for (int32_t i = 1; i <= 8; ++i) s.seats[i].state = states[i - 1];
    s.seats[2].roundEnded = 1;
    cg.gs.gamesPlayed = 7;
    ::gameMode = 0;
    loadEnvFails = true;
    netgame::startNetworkGame(s);
    EXPECT_EQ(screen, (Calls{"rules closed", "loadenv", "screen hidden"}));
    EXPECT_EQ(s.countdownRunning, 0);
    EXPECT_EQ(cg.playerCount, 2);
    EXPECT_EQ(s.seats[2].name, "Computer 1");
    EXPECT_EQ(s.sessionEnded, 0);
    EXPECT_EQ(s.endedByFailure, 0);
    EXPECT_EQ(s.allAgree, 0);
    EXPECT_EQ(s.ownRoundEnded, 0);
    EXPECT_EQ(s.queuedTimerCount, 0);
    EXPECT_EQ(s.seats[2].roundEnded, -1);
    EXPECT_EQ(::gameMode, 1);
    EXPECT_EQ(s.sessionPhase, 2);
    EXPECT_EQ(cg.gameType, gameid::kWar);
}

// Once the game runs nobody needs to find it on the local network; a relayed game was never found
// there, and its relay keeps the listener's fate to the lobby.
TEST_F(NetEvents, TheStartStopsTheLanListenerUnlessTheGameIsRelayed) {
    cg.gameType = gameid::kWar;
    for (bool relay : {false, true}) {
        SCOPED_TRACE(relay);
        relayed = relay;
        int32_t stops = 0;
        nethooks::hooks().stopUdpListener = [&](TNetz& t, std::string*) {
            stops += &t == &s ? 1 : 100;
            return true;
        };
        s.isHost = 1;
        s.ownSeat = 1;
        s.sessionPhase = 1;
        const uint8_t states[8] = {nssHost, nssComputer, nssClosed, nssClosed, nssClosed, nssClosed, nssClosed, nssClosed};
        for (int32_t i = 1; i <= 8; ++i) s.seats[i].state = states[i - 1];
        ::gameMode = 0;
        netgame::startNetworkGame(s);
        EXPECT_EQ(stops, relay ? 0 : 1);
        EXPECT_EQ(::gameMode, 1);
    }
}

TEST_F(NetEvents, TheHostsStartBeginsTheGameAtTheNextSessionStep) {
    cg.gameType = gameid::kWar;
    s.isClient = 1;
    s.ownSeat = 2;
    s.sessionPhase = 1;
    const uint8_t states[8] = {nssHost, nssClient, nssClosed, nssClosed, nssClosed, nssClosed, nssClosed, nssClosed};
    for (int32_t i = 1; i <= 8; ++i) s.seats[i].state = states[i - 1];
    ::gameMode = 0;
    // The event comes inside the host connection's read: the game's start waits for the step,
    // or its wait for the host's stock could never read that connection.
    event(netgame::kEventGameStarted);
    EXPECT_EQ(::gameMode, 0);
    EXPECT_TRUE(screen.empty());
    event(netgame::kEventStep);
    EXPECT_EQ(::gameMode, 1);
    EXPECT_EQ(cg.playerCount, 2);
    EXPECT_EQ(screen, (Calls{"rules closed", "loadenv", "screen hidden"}));
    screen.clear();
    event(netgame::kEventStep);
    EXPECT_TRUE(screen.empty()) << "started once";
}

TEST_F(NetEvents, TheRulesStringCarriesEachSeatsLevel) {
    cg.gameType = gameid::kZibZib;
    TNetz c;
    c.isClient = 1;
    c.ownSeat = 2;
    netgame::parseRules(c, "33322311" "310" "201" "130" "400" "500" "500" "500" "500" "Runde", 1);
    EXPECT_EQ(c.seats[3].state, nssComputer);
    EXPECT_EQ(c.seats[3].level, 3);
    EXPECT_EQ(c.seats[1].level, 1);
    EXPECT_EQ(c.seats[4].level, 0);  // a choice 0 names no level
}

}  // namespace
