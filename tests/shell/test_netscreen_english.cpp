// The session screen in English: for every game the option rows a host sees (captions and every
// choice) and the rules dialog the screen stands for (the product game's and Doppelkopf's network
// copies), read after the program's start in German and again in English. A text that reads the
// same in both languages is German left over in the English screen, unless the shipped texts
// themselves give it alike in both (names such as "Doppelkopf" or "Tout", numbers).
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <string>

#include "core/base/gameid.h"
#include "framework/locfiles.h"
#include "framework/ui.h"
#include "menu_fixture.h"
#include "net/nethooks.h"
#include "net/netrules.h"
#include "net/netz.h"
#include "platform/files.h"
#include "shell/catalog/network.h"
#include "shell/dispatcher.h"
#include "shell/netcommands.h"
#include "shell/netrulesdialogs.h"
#include "shell/netscreen.h"
#include "support/programs.h"

namespace netscreenenglish {

// Where a text stands: the game, the dialog's part and the element (with its list entry).
using Place = std::string;

class EnglishRows : public menutest::ShellTest {
protected:
    void beforeProgramStart() override {
        netrulesdialogs::install();
        netscreen::install();
        netcommands::install();
    }
    void TearDown() override {
        netz::freeSession();
        netscreen::uninstall();
        nethooks::hooks() = nethooks::Hooks();
        netgame::setScreen(netgame::RulesScreen());
        netgame::setSpecialRulesDialogs(netgame::SpecialRulesDialogs());
        dispatcher::commands().network = nullptr;
        cg.gameType = 0;
        cg.gs.baseGameType = 0;
        ui::resetSkin();
        ShellTest::TearDown();
    }

    // The texts a host of each game sees after the program started in the language.
    std::map<Place, std::string> textsIn(const std::string& language) {
        // The program's fonts measure the captions it fits.
        ui::resetSkin();
        const std::string skin = testsupport::sourceDir() + "/data/openzk/";
        EXPECT_TRUE(ui::loadSkinConfig(skin + "config.txt", nullptr));
        EXPECT_TRUE(ui::createFontWidths(skin + "f.cwi", dir / "settings", nullptr));
        startAsTheProgram(language);
        netscreen::setApplication(app.get());
        netz::freeSession();
        netz::createSession();
        TNetz& s = *netz::session();
        std::map<Place, std::string> out;
        const int32_t screen = catalog::di_netzwerkspiel;
        for (int32_t game = 0; game < gameid::kGameCount; ++game) {
            cg.gameType = cg.gs.baseGameType = static_cast<uint8_t>(game);
            s.isHost = 1;
            s.ownSeat = 1;
            s.sessionPhase = 1;
            s.ownPlayerName = s.seats[1].name = "Anna";
            netgame::showSessionScreen(true, true);
            const std::string g = std::to_string(game) + " ";
            for (int32_t k = 1; k <= 6; ++k) {
                const int32_t label = catalog::netRuleLabels[k], list = catalog::netRuleLists[k];
                if (app->isElementVisible(screen, label))
                    out[g + "row " + std::to_string(k) + " caption"] = app->getCaptionText(screen, label);
                if (!app->isElementVisible(screen, list)) continue;
                for (int32_t n = 1; n <= app->element(screen, list)->Stringscount; ++n)
                    out[g + "row " + std::to_string(k) + " choice " + std::to_string(n)] =
                        app->getListEntry(screen, list, n);
            }
            for (int32_t i = 1; i <= 3; ++i) {
                const int32_t box = catalog::netRommeRuleBoxes[i];
                if (box != 0 && app->isElementVisible(screen, box))
                    out[g + "box " + std::to_string(i)] = app->getCaptionText(screen, box);
            }
            for (int32_t e : {catalog::netzwerkspiel.rules, catalog::netzwerkspiel.extra})
                if (app->isElementVisible(screen, e))
                    out[g + "button " + std::to_string(e)] = app->getCaptionText(screen, e);
            // The rules dialog the screen stands for, on both of its pages as its buttons open it.
            int32_t rules = 0;
            if (game == gameid::kZibZib) rules = catalog::di_zzRegeln;
            if (game == gameid::kDoppelkopf) rules = catalog::di_dokoRegeln;
            for (int32_t page : {3, 4}) {
                if (rules == 0) break;
                if (game == gameid::kZibZib)
                    netrulesdialogs::zz_neuRegelCheck(*app, page);
                else
                    netrulesdialogs::doko_neuRegelCheck(*app, page);
                const TOZKDialog& dl = *app->dialog(rules);
                const std::string at = g + "rules page " + std::to_string(page) + " element ";
                for (int32_t e = 1; e <= dl.count; ++e) {
                    const TOZKElement& el = dl.elements[e];
                    if (!app->isElementVisible(rules, e) || app->onHiddenTabPage(rules, e)) continue;
                    if (el.kind == ekHorList || el.kind == ekList) {
                        for (int32_t n = 1; n <= el.Stringscount; ++n)
                            out[at + std::to_string(e) + " entry " + std::to_string(n)] =
                                app->getListEntry(rules, e, n);
                    } else if (el.kind == ekButton || el.kind == ekLabel || el.kind == ekCheckBox ||
                               el.kind == ekText || el.kind == ekFrame) {
                        // A list's text element shows its list's entry, read above.
                        const std::string caption = app->getCaptionText(rules, e);
                        if (caption != "ListText") out[at + std::to_string(e)] = caption;
                    }
                }
                app->closeDialog(rules);
            }
            s.isHost = 0;
        }
        return out;
    }

