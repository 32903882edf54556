// The rules dialogs of Skat (with its three option dialogs), Doppelkopf and Schafkopf, built
// headless: element numbers, places, links, groups and tab pages as the game units and the
// dispatcher rely on them.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/base/errlog.h"
#include "core/base/gameid.h"
#include "core/base/textseam.h"
#include "framework/ozkframework.h"
#include "shell/catalog/rules_doko.h"
#include "shell/catalog/rules_skat.h"
#include "shell/catalog/rulestabs.h"
#include "shell/rulesdialogs.h"

namespace {

class RulesCatalogTest : public ::testing::Test {
protected:
    void SetUp() override {
        app = std::make_unique<TOZKFramework>();
        app->buildFrameworkDialogs();
        errlog::setSink([this](const std::string& line) { reports.push_back(line); });
    }
    void TearDown() override {
        errlog::setSink(nullptr);
        rulesdialogs::reset();
        // A link beyond an element's 112 or an element beyond a dialog's 164 is reported.
        EXPECT_TRUE(reports.empty()) << reports.front();
    }

    const TOZKElement& el(int32_t d, int32_t e) { return *app->element(d, e); }
    std::vector<int32_t> links(int32_t d, int32_t e) {
        std::vector<int32_t> r;
        for (int32_t k = 1; k <= el(d, e).linkCount; ++k)
            r.push_back(el(d, e).links[k]);
        return r;
    }

    struct Expect {
        int32_t e;
        uint8_t kind;
        int32_t x, y;
        const char* caption;  // nullptr: not checked (choice lists carry their style name)
    };
    void check(int32_t d, std::initializer_list<Expect> table) {
        for (const Expect& c : table) {
            SCOPED_TRACE("element " + std::to_string(c.e));
            ASSERT_TRUE(app->isElement(d, c.e));
            EXPECT_EQ(el(d, c.e).kind, c.kind);
            // Labels are placed a little right of and above the place they are given.
            const bool label = c.kind == ekLabel;
            EXPECT_EQ(el(d, c.e).x, c.x + (label ? 2 : 0));
            EXPECT_EQ(el(d, c.e).y, c.y - (label ? 5 : 0));
            if (c.caption) {
                EXPECT_EQ(app->getCaptionText(d, c.e), c.caption);
            }
        }
    }

