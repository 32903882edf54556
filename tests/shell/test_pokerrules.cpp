// Poker's rules dialog as the game reads it: the preset flag cleared before the dialog is built,
// the money lists refilled in the chosen currency, the hand names' options taking effect at once,
// the lists locked while a game runs, the standard rules and the fourth starting stack.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "controller/central.h"
#include "core/base/appseam.h"
#include "core/base/gameid.h"
#include "core/base/textseam.h"
#include "framework/ozkframework.h"
#include "games/casino/poker.h"
#include "platform/files.h"
#include "shell/catalog/rules_poker.h"
#include "shell/pokerrules.h"
#include "shell/rulesdialogs.h"
#include "support/running_game.h"
#include "support/tempdir.h"

namespace {

class PokerRulesTest : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    std::unique_ptr<TOZKFramework> app;
    int32_t d = 0;

    void SetUp() override {
        app = std::make_unique<TOZKFramework>();
        app->baseFolder = dir.path();
        app->settingsFolder = dir / "settings";
        files::makeDirs(app->settingsFolder);
        poker::presetButtons = true;
        d = catalog::buildRules_poker(*app);
    }
    void TearDown() override {
        rulesdialogs::reset();
        cg.gs.poker = TPokerState();
        cg.playerCount = 0;
        ::playerCount = 0;
        gameMode = 0;
    }
    const catalog::PokerRules& r() const { return catalog::pokerRules; }
    std::string entry(int32_t e, int32_t n) { return app->getListEntry(d, e, n); }
};

TEST_F(PokerRulesTest, TheDialogHasNoPresetButtonsSoItsFlagIsClearedBeforeItIsBuilt) {
    EXPECT_FALSE(poker::presetButtons);
}

TEST_F(PokerRulesTest, TheMoneyListsFollowTheChosenCurrency) {
    struct Case {
        int32_t currency;
        const char* firstStack;
        const char* fourthStack;
        const char* thirdBlinds;
    } cases[] = {
        {2, "2500 €", "20000 €", "250 € (B), 125 € (S)"},
        {1, "2,00 €", "16,00 €", "20 ct (B), 10 ct (S)"},
        {3, "$\x1a" "2500", "$\x1a" "20000", "$\x1a" "250 (B), $\x1a" "125 (S)"},
    };
    // Poker is the chosen game: the money texts are its own.
    testsupport::RunningGame poker(gameid::kPoker);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.currency);
        app->setTopIndex(d, r().currency, c.currency);
        pokerrules::refresh(*app, d);
        EXPECT_EQ(cg.gs.poker.currencyMode, c.currency);
        EXPECT_EQ(app->element(d, r().startingStack)->Stringscount, 4);
        EXPECT_EQ(entry(r().startingStack, 1), c.firstStack);
        EXPECT_EQ(entry(r().startingStack, 4), c.fourthStack);
        EXPECT_EQ(app->element(d, r().blinds)->Stringscount, 3);
        EXPECT_EQ(entry(r().blinds, 3), c.thirdBlinds);
    }
}

TEST_F(PokerRulesTest, HandNameOptionsTakeEffectAtOnceAndTheListsLockDuringAGame) {
    app->setChecked(d, r().englishTerms, 1);
    app->setChecked(d, r().abbreviations, 1);
    app->setTopIndex(d, r().foldedSpeed, 3);
    pokerrules::refresh(*app, d);
    EXPECT_EQ(cg.gs.poker.germanText, 0);
    EXPECT_EQ(cg.gs.poker.handNameMode, 2);
    EXPECT_EQ(cg.gs.poker.speed, 3);
    EXPECT_EQ(app->getCaptionText(d, r().abbreviations),
              "Abkürzungen verwenden (z.B. \"Paar K\" statt \"Pair King\")");
    EXPECT_EQ(app->element(d, r().startingStack)->enabled, 1);
    gameMode = 1;
    app->setChecked(d, r().englishTerms, 0);
    pokerrules::refresh(*app, d);
    EXPECT_EQ(cg.gs.poker.germanText, 1);
    EXPECT_EQ(app->getCaptionText(d, r().abbreviations),
              "Abkürzungen verwenden (z.B. \"Paar K\" statt \"Paar König\")");
    for (const int32_t e : {r().startingStack, r().blinds, r().blindInterval, r().currency})
        EXPECT_EQ(app->element(d, e)->enabled, 0) << e;
    EXPECT_EQ(app->element(d, r().foldedSpeed)->enabled, 1);
    EXPECT_EQ(app->element(d, r().englishTerms)->enabled, 1);
}

// The box for the official poker terms offers a choice only in the German program: the English
// one names hands and actions in English whatever it says, so there it is hidden, and the names
// stay English. Costs a few milliseconds.
TEST_F(PokerRulesTest, TheEnglishTermsBoxShowsOnlyInTheGermanProgram) {
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "German");
        textseam::setLanguageSource(english ? textseam::LanguageSource([] { return std::string("en"); }) : nullptr);
        app->setElementVisible(d, r().englishTerms, english ? 1 : 0);  // as the other language left it
        app->setChecked(d, r().englishTerms, 0);
        pokerrules::refresh(*app, d);
        EXPECT_EQ(app->isElementVisible(d, r().englishTerms), !english);
        EXPECT_EQ(cg.gs.poker.germanText, english ? 0 : 1);
        EXPECT_EQ(pokerrules::valuesOf(*app, d).englishTerms, english);
    }
    textseam::setLanguageSource(nullptr);
}

TEST_F(PokerRulesTest, TheStandardRulesAndTheFourthStackRoundTrip) {
    pokerrules::writeStandard(*app, d);
    pokerrules::refresh(*app, d);
    poker::DialogValues v = pokerrules::valuesOf(*app, d);
    EXPECT_EQ(v.players, 6);
    EXPECT_EQ(v.currency, 2);
    EXPECT_EQ(v.startingStack, 2);
    EXPECT_EQ(v.blinds, 1);
    EXPECT_EQ(v.interval, 3);
    EXPECT_FALSE(v.englishTerms);
    // The fourth stack, read at a new match, and shown again.
    app->setTopIndex(d, r().startingStack, 4);
    poker::readOptionsFrom(pokerrules::valuesOf(*app, d));
    EXPECT_EQ(cg.gs.poker.startingStack, 800);
    app->setTopIndex(d, r().startingStack, 1);
    pokerrules::write(*app, d, poker::showOptions());
    EXPECT_EQ(app->getTopIndex(d, r().startingStack), 4);
}

}  // namespace
