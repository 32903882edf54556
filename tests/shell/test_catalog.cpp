// The dialog catalogue built headless: the menus and screens with their element numbers and
// places, the seat-picture lists, the network copies of the rules dialogs, the main menu at the end
// of the build, the name tables, the language queries and the rules dialogs' helpers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "controller/central.h"
#include "controller/panels/tablepanels.h"
#include "controller/save/savename.h"
#include "core/base/gameid.h"
#include "core/base/textseam.h"
#include "core/cards/gtool.h"
#include "core/cards/skat_1.h"
#include "core/table/envparam.h"
#include "core/table/gameentry.h"
#include "core/table/tableview.h"
#include "framework/ozkapp.h"
#include "games/drawdiscard/schwimmen.h"
#include "games/drawdiscard/zibzib.h"
#include "games/skat_doko/skat.h"
#include "games/tricks/jass.h"
#include "games/tricks/schafkopf.h"
#include "platform/fakewindow.h"
#include "platform/files.h"
#include "platform/glrecorder.h"
#include "shell/Unit1.h"
#include "shell/catalog/catalog.h"
#include "shell/catalog/dialoghelpers.h"
#include "shell/catalog/language.h"
#include "shell/catalog/menus.h"
#include "shell/catalog/network.h"
#include "shell/catalog/panels.h"
#include "shell/catalog/rules_skat.h"
#include "shell/catalog/screens.h"
#include "shell/menus.h"
#include "shell/rulesdialogs.h"
#include "support/running_game.h"
#include "support/scoped_env.h"
#include "support/tempdir.h"

namespace {

class CatalogTest : public ::testing::Test {
protected:
    testsupport::ScopedEnv locale;
    testsupport::TempDir dir;
    platform::FakeWindowSystem ws;
    gl::Recorder rec;
    std::unique_ptr<TOZKApplication> app;
    std::vector<std::string> loaded;  // the pictures asked for, in order

    void SetUp() override {
        // The shell is built in German, the program's language, whatever the machine's locale.
        locale.locale("de_DE.UTF-8");
        setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
        setenv("XDG_DATA_HOME", (dir / "share").c_str(), 1);
        app = std::make_unique<TOZKApplication>(ws);
        app->baseFolder = dir.path();
        files::makeDirs(dir / "settings");
        app->settingsFolder = dir / "settings";
        catalog::reset();
        catalog::setTextureLoader([this](const std::string& name) {
            loaded.push_back(name);
            return static_cast<int32_t>(100 + loaded.size());
        });
    }
    void TearDown() override {
        catalog::reset();
        catalog::setTextureLoader(nullptr);
        rulesdialogs::reset();
        tablepanels::reset();
        catalog::resetPanels();
        catalog::resetScreens();
        catalog::resetNetwork();
        textseam::setLanguageSource(nullptr);
        app.reset();
        unsetenv("XDG_CONFIG_HOME");
        unsetenv("XDG_DATA_HOME");
    }

