// The table panels of the dialog catalogue: their frames, element numbers, places and hints.
#include "catalog_fixture.h"

#include "controller/panels/tablepanels.h"
#include "core/table/glu_hooks.h"

namespace {

using namespace catalogtest;
using namespace catalog;

class Panels : public CatalogTest {};

TEST_F(Panels, EveryPanelIsBuiltHiddenWithItsFrameAndElementCount) {
    struct Case {
        int32_t d;
        const char* name;
        int32_t x, top, width, height, count;
        uint8_t window, border;
        int16_t style;
        float titleScale;  // 0: no title
    };
    const Case cases[] = {
        {build_di_fpspanel(*app), "#fpspanel", 200, 20, 0, 0, 1, 0, 0, 10, 0},
        {build_di_ipanel(*app), "#ipanel", 0, 0, 0, 600, 128, 0, 0, 0, 0},
        {build_di_helppanel(*app), "#helppanel", 90, 20, 620, 120, 2, 0, 0, 10, 0},
        {build_di_farbsortiermenue_skat(*app), "#farbsortiermenü_skat", 0, 0, 0, 0, 6, 0, 1, 0, 0},
        {build_di_sortiermenue_romme(*app), "#sortiermenü_romme", 0, 0, 0, 0, 2, 0, 1, 0, 0},
        {build_di_farbpanel(*app), "#farbpanel", 310, 560, 0, 0, 4, 0, 1, 10, 0},
        {build_di_ingamedialog(*app), "#ingamedialog", 290, 560, 0, 0, 34, 0, 1, 10, 0},
        {build_di_textpanel(*app), "#textpanel", 200, 25, 400, 32, 1, 0, 0, 50, 0},
        {build_di_buttonpanel(*app), "#buttonpanel", 370, 560, 0, 0, 1, 0, 1, 10, 0},
        {build_di_pokerpanel(*app), "#pokerpanel", 15, 520, 140, 60, 2, 0, 0, 10, 0},
        {build_di_letzterstich(*app), "Letzter Stich", 188, 70, 424, 410, 2, 1, 0, 0, 1.9f * 0.95f},
        {build_di_infopanel(*app), "#infopanel", 10, 10, 500, 200, 20, 0, 0, 10, 0},
        {build_di_clusterpanel(*app), "#clusterpanel", 5, 500, 155, 100, 9, 0, 0, 10, 0},
    };
    int32_t previous = cases[0].d - 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.d, previous + 1) << "one dialog each, in build order";
        previous = c.d;
        const TOZKDialog& d = dlg(c.d);
        EXPECT_EQ(d.name.str(), c.name);
        EXPECT_EQ(d.shown, 0);
        EXPECT_EQ(d.x, c.x);
        EXPECT_EQ(d.top, c.top);
        EXPECT_EQ(d.width, c.width);
        EXPECT_EQ(d.height, c.height);
        EXPECT_EQ(d.count, c.count);
        EXPECT_EQ(d.window, c.window);
        EXPECT_EQ(d.border, c.border);
        EXPECT_EQ(d.style, c.style);
        if (c.titleScale > 0) {
            EXPECT_FLOAT_EQ(el(c.d, 1).scale, c.titleScale);
        }
    }
    // The help panel and the action bar show the option dialogs' background picture.
    EXPECT_EQ(dlg(di_helppanel).background, 0);
    EXPECT_EQ(dlg(tablepanels::di_ingamedialog).background, 0);
    // The table panel's trick and f pictures.
    EXPECT_EQ(el(tablepanels::di_ipanel, 9).value, catalog::loadTexture(*app, "\\data\\bilder\\r1.jpg"));
    EXPECT_EQ(el(tablepanels::di_ipanel, 18).value, catalog::loadTexture(*app, "\\data\\bilder\\f112.jpg"));
    // The framework's special treatment follows the numbers.
    EXPECT_EQ(app->shellDialogs.di_ipanel, tablepanels::di_ipanel);
    EXPECT_EQ(app->shellDialogs.di_helppanel, di_helppanel);
    EXPECT_EQ(app->shellDialogs.di_letzterstich, di_letzterstich);
}

