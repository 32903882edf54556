// The rules dialogs of the card and casino games other than Zib-Zib, Skat, Doppelkopf and
// Schafkopf, built headless: element numbers, kinds, places, captions and list entries, and the
// few elements that follow the tab pages.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controller/central.h"
#include "core/base/gameid.h"
#include "framework/ozkframework.h"
#include "platform/files.h"
#include "shell/catalog/rules_blackjack.h"
#include "shell/catalog/rules_canasta.h"
#include "shell/catalog/rules_family.h"
#include "shell/catalog/rules_hearts.h"
#include "shell/catalog/rules_jass.h"
#include "shell/catalog/rules_poker.h"
#include "shell/catalog/rules_rummy.h"
#include "shell/catalog/rules_schnapsen.h"
#include "shell/catalog/rules_schwimmen.h"
#include "shell/rulesdialogs.h"
#include "support/tempdir.h"

namespace {

// An element as the builder passes it; x -1 when the tab pages move it.
struct Row {
    int32_t e;
    uint8_t kind;
    int32_t x, y;
    const char* caption;
};

// A choice list: its place and the entries it holds.
struct ListRow {
    int32_t e;
    int32_t x, y, width;
    int32_t count;
    const char* first;
    const char* last;
};

class RulesGamesTest : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    std::unique_ptr<TOZKFramework> app;

    void SetUp() override {
        app = std::make_unique<TOZKFramework>();
        app->baseFolder = dir.path();
        app->settingsFolder = dir / "settings";
        files::makeDirs(app->settingsFolder);
        files::makeDirs(dir / "data/local/de");
        ASSERT_TRUE(files::writeTextAtomic(dir / "data/local/de/fragments.txt",
                                           "f_unbegrenzt#1#Unbegrenzt#Unlimited"));
        app->localizefrags();
        for (int t = 0; t < gameid::kGameCount; ++t)
            gameNames[t].set("Spiel " + std::to_string(t));
    }
    void TearDown() override {
        rulesdialogs::reset();
        gameNames = {};
        cg.gs.poker.currencyMode = 0;
    }

    const TOZKElement& el(int32_t d, int32_t e) { return *app->element(d, e); }

    // Labels are placed a little right of and above the point they are given.
    void expectRows(int32_t d, const std::vector<Row>& rows) {
        for (const Row& r : rows) {
            SCOPED_TRACE("element " + std::to_string(r.e));
            ASSERT_TRUE(app->isElement(d, r.e));
            const TOZKElement& x = el(d, r.e);
            EXPECT_EQ(x.kind, r.kind);
            EXPECT_EQ(app->getCaption(d, r.e, 0), r.caption);
            if (r.x < 0) continue;
            const bool label = r.kind == ekLabel;
            EXPECT_EQ(x.x, r.x + (label ? 2 : 0));
            EXPECT_EQ(x.y, r.y - (label ? 5 : 0));
        }
    }
    void expectLists(int32_t d, const std::vector<ListRow>& rows) {
        for (const ListRow& r : rows) {
            SCOPED_TRACE("list " + std::to_string(r.e));
            ASSERT_TRUE(app->isElement(d, r.e));
            const TOZKElement& x = el(d, r.e);
            EXPECT_EQ(x.kind, ekHorList);
            EXPECT_EQ(x.Stringscount, r.count);
            EXPECT_EQ(app->getListEntry(d, r.e, 1), r.first);
            EXPECT_EQ(app->getListEntry(d, r.e, r.count), r.last);
            if (r.x < 0) continue;
            EXPECT_EQ(x.x, r.x);
            EXPECT_EQ(x.y, r.y);
            EXPECT_EQ(x.width, r.width);
        }
    }
    std::vector<std::string> entries(int32_t d, int32_t e) {
        std::vector<std::string> out;
        for (int32_t n = 1; n <= el(d, e).Stringscount; ++n)
            out.push_back(app->getListEntry(d, e, n));
        return out;
    }
    // The element after the options is the tab element.
    void expectTabAfter(int32_t d, int32_t game, int32_t lastOption) {
        EXPECT_EQ(rulesdialogs::tabs[game].tabControl, lastOption + 1);
        EXPECT_EQ(el(d, lastOption + 1).kind, ekTabPage);
    }
};