    void build() {
        files::makeDirs(tableview::getSaveFolder());
        std::string title = "zibzib";
        catalog::diagcreate(*app, title);
    }
    const TOZKElement& el(int32_t d, int32_t e) { return *app->element(d, e); }
    std::string caption(int32_t d, int32_t e) { return app->getCaptionText(d, e); }
    int32_t count(int32_t d) { return app->dialog(d)->count; }
    void writeRegistry(const std::string& language) {
        files::makeDirs(dir / "config/ZibZibDemo");
        files::writeTextAtomic(
            dir / "config/ZibZibDemo/registry.txt",
            "[HKEY_LOCAL_MACHINE\\SOFTWARE\\derudud\\kartenspiele\\161]\r\nlanguage=" + language + "\r\n");
    }
};

// --- Menus ---------------------------------------------------------------------------------------

TEST_F(CatalogTest, MenuDialogsHaveTheirRowsInCreationOrder) {
    struct Row {
        std::string caption;
        int32_t y;
    };
    struct Case {
        int32_t (*builder)(TOZKApplication&);
        std::string title;
        std::vector<Row> rows;  // elements 2, 3, ...
    } cases[] = {
        {catalog::build_di_gamemenu,
         "Game Menü",
         {{"Zurück", 360}, {"Neues Spiel", 60}, {"Spiel laden", 110}, {"Optionen", 160}, {"Extras", 210}}},
        {catalog::build_di_optionen,
         "Optionen",
         {{"Zurück", 360}, {"Grafik", 110}, {"Sound", 160}, {"Anzeige", 60}}},
        {catalog::build_di_neuesspiel,
         "Neues Spiel",
         {{"Zurück", 360},
          {"Einzelspiel", 60},
          {"Turnier", 110},
          {"Netzwerkspiel", 110},
          {"Internetspiel", 160},
          {"Spiel laden", 210}}},
        {catalog::build_di_netzmenue,
         "Netzwerkspiel",
         {{"Zurück", 360}, {"Einleiten", 60}, {"Teilnehmen", 110}}},
        {catalog::build_di_extras,
         "Info",
         {{"Zurück", 360}, {"", 60}, {"Hilfe", 110}, {"Bestenliste", 160}, {"Mitwirkende", 210}}},
    };
    for (const Case& c : cases) {
        const int32_t d = c.builder(*app);
        SCOPED_TRACE(c.title);
        EXPECT_EQ(caption(d, 1), c.title);
        int32_t e = 2;
        for (const Row& row : c.rows) {
            EXPECT_EQ(caption(d, e), row.caption) << e;
            // The menu layout: every row starts at the same place, 45 high, in the row asked for.
            EXPECT_EQ(el(d, e).y, row.y) << e;
            EXPECT_EQ(el(d, e).x, 30) << e;
            EXPECT_EQ(el(d, e).height, 43) << e;
            ++e;
        }
        const int32_t headlines = c.builder == catalog::build_di_gamemenu ? 2 : 0;
        EXPECT_EQ(count(d), e - 1 + headlines);
    }
    // "Turnier" is there for the numbers but never shown.
    EXPECT_EQ(el(catalog::di_neuesspiel, 4).visible, 0);
    EXPECT_EQ(el(catalog::di_gamemenu, 7).kind, ekLabel);
    EXPECT_FLOAT_EQ(el(catalog::di_gamemenu, 7).scale, 1.9f);
    EXPECT_FLOAT_EQ(el(catalog::di_gamemenu, 8).scale, 1.14f);
}

TEST_F(CatalogTest, StartScreenIsCentredWithoutGameButtons) {
    catalog::startGameButtons[3] = 9;
    const int32_t d = catalog::build_di_start(*app, "Zib Zib");
    const TOZKDialog& dl = *app->dialog(d);
    EXPECT_EQ(caption(d, 1), "Zib Zib");
    EXPECT_EQ(dl.width, 500);
    EXPECT_EQ(dl.x, 155);
    EXPECT_EQ(dl.top, 60);
    EXPECT_EQ(dl.height, 490);
    EXPECT_EQ(count(d), 4);
    EXPECT_EQ(caption(d, 3), "Ende");
    EXPECT_EQ(el(d, 4).value, app->texTitle);
    EXPECT_EQ(el(d, 4).visible, 0);
    for (int32_t t = 0; t <= 18; ++t)
        EXPECT_EQ(catalog::startGameButtons[t], 0) << t;
    EXPECT_EQ(app->shellDialogs.di_start, d);
}

// With every game offered, the start screen's buttons are the menus' own: a caption the size of
// any menu entry in the middle of its button, and the buttons in the middle of the screen.
TEST_F(CatalogTest, TheStartScreenButtonsAreTheMenusOwn) {
    zibzib::registerRoles();
    schwimmen::registerRoles();
    catalog::productGame = 18;
    const int32_t menu = catalog::build_di_neuesspiel(*app);
    const TOZKElement menuButton = el(menu, 2);
    const int32_t d = catalog::build_di_start(*app, "Zib Zib");
    const int32_t half = app->dialog(d)->width / 2;
    gameentry::unregisterAll();
    catalog::productGame = 0;
    ASSERT_NE(catalog::startGameButtons[gameid::kZibZib], 0);
    ASSERT_NE(catalog::startGameButtons[gameid::kSchwimmen], 0);
    for (int32_t e : {3, catalog::startGameButtons[gameid::kZibZib], catalog::startGameButtons[gameid::kSchwimmen]}) {
        const TOZKElement& b = el(d, e);
        EXPECT_EQ(b.kind, menuButton.kind) << caption(d, e);
        EXPECT_EQ(b.role, menuButton.role) << caption(d, e);
        EXPECT_EQ(b.height, menuButton.height) << caption(d, e);
        EXPECT_FLOAT_EQ(b.scale, menuButton.scale) << caption(d, e);
        EXPECT_NEAR(b.x + b.width / 2, half, 2) << caption(d, e);
    }
}

// However many games the program holds, their buttons lie side by side inside the start screen,
// above its "Ende" button, none on another.
TEST_F(CatalogTest, EveryGameButtonFitsTheStartScreenWithAnyNumberOfGames) {
    struct Restore {
        ~Restore() {
            gameentry::unregisterAll();
            catalog::productGame = 0;
        }
    } restore;
    catalog::productGame = 18;
    for (const int32_t n : {1, 5, 6, 10, 11, 18}) {
        SCOPED_TRACE(std::to_string(n) + " games");
        gameentry::unregisterAll();
        std::vector<int32_t> games;
        // Poker is registered but not offered yet: it takes no button and no place.
        catalog::startGameButtons[gameid::kPoker] = 0;
        gameentry::registerGame(gameid::kPoker, gameentry::Roles());
        for (int32_t t = 0; t <= 17 && static_cast<int32_t>(games.size()) < n; ++t)
            if (t != gameid::kPoker && gameentry::registerGame(t, gameentry::Roles())) games.push_back(t);
        const int32_t d = catalog::build_di_start(*app, "Zib Zib");
        EXPECT_EQ(catalog::startGameButtons[gameid::kPoker], 0);
        const TOZKDialog& dl = *app->dialog(d);
        const TOZKElement& end = el(d, 3);
        std::vector<const TOZKElement*> buttons;
        for (const int32_t t : games) {
            ASSERT_NE(catalog::startGameButtons[t], 0) << t;
            buttons.push_back(&el(d, catalog::startGameButtons[t]));
            // Poker's pot-limit and split-limit buttons follow its own.
            if (t == gameid::kPoker)
                for (int32_t k = 1; k <= 2; ++k)
                    buttons.push_back(&el(d, catalog::startGameButtons[t] + k));
        }
        for (size_t i = 0; i < buttons.size(); ++i) {
            const TOZKElement& b = *buttons[i];
            EXPECT_GE(b.x, 0) << i;
            EXPECT_LE(b.x + b.width, dl.width) << i;
            EXPECT_LE(b.y + b.height, end.y) << i << ": above \"Ende\"";
            for (size_t j = 0; j < i; ++j) {
                const TOZKElement& o = *buttons[j];
                const bool apart = b.x >= o.x + o.width || o.x >= b.x + b.width || b.y >= o.y + o.height ||
                                   o.y >= b.y + b.height;
                EXPECT_TRUE(apart) << i << " and " << j;
            }
        }
    }
}

// Poker is offered as its three limits side by side in a row of their own, below the other games;
// the button after Poker's chooses pot limit, the one after that split limit.
TEST_F(CatalogTest, PokersThreeLimitsStandSideBySide) {
    struct Restore {
        ~Restore() {
            gameentry::unregisterAll();
            catalog::productGame = 0;
        }
    } restore;
    catalog::productGame = 18;
    for (int32_t t : {gameid::kZibZib, gameid::kSkat, gameid::kHearts})
        gameentry::registerGame(t, gameentry::Roles());
    // Offered once its computer player plays its seats.
    gameentry::Roles withPlayer;
    withPlayer.aiStep = [] {};
    gameentry::registerGame(gameid::kPoker, withPlayer);
    const int32_t d = catalog::build_di_start(*app, "Zib Zib");
    const int32_t poker = catalog::startGameButtons[gameid::kPoker];
    ASSERT_NE(poker, 0);
    const char* captions[3] = {"No Limit Poker", "Pot Limit Poker", "Split Limit Poker"};
    for (int32_t k = 0; k < 3; ++k) {
        EXPECT_EQ(caption(d, poker + k), captions[k]);
        EXPECT_EQ(el(d, poker + k).y, el(d, poker).y) << "one row";
        if (k > 0) {
            EXPECT_GE(el(d, poker + k).x, el(d, poker + k - 1).x + el(d, poker + k - 1).width) << "side by side";
        }
    }
    for (int32_t t : {gameid::kZibZib, gameid::kSkat, gameid::kHearts})
        EXPECT_LT(el(d, catalog::startGameButtons[t]).y, el(d, poker).y) << "below the other games";
    struct Row {
        int32_t element;
        uint8_t pot, split;
        const char* code;
    } rows[] = {{poker + 1, 1, 0, "plp"}, {poker + 2, 0, 1, "slp"}, {poker, 0, 0, "nlp"}};
    for (const Row& r : rows) {
        ASSERT_TRUE(menus::onMenuDialog(*app, d, r.element));
        EXPECT_EQ(cg.gameType, gameid::kPoker);
        EXPECT_EQ(cg.gs.poker.potLimit, r.pot);
        EXPECT_EQ(cg.gs.poker.splitLimit, r.split);
        EXPECT_EQ(gameCodes[gameid::kPoker].str(), r.code);
    }
    cg.gameType = gameid::kZibZib;
}

// --- The whole build -----------------------------------------------------------------------------

TEST_F(CatalogTest, MainMenuTilesShowTheirCellOfTheIconSheet) {
    build();
    const int32_t d = catalog::di_hauptmenue;
    EXPECT_EQ(count(d), 6) << "no title: the tiles are elements 1..6";
    const char* captions[7] = {
        "", "Neues Spiel", " Erweitertes Spiel", "Fortsetzen", "Optionen", "Info und Hilfe", "Ende"};
    struct Place {
        int32_t column, row, x, y;
    } places[7] = {{},
                   {1, 1, 35, 35},
                   {2, 1, 185, 35},
                   {3, 1, 335, 35},
                   {1, 2, 35, 205},
                   {2, 2, 185, 205},
                   {3, 2, 335, 205}};
    for (int32_t t = 1; t <= 6; ++t) {
        const int32_t e = catalog::mainMenuTiles[t];
        EXPECT_EQ(e, t);
        EXPECT_EQ(caption(d, e), captions[t]);
        EXPECT_EQ(el(d, e).role, erParamsSet);
        EXPECT_EQ(el(d, e).anchor, places[t].column);
        EXPECT_EQ(el(d, e).TopIndex, places[t].row);
        EXPECT_EQ(el(d, e).value, catalog::textures.icons);
        EXPECT_EQ(el(d, e).width, 120);
        EXPECT_EQ(el(d, e).height, 135);
    }
    EXPECT_NE(catalog::textures.icons, 0);
}

TEST_F(CatalogTest, MainMenuOpensLastAndOffersToContinueOnlyAnAutomaticSave) {
    for (const bool saved : {false, true}) {
        SCOPED_TRACE(saved);
        if (saved) {
            std::string base, error;
            ASSERT_TRUE(savename::basePath("autosave", savename::Source::typed, base, &error));
            ASSERT_EQ(base.rfind(dir.path(), 0), 0u) << "inside the test's save folder";
            ASSERT_TRUE(files::writeTextAtomic(savename::files(base, "zib").record, "x"));
            // A fresh framework: the build runs once per program.
            catalog::reset();
            rulesdialogs::reset();
            tablepanels::reset();
            app = std::make_unique<TOZKApplication>(ws);
            app->baseFolder = dir.path();
            catalog::setTextureLoader([](const std::string&) { return 7; });
        }
        build();
        const int32_t d = catalog::di_hauptmenue;
        EXPECT_EQ(app->currentDialog, d);
        EXPECT_TRUE(app->dialog(d)->shown);
        EXPECT_EQ(app->isElementEnabled(d, catalog::mainMenuTiles[3]), saved ? 1 : 0);
        EXPECT_EQ(app->isElementEnabled(d, catalog::mainMenuTiles[1]), 1);
        // The other screens stay hidden; the corner bar is open.
        EXPECT_FALSE(app->dialog(catalog::di_neuesspiel2)->shown);
        EXPECT_FALSE(app->dialog(catalog::di_gamemenu)->shown);
        EXPECT_TRUE(app->dialog(catalog::di_cornerbar)->shown);
    }
}

TEST_F(CatalogTest, CornerBarButtonsCarryTheirHintSlots) {
    build();
    const int32_t d = catalog::di_cornerbar;
    EXPECT_EQ(d, app->firstPanel);
    ASSERT_EQ(count(d), 7);
    struct Case {
        int32_t e, x, y, role;
        bool shown;
    } cases[] = {{1, 767, 3, 0, false},    {2, 767, 163, erBigIcon, false}, {3, 773, 139, 26, false},
                 {4, 767, 123, 18, false}, {5, 767, 163, 19, false},        {6, 767, 168, 19, false},
                 {7, 767, 208, 33, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(el(d, c.e).x, c.x) << c.e;
        EXPECT_EQ(el(d, c.e).y, c.y) << c.e;
        EXPECT_EQ(el(d, c.e).role, c.role) << c.e;
        EXPECT_EQ(el(d, c.e).visible, c.shown ? 1 : 0) << c.e;
    }
    EXPECT_EQ(caption(d, 2), "?");
    EXPECT_EQ(el(d, 2).width, 40);
    EXPECT_EQ(app->getSecondTextValue(d, 3), "Letzten Stich zeigen");
    EXPECT_EQ(app->tooltipTable[4], d * 1000 + 1);
    EXPECT_EQ(app->tooltipTable[13], d * 1000 + 2);
    EXPECT_EQ(app->tooltipTable[24], d * 1000 + 7) << "the game-list button is set last and keeps slot 24";
    // The title bar's hints and its new label.
    EXPECT_EQ(app->tooltipTable[1], app->infoPanel * 1000 + 2);
    EXPECT_EQ(app->tooltipTable[2], app->infoPanel * 1000 + 4);
    EXPECT_EQ(app->tooltipTable[3], app->infoPanel * 1000 + 3);
    EXPECT_EQ(catalog::titleBarInfoLabel, count(app->infoPanel));
}

TEST_F(CatalogTest, EveryDialogHasItsPlaceInTheBuildOrder) {
    build();
    using namespace catalog;
    const auto& R = dia_regeln;
    // Number, element count, and one element's kind, x (as the creation call leaves it: labels 2
    // right, menu texts 40 left) and caption.
    struct Case {
        const char* name;
        int32_t variable, number, count, e;
        uint8_t kind;
        int32_t x;
        const char* caption;
    } cases[] = {
        {"di_cornerbar", di_cornerbar, 3, 7, 2, ekText, 767, "?"},
        {"di_optionenAlt", di_optionenAlt, 8, 1, 1, ekLabel, 2, "Optionen"},
        {"di_fpspanel", di_fpspanel, 9, 1, 1, ekLabel, 8, ""},
        {"di_ipanel", tablepanels::di_ipanel, 10, 128, 116, ekLabel, 7, nullptr},
        {"di_helppanel", di_helppanel, 11, 2, 1, ekLabel, 12, "text"},
        {"di_gamemenu", di_gamemenu, 12, 8, 3, ekButton, 30, "Neues Spiel"},
        {"di_highscore", di_highscore, 13, 11, 4, ekLongList, 20, "Highscoreliste"},
        {"di_hilfe", Unit1::di_hilfe, 14, 27, 1, ekLabel, 2, "Hilfe"},
        {"di_farbsortiermenue_skat", di_farbsortiermenue_skat, 15, 6, 1, ekText, 772, nullptr},
        {"di_kontra", di_kontra, 16, 11, 3, ekFrame, 88, "Kontra"},
        {"di_bockramsch", di_bockramsch, 17, 33, 3, ekFrame, 33, nullptr},
        {"di_umgeld", di_umgeld, 18, 8, 3, ekFrame, 78, nullptr},
        {"dia_regeln[gtSkat]", R[gameid::kSkat], 19, 61, 4, ekCheckBox, 30, nullptr},
        {"dia_regeln[gtZibZib]", R[gameid::kZibZib], 20, 118, 5, ekHorList, 145, "HorList2"},
        {"di_anzeige", di_anzeige, 21, 72, 2, ekButton, 202, "Zurück"},
        {"di_optionen", di_optionen, 22, 5, 5, ekButton, 30, "Anzeige"},
        {"di_spielmenue", di_spielmenue, 23, 9, 7, ekButton, 30, "Spielliste"},
        {"di_start", di_start, 24, 4, 3, ekButton, 158, "Ende"},
        {"di_farbpanel", di_farbpanel, 25, 4, 4, ekButton, 210, "Karo"},
        {"di_ingamedialog", tablepanels::di_ingamedialog, 26, 34, 1, ekButton, 65, "!Weiter"},
        {"di_textpanel", di_textpanel, 27, 1, 1, ekLabel, 192, "!Information"},
        {"di_buttonpanel", di_buttonpanel, 28, 1, 1, ekButton, 0, "!Weiter"},
        {"di_infopanel", di_infopanel, 29, 20, 2, ekLabel, 8, nullptr},
        {"di_speichern", di_speichern, 30, 10, 3, ekList, 30, nullptr},
        {"di_laden", di_laden, 31, 8, 3, ekList, 30, nullptr},
        {"di_spielliste", Unit1::di_spielliste, 32, 12, 3, ekLongList, 30, nullptr},
        {"dia_regeln[gtSchwimmen]", R[gameid::kSchwimmen], 33, 50, 2, ekButton, 365, nullptr},
        {"dia_regeln[gtRomme]", R[gameid::kRomme], 34, 76, 2, ekButton, 365, nullptr},
        {"dia_regeln[gtCanasta]", R[gameid::kCanasta], 35, 88, 2, ekButton, 365, nullptr},
        {"dia_regeln[gtDoppelkopf]", R[gameid::kDoppelkopf], 36, 76, 2, ekButton, 365, nullptr},
        {"dia_regeln[gtSchafkopf]", R[gameid::kSchafkopf], 37, 60, 2, ekButton, 365, nullptr},
        {"dia_regeln[gtPoker]", R[gameid::kPoker], 38, 55, 2, ekButton, 365, nullptr},
        {"di_neuesspiel", di_neuesspiel, 39, 7, 3, ekButton, 30, "Einzelspiel"},
        {"di_netzwerkspiel", di_netzwerkspiel, 40, 114, 3, ekButton, 36, "Start"},
        {"di_netzmenue", Unit1::di_netzmenue, 41, 4, 3, ekButton, 30, "Einleiten"},
        {"di_teilnehmen", di_teilnehmen, 42, 6, 2, ekButton, 177, nullptr},
        {"di_chatpanel", di_chatpanel, 43, 4, 2, ekEdit, 16, nullptr},
        {"di_meldung", di_meldung, 44, 3, 3, ekButton, 220, nullptr},
        {"di_netzspiele", di_netzspiele, 45, 9, 2, ekList, 28, "GameLB"},
        {"di_internetinfo", di_internetinfo, 46, 2, 2, ekLabel, 62, "Info"},
        {"di_internetspiel", Unit1::di_internetspiel, 47, 10, 4, ekList, 38, "InternetLB"},
        {"di_einleiten", di_einleiten, 48, 12, 2, ekLabel, 27, nullptr},
        {"di_credits", di_credits, 49, 6, 3, ekMarquee, 100, "Credits"},
        {"di_pokerpanel", di_pokerpanel, 50, 2, 1, ekLabel, 8, nullptr},
        {"di_sortiermenue_romme", di_sortiermenue_romme, 51, 2, 1, ekText, 767, nullptr},
        {"di_clusterpanel", di_clusterpanel, 52, 9, 4, ekButton, 10, "!on"},
        {"dia_regeln[gtSchnapsen]", R[gameid::kSchnapsen], 53, 35, 2, ekButton, 365, nullptr},
        {"dia_regeln[gtBlackjack]", R[gameid::kBlackjack], 54, 66, 2, ekButton, 365, nullptr},
        {"dia_regeln[gtSiebzehnUndVier]", R[gameid::kSiebzehnUndVier], 55, 65, 2, ekButton, 365, nullptr},
        {"dia_regeln[gtSechsundsechzig]", R[gameid::kSechsundsechzig], 56, 35, 2, ekButton, 365, nullptr},
        {"dia_regeln[gtJass]", R[gameid::kJass], 57, 45, 2, ekButton, 365, nullptr},
        {"dia_regeln[gtHearts]", R[gameid::kHearts], 58, 34, 2, ekButton, 365, nullptr},
        {"dia_regeln[gtGoFish]", R[gameid::kGoFish], 59, 50, 2, ekButton, 365, nullptr},
        {"dia_regeln[gtOldMaid]", R[gameid::kOldMaid], 60, 49, 2, ekButton, 365, nullptr},
        {"dia_regeln[gtWar]", R[gameid::kWar], 61, 39, 2, ekButton, 365, nullptr},
        {"dia_regeln[gtGinRummy]", R[gameid::kGinRummy], 62, 41, 2, ekButton, 365, nullptr},
        {"di_extras", di_extras, 63, 6, 6, ekButton, 30, "Mitwirkende"},
        {"di_tutorialpanel", di_tutorialpanel, 64, 3, 1, ekLabel, 13, "Tutorial Text."},
        {"di_tutorialmenue", di_tutorialmenue, 65, 7, 7, ekButton, 30, "V."},
        {"di_letzterstich", di_letzterstich, 66, 2, 2, ekText, 384, nullptr},
        {"di_dokoRegeln", di_dokoRegeln, 67, 72, 2, ekButton, 365, nullptr},
        {"di_zzRegeln", di_zzRegeln, 68, 94, 5, ekHorList, 145, "HorList2"},
        {"di_hauptmenue", di_hauptmenue, 69, 6, 6, ekText, 335, "Ende"},
        {"di_neuesspiel2", di_neuesspiel2, 70, 13, 4, ekHorList, 240, "HorList2"},
    };
    EXPECT_EQ(app->diags.count, 70) << "no dialog more or less";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.variable, c.number);
        EXPECT_EQ(count(c.number), c.count);
        const TOZKElement& e = el(c.number, c.e);
        EXPECT_EQ(e.kind, c.kind);
        EXPECT_EQ(e.x, c.x);
        if (c.caption) {
            EXPECT_EQ(caption(c.number, c.e), c.caption);
        }
    }
    // The dialogs other parts of the program address by their plain numbers.
    EXPECT_EQ(di_gamemenu, 12);
    EXPECT_EQ(di_chatpanel, 43);
    // The rules dialogs are named after their games (Skat's and the product game's have their own
    // captions); a name whose text is missing keeps its key, so the dialog keeps its title.
    for (int32_t t = 2; t <= 17; ++t)
        EXPECT_EQ(app->dialog(R[t])->name.str(), gameNames[t].str()) << t;
}