    // The texts the shipped files give alike in German and English.
    static std::set<std::string> shippedAlike() {
        std::set<std::string> alike;
        std::map<std::string, std::string> german;
        for (const char* lang : {"de", "en"}) {
            std::string file;
            EXPECT_TRUE(
                files::readText(testsupport::sourceDir() + "/data/local/" + lang + "/fragments.txt", file));
            for (const locfiles::Record& r : locfiles::parse(file, locfiles::kFragmentFields, 1).records) {
                if (std::string(lang) == "de")
                    german[r[0]] = r[2];
                else if (german.count(r[0]) && german[r[0]] == r[3])
                    alike.insert(r[3]);
            }
        }
        std::string dialogs;
        EXPECT_TRUE(files::readText(testsupport::sourceDir() + "/data/local/en/c_dialogs.txt", dialogs));
        for (const locfiles::Record& r : locfiles::parse(dialogs, locfiles::kDialogFields, 0).records) {
            const std::string caption = !r[1].empty() && r[1][0] == '_' ? r[1].substr(1) : r[1];
            if (caption == r[2]) alike.insert(r[2]);
        }
        return alike;
    }
};

bool hasLetter(const std::string& text) {
    for (unsigned char c : text)
        if (std::isalpha(c) || c >= 0xC0) return true;
    return false;
}

TEST_F(EnglishRows, EveryGamesOptionRowsAndMirroredRulesReadInEnglish) {
    const std::map<Place, std::string> german = textsIn("de");
    const std::map<Place, std::string> english = textsIn("en");
    const std::set<std::string> alike = shippedAlike();
    ASSERT_GT(alike.size(), 10u) << "the shipped texts are read";
    int32_t compared = 0;
    std::set<int32_t> gamesWithRows;
    for (const auto& [place, text] : english) {
        const auto it = german.find(place);
        ASSERT_NE(it, german.end()) << place << " shows only in English: \"" << text << "\"";
        ++compared;
        gamesWithRows.insert(std::stoi(place));
        if (text != it->second || !hasLetter(text) || alike.count(text)) continue;
        ADD_FAILURE() << "game " << place << " reads \"" << text << "\" in English as in German";
    }
    EXPECT_EQ(english.size(), german.size()) << "the same rows in both languages";
    // Every networked game has its rows; the product game and Doppelkopf their rules dialogs too.
    for (int32_t game : {gameid::kZibZib, gameid::kSkat, gameid::kSchwimmen, gameid::kRomme, gameid::kCanasta,
                         gameid::kDoppelkopf, gameid::kSchafkopf, gameid::kGinRummy})
        EXPECT_TRUE(gamesWithRows.count(game)) << "game " << game << " shows no option row";
    EXPECT_GT(compared, 300) << "the rows and dialogs were read";
}

}  // namespace netscreenenglish