// The title, the start and the reset button of every dialog; the start button reads the same in
// every game.
TEST_F(RulesGamesTest, EveryDialogHasItsFrame) {
    struct Case {
        int32_t (*build)(TOZKFramework&);
        int game;
        const char* reset;
        int32_t x, y, width;
    } cases[] = {
        {catalog::buildRules_schwimmen, gameid::kSchwimmen, "Standardregeln", 420, 400, 166},
        {catalog::buildRules_rummy, gameid::kRomme, "Zurücksetzen", 420, 392, 166},
        {catalog::buildRules_canasta, gameid::kCanasta, "Zurücksetzen", 420, 392, 166},
        {catalog::buildRules_ginrummy, gameid::kGinRummy, "Zurücksetzen", 420, 392, 166},
        {catalog::buildRules_gofish, gameid::kGoFish, "Standardregeln", 420, 397, 166},
        {catalog::buildRules_oldmaid, gameid::kOldMaid, "Standardregeln", 420, 397, 166},
        {catalog::buildRules_war, gameid::kWar, "Standardregeln", 420, 397, 166},
        {catalog::buildRules_schnapsen, gameid::kSchnapsen, "Standardregeln", 420, 397, 166},
        {catalog::buildRules_66, gameid::kSechsundsechzig, "Standardregeln", 420, 397, 166},
        {catalog::buildRules_jass, gameid::kJass, "Standardregeln", 420, 397, 166},
        {catalog::buildRules_hearts, gameid::kHearts, "Standardregeln", 420, 400, 166},
        {catalog::buildRules_poker, gameid::kPoker, "Standardregeln", 420, 397, 166},
        {catalog::buildRules_blackjack, gameid::kBlackjack, "Standardregeln", 420, 397, 166},
        {catalog::buildRules_17und4, gameid::kSiebzehnUndVier, "Standardregeln", 420, 397, 166},
    };
    int32_t previous = app->diags.count;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        const int32_t d = c.build(*app);
        EXPECT_EQ(d, previous + 1);  // one dialog each, in call order
        previous = d;
        const TOZKDialog& dl = *app->dialog(d);
        EXPECT_EQ(app->getCaption(d, 1, 0), "Spiel " + std::to_string(c.game));
        EXPECT_EQ(dl.style, 10);
        EXPECT_FLOAT_EQ(el(d, 1).scale, 1.8f);
        EXPECT_EQ(app->getCaption(d, 2, 0), "Starten");
        EXPECT_EQ(el(d, 2).x, 365);
        EXPECT_EQ(el(d, 2).y, 460);
        EXPECT_EQ(app->getCaption(d, 3, 0), c.reset);
        EXPECT_EQ(el(d, 3).x, c.x);
        EXPECT_EQ(el(d, 3).y, c.y);
        EXPECT_EQ(el(d, 3).width, c.width);
        for (int32_t e : {2, 3}) {
            EXPECT_EQ(el(d, e).kind, ekButton);
            EXPECT_EQ(el(d, e).height, 43);
        }
        // The reset button stands on the tab pages, inside their frame.
        const int32_t tab = rulesdialogs::tabs[c.game].tabControl;
        ASSERT_TRUE(app->isElement(d, tab));
        ASSERT_GT(el(d, tab).width, 0);
        EXPECT_GE(el(d, 3).x, el(d, tab).x);
        EXPECT_LE(el(d, 3).x + el(d, 3).width, el(d, tab).x + el(d, tab).width);
        // Nothing was built into another dialog.
        EXPECT_EQ(app->creationDialog, d);
        // The reset button loads the first stored defaults; only Canasta has a second one.
        EXPECT_EQ(rulesdialogs::rulesPreset1[c.game], 3);
        EXPECT_EQ(rulesdialogs::rulesPreset2[c.game], c.game == gameid::kCanasta ? 4 : 0);
    }
}

TEST_F(RulesGamesTest, Schwimmen) {
    const int32_t d = catalog::buildRules_schwimmen(*app);
    expectRows(d, {{4, ekLabel, 130, 145, "Kartengeber"},
                   {9, ekLabel, 130, 185, "Punkte-Wertung"},
                   {14, ekCheckBox, -1, 0, "Spielrunden"},
                   {19, ekCheckBox, -1, 0, "Spielen bis"},
                   {24, ekCheckBox, 134, 235, "Mit 3er Pasch"},
                   {25, ekCheckBox, 134, 275, "Alle Karten tauschen erlaubt"}});
    expectLists(d, {{5, 270, 150, 150, 7, "Zufall", "Spieler 6"},
                    {10, 270, 190, 150, 2, "Positiv", "Negativ"},
                    {15, -1, 0, 0, 16, "1 Spiel", "Keine Grenze"},
                    {20, -1, 0, 0, 14, "3 Punkte", "Keine Grenze"}});
    EXPECT_EQ(app->getListEntry(d, 15, 2), "2 Spiele");
    EXPECT_EQ(app->getListEntry(d, 15, 15), "200 Spiele");
    const catalog::SchwimmenRules& r = catalog::schwimmenRules;
    EXPECT_EQ(r.dialog, d);
    EXPECT_EQ(r.resetButton, 3);
    EXPECT_EQ(r.rounds, 15);
    EXPECT_EQ(r.swapAll, 25);
    expectTabAfter(d, gameid::kSchwimmen, 25);
}

