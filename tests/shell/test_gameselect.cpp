// Making a game current: Poker's variants by the button that chose them, the menu between games,
// the display options that depend on the game, the match-length lists of the all-games product;
// and the game names the variant games overwrite, restored.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "controller/central.h"
#include "controller/panels/tablepanels.h"
#include "core/base/gameid.h"
#include "driver/driver.h"
#include "driver/games.h"
#include "framework/ozkframework.h"
#include "games/tricks/schnapsenki.h"
#include "shell/catalog/catalog.h"
#include "shell/catalog/gameselect.h"
#include "shell/catalog/screens.h"
#include "shell/rulesdialogs.h"

namespace {

class GameSelectTest : public ::testing::Test {
protected:
    void SetUp() override {
        cg = TCG();
        app = std::make_unique<TOZKFramework>();
        app->buildFrameworkDialogs();
    }
    void TearDown() override {
        catalog::reset();
        catalog::resetScreens();
        catalog::productGame = 0;
        rulesdialogs::reset();
        tablepanels::reset();
        cg = TCG();
        for (int t = 0; t <= 17; ++t) {
            gameNames[t].set("");
            gameFileNames[t].set("");
            gameCodes[t].set("");
        }
    }

    // A dialog of n plain labels, made the creation dialog.
    int32_t plain(const char* name, int32_t n) {
        const int32_t d = app->createDialog(100, 100, 400, 400, 1, "#" + std::string(name), 1, 0, "", 1);
        app->setCurrentDialog(d);
        for (int32_t e = 1; e <= n; ++e)
            app->addLabel(ekLabel, 10, 10 * e, "x");
        return d;
    }
    const TOZKElement& el(int32_t d, int32_t e) { return *app->element(d, e); }