TEST_F(CatalogTest, QuickStartDialogAndSeatPictureLists) {
    build();
    const int32_t q = catalog::di_neuesspiel2;
    EXPECT_EQ(caption(q, 1), "Neues Spiel");
    EXPECT_EQ(caption(q, 2), "Name:");
    EXPECT_EQ(el(q, 3).kind, ekEdit);
    EXPECT_EQ(el(q, 3).visibleRows, 20) << "at most 20 characters";
    ASSERT_EQ(el(q, 4).kind, ekHorList);
    std::vector<std::string> modes;
    for (int32_t n = 1; n <= el(q, 4).Stringscount; ++n)
        modes.push_back(app->getListEntry(q, 4, n));
    EXPECT_EQ(modes, (std::vector<std::string>{"2 players", "3 players", "4 players", "5 players",
                                               "6 players", "Internet Game", "LAN Game", "?", "?", "?"}));
    EXPECT_EQ(el(q, 4).value, -catalog::textures.hlPlayers);
    EXPECT_EQ(el(q, 7).y, 180);
    EXPECT_EQ(el(q, 7).height, 100);
    EXPECT_EQ(caption(q, 8), "Zurück");
    EXPECT_EQ(caption(q, 9), "Starten");
    EXPECT_EQ(catalog::seatPictureLists[0], 10);
    EXPECT_EQ(count(q), 13);

    // Lists 1..6 follow the colour-card boxes of the product game's dialog, four numbers each.
    const int32_t r = catalog::dia_regeln[gameid::kZibZib];
    const int32_t t = rulesdialogs::zz.sortFrame - 1;  // the sort frame is t + 1
    const int32_t tab = rulesdialogs::tabs[gameid::kZibZib].tabControl;
    struct Case {
        int32_t x, y, page;
    } cases[7] = {{65, 250, 1},  {390, 250, 1}, {135, 415, 4}, {65, 245, 4},
                  {240, 245, 4}, {415, 245, 4}, {335, 415, 4}};
    for (int32_t i = 0; i <= 6; ++i) {
        const int32_t d = i == 0 ? q : r;
        const int32_t list = catalog::seatPictureLists[i];
        SCOPED_TRACE(i);
        if (i >= 1) {
            EXPECT_EQ(list, t + 8 + 4 * (i - 1));
            EXPECT_EQ(rulesdialogs::zz.seatPictureLists[i], list);
            EXPECT_EQ(el(d, list).owner, tab);
        }
        EXPECT_EQ(el(d, list).x, cases[i].x);
        EXPECT_EQ(el(d, list).y, cases[i].y);
        EXPECT_EQ(el(d, list).page, cases[i].page);
        EXPECT_EQ(el(d, list).thumbSize, 130);
        EXPECT_EQ(el(d, list).value, i <= 1 ? -catalog::textures.hlAvatare : catalog::textures.hlAvatare);
        ASSERT_EQ(el(d, list).Stringscount, 10);
        EXPECT_EQ(app->getListEntry(d, list, 1), "Tanja");
        if (i <= 1) {
            EXPECT_EQ(el(d, list + 3).y, cases[i].y - 100);
            EXPECT_EQ(el(d, list + 3).height, 130);
        }
    }
    EXPECT_EQ(count(r), catalog::seatPictureLists[6] + 3);
}