TEST_F(Panels, ElementsSitWhereTheirUsersLookForThem) {
    build_di_fpspanel(*app);
    build_di_helppanel(*app);
    build_di_farbsortiermenue_skat(*app);
    build_di_sortiermenue_romme(*app);
    build_di_farbpanel(*app);
    build_di_textpanel(*app);
    build_di_buttonpanel(*app);
    build_di_pokerpanel(*app);
    build_di_letzterstich(*app);
    build_di_infopanel(*app);
    build_di_clusterpanel(*app);

    all(di_fpspanel, {{1, L, ekLabel, 6, 6, ""}});
    EXPECT_FLOAT_EQ(el(di_fpspanel, fpsLabel).scale, 2.5f);
    all(di_helppanel,
        {{helpPanelText, C, ekLabel, 10, 0, "text"}, {helpPanelButton, T, ekText, 578, -9, ""}});
    EXPECT_EQ(el(di_helppanel, helpPanelButton).role, 1);
    for (int32_t n = 1; n <= 6; ++n) {
        const char* captions[] = {"1", "2", "3", "4", "G", "N"};
        // The column ends above the squeeze's bottom band (575), so "N" stays in the column.
        at(di_farbsortiermenue_skat,
           {skatSortButtons[n], T, ekText, 772, 349 + 35 * (n - 1), captions[n - 1]});
        EXPECT_EQ(el(di_farbsortiermenue_skat, skatSortButtons[n]).width, 46) << "a big icon";
    }
    all(di_sortiermenue_romme,
        {{rommeSortBySuit, T, ekText, 767, 498, "\x8a"}, {rommeSortByRank, T, ekText, 767, 515, "\x89"}});
    all(di_farbpanel, {{suitPanelButtons[1], C, ekButton, 0, 0, "Kreuz"},
                       {suitPanelButtons[2], C, ekButton, 70, 0, "Pik"},
                       {suitPanelButtons[3], C, ekButton, 140, 0, "Herz"},
                       {suitPanelButtons[4], C, ekButton, 210, 0, "Karo"}});
    EXPECT_EQ(el(di_farbpanel, 4).width, 60);
    at(di_textpanel, {textPanelLabel, C, ekLabel, 190, -3, "!Information"});
    at(di_buttonpanel, {buttonPanelContinue, C, ekButton, 0, 0, "!Weiter"});
    EXPECT_EQ(el(di_buttonpanel, 1).width, 150);
    all(di_pokerpanel, {{pokerPotLabel, L, ekLabel, 6, 6, "Pot: 0 \x80"},
                        {pokerStakeLabel, L, ekLabel, 6, 26, "Einsatz: 0 \x80"}});
    at(di_letzterstich, {lastTrickClose, T, ekText, 384, 34, ""});
    EXPECT_EQ(lastTrickClose, 2) << "after the title";
    all(di_infopanel, {{3, L, ekLabel, 6, 46, "Getcard: 0"},
                       {5, L, ekLabel, 6, 86, "Info: 0"},
                       {7, C, ekButton, 240, 35, "ResetHighscore"},
                       {9, C, ekButton, 390, 35, "Cheat"},
                       {11, C, ekButton, 390, 65, "Save"},
                       {14, C, ekButton, 340, 92, "+"},
                       {17, C, ekButton, 350, 120, "TimerStop"},
                       {19, C, ekButton, 350, 150, "Testfall2"},
                       {infoPanelStatus, C, ekLabel, 6, 286, "SBSTRING"}});
    EXPECT_EQ(infoPanelStatus, 20);
    EXPECT_EQ(el(di_infopanel, 15).width, 30);
    all(di_clusterpanel, {{3, L, ekLabel, 50, 24, ".brain:"},
                          {6, C, ekButton, 100, 52, "!reset"},
                          {8, C, ekButton, 45, 80, "!poff"}});
    EXPECT_EQ(el(di_clusterpanel, 9).width, 47);
    EXPECT_EQ(el(di_clusterpanel, 9).height, 22);
}

TEST_F(Panels, SortButtonsCarryTheirHintsInTheirSlotsAndDiamondsNamesDiamonds) {
    fragments({{"f_label_sortclubsbtn", "Nach Kreuz sortieren"},
               {"f_label_sortspadesbtn", "Nach Pik sortieren"},
               {"f_label_sortheartsbtn", "Nach Herz sortieren"},
               {"f_label_sortdiamondsbtn", "Nach Karo sortieren"},
               {"f_label_sortgrandbtn", "Für Grand sortieren"},
               {"f_label_sortnullbtn", "Für Null sortieren"},
               {"f_label_sortbysuitbtn", "Nach Farbe sortieren"},
               {"f_label_sortbyrankbtn", "Nach Wert sortieren"}});
    const int32_t skat = build_di_farbsortiermenue_skat(*app);
    const int32_t romme = build_di_sortiermenue_romme(*app);
    struct Case {
        int32_t d, e, slot;
        const char* hint;
    } cases[] = {{skat, 1, 7, "Nach Kreuz sortieren"},  {skat, 2, 8, "Nach Pik sortieren"},
                 {skat, 3, 9, "Nach Herz sortieren"},   {skat, 4, 10, "Nach Karo sortieren"},
                 {skat, 5, 11, "Für Grand sortieren"},  {skat, 6, 12, "Für Null sortieren"},
                 {romme, 1, 5, "Nach Farbe sortieren"}, {romme, 2, 6, "Nach Wert sortieren"}};
    for (const Case& c : cases) {
        EXPECT_EQ(app->getSecondTextValue(c.d, c.e), c.hint) << c.slot;
        EXPECT_EQ(app->tooltipTable[c.slot], c.d * 1000 + c.e) << c.slot;
    }
}

}  // namespace