    std::unique_ptr<TOZKFramework> app;
};

TEST_F(GameSelectTest, PokerTakesItsVariantFromTheButtonThatChoseIt) {
    catalog::dia_regeln[gameid::kPoker] = plain("poker", 3);
    catalog::di_gamemenu = plain("menu", 8);
    catalog::startGameButtons[gameid::kPoker] = 10;
    struct Case {
        int32_t element;
        const char *name, *file, *code;
        uint8_t pot, split;
    } cases[] = {
        {12, "Split Limit Poker", "slpoker", "slp", 0, 1},
        {11, "Pot Limit Poker", "plpoker", "plp", 1, 0},
        {10, "No Limit Poker", "nlpoker", "nlp", 0, 0},
        {0, "No Limit Poker", "nlpoker", "nlp", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        cg.gs.poker.potLimit = cg.gs.poker.splitLimit = 1;
        Unit1::selectGame(*app, gameid::kPoker, c.element);
        EXPECT_EQ(cg.gameType, gameid::kPoker);
        EXPECT_EQ(cg.gs.baseGameType, gameid::kPoker);
        EXPECT_EQ(gameNames[gameid::kPoker].str(), c.name);
        EXPECT_EQ(gameFileNames[gameid::kPoker].str(), c.file);
        EXPECT_EQ(gameCodes[gameid::kPoker].str(), c.code);
        EXPECT_EQ(cg.gs.poker.potLimit, c.pot);
        EXPECT_EQ(cg.gs.poker.splitLimit, c.split);
        EXPECT_EQ(app->getCaptionText(catalog::dia_regeln[gameid::kPoker], 1), c.name);
        EXPECT_EQ(app->getCaptionText(catalog::di_gamemenu, 1), c.name);
        EXPECT_EQ(app->getCaptionText(catalog::di_gamemenu, 8), "Texas Hold`em Poker");
    }
    // Without game buttons on the start screen no element stands for a variant.
    catalog::startGameButtons[gameid::kPoker] = 0;
    Unit1::selectGame(*app, gameid::kPoker, 2);
    EXPECT_EQ(gameCodes[gameid::kPoker].str(), "nlp");
    EXPECT_EQ(cg.gs.poker.splitLimit, 0);
}

TEST_F(GameSelectTest, TheMenuBetweenGamesTakesTheGamesName) {
    const int32_t menu = catalog::di_gamemenu = plain("menu", 8);
    struct Case {
        uint8_t game;
        float scale;
        int32_t y;
    } cases[] = {{gameid::kRomme, 2.1f, 22},    {gameid::kGinRummy, 2.1f, 22}, {gameid::kDoppelkopf, 2.0f, 5},
                 {gameid::kSchafkopf, 2.0f, 5}, {gameid::kSkat, 2.2f, 12},     {gameid::kWar, 2.2f, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.game));
        gameNames[c.game].set("Spiel " + std::to_string(c.game));
        app->element(menu, 1)->y = 5;
        app->setCaption(menu, 7, "Kopf", 0);
        app->setCaption(menu, 8, "Unterkopf", 0);
        Unit1::selectGame(*app, c.game, 0);
        EXPECT_EQ(app->getCaptionText(menu, 1), "Spiel " + std::to_string(c.game));
        EXPECT_FLOAT_EQ(el(menu, 1).scale, c.scale);
        EXPECT_EQ(el(menu, 1).y, c.y);
        EXPECT_EQ(app->getCaptionText(menu, 7), "");
        EXPECT_EQ(app->getCaptionText(menu, 8), "");
    }
}

TEST_F(GameSelectTest, CardFacesAreChosenOnlyInPokerAndTheGermanDeckOnlyInSchafkopf) {
    const int32_t d = catalog::di_anzeige = plain("anzeige", 30);
    catalog::anzeige.cardFaces = 7;       // its label is 6, its children 8..10
    catalog::anzeige.cardFacesDoko = 20;  // children 21..23, label 24
    catalog::anzeige.dealing = 13;        // label 12, children 14..16: it shares its place with Schafkopf's deck
    struct Case {
        uint8_t game;
        uint8_t faces, doko;
    } cases[] = {{gameid::kPoker, 1, 0},
                 {gameid::kSchafkopf, 0, 1},
                 {gameid::kDoppelkopf, 0, 0},
                 {gameid::kSkat, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.game));
        for (int32_t e = 1; e <= 30; ++e) {
            app->setElementVisible(d, e, 1);
            app->setElementEnabled(d, e, 1);
        }
        Unit1::selectGame(*app, c.game, 0);
        for (int32_t e = 6; e <= 10; ++e) {
            EXPECT_EQ(el(d, e).visible, c.faces) << e;
            EXPECT_EQ(el(d, e).enabled, c.faces) << e;
        }
        for (int32_t e = 20; e <= 24; ++e)
            EXPECT_EQ(el(d, e).visible, c.doko) << e;
        for (int32_t e = 12; e <= 16; ++e)
            EXPECT_EQ(el(d, e).visible, c.doko ? 0 : 1) << e;
        EXPECT_EQ(el(d, 5).visible, 1);
        EXPECT_EQ(el(d, 11).visible, 1);
    }
}

TEST_F(GameSelectTest, WithAllGamesOfferedTheMatchLengthFollowsItsCheckBox) {
    const int32_t rules = catalog::dia_regeln[gameid::kZibZib] = rulesdialogs::buildZibZibRules(*app);
    const int32_t bar = tablepanels::buildIngameDialog(*app, 0);
    const rulesdialogs::TabElements& tab = rulesdialogs::tabs[gameid::kZibZib];
    app->setChecked(rules, tab.roundsLabel, 1);
    app->setChecked(rules, tab.pointsLabel, 0);
    for (int32_t e = 1; e <= 29; ++e)
        app->setElementEnabled(bar, e, 0);
    struct Case {
        int32_t product;
        uint8_t rounds, points, bar;
    } cases[] = {{0, 0, 0, 0}, {18, 1, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.product);
        for (int32_t list : {tab.roundsList, tab.pointsList})
            for (int32_t e = list; e <= list + 3; ++e)
                app->setElementEnabled(rules, e, 0);
        catalog::productGame = c.product;
        Unit1::selectGame(*app, gameid::kZibZib, 0);
        for (int32_t e = tab.roundsList; e <= tab.roundsList + 3; ++e)
            EXPECT_EQ(el(rules, e).enabled, c.rounds) << e;
        for (int32_t e = tab.pointsList; e <= tab.pointsList + 3; ++e)
            EXPECT_EQ(el(rules, e).enabled, c.points) << e;
        EXPECT_EQ(el(bar, 1).enabled, c.bar);
        EXPECT_EQ(el(bar, 29).enabled, c.bar);
    }
}

