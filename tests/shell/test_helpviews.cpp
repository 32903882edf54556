// The help on the screen: the panel's chapter for each decision Zib-Zib opens (both languages,
// and through a played game), its size, the browser's contents, search and word wrap, and the
// text filter.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "controller/central.h"
#include "controller/helptopics.h"
#include "controller/panels/tablepanels.h"
#include "controller/shellseam.h"
#include "core/base/textseam.h"
#include "core/moves/randommove.h"
#include "core/table/envparam.h"
#include "core/table/gameentry.h"
#include "driver/driver.h"
#include "driver/games.h"
#include "framework/ozkevents.h"
#include "framework/ui.h"
#include "games/drawdiscard/zibzib.h"
#include "input_fixture.h"
#include "platform/paths.h"
#include "shell/dispatcher.h"
#include "shell/extras.h"
#include "shell/helpviews.h"
#include "shell/wiring.h"
#include "support/programs.h"

namespace {

std::string language = "de";
std::string chosenLanguage() {
    return language;
}

std::string chapter(const THelpContainer& c, int32_t number) {
    const THelpChapter& ch = c.getChapter(number);
    return &ch == &c.chapters[0] ? std::string() : ch.text;
}

std::string withoutLineFeeds(std::string s) {
    std::erase(s, '\n');
    return s;
}

class HelpViewsTest : public inputtest::InputTest {
protected:
    ui::TOZKSkin skinBefore;

    void SetUp() override {
        InputTest::SetUp();
        helpviews::install();
        textseam::setLanguageSource(chosenLanguage);
        language = "de";
        // The shipped topics below the test's data folder.
        for (const char* lang : {"de", "en"})
            for (const char* topic : {"zibzibi", "zibzib", "eula"}) {
                const std::string to = paths::join(dir / "data", std::string("local/") + lang);
                files::makeDirs(to);
                files::copyFile(testsupport::sourceDir() + "/data/local/" + lang + "/" + topic + ".txt",
                                paths::join(to, std::string(topic) + ".txt"));
            }
        // Every character of font 1 is about 1.68 units wide: 22 characters to a row of the text.
        skinBefore = ui::skin();
        ui::TOZKFont& f = ui::skin().fonts[1];
        f.charWidths.fill(100);
        f.fontSize = f.fontWidth = 1;
        f.fontSpacing = 0;
        cg.gameType = gtZibZib;
        cg.playerCount = 4;
        cg.gs.akspieler = 1;
        envParam.deck = 1;
        // Containers without a topic: a text given here must not be replaced at a display change
        // by the topic an earlier test's game loaded.
        rulesHelpContainer = THelpContainer();
        helpContainer = THelpContainer();
    }
    void TearDown() override {
        ui::skin() = skinBefore;
        rulesHelpContainer = THelpContainer();
        helpContainer = THelpContainer();
        helpviews::setPokerGermanText(nullptr);
        helpviews::uninstall();
        textseam::setLanguageSource(nullptr);
        envParam.deck = 0;
        envParam.autoHints = 0;
        InputTest::TearDown();
    }