TEST_F(RulesGamesTest, Romme) {
    const int32_t d = catalog::buildRules_rummy(*app);
    expectRows(d, {{4, ekLabel, 43, 122, "1. Kartengeber"},
                   {9, ekLabel, 43, 159, "Nächster Geber"},
                   {14, ekLabel, 43, 196, "Kartenblatt"},
                   {19, ekLabel, 43, 233, "Punkte-Wertung"},
                   {24, ekCheckBox, -1, 0, "Rundenzahl"},
                   {29, ekCheckBox, -1, 0, "Spielen bis"},
                   {34, ekLabel, 405, 120, "Joker zählt:"},
                   {39, ekLabel, 405, 190, "1. Satz ab:"},
                   {44, ekCheckBox, 56, 398, "Um die Ecke legen erlauben"},
                   {45, ekCheckBox, 56, 358, "Doppelte Farben in Sätzen erlauben"},
                   {46, ekCheckBox, 56, 318, "Anlegen an fremde Sätze erlauben"},
                   {47, ekLabel, 43, 268, "Sortieren nach"}});
    expectLists(d, {{5, 182, 127, 167, 7, "Zufall", "Spieler 6"},
                    {10, 182, 164, 167, 7, "Zufall", "wie 1. Geber"},
                    {15, 182, 199, 167, 3, "1 Satz (52+3)", "3 Sätze (156+9)"},
                    {20, 182, 237, 167, 2, "Positiv", "Negativ"},
                    {25, -1, 0, 0, 16, "1 Runde", "Keine Grenze"},
                    {30, -1, 0, 0, 15, "100 Punkte", "Keine Grenze"},
                    {35, 410, 155, 125, 4, "15 Punkte", "40 Punkte"},
                    {40, 410, 225, 125, 6, "0 Punkte", "40 Punkte"},
                    {48, 182, 272, 167, 2, "Kartenfarbe", "Kartenwert"}});
    EXPECT_EQ(entries(d, 10), (std::vector<std::string>{"Zufall", "Letzter Spieler", "Gewinner", "Verlierer",
                                                        "Uhrzeigersinn", "gegen Uhrzeiger", "wie 1. Geber"}));
    EXPECT_EQ(app->getListEntry(d, 25, 15), "200 Runden");
    EXPECT_EQ(app->getListEntry(d, 30, 14), "10000 Punkte");
    EXPECT_EQ(catalog::rommeRules.sortOrder, 48);
    expectTabAfter(d, gameid::kRomme, 51);
}

