// The keyboard: the typed-key buffer and its codes (the developer readouts only where they can
// answer), Escape and the chat keys of a network game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controller/shellseam.h"
#include "core/base/gameid.h"
#include "core/base/netseam.h"
#include "input_fixture.h"
#include "support/running_game.h"

namespace {

using inputtest::InputTest;
using testsupport::setRole;

void type(TOZKFramework& app, const std::string& keys) {
    for (char c : keys)
        keys::keyDown(app, static_cast<unsigned char>(c));
}

TEST_F(InputTest, TheBufferKeepsTheLast33Keys) {
    std::string typed;
    for (int i = 0; i < 34; ++i)
        typed += static_cast<char>('A' + i % 26);
    type(*app, typed);
    EXPECT_EQ(keys::typedKeys(), typed.substr(1));
}

TEST_F(InputTest, CodesSwitchDeveloperModeAndItsTextSwitchOnlyInIt) {
    const uint8_t text3D = app->text3D;
    type(*app, "TOLW");
    EXPECT_EQ(app->text3D, text3D);
    type(*app, "XQOVRU");
    EXPECT_EQ(app->betaMode, 1);
    type(*app, "TOLW");
    EXPECT_NE(app->text3D, text3D);
    EXPECT_EQ(countEffect(2), 2);
    // Inside a longer word a code still counts.
    type(*app, "HALLOQOVRUX");
    EXPECT_EQ(app->betaMode, 0);
}

TEST_F(InputTest, MirkaLetsTheComputerPlayTheLocalSeatAndLeavesDeveloperModeAsItFoundIt) {
    const uint8_t before = app->appopt.devSwitchQ;
    type(*app, "MIRKA");
    EXPECT_NE(app->appopt.devSwitchQ, before);
    // The computer plays seat 1 under the switch the game step asks.
    EXPECT_EQ(app->appopt.keepRunningInactive, 1);
    EXPECT_EQ(app->betaMode, 1);
    type(*app, "MIRKA");
    EXPECT_EQ(app->appopt.devSwitchQ, before);
    EXPECT_EQ(app->appopt.keepRunningInactive, 0);
    EXPECT_EQ(app->betaMode, 0);
}

// A window delivers Shift and Caps Lock as keys of their own, before the letters they change; the
// program hands every key to the shell's keys and to the framework's typed codes.
TEST_F(InputTest, CodesTypedInCapitalsCountAsTheyDoInSmallLetters) {
    struct Key {
        uint16_t key;
        bool shift;
    };
    auto spelled = [](const std::string& word, bool shiftEach, bool capsLock) {
        std::vector<Key> keys;
        if (capsLock) keys.push_back({20, false});
        for (char c : word) {
            if (shiftEach) keys.push_back({16, true});
            keys.push_back({static_cast<uint16_t>(c), shiftEach});
        }
        if (capsLock) keys.push_back({20, false});
        return keys;
    };
    struct Case {
        const char* how;
        bool shiftEach, capsLock;
    };
    for (const Case& c : {Case{"small letters", false, false}, Case{"Shift held for each letter", true, false},
                          Case{"Caps Lock", false, true}}) {
        SCOPED_TRACE(c.how);
        keys::clearTypedKeys();
        app->betaMode = 0;
        app->appopt.keepRunningInactive = app->appopt.devSwitchQ = 0;
        const uint8_t frameRate = app->appopt.showFrameRate;
        auto press = [&](const std::vector<Key>& keys) {
            for (const Key& k : keys) {
                keys::keyDown(*app, k.key);
                app->onFormKeyDown(k.key, k.shift);
            }
        };
        press(spelled("MIRKA", c.shiftEach, c.capsLock));
        EXPECT_EQ(app->betaMode, 1);
        EXPECT_EQ(app->appopt.keepRunningInactive, 1);
        press(spelled("ZQT", c.shiftEach, c.capsLock));
        EXPECT_NE(app->appopt.showFrameRate, frameRate);
        app->appopt.showFrameRate = frameRate;
    }
}

int32_t chanceCalls = 0;
bool lastHolds = false;
bool chance(int32_t seat, int32_t card, bool holds, double& out) {
    ++chanceCalls;
    lastHolds = holds;
    out = seat + card / 100.0;
    return true;
}

TEST_F(InputTest, CardReadoutsAnswerOnlyInDeveloperModeForASeatOfARunningTrumpGame) {
    struct Case {
        const char* what;
        uint8_t beta;
        int game;
        uint8_t mode;
        bool computerPlayer;
        const char* typed;
        const char* shown;  // empty: ignored
        bool holds;
    } cases[] = {
        {"Schafkopf, seat 3, card 5", 1, gameid::kSchafkopf, 1, true, "SNEVO35", "3.05", false},
        {"Doppelkopf, holds", 1, gameid::kDoppelkopf, 1, true, "KLOMP24", "2.04", true},
        {"one digit only", 1, gameid::kSchafkopf, 1, true, "SNEVO3", "", false},
        {"not in developer mode", 0, gameid::kSchafkopf, 1, true, "SNEVO35", "", false},
        {"a letter for the card", 1, gameid::kSchafkopf, 1, true, "SNEVO3X", "", false},
        {"seat 0", 1, gameid::kSchafkopf, 1, true, "SNEVO05", "", false},
        {"seat beyond the table", 1, gameid::kSchafkopf, 1, true, "SNEVO55", "", false},
        {"another game", 1, gameid::kSkat, 1, true, "SNEVO35", "", false},
        {"in the menu", 1, gameid::kSchafkopf, 0, true, "SNEVO35", "", false},
        {"no computer player", 1, gameid::kSchafkopf, 1, false, "SNEVO35", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gameentry::unregisterAll();
        if (c.computerPlayer) setRole(c.game, &gameentry::Roles::cardChance, chance);
        app->boxes.clear();
        keys::clearTypedKeys();
        app->betaMode = c.beta;
        cg.gameType = static_cast<uint8_t>(c.game);
        gameMode = c.mode;
        type(*app, c.typed);
        if (std::string(c.shown).empty()) {
            EXPECT_TRUE(app->boxes.empty());
        } else {
            ASSERT_EQ(app->boxes.size(), 1u);
            EXPECT_EQ(app->boxes[0], c.shown);
            EXPECT_EQ(lastHolds, c.holds);
        }
    }
}

TEST_F(InputTest, EscapeOnTheStartScreenAsksTheCloseQuestionAndInAGameOpensTheMenu) {
    int asked = 0;
    app->closeQuery = [&] {
        ++asked;
        return false;
    };
    gameMode = 0;
    app->currentDialog = catalog::di_start;
    keys::keyDown(*app, 27);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(dispatched.empty());

    int toggles = 0;
    tableclicks::hooks().mainMenuToggle = [&] { ++toggles; };
    app->currentDialog = catalog::di_hauptmenue;
    keys::keyDown(*app, 27);
    EXPECT_EQ(toggles, 1);

    gameMode = 1;
    keys::keyDown(*app, 27);
    ASSERT_EQ(dispatched.size(), 1u);
    EXPECT_EQ(dispatched[0], std::make_pair(catalog::di_cornerbar, 1));
    EXPECT_EQ(asked, 1);
}

struct ChatSession : netseam::Session {
    int32_t sessionPhase = 2;
    int opened = 0, closed = 0, sent = 0;
    bool isNetworkGame() const override { return true; }
    bool hasOutgoingRecords() const override { return false; }
    int32_t phase() const override { return sessionPhase; }
    void openChatInput() override { ++opened; }
    void closeChatInput() override { ++closed; }
    void sendChatInput() override { ++sent; }
};

TEST_F(InputTest, ChatKeysOpenTheChatOnlyInARunningNetworkGame) {
    const int32_t chat = catalog::di_chatpanel;
    // A single-player game: typing never opens the chat.
    type(*app, "HALLO ");
    EXPECT_FALSE(shown(chat));

    ChatSession session;
    netseam::setSession(&session);
    session.sessionPhase = 1;
    type(*app, "H");
    EXPECT_FALSE(shown(chat));
    session.sessionPhase = 2;
    type(*app, "H");
    EXPECT_TRUE(shown(chat));
    EXPECT_EQ(session.opened, 1);
    EXPECT_EQ(app->keyHandled, 1);
    // Enter sends the line; Escape with the chat open closes only the chat input.
    keys::keyDown(*app, 13);
    EXPECT_EQ(session.sent, 1);
    keys::keyDown(*app, 27);
    EXPECT_EQ(session.closed, 1);
    EXPECT_TRUE(dispatched.empty());
    netseam::setSession(nullptr);
}

int32_t starts = 0;
bool newMatch = false;
void countStart(bool fresh) {
    ++starts;
    newMatch = fresh;
}

TEST_F(InputTest, TheRestartKeyStartsTheCurrentGameAfreshOnlyInDeveloperMode) {
    cg.gameType = gameid::kZibZib;
    setRole(gameid::kZibZib, &gameentry::Roles::startGame, countStart);
    starts = 0;
    keys::keyDown(*app, 187);
    EXPECT_EQ(starts, 0);
    app->betaMode = 1;
    gameMode = 2;
    keys::keyDown(*app, 187);
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(newMatch);
    EXPECT_EQ(gameMode, 1);
    EXPECT_FALSE(shown(catalog::di_start));
}

int innerHelps = 0;
TEST_F(InputTest, F1ShowsTheDecisionsHelpOnlyWhileTheHelpButtonIsThere) {
    shellseam::Services services;
    services.showInnerHelp = [] { ++innerHelps; };
    shellseam::setServices(services);
    innerHelps = 0;
    app->setElementVisible(catalog::di_cornerbar, 2, 0);
    keys::keyDown(*app, 112);
    EXPECT_EQ(innerHelps, 0);
    app->setElementVisible(catalog::di_cornerbar, 2, 1);
    keys::keyDown(*app, 112);
    EXPECT_EQ(innerHelps, 1);
    shellseam::setServices(shellseam::Services());
}

TEST_F(InputTest, TypingIntoTheSaveDialogRefreshesItsButtons) {
    int refreshed = 0;
    keys::hooks().refreshSaveLoad = [&] { ++refreshed; };
    app->currentDialog = catalog::di_speichern;
    keys::charTyped(*app, 'a');
    app->currentDialog = catalog::di_start;
    keys::charTyped(*app, 'a');
    EXPECT_EQ(refreshed, 1);
}

}  // namespace