    std::unique_ptr<TOZKFramework> app;
    std::vector<std::string> reports;
};

TEST_F(RulesCatalogTest, SkatOptionDialogsHaveTheirElementsInPlace) {
    const int32_t kontra = catalog::build_di_kontra(*app);
    const int32_t bock = catalog::build_di_bockramsch(*app);
    const int32_t money = catalog::build_di_umgeld(*app);
    EXPECT_EQ(bock, kontra + 1);
    EXPECT_EQ(money, kontra + 2);
    EXPECT_EQ(catalog::di_umgeld, money);
    check(kontra, {{2, ekButton, 242, 440, "Zurück"},
                   {3, ekFrame, 88, 90, "Kontra"},
                   {6, ekCheckBox, 160, 200, "Mit Kontra, Re, Sup, Hirsch"},
                   {7, ekPlaceholder, 0, 0, "Kontra"},
                   {10, ekCheckBox, 160, 330, "Nach dem ersten Stich"},
                   {11, ekPlaceholder, 0, 0, "Kontraansage"}});
    check(bock, {{2, ekButton, 242, 462, "Zurück"},
                 {5, ekCheckBox, 55, 187, "Kontra verloren"},
                 {11, ekCheckBox, 335, 241, "Bei Spielabschluss"},
                 {15, ekHorList, 251, 93, nullptr},
                 {19, ekHorList, 251, 125, nullptr},
                 {26, ekCheckBox, 55, 406, "Durchmarsch erlaubt"},
                 {30, ekPlaceholder, 0, 0, "Skatgehtan"},
                 {33, ekLabel, 325, 319, "Beim Ramsch geht der Skat an"}});
    check(money, {{3, ekFrame, 78, 100, "Geldbetrag pro Punkt"},
                  {4, ekCheckBox, 240, 150, "1/10 Cent"},
                  {7, ekCheckBox, 240, 255, "1 Cent"},
                  {8, ekPlaceholder, 0, 0, "Geldbetrag"}});
    EXPECT_EQ(app->dialog(kontra)->count, 11);
    EXPECT_EQ(app->dialog(bock)->count, 33);
    EXPECT_EQ(app->dialog(money)->count, 8);
    EXPECT_EQ(el(bock, 19).Stringscount, 5);
    EXPECT_EQ(app->getListEntry(bock, 19, 5), "Drei Runden");
    // Exclusive groups own their boxes; the Bock triggers are only carried, the lost Kontra not at all.
    EXPECT_EQ(links(kontra, 7), (std::vector<int32_t>{4, 5, 6}));
    EXPECT_EQ(el(kontra, 5).owner, 7);
    EXPECT_EQ(links(bock, 12), (std::vector<int32_t>{4, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(el(bock, 4).owner, 0);
    EXPECT_EQ(links(bock, 30), (std::vector<int32_t>{28, 29}));
    EXPECT_EQ(links(money, 8), (std::vector<int32_t>{4, 5, 6, 7}));
    // In the options style: the title scaled up.
    EXPECT_FLOAT_EQ(el(bock, 1).scale, 1.8f);
    EXPECT_EQ(app->dialog(bock)->style, 10);
}

TEST_F(RulesCatalogTest, SkatRulesKeepTheNumbersItsLinksAreMadeWith) {
    const int32_t d = catalog::buildRules_skat(*app);
    // No texts are loaded: the plain name keeps the title, and with it every number below.
    EXPECT_EQ(app->getCaptionText(d, 1), "Skat");
    check(d, {{2, ekButton, 365, 460, "Starten"},
              {5, ekCheckBox, 30, 105, "Eigene"},
              {11, ekCheckBox, 225, 377, "Eigene:"},
              {18, ekPlaceholder, 280, 300, "xGeber"},
              {19, ekEdit, 333, 377, "10"},
              {26, ekCheckBox, 280, 181, "Um Geld"},
              {27, ekButton, 440, 109, "Optionen"},
              {29, ekButton, 440, 175, "Optionen"},
              {36, ekLabel, 308, 40, "#SONSTIGES"},
              {37, ekCheckBox, 60, 400, "Internationale Skatordnung (ISkO)"},
              {39, ekButton, 420, 392, "Zurücksetzen"}});
    // The old rule-book choice exists but is not shown.
    for (int32_t e : {3, 4, 5})
        EXPECT_EQ(el(d, e).visible, 0) << e;
    EXPECT_EQ(links(d, 5), (std::vector<int32_t>{11, 36, 35}));
    EXPECT_EQ(links(d, 35), (std::vector<int32_t>{30, 31, 32, 33, 34}));
    const int32_t tab = rulesdialogs::tabs[gameid::kSkat].tabControl;
    EXPECT_EQ(tab, 40);
    EXPECT_EQ(el(d, 30).owner, tab);  // an added link, not a member: the tab pages took it
    EXPECT_EQ(el(d, 31).owner, 35);
    EXPECT_EQ(links(d, 36), (std::vector<int32_t>{21, 22, 23, 24, 25}));
    // The dealer group holds the inner group besides its four boxes.
    EXPECT_EQ(links(d, 18), (std::vector<int32_t>{14, 15, 16, 17, 13}));
    EXPECT_EQ(el(d, 13).owner, 18);
    EXPECT_EQ(el(d, 19).value, 1);        // digits only
    EXPECT_EQ(el(d, 19).visibleRows, 3);  // three at most
    EXPECT_EQ(rulesdialogs::rulesPreset1[gameid::kSkat], 38);
    EXPECT_EQ(rulesdialogs::rulesPreset2[gameid::kSkat], 39);
    // The match length is general; the rest are rules; the two frames follow the tab pages.
    // A group stands under the tab element once for each of its check boxes and once as itself.
    const std::vector<int32_t> tabLinks = links(d, tab);
    for (int32_t group : {18, 35}) {
        EXPECT_EQ(std::count(tabLinks.begin(), tabLinks.end(), group), 5) << group;
        EXPECT_EQ(el(d, group).page, 2) << group;
    }
    for (int32_t e : {6, 12, 19, 20})
        EXPECT_EQ(el(d, e).page, 1) << e;
    // Skat's own match-length frame gives way to the tab control's, which stands at nearly the
    // same place: it belongs to no page and never shows.
    EXPECT_EQ(el(d, 7).page, 0);
    EXPECT_EQ(el(d, 7).visible, 0);
    for (int32_t e : {21, 27, 37, 38})
        EXPECT_EQ(el(d, e).page, 2) << e;
    const int32_t n = app->dialog(d)->count;
    EXPECT_EQ(app->getCaptionText(d, n - 1), "Geber (1. Spiel)");
    EXPECT_EQ(app->getCaptionText(d, n), "Spielliste");
    for (int32_t e : {n - 1, n}) {
        EXPECT_EQ(el(d, e).owner, tab);
        EXPECT_EQ(el(d, e).page, 2);
    }
    EXPECT_EQ(el(d, 2).page, 0);
}

TEST_F(RulesCatalogTest, DoppelkopfExtraPointsAndTheSecondResetAreOnTheExtraPage) {
    const int32_t d = catalog::buildRules_doppelkopf(*app);
    check(d, {{3, ekButton, 445, 397, "Zurücksetzen"},
              {6, ekHorList, 166, 118, nullptr},
              {20, ekCheckBox, 56, 152, "2. Dulle (Herz Zehn) zählt höher"},
              {27, ekCheckBox, 49, 344, "Schmeißen.."},
              {30, ekHorList, 125, 407, nullptr},
              {34, ekCheckBox, 69, 297, "Dulle fangen"},
              {39, ekCheckBox, 425, 289, "Schwarz"},
              {41, ekHorList, 250, 361, nullptr},
              {49, ekCheckBox, 196, 250, "Fleischloses Solo"},
              {51, ekLabel, 171, 394, "(alle                      Spiele)"},
              {52, ekEdit, 225, 398, "4"},
              // The match length moved to its fixed rows on the general page.
              {11, ekHorList, 270, 355, nullptr},
              {16, ekHorList, 270, 397, nullptr}});
    // A moved label stands exactly where it was moved.
    EXPECT_EQ(el(d, 10).x, 120);
    EXPECT_EQ(el(d, 10).y, 355);
    EXPECT_EQ(el(d, 11).Stringscount, 19);
    EXPECT_EQ(app->getListEntry(d, 16, 16), "Keine Grenze");
    EXPECT_EQ(rulesdialogs::rulesPreset2[gameid::kDoppelkopf], 4);
    const rulesdialogs::TabElements& tab = rulesdialogs::tabs[gameid::kDoppelkopf];
    EXPECT_EQ(tab.tabControl, 53);
    EXPECT_NE(tab.tabExtra, 0);
    EXPECT_EQ(app->getCaptionText(d, tab.tabExtra), "Extra");
    for (int32_t e : {4, 22, 23, 24, 25, 26, 27, 30, 34})
        EXPECT_EQ(el(d, e).page, 3) << e;
    for (int32_t e : {3, 5, 20, 21, 35, 40, 45, 52})
        EXPECT_EQ(el(d, e).page, 2) << e;
    for (int32_t e : {10, 11, 15, 16})
        EXPECT_EQ(el(d, e).page, 1) << e;
    const int32_t n = app->dialog(d)->count;
    struct Frame {
        int32_t e;
        const char* caption;
        int32_t page;
    } frames[] = {{n - 2, "Limits", 2}, {n - 1, "Sonderpunkte", 3}, {n, "Solospiele", 2}};
    for (const Frame& f : frames) {
        EXPECT_EQ(app->getCaptionText(d, f.e), f.caption);
        EXPECT_EQ(el(d, f.e).page, f.page);
        EXPECT_EQ(el(d, f.e).owner, tab.tabControl);
    }
    // The extra page shows the extra points and hides the rules.
    app->selectTabPage(d, tab.tabControl, 3);
    EXPECT_EQ(el(d, 22).visible, 1);
    EXPECT_EQ(el(d, 4).visible, 1);
    EXPECT_EQ(el(d, 20).visible, 0);
    EXPECT_EQ(el(d, 11).visible, 0);
}

TEST_F(RulesCatalogTest, SchafkopfRules) {
    const int32_t d = catalog::buildRules_schafkopf(*app);
    check(d, {{3, ekButton, 420, 392, "Zurücksetzen"},
              {5, ekHorList, 190, 125, nullptr},
              {10, ekHorList, 270, 355, nullptr},
              {23, ekCheckBox, 442, 304, "Sie"},
              {25, ekCheckBox, 210, 306, "Re"},
              {27, ekHorList, 190, 159, nullptr},
              {32, ekCheckBox, 55, 229, "Eigenes As rufen erlauben (Stilles Solo)"},
              {34, ekHorList, 310, 359, nullptr},
              {38, ekCheckBox, 55, 395, "Laufende zählen"}});
    EXPECT_EQ(el(d, 14).x, 120);
    EXPECT_EQ(el(d, 14).y, 397);
    EXPECT_EQ(app->getListEntry(d, 27, 7), "50 Cent / Punkt");
    EXPECT_EQ(el(d, 10).Stringscount, 19);
    EXPECT_EQ(el(d, 15).Stringscount, 16);
    EXPECT_EQ(rulesdialogs::rulesPreset1[gameid::kSchafkopf], 3);
    EXPECT_EQ(rulesdialogs::rulesPreset2[gameid::kSchafkopf], 0);
    EXPECT_EQ(rulesdialogs::tabs[gameid::kSchafkopf].tabControl, 39);
    EXPECT_EQ(rulesdialogs::tabs[gameid::kSchafkopf].tabExtra, 0);
    const int32_t n = app->dialog(d)->count;
    EXPECT_EQ(app->getCaptionText(d, n - 1), "Solo");
    EXPECT_EQ(app->getCaptionText(d, n), "Kontra und Re");
}

}  // namespace

namespace {

std::string french() {
    return "fr";
}
std::string german() {
    return "de";
}

TEST_F(RulesCatalogTest, ZibZibFrenchPlacesMoveButKeepTheirNumbers) {
    struct Case {
        textseam::LanguageSource language;
        int32_t resetX, resetWidth, decksX, decksWidth, startLabelX, startX, startWidth;
    } cases[] = {{german, 420, 166, 145, 140, 315, 435, 105}, {french, 510, 81, 175, 110, 310, 445, 108}};
    for (const Case& c : cases) {
        textseam::setLanguageSource(c.language);
        const int32_t d = rulesdialogs::buildZibZibRules(*app);
        textseam::setLanguageSource(nullptr);
        SCOPED_TRACE(d);
        EXPECT_EQ(el(d, 3).x, c.resetX);
        EXPECT_EQ(el(d, 3).width, c.resetWidth);
        EXPECT_EQ(rulesdialogs::rulesPreset1[gameid::kZibZib], 3);
        EXPECT_EQ(el(d, 10).x, c.decksX);
        EXPECT_EQ(el(d, 10).width, c.decksWidth);
        EXPECT_EQ(el(d, 14).x, c.startLabelX + 2);
        EXPECT_EQ(el(d, 19).x, c.startLabelX + 2);
        for (int32_t e : {15, 20}) {
            EXPECT_EQ(el(d, e).x, c.startX);
            EXPECT_EQ(el(d, e).width, c.startWidth);
        }
        EXPECT_EQ(app->getCaptionText(d, 59), "Bube darf auf Bube gelegt werden");
        EXPECT_FLOAT_EQ(el(d, 1).scale, 1.8f);
        EXPECT_EQ(app->dialog(d)->style, 10);
        rulesdialogs::reset();
    }
}

// A rules dialog of game t with n plain check boxes after its start button, turned into tab pages.
int32_t plainRules(TOZKFramework& app, int32_t t, int32_t n) {
    const int32_t d = rulesdialogs::beginRulesDialog(app, "Spiel", "Starten");
    for (int32_t e = 3; e <= n; ++e)
        app.addLabel(ekCheckBox, 10, 10, "Option");
    rulesdialogs::maketabcon(app, d, t);
    return d;
}

int32_t findCaption(TOZKFramework& app, int32_t d, const std::string& caption) {
    for (int32_t e = 1; e <= app.dialog(d)->count; ++e)
        if (app.getCaptionText(d, e) == caption) return e;
    return 0;
}

TEST_F(RulesCatalogTest, PagesAndFramesOfTheTabPagesFollowTheGame) {
    struct Case {
        int32_t game, elements;
        std::vector<int32_t> page1, page2, page3;
        bool optionsFrame;
        int32_t roundsY, pointsY;
    } cases[] = {
        // Canasta: the partnership box on the general page, the scoring on the third, no options
        // frame for the single general box, the match-length rows 25 lower.
        {gameid::kCanasta, 61, {20, 21, 25, 26, 40}, {3, 39, 41, 43}, {44, 50, 61}, false, 380, 422},
        // Poker: every option from its official-terms box on is general and gets the options frame.
        {gameid::kPoker, 30, {24, 25, 30}, {3, 23}, {}, true, 0, 0},
        // A game without a third page keeps its options on the rules page.
        {gameid::kHearts, 30, {4, 5, 9, 10}, {3, 6, 30}, {}, false, 355, 397},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        const int32_t d = plainRules(*app, c.game, c.elements);
        for (int32_t e : c.page1)
            EXPECT_EQ(el(d, e).page, 1) << e;
        for (int32_t e : c.page2)
            EXPECT_EQ(el(d, e).page, 2) << e;
        for (int32_t e : c.page3)
            EXPECT_EQ(el(d, e).page, 3) << e;
        EXPECT_EQ(findCaption(*app, d, "Optionen") != 0, c.optionsFrame);
        const rulesdialogs::TabElements& tab = rulesdialogs::tabs[c.game];
        if (c.roundsY != 0) {
            EXPECT_EQ(el(d, tab.roundsList).x, 270);
            EXPECT_EQ(el(d, tab.roundsList).y, c.roundsY);
            EXPECT_EQ(el(d, tab.roundsLabel).y, c.roundsY);
            EXPECT_EQ(el(d, tab.pointsList).y, c.pointsY);
            EXPECT_EQ(el(d, tab.pointsLabel).x, 120);
        }
        EXPECT_EQ(tab.tabControl, c.elements + 1);
        // The tab buttons stay on every page.
        EXPECT_EQ(el(d, tab.tabGeneral).owner, 0);
        EXPECT_EQ(el(d, tab.tabRules).page, 0);
    }
}

}  // namespace

namespace {

TEST_F(RulesCatalogTest, TheLargeWindowDialogsMoveDownOnce) {
    struct Case {
        const char* name;
        int32_t top, width, height, dy;
    } cases[] = {
        {"Spiel", 50, 80, 280, 8}, {"Spiel", 51, 80, 280, 18}, {"#Spiel", 51, 80, 280, 0},
        {"Spiel", 51, 79, 280, 0}, {"Spiel", 51, 80, 279, 0},  {"Spiel", 10, 640, 530, 8},
    };
    while (app->diags.count < 6)
        app->createDialog(0, 0, 500, 500, 1, "Davor", 1, 0, "", 1);
    const int32_t first = app->diags.count + 1;
    for (const Case& c : cases) {
        const int32_t d = app->createDialog(100, c.top, c.width, c.height, 1, c.name, 1, 0, "", 1);
        app->dialog(d)->top = static_cast<int16_t>(c.top);
        app->dialog(d)->width = static_cast<int16_t>(c.width);
        app->dialog(d)->height = static_cast<int16_t>(c.height);
        app->setCurrentDialog(d);
        const int32_t box = app->addLabel(ekCheckBox, 10, 100, "Option");
        app->linkElement(app->addLabel(ekPlaceholder, 0, 0, "Gruppe"), box);
    }
    std::vector<int32_t> before6;
    for (int32_t e = 1; e <= app->dialog(6)->count; ++e)
        before6.push_back(app->element(6, e)->y);
    catalog::ziehrunter(*app);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const int32_t d = first + static_cast<int32_t>(i);
        SCOPED_TRACE(d);
        const int32_t n = app->dialog(d)->count;
        // A linked element moves once, with its own place, like every other.
        EXPECT_EQ(el(d, n - 1).y, 100 + cases[i].dy);
        EXPECT_EQ(el(d, n).y, 0 + cases[i].dy);
    }
    for (int32_t e = 1; e <= app->dialog(6)->count; ++e)
        EXPECT_EQ(app->element(6, e)->y, before6[e - 1]);
}

}  // namespace
