// The network and internet screens: the seat rows and their arrays, the rules and chat, the join,
// host, lobby and message dialogs.
#include "catalog_fixture.h"

#include "controller/central.h"
#include "core/base/gameid.h"
#include "core/table/tableview_portraits.h"
#include "shell/Unit1.h"

namespace {

using namespace catalogtest;
using namespace catalog;

class Network : public CatalogTest {
protected:
    void TearDown() override {
        cg.gameType = 0;
        CatalogTest::TearDown();
    }
};

TEST_F(Network, NetworkGameScreenHasSevenSeatRowsAndEightEntryArrays) {
    fragments(
        {{"f_leer", "leer"}, {"f_multiplayerinfo1", "Zeile eins"}, {"f_multiplayerinfo2", "Zeile zwei"}});
    const int32_t d = build_di_netzwerkspiel(*app);
    EXPECT_EQ(dlg(d).count, 114) << "Rommé's three rule boxes come last";
    EXPECT_EQ(dlg(d).x, 22);
    for (int32_t k = 1; k <= 6; ++k) {
        at(d, {netRuleLabels[k], L, ekLabel, 324, 94 + 33 * (k - 1), ("Regel" + std::to_string(k)).c_str()});
        at(d, {netRuleLists[k], C, ekHorList, 466, 99 + 33 * (k - 1), nullptr});
        EXPECT_EQ(netRuleLists[k], 8 + 5 * (k - 1));
    }
    for (int32_t s = 1; s <= 7; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(netSeatTypeLists[s], 37 + 7 * (s - 1));
        EXPECT_EQ(netSeatLevelLists[s], 39 + 7 * (s - 1));
        EXPECT_EQ(netSeatNameLabels[s], 43 + 7 * (s - 1));
        EXPECT_EQ(entries(d, netSeatTypeLists[s]), (std::vector<std::string>{"Frei", "Computer"}));
        EXPECT_EQ(entries(d, netSeatLevelLists[s]),
                  (std::vector<std::string>{"Anfänger", "Normal", "Profi"}));
        at(d, {netSeatNameLabels[s], L, ekLabel, 39, 63 + 32 * s, "leer"});
    }
    // Entry 8 repeats seat 7; the last two seats have no remove button.
    EXPECT_EQ(netSeatTypeLists[8], netSeatTypeLists[7]);
    EXPECT_EQ(netSeatLevelLists[8], netSeatLevelLists[7]);
    EXPECT_EQ(netSeatNameLabels[8], netSeatNameLabels[7]);
    EXPECT_EQ(netSeatRemoveButtons[7], 0);
    EXPECT_EQ(netSeatRemoveButtons[8], 0);
    for (int32_t s = 1; s <= 6; ++s) {
        at(d, {netSeatRemoveButtons[s], T, ekText, 34, 71 + 32 * s, ""});
        EXPECT_EQ(netSeatRemoveButtons[s], 85 + s);
        EXPECT_EQ(el(d, netSeatRemoveButtons[s]).width, 18);
    }
    all(d, {{2, C, ekButton, 178, 502, "Abbruch"},
            {3, C, ekButton, 36, 502, "Start"},
            {6, C, ekFrame, 318, 340, "Chat"},
            {92, C, ekList, 341, 376, "ChatLB"},
            {96, C, ekEdit, 341, 495, "Nachricht"},
            {97, C, ekButton, 597, 492, "Senden"},
            {98, L, ekLabel, 23, 382, "Name:"},
            {99, C, ekEdit, 91, 387, "Spieler 1"},
            {102, L, ekCheckBox, 32, 425, "Bereit zum Start"},
            {103, C, ekButton, 254, 383, "IP"},
            {104, L, ekLabel, 24, 455, "Info"},
            {105, L, ekLabel, 34, 292, "Zeile eins\r\nZeile zwei"},
            {106, C, ekButton, 339, 270, "Regeln"},
            {107, C, ekButton, 484, 225, "Extra"},
            {108, C, ekHorList, 190, 455, nullptr}});
    EXPECT_EQ(el(d, 92).visibleRows, 5);
    EXPECT_EQ(el(d, 96).visibleRows, 64) << "a chat line's length";
    EXPECT_EQ(entries(d, 100), (std::vector<std::string>{"\x07", "\x06"}));
    // The own picture: the portraits' names and the random choice, over the avatar strip.
    EXPECT_EQ(netOwnPictureList, 108);
    std::vector<std::string> names;
    for (int32_t avatar = 1; avatar <= 10; ++avatar) {
        std::string name;
        tableview::defaultPlayerName(avatar, 0, name);
        names.push_back(name);
    }
    EXPECT_EQ(entries(d, 108), names);
    EXPECT_EQ(el(d, 108).value, -catalog::loadTexture(*app, "\\data\\bilder\\hl_avatare.bmp"));
    EXPECT_EQ(el(d, 108).thumbSize, 81);
    EXPECT_EQ(el(d, 111).y, 416) << "its text";
    EXPECT_EQ(el(d, 111).height, 76);
    // Built before any game, the screen keeps Rommé's boxes for a Rommé session, hidden, after
    // every element whose number the network code and the saved states know.
    const char* boxes[3] = {"Um die Ecke legen", "Doppelte Farben", "Bei anderen anlegen"};
    for (int32_t i = 1; i <= 3; ++i) {
        EXPECT_EQ(netRommeRuleBoxes[i], 111 + i);
        at(d, {netRommeRuleBoxes[i], L, ekCheckBox, 324 + 130 * (i - 1), 295, boxes[i - 1]});
        EXPECT_EQ(el(d, netRommeRuleBoxes[i]).visible, 0);
    }
}

TEST_F(Network, RemoveButtonHintsLeaveTheHelpButtonsSlot) {
    fragments({{"f_removeplayer", "Spieler entfernen"}});
    app->tooltipTable[13] = 11 * 1000 + 2;  // the corner bar's help button
    const int32_t d = build_di_netzwerkspiel(*app);
    EXPECT_EQ(app->tooltipTable[13], 11 * 1000 + 2);
    for (int32_t s = 1; s <= 6; ++s) {
        const int32_t e = netSeatRemoveButtons[s];
        EXPECT_EQ(app->getSecondTextValue(d, e), "Spieler entfernen") << s;
        EXPECT_EQ(app->tooltipTable[13 + s], d * 1000 + e) << s;
    }
}

TEST_F(Network, RommeAddsThreeRuleBoxesBeforeTheSeatRows) {
    cg.gameType = gameid::kRomme;
    const int32_t d = build_di_netzwerkspiel(*app);
    EXPECT_EQ(dlg(d).count, 114);
    EXPECT_EQ(netRommeRuleBoxes[1], 37);
    EXPECT_EQ(app->getCaptionText(d, 39), "Bei anderen anlegen");
    EXPECT_EQ(netSeatTypeLists[1], 40);
    EXPECT_EQ(netSeatNameLabels[7], 88);
    EXPECT_EQ(netOwnPictureList, 111);
}

TEST_F(Network, JoinHostChatMessageAndLobbyScreens) {
    const int32_t join = build_di_teilnehmen(*app);
    const int32_t chat = build_di_chatpanel(*app);
    const int32_t message = build_di_meldung(*app);
    const int32_t found = build_di_netzspiele(*app);
    const int32_t info = build_di_internetinfo(*app);
    const int32_t lobby = build_di_internetspiel(*app);
    const int32_t host = build_di_einleiten(*app);
    struct Frame {
        int32_t d, x, top, width, height, count;
    } frames[] = {{join, 100, 170, 600, 280, 6},    {chat, 185, 230, 440, 85, 4},
                  {message, 160, 420, 480, 190, 3}, {found, 120, 120, 580, 378, 9},
                  {info, 90, 240, 620, 120, 2},     {host, 100, 140, 600, 320, 12}};
    for (const Frame& f : frames) {
        SCOPED_TRACE(dlg(f.d).name.str());
        EXPECT_EQ(dlg(f.d).x, f.x);
        EXPECT_EQ(dlg(f.d).top, f.top);
        EXPECT_EQ(dlg(f.d).width, f.width);
        EXPECT_EQ(dlg(f.d).height, f.height);
        EXPECT_EQ(dlg(f.d).count, f.count);
        EXPECT_EQ(dlg(f.d).shown, 0);
    }
    all(join, {{2, B, ekText, 217, 185, "Zurück"},
               {4, C, ekEdit, 130, 90, ""},
               {5, C, ekButton, 330, 84, "Verbinden"}});
    EXPECT_EQ(el(join, 4).value, 3);
    EXPECT_EQ(el(join, 4).visibleRows, 28);
    all(chat, {{1, C, ekLabel, 0, 8, "Chat-Nachricht:"},
               {3, C, ekButton, 352, 38, "Senden"},
               {4, T, ekText, 401, -1, ""}});
    EXPECT_EQ(chatpanel.close, 4);
    EXPECT_EQ(app->shellDialogs.di_meldung, message);
    EXPECT_EQ(el(message, 1).x, 270);
    EXPECT_EQ(el(message, 1).y, -12);
    all(message, {{2, C, ekLabel, 10, 23, "Messagetext"}, {3, B, ekText, 260, 135, "Weiter"}});
    all(found, {{2, C, ekList, 28, 70, "GameLB"},
                {6, L, ekLabel, 25, 240, "Bitte Spiel wählen."},
                {9, C, ekButton, 365, 285, "!Einleiten"}});
    EXPECT_EQ(dlg(info).name.str(),
              "\x19"
              "0Internetspiel");
    EXPECT_FLOAT_EQ(el(info, 1).scale, 1.8f);
    EXPECT_EQ(el(info, 1).y, -29);
    // The lobby: three hidden answer buttons, the middle one out of sight.
    EXPECT_EQ(Unit1::di_internetspiel, lobby);
    EXPECT_EQ(app->shellDialogs.di_internetspiel, lobby);
    EXPECT_EQ(dlg(lobby).count, 10);
    all(lobby, {{3, C, ekLabel, 30, 80, "InternetTEXT"},
                {4, C, ekList, 38, 120, "InternetLB"},
                {10, B, ekText, 436, 400, "Button3"}});
    EXPECT_EQ(el(lobby, 9).y, 700);
    for (int32_t e : {8, 9, 10})
        EXPECT_EQ(el(lobby, e).visible, 0) << e;
    all(host, {{3, L, ekLabel, 25, 55, "Bitte gib einen Namen für das Spiel ein."},
               {4, C, ekEdit, 110, 143, "Spiel"},
               {7, C, ekHorList, 324 + 35, 140, nullptr},
               {9, L, ekCheckBox, 34, 180, "Privater Bereich"},
               {11, C, ekEdit, 326, 178, ""},
               {12, B, ekText, 251, 178, "?"}});
    EXPECT_EQ(el(host, 11).visibleRows, 10) << "a password's length";
    EXPECT_EQ(el(host, 12).width, 25);
    EXPECT_EQ(el(host, 12).height, 28);
}

}  // namespace
