// The rules presets: a rules dialog reads back its game's standard options after a preset is
// applied, on the pages the preset is applied to, and keeps the player's choices elsewhere.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "controller/central.h"
#include "core/base/gameid.h"
#include "driver/driver.h"
#include "framework/ozkapp.h"
#include "framework/ozkframework.h"
#include "games/drawdiscard/zibzib.h"
#include "games/tricks/schafkopf.h"
#include "platform/files.h"
#include "shell/blackjackrules.h"
#include "shell/catalog/catalog.h"
#include "shell/rulesdialogs.h"
#include "shell/schafkopfrules.h"
#include "support/programs.h"
#include "support/tempdir.h"
#include "tools/loctext/headless.h"
#include "tools/rulespresets/presets.h"

namespace {

// One option as the game holds it, with the element that shows it.
struct Option {
    std::string name;
    int32_t element;
    std::function<int32_t(const TZibZibState&)> value;
};

std::vector<Option> zibZibOptions() {
    const rulesdialogs::ZibZibElements& z = rulesdialogs::zz;
    std::vector<Option> out = {
        {"dealer", z.dealer, [](const TZibZibState& s) { return s.options.dealer; }},
        {"deckSets", z.decks, [](const TZibZibState& s) { return s.options.deckSets; }},
        {"startCards", z.startCards, [](const TZibZibState& s) { return s.options.startCards; }},
        {"positiveScoring", z.scoring,
         [](const TZibZibState& s) { return int32_t(s.options.positiveScoring); }},
        {"stackDrawTwo", z.stackDrawTwo,
         [](const TZibZibState& s) { return int32_t(s.options.stackDrawTwo); }},
        {"stackSkip", z.stackSkip, [](const TZibZibState& s) { return int32_t(s.options.stackSkip); }},
        {"sortByRank", z.sortOrder, [](const TZibZibState& s) { return int32_t(s.options.sortByRank); }},
        {"jackOnJack", z.jackOnJack, [](const TZibZibState& s) { return int32_t(s.options.jackOnJack); }},
        {"reshuffleStock", z.reshuffle,
         [](const TZibZibState& s) { return int32_t(s.options.reshuffleStock); }},
        {"callDuty", z.callDuty, [](const TZibZibState& s) { return int32_t(s.options.callDuty); }},
        // A single-player match ends by its rounds alone, so no points limit is read here.
        {"roundsLimit", z.rounds, [](const TZibZibState& s) { return s.options.roundsLimit; }},
    };
    for (int32_t f = 1; f <= 5; ++f)
        out.push_back({"functionRank" + std::to_string(f), z.functionLists[f],
                       [f](const TZibZibState& s) { return s.options.functionRank[f]; }});
    for (int32_t i = 1; i <= 6; ++i)
        out.push_back({"deckSwitch" + std::to_string(i), z.deckBoxes[i], [i](const TZibZibState& s) {
                           const std::string sw = s.deckSwitches.str();
                           return sw.size() >= 6 ? int32_t(sw[size_t(i - 1)] == '1') : -1;
                       }});
    return out;
}

class RulesPresetTest : public ::testing::Test {
protected:
    void SetUp() override {
        app = &d.framework();
        // The offline dialog and its network copy, as the catalogue makes them.
        copy = build();
        single = build();
        app->shellDialogs.dia_regeln0 = single;
        app->shellDialogs.di_zzRegeln = copy;
        rulesdialogs::installZibZib(*app);
        zibzib::registerRoles();
    }
    void TearDown() override { rulesdialogs::reset(); }

    int32_t build() {
        const int32_t dialog = rulesdialogs::buildZibZibRules(*app);
        rulesdialogs::makeDoviSettings(*app);
        rulesdialogs::fillRankChoiceLists(*app);
        return dialog;
    }

    // The options the game reads from dialog `dialog` (both dialogs have the same elements).
    TZibZibState readFrom(int32_t dialog) {
        const int32_t offline = rulesdialogs::zz.dialog;
        rulesdialogs::zz.dialog = dialog;
        zibzib::readOptions();
        rulesdialogs::zz.dialog = offline;
        return cg.gs.zibzib;
    }

    // Every option away from the standard rules, the limits included.
    void scramble(int32_t dialog) {
        zibzib::DialogValues v;
        v.dealer = 4;
        v.decks = 2;
        v.startCards = 5;
        v.scoring = 1;
        v.stackDrawTwo = 1;
        v.stackSkip = 1;
        v.sortOrder = 2;
        v.jackOnJack = true;
        v.reshuffle = false;
        v.callDuty = true;
        v.functionEntries = {1, 2, 3, 4, 5};
        v.deckBoxes = {0, 0, 0, 0, 0, 1};
        rulesdialogs::writeZibZib(*app, dialog, v);
        app->setTopIndex(dialog, rulesdialogs::zz.rounds, 12);  // "30 Spiele"
        app->setTopIndex(dialog, rulesdialogs::zz.points, 2);   // "100 Punkte"
    }