TEST_F(CatalogTest, NetworkCopyStartsAsTheOfflineDialogWithItsFirstPreset) {
    // Build once to learn the copy's number and store a preset choosing dealer entry 3.
    build();
    const int32_t copy = catalog::di_zzRegeln;
    const int32_t dealer = rulesdialogs::zz.dealer;
    files::makeDirs(dir / "data/settings");
    app->setTopIndex(copy, dealer, 3);
    ASSERT_TRUE(app->writeDialogState(copy, catalog::presetFile(copy, false)));
    // Presets come with the program's data.
    const std::string name = "di_" + std::to_string(copy) + "_def.dco";
    ASSERT_TRUE(files::copyFile(dir / ("settings/" + name), dir / ("data/settings/" + name)));
    files::removeFile(dir / ("settings/" + name));

    // The program's start: a fresh framework reads the preset into the copy only.
    catalog::reset();
    rulesdialogs::reset();
    tablepanels::reset();
    app = std::make_unique<TOZKApplication>(ws);
    app->baseFolder = dir.path();
    app->settingsFolder = dir / "settings";
    catalog::setTextureLoader([](const std::string&) { return 7; });
    build();
    ASSERT_EQ(catalog::di_zzRegeln, copy);
    const int32_t offline = catalog::dia_regeln[gameid::kZibZib];
    EXPECT_EQ(app->getTopIndex(copy, dealer), 3);
    EXPECT_NE(app->getTopIndex(offline, dealer), 3);
    // The copy has every element of the offline dialog from before the seat lists were appended.
    EXPECT_EQ(count(copy), catalog::seatPictureLists[1] - 1);
    for (int32_t e = 1; e <= count(copy); ++e) {
        EXPECT_EQ(el(copy, e).kind, el(offline, e).kind) << e;
        EXPECT_EQ(el(copy, e).x, el(offline, e).x) << e;
        EXPECT_EQ(caption(copy, e), caption(offline, e)) << e;
    }
    EXPECT_EQ(app->getListEntry(copy, rulesdialogs::zz.decks, 2), "2 Kartensätze");
    EXPECT_EQ(app->shellDialogs.di_zzRegeln, copy);
}

