// Canasta's rules dialog as the game sees it: the options read from it, the change handler that
// keeps it consistent, and its two stored defaults, each read back for its own page.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controller/central.h"
#include "core/base/appseam.h"
#include "core/base/gameid.h"
#include "framework/ozkframework.h"
#include "games/drawdiscard/canasta.h"
#include "games/gameoptions.h"
#include "platform/files.h"
#include "shell/canastarules.h"
#include "shell/catalog/catalog.h"
#include "shell/catalog/rules_canasta.h"
#include "shell/rulesdialogs.h"
#include "support/tempdir.h"
#include "tools/rulespresets/presets.h"

namespace {

class CanastaRulesDialog : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    std::unique_ptr<TOZKFramework> app;
    int32_t d = 0;

    void SetUp() override {
        app = std::make_unique<TOZKFramework>();
        app->baseFolder = dir.path();
        app->settingsFolder = dir / "settings";
        files::makeDirs(app->settingsFolder);
        d = catalog::buildRules_canasta(*app);
        catalog::dia_regeln[gameid::kCanasta] = d;
        canastarules::install(*app);
    }
    void TearDown() override {
        canastarules::uninstall();
        catalog::dia_regeln[gameid::kCanasta] = 0;
        rulesdialogs::reset();
        cg.gs.can = TCanastaState();
        gameMode = 0;
    }

    const catalog::CanastaRules& r() const { return catalog::canastaRules; }
    int32_t countList() const { return rulesdialogs::tabs[gameid::kCanasta].playerCountList; }
    std::string text(int32_t e) { return app->getCaptionText(d, e); }
};

TEST_F(CanastaRulesDialog, AFirstStartShowsAndReadsTheStandardRules) {
    canasta::readOptions();
    const TCanastaState& s = cg.gs.can;
    EXPECT_EQ(cg.playerCount, 4);
    EXPECT_EQ(s.firstDealer, 1);
    EXPECT_EQ(s.nextDealer, 1);
    EXPECT_EQ(s.deckSets, 2);
    EXPECT_EQ(s.roundsLimit, 99999);
    EXPECT_EQ(s.pointsLimit, 5000);
    EXPECT_EQ(s.teamPlay, 0);
    EXPECT_EQ(s.drawCount, 1);
    EXPECT_EQ(s.dealCount, 0);
    EXPECT_EQ(s.cardsPerHand, 11);
    EXPECT_EQ(std::vector<int32_t>({s.jokerValue, s.goingOutBonus, s.concealedBonus, s.redThreeBonus,
                                    s.fourRedThreesBonus, s.mixedCanastaBonus, s.naturalCanastaBonus,
                                    s.wildCanastaBonus}),
              std::vector<int32_t>({50, 100, 200, 100, 800, 300, 500, 1000}));

    // What the player chooses is what the game reads.
    app->setChecked(d, r().teams, 1);
    app->setChecked(d, r().wildCanastas, 1);
    app->setTopIndex(d, r().decks, 3);
    app->setTopIndex(d, r().startCards, 5);
    app->setCaption(d, r().jokerValue, "75", 0);
    app->setCaption(d, r().redThreeBonus, "", 0);
    canasta::readOptions();
    EXPECT_EQ(s.teamPlay, 1);
    EXPECT_EQ(s.wildCanastas, 1);
    EXPECT_EQ(s.deckSets, 3);
    EXPECT_EQ(s.dealCount, 11);
    EXPECT_EQ(s.jokerValue, 75);
    EXPECT_EQ(s.redThreeBonus, 100);  // an emptied edit keeps its start value
}