    driver::Driver d;
    TOZKFramework* app = nullptr;
    int32_t single = 0, copy = 0;
};

TEST_F(RulesPresetTest, ZibZibAndItsNetworkCopyHaveTheirFiles) {
    const std::vector<rulespresets::PresetFile> files = rulespresets::presetFiles(*app);
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[0].dialog, single);
    EXPECT_EQ(files[0].name, "di_" + std::to_string(single) + "_def.dco");
    EXPECT_EQ(files[1].dialog, copy);
    EXPECT_EQ(files[1].name, "di_" + std::to_string(copy) + "_def.dco");
    EXPECT_EQ(files[2].name, "di_" + std::to_string(copy) + "_def2.dco");
    for (const auto& f : files)
        EXPECT_EQ(f.gameType, gameid::kZibZib);
}

TEST_F(RulesPresetTest, OptionsReadBackAfterAPresetAreTheStandardOnesOnItsPage) {
    testsupport::TempDir dir;
    std::string error;
    // A preset of an earlier build goes; other files stay.
    ASSERT_TRUE(files::writeTextAtomic(dir / "di_99_def2.dco", "*|99|"));
    ASSERT_TRUE(files::writeTextAtomic(dir / "di_99.dco", "*|99|"));
    ASSERT_TRUE(rulespresets::writePresets(*app, dir.path(), &error)) << error;
    EXPECT_FALSE(files::exists(dir / "indexes.txt"));
    EXPECT_FALSE(files::exists(dir / "di_99_def2.dco"));
    EXPECT_TRUE(files::exists(dir / "di_99.dco"));

    zibzib::defaultOptions();
    cg.gs.zibzib.options.sortByRank = 0;
    const TZibZibState standard = cg.gs.zibzib;

    const struct {
        int32_t dialog;
        std::string file;
        int32_t page;  // the shell's page filter: the rules page, the network copy's extra page
    } cases[] = {
        {single, "di_" + std::to_string(single) + "_def.dco", 2},
        {copy, "di_" + std::to_string(copy) + "_def.dco", 2},
        {copy, "di_" + std::to_string(copy) + "_def2.dco", 3},
        {single, "di_" + std::to_string(single) + "_def.dco", 0},
        {copy, "di_" + std::to_string(copy) + "_def2.dco", 0},
    };
    app->settingsFolder = dir.path();
    int32_t onPage2 = 0, onPage3 = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file + " page " + std::to_string(c.page));
        scramble(c.dialog);
        const TZibZibState before = readFrom(c.dialog);
        app->readDialogState(c.dialog, "\\data\\settings\\" + c.file, c.page);
        const TZibZibState after = readFrom(c.dialog);
        for (const Option& o : zibZibOptions()) {
            const int16_t page = app->element(c.dialog, o.element)->page;
            const bool reset = c.page == 0 || page == c.page;
            ASSERT_NE(o.value(before), o.value(standard)) << o.name << " was not scrambled";
            EXPECT_EQ(o.value(after), reset ? o.value(standard) : o.value(before))
                << o.name << " on page " << page;
            onPage2 += page == 2;
            onPage3 += page == 3;
        }
    }
    // The presets cover the rules page and the extra page, not one option of them left out.
    EXPECT_GT(onPage2, 0);
    EXPECT_GT(onPage3, 0);
}

// The presets the build wrote are those of the catalogue the program builds: named by its dialog
// numbers, with the standard options in them.
TEST(ShippedRulesPresets, AreThoseOfTheBuiltCatalogue) {
    testsupport::TempDir dir;
    std::vector<rulespresets::PresetFile> presets;
    {
        loctext::HeadlessCatalogue built;
        presets = rulespresets::presetFiles(built.app());
        std::string error;
        ASSERT_TRUE(rulespresets::writePresets(built.app(), dir.path(), &error)) << error;
    }
    ASSERT_FALSE(presets.empty());
    for (const rulespresets::PresetFile& p : presets) {
        std::string shipped, made, error;
        ASSERT_TRUE(files::readText(testsupport::sourceDir() + "/data/settings/" + p.name, shipped, &error))
            << error;
        ASSERT_TRUE(files::readText(dir / p.name, made, &error)) << error;
        EXPECT_EQ(shipped, made) << p.name << " is not the built catalogue's";
    }
}