TEST_F(CatalogTest, RuleCheckSeamTakesCommandZeroForBothCopies) {
    std::vector<std::pair<int32_t, int32_t>> calls;  // dialog built last, command
    catalog::seams().zzRuleCheck = [&](TOZKApplication& a, int32_t command) {
        calls.push_back({a.diags.count, command});
    };
    catalog::seams().dokoRuleCheck = [&](TOZKApplication& a, int32_t command) {
        calls.push_back({a.diags.count, command});
    };
    build();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], std::make_pair(catalog::di_dokoRegeln, 0));
    EXPECT_EQ(calls[1], std::make_pair(catalog::di_zzRegeln, 0));
}

// --- Tables ----------------------------------------------------------------------------------------

TEST_F(CatalogTest, GameNameTablesAndCardWords) {
    files::makeDirs(dir / "data/local/de");
    ASSERT_TRUE(files::writeTextAtomic(dir / "data/local/de/fragments.txt",
                                       "f_romme_name#1#Romm\xe9#Rummy\r\nf_plural_as#2#Asse#Aces\r\n"));
    app->localizefrags();
    build();
    struct Case {
        int32_t t;
        const char *file, *name, *code;
    } cases[] = {{0, "zibzib", "Zib Zib", "zib"},
                 {3, "rummy", "Romm\xe9", "rum"},
                 {8, "poker", "Texas Hold`em Poker", "pok"},
                 {10, "66", "Sechsundsechzig", "66_"},
                 {11, "17und4", "17 und 4", "174"},
                 {17, "oldmaid", "f_oldmaid_name", "oma"}};  // no text: the key stands in
    for (const Case& c : cases) {
        EXPECT_EQ(gameFileNames[c.t].str(), c.file);
        EXPECT_EQ(gameNames[c.t].str(), c.name);
        EXPECT_EQ(gameCodes[c.t].str(), c.code);
    }
    EXPECT_EQ(catalog::rankWords[3][8], "Asse");
    for (int32_t style = 0; style <= 2; ++style) {
        EXPECT_EQ(catalog::contractWords[style][0], "Überreizt");
        EXPECT_EQ(catalog::contractWords[style][11], "Grand");
        EXPECT_EQ(catalog::contractWords[style][19], "Slalom Undenufe");
        EXPECT_EQ(catalog::contractWords[style][13], "");
    }
    EXPECT_EQ(catalog::rankWords[0][7], "10");
    EXPECT_EQ(catalog::rankWords[1][13], "6");
    EXPECT_EQ(catalog::rankWords[4][4], "Jack");
    EXPECT_EQ(catalog::rankWords[4][14], "Joker");
    EXPECT_EQ(catalog::rankWords[4][9], "2");
    // The window's caption is the product game's name.
    ASSERT_FALSE(ws.log.empty());
    EXPECT_EQ(ws.log.back(), "setTitle Zib Zib");
}