TEST_F(GameSelectTest, TheGameChoiceMenuOpensOnceItExists) {
    Unit1::selectGame(*app, gameid::kZibZib, 0);  // during the build: nothing to open
    const int32_t menu = catalog::di_hauptmenue = plain("hauptmenue", 6);
    EXPECT_EQ(app->dialog(menu)->shown, 0);
    Unit1::selectGame(*app, gameid::kZibZib, 0);
    EXPECT_EQ(app->dialog(menu)->shown, 1);
}

TEST_F(GameSelectTest, EndedVariantGamesGetTheirOwnTypeAndTheBaseNamesBack) {
    struct Case {
        uint8_t running;
        uint8_t variant66, seventeen, gin;
        uint8_t after;
    } cases[] = {
        {gameid::kSchnapsen, 1, 0, 0, gameid::kSechsundsechzig},
        {gameid::kSchnapsen, 0, 0, 0, gameid::kSchnapsen},
        {gameid::kBlackjack, 0, 1, 0, gameid::kSiebzehnUndVier},
        {gameid::kRomme, 0, 0, 1, gameid::kGinRummy},
        // A variant flag of another game changes nothing.
        {gameid::kRomme, 1, 1, 0, gameid::kRomme},
        {gameid::kPoker, 1, 1, 1, gameid::kPoker},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.running));
        gameNames[gameid::kSchnapsen].set("Sechsundsechzig");
        gameCodes[gameid::kSchnapsen].set("66_");
        gameFileNames[gameid::kBlackjack].set("17und4");
        gameCodes[gameid::kRomme].set("gin");
        cg.gameType = cg.gs.baseGameType = c.running;
        cg.gs.schnapsen.variant66 = c.variant66;
        cg.gs.blackjack.seventeenAndFour = c.seventeen;
        cg.gs.romme.variantGinRummy = c.gin;
        Unit1::resetGameNames(*app);
        EXPECT_EQ(cg.gameType, c.after);
        EXPECT_EQ(cg.gs.baseGameType, c.after);
        EXPECT_EQ(gameNames[gameid::kSchnapsen].str(), "Schnapsen");
        EXPECT_EQ(gameFileNames[gameid::kSchnapsen].str(), "schnapsen");
        EXPECT_EQ(gameCodes[gameid::kSchnapsen].str(), "snp");
        EXPECT_EQ(gameFileNames[gameid::kBlackjack].str(), "blackjack");
        EXPECT_EQ(gameCodes[gameid::kBlackjack].str(), "bjk");
        EXPECT_EQ(gameFileNames[gameid::kRomme].str(), "rummy");
        EXPECT_EQ(gameCodes[gameid::kRomme].str(), "rum");
    }
}

// Schnapsen's search tree is the program's largest block: choosing Schnapsen or Sechsundsechzig
// keeps the tree a match played, choosing any other game gives it back.
TEST_F(GameSelectTest, OnlySchnapsenKeepsItsComputerPlayersTree) {
    driver::registerKnownGames();
    driver::Driver d;
    driver::Options o;
    o.seed = 5;
    o.players = 2;
    ASSERT_TRUE(d.startMatch(gameid::kSchnapsen, o));
    std::string why;
    ASSERT_TRUE(d.runUntil([] { return schnapsenki::builder() != nullptr; }, 3000, &why)) << why;
    const schnapsenki::tBaumBuilder* tree = schnapsenki::builder();
    for (const uint8_t kept : {gameid::kSchnapsen, gameid::kSechsundsechzig}) {
        Unit1::selectGame(*app, kept, 0);
        EXPECT_EQ(schnapsenki::builder(), tree) << int(kept);
    }
    Unit1::selectGame(*app, gameid::kZibZib, 0);
    EXPECT_EQ(schnapsenki::builder(), nullptr);
    driver::unregisterGames();
}

}  // namespace