// Schafkopf's "Zurücksetzen" loads its preset: every option the game reads is the standard one.
TEST(SchafkopfRulesPreset, ReadsBackTheStandardOptions) {
    testsupport::TempDir dir;
    loctext::HeadlessCatalogue built;
    TOZKFramework& app = built.app();
    const int32_t d = catalog::dia_regeln[gameid::kSchafkopf];
    ASSERT_TRUE(app.isDialog(d));
    schafkopfrules::install(app);
    schafkopf::defaultOptions();
    const TSchafkopfSettings standard = cg.gs.schafkopf.options;
    // Every option away from the standard.
    schafkopf::DialogValues v;
    v.gamesText = "30 Spiele";
    v.pointsText = "50 Punkte";
    v.dealer = 4;
    v.moneyPosition = 6;
    v.soloValue = 3;
    v.tout = !v.tout, v.farbgeier = !v.farbgeier, v.farbwenz = !v.farbwenz, v.bettel = !v.bettel;
    v.sie = !v.sie, v.kontra = !v.kontra, v.re = !v.re, v.ramsch = !v.ramsch;
    v.laufende = !v.laufende, v.ownAce = !v.ownAce;
    schafkopfrules::write(app, d, v);
    schafkopf::readOptions();
    const TSchafkopfSettings scrambled = cg.gs.schafkopf.options;
    EXPECT_NE(scrambled.gamesLimit, standard.gamesLimit);
    EXPECT_NE(scrambled.tout, standard.tout);
    EXPECT_NE(scrambled.soloValue, standard.soloValue);
    EXPECT_NE(scrambled.centsPerPoint, standard.centsPerPoint);

    std::string error;
    ASSERT_TRUE(rulespresets::writePresets(app, dir.path(), &error)) << error;
    const std::string name = "di_" + std::to_string(d) + "_def.dco";
    ASSERT_TRUE(files::exists(dir / name));
    app.settingsFolder = dir.path();
    app.readDialogState(d, "\\data\\settings\\" + name, 0);
    schafkopf::readOptions();
    const TSchafkopfSettings& after = cg.gs.schafkopf.options;
    EXPECT_EQ(after.gamesLimit, standard.gamesLimit);
    EXPECT_EQ(after.pointsLimit, standard.pointsLimit);
    EXPECT_EQ(after.dealerChoice, standard.dealerChoice);
    EXPECT_EQ(after.centsPerPoint, standard.centsPerPoint);
    EXPECT_EQ(after.moneyPosition, standard.moneyPosition);
    EXPECT_EQ(after.soloValue, standard.soloValue);
    const uint8_t TSchafkopfSettings::*flags[] = {&TSchafkopfSettings::tout,   &TSchafkopfSettings::farbgeier,
                                                  &TSchafkopfSettings::farbwenz, &TSchafkopfSettings::bettel,
                                                  &TSchafkopfSettings::sie,    &TSchafkopfSettings::kontra,
                                                  &TSchafkopfSettings::re,     &TSchafkopfSettings::ramsch,
                                                  &TSchafkopfSettings::laufende, &TSchafkopfSettings::ownAce};
    for (auto f : flags)
        EXPECT_EQ(after.*f, standard.*f);
    schafkopfrules::uninstall();
}

}  // namespace

// The "Standardregeln" of Blackjack and "17 und 4" load their presets: every option the games read
// is the standard one again, whatever the dialog held.
TEST(BlackjackRulesPresets, ReadBackTheStandardOptions) {
    testsupport::TempDir dir;
    loctext::HeadlessCatalogue built;
    TOZKFramework& app = built.app();
    std::string error;
    ASSERT_TRUE(rulespresets::writePresets(app, dir.path(), &error)) << error;
    for (const int32_t game : {gameid::kBlackjack, gameid::kSiebzehnUndVier}) {
        SCOPED_TRACE(game);
        const bool alt = game == gameid::kSiebzehnUndVier;
        const int32_t d = catalog::dia_regeln[game];
        ASSERT_TRUE(app.isDialog(d));
        blackjack::DialogValues v;
        v.players = 3;
        v.roundsText = "30 Runden";
        v.currency = 1, v.startMoney = 4, v.minBet = 5, v.maxBet = 5, v.decks = 3, v.secondCard = 3;
        v.dealerStandsSoft17 = false, v.shuffleEveryGame = true, v.doubling = false;
        v.dealerChange = 4, v.twoAcesDouble = false;
        blackjackrules::write(app, d, v);
        ASSERT_EQ(blackjackrules::valuesOf(app, d).decks, 3);
        app.settingsFolder = dir.path();
        app.readDialogState(d, "\\data\\settings\\di_" + std::to_string(d) + "_def.dco", 0);
        const blackjack::DialogValues got = blackjackrules::valuesOf(app, d);
        const blackjack::DialogValues want = blackjack::standardOptions(alt);
        EXPECT_EQ(got.players, want.players);
        EXPECT_EQ(blackjack::roundsOfText(got.roundsText), blackjack::roundsOfText(want.roundsText));
        EXPECT_EQ(got.currency, want.currency);
        EXPECT_EQ(got.startMoney, want.startMoney);
        EXPECT_EQ(got.minBet, want.minBet);
        EXPECT_EQ(got.maxBet, want.maxBet);
        EXPECT_EQ(got.decks, want.decks);
        EXPECT_EQ(got.shuffleEveryGame, want.shuffleEveryGame);
        if (alt) {
            EXPECT_EQ(got.dealerChange, want.dealerChange);
            EXPECT_EQ(got.twoAcesDouble, want.twoAcesDouble);
        } else {
            EXPECT_EQ(got.secondCard, want.secondCard);
            EXPECT_EQ(got.dealerStandsSoft17, want.dealerStandsSoft17);
            EXPECT_EQ(got.doubling, want.doubling);
        }
    }
}
