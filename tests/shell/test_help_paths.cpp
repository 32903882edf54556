// The help texts send the player through the menus: every path they name ("unter" or "under"
// and then the quoted names of the entries, one after the other, separated by commas) is walked
// through the program's menus as they are built, in both languages: the first name is a tile of
// the main menu, each next one an element the dialog opened before shows, and the last one is
// there to be seen. Every rule they name ("Regel" or "rule" and its quoted name) is an option of
// the game's rules dialog.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/base/textseam.h"
#include "framework/ozkevents.h"
#include "menu_fixture.h"
#include "shell/Unit1.h"
#include "shell/catalog/gameselect.h"
#include "shell/dispatcher.h"
#include "shell/menus.h"
#include "shell/tableclicks.h"
#include "shell/wiring.h"
#include "support/programs.h"

namespace {

std::string pathsLanguage = "de";
std::string pathsLanguageSource() {
    return pathsLanguage;
}

std::string trimmed(std::string s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '!')) s.erase(0, 1);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// The quoted names after each occurrence of `lead` (any letter case of its first letter): a
// name, then more for every ", " followed by a quote.
std::vector<std::vector<std::string>> quotedAfter(const std::string& text, const std::string& lead) {
    std::vector<std::vector<std::string>> found;
    std::string upperLead = lead;
    upperLead[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(upperLead[0])));
    for (const std::string& l : {lead, upperLead}) {
        for (size_t at = text.find(l + " \""); at != std::string::npos; at = text.find(l + " \"", at + 1)) {
            if (at > 0 && std::isalpha(static_cast<unsigned char>(text[at - 1]))) continue;
            std::vector<std::string> names;
            size_t p = at + l.size() + 1;
            while (p < text.size() && text[p] == '"') {
                const size_t end = text.find('"', p + 1);
                if (end == std::string::npos) break;
                names.push_back(text.substr(p + 1, end - p - 1));
                p = end + 1;
                if (text.compare(p, 3, ", \"") != 0) break;
                p += 2;
            }
            found.push_back(names);
        }
    }
    return found;
}

class HelpPathsTest : public menutest::ShellTest, public ::testing::WithParamInterface<const char*> {
protected:
    bool english() const { return std::string(GetParam()) == "en"; }

    // The program's start in the chosen language: its texts before the catalogue, its dialogs
    // translated after it.
    void beforeBuild() override {
        pathsLanguage = GetParam();
        textseam::setLanguageSource(pathsLanguageSource);
        std::filesystem::create_symlink(testsupport::sourceDir() + "/data/local", dir / "data/local");
        app->setLanguage(english() ? "english" : "deutsch", english() ? 2 : 1);
        app->localizefrags();
        app->localizemess();
    }
    void SetUp() override {
        ShellTest::SetUp();
        if (english()) app->localizeDialogs();
        wiring::registerCommands();
        menus::install(*app);
        tableclicks::hooks().mainMenuToggle = [this] { Unit1::mainMenuToggle(*app); };
        Unit1::formRoles().dispatcher = [this](int32_t x, int32_t y) { dispatcher::FormMouseWheelDown(*app, x, y); };
        app->eventHandler = [this](int32_t x, int32_t y) { dispatcher::FormMouseWheelDown(*app, x, y); };
    }
    void TearDown() override {
        app->eventHandler = nullptr;
        Unit1::formRoles().dispatcher = nullptr;
        tableclicks::hooks() = tableclicks::Hooks();
        dispatcher::reset();
        dispatcher::commands() = dispatcher::Commands();
        textseam::setLanguageSource(nullptr);
        ShellTest::TearDown();
    }