TEST_F(RulesGamesTest, Canasta) {
    const int32_t d = catalog::buildRules_canasta(*app);
    expectRows(d, {{5, ekLabel, 71, 128, "Erster Kartengeber"},
                   {10, ekLabel, 71, 161, "Nächster Geber"},
                   {15, ekLabel, 71, 194, "Kartenblatt"},
                   {20, ekCheckBox, -1, 0, "Rundenzahl"},
                   {25, ekCheckBox, -1, 0, "Spielen bis"},
                   {30, ekLabel, 71, 228, "Startkarten"},
                   {35, ekLabel, 71, 261, "Karten ziehen"},
                   {40, ekCheckBox, -1, 0, "In Zweierteams spielen (gegenübersitzende Spieler)"},
                   {41, ekCheckBox, 81, 305, "Wilde Canastas erlauben"},
                   {42, ekCheckBox, 81, 340, "Ablagestapel immer eingefroren"},
                   {43, ekLabel, 0, 0, ""},
                   {44, ekCheckBox, 70, 318, "Negative Wertung, wenn kein Canasta vorhanden"},
                   {45, ekCheckBox, 70, 288, "Rote 3 immer positiv werten"},
                   {46, ekLabel, 291, 188, "Joker"},
                   {48, ekLabel, 291, 128, "Fertigmachen Bonus"},
                   {50, ekLabel, 291, 158, "Hand fertigmachen Bonus"},
                   {52, ekLabel, 62, 218, "Rote 3 Bonus"},
                   {54, ekLabel, 62, 248, "4x Rote 3 Bonus"},
                   {56, ekLabel, 62, 128, "Unechter Canasta"},
                   {58, ekLabel, 62, 158, "Echter Canasta"},
                   {60, ekLabel, 62, 188, "Wilder Canasta"}});
    expectLists(d, {{6, 251, 133, 195, 7, "Zufall", "Spieler 6"},
                    {11, 251, 166, 195, 7, "Zufall", "wie 1. Geber"},
                    {16, 251, 199, 195, 3, "1 Satz (52+2)", "3 Sätze (156+6)"},
                    {21, -1, 0, 0, 16, "1 Runde", "Keine Grenze"},
                    {26, -1, 0, 0, 16, "1000 Punkte", "Keine Grenze"},
                    {31, 251, 233, 195, 10, "Standard", "16 Karten"},
                    {36, 251, 266, 195, 2, "1 Karte", "2 Karten"}});
    EXPECT_EQ(app->getListEntry(d, 26, 15), "50000 Punkte");
    EXPECT_EQ(app->getListEntry(d, 31, 2), "8 Karten");
    // The scoring values: digits only, their standard values, three or four digits long.
    struct Edit {
        int32_t e, x, y;
        const char* value;
        int16_t digits;
    } edits[] = {{47, 369, 191, "50", 3},  {49, 519, 131, "100", 4}, {51, 519, 161, "200", 4},
                 {53, 229, 221, "100", 4}, {55, 229, 251, "800", 4}, {57, 229, 131, "300", 4},
                 {59, 229, 161, "500", 4}, {61, 229, 191, "1000", 4}};
    for (const Edit& x : edits) {
        SCOPED_TRACE(x.e);
        const TOZKElement& f = el(d, x.e);
        EXPECT_EQ(f.kind, ekEdit);
        EXPECT_EQ(f.x, x.x);
        EXPECT_EQ(f.y, x.y);
        EXPECT_EQ(f.width, 54);
        EXPECT_EQ(f.value, 2);  // digits only
        EXPECT_EQ(f.visibleRows, x.digits);
        EXPECT_EQ(app->getCaption(d, x.e, 0), x.value);
    }
    const catalog::CanastaRules& r = catalog::canastaRules;
    EXPECT_EQ(r.resetButton, 3);
    EXPECT_EQ(r.secondResetButton, 4);
    EXPECT_EQ(r.wildCanasta, 61);
    expectTabAfter(d, gameid::kCanasta, 61);
}

// The second reset button lies exactly over the first.
TEST_F(RulesGamesTest, CanastasSecondResetButtonCoversTheFirst) {
    const int32_t d = catalog::buildRules_canasta(*app);
    const TOZKElement &a = el(d, 3), &b = el(d, 4);
    EXPECT_EQ(b.kind, a.kind);
    EXPECT_EQ(b.x, a.x);
    EXPECT_EQ(b.y, a.y);
    EXPECT_EQ(b.width, a.width);
    EXPECT_EQ(b.height, a.height);
    EXPECT_EQ(app->getCaption(d, 4, 0), app->getCaption(d, 3, 0));
}

// No tab page shows the scoring frame, the scoring page included.
TEST_F(RulesGamesTest, CanastasScoringFrameStaysHidden) {
    const int32_t d = catalog::buildRules_canasta(*app);
    const int32_t frame = catalog::canastaRules.scoringFrame;
    const int32_t tab = rulesdialogs::tabs[gameid::kCanasta].tabControl;
    EXPECT_EQ(frame, rulesdialogs::tabs[gameid::kCanasta].tabPlayers + 1);
    EXPECT_EQ(el(d, frame).kind, ekFrame);
    EXPECT_EQ(app->getCaption(d, frame, 0), "Abrechnung");
    EXPECT_EQ(el(d, frame).owner, tab);
    EXPECT_EQ(el(d, frame).page, -1);
    for (int16_t page = 1; page <= 4; ++page) {
        SCOPED_TRACE(page);
        app->selectTabPage(d, tab, page);
        EXPECT_EQ(el(d, frame).visible, 0);
        // while the page's own elements show
        for (int32_t e = 1; e <= app->dialog(d)->count; ++e)
            if (e != frame && el(d, e).owner == tab && el(d, e).page == page) {
                EXPECT_EQ(el(d, e).visible, 1) << e;
            }
    }
}