TEST_F(CanastaRulesDialog, TheHandlerKeepsTheDialogConsistent) {
    struct Case {
        const char* name;
        int32_t players;
        int32_t decks, dealer;
        bool teams;
        uint8_t mode;  // gameMode: 0 menu, 1 a game runs
        int32_t wantDecks, wantDealer;
        bool wantTeams, teamsEnabled;
    };
    const std::vector<Case> cases = {
        {"three players: two decks, no teams", 3, 3, 6, true, 0, 2, 4, false, false},
        {"four players: one deck becomes two", 4, 1, 5, true, 0, 2, 5, true, true},
        {"four players keep three decks", 4, 3, 1, false, 0, 3, 1, false, true},
        {"five players: no teams", 5, 3, 7, true, 0, 3, 6, false, false},
        {"six players: player 6 may deal", 6, 2, 7, true, 0, 2, 7, true, true},
        {"teams cannot change during a game", 4, 2, 1, true, 1, 2, 1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gameMode = c.mode;
        app->setTopIndex(d, countList(), c.players - 1);
        app->setTopIndex(d, r().decks, c.decks);
        app->setTopIndex(d, r().firstDealer, c.dealer);
        app->setChecked(d, r().teams, c.teams ? 1 : 0);
        gameoptions::change(gameid::kCanasta, countList(), 1);
        EXPECT_EQ(app->getTopIndex(d, r().decks), c.wantDecks);
        EXPECT_EQ(app->getTopIndex(d, r().firstDealer), c.wantDealer);
        EXPECT_EQ(app->isChecked(d, r().teams) != 0, c.wantTeams);
        EXPECT_EQ(app->isElementEnabled(d, r().teams) != 0, c.teamsEnabled);
        // The wild canastas' value is fixed, its caption readable.
        EXPECT_EQ(app->isElementEnabled(d, r().wildCanasta), 0);
        EXPECT_EQ(app->getCaptionText(d, r().wildCanasta - 1), "Wilder Canasta");
        EXPECT_NE(app->isElementEnabled(d, r().wildCanasta - 1), 0);
    }
    // A change of the deck list alone.
    gameMode = 0;
    app->setTopIndex(d, countList(), 3);
    app->setTopIndex(d, r().decks, 1);
    gameoptions::change(gameid::kCanasta, r().decks, 1);
    EXPECT_EQ(app->getTopIndex(d, r().decks), 2);
}

TEST_F(CanastaRulesDialog, EachResetButtonLoadsItsOwnPage) {
    std::string error;
    ASSERT_TRUE(rulespresets::writePresets(*app, dir / "presets", &error)) << error;
    const std::string rules = "di_" + std::to_string(d) + "_def.dco";
    const std::string scoring = "di_" + std::to_string(d) + "_def2.dco";
    ASSERT_TRUE(files::exists(dir / ("presets/" + rules)));
    ASSERT_TRUE(files::exists(dir / ("presets/" + scoring)));
    app->settingsFolder = dir / "presets";

    auto scramble = [&] {
        app->setTopIndex(d, r().nextDealer, 3);
        app->setTopIndex(d, r().drawCards, 2);
        app->setChecked(d, r().discardFrozen, 1);
        for (int32_t e : {r().jokerValue, r().goingOutBonus, r().mixedCanasta, r().wildCanasta})
            app->setCaption(d, e, "7", 0);
        app->setChecked(d, r().redThreesPositive, 1);
    };
    // The second button: the scoring page only.
    scramble();
    app->readDialogState(d, "\\data\\settings\\" + scoring, 3);
    EXPECT_EQ(text(r().jokerValue), "50");
    EXPECT_EQ(text(r().goingOutBonus), "100");
    EXPECT_EQ(text(r().mixedCanasta), "300");
    EXPECT_EQ(text(r().wildCanasta), "1000");
    EXPECT_EQ(app->isChecked(d, r().redThreesPositive), 0);
    EXPECT_EQ(app->getTopIndex(d, r().nextDealer), 3);
    EXPECT_EQ(app->getTopIndex(d, r().drawCards), 2);
    // The first button: the rules page only.
    scramble();
    app->readDialogState(d, "\\data\\settings\\" + rules, 2);
    EXPECT_EQ(app->getTopIndex(d, r().nextDealer), 1);
    EXPECT_EQ(app->getTopIndex(d, r().drawCards), 1);
    EXPECT_EQ(app->isChecked(d, r().discardFrozen), 0);
    EXPECT_EQ(text(r().jokerValue), "7");
}

}  // namespace
