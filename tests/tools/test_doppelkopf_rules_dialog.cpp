// Doppelkopf's options through its two rules dialogs of the headless catalogue: what a dialog
// shows comes back as the game's options, the standard rules included, and both dialogs have
// their presets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controller/central.h"
#include "core/base/gameid.h"
#include "framework/ozkapp.h"
#include "games/skat_doko/doppelkopf.h"
#include "shell/catalog/catalog.h"
#include "shell/catalog/rules_doko.h"
#include "shell/dokorules.h"
#include "support/programs.h"
#include "tools/loctext/headless.h"
#include "tools/rulespresets/presets.h"

namespace {

// The options as one line, every field named, so a difference says which.
std::string optionsLine(const TDokoOptions& o) {
    std::string s = "start " + std::to_string(o.startChoice) + " rounds " + std::to_string(o.roundsLimit) +
                    " points " + std::to_string(o.pointsLimit) + " fox " + std::to_string(o.foxCaught) + " dk " +
                    std::to_string(o.doppelkopfTrick) + " karlchen " + std::to_string(o.karlchenMueller) +
                    " foxLast " + std::to_string(o.foxLastTrick) + " karlchenCaught " +
                    std::to_string(o.karlchenCaught) + " dulleCaught " + std::to_string(o.dulleCaught) + " bd " +
                    std::to_string(o.jackQueenSolo) + " dulle2 " + std::to_string(o.secondDulleHigher) + " lead " +
                    std::to_string(o.soloLeader) + " ann ";
    for (int32_t i = 1; i <= 5; ++i)
        s += std::to_string(o.announcements[i]);
    s += " nines " + std::to_string(o.withoutNines) + " mandatory " + std::to_string(o.mandatorySolo) + "/" +
         std::to_string(o.mandatoryInterval) + " solos " + std::to_string(o.fleshlessSolo) +
         std::to_string(o.jackSolo) + std::to_string(o.queenSolo) + std::to_string(o.suitSolo) + " throw " +
         std::to_string(o.throwIn) + " poverty " + std::to_string(o.poverty) + " schwein " +
         std::to_string(o.schweinMode);
    return s;
}

TEST(DoppelkopfRulesDialog, TheStandardRulesAndEveryOptionReadBackFromBothDialogs) {
    loctext::HeadlessCatalogue built;
    TOZKApplication& app = built.app();
    const int32_t single = catalog::dia_regeln[gameid::kDoppelkopf], copy = catalog::di_dokoRegeln;
    ASSERT_TRUE(app.isDialog(single));
    ASSERT_TRUE(app.isDialog(copy));

    doppelkopf::defaultOptions();
    const TDokoOptions standard = cg.gs.doppelkopf.options;
    for (int32_t d : {single, copy}) {
        SCOPED_TRACE(d == single ? "options dialog" : "network copy");
        // The standard rules.
        dokorules::writeStandard(app, d);
        cg.gs.doppelkopf.options = TDokoOptions();
        doppelkopf::readOptionsFrom(dokorules::valuesOf(app, d), true);
        EXPECT_EQ(optionsLine(cg.gs.doppelkopf.options), optionsLine(standard));

        // Every option away from them comes back as written.
        doppelkopf::DialogValues v = doppelkopf::dialogValuesOf();
        v.startChoice = 4;
        v.foxCaught = false;
        v.doppelkopfTrick = false;
        v.karlchenMueller = false;
        v.foxLastTrick = v.karlchenCaught = v.dulleCaught = v.jackQueenSolo = true;
        v.secondDulleHigher = false;
        v.soloLeader = 3;
        v.announcements[1] = false;
        v.withoutNines = true;
        v.mandatorySolo = true;
        v.intervalText = "8";
        v.suitSolo = false;
        v.throwIn = v.poverty = false;
        v.schweinMode = 3;
        dokorules::write(app, d, v);
        doppelkopf::readOptionsFrom(dokorules::valuesOf(app, d), true);
        const TDokoOptions& o = cg.gs.doppelkopf.options;
        EXPECT_EQ(o.startChoice, 4);
        EXPECT_EQ(o.soloLeader, 3);
        EXPECT_EQ(o.schweinMode, 3);
        EXPECT_EQ(o.mandatoryInterval, 8);
        EXPECT_TRUE(o.mandatorySolo);
        EXPECT_TRUE(o.withoutNines);
        EXPECT_TRUE(o.jackQueenSolo && o.jackQueenSolo2);
        EXPECT_FALSE(o.suitSolo || o.throwIn || o.poverty || o.foxCaught || o.secondDulleHigher);
        EXPECT_EQ(o.announcements[2], 0);
        EXPECT_EQ(o.announcements[3], 1);
    }
}

TEST(DoppelkopfRulesDialog, BothDialogsHaveTheirTwoPresets) {
    loctext::HeadlessCatalogue built;
    const int32_t single = catalog::dia_regeln[gameid::kDoppelkopf], copy = catalog::di_dokoRegeln;
    std::vector<std::string> names;
    for (const rulespresets::PresetFile& p : rulespresets::presetFiles(built.app()))
        if (p.gameType == gameid::kDoppelkopf) names.push_back(p.name);
    const std::vector<std::string> expected = {
        "di_" + std::to_string(single) + "_def.dco", "di_" + std::to_string(single) + "_def2.dco",
        "di_" + std::to_string(copy) + "_def.dco", "di_" + std::to_string(copy) + "_def2.dco"};
    EXPECT_EQ(names, expected);
}

// The captions that follow the options are set while the program runs, after the dialogs' texts
// were translated: they speak the player's language, in both dialogs.
TEST(DoppelkopfRulesDialog, TheCaptionsThatFollowTheOptionsSpeakThePlayersLanguage) {
    struct Case {
        const char* language;
        bool withoutNines, mandatorySolo;
        const char *throwIn, *soloLead;
    };
    const Case cases[] = {
        {"de", false, false, "Schmeißen erlaubt (bei 5 Neunen oder ohne Trumpf)", "Beim Solospiel zieht an"},
        {"de", true, true, "Schmeißen erlaubt (bei 5 Königen oder ohne Trumpf)", "Beim Lustsolo zieht an"},
        {"en", false, false, "Throwing in allowed (5 nines or no trump)", "In a solo the lead goes to"},
        {"en", true, true, "Throwing in allowed (5 kings or no trump)", "In a voluntary solo the lead goes to"},
    };
    const catalog::DoppelkopfRulesElements& k = catalog::dokoRules;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + (c.mandatorySolo ? " with" : " without") + " a mandatory solo");
        loctext::HeadlessCatalogue built(c.language, testsupport::sourceDir());
        TOZKApplication& app = built.app();
        dokorules::install(app);
        doppelkopf::defaultOptions();
        for (int32_t d : {catalog::dia_regeln[gameid::kDoppelkopf], catalog::di_dokoRegeln}) {
            ASSERT_TRUE(app.isElement(d, k.throwIn) && app.isElement(d, k.soloLeadLabel)) << d;
            doppelkopf::DialogValues v = doppelkopf::dialogValuesOf();
            v.withoutNines = c.withoutNines;
            v.mandatorySolo = c.mandatorySolo;
            v.intervalText = "8";
            dokorules::write(app, d, v);
        }
        doppelkopf::updateRulesDialog();
        for (int32_t d : {catalog::dia_regeln[gameid::kDoppelkopf], catalog::di_dokoRegeln}) {
            EXPECT_EQ(app.getCaptionText(d, k.throwIn), c.throwIn) << d;
            EXPECT_EQ(app.getCaptionText(d, k.soloLeadLabel), c.soloLead) << d;
        }
        dokorules::uninstall();
    }
}

}  // namespace