// The suit words of every text: the product game's suits are its colours whatever the design;
// every other game names the suits of the design in use, in its choices and its results alike.
TEST_F(CatalogTest, SuitWordsFollowTheDesignAndOnlyTheProductGameSaysColours) {
    files::makeDirs(dir / "data/local/de");
    ASSERT_TRUE(files::copyFile("data/local/de/fragments.txt", dir / "data/local/de/fragments.txt"));
    app->localizefrags();
    build();
    struct Case {
        int game, deck;
        const char* words[4];  // suits 1..4
    } cases[] = {
        {gameid::kZibZib, 1, {"Blau", "Rot", "Grün", "Gelb"}},
        {gameid::kZibZib, 2, {"Blau", "Rot", "Grün", "Gelb"}},
        {gameid::kSkat, 1, {"Kreuz", "Pik", "Herz", "Karo"}},
        {gameid::kSkat, 2, {"Eichel", "Grün", "Herz", "Schellen"}},
        {gameid::kDoppelkopf, 1, {"Kreuz", "Pik", "Herz", "Karo"}},
        {gameid::kSchafkopf, 1, {"Kreuz", "Pik", "Herz", "Karo"}},
        {gameid::kSchafkopf, 2, {"Eichel", "Grün", "Herz", "Schellen"}},
        {gameid::kJass, 1, {"Kreuz", "Pik", "Herz", "Karo"}},
        {gameid::kRomme, 3, {"Kreuz", "Pik", "Herz", "Karo"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.game) + " in design " + std::to_string(c.deck));
        testsupport::RunningGame running(c.game);
        envParam.deck = c.deck;
        for (int32_t suit = 1; suit <= 4; ++suit) {
            EXPECT_EQ(gtool::suitName(skat_1::makeCard(kRank7, suit)), c.words[suit - 1]) << suit;
            // The words the games build their texts of: Skat's game, Schafkopf's solo in the bid
            // and in the result, Jass's trump.
            if (c.game == gameid::kSkat) {
                EXPECT_EQ(skat::gameName(suit), c.words[suit - 1]);
            }
            if (c.game == gameid::kJass) {
                EXPECT_EQ(jass::modeName(suit), c.words[suit - 1]);
            }
            if (c.game == gameid::kSchafkopf) {
                TSchafkopfGame solo;
                solo.type = schafkopf::kFarbsolo;
                solo.suit = suit;
                EXPECT_EQ(schafkopf::gameTypeText(solo), std::string(c.words[suit - 1]) + "-Solo");
            }
        }
    }
    envParam.deck = 1;
}