TEST_F(RulesGamesTest, GinRummy) {
    const int32_t d = catalog::buildRules_ginrummy(*app);
    expectRows(d, {{4, ekCheckBox, -1, 0, "Rundenzahl"},
                   {9, ekCheckBox, -1, 0, "Bis Punktzahl"},
                   {14, ekLabel, 48, 246, "Sortieren nach"},
                   {19, ekCheckBox, 60, 135, "Oklahoma Gin"},
                   {20, ekCheckBox, 60, 170, "Zweiter Spieler darf Karten an Hand des Ersten anlegen"},
                   {21, ekCheckBox, 60, 205, "Zweiter Spieler darf Karten an Gin-Hand des Ersten anlegen"}});
    expectLists(d, {{5, -1, 0, 0, 16, "1 Runde", "Keine Grenze"},
                    {10, -1, 0, 0, 11, "20 Punkte", "Keine Grenze"},
                    {15, 180, 250, 150, 2, "Kartenfarbe", "Kartenwert"}});
    EXPECT_EQ(app->getListEntry(d, 5, 15), "100 Runden");
    EXPECT_EQ(app->getListEntry(d, 10, 10), "1000 Punkte");
    expectTabAfter(d, gameid::kGinRummy, 21);
}

TEST_F(RulesGamesTest, GoFishOldMaidAndWar) {
    const int32_t goFish = catalog::buildRules_gofish(*app);
    const int32_t oldMaid = catalog::buildRules_oldmaid(*app);
    const int32_t war = catalog::buildRules_war(*app);
    for (int32_t d : {goFish, oldMaid, war}) {
        expectRows(d, {{4, ekCheckBox, -1, 0, "Rundenzahl"}, {9, ekCheckBox, -1, 0, "Bis Punktzahl"}});
        expectLists(d, {{5, -1, 0, 0, 16, "1 Runde", "Keine Grenze"},
                        {10, -1, 0, 0, 10, "10 Punkte", "Keine Grenze"}});
        EXPECT_EQ(app->getListEntry(d, 10, 9), "200 Punkte");
    }
    expectRows(goFish,
               {{14, ekLabel, 60, 120, "Startkarten"},
                {19, ekCheckBox, 75, 165, "Paare statt Quartette auslegen"},
                {20, ekCheckBox, 75, 200, "Karten aus einer Kartenmenge statt von einem Stapel ziehen"},
                {21, ekLabel, 62, 197, "Wenn ein Spieler keine Karten mehr hat:"}});
    expectLists(goFish, {{15, 160, 126, 150, 5, "5 Karten", "9 Karten"},
                         {22, 75, 235, 250, 4, "Nicht nachziehen", "Spiel ist beendet"}});
    expectTabAfter(goFish, gameid::kGoFish, 25);
    // The suit words of the pairing rule become the suit symbols.
    expectRows(oldMaid,
               {{14, ekCheckBox, 75, 208, "Bei einem Paar müssen die Farben passen (\x14+\x15,\x16+\x17)"},
                {15, ekLabel, 62, 127, "Old Maid Karte"},
                {20, ekLabel, 62, 162, "Karte ziehen von"}});
    expectLists(oldMaid, {{16, 190, 132, 200, 2, "Pik Dame", "Joker"},
                          {21, 190, 167, 200, 2, "Rechtem Spieler", "Beliebigem Spieler"}});
    expectTabAfter(oldMaid, gameid::kOldMaid, 24);
    expectRows(war, {{14, ekCheckBox, 100, 322, "Automatischer War bei einer Jokerkarte"}});
    expectTabAfter(war, gameid::kWar, 14);
}

// War's goal boxes sit in a frame on the rules page, after the tab pages' own elements.
TEST_F(RulesGamesTest, WarsGoalFrameHoldsItsBoxes) {
    const int32_t d = catalog::buildRules_war(*app);
    const catalog::WarRules& r = catalog::warRules;
    const int32_t tab = rulesdialogs::tabs[gameid::kWar].tabControl;
    EXPECT_EQ(r.goalFrame, rulesdialogs::tabs[gameid::kWar].tabPlayers + 1);
    EXPECT_EQ(app->dialog(d)->count, r.goalFrame + 4);
    expectRows(d, {{r.goalFrame, ekFrame, 105, 115, "Spielgewinn bei"},
                   {r.goalFrame + 1, ekCheckBox, 135, 165, "3 Wars"},
                   {r.goalFrame + 2, ekCheckBox, 135, 195, "6 Wars"},
                   {r.goalFrame + 3, ekCheckBox, 135, 225, "9 Wars"},
                   {r.goalFrame + 4, ekCheckBox, 135, 255, "Spielen, bis einer keine Karten mehr hat"}});
    EXPECT_EQ(el(d, r.goalFrame).owner, tab);
    EXPECT_EQ(el(d, r.goalFrame).page, 2);
    for (int32_t box : {r.threeWars, r.sixWars, r.nineWars, r.untilOneIsOut})
        EXPECT_EQ(el(d, box).owner, r.goalFrame);
    // The boxes come and go with their frame's page.
    app->selectTabPage(d, tab, 1);
    EXPECT_EQ(el(d, r.sixWars).visible, 0);
    app->selectTabPage(d, tab, 2);
    EXPECT_EQ(el(d, r.sixWars).visible, 1);
}

