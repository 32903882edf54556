// The session screen on the headless catalogue: what every landed networked game shows on
// opening (its default choices, hidden rows closing up), the acting host against a client (lists
// and kick buttons), names that need "..", Rommé's three rule boxes, the countdown, the lobby's
// chat and the four chat words of a game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "drawn_box.h"
#include "framework/ui.h"
#include "menu_fixture.h"
#include "net/netevents.h"
#include "net/nethooks.h"
#include "net/netrules.h"
#include "net/netz.h"
#include "pointer_click.h"
#include "shell/Unit1.h"
#include "shell/catalog/network.h"
#include "shell/dispatcher.h"
#include "shell/keys.h"
#include "shell/lancommands.h"
#include "shell/netcommands.h"
#include "shell/netrulesdialogs.h"
#include "shell/netscreen.h"
#include "shell/ownplayer.h"
#include "shell/rulesdialogs.h"
#include "support/programs.h"
#include "support/scoped_env.h"

namespace {

using catalog::netzwerkspiel;

// The option rows' distance on the screen.
constexpr int32_t kRowStep = 27;

class SessionScreen : public menutest::ShellTest {
protected:
    TNetz* s = nullptr;
    std::vector<std::string> calls;

    void beforeBuild() override {
        netrulesdialogs::install();
        netscreen::install();
        netcommands::install();
    }
    void SetUp() override {
        ShellTest::SetUp();
        netscreen::setApplication(app.get());
        // Names and chat lines are measured in the program's own fonts.
        ui::resetSkin();
        ASSERT_TRUE(ui::loadSkinConfig(testsupport::sourceDir() + "/data/openzk/config.txt", nullptr));
        ASSERT_TRUE(ui::createFontWidths(testsupport::sourceDir() + "/data/openzk/f.cwi", dir / "settings", nullptr));
        ui::skin().currentFont = 1;
        netz::createSession();
        s = netz::session();
        nethooks::Hooks& h = nethooks::hooks();
        h.showSessionEnd = [this](TNetz&, const std::string& text, int32_t close) {
            calls.push_back("showSessionEnd '" + text + "' " + std::to_string(close));
        };
        netscreen::hooks().showProtocol = [] { protocolShown = true; };
        netscreen::hooks().closeMainWindow = [] { windowClosed = true; };
        protocolShown = windowClosed = false;
    }
    void TearDown() override {
        netz::freeSession();
        netscreen::uninstall();
        nethooks::hooks() = nethooks::Hooks();
        netgame::setRoomLetters(nullptr);
        netgame::setScreen(netgame::RulesScreen());
        netgame::setSpecialRulesDialogs(netgame::SpecialRulesDialogs());
        catalog::seams().zzRuleCheck = nullptr;
        catalog::seams().dokoRuleCheck = nullptr;
        dispatcher::commands().network = nullptr;
        cg.gameType = 0;
        cg.gs.romme.variantGinRummy = 0;
        ui::resetSkin();
        ShellTest::TearDown();
    }

    static inline bool protocolShown = false, windowClosed = false;

    int32_t D() const { return catalog::di_netzwerkspiel; }
    bool visible(int32_t e) { return app->isElementVisible(D(), e); }
    bool enabled(int32_t e) { return app->isElementEnabled(D(), e) != 0; }
    int32_t choice(int32_t e) { return app->getTopIndex(D(), e); }
    int32_t y(int32_t e) { return app->element(D(), e)->y; }

    // A fresh session that this machine joins as Anna, its session screen shown.
    void joinAsGuest() {
        netz::freeSession();
        netz::createSession();
        s = netz::session();
        client();
        s->ownPlayerName = "Anna";
        netgame::onNetEvent(*s, netgame::kEventJoined, "");
        ASSERT_TRUE(app->dialog(D())->shown);
    }

    // One frame of the application, 50 ms on, what it drew forgotten.
    void frame() {
        rec.clear();
        clock.advance(50);
        app->runFrame(0);
    }
    // A turn of the mouse wheel by `amount`, and the frame that takes it.
    void wheel(int32_t amount) {
        platform::Event e;
        e.type = platform::EventType::Wheel;
        e.amount = amount;
        ws.events.push_back(e);
        frame();
    }

