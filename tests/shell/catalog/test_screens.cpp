// The display options, help, save and load, score list and credits dialogs: element numbers,
// places, list entries and the variants by game type and language.
#include "catalog_fixture.h"

#include "controller/central.h"
#include "controller/results/scoredialog.h"
#include "core/base/gameid.h"
#include "core/base/textseam.h"
#include "shell/Unit1.h"

namespace {

using namespace catalogtest;
using namespace catalog;

class Screens : public CatalogTest {
protected:
    void TearDown() override {
        cg.gameType = 0;
        textseam::setLanguageSource(nullptr);
        CatalogTest::TearDown();
    }
};

std::string french() {
    return "fr";
}
std::string english() {
    return "en";
}

TEST_F(Screens, DisplayOptionsHaveTheirNumbersPlacesAndEntries) {
    fragments({{"f_menue_rueckseitex", "Rückseite "}, {"f_menue_hintergrundx", "Raum "}});
    const int32_t d = build_di_anzeige(*app);
    EXPECT_EQ(dlg(d).count, 72);
    EXPECT_EQ(dlg(d).name.str(), "Anzeige");
    EXPECT_EQ(dlg(d).style, 10);
    EXPECT_EQ(dlg(d).background, 0);
    all(d, {{2, B, ekText, 242, 455, "Zurück"},
            {5, C, ekHorList, 385, 273, nullptr},
            {9, C, ekFrame, 30, 257, "Sonstiges"},
            {15, L, ekLabel, 37, 201, "Kartenbild"},
            {26, C, ekHorList, 150, 346, nullptr},
            {35, C, ekFrame, 30, 64, "Karten"},
            {37, C, ekHorList, 178, 112, nullptr},
            {42, C, ekHorList, 161, 152, nullptr},
            {53, C, ekHorList, 130, 275, nullptr},
            {58, L, ekLabel, 37, 384, "Sprachausgabe"},
            {63, L, ekCheckBox, 45, 304, "Hilfshinweise automatisch zeigen"},
            {64, C, ekHorList, 365, 387, nullptr}});
    struct Lists {
        int32_t e;
        std::vector<std::string> entries;
    } lists[] = {
        {anzeige.table, {"Tisch 1", "Tisch 2", "Tisch 3", "Tisch 4", "Tisch 5"}},
        {anzeige.cardBack, {"Rückseite 1", "Rückseite 2", "Rückseite 3", "Rückseite 4", "Rückseite 5"}},
        {anzeige.cardFaces, {"Französisch", "Deutsch"}},
        {anzeige.fading, {"Nicht", "Dunkel", "Transparent", "Dunkel&Transp."}},
        {anzeige.cardSize, {"Klein", "Normal", "Groß"}},
        {anzeige.view, {"Von oben", "Seitlich"}},
        {anzeige.cardSpeed, {"Sehr langsam", "Langsam", "Normal", "Schnell", "Sehr schnell", "Blitzschnell"}},
        {anzeige.bubbleTime, {"Minimal", "Sehr kurz", "Kurz", "Normal", "Lange", "Sehr lange"}},
        {anzeige.dealing, {"Einzeln", "Alle auf einmal"}},
        {anzeige.direction, {"Uhrzeigersinn", "Gegen Uhrzeigersinn"}},
        {anzeige.speech, {"Ausgeschaltet", "Nur Kommentare", "Eingeschaltet"}},
        {anzeige.background, {"Raum 1", "Raum 2", "Raum 3", "Raum 4", "Raum 5"}},
    };
    const int32_t numbers[] = {5, 11, 16, 21, 26, 31, 37, 42, 48, 53, 59, 64};
    for (size_t i = 0; i < std::size(lists); ++i) {
        EXPECT_EQ(lists[i].e, numbers[i]);
        EXPECT_EQ(entries(d, lists[i].e), lists[i].entries) << lists[i].e;
    }
    EXPECT_EQ(anzeige.helpHints, 63);
    EXPECT_EQ(anzeige.cardFacesDoko, 68);
    // Three lists show their picture strips (the id itself), the card speed the framework's level strip.
    struct Strip {
        int32_t e;
        const char* picture;
    } strips[] = {{anzeige.table, "\\data\\bilder\\hl_tische.bmp"},
                  {anzeige.cardBack, "\\data\\bilder\\hl_karten.bmp"},
                  {anzeige.background, "\\data\\bilder\\hl_raeume.bmp"}};
    for (const Strip& s : strips)
        EXPECT_EQ(el(d, s.e).value, catalog::loadTexture(*app, s.picture)) << s.picture;
    EXPECT_EQ(textureNames.size(), 3u) << "each picture asked for once";
    EXPECT_EQ(el(d, anzeige.table).thumbSize, 90);
    EXPECT_FLOAT_EQ(el(d, anzeige.cardBack).speed, 0.315789f);
    EXPECT_EQ(el(d, anzeige.cardSpeed).value, -app->texDetail);
    EXPECT_EQ(el(d, anzeige.cardSpeed).height, 25);
    EXPECT_EQ(el(d, anzeige.cardSpeed).thumbSize, 16);
}

TEST_F(Screens, DisplayOptionsFollowTheRunningGameAndTheLanguage) {
    struct Case {
        uint8_t game;
        textseam::LanguageSource language;
        int32_t count;
        const char* secondDeck;
        int32_t sizeX, bubbleX, speechX;
    } cases[] = {
        {gameid::kZibZib, nullptr, 72, "Deutsch", 150, 161, 150},
        {gameid::kRomme, nullptr, 72, "Englisch", 150, 161, 150},
        {gameid::kGinRummy, english, 72, "Englisch", 150, 181, 150},
        {gameid::kDoppelkopf, nullptr, 72, "Deutsch", 150, 161, 150},
        {gameid::kSchafkopf, french, 72, "Deutsch", 185, 181, 110},
    };
    for (const Case& c : cases) {
        cg.gameType = c.game;
        textseam::setLanguageSource(c.language);
        const int32_t d = build_di_anzeige(*app);
        SCOPED_TRACE(int(c.game));
        EXPECT_EQ(dlg(d).count, c.count);
        EXPECT_EQ(app->getListEntry(d, 16, 2), c.secondDeck);
        EXPECT_EQ(el(d, 26).x, c.sizeX);
        EXPECT_EQ(el(d, 42).x, c.bubbleX);
        EXPECT_EQ(el(d, 59).x, c.speechX);
        // Schafkopf's own card design is there whatever game was current at the build (the
        // dialogs are built once, before a game is chosen), with its label after its children.
        at(d, {68, C, ekHorList, 161, 191, nullptr});
        at(d, {72, L, ekLabel, 37, 186, "Kartenbild"});
        EXPECT_EQ(anzeige.cardFacesDoko, 68);
        EXPECT_EQ(entries(d, 68), (std::vector<std::string>{"Französisch", "Deutsch"}));
    }
}

TEST_F(Screens, HelpBrowserPagesItsSearchUnderTheSecondTab) {
    const int32_t d = build_di_hilfe(*app);
    EXPECT_EQ(Unit1::di_hilfe, d);
    EXPECT_EQ(app->shellDialogs.di_hilfe, d);
    EXPECT_EQ(dlg(d).count, 27);
    EXPECT_EQ(dlg(d).x, 25);
    EXPECT_EQ(dlg(d).top, 10);
    EXPECT_EQ(dlg(d).width, 747);
    EXPECT_EQ(dlg(d).height, 580);
    EXPECT_EQ(el(d, 1).y, 5);
    all(d, {{2, B, ekText, 305, 505, "Zurück"},
            {3, L, ekLabel, 199, 17, "Hilfethemen"},
            {4, L, ekLabel, 529, 17, "Suchen"},
            {5, C, ekList, 75, 58, "Contentliste"},
            {9, C, ekEdit, 425, 98, ".."},
            {10, C, ekButton, 425, 143, "Suche starten"},
            {11, C, ekButton, 515, 55, "Neue Suche"},
            {14, C, ekList, 425, 93, "Searchliste"},
            {18, C, ekTabPage, 60, 70, "Inhalt/Suche"},
            {19, C, ekTabPage, 410, 70, "Inhalt/Suche"},
            {20, C, ekLongList, 62, 240, "highlight"},
            {24, C, ekLongList, 62, 50, "highlight"}});
    EXPECT_EQ(el(d, 3).role, 31);
    EXPECT_FLOAT_EQ(el(d, 4).scale, 1.4f);
    EXPECT_EQ(el(d, 9).visibleRows, 28) << "the search term's length";
    EXPECT_EQ(el(d, 24).twoStrings, 1) << "highlighted help text";
    // Switching the search tab shows one page and hides the other.
    const TOZKElement& tab = el(d, hilfe.searchTab);
    ASSERT_EQ(tab.linkCount, 6);
    EXPECT_EQ(tab.links[1], 14);
    EXPECT_EQ(tab.visibleRows, 0);
    app->selectTabPage(d, hilfe.searchTab, 2);
    EXPECT_TRUE(el(d, 14).visible && el(d, 11).visible && el(d, 13).visible);
    EXPECT_FALSE(el(d, 9).visible || el(d, 10).visible || el(d, 12).visible);
    app->selectTabPage(d, hilfe.searchTab, 1);
    EXPECT_TRUE(el(d, 9).visible && el(d, 10).visible && el(d, 12).visible);
    EXPECT_FALSE(el(d, 14).visible || el(d, 11).visible);
}

TEST_F(Screens, SaveAndLoadDialogsNumberTheirButtonsAfterTheList) {
    const int32_t save = build_di_speichern(*app);
    const int32_t load = build_di_laden(*app);
    EXPECT_EQ(dlg(save).count, 10);
    EXPECT_EQ(dlg(load).count, 8);
    all(save, {{2, B, ekText, 70, 360, "Zurück"},
               {3, C, ekList, 30, 50, "Dateiname"},
               {7, C, ekLabel, 16, 203, "Name"},
               {8, C, ekEdit, 81, 208, "Spiel"},
               {9, B, ekText, 70, 260, "OK"},
               {10, B, ekText, 70, 310, "Löschen"}});
    EXPECT_EQ(el(save, 8).value, 3) << "file-name characters only";
    EXPECT_EQ(el(save, 8).visibleRows, 24);
    all(load, {{3, C, ekList, 30, 50, "Dateiname"},
               {7, B, ekText, 70, 260, "OK"},
               {8, B, ekText, 70, 310, "Löschen"}});
    EXPECT_EQ(el(load, 3).height, 180);
    EXPECT_EQ(speichern.nameEdit, 8);
    EXPECT_EQ(laden.remove, 8);
}

TEST_F(Screens, ScoreListTellsTheFrameworkAndTheControllerItsElements) {
    const int32_t d = build_di_spielliste(*app);
    EXPECT_EQ(Unit1::di_spielliste, d);
    EXPECT_EQ(app->shellDialogs.di_spielliste, d);
    EXPECT_EQ(app->shellDialogs.scoreListElement, 3);
    EXPECT_EQ(dlg(d).keepOpen, 1);
    EXPECT_EQ(dlg(d).count, 12);
    all(d, {{2, B, ekText, 242, 440, "Weiter"},
            {3, C, ekLongList, 20, 100, "Spielliste"},
            {7, C, ekLongList, 20, 325, "Spielliste"},
            {11, C, ekLabel, 16, 399, ""},
            {12, C, ekLabel, 16, 419, ""}});
    EXPECT_EQ(el(d, 3).Stringscount, 80);
    EXPECT_EQ(app->getListEntry(d, 3, 80), "Nr. 80");
    EXPECT_EQ(el(d, 3).pressPointer, 8) << "eight columns";
    // The score list's arrows stand beside its columns, not on its right edge.
    EXPECT_EQ(el(d, 4).x, 20 + 650 + 26 - 4);
    const central::ScoreDialogElements& s = central::scoreDialogElements();
    EXPECT_EQ(s.dialog, d);
    EXPECT_EQ(s.scoreList, 3);
    EXPECT_EQ(s.detailGrid, 7);
    EXPECT_EQ(s.infoLine, 11);
    EXPECT_EQ(s.closeButton, 2);
}

TEST_F(Screens, CreditsRollTheCreditsBetweenTheLogos) {
    const int32_t d = build_di_credits(*app);
    const int32_t plain = app->createDialogOfKind(1, "x");
    EXPECT_EQ(dlg(d).x, dlg(plain).x + 50);
    EXPECT_EQ(dlg(d).width, dlg(plain).width - 100);
    EXPECT_EQ(dlg(d).count, 6);
    all(d, {{2, B, ekText, 185, 445, "Zurück"},
            {3, C, ekMarquee, 100, 0, "Credits"},
            {4, C, ekText, 110, 393, " "},
            {5, C, ekText, 210, 385, " "},
            {6, C, ekText, 370, 390, " "}});
    EXPECT_GT(el(d, creditsList).Stringscount, 10);
    EXPECT_EQ(app->getListEntry(d, creditsList, 2), "CREDITS");
    const char* logos[] = {"\\data\\bilder\\logo3.bmp", "\\data\\bilder\\logo1.jpg",
                           "\\data\\bilder\\logo2.jpg"};
    for (int32_t e = 4; e <= 6; ++e) {
        EXPECT_EQ(el(d, e).role, 9) << e;
        EXPECT_EQ(el(d, e).value, catalog::loadTexture(*app, logos[e - 4])) << e;
    }
}

}  // namespace