    int32_t panel() const { return catalog::di_helppanel; }
    std::string panelText() { return app->getCaption(panel(), catalog::helpPanelText, 0); }
    bool helpButtonVisible() { return visible(catalog::di_cornerbar, 2); }
    bool visible(int32_t d, int32_t e) { return app->element(d, e)->visible != 0; }
    std::vector<std::string> rows(int32_t list) {
        std::vector<std::string> r;
        for (int32_t j = 1; j <= app->element(Unit1::di_hilfe, list)->Stringscount; ++j)
            r.push_back(withoutLineFeeds(app->getListEntry(Unit1::di_hilfe, list, j)));
        return r;
    }
    std::string marker(int32_t list, int32_t j) {
        return app->getElementString(Unit1::di_hilfe + 1000, list, j);
    }
    // The seat's hand: n cards that fit on nothing but themselves.
    void hand(int32_t n) { deal(1, n); }
};

// --- The help panel --------------------------------------------------------------------------------

TEST_F(HelpViewsTest, ThePanelShowsTheChapterOfEachZibZibDecisionInBothLanguages) {
    struct Case {
        int32_t decision;
        int32_t cards;  // seat 1's hand
        bool callDuty;  // with one card and no call the seat owes its call
        std::vector<int16_t> answers;
        int32_t chapter;  // expected
        bool reminder;    // chapter 100 follows the text
    };
    const Case cases[] = {
        {1, 5, false, {}, 1, false},
        {31, 5, false, {31}, 31, false},
        {31, 2, false, {31, 56}, 31, true},
        {31, 1, true, {31}, 131, false},
        {32, 5, false, {32}, 32, false},
        {32, 1, true, {32}, 132, false},
        {33, 5, false, {1, 2, 3, 4}, 33, false},
        {37, 2, false, {37, 56}, 37, true},
        {37, 2, false, {56}, 37, true},
        {37, 5, false, {37}, 37, false},
        {37, 1, true, {37}, 137, false},
        {43, 3, false, {43}, 43, false},
        {1, 1, true, {}, 101, false},
    };
    for (const char* lang : {"de", "en"}) {
        language = lang;
        rulesHelpContainer.loadTopic("zibzibi");
        ASSERT_GT(rulesHelpContainer.chapterCount, 0) << lang;
        const std::string reminder = chapter(rulesHelpContainer, 100).substr(1);
        for (const Case& c : cases) {
            const std::string what = std::string(lang) + " decision " + std::to_string(c.decision) +
                                     " chapter " + std::to_string(c.chapter);
            app->hideDialog(panel());
            app->setElementVisible(catalog::di_cornerbar, 2, 1);
            hand(c.cards);
            cg.gs.zibzib.options.callDuty = c.callDuty ? 1 : 0;
            cg.gs.zibzib.options.zibCalled[1] = 0;
            cg.gs.bl.pendingDecision = c.decision;
            openDecision(c.answers);
            cg.gs.bl.choicesShown = c.answers.empty() ? 0 : 1;

            helpviews::showinnerhelp(*app);

            const std::string text = chapter(rulesHelpContainer, c.chapter);
            ASSERT_GE(text.size(), 2u) << what;
            const std::string expected =
                text.substr(0, text.size() - 2) + " " + (c.reminder ? reminder : std::string()) + "\r\n";
            EXPECT_EQ(panelText(), expected) << what;
            EXPECT_TRUE(shown(panel())) << what;
            EXPECT_FALSE(helpButtonVisible()) << what;
            EXPECT_EQ(app->dialog(panel())->height,
                      helpviews::panelHeight(helpviews::lineEstimate(expected, 65)))
                << what;
        }
    }
}

TEST_F(HelpViewsTest, ADecisionWithoutAChapterLeavesThePanelAsItWas) {
    // Without the missing chapter's test, Zib-Zib's inserted blank turned "0" into " 0", which
    // was then shown.
    rulesHelpContainer.loadText("Hints#1#Turn#Lay a card.\r\n");
    hand(5);
    cg.gs.bl.pendingDecision = 1;
    helpviews::showinnerhelp(*app);
    ASSERT_TRUE(shown(panel()));
    EXPECT_EQ(panelText(), "Lay a card. \r\n");

    cg.gs.bl.pendingDecision = 31;
    helpviews::showinnerhelp(*app);
    EXPECT_TRUE(shown(panel()));
    EXPECT_EQ(panelText(), "Lay a card. \r\n");

    app->hideDialog(panel());
    helpviews::showinnerhelp(*app);
    EXPECT_FALSE(shown(panel()));
    EXPECT_EQ(helpviews::innerHelpText(), "");

    // A display change re-reads the open panel's chapter; without one it closes.
    app->showDialog(panel());
    helpviews::bildrebuild(*app);
    EXPECT_FALSE(shown(panel()));
}

TEST_F(HelpViewsTest, TheControllersHintShowsThePanelOrTheButton) {
    language = "en";
    rulesHelpContainer.loadTopic("zibzibi");
    hand(5);
    cg.gs.bl.pendingDecision = 1;
    const struct {
        int32_t decision;
        uint8_t autoHints;
        bool panel, button;
    } cases[] = {{1, 1, true, false}, {1, 0, false, true}, {99, 1, false, false}, {99, 0, false, false}};
    for (const auto& c : cases) {
        helpviews::showinnerhelp(*app);
        envParam.autoHints = c.autoHints;
        cg.gs.bl.pendingDecision = c.decision;
        cg.refreshDecisionHelp();
        EXPECT_EQ(shown(panel()), c.panel) << c.decision << " " << int(c.autoHints);
        EXPECT_EQ(helpButtonVisible(), c.button) << c.decision << " " << int(c.autoHints);
        if (!c.panel && !c.button) {
            EXPECT_EQ(panelText(), "");
        }
    }
    // The panel's close button brings the "?" back.
    helpviews::showinnerhelp(*app);
    app->showDialog(catalog::di_tutorialpanel);
    helpviews::onHelpPanel(*app, catalog::helpPanelButton);
    EXPECT_FALSE(shown(panel()));
    EXPECT_FALSE(shown(catalog::di_tutorialpanel));
    EXPECT_TRUE(helpButtonVisible());
}

TEST(HelpPanelSize, LinesAreEstimatedFromLineBreaksAndLength) {
    const struct {
        std::string text;
        int32_t lines, height;
    } cases[] = {
        {"", 0, 77},
        {std::string(61, 'x'), 0, 77},
        {std::string(130, 'x'), 2, 130},
        {"a\r" + std::string(200, 'x'), 4, 190},
        {std::string(68, 'x') + "\r", 1, 100},
        {std::string(69, 'x') + "\r", 2, 130},
        {std::string(140, 'x') + "\r\n" + std::string(62, 'x'), 4, 190},
        {std::string(620, 'x'), 10, 410},
        {std::string(2000, 'x'), 32, 410},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(helpviews::lineEstimate(c.text, 65), c.lines) << c.text.size();
        EXPECT_EQ(helpviews::panelHeight(c.lines), c.height) << c.text.size();
    }
}

// --- The help browser ------------------------------------------------------------------------------

TEST_F(HelpViewsTest, TheBrowsersSearchFindsAChapterByAWordOfItsText) {
    const struct {
        const char* lang;
        const char* term;
        int32_t chapter;  // the only chapter that holds it
    } cases[] = {{"de", "spielrichtung", 214}, {"en", "DIRECTION", 214}, {"de", "ablegespiel", 201}};
    const catalog::HelpElements& h = catalog::hilfe;
    const int32_t d = Unit1::di_hilfe;
    for (const auto& c : cases) {
        language = c.lang;
        helpviews::openHelpBrowser(*app);
        ASSERT_TRUE(shown(d));
        EXPECT_EQ(app->getCaption(d, 1, 0), app->getFragment("f_helpcaption"));
        ASSERT_GT(app->element(d, h.topics)->Stringscount, 10) << c.lang;
        app->setCaption(d, h.searchEdit, c.term, 0);
        helpviews::onHelpBrowser(*app, h.searchButton);
        ASSERT_EQ(helpContainer.searchHits.count, 1) << c.term;
        const THelpChapter& found = helpContainer.chapters[helpContainer.searchHits.items[1].chapter];
        EXPECT_EQ(found.number, c.chapter) << c.term;
        // The hit list is chosen and activated: its chapter is shown, the word marked.
        EXPECT_EQ(app->getSelIndex(d, h.results), 1);
        helpviews::onHelpBrowser(*app, h.results);
        const std::vector<std::string> r = rows(h.textUnder);
        ASSERT_GE(r.size(), 3u);
        EXPECT_EQ(r[0], "^  " + found.parent + ": " + found.title);
        int32_t marks = 0;
        for (int32_t j = 1; j <= static_cast<int32_t>(r.size()); ++j) {
            const std::string m = marker(h.textUnder, j);
            marks += static_cast<int32_t>(std::count(m.begin(), m.end(), '#'));
        }
        EXPECT_GE(marks, static_cast<int32_t>(std::string(c.term).size())) << c.term;
        EXPECT_EQ(app->getThirdTextValue(d, h.textUnder), c.term);
        app->closeDialog(d);
    }
}

// In a wide window the dialogs are squeezed to it, the hit list with them: a hit's line (its
// title and its count) and a line of the contents still fit their list, measured as the help
// measures its text against its pane.
TEST_F(HelpViewsTest, HitsAndContentsFitTheirListsInAWideWindow) {
    const catalog::HelpElements& h = catalog::hilfe;
    const int32_t d = Unit1::di_hilfe;
    // The program's own fonts and character widths.
    ui::resetSkin();
    ASSERT_TRUE(ui::loadSkinConfig(testsupport::sourceDir() + "/data/openzk/config.txt", nullptr));
    ASSERT_TRUE(ui::createFontWidths(testsupport::sourceDir() + "/data/openzk/f.cwi", dir / "settings", nullptr));
    ui::skin().currentFont = 1;
    for (const double aspect : {4.0 / 3.0, 16.0 / 9.0}) {
        SCOPED_TRACE(aspect);
        app->screenAspect = aspect;
        if (app->fittedFlag == 0)
            app->fitDialogsToAspect(1, -1, 0);
        else
            app->refitDialogs();
        helpviews::openHelpBrowser(*app);
        app->setCaption(d, h.searchEdit, "Karte", 0);
        helpviews::onHelpBrowser(*app, h.searchButton);
        ASSERT_GE(helpContainer.searchHits.count, 3);
        for (int32_t list : {h.results, h.topics}) {
            const double room = app->element(d, list)->width - 20;
            for (int32_t j = 1; j <= app->element(d, list)->Stringscount; ++j) {
                const std::string line = app->getListEntry(d, list, j);
                EXPECT_LE(app->getTextWidth(line, false) * 11.5 / 0.82, room) << line;
            }
        }
        app->closeDialog(d);
    }
}

TEST_F(HelpViewsTest, TheBrowsersTabsAndContentsAnswerTheirElements) {
    const catalog::HelpElements& h = catalog::hilfe;
    const int32_t d = Unit1::di_hilfe;
    helpviews::openHelpBrowser(*app);
    // A heading row shows the first entry after it.
    app->setSelIndex(d, h.topics, 1);
    helpviews::onHelpBrowser(*app, h.topics);
    const THelpChapter& first = helpContainer.chapters[2];
    ASSERT_EQ(helpContainer.chapters[1].level, 2);
    ASSERT_EQ(first.level, 0);
    EXPECT_EQ(rows(h.textUnder)[0], "^  " + first.parent + ": " + first.title);
    // Two hits turn to the results page; "Neue Suche" back to the search field.
    app->setCaption(d, h.searchEdit, "Karte", 0);
    helpviews::onHelpBrowser(*app, h.searchButton);
    ASSERT_GE(helpContainer.searchHits.count, 2);
    EXPECT_EQ(app->element(d, h.searchTab)->page, 2);
    EXPECT_TRUE(visible(d, h.results));
    EXPECT_FALSE(visible(d, h.searchEdit));
    helpviews::onHelpBrowser(*app, h.newSearch);
    EXPECT_EQ(app->element(d, h.searchTab)->page, 1);
    EXPECT_TRUE(visible(d, h.searchEdit));
    helpviews::onHelpBrowser(*app, h.back);
    EXPECT_FALSE(shown(d));

    // The terms take the whole page.
    helpviews::buildhelp(*app, "eula");
    EXPECT_EQ(app->getCaption(d, 1, 0), app->getFragment("f_eulacaption"));
    EXPECT_TRUE(visible(d, h.textWhole));
    for (int32_t e : {h.textUnder, h.topics, h.searchTab, h.contentsTab, h.topicsLabel, h.searchLabel})
        EXPECT_FALSE(visible(d, e)) << e;
    EXPECT_GT(rows(h.textWhole).size(), 5u);
    helpviews::buildhelp(*app, "");
    EXPECT_FALSE(visible(d, h.textWhole));
    EXPECT_TRUE(visible(d, h.textUnder));

    // A refit of the dialogs lays the contents out again; the dialog being built stays current.
    app->resetList(d, h.topics, 1);
    app->setCurrentDialog(catalog::di_anzeige);
    dispatcher::FormMouseWheelDown(*app, ecDialogsRefitted, 0);
    EXPECT_GT(app->element(d, h.topics)->Stringscount, 10);
    EXPECT_EQ(app->creationDialog, catalog::di_anzeige);
}

TEST_F(HelpViewsTest, TheExtrasHelpEntryOpensTheRunningGamesHelp) {
    wiring::registerCommands();
    extras::install(*app);
    ASSERT_TRUE(app->isElementEnabled(catalog::di_extras, extras::kHelp));
    extras::onExtras(*app, extras::kHelp);
    EXPECT_TRUE(shown(Unit1::di_hilfe));
    EXPECT_EQ(helpContainer.topicName, "zibzib");
    // The first entry of the topic is shown under its heading.
    const std::vector<std::string> r = rows(catalog::hilfe.textUnder);
    ASSERT_GE(r.size(), 3u);
    EXPECT_EQ(r[0], "^  " + helpContainer.chapters[2].parent + ": " + helpContainer.chapters[2].title);
    extras::hooks() = extras::Hooks();
    dispatcher::commands() = dispatcher::Commands();
}

TEST_F(HelpViewsTest, WordWrapBreaksAtTheEdgeAndAWideWordStandsAlone) {
    const catalog::HelpElements& h = catalog::hilfe;
    const int32_t d = Unit1::di_hilfe;
    const std::string wide(60, 'W');  // wider than the list
    const struct {
        std::string text;
        std::vector<std::string> rows;  // after the heading, line feeds left out
    } cases[] = {
        {"\rshort line\r\nnext\r\n", {" short line", " next", " "}},
        {"one two three four five six seven eight\r\n",
         {" one two three four ", " five six seven eight", " "}},
        // The word that overflows at a line break gets its own row.
        {"one two three four fivesix\r\n", {" one two three four ", " fivesix", " "}},
        // Before the fault this never ended: every break after the word overflowed again.
        {wide + "\r\nab\r\n", {" " + wide, " ab", " "}},
        {"ab " + wide + " cd\r\n", {" ab ", " " + wide + " ", " cd", " "}},
        {"no break at the end", {" "}},
    };
    for (const auto& c : cases) {
        helpviews::writehelptext(*app, h.textUnder, "Title", "", c.text, "");
        std::vector<std::string> r = rows(h.textUnder);
        ASSERT_FALSE(r.empty());
        EXPECT_EQ(r[0], "^  Title");
        r.erase(r.begin());
        EXPECT_EQ(r, c.rows) << c.text;
    }
    // A row never passes the edge unless it is one word.
    const double limit = (app->element(d, h.textUnder)->width - 40) - 42 / app->getAspect();
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += (i % 3 ? "word " : "longerword ");
    helpviews::writehelptext(*app, h.textUnder, "T", "", text + "\r\n", "");
    ui::skin().currentFont = 1;
    for (const std::string& row : rows(h.textUnder))
        EXPECT_LT(app->getTextWidth(row.substr(1), false) * 11.5 / 0.82 + 10, limit) << row;
}

TEST_F(HelpViewsTest, ASearchWordIsMarkedAlsoAcrossALineBreak) {
    const catalog::HelpElements& h = catalog::hilfe;
    const std::string text = "one two three four five six seven eight nine ten\r\n";
    helpviews::writehelptext(*app, h.textUnder, "Title", "Sub", text, "");
    std::vector<std::string> r = rows(h.textUnder);
    ASSERT_GE(r.size(), 4u);
    ASSERT_EQ(r[1], " one two three four ");
    ASSERT_EQ(r[2].substr(0, 6), " five ");
    EXPECT_EQ(r[0], "^  Title: Sub");
    for (int32_t j = 1; j <= static_cast<int32_t>(r.size()); ++j)
        EXPECT_EQ(marker(h.textUnder, j).find('#'), std::string::npos);

    // "FOUR FIVE" stands across rows 2 and 3 (the heading is row 1): both are marked.
    helpviews::writehelptext(*app, h.textUnder, "Title", "Sub", text, "FOUR FIVE");
    EXPECT_EQ(marker(h.textUnder, 2), "one two three #####");
    EXPECT_EQ(marker(h.textUnder, 3).substr(0, 5), "#### ");
    EXPECT_EQ(marker(h.textUnder, 1).find('#'), std::string::npos);
    EXPECT_EQ(app->getThirdTextValue(Unit1::di_hilfe, h.textUnder), "FOUR FIVE");
}

// --- The text filter -------------------------------------------------------------------------------

bool germanPoker() {
    return true;
}
bool englishPoker() {
    return false;
}

TEST_F(HelpViewsTest, TheFilterFollowsTheGameTheCardDesignAndThePokerLanguage) {
    const std::string club(1, '\x98'), spade(1, '\x99'), diamond(1, '\x9b');
    const struct {
        int32_t game;
        int32_t deck;
        bool (*german)();
        std::string text, filtered;
    } cases[] = {
        {gtZibZib, 1, nullptr, "Kreuz, Pik, Herz und Karo", "Blau, Rot, Grün und Gelb"},
        {gtZibZib, 2, nullptr, "Kreuz Herz Pik Karo", "Eichel Grün Grün Schellen"},
        {gtDoppelkopf, 2, nullptr, "Buben-Damensolo", "Unter-Obersolo"},
        {gtDoppelkopf, 2, nullptr, "Karlchen Müller (Letzten Stich mit Kreuz Bube machen)",
         "Karlchen Müller (Letzten Stich mit Eichel Unter machen)"},
        {gtSkat, 2, nullptr, "die andere Kreuz Dame", "den anderen Eichel Ober"},
        {gtSkat, 2, nullptr, "eine Kreuz Dame und Herz", "einen Eichel Ober und Herz"},
        {gtSkat, 1, nullptr, "Kreuz Bube", "Kreuz Bube"},
        {gtCanasta, 2, nullptr, "Kreuz Dame", "Kreuz Dame"},
        {gtPoker, 1, germanPoker, "Kreuz Ass, Pik, Herz. Karo.",
         club + " Ass, " + spade + ", Herz. " + diamond + "."},
        {gtPoker, 2, germanPoker, "@call2 @call @straight2 @straight Two Pairs",
         "Call Mitgehen Straight Straße Zwei Paare"},
        {gtPoker, 1, germanPoker, "(Two Pairs) (Pair) High Card", "(Two Pairs) (Pair) Höchste Karte"},
        {gtPoker, 1, englishPoker, "@call2 @call @straight2 @straight Two Pairs",
         "Mitgehen Call Straße Straight Two Pairs"},
    };
    for (const auto& c : cases) {
        cg.gameType = static_cast<TGameType>(c.game);
        envParam.deck = c.deck;
        helpviews::setPokerGermanText(c.german);
        EXPECT_EQ(helpviews::filtertext(c.text), c.filtered) << c.game << " " << c.deck << " " << c.text;
    }
    // The name plates follow a change of the card design.
    cg.gameType = gtZibZib;
    envParam.deck = 1;
    app->setCaption(tablepanels::di_ipanel, tablepanels::hudPlateA[1], "Herz", 0);
    helpviews::bildrebuild(*app);
    EXPECT_EQ(app->getCaption(tablepanels::di_ipanel, tablepanels::hudPlateA[1], 0), "Grün");
}

// The rule as it was first written: from the start of the text again after every replacement.
// Right, but its work grows with the text times the occurrences.
void replaceFromTheStart(std::string& text, const std::string& search, const std::string& replacement) {
    const bool selfContained = replacement.find(search) != std::string::npos;
    size_t from = 0;
    for (;;) {
        const size_t at = text.find(search, selfContained ? from : 0);
        if (at == std::string::npos) return;
        size_t length = search.size();
        if (at + length < text.size() && text[at + length] == 'n') ++length;
        text.replace(at, length, replacement);
        from = at + replacement.size();
    }
}

TEST(HelpFilter, ARuleReplacesAsFromTheStartWithWorkInProportionToTheText) {
    const struct {
        const char* search;
        const char* replacement;
    } rules[] = {{"Bube", "Unter"}, {"ab", "a"}, {"ab", "b"}, {"aa", "a"}, {"ba", "ab"},
                 {"a", "ab"},       {"n", ""},   {"abn", "n"}, {"nab", "a"}, {"b", "bb"}};
    // Texts where replacements meet the text before them, "n"s follow, and the end is near.
    const char* const texts[] = {"Buben-Damensolo", "aabbb", "aaaa", "baab", "abnab", "nnabn", "", "a", "bbaa"};
    for (const auto& r : rules)
        for (const char* t : texts) {
            std::string expected = t, got = t;
            replaceFromTheStart(expected, r.search, r.replacement);
            uint64_t work = 0;
            helpviews::replaceEvery(got, r.search, r.replacement, work);
            EXPECT_EQ(got, expected) << r.search << " -> " << r.replacement << " in " << t;
        }
    // And every text of up to eight letters a, b, n, seeded.
    uint32_t seed = 7;
    for (int i = 0; i < 20000; ++i) {
        std::string t;
        seed = seed * 134775813 + 1;
        for (uint32_t n = (seed >> 16) % 9, k = 0; k < n; ++k) {
            seed = seed * 134775813 + 1;
            t += "abn"[(seed >> 16) % 3];
        }
        const auto& r = rules[(seed >> 8) % (sizeof rules / sizeof rules[0])];
        std::string expected = t, got = t;
        replaceFromTheStart(expected, r.search, r.replacement);
        uint64_t work = 0;
        helpviews::replaceEvery(got, r.search, r.replacement, work);
        ASSERT_EQ(got, expected) << r.search << " -> " << r.replacement << " in " << t;
    }
    // Long texts full of occurrences: a help topic of 240 KB of suit names once took seconds.
    const struct {
        std::string text;
        const char* search;
        const char* replacement;
    } big[] = {{[] {
                    std::string t;
                    for (int i = 0; i < 40000; ++i) t += "Kreuz ";
                    return t;
                }(),
                "Kreuz", "Blau"},
               {"a" + std::string(200000, 'b'), "ab", "a"},
               {std::string(200000, 'a') + "b", "ab", "b"}};
    for (const auto& b : big) {
        std::string text = b.text;
        uint64_t work = 0;
        helpviews::replaceEvery(text, b.search, b.replacement, work);
        EXPECT_LE(work, 8 * b.text.size()) << b.search << " -> " << b.replacement;
    }
}

// --- A played game -----------------------------------------------------------------------------------

// Whatever the panel would show at each decision of seat 1, in a seeded game the computer plays
// for seat 1 by random legal moves (never calling Zib on purpose, so calls are forgotten too).
TEST(HelpPanelInAGame, EveryDecisionOfSeatOneHasItsChapterInBothLanguages) {
    struct Seen {
        int32_t decision;
        bool owes;
        std::string text;
    };
    static std::vector<Seen> seen;
    textseam::setLanguageSource(chosenLanguage);
    driver::registerKnownGames();
    std::set<int32_t> chapters;
    for (const char* lang : {"de", "en"}) {
        language = lang;
        seen.clear();
        {
            driver::Driver d;
            shellseam::Services s = shellseam::services();
            s.showInnerHelp = [] {
                seen.push_back({cg.gs.bl.pendingDecision, zibzib::owesZibCall(), helpviews::innerHelpText()});
            };
            shellseam::setServices(s);
            envParam.autoHints = 1;
            d.onHumanTurn = [](driver::Driver&) {
                gtool::randomMove(false);
                return true;
            };
            driver::Options o;
            o.seed = 11;
            o.humanSeat1 = true;
            o.options["callDuty"] = "1";
            o.options["roundsLimit"] = "3";
            ASSERT_TRUE(d.startMatch(gameid::kZibZib, o));
            for (int game = 0; game < 3; ++game) {
                driver::GameOutcome g = d.playGame();
                ASSERT_TRUE(g.finished) << g.message;
                if (d.matchOver()) break;
                d.nextGame();
            }
            s.showInnerHelp = nullptr;
            shellseam::setServices(s);
        }
        envParam.autoHints = 0;
        rulesHelpContainer.loadTopic("zibzibi");
        ASSERT_FALSE(seen.empty()) << lang;
        for (const Seen& v : seen) {
            const int32_t c = v.decision + (v.owes ? 100 : 0);
            const std::string text = chapter(rulesHelpContainer, c);
            ASSERT_GE(text.size(), 2u) << lang << " has no chapter " << c;
            EXPECT_EQ(v.text.substr(0, text.size() - 2), text.substr(0, text.size() - 2)) << lang << " " << c;
            chapters.insert(c);
        }
    }
    textseam::setLanguageSource(nullptr);
    rulesHelpContainer = THelpContainer();
    gameentry::unregisterAll();
    driver::unregisterGames();
    // The seeded games open the free turn, continue, a special card's answer and a forgotten call.
    EXPECT_TRUE(chapters.count(1));
    EXPECT_TRUE(chapters.count(37));
    EXPECT_TRUE(chapters.count(31) || chapters.count(32) || chapters.count(33));
    EXPECT_TRUE(std::any_of(chapters.begin(), chapters.end(), [](int32_t c) { return c > 100; }));
}

}  // namespace