// An option on a rules page is ticked and unticked by itself, with the rounds box of the general
// page left as it was; War's goal boxes stay one choice.
TEST_F(RulesGamesTest, AnOptionBoxTogglesAloneAndTheGoalBoxesStayOneChoice) {
    struct Case {
        const char* name;
        int32_t (*build)(TOZKFramework&);
        const int32_t* box;
        const int32_t* roundsBox;
    } cases[] = {
        {"War's joker war", catalog::buildRules_war, &catalog::warRules.jokerWar, &catalog::warRules.limits.roundsBox},
        {"Old Maid's matching suits", catalog::buildRules_oldmaid, &catalog::oldMaidRules.suitsMatch,
         &catalog::oldMaidRules.limits.roundsBox},
        {"Schwimmen's three of a kind", catalog::buildRules_schwimmen, &catalog::schwimmenRules.threeOfAKind,
         &catalog::schwimmenRules.roundsBox},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t d = c.build(*app);
        app->setChecked(d, *c.roundsBox, 1);
        app->setChecked(d, *c.box, 0);
        app->activateElement(d, *c.box);
        EXPECT_EQ(app->isChecked(d, *c.box), 1);
        EXPECT_EQ(app->isChecked(d, *c.roundsBox), 1);
        app->activateElement(d, *c.box);
        EXPECT_EQ(app->isChecked(d, *c.box), 0);
        EXPECT_EQ(app->isChecked(d, *c.roundsBox), 1);
    }
    const int32_t d = catalog::buildRules_war(*app);
    const catalog::WarRules& r = catalog::warRules;
    app->setChecked(d, r.untilOneIsOut, 1);
    app->activateElement(d, r.sixWars);
    for (int32_t box : {r.threeWars, r.nineWars, r.untilOneIsOut})
        EXPECT_EQ(app->isChecked(d, box), 0);
    EXPECT_EQ(app->isChecked(d, r.sixWars), 1);
}

// Both dialogs have the same elements; only the card of the trump exchange differs.
TEST_F(RulesGamesTest, SchnapsenAndSechsundsechzig) {
    const int32_t s = catalog::buildRules_schnapsen(*app);
    const int32_t x = catalog::buildRules_66(*app);
    expectRows(
        s, {{4, ekLabel, -1, 0, "Bummerl/Partie"},
            {9, ekLabel, -1, 0, "Punkte/Bummerl"},
            {14, ekCheckBox, 90, 150, "Sperren des Talons (Zudrehen) erlaubt "},
            {15, ekCheckBox, 90, 190, "Tauschen der Atout-Karte (Trumpfkarte) mit Atout-Bube erlaubt  "}});
    expectLists(s,
                {{5, -1, 0, 0, 16, "1 Bummerl", "Keine Grenze"}, {10, -1, 0, 0, 2, "7 Punkte", "11 Punkte"}});
    EXPECT_EQ(app->getListEntry(s, 5, 2), "2 Bummerl");
    EXPECT_EQ(app->getCaption(x, 15, 0), "Tauschen der Atout-Karte (Trumpfkarte) mit Atout-Neun erlaubt  ");
    ASSERT_EQ(app->dialog(s)->count, app->dialog(x)->count);
    for (int32_t e = 2; e <= app->dialog(s)->count; ++e) {
        SCOPED_TRACE(e);
        EXPECT_EQ(el(x, e).kind, el(s, e).kind);
        EXPECT_EQ(el(x, e).x, el(s, e).x);
        EXPECT_EQ(el(x, e).y, el(s, e).y);
        EXPECT_EQ(el(x, e).page, el(s, e).page);
        if (e != 15) {
            EXPECT_EQ(app->getCaption(x, e, 0), app->getCaption(s, e, 0));
        }
    }
    EXPECT_EQ(catalog::schnapsenRules.trumpExchange, 15);
    EXPECT_EQ(catalog::sechsundsechzigRules.dialog, x);
    expectTabAfter(s, gameid::kSchnapsen, 15);
}

