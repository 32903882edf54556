// The network rules dialogs on the headless catalogue: the presets taken from the shipped files,
// the session screen's replaced rows and the button to the dialog, the room letters on the
// dialog's elements, the rule elements only the acting host may change, the activations of the
// close and preset elements, the changes sent by the acting host, and the product game's options
// read from the network dialog in a session.
#include <gtest/gtest.h>

#include "menu_fixture.h"
#include "net/nethooks.h"
#include "net/netrules.h"
#include "net/netz.h"
#include "shell/catalog/network.h"
#include "shell/dispatcher.h"
#include "shell/netrulesdialogs.h"

namespace {

// A session as the shell asks it: a network game, acting host or not.
class RulesDialogSession : public netseam::Session {
public:
    bool host = true;
    bool isNetworkGame() const override { return true; }
    bool hasOutgoingRecords() const override { return false; }
    bool isActingHost() const override { return host; }
};

class NetRulesDialogs : public menutest::ShellTest {
protected:
    void beforeBuild() override { netrulesdialogs::install(); }
    void TearDown() override {
        netseam::setSession(nullptr);
        netgame::setRoomLetters(nullptr);
        netgame::setScreen(netgame::RulesScreen());
        netgame::setSpecialRulesDialogs(netgame::SpecialRulesDialogs());
        catalog::seams().zzRuleCheck = nullptr;
        catalog::seams().dokoRuleCheck = nullptr;
        dispatcher::commands().network = nullptr;
        ShellTest::TearDown();
    }
    int32_t net() const { return catalog::di_zzRegeln; }
    // A list of the network dialog with at least three entries on its page p.
    int32_t listOnPage(int16_t p) {
        const TOZKDialog& dl = app->diags.dialogs[net()];
        for (int32_t e = 2; e <= dl.count; ++e)
            if (dl.elements[e].kind == ekHorList && dl.elements[e].page == p && dl.elements[e].Stringscount >= 3)
                return e;
        return 0;
    }
    TOZKElement* el(int32_t d, int32_t e) { return app->element(d, e); }
};

TEST_F(NetRulesDialogs, TheCatalogueLoadsThePresetsAndNamesTheRulesPage) {
    ASSERT_TRUE(app->isDialog(net()));
    const int32_t list = listOnPage(2);
    ASSERT_NE(list, 0);
    // The first list of the rules page is the dealer, "Zufall" in the shipped rules, as the
    // catalogue's build read them.
    EXPECT_EQ(el(net(), list)->TopIndex, 1);
    app->setTopIndex(net(), list, 3);
    netrulesdialogs::zz_neuRegelCheck(*app, 0);
    EXPECT_EQ(el(net(), list)->TopIndex, 1) << "the rules come from the \"_def\" file";
    EXPECT_EQ(app->getCaption(net(), 1, 0), app->getFragment("*Regeln"));
    // Laid out again for the "Extra" page it keeps its name; the "Extra" command renames it.
    netrulesdialogs::zz_neuRegelCheck(*app, 13);
    EXPECT_EQ(app->getCaption(net(), 1, 0), app->getFragment("*Regeln"));
    netrulesdialogs::zz_neuRegelCheck(*app, 4);
    EXPECT_EQ(app->getCaption(net(), 1, 0), "Extra");
    EXPECT_TRUE(shown(net()));
}

TEST_F(NetRulesDialogs, TheSessionScreenLeavesTheDialogsRowsToItAndOffersItsButton) {
    const int32_t s = catalog::di_netzwerkspiel;
    ASSERT_TRUE(app->isDialog(s));
    cg.gameType = gameid::kZibZib;
    netrulesdialogs::zz_neuRegelCheck(*app, 1);
    for (int32_t row = 1; row <= 6; ++row)
        EXPECT_EQ(app->isElementVisible(s, catalog::netRuleLists[row]), row < 5) << row;
    EXPECT_FALSE(app->isElementVisible(s, catalog::netRuleLabels[6]));
    const TOZKElement* button = el(s, catalog::netRuleLabels[5]);
    EXPECT_EQ(button->kind, ekButton);
    EXPECT_EQ(app->getCaption(s, catalog::netRuleLabels[5], 0), app->getFragment("f_net_weiterex"));
    EXPECT_TRUE(app->isElementVisible(s, catalog::netRuleLabels[5]));
    EXPECT_TRUE(app->isElementVisible(s, catalog::netzwerkspiel.rules));
    EXPECT_TRUE(app->isElementVisible(s, catalog::netzwerkspiel.extra));
    // Doppelkopf's dialog stands for rows 4 and up.
    netrulesdialogs::doko_neuRegelCheck(*app, 1);
    EXPECT_FALSE(app->isElementVisible(s, catalog::netRuleLists[4]));
    // A game without such a dialog has no buttons to one.
    cg.gameType = gameid::kSkat;
    netrulesdialogs::zz_neuRegelCheck(*app, 1);
    EXPECT_FALSE(app->isElementVisible(s, catalog::netzwerkspiel.rules));
    EXPECT_FALSE(app->isElementVisible(s, catalog::netzwerkspiel.extra));
}

TEST_F(NetRulesDialogs, RoomLettersSetAndHideTheDialogsElements) {
    const rulesdialogs::ZibZibElements& zz = rulesdialogs::zz;
    RulesDialogSession session;
    netseam::setSession(&session);
    const std::string forced = "f" + std::to_string(zz.startCards + 100) + "=2";
    const std::string initial = "i" + std::to_string(zz.reshuffle + 100) + "=0";
    const std::string hidden = "b" + std::to_string(zz.callDuty + 100);
    netgame::setRoomLetters([=] { return forced + initial + hidden; });
    app->setTopIndex(net(), zz.startCards, 4);
    app->setChecked(net(), zz.reshuffle, 1);
    app->setElementVisible(net(), zz.callDuty, 1);

    // Without the opening only the forced value and the hidden element.
    netrulesdialogs::zz_neuRegelCheck(*app, 1);
    EXPECT_EQ(el(net(), zz.startCards)->TopIndex, 2);
    EXPECT_EQ(el(net(), zz.reshuffle)->checked, 1);
    EXPECT_FALSE(app->isElementVisible(net(), zz.callDuty));
    EXPECT_EQ(el(net(), zz.startCards)->enabled, 1) << "the acting host shapes the rules";
    // Opening applies the initial value too.
    netrulesdialogs::zz_neuRegelCheck(*app, 5);
    EXPECT_EQ(el(net(), zz.reshuffle)->checked, 0);
    // A client only looks at them.
    session.host = false;
    netrulesdialogs::zz_neuRegelCheck(*app, 5);
    EXPECT_EQ(el(net(), zz.startCards)->enabled, 0);
    EXPECT_EQ(el(net(), zz.reshuffle)->enabled, 0);
    EXPECT_EQ(el(net(), rulesdialogs::tabs[0].closeButton)->enabled, 1) << "it may still close the dialog";
}

TEST_F(NetRulesDialogs, InASessionCloseAndPresetGoToTheAgreement) {
    RulesDialogSession session;
    netseam::setSession(&session);
    cg.gameType = gameid::kZibZib;
    const int32_t list = listOnPage(2);
    app->setTopIndex(net(), list, 3);
    app->showDialog(net());
    ASSERT_NE(rulesdialogs::rulesPreset1[0], 0);
    dispatcher::commands().network(*app, net(), rulesdialogs::rulesPreset1[0]);
    EXPECT_EQ(el(net(), list)->TopIndex, 1) << "\"Zufall\" again";
    dispatcher::commands().network(*app, net(), rulesdialogs::tabs[0].closeButton);
    EXPECT_FALSE(shown(net()));
}

TEST_F(NetRulesDialogs, OnlyTheActingHostsChangesGoOut) {
    int32_t sent = 0;
    nethooks::hooks().rulesString = [&sent](TNetz&) {
        ++sent;
        return std::string();
    };
    netz::createSession();
    TNetz& s = *netz::session();
    s.isHost = 1;
    netrulesdialogs::afterDialogCommand(net());
    EXPECT_EQ(sent, 1);
    netrulesdialogs::afterDialogCommand(catalog::di_dokoRegeln);
    EXPECT_EQ(sent, 2);
    netrulesdialogs::afterDialogCommand(catalog::dia_regeln[0]);
    EXPECT_EQ(sent, 2) << "the single-player dialog is no one else's";
    s.isHost = 0;
    s.isClient = 1;
    netrulesdialogs::afterDialogCommand(net());
    EXPECT_EQ(sent, 2) << "a client's dialog changes nothing elsewhere";
    s.isClient = 0;
    netz::freeSession();
    nethooks::hooks() = nethooks::Hooks();
}

TEST_F(NetRulesDialogs, InASessionTheOptionsComeFromTheNetworkDialogWithTheHostsFunctionCards) {
    const rulesdialogs::ZibZibElements& zz = rulesdialogs::zz;
    const int32_t single = catalog::dia_regeln[0];
    RulesDialogSession session;
    netseam::setSession(&session);
    cg.gameType = gameid::kZibZib;
    // The rank lists as the display options fill them, in both dialogs.
    rulesdialogs::fillRankChoiceLists(*app);
    app->setCurrentDialog(net());
    for (int32_t f = 1; f <= 5; ++f) {
        app->resetList(net(), zz.functionLists[f], 0);
        rulesdialogs::fillRankChoiceList(*app, zz.functionLists[f]);
    }
    // The single-player dialog binds draw two to entry 1, the network dialog to entry 2.
    app->setTopIndex(single, zz.functionLists[1], 1);
    app->setTopIndex(net(), zz.functionLists[1], 2);
    app->setTopIndex(single, zz.startCards, 1);
    app->setTopIndex(net(), zz.startCards, 4);
    zibzib::readOptions();
    EXPECT_EQ(el(net(), zz.functionLists[1])->TopIndex, 1) << "the host copies its function cards";
    EXPECT_EQ(cg.gs.zibzib.options.functionRank[1], 1);
    EXPECT_EQ(cg.gs.zibzib.options.startCards, 6) << "the rest from the network dialog";
    // A client keeps what the host sent.
    session.host = false;
    app->setTopIndex(net(), zz.functionLists[1], 3);
    zibzib::readOptions();
    EXPECT_EQ(el(net(), zz.functionLists[1])->TopIndex, 3);
    EXPECT_EQ(cg.gs.zibzib.options.functionRank[1], 3);
}

}  // namespace