    // The help topics of a game: its rules and its hints.
    std::string helpTexts(int32_t game) {
        const std::string file = game == gtSchwimmen ? "schwimmen" : game == gtOldMaid ? "oldmaid"
                                 : game == gtGoFish  ? "gofish"
                                 : game == gtHearts  ? "hearts"
                                 : game == gtJass    ? "jass"
                                 : game == gtSchafkopf ? "schafkopf"
                                 : game == gtRomme     ? "rummy"
                                 : game == gtGinRummy  ? "ginrummy"
                                 : game == gtBlackjack ? "blackjack"
                                 : game == gtSiebzehnUndVier ? "17und4"
                                                     : "zibzib";
        std::string all, one;
        for (const std::string& topic : {file, file + "i"}) {
            EXPECT_TRUE(files::readText(testsupport::sourceDir() + "/data/local/" + GetParam() + "/" + topic + ".txt",
                                        one))
                << topic;
            all += one;
        }
        return all;
    }
    // An element of dialog d that shows `name`: a visible caption, or an entry of a visible list.
    int32_t shows(int32_t d, const std::string& name) {
        for (int32_t e = 1; e <= app->dialog(d)->count; ++e) {
            const TOZKElement& el = *app->element(d, e);
            if (!el.visible) continue;
            if (trimmed(app->getCaptionText(d, e)) == name) return e;
            for (int32_t n = 1; n <= el.Stringscount && (el.kind == ekHorList || el.kind == ekList); ++n)
                if (trimmed(app->getListEntry(d, e, n)) == name) return e;
        }
        return 0;
    }
    // Walks a path from the main menu; empty when every name was found, else what was missing.
    std::string walk(const std::vector<std::string>& path) {
        gameMode = 0;
        Unit1::openMainMenu(*app);
        std::string before = "the main menu";
        for (size_t i = 0; i < path.size(); ++i) {
            const int32_t d = app->currentDialog;
            const int32_t e = shows(d, path[i]);
            if (e == 0) return "no \"" + path[i] + "\" in " + before;
            if (i + 1 == path.size()) break;
            if (!app->isElementEnabled(d, e)) return "\"" + path[i] + "\" cannot be chosen";
            clock.advance(1000);
            app->activateElement(d, e);
            before = "\"" + path[i] + "\"";
        }
        return std::string();
    }
};

// Each game's help, with that game the current one.
constexpr int32_t kHelpGames[] = {gtZibZib, gtSchwimmen, gtOldMaid, gtGoFish, gtHearts,
                                  gtSchafkopf, gtJass, gtRomme, gtGinRummy, gtBlackjack, gtSiebzehnUndVier};

TEST_P(HelpPathsTest, EveryMenuPathTheHelpNamesLeadsThere) {
    for (int32_t game : kHelpGames) {
        SCOPED_TRACE(game);
        Unit1::selectGame(*app, static_cast<uint8_t>(game), 0);
        const auto paths = quotedAfter(helpTexts(game), english() ? "under" : "unter");
        ASSERT_FALSE(paths.empty()) << "the help names where things are";
        for (const auto& path : paths) {
            std::string shown;
            for (const std::string& name : path)
                shown += "\"" + name + "\" ";
            EXPECT_EQ(walk(path), "") << shown;
        }
    }
}

TEST_P(HelpPathsTest, EveryRuleTheHelpNamesIsAnOptionOfTheRules) {
    for (int32_t game : kHelpGames) {
        SCOPED_TRACE(game);
        const int32_t rules = catalog::dia_regeln[game];
        for (const auto& names : quotedAfter(helpTexts(game), english() ? "rule" : "Regel")) {
            ASSERT_EQ(names.size(), 1u);
            bool found = false;
            for (int32_t e = 1; e <= app->dialog(rules)->count && !found; ++e) {
                const TOZKElement& el = *app->element(rules, e);
                found = trimmed(app->getCaptionText(rules, e)) == names[0];
                for (int32_t n = 1; n <= el.Stringscount && !found; ++n)
                    found = trimmed(app->getListEntry(rules, e, n)) == names[0];
            }
            EXPECT_TRUE(found) << names[0];
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, HelpPathsTest, ::testing::Values("de", "en"));

}  // namespace