TEST_F(RulesGamesTest, Jass) {
    const int32_t d = catalog::buildRules_jass(*app);
    expectRows(d, {{4, ekLabel, -1, 0, "Rundenzahl"},
                   {9, ekLabel, -1, 0, "Spielen bis"},
                   {14, ekFrame, 58, 120, "Weis und Stöck"},
                   {15, ekCheckBox, 90, 162, "Mit Weisen "},
                   {16, ekCheckBox, 90, 194, "Mit Stöcken "},
                   {17, ekLabel, 65, 226, "Reihenfolge bei Spielausgang"},
                   {22, ekFrame, 58, 280, "Spielrichtungen"},
                   {23, ekCheckBox, 90, 322, "Obenabe - Spiele erlaubt "},
                   {24, ekCheckBox, 90, 354, "Undenufe - Spiele erlaubt "},
                   {25, ekCheckBox, 90, 386, "Slalom - Spiele erlaubt "}});
    expectLists(d, {{5, -1, 0, 0, 16, "1 Runde", "Keine Grenze"},
                    {10, -1, 0, 0, 9, "500 Punkte", "Keine Grenze"},
                    {18, 285, 231, 160, 3, "Stöck-Weis-Stich", "Stich-Stöck-Weis"}});
    EXPECT_EQ(app->getListEntry(d, 5, 15), "200 Runden");
    EXPECT_EQ(app->getListEntry(d, 18, 2), "Stöck-Stich-Weis");
    EXPECT_EQ(el(d, 14).width, 528);
    EXPECT_EQ(el(d, 22).height, 150);
    expectTabAfter(d, gameid::kJass, 25);
}

TEST_F(RulesGamesTest, Hearts) {
    const int32_t d = catalog::buildRules_hearts(*app);
    expectRows(d, {{4, ekCheckBox, -1, 0, "Rundenzahl"},
                   {9, ekCheckBox, -1, 0, "Bis Punktzahl"},
                   {14, ekCheckBox, 65, 135, "Mit Sonderregel \"Die Sonne abschießen\""}});
    expectLists(
        d, {{5, -1, 0, 0, 16, "1 Runde", "Keine Grenze"}, {10, -1, 0, 0, 15, "80 Punkte", "Keine Grenze"}});
    EXPECT_EQ(app->getListEntry(d, 10, 14), "1000 Punkte");
    expectTabAfter(d, gameid::kHearts, 14);
}

TEST_F(RulesGamesTest, Poker) {
    const int32_t d = catalog::buildRules_poker(*app);
    expectRows(d, {{4, ekLabel, 130, 130, "Startguthaben"},
                   {9, ekLabel, 130, 168, "Blinds"},
                   {14, ekLabel, 130, 206, "Blinds erhöhen"},
                   {19, ekLabel, 130, 244, "Spielwährung"},
                   {24, ekCheckBox, -1, 0, "Offizielle Pokerbegriffe verwenden (Englisch)"},
                   {25, ekCheckBox, -1, 0, "Abkürzungen verwenden (z.B. \"Paar K\" statt \"Paar König\")"},
                   {26, ekLabel, -1, 0, "Geschwindigkeit, wenn man gepasst hat"}});
    expectLists(d, {{5, 275, 135, 170, 3, "1000 €", "5000 €"},
                    {10, 275, 173, 170, 3, "20 (B), 10 (S)", "100 (B), 50 (S)"},
                    {15, 275, 211, 170, 7, "Nie", "Alle 30 Spiele"},
                    {20, 275, 249, 170, 3, "Euromünzen", "Chips (Dollar)"},
                    {27, -1, 0, 0, 3, "Normal", "Dreifach"}});
    EXPECT_EQ(app->getListEntry(d, 20, 2), "Chips (Euro)");
    expectTabAfter(d, gameid::kPoker, 30);
}