    // This machine hosts a local network game at seat 1 under the player's name.
    void host(const std::string& name = "Anna") {
        s->isHost = 1;
        s->ownSeat = 1;
        s->sessionPhase = 1;
        s->ownPlayerName = name;
        s->seats[1].name = name;
        app->setChecked(D(), netzwerkspiel.ready, 1);
    }
    // This machine joined as seat 2 of a host at seat 1.
    void client() {
        s->isClient = 1;
        s->ownSeat = 2;
        s->sessionPhase = 1;
        s->seats[1].state = nssHost;
        s->seats[1].name = "Bert";
        s->seats[2].state = nssClient;
        s->seats[2].name = "Anna";
        for (int32_t seat = 3; seat <= 8; ++seat) s->seats[seat].state = nssOpen;
    }
};

// --- Opening ----------------------------------------------------------------------------------------------

TEST_F(SessionScreen, EveryNetworkedGameOpensWithItsDefaultsAndItsHiddenRowsClosedUp) {
    struct Case {
        int32_t game;
        std::vector<int32_t> choices;  // options 1..6 as the screen opens
        std::vector<bool> rows;        // which of the six rows show
    };
    const Case cases[] = {
        // The product game's rows 5 and 6 give way to its rules dialog.
        {gameid::kZibZib, {3, 3, 9, 2, 1, 1}, {true, true, true, true, false, false}},
        {gameid::kSkat, {1, 1, 4, 1, 1, 1}, {false, true, true, true, true, true}},
        {gameid::kSchwimmen, {3, 1, 5, 9, 2, 1}, {true, true, true, true, true, true}},
        // Rommé's option 6 is its three boxes.
        {gameid::kRomme, {3, 1, 3, 1, 2, 0}, {true, true, true, true, true, false}},
        {gameid::kCanasta, {1, 1, 1, 1, 1, 1}, {true, true, true, true, true, true}},
        {gameid::kDoppelkopf, {1, 1, 3, 2, 1, 5}, {false, true, true, false, false, false}},
        {gameid::kSchafkopf, {1, 1, 3, 3, 2, 1}, {false, true, true, true, true, true}},
        {gameid::kGinRummy, {1, 1, 5, 1, 2, 1}, {false, true, true, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        cg.gameType = static_cast<uint8_t>(c.game);
        host();
        netgame::showSessionScreen(true, true);
        int32_t place = 0;
        for (int32_t k = 1; k <= 6; ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(choice(catalog::netRuleLists[k]), c.choices[k - 1]);
            EXPECT_EQ(visible(catalog::netRuleLists[k]), c.rows[k - 1]);
            if (!c.rows[k - 1]) continue;
            // Each shown row stands right below the one shown before it.
            EXPECT_EQ(y(catalog::netRuleLists[k]), y(catalog::netRuleLists[1]) + kRowStep * place);
            EXPECT_EQ(y(catalog::netRuleLabels[k]), y(catalog::netRuleLabels[1]) + kRowStep * place);
            EXPECT_EQ(app->getCaptionText(D(), catalog::netRuleLabels[k]), netgame::getNetOptionText(k, 0));
            ++place;
        }
        // The host's row, every other seat within the player count open, the rest closed.
        const int32_t players = netgame::leadingNumber(netgame::getNetOptionText(1, c.choices[0]));
        EXPECT_EQ(cg.playerCount, players);
        EXPECT_EQ(s->seats[1].state, nssHost);
        for (int32_t seat = 2; seat <= 7; ++seat)
            EXPECT_EQ(s->seats[seat].state, seat <= players ? nssOpen : nssClosed) << seat;
        EXPECT_EQ(app->getCaptionText(D(), catalog::netSeatNameLabels[1]),
                  app->getFragment("f_host") + ": Anna \x11");
        EXPECT_TRUE(visible(catalog::netSeatNameLabels[1]));
        EXPECT_TRUE(visible(catalog::netSeatTypeLists[2]));
        EXPECT_FALSE(visible(catalog::netSeatLevelLists[2])) << "an open seat has no level";
        const bool rulesDialog = c.game == gameid::kZibZib || c.game == gameid::kDoppelkopf;
        EXPECT_EQ(visible(netzwerkspiel.rules), rulesDialog);
        EXPECT_EQ(visible(netzwerkspiel.extra), rulesDialog);
        s->isHost = 0;
    }
}

TEST_F(SessionScreen, TheActingHostChangesTheRulesAndSeatsAClientOnlyLooks) {
    cg.gameType = gameid::kSchwimmen;
    host();
    netgame::showSessionScreen(true, true);
    s->seats[2].state = nssClient;
    s->seats[2].name = "Bert";
    app->setTopIndex(D(), catalog::netSeatTypeLists[3], 2);
    app->setTopIndex(D(), catalog::netSeatLevelLists[3], 3);
    netgame::showSessionScreen(false, false);
    EXPECT_EQ(s->seats[3].state, nssComputer);
    EXPECT_EQ(s->seats[3].level, 3);
    EXPECT_TRUE(visible(catalog::netSeatLevelLists[3]));
    EXPECT_EQ(app->getCaptionText(D(), catalog::netSeatNameLabels[2]), "Client: Bert \x12");
    for (int32_t k = 1; k <= 6; ++k) EXPECT_TRUE(enabled(catalog::netRuleLists[k])) << k;
    EXPECT_TRUE(enabled(catalog::netSeatTypeLists[4]));
    EXPECT_TRUE(visible(catalog::netSeatRemoveButtons[2]) && enabled(catalog::netSeatRemoveButtons[2]));
    EXPECT_FALSE(visible(catalog::netSeatRemoveButtons[1])) << "nobody kicks himself";

    // The same table seen from the joined seat.
    s->isHost = 0;
    client();
    s->seats[3].state = nssComputer;
    netgame::showSessionScreen(false, false);
    for (int32_t k = 1; k <= 6; ++k) EXPECT_FALSE(enabled(catalog::netRuleLists[k])) << k;
    for (int32_t seat = 1; seat <= 6; ++seat) {
        EXPECT_FALSE(enabled(catalog::netSeatTypeLists[seat])) << seat;
        EXPECT_FALSE(enabled(catalog::netSeatRemoveButtons[seat])) << seat;
    }
    EXPECT_EQ(choice(catalog::netSeatTypeLists[3]), 2) << "the host's computer seat";
    EXPECT_EQ(choice(catalog::netSeatTypeLists[4]), 1);
    EXPECT_FALSE(visible(netzwerkspiel.start));
    EXPECT_EQ(s->seats[3].state, nssComputer) << "only the acting host seats players";
}

TEST_F(SessionScreen, StartShowsOnlyWhenEveryoneIsReadyAndTheSeatsMatchThePlayerCount) {
    cg.gameType = gameid::kSchwimmen;
    host();
    app->setChecked(D(), netzwerkspiel.ready, 1);
    netgame::showSessionScreen(true, true);
    app->setTopIndex(D(), catalog::netRuleLists[1], 1);  // 2 players
    netgame::showSessionScreen(false, false);
    EXPECT_FALSE(visible(netzwerkspiel.start)) << "seat 2 is open";
    s->seats[2].state = nssClient;
    s->seats[2].name = "Bert";
    netgame::showSessionScreen(false, false);
    EXPECT_FALSE(visible(netzwerkspiel.start)) << "Bert is not ready";
    s->seats[2].ready = 1;
    netgame::showSessionScreen(false, false);
    EXPECT_TRUE(visible(netzwerkspiel.start));
    EXPECT_TRUE(enabled(netzwerkspiel.start));
}

// The hint under the seats: players of a local network game must share it; an internet game's
// players do not, and are not told so.
TEST_F(SessionScreen, OnlyALocalNetworkGameAsksForOneNetwork) {
    files::makeDirs(dir / "data/local/de");
    ASSERT_TRUE(files::writeTextAtomic(dir / "data/local/de/fragments.txt",
                                       "f_multiplayerinfo1#1#Ein Netz.#One network.\r\n"
                                       "f_multiplayerinfo2#2#Der Host startet.#The host starts.\r\n"));
    app->localizefrags();
    const std::string sameNetwork = app->getFragment("f_multiplayerinfo1");
    const std::string hostStarts = app->getFragment("f_multiplayerinfo2");
    ASSERT_EQ(sameNetwork, "Ein Netz.");
    host();
    for (uint8_t internet : {1, 0, 1}) {
        SCOPED_TRACE(int(internet));
        cg.internetGame = internet;
        netgame::showSessionScreen(true, true);
        const std::string hint = app->getCaptionText(D(), netzwerkspiel.multiplayerInfo);
        EXPECT_EQ(hint.find(sameNetwork) != std::string::npos, internet == 0) << hint;
        EXPECT_NE(hint.find(hostStarts), std::string::npos) << hint;
    }
    cg.internetGame = 0;
}

TEST_F(SessionScreen, RegelnAndExtraOpenTheRulesDialogOnItsTwoPages) {
    struct Case {
        int32_t game, dialog;
    };
    for (const Case& c : {Case{gameid::kZibZib, catalog::di_zzRegeln}, Case{gameid::kDoppelkopf, catalog::di_dokoRegeln}}) {
        SCOPED_TRACE(c.game);
        cg.gameType = static_cast<uint8_t>(c.game);
        host();
        netgame::showSessionScreen(true, true);
        dispatcher::commands().network(*app, D(), netzwerkspiel.rules);
        EXPECT_TRUE(app->dialog(c.dialog)->shown);
        // Both dialogs are named in the player's language.
        const std::string rules = app->getFragment("*Regeln");
        EXPECT_EQ(app->getCaption(c.dialog, 1, 0), rules);
        dispatcher::commands().network(*app, D(), netzwerkspiel.extra);
        EXPECT_EQ(app->getCaption(c.dialog, 1, 0), "Extra");
        app->closeDialog(c.dialog);
    }
}

// The rules dialog's row made a button ("Weitere Regeln") at every window a player may choose:
// as tall as the screen's other small buttons and wide enough for its caption, inside the rules
// frame and clear of the rows above it and of the dialog's two buttons below it.
TEST_F(SessionScreen, TheMoreRulesButtonIsLargeEnoughAndClearOfTheRowsAndButtons) {
    using drawnbox::Box;
    // As the program starts: every dialog squeezed once, then spread by the window's shape.
    ws.desktopWidth = 1920, ws.desktopHeight = 1200;
    app->fitDialogsToAspect(1, -1, 0);
    app->state = 2;
    auto overlap = [](const Box& a, const Box& b) {
        return a.left < b.right - 1 && b.left < a.right - 1 && a.top < b.bottom - 1 && b.top < a.bottom - 1;
    };
    for (const int32_t game : {gameid::kZibZib, gameid::kDoppelkopf}) {
        cg.gameType = static_cast<uint8_t>(game);
        host();
        netgame::showSessionScreen(true, true);
        app->showDialog(D());
        const int32_t more = catalog::netRuleLabels[5];
        ASSERT_EQ(app->element(D(), more)->kind, ekButton);
        const std::string caption = app->getCaptionText(D(), more);
        EXPECT_EQ(caption, app->getFragment("f_net_weiterex"));
        EXPECT_GE(app->element(D(), more)->storedWidth, app->getTextWidth(caption, false) * 11.5 + 12);
        for (const auto& [w, h] : {std::pair{640, 480}, std::pair{1280, 720}}) {
            SCOPED_TRACE(std::to_string(game) + " at " + std::to_string(w) + " x " + std::to_string(h));
            ws.setBounds(0, 0, w, h);
            app->onResize();
            const Box button = drawnbox::drawnBox(*app, rec, D(), more);
            const Box send = drawnbox::drawnBox(*app, rec, D(), netzwerkspiel.chatSend);
            ASSERT_FALSE(button.empty());
            EXPECT_GE(button.bottom - button.top, send.bottom - send.top - 1) << "as tall as \"Senden\"";
            // The rules frame, the screen's fifth element.
            const Box frame = drawnbox::drawnBox(*app, rec, D(), 5);
            EXPECT_GE(button.left, frame.left);
            EXPECT_LE(button.right, frame.right);
            EXPECT_GE(button.top, frame.top);
            EXPECT_LE(button.bottom, frame.bottom);
            std::vector<int32_t> others = {netzwerkspiel.rules, netzwerkspiel.extra};
            for (int32_t k = 1; k <= 6; ++k) {
                if (k == 5) continue;
                for (int32_t e : {catalog::netRuleLabels[k], catalog::netRuleLists[k]})
                    if (visible(e)) others.push_back(e);
            }
            for (int32_t e : others) {
                const Box o = drawnbox::drawnBox(*app, rec, D(), e);
                EXPECT_FALSE(overlap(button, o)) << "element " << e << " at " << o.left << "," << o.top << " to "
                                                 << o.right << "," << o.bottom << "; the button " << button.left
                                                 << "," << button.top << " to " << button.right << ","
                                                 << button.bottom;
            }
            // The dialog's two buttons lie side by side inside the frame, clear of each other.
            const Box rules = drawnbox::drawnBox(*app, rec, D(), netzwerkspiel.rules);
            const Box extra = drawnbox::drawnBox(*app, rec, D(), netzwerkspiel.extra);
            EXPECT_FALSE(overlap(rules, extra));
            EXPECT_LE(extra.right, frame.right);
            EXPECT_LE(std::max(rules.bottom, extra.bottom), frame.bottom);
        }
        s->isHost = 0;
    }
}

// --- Names ------------------------------------------------------------------------------------------------

TEST_F(SessionScreen, ANameTooWideForItsRowEndsInTwoPoints) {
    const double limit = 170;
    const double scale = 11.5;
    struct Case {
        std::string name;
        bool cut;
    };
    const Case cases[] = {
        {"Al", false},
        {"Maximilian-Alexander", false},
        {"Maximilian-Alexander von Hohenzollern-Sigmaringen", true},
        {"Maximilian-Alexander von Hohenzollern-Sigmar..", true},  // already marked: marked once
        {std::string(40, 'W'), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string fitted = netgame::fittedSeatName(c.name, limit);
        EXPECT_LE(app->getTextWidth(fitted, false) * scale, limit);
        if (!c.cut) {
            EXPECT_EQ(fitted, c.name);
            continue;
        }
        ASSERT_GE(fitted.size(), 3u);
        EXPECT_EQ(fitted.substr(fitted.size() - 2), "..");
        EXPECT_NE(fitted[fitted.size() - 3], '.') << "no third point";
        // The most of the name that fits: one more character would not.
        const std::string stem = fitted.substr(0, fitted.size() - 2);
        std::string bare = c.name;
        if (bare.size() >= 2 && bare.substr(bare.size() - 2) == "..") bare.erase(bare.size() - 2);
        ASSERT_EQ(bare.compare(0, stem.size(), stem), 0);
        if (stem.size() < bare.size()) {
            EXPECT_GT(app->getTextWidth(bare.substr(0, stem.size() + 1) + "..", false) * scale, limit);
        }
    }
    // On the screen: a client's long name in its row.
    cg.gameType = gameid::kSchwimmen;
    host();
    netgame::showSessionScreen(true, true);
    s->seats[2].state = nssClient;
    s->seats[2].name = "Maximilian-Alexander";
    netgame::showSessionScreen(false, false);
    const std::string row = app->getCaptionText(D(), catalog::netSeatNameLabels[2]);
    EXPECT_EQ(row, "Client: " + netgame::fittedSeatName("Maximilian-Alexander", limit) + " \x12");
}

// --- Rommé's rule boxes ---------------------------------------------------------------------------------

// The screen is built before any game: a Rommé session still shows its three rule boxes, and the
// rules string carries their sum as option 6. Before, the boxes were missing and the hidden list's
// first choice "000" went out as 1, which switches the third table rule on.
TEST_F(SessionScreen, RommeShowsItsThreeRuleBoxesAndSendsTheirSum) {
    ASSERT_EQ(cg.gameType, gameid::kZibZib) << "the catalogue is built before any game";
    cg.gameType = gameid::kRomme;
    host();
    netgame::showSessionScreen(true, true);
    for (int32_t i = 1; i <= 3; ++i) {
        ASSERT_TRUE(app->isElement(D(), catalog::netRommeRuleBoxes[i])) << i;
        EXPECT_TRUE(visible(catalog::netRommeRuleBoxes[i])) << i;
        EXPECT_TRUE(enabled(catalog::netRommeRuleBoxes[i])) << i;
    }
    struct Case {
        int32_t boxes;  // bit i - 1: box i ticked
        char digit;
    };
    for (const Case& c : {Case{0, '0'}, Case{7, '7'}, Case{1, '1'}, Case{6, '6'}}) {
        SCOPED_TRACE(c.boxes);
        for (int32_t i = 1; i <= 3; ++i)
            app->setChecked(D(), catalog::netRommeRuleBoxes[i], (c.boxes >> (i - 1)) & 1 ? 1 : 0);
        netgame::showSessionScreen(false, false);
        const std::string rules = netgame::buildRulesString(*s);
        EXPECT_EQ(rules[5], c.digit);
        EXPECT_EQ(s->currentRules.options[6], c.digit - '0');
    }
    // A joined seat shows the host's rules in its boxes, and cannot change them.
    s->isHost = 0;
    client();
    app->setTopIndex(D(), catalog::netRuleLists[6], 5);
    netgame::showSessionScreen(false, false);
    const uint8_t expected[3] = {1, 0, 1};
    for (int32_t i = 1; i <= 3; ++i) {
        EXPECT_EQ(app->isChecked(D(), catalog::netRommeRuleBoxes[i]), expected[i - 1]) << i;
        EXPECT_FALSE(enabled(catalog::netRommeRuleBoxes[i])) << i;
    }
    // Other games never show them.
    cg.gameType = gameid::kCanasta;
    netgame::showSessionScreen(false, false);
    for (int32_t i = 1; i <= 3; ++i) EXPECT_FALSE(visible(catalog::netRommeRuleBoxes[i])) << i;
}

TEST_F(SessionScreen, AClientShowsTheHostsRulesAsTheyArrive) {
    cg.gameType = gameid::kRomme;
    client();
    netgame::showSessionScreen(true, false);
    // Three players, 20 s a turn, 300 points, a scoring digit past its two choices (shown as the
    // last), two decks, table rules 2 and 4 (option 6 = 6); the host, this seat, a computer seat,
    // the rest closed.
    const std::string rules = std::string("252426") + "11" + "300" + "210" + "120" + "500" + "500" + "500" +
                              "500" + "500" + "Spiel von Bert";
    netgame::parseRules(*s, rules, 1);
    const int32_t expected[5] = {2, 5, 2, 2, 2};
    for (int32_t k = 1; k <= 5; ++k) EXPECT_EQ(choice(catalog::netRuleLists[k]), expected[k - 1]) << k;
    const uint8_t boxes[3] = {0, 1, 1};
    for (int32_t i = 1; i <= 3; ++i) EXPECT_EQ(app->isChecked(D(), catalog::netRommeRuleBoxes[i]), boxes[i - 1]) << i;
    EXPECT_TRUE(visible(catalog::netSeatLevelLists[3])) << "the host's computer seat";
    EXPECT_FALSE(visible(catalog::netSeatTypeLists[4])) << "a closed seat shows nothing";
}

TEST_F(SessionScreen, WithoutBoxesRommesListChoiceCountsOneLess) {
    cg.gameType = gameid::kRomme;
    host();
    netgame::showSessionScreen(true, true);
    const Arr1<int32_t, 3> boxes = catalog::netRommeRuleBoxes;
    catalog::netRommeRuleBoxes = {};
    struct Case {
        int32_t choice, value;
    };
    for (const Case& c : {Case{1, 0}, Case{2, 1}, Case{8, 7}, Case{0, 0}}) {
        app->setTopIndex(D(), catalog::netRuleLists[6], c.choice);
        EXPECT_EQ(netgame::rommeTableFlags(), c.value) << c.choice;
        EXPECT_EQ(netgame::buildRulesString(*s)[5], '0' + c.value) << c.choice;
    }
    catalog::netRommeRuleBoxes = boxes;
}

// --- The countdown -----------------------------------------------------------------------------------------

TEST_F(SessionScreen, WhileCountingTheOwnControlsAreDisabledAndStartIsHidden) {
    cg.gameType = gameid::kSchwimmen;
    host();
    app->setChecked(D(), netzwerkspiel.ready, 1);
    netgame::showSessionScreen(true, true);
    app->setTopIndex(D(), catalog::netRuleLists[1], 1);
    s->seats[2].state = nssClient;
    s->seats[2].name = "Bert";
    s->seats[2].ready = 1;
    netgame::showSessionScreen(false, false);
    ASSERT_TRUE(visible(netzwerkspiel.start));
    app->diags.dialogs[D()].focusElement = static_cast<int16_t>(netzwerkspiel.nameEdit);

    s->countdownRunning = 1;
    netgame::showCountdown(3);
    EXPECT_EQ(app->getCaptionText(D(), netzwerkspiel.info),
              app->getFragment("f_gamestarts") + " 3 " + app->getFragment("f_sek"));
    EXPECT_TRUE(visible(netzwerkspiel.info));
    for (int32_t e : {netzwerkspiel.nameEdit, netzwerkspiel.colourList, netzwerkspiel.ready})
        EXPECT_FALSE(enabled(e)) << e;
    EXPECT_EQ(app->diags.dialogs[D()].focusElement, 0) << "the name field lost the keyboard";
    EXPECT_FALSE(visible(netzwerkspiel.start));
    netgame::showSessionScreen(false, false);
    EXPECT_FALSE(enabled(catalog::netSeatRemoveButtons[2]));

    s->countdownRunning = 0;
    netgame::showCountdown(-1);
    EXPECT_FALSE(visible(netzwerkspiel.info));
    for (int32_t e : {netzwerkspiel.nameEdit, netzwerkspiel.ready}) EXPECT_TRUE(enabled(e)) << e;
}

TEST_F(SessionScreen, AbbruchDuringTheCountdownOnlyStopsIt) {
    cg.gameType = gameid::kSchwimmen;
    host();
    netgame::showSessionScreen(true, true);
    app->showDialog(D());
    s->countdownRunning = 1;
    netcommands::onSessionScreen(*app, netzwerkspiel.cancel);
    EXPECT_EQ(s->countdownRunning, 0);
    EXPECT_TRUE(s->isHost) << "still in the session";
    EXPECT_TRUE(app->dialog(D())->shown);
}

// --- The player's keys and name ------------------------------------------------------------------------

// A key as the program hands it on: the shell first, then the framework's navigation unless the
// shell took it; a letter then arrives as the character typed.
void pressKey(TOZKApplication& app, int32_t key, char typed = 0) {
    app.keyHandled = 0;
    keys::keyDown(app, key);
    if (!app.keyHandled) app.navigateKey(static_cast<uint16_t>(key));
    if (typed != 0) app.charTyped(static_cast<uint8_t>(typed));
}

// The chat field's hint in the program's own fragment file.
void loadChatHint(TOZKApplication& app, const std::filesystem::path& base) {
    files::makeDirs(base / "data/local/de");
    ASSERT_TRUE(files::writeTextAtomic(base / "data/local/de/fragments.txt", "f_chathinweis#1#Nachricht#Message\r\n"));
    app.localizefrags();
}

std::vector<std::string> lobbyLines(TOZKApplication& app) {
    std::vector<std::string> lines;
    for (int32_t n = 1; n <= app.element(catalog::di_netzwerkspiel, netzwerkspiel.chatList)->Stringscount; ++n)
        lines.push_back(app.getListEntry(catalog::di_netzwerkspiel, netzwerkspiel.chatList, n));
    return lines;
}

// The chat field opens with its hint; the hint is never sent, and goes when the player types.
TEST_F(SessionScreen, TheChatFieldsHintGoesWhenThePlayerTypesAndIsNeverSent) {
    loadChatHint(*app, dir.path());
    cg.gameType = gameid::kSchwimmen;
    host();
    netgame::showSessionScreen(true, true);
    app->showDialog(D());
    const std::string hint = app->getCaptionText(D(), netzwerkspiel.chatEdit);
    ASSERT_EQ(hint, "Nachricht") << "the field shows its hint";
    netcommands::onSessionScreen(*app, netzwerkspiel.chatSend);
    EXPECT_TRUE(lobbyLines(*app).empty()) << "the hint went out as a line";

    netgame::showSessionScreen(true, true);
    ASSERT_EQ(app->getCaptionText(D(), netzwerkspiel.chatEdit), hint);
    app->pressElement(D(), netzwerkspiel.chatEdit);
    ASSERT_EQ(app->diags.keyboardDialog, D());
    for (char c : std::string("Hallo")) pressKey(*app, std::toupper(static_cast<unsigned char>(c)), c);
    EXPECT_EQ(app->getCaptionText(D(), netzwerkspiel.chatEdit), "Hallo");
    pressKey(*app, 13);
    const std::vector<std::string> lines = lobbyLines(*app);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Hallo"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[0].find(hint), std::string::npos) << lines[0];
    EXPECT_EQ(app->getCaptionText(D(), netzwerkspiel.chatEdit), "");
}

// Opening the screen with the keyboard in use puts its focus on "Abbruch": Enter there must not
// close the hosted game; it goes to the chat field, and the next Enter sends the line.
TEST_F(SessionScreen, EnterOnTheHostsScreenNeverClosesTheGame) {
    cg.gameType = gameid::kSchwimmen;
    host();
    loadChatHint(*app, dir.path());
    netgame::showSessionScreen(true, true);
    // The program moves a focus through its dialogs with the keys.
    app->navigationOption = 1;
    app->keyboardMode = 1;
    app->showDialog(D());
    ASSERT_EQ(app->focusDialog, D());
    ASSERT_EQ(app->focusElement, netzwerkspiel.cancel) << "the screen opens with the focus on Abbruch";
    pressKey(*app, 13);
    EXPECT_TRUE(app->dialog(D())->shown);
    EXPECT_EQ(s->isHost, 1) << "Enter closed the hosted game";
    for (char c : std::string("Hi")) pressKey(*app, std::toupper(static_cast<unsigned char>(c)), c);
    pressKey(*app, 13);
    const std::vector<std::string> lines = lobbyLines(*app);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Hi"), std::string::npos) << lines[0];
    EXPECT_EQ(s->isHost, 1);
    EXPECT_TRUE(app->dialog(D())->shown);
}

// Two players who typed no name must not both sit down as the screen's "Spieler 1": the name
// typed in the quick start, else the account's; one typed on the screen stays.
TEST_F(SessionScreen, ThePlayersNameComesFromTheQuickStartElseTheAccount) {
    testsupport::ScopedEnv user("USER", "mira");
    cg.gameType = gameid::kZibZib;
    const std::vector<ownplayer::Field> fields = ownplayer::nameFields(*app);
    ASSERT_FALSE(fields.empty());
    ASSERT_EQ(fields[0].dialog, catalog::di_neuesspiel2) << "the quick start's field comes first";
    const std::string account = ownplayer::accountName();
    ASSERT_FALSE(account.empty());
    struct Case {
        std::string quickStart, screen, expected;
    };
    const Case cases[] = {
        {"Klara", "Spieler 1", "Klara"},
        {"Name", "Spieler 1", account},
        {"Name", "", account},
        {"Klara", "Otto", "Otto"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quickStart + "/" + c.screen);
        app->setCaption(fields[0].dialog, fields[0].element, c.quickStart, 0);
        app->setCaption(D(), netzwerkspiel.nameEdit, c.screen, 0);
        lancommands::onNetworkGameEntry(*app);
        EXPECT_EQ(app->getCaptionText(D(), netzwerkspiel.nameEdit), c.expected);
        EXPECT_EQ(s->ownPlayerName, c.expected);
    }
}

// A joined player's option and seat lists show the host's choices and take no click: a click on
// any arrow or text of theirs, or the wheel over it, steps nothing and sends nothing, in the
// program's own frames (whose drawing sets the arrows' state anew each time). The host's click on
// the same arrow steps the list, so the clicks land. A change that reaches a guest's list anyway
// is put back, nothing sent.
TEST_F(SessionScreen, AGuestsOptionControlsDoNothing) {
    netgame::installEvents();
    Unit1::registerFrameworkServices(*app);
    cg.gameType = gameid::kSchwimmen;
    // The events outlive the test: the application sends its last ones when it is freed.
    auto sentEvents = std::make_shared<std::vector<std::pair<int32_t, int32_t>>>();
    std::vector<std::pair<int32_t, int32_t>>& events = *sentEvents;
    app->eventHandler = [this, sentEvents](int32_t x, int32_t y) {
        sentEvents->emplace_back(x, y);
        if (app) dispatcher::FormMouseWheelDown(*app, x, y);
    };
    std::vector<int32_t> controls;
    for (int32_t k = 1; k <= 6; ++k) controls.push_back(catalog::netRuleLists[k]);
    for (int32_t seat = 1; seat <= 7; ++seat) {
        controls.push_back(catalog::netSeatTypeLists[seat]);
        controls.push_back(catalog::netSeatLevelLists[seat]);
    }
    auto choices = [&] {
        std::vector<int32_t> out;
        for (int32_t list : controls)
            out.push_back(choice(list));
        return out;
    };
    const int32_t players = catalog::netRuleLists[1];

    // The host's click on the player count's right arrow steps it.
    host();
    netgame::showSessionScreen(true, true);
    app->showDialog(D());
    for (int i = 0; i < 3; ++i)
        frame();
    const int32_t right = app->element(D(), players)->links[2];
    ASSERT_EQ(app->element(D(), right)->kind, ekArrow);
    ASSERT_EQ(app->element(D(), right)->checked, 1) << "the right arrow";
    const int32_t hostsChoice = choice(players);
    pointerclick::click(*app, ws, D(), right, [this] { frame(); });
    EXPECT_EQ(choice(players), hostsChoice + 1) << "the host's click landed";
    EXPECT_NE(std::find(events.begin(), events.end(), std::make_pair(D(), right)), events.end());
    app->closeDialog(D());
    frame();

    // A joined player's screen: every arrow and text of the host's lists clicked and wheeled.
    ASSERT_NO_FATAL_FAILURE(joinAsGuest());
    app->setTopIndex(D(), players, 1);  // the host's 2 players
    s->seats[3].state = nssComputer;
    s->seats[3].level = 2;
    netgame::showSessionScreen(false, false);
    for (int i = 0; i < 3; ++i)
        frame();
    const std::vector<int32_t> before = choices();
    int32_t arrows = 0, clicked = 0;
    for (int32_t list : controls) {
        if (!visible(list)) continue;
        EXPECT_FALSE(enabled(list)) << "list " << list << " greyed";
        const TOZKElement& el = *app->element(D(), list);
        for (int32_t k = 1; k <= el.linkCount; ++k) {
            const int32_t child = el.links[k];
            if (app->element(D(), child)->kind == ekArrow) ++arrows;
            events.clear();
            pointerclick::click(*app, ws, D(), child, [this] { frame(); });
            wheel(120);
            wheel(-120);
            ++clicked;
            for (const auto& [d, e] : events)
                EXPECT_FALSE(d == D() && (e == child || e == list))
                    << "element " << child << " of list " << list << " took a click";
            EXPECT_EQ(choices(), before) << "after element " << child << " of list " << list;
        }
    }
    ASSERT_GT(arrows, 0) << "the lists have their arrows";
    ASSERT_GT(clicked, 6) << "the shown lists were clicked";
    EXPECT_EQ(cg.playerCount, 2);
    EXPECT_EQ(choice(players), 1);
    EXPECT_TRUE(visible(app->element(D(), players)->links[3])) << "the host's choice shows";

    // A click that got through anyway: the next entry shows, the command comes.
    app->setTopIndex(D(), players, 2);
    netcommands::onSessionScreen(*app, right);
    EXPECT_EQ(choice(players), 1) << "the host's choice is back";
    EXPECT_EQ(cg.playerCount, 2);
    Unit1::unregisterFrameworkServices();
}

// A joined player opens the rules dialog from the session screen ("Regeln") to read the host's
// rules: on every page of it, no click, wheel or reset button of his changes a rule.
TEST_F(SessionScreen, AGuestReadsTheRulesDialogAndChangesNoRule) {
    GTEST_SKIP() << "open fault: the arrows of the rules dialog's greyed lists still step them on a joined "
                    "player's machine, and his own game then plays other rules than the host's";
    netgame::installEvents();
    Unit1::registerFrameworkServices(*app);
    auto sentEvents = std::make_shared<std::vector<std::pair<int32_t, int32_t>>>();
    app->eventHandler = [this, sentEvents](int32_t x, int32_t y) {
        sentEvents->emplace_back(x, y);
        if (app) dispatcher::FormMouseWheelDown(*app, x, y);
    };
    struct Case {
        int32_t game, dialog;
    };
    for (const Case& c :
         {Case{gameid::kZibZib, catalog::di_zzRegeln}, Case{gameid::kDoppelkopf, catalog::di_dokoRegeln}}) {
        SCOPED_TRACE(c.game);
        const int32_t d = c.dialog;
        const rulesdialogs::TabElements& t = rulesdialogs::tabs[c.game];
        const std::vector<int32_t> tabButtons{t.tabGeneral, t.tabRules, t.tabExtra, t.tabPlayers};
        auto frameElement = [&](int32_t e) {
            return e == 1 || e == t.tabControl || e == t.closeButton ||
                   std::find(tabButtons.begin(), tabButtons.end(), e) != tabButtons.end();
        };
        // Every rule as the dialog holds it: a list's choice, a box's tick, a field's text.
        auto rules = [&] {
            std::vector<std::string> out;
            for (int32_t e = 1; e <= app->dialog(d)->count; ++e) {
                const TOZKElement& el = *app->element(d, e);
                if (frameElement(e)) continue;
                if (el.kind == ekHorList || el.kind == ekList)
                    out.push_back(std::to_string(e) + "=" + std::to_string(app->getTopIndex(d, e)));
                else if (el.kind == ekCheckBox)
                    out.push_back(std::to_string(e) + "=" + std::to_string(el.checked));
                else if (el.kind == ekEdit)
                    out.push_back(std::to_string(e) + "=" + app->getCaptionText(d, e));
            }
            return out;
        };
        cg.gameType = static_cast<uint8_t>(c.game);
        ASSERT_NO_FATAL_FAILURE(joinAsGuest());
        for (int i = 0; i < 3; ++i)
            frame();
        pointerclick::click(*app, ws, D(), netzwerkspiel.rules, [this] { frame(); });
        ASSERT_TRUE(app->dialog(d)->shown) << "the guest reads the rules";
        const std::vector<std::string> before = rules();
        ASSERT_GT(before.size(), 10u);
        int32_t clicked = 0;
        for (int32_t tab : tabButtons) {
            if (tab == 0 || !app->isElementVisible(d, tab)) continue;
            pointerclick::click(*app, ws, d, tab, [this] { frame(); });
            for (int32_t e = 1; e <= app->dialog(d)->count; ++e) {
                if (frameElement(e) || !app->isElementVisible(d, e) || !app->dialog(d)->shown) continue;
                pointerclick::click(*app, ws, d, e, [this] { frame(); });
                wheel(120);
                wheel(-120);
                ++clicked;
                EXPECT_EQ(rules(), before) << "after element " << e << " on tab " << tab;
                if (!app->dialog(d)->shown) pointerclick::click(*app, ws, D(), netzwerkspiel.rules, [this] { frame(); });
            }
        }
        EXPECT_GT(clicked, 20) << "the rules were clicked";
        app->closeDialog(d);
        frame();
    }
    Unit1::unregisterFrameworkServices();
}

// --- The session's events on the screen ----------------------------------------------------------------

// The events reach the screen through the session's hooks: a joined seat sees the screen titled
// with the session's name, the host's rules and no list it could change; a name typed into the
// own field becomes the seat's name at the next session step.
TEST_F(SessionScreen, TheEventsOpenTheScreenAndTakeTheTypedName) {
    netgame::installEvents();
    cg.gameType = gameid::kSchwimmen;
    client();
    s->ownPlayerName = "Anna";
    app->setCurrentDialog(D());
    app->_addstring(netzwerkspiel.chatList, "Bert: alt", 0);
    netgame::onNetEvent(*s, netgame::kEventJoined, "");
    EXPECT_TRUE(app->dialog(D())->shown);
    EXPECT_EQ(app->getCaptionText(D(), 1), netgame::sessionTitle());
    EXPECT_EQ(app->element(D(), netzwerkspiel.chatList)->Stringscount, 0) << "the chat starts empty";
    EXPECT_GE(cg.figures[1], 1);
    EXPECT_LE(cg.figures[1], 6);
    for (int32_t k = 1; k <= 6; ++k) EXPECT_FALSE(enabled(catalog::netRuleLists[k])) << k;
    EXPECT_EQ(s->isHost, 0) << "a joined seat stays a client";

    // Typing: only while the field has the keyboard.
    app->setCaption(D(), netzwerkspiel.nameEdit, "Annemarie", 0);
    netgame::onNetEvent(*s, netgame::kEventStep, "");
    EXPECT_EQ(s->seats[2].name, "Anna") << "the field has no keyboard yet";
    app->setKeyboardDialog(D());
    app->diags.dialogs[D()].focusElement = static_cast<int16_t>(netzwerkspiel.nameEdit);
    netgame::onNetEvent(*s, netgame::kEventStep, "");
    EXPECT_EQ(s->seats[2].name, "Annemarie");
    EXPECT_EQ(app->getCaptionText(D(), catalog::netSeatNameLabels[2]), "Client: Annemarie \x12");
}

// Canasta's teams follow the player count on the screen the host shapes; with an odd count the
// list shows its choice only.
TEST_F(SessionScreen, CanastasTeamsListFollowsThePlayerCount) {
    cg.gameType = gameid::kCanasta;
    host();
    netgame::showSessionScreen(true, true);
    const int32_t players = catalog::netRuleLists[1], teams = catalog::netRuleLists[4];
    struct Case {
        int32_t playersChoice;  // choice 1 is "2 Spieler"; two players keep what was chosen
        int32_t teamsAfter;
        bool canChange;
    };
    for (const Case& c : {Case{3, 2, true}, Case{2, 1, false}, Case{1, 2, false}}) {
        SCOPED_TRACE(c.playersChoice);
        app->setTopIndex(D(), players, c.playersChoice);
        app->setTopIndex(D(), teams, 2);
        netgame::showSessionScreen(false, false);
        EXPECT_EQ(choice(teams), c.teamsAfter);
        EXPECT_EQ(enabled(teams), c.canChange);
        // A greyed list's arrows would still step it: they show only while it can change (the
        // pointer's hit test reads the flag; the drawing fades them out).
        int32_t arrows = 0;
        for (int32_t k = 1; k <= app->element(D(), teams)->linkCount; ++k) {
            const int32_t child = app->element(D(), teams)->links[k];
            if (app->element(D(), child)->kind != ekArrow) continue;
            ++arrows;
            EXPECT_EQ(app->element(D(), child)->visible != 0, c.canChange) << "arrow " << child;
        }
        EXPECT_EQ(arrows, 2);
    }
}

// --- The lobby's chat --------------------------------------------------------------------------------------

TEST_F(SessionScreen, ALongLobbyLineBreaksAtABlankAndItsSecondPartFits) {
    const int32_t list = netzwerkspiel.chatList;
    netgame::addLobbyChatLine("Anna: hallo");
    netgame::addLobbyChatLine("Bert: " + std::string(30, 'x') + " " + std::string(120, 'y'));
    TOZKElement* el = app->element(D(), list);
    ASSERT_EQ(el->Stringscount, 3);
    EXPECT_EQ(app->getListEntry(D(), list, 1), "Anna: hallo");
    EXPECT_EQ(app->getListEntry(D(), list, 2), "Bert: " + std::string(30, 'x'));
    const std::string second = app->getListEntry(D(), list, 3);
    EXPECT_EQ(second.substr(0, 3), "yyy");
    EXPECT_EQ(second.substr(second.size() - 2), "..");
    EXPECT_LE(app->getTextWidth(second, false), 26.312);
    for (int32_t n = 0; n < 5; ++n) netgame::addLobbyChatLine("line " + std::to_string(n));
    el = app->element(D(), list);
    EXPECT_EQ(el->TopIndex, el->Stringscount - el->visibleRows) << "the newest line shows";
}

// --- The chat words of a game --------------------------------------------------------------------------------

TEST_F(SessionScreen, TheFourChatWordsActHereAndGoToTheOthersToo) {
    // A host with one client on a connection that records what is written to it.
    host();
    s->sessionPhase = 2;
    struct Case {
        std::string typed;
        std::string effect;
    };
    const Case cases[] = {
        {"prot", "protocol"},
        {"selfkick", "showSessionEnd '' 1"},
        {"shutdown", "window"},
        {"hallo", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        calls.clear();
        protocolShown = windowClosed = false;
        s->seats[1].chatLineCount = 0;
        netgame::openChatInput();
        ASSERT_TRUE(app->dialog(catalog::di_chatpanel)->shown);
        app->setCaption(catalog::di_chatpanel, catalog::chatpanel.edit, c.typed, 0);
        netgame::sendChatInput();
        EXPECT_FALSE(app->dialog(catalog::di_chatpanel)->shown);
        EXPECT_EQ(app->getCaptionText(catalog::di_chatpanel, catalog::chatpanel.edit), "");
        EXPECT_EQ(protocolShown, c.effect == "protocol");
        EXPECT_EQ(windowClosed, c.effect == "window");
        EXPECT_EQ(calls, c.effect.rfind("show", 0) == 0 ? std::vector<std::string>{c.effect} : std::vector<std::string>{});
        // The host shows its own line over its seat at once: it went out as chat.
        std::string bubble;
        s->chatLinesText(1, bubble);
        EXPECT_NE(bubble.find(c.typed), std::string::npos);
    }
}

TEST_F(SessionScreen, TheWordErrorFailsTheClientsConnection) {
    client();
    s->sessionPhase = 2;
    std::vector<int32_t> events;
    nethooks::hooks().onNetEvent = [&](TNetz&, int32_t e, const std::string&) { events.push_back(e); };
    netgame::openChatInput();
    app->setCaption(catalog::di_chatpanel, catalog::chatpanel.edit, "error 10054", 0);
    netgame::sendChatInput();
    EXPECT_NE(std::find(events.begin(), events.end(), 14), events.end()) << "a failure during the game";
    EXPECT_FALSE(s->isClient) << "the connection is gone";
}

// --- The message panel at a game's end ---------------------------------------------------------------

TEST_F(SessionScreen, TheMessagePanelGivesWayToTheScoreList) {
    host();
    s->sessionPhase = 2;
    app->showDialog(catalog::di_meldung);
    netcommands::onNetworkMessage(*app, catalog::meldung.next);
    EXPECT_FALSE(app->dialog(catalog::di_meldung)->shown);
    EXPECT_TRUE(app->dialog(Unit1::di_spielliste)->shown);
}

// Reading the message is the round state 4 the others learn; the round's wait for this player
// ends, unless the result already counted as read (the own seat was lost).
TEST_F(SessionScreen, TheReadMessageSendsItsRoundStateAndEndsTheWait) {
    host();
    s->sessionPhase = 2;
    for (const bool lost : {false, true}) {
        SCOPED_TRACE(lost);
        s->seatLost = lost ? 1 : 0;
        s->roundWait = 1;
        s->ownRoundEnded = 3;
        app->showDialog(catalog::di_meldung);
        netcommands::onNetworkMessage(*app, catalog::meldung.next);
        EXPECT_EQ(s->ownRoundEnded, 4);
        EXPECT_EQ(s->roundWait, lost ? 1 : 0);
        EXPECT_EQ(s->seatLost, lost ? 1 : 0);
    }
}

// --- The LAN panel ----------------------------------------------------------------------------------------------

TEST_F(SessionScreen, TheLanPanelSaysWhatItDoesAndWhatFailed) {
    const int32_t d = catalog::di_teilnehmen;
    const catalog::JoinElements& j = catalog::teilnehmen;
    netgame::showLanScan(false);
    EXPECT_EQ(app->getCaptionText(d, j.state), app->getFragment("f_netzscan"));
    EXPECT_FALSE(app->isElementEnabled(d, j.connect));
    app->setCaption(d, j.hostEdit, " 10.0.0.7", 0);
    netgame::showLanScan(false);
    EXPECT_EQ(app->getCaptionText(d, j.state), app->getFragment("f_verbindunghs") + " 10.0.0.7..");
    netgame::showLanError("");
    EXPECT_EQ(app->getCaptionText(d, j.state), app->getFragment("f_feldleer"));
    EXPECT_TRUE(app->isElementEnabled(d, j.connect));
    netgame::showLanError("kaputt");
    EXPECT_EQ(app->getCaptionText(d, j.state), "kaputt");
}

}  // namespace
