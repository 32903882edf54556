// The rules dialogs' commands: pages, closing, the stored defaults of the current game only, and
// which elements reach the game's options handler in which form.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "games/gameoptions.h"
#include "menu_fixture.h"
#include "shell/catalog/rules_skat.h"
#include "shell/rulescommands.h"

namespace {

std::vector<std::pair<int32_t, int32_t>> handled;

void record(int32_t element, int32_t direction) {
    handled.emplace_back(element, direction);
}

class RulesCommandsTest : public menutest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        handled.clear();
        gameoptions::setHandler(gameid::kZibZib, record);
    }
    void TearDown() override {
        gameoptions::setHandler(gameid::kZibZib, nullptr);
        ShellTest::TearDown();
    }
    int32_t rules() const { return catalog::dia_regeln[0]; }
    int32_t page() { return app->element(rules(), rulesdialogs::tabs[0].tabControl)->page; }
    // A horizontal list of at least three entries on tab page p.
    int32_t listOnPage(int16_t p) {
        const TOZKDialog& dl = app->diags.dialogs[rules()];
        for (int32_t e = 2; e <= dl.count; ++e)
            if (dl.elements[e].kind == ekHorList && dl.elements[e].page == p &&
                dl.elements[e].Stringscount >= 3)
                return e;
        return 0;
    }
    // An element of the dialog inside a group (not linked to the tab element) that is, or is
    // not, the group's first member.
    int32_t grouped(bool first) {
        const TOZKDialog& dl = app->diags.dialogs[rules()];
        for (int32_t e = 2; e <= dl.count; ++e) {
            const int32_t owner = dl.elements[e].owner;
            if (owner != 0 && owner != rulesdialogs::tabs[0].tabControl && (owner == e - 1) == first)
                return e;
        }
        return 0;
    }
};

TEST_F(RulesCommandsTest, TabButtonsShowTheirPagesAndTheGameRefreshesTheRulesAndThePlayers) {
    const rulesdialogs::TabElements& t = rulesdialogs::tabs[0];
    struct Case {
        int32_t button, page;
        bool refreshed;
    } cases[] = {{t.tabRules, 2, true}, {t.tabPlayers, 4, true}, {t.tabGeneral, 1, false}};
    app->showDialog(rules());
    for (const Case& c : cases) {
        ASSERT_NE(c.button, 0);
        handled.clear();
        ASSERT_TRUE(rulescommands::onRulesDialog(*app, rules(), c.button));
        EXPECT_EQ(page(), c.page);
        EXPECT_EQ(!handled.empty() && handled[0] == std::make_pair(0, 0), c.refreshed) << c.page;
    }
    ASSERT_TRUE(rulescommands::onRulesDialog(*app, rules(), t.closeButton));
    EXPECT_FALSE(shown(rules()));
}

// The players' page shows a picture only for the seats the player count has, whatever the page
// switch made visible, and each seat's picture, name and arrows come and go together.
TEST_F(RulesCommandsTest, ThePlayersPageShowsTheSeatsOfThePlayerCount) {
    rulesdialogs::installZibZib(*app);
    cg.gameType = gameid::kZibZib;
    gameMode = 0;
    const rulesdialogs::TabElements& t = rulesdialogs::tabs[0];
    app->showDialog(rules());
    for (int32_t players = 2; players <= 6; ++players) {
        SCOPED_TRACE(players);
        choose(rules(), t.playerCountList, players - 1);
        ASSERT_TRUE(rulescommands::onRulesDialog(*app, rules(), t.tabGeneral));
        ASSERT_TRUE(rulescommands::onRulesDialog(*app, rules(), t.tabPlayers));
        for (int32_t seat = 2; seat <= 6; ++seat) {
            const int32_t list = catalog::seatPictureLists[seat];
            for (int32_t e = list; e <= list + 3; ++e)
                EXPECT_EQ(app->element(rules(), e)->visible, seat <= players ? 1 : 0) << "seat " << seat;
        }
    }
}

TEST_F(RulesCommandsTest, ElementsReachTheGameByThemselvesOrByTheirGroup) {
    const int32_t top = rulesdialogs::zz.startCards;
    const int32_t first = grouped(true), later = grouped(false);
    ASSERT_NE(first, 0);
    ASSERT_NE(later, 0);
    rulescommands::onRulesDialog(*app, rules(), top);
    rulescommands::onRulesDialog(*app, rules(), first);
    rulescommands::onRulesDialog(*app, rules(), later);
    const TOZKDialog& dl = app->diags.dialogs[rules()];
    const std::vector<std::pair<int32_t, int32_t>> expected = {
        {top, 0}, {dl.elements[first].owner, 1}, {dl.elements[later].owner, 0}};
    EXPECT_EQ(handled, expected);
}

TEST_F(RulesCommandsTest, StandardRulesComeBackOnlyInTheCurrentGamesDialog) {
    const int32_t preset = rulesdialogs::rulesPreset1[0];
    ASSERT_NE(preset, 0);
    // The stored defaults hold entry 2 of a list on the rules page and of one on another page.
    const int32_t onRules = listOnPage(2), elsewhere = listOnPage(1);
    ASSERT_NE(onRules, 0);
    ASSERT_NE(elsewhere, 0);
    for (int32_t e : {onRules, elsewhere})
        app->setTopIndex(rules(), e, 2);
    ASSERT_TRUE(app->writeDialogState(rules(), catalog::presetFile(rules(), false)));
    for (int32_t e : {onRules, elsewhere})
        app->setTopIndex(rules(), e, 3);

    cg.gameType = 1;  // another game's dialog is current: nothing is read
    rulescommands::onRulesDialog(*app, rules(), preset);
    EXPECT_EQ(app->element(rules(), onRules)->TopIndex, 3);
    EXPECT_TRUE(handled.empty());

    cg.gameType = 0;
    rulescommands::onRulesDialog(*app, rules(), preset);
    EXPECT_EQ(app->element(rules(), onRules)->TopIndex, 2);
    EXPECT_EQ(app->element(rules(), elsewhere)->TopIndex, 3) << "only the rules page comes back";
    EXPECT_EQ(handled.size(), 1u) << "the game sees the change";
}

TEST_F(RulesCommandsTest, SkatSubDialogsAndCreditsOnlyClose) {
    for (int32_t d : {catalog::di_kontra, catalog::di_bockramsch, catalog::di_umgeld, catalog::di_credits}) {
        ASSERT_NE(d, 0);
        app->showDialog(d);
        EXPECT_TRUE(rulescommands::onRulesDialog(*app, d, 3));
        EXPECT_TRUE(shown(d));
        EXPECT_TRUE(rulescommands::onRulesDialog(*app, d, 2));
        EXPECT_FALSE(shown(d));
    }
    EXPECT_TRUE(handled.empty());
    EXPECT_FALSE(rulescommands::onRulesDialog(*app, catalog::di_hauptmenue, 2));
}

TEST_F(RulesCommandsTest, DialogsAreTheirGamesTypes) {
    EXPECT_EQ(rulescommands::gameTypeOf(catalog::dia_regeln[0]), 0);
    EXPECT_EQ(rulescommands::gameTypeOf(catalog::dia_regeln[9]), 9);
    EXPECT_EQ(rulescommands::gameTypeOf(catalog::di_zzRegeln), 0);
    EXPECT_EQ(rulescommands::gameTypeOf(catalog::di_dokoRegeln), 5);
    EXPECT_EQ(rulescommands::gameTypeOf(catalog::di_anzeige), 18);
}

}  // namespace