TEST_F(CatalogTest, ShellPicturesAreRegisteredOnceByName) {
    app->appopt.textureDetail = 3;  // the chips come from the highest detail folder there is
    build();
    EXPECT_NE(catalog::textures.hlAvatare, 0);
    EXPECT_EQ(catalog::loadTexture(*app, "\\data\\bilder\\hl_avatare.bmp"), catalog::textures.hlAvatare);
    std::vector<std::string> sorted = loaded;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "a picture registered twice";
    const std::vector<std::string> wanted = {"\\data\\bilder\\icons.bmp", "\\data\\OpenZK\\back.bmp",
                                             "\\data\\bilder\\2\\chips2.jpg", "\\data\\bilder\\r2.jpg",
                                             "\\data\\bilder\\f112.jpg"};
    for (const std::string& w : wanted)
        EXPECT_NE(std::find(loaded.begin(), loaded.end(), w), loaded.end()) << w;
}

// --- Language --------------------------------------------------------------------------------------

// The key file stands in for what an installer wrote; without its "language" value the user's
// locale chooses, as the C library reads it: LC_ALL before LC_MESSAGES before LANG.
TEST_F(CatalogTest, LanguageComesFromTheKeyFileElseFromTheLocale) {
    struct Case {
        const char* value;  // nullptr: no key file
        const char *lcAll, *lcMessages, *lang;  // nullptr: unset
        const char* code;
        bool english, french;
    } cases[] = {
        {nullptr, nullptr, nullptr, "de_DE.UTF-8", "de", false, false},
        {nullptr, nullptr, nullptr, "en_US.UTF-8", "en", true, false},
        {nullptr, nullptr, nullptr, "C.UTF-8", "en", true, false},
        {nullptr, nullptr, nullptr, "fr_FR.UTF-8", "en", true, false},
        {nullptr, nullptr, nullptr, "de_AT", "de", false, false},
        {nullptr, nullptr, nullptr, nullptr, "en", true, false},
        {nullptr, "", "", "de_CH.UTF-8", "de", false, false},
        {nullptr, nullptr, "de_DE.UTF-8", "en_US.UTF-8", "de", false, false},
        {nullptr, "en_GB.UTF-8", "de_DE.UTF-8", "de_DE.UTF-8", "en", true, false},
        {nullptr, "de_DE.UTF-8", "en_US.UTF-8", "en_US.UTF-8", "de", false, false},
        // The key file wins over the locale, and its own rule stays: two letters or German.
        {"en", nullptr, nullptr, "de_DE.UTF-8", "en", true, false},
        {"de", "en_US.UTF-8", nullptr, "en_US.UTF-8", "de", false, false},
        {"fr", nullptr, nullptr, "de_DE.UTF-8", "fr", true, true},
        {"eng", nullptr, nullptr, "en_US.UTF-8", "de", false, false},
        {"e", nullptr, nullptr, "en_US.UTF-8", "de", false, false},
        // A value that reads as empty is no choice: the locale decides.
        {"", nullptr, nullptr, "en_US.UTF-8", "en", true, false},
        {"e.n", nullptr, nullptr, "de_DE.UTF-8", "de", false, false},
    };
    Unit1::installLanguage();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.value ? c.value : "no key file") + " / " + (c.lcAll ? c.lcAll : "-") + " / " +
                     (c.lcMessages ? c.lcMessages : "-") + " / " + (c.lang ? c.lang : "-"));
        testsupport::ScopedEnv env;
        env.set("LC_ALL", c.lcAll);
        env.set("LC_MESSAGES", c.lcMessages);
        env.set("LANG", c.lang);
        files::removeFile(dir / "config/ZibZibDemo/registry.txt");
        if (c.value) writeRegistry(c.value);
        std::string code = "xx";
        Unit1::getLanguage(code);
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(Unit1::isEnglish(), c.english);
        EXPECT_EQ(Unit1::isFrench(), c.french);
        EXPECT_EQ(textseam::language(), c.code);
    }
}