TEST_F(RulesGamesTest, BlackjackAndSiebzehnUndVier) {
    const int32_t b = catalog::buildRules_blackjack(*app);
    const int32_t s = catalog::buildRules_17und4(*app);
    const std::vector<Row> shared = {{4, ekLabel, 120, 112, "Kartenblatt"},
                                     {9, ekLabel, 120, 144, "Startguthaben"},
                                     {14, ekLabel, 120, 176, "Spielwährung"},
                                     {19, ekLabel, 120, 208, "Mindesteinsatz"},
                                     {24, ekLabel, 120, 240, "Höchsteinsatz"}};
    expectRows(b, shared);
    expectRows(s, shared);
    expectRows(b,
               {{29, ekLabel, 120, 272, "Zweite Karte"},
                {34, ekCheckBox, 132, 313, "Dealer zieht bei \"Soft 17\" (As und 6) keine weitere Karte   "},
                {35, ekCheckBox, 132, 343, "Stapel vor jedem Spiel mischen   "},
                {36, ekCheckBox, 132, 373, "Verdoppeln erlaubt  "},
                {37, ekLabel, -1, 0, "Rundenzahl"}});
    expectRows(s, {{29, ekLabel, 120, 272, "Dealer wechselt"},
                   {34, ekCheckBox, 140, 313, "Zwei Asse gewinnen doppelt   "},
                   {35, ekCheckBox, 140, 343, "Stapel vor jedem Spiel mischen   "},
                   {36, ekLabel, -1, 0, "Rundenzahl"}});
    expectLists(b, {{5, 265, 115, 196, 3, "1 Satz (52 Karten)", "3 Sätze (156 Karten)"},
                    {10, 265, 147, 196, 3, "1000 €", "5000 €"},
                    {15, 265, 179, 196, 3, "Euromünzen", "Chips (Dollar)"},
                    {30, 265, 275, 196, 3, "Bei allen offen", "Bei allen verdeckt"},
                    {38, -1, 0, 0, 16, "1 Runde", "Keine Grenze"}});
    expectLists(s, {{5, 265, 115, 176, 3, "1 Satz (32 Karten)", "3 Sätze (96 Karten)"},
                    {10, 265, 147, 176, 3, "1000 €", "5000 €"},
                    {30, 265, 275, 176, 4, "Nur wenn D. pleite ist", "Alle 10 Runden"},
                    {37, -1, 0, 0, 16, "1 Runde", "Keine Grenze"}});
    EXPECT_EQ(catalog::blackjackRules.rounds, 38);
    EXPECT_EQ(catalog::blackjackRules.secondCard, 30);
    EXPECT_EQ(catalog::siebzehnUndVierRules.rounds, 37);
    EXPECT_EQ(catalog::siebzehnUndVierRules.dealerChange, 30);
    EXPECT_EQ(catalog::siebzehnUndVierRules.doubling, 0);
    expectTabAfter(b, gameid::kBlackjack, 41);
    expectTabAfter(s, gameid::kSiebzehnUndVier, 40);
}

// The bet lists are money texts of the bet tables, in the currency that holds while they are
// built; Blackjack's last maximum is the unlimited one.
TEST_F(RulesGamesTest, BetListsAreMoneyTexts) {
    struct Case {
        int32_t currency;
        std::vector<std::string> min, max, min17, max17;
    } cases[] = {
        {0,
         {"0 €", "50 €", "100 €", "150 €", "200 €", "250 €"},
         {"250 €", "500 €", "750 €", "1000 €", "2000 €", "Unbegrenzt"},
         {"25 €", "50 €", "75 €", "125 €", "250 €"},
         {"250 €", "375 €", "625 €", "1000 €", "1250 €"}},
        {3,
         {"$\x1a"
          "0",
          "$\x1a"
          "50",
          "$\x1a"
          "100",
          "$\x1a"
          "150",
          "$\x1a"
          "200",
          "$\x1a"
          "250"},
         {"$\x1a"
          "250",
          "$\x1a"
          "500",
          "$\x1a"
          "750",
          "$\x1a"
          "1000",
          "$\x1a"
          "2000",
          "Unbegrenzt"},
         {"$\x1a"
          "25",
          "$\x1a"
          "50",
          "$\x1a"
          "75",
          "$\x1a"
          "125",
          "$\x1a"
          "250"},
         {"$\x1a"
          "250",
          "$\x1a"
          "375",
          "$\x1a"
          "625",
          "$\x1a"
          "1000",
          "$\x1a"
          "1250"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.currency);
        cg.gs.poker.currencyMode = c.currency;
        const int32_t b = catalog::buildRules_blackjack(*app);
        const int32_t s = catalog::buildRules_17und4(*app);
        EXPECT_EQ(entries(b, 20), c.min);
        EXPECT_EQ(entries(b, 25), c.max);
        EXPECT_EQ(entries(s, 20), c.min17);
        EXPECT_EQ(entries(s, 25), c.max17);
    }
}

}  // namespace