TEST_F(CatalogTest, QuickStartNameLabelIsAPatternOutsideGerman) {
    writeRegistry("en");
    catalog::build_di_neuesspiel2(*app);
    EXPECT_EQ(caption(catalog::di_neuesspiel2, 2), "*Name:");
}

// --- Helpers ---------------------------------------------------------------------------------------

TEST_F(CatalogTest, EndisEnablesAllButTheBackButtonAndHidesMarkedElements) {
    const int32_t d = app->createDialogOfKind(1, "Regeln");
    app->setCurrentDialog(d);
    const int32_t back = app->addLabel(ekButton, 10, 10, "Zurück");
    const int32_t marked = app->createElement(ekButton, 10, 50, "x", 777, -1, 0, 1);
    const int32_t plain = app->addLabel(ekCheckBox, 10, 90, "Option");
    for (int32_t e = 1; e <= count(d); ++e)
        app->setElementEnabled(d, e, 0);
    for (const bool enable : {false, true}) {
        Unit1::endis(*app, d, enable);
        EXPECT_EQ(app->isElementEnabled(d, 1), 1);
        EXPECT_EQ(app->isElementEnabled(d, back), 0);
        EXPECT_EQ(app->isElementEnabled(d, plain), 1) << "whatever the caller passes";
        EXPECT_EQ(el(d, marked).visible, 0);
    }
    // The tails of the Rommé and Poker dialogs are left to their games.
    struct Tail {
        int game, firstLeft;
    } tails[] = {{gameid::kRomme, 47}, {gameid::kPoker, 23}};
    for (const Tail& t : tails) {
        const int32_t rules = app->createDialogOfKind(1, "Regeln");
        app->setCurrentDialog(rules);
        for (int32_t i = 2; i <= 50; ++i)
            app->setElementEnabled(rules, app->addLabel(ekCheckBox, 10, i, "o"), 0);
        catalog::dia_regeln[t.game] = rules;
        Unit1::endis(*app, rules, true);
        EXPECT_EQ(app->isElementEnabled(rules, t.firstLeft - 1), 1) << t.game;
        EXPECT_EQ(app->isElementEnabled(rules, t.firstLeft), 0) << t.game;
        EXPECT_EQ(app->isElementEnabled(rules, 50), 0) << t.game;
    }
    // A dialog of a title alone.
    const int32_t lone = app->createDialogOfKind(1, "Allein");
    app->setElementEnabled(lone, 1, 0);
    Unit1::endis(*app, lone, false);
    EXPECT_EQ(app->isElementEnabled(lone, 1), 1);
}

TEST(DialogHelpers, GameTypeOfADialogNumber) {
    Unit1::GameTable<18> table = {};
    for (int i = 0; i <= 17; ++i)
        table[i] = 20 + 2 * i;  // Poker's dialog is 36
    table[18] = 0;
    struct Case {
        int32_t value;
        bool found;
        int index;
    } cases[] = {{20, true, 0},  {36, true, 8},   {37, false, 8}, {38, true, 9},
                 {54, true, 17}, {55, false, 18}, {0, true, 18},  {19, false, 18}};
    for (const Case& c : cases) {
        EXPECT_EQ(Unit1::isinga(c.value, table), c.found) << c.value;
        EXPECT_EQ(Unit1::getga(c.value, table), c.index) << c.value;
    }
}

}  // namespace
