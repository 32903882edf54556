#include "shell/catalog/screens.h"

#include <string>
#include <tuple>

#include "controller/central.h"
#include "controller/results/scoredialog.h"
#include "core/base/gameid.h"
#include "core/base/textseam.h"
#include "framework/ozkapp.h"
#include "shell/Unit1.h"
#include "shell/catalog/elementkit.h"
#include "shell/tavoshare.h"

namespace catalog {

int32_t di_anzeige = 0, di_speichern = 0, di_laden = 0, di_credits = 0;
DisplayElements anzeige;
HelpElements hilfe;
FileElements speichern, laden;
ScoreListElements spielliste;
int32_t creditsList = 0, creditsPublisherLink = 0, creditsDeveloperLink = 0;

namespace {

bool isFrench() {
    return textseam::language() == "fr";
}

// A choice list that shows a picture strip above it: its value is the picture's texture.
void pictureStrip(TOZKFramework& app, int32_t d, int32_t list, int32_t value, float speed, int32_t thumb) {
    TOZKElement* el = app.element(d, list);
    el->value = static_cast<int16_t>(value);
    el->speed = speed;
    el->thumbSize = thumb;
}

// Five entries: a fragment's text followed by 1..5.
void addNumbered(TOZKFramework& app, int32_t list, const std::string& key) {
    for (int32_t n = 1; n <= 5; ++n)
        app._addstring(list, app.getFragment(key) + std::to_string(n), 0);
}

void setPage(TOZKFramework& app, int32_t d, int32_t e, int16_t page) {
    app.element(d, e)->page = page;
}

// A text element showing a picture (credits logos).
int32_t logo(TOZKApplication& app, int32_t d, int32_t x, int32_t y, int32_t width, int32_t height,
             const std::string& picture) {
    const int32_t e = app.createElement(ekText, x, y, " ", width, height, 0, 1);
    TOZKElement* el = app.element(d, e);
    el->role = erNoFocus;
    el->value = static_cast<int16_t>(kit::shellTexture(app, picture));
    return e;
}

// The save and load menus: the saved games, the file name under them when saving, OK and delete.
int32_t fileDialog(TOZKApplication& app, const std::string& caption, int32_t listHeight, bool named,
                   FileElements& f) {
    const int32_t d = app.createDialogOfKind(3, caption);
    app.setCurrentDialog(d);
    f.back = kit::textButton(app, 70, 360, 196, 45, "Zurück");
    f.list = app.createElement(ekList, 30, 50, "Dateiname", 234, listHeight, 0, 1);
    f.nameEdit = 0;
    if (named) {
        app.createElement(ekLabel, 16, 203, "Name", 180, 0, 128, 1);
        f.nameEdit = app.createElement(ekEdit, 81, 208, "Spiel", 183, 3, 24, 1);
    }
    f.ok = kit::textButton(app, 70, 260, 196, 45, "OK");
    f.remove = kit::textButton(app, 70, 310, 196, 45, "Löschen");
    return d;
}

}  // namespace

int32_t build_di_anzeige(TOZKApplication& app) {
    const int32_t d = kit::fullDialog(app, "Anzeige");
    di_anzeige = d;
    DisplayElements& a = anzeige;
    const bool german = !textseam::isEnglish(), french = isFrench();
    const int32_t game = cg.gameType;

    kit::textButton(app, 242, 455, 196, 45, "Zurück");
    app.addLabel(ekLabel, 20, 100, "");
    app.addLabel(ekLabel, 20, 100, "");
    // The table and its picture strip.
    a.table = kit::choiceList(app, 385, 273, 180, "HorList2",
                              {"Tisch 1", "Tisch 2", "Tisch 3", "Tisch 4", "Tisch 5"});
    pictureStrip(app, d, a.table, kit::shellTexture(app, "\\data\\bilder\\hl_tische.bmp"), 0.54386f, 90);
    app.createElement(ekFrame, 30, 257, "Sonstiges", 570, 172, 0, 1);
    app.addLabel(ekLabel, 20, 275, "");
    // The card back and its picture strip.
    a.cardBack = kit::choiceList(app, 365, 196, 180, "HorList2");
    addNumbered(app, a.cardBack, "f_menue_rueckseitex");
    pictureStrip(app, d, a.cardBack, kit::shellTexture(app, "\\data\\bilder\\hl_karten.bmp"), 0.315789f, 92);
    app.addLabel(ekLabel, 37, 201, "Kartenbild");
    const bool englishDeck = game == gameid::kRomme || game == gameid::kGinRummy;
    a.cardFaces = kit::choiceList(app, 161, 206, 160, "HorList2",
                                  {"Französisch", englishDeck ? "Englisch" : "Deutsch"});
    app.addLabel(ekLabel, 20, 315, "Ausblenden");
    a.fading =
        kit::choiceList(app, 120, 320, 150, "HorList2", {"Nicht", "Dunkel", "Transparent", "Dunkel&Transp."});
    app.addLabel(ekLabel, 37, 341, "Kartengröße");
    a.cardSize = french ? kit::choiceList(app, 185, 346, 136, "HorList2", {"Klein", "Normal", "Groß"})
                        : kit::choiceList(app, 150, 346, 171, "HorList2", {"Klein", "Normal", "Groß"});
    app.addLabel(ekLabel, 37, 358, "Perspektive");
    a.view = kit::choiceList(app, 150, 363, 171, "HorList2", {"Von oben", "Seitlich"});
    app.createElement(ekFrame, 30, 64, "Karten", 570, 172, 0, 1);
    // The card speed shows the framework's level strip, small like the graphics dialog's levels.
    app.addLabel(ekLabel, 37, 107, "Geschwindigkeit");
    a.cardSpeed =
        kit::choiceList(app, 178, 112, 143, "HorList2",
                        {"Sehr langsam", "Langsam", "Normal", "Schnell", "Sehr schnell", "Blitzschnell"});
    {
        TOZKElement* el = app.element(d, a.cardSpeed);
        el->value = static_cast<int16_t>(-app.texDetail);
        el->height = 25;
        el->speed = 0.65f;
        el->thumbSize = 16;
    }
    app.addLabel(ekLabel, 37, 148, "Anzeigedauer");
    a.bubbleTime = kit::choiceList(app, german ? 161 : 181, 152, german ? 160 : 140, "HorList2",
                                   {"Minimal", "Sehr kurz", "Kurz", "Normal", "Lange", "Sehr lange"});
    // A first start plays at the middle pace: the first entries would fly the cards at a crawl and
    // take every seat's words away before they can be read. Saved options replace these.
    app.setTopIndex(d, a.cardSpeed, 3);
    app.setTopIndex(d, a.bubbleTime, 4);
    app.addLabel(ekLabel, 0, 0, "");
    app.addLabel(ekLabel, 37, 189, "Austeilen");
    a.dealing = kit::choiceList(app, german ? 161 : 181, 194, german ? 160 : 140, "HorList2",
                                {"Einzeln", "Alle auf einmal"});
    app.addLabel(ekLabel, 40, 270, "Richtung");
    a.direction = kit::choiceList(app, 130, 275, 150, "HorList2", {"Uhrzeigersinn", "Gegen Uhrzeigersinn"});
    app.addLabel(ekLabel, 0, 0, "");
    app.addLabel(ekLabel, 37, 384, "Sprachausgabe");
    a.speech = french ? kit::choiceList(app, 110, 387, 211, "HorList2",
                                        {"Ausgeschaltet", "Nur Kommentare", "Eingeschaltet"})
                      : kit::choiceList(app, 150, 387, 171, "HorList2",
                                        {"Ausgeschaltet", "Nur Kommentare", "Eingeschaltet"});
    a.helpHints = app.addLabel(ekCheckBox, 45, 304, "Hilfshinweise automatisch zeigen");
    // The room behind the table and its picture strip.
    a.background = kit::choiceList(app, 365, 387, 180, "HorList2");
    addNumbered(app, a.background, "f_menue_hintergrundx");
    pictureStrip(app, d, a.background, kit::shellTexture(app, "\\data\\bilder\\hl_raeume.bmp"), 0.482456f,
                 80);
    // Schafkopf's own card design, whatever game is current while the dialogs are built (they are
    // built once, before any game is chosen); its label follows the list and its children.
    a.cardFacesDoko = kit::choiceList(app, 161, 191, 160, "HorList2", {"Französisch", "Deutsch"});
    // Saved options from before the list existed leave it at the French cards.
    app.setTopIndex(d, a.cardFacesDoko, 1);
    app.addLabel(ekLabel, 37, 186, "Kartenbild");
    return d;
}

int32_t build_di_hilfe(TOZKApplication& app) {
    const int32_t d = kit::fullDialog(app, "Hilfe");
    Unit1::di_hilfe = d;
    app.shellDialogs.di_hilfe = d;
    {
        TOZKDialog& dl = app.diags.dialogs[d];
        dl.x = 25, dl.top = 10, dl.width = 747, dl.height = 580;
        dl.elements[1].y = 5;
    }
    HelpElements& h = hilfe;
    h.back = kit::textButton(app, 305, 505, 196, 45, "Zurück");
    for (const auto& [x, caption, label] :
         {std::tuple<int32_t, const char*, int32_t*>{199, "Hilfethemen", &h.topicsLabel},
          {529, "Suchen", &h.searchLabel}}) {
        const int32_t e = app.addLabel(ekLabel, x, 17, caption);
        app.element(d, e)->scale = 1.4f;
        app.element(d, e)->role = 31;
        *label = e;
    }
    h.topics = app.createElement(ekList, 75, 58, "Contentliste", 280, 130, 4, 1);
    // The search: page 1 asks for the term, page 2 shows the hits.
    h.searchEdit = app.createElement(ekEdit, 425, 98, "..", 210, 0, 28, 1);
    setPage(app, d, h.searchEdit, 1);
    h.searchButton = app.createElement(ekButton, 425, 143, "Suche starten", 165, 35, 0, 1);
    setPage(app, d, h.searchButton, 1);
    h.newSearch = app.createElement(ekButton, 515, 55, "Neue Suche", 155, 35, 0, 1);
    setPage(app, d, h.newSearch, 2);
    const int32_t termLabel = app.addLabel(ekLabel, 412, 63, "Suchbegriff:");
    setPage(app, d, termLabel, 1);
    const int32_t hitsLabel = app.addLabel(ekLabel, 412, 58, "Ergebnisse:");
    setPage(app, d, hitsLabel, 2);
    h.results = app.createElement(ekList, 425, 93, "Searchliste", 220, 90, 0, 1);
    setPage(app, d, h.results, 2);
    h.contentsTab = app.createElement(ekTabPage, 60, 70, "Inhalt/Suche", 330, 120, 275, 1);
    h.searchTab = app.createElement(ekTabPage, 410, 70, "Inhalt/Suche", 280, 120, 375, 1);
    app.element(d, h.searchTab)->visibleRows = 0;
    for (int32_t e : {h.results, h.searchEdit, h.searchButton, h.newSearch, termLabel, hitsLabel})
        app.linkElement(h.searchTab, e);
    // The help text, under the lists or over the whole page.
    h.textUnder = app.createElement(ekLongList, 62, 240, "highlight", 623, 250, 1, 1);
    h.textWhole = app.createElement(ekLongList, 62, 50, "highlight", 623, 430, 1, 1);
    return d;
}

int32_t build_di_speichern(TOZKApplication& app) {
    di_speichern = fileDialog(app, "Speichern", 147, true, speichern);
    return di_speichern;
}

int32_t build_di_laden(TOZKApplication& app) {
    di_laden = fileDialog(app, "Spiel laden", 180, false, laden);
    return di_laden;
}

int32_t build_di_spielliste(TOZKApplication& app) {
    const int32_t d = kit::fullDialog(app, "Spielliste");
    // Known before the lists exist: the score list's arrows sit beside its columns.
    Unit1::di_spielliste = d;
    app.shellDialogs.di_spielliste = d;
    app.diags.dialogs[d].keepOpen = 1;
    ScoreListElements& s = spielliste;
    s.button = kit::textButton(app, 242, 440, 196, 45, "Weiter");
    s.list = app.createElement(ekLongList, 20, 100, "Spielliste", 650, 225, 8, 1);
    for (int32_t n = 1; n <= 80; ++n)
        app._addstring(s.list, "Nr. " + std::to_string(n), 0);
    s.grid = app.createElement(ekLongList, 20, 325, "Spielliste", 650, 70, 8, 1);
    s.info1 = app.createElement(ekLabel, 16, 399, "", 600, 28, 0, 1);
    s.info2 = app.createElement(ekLabel, 16, 419, "", 600, 28, 0, 1);
    app.shellDialogs.scoreListElement = s.list;
    central::ScoreDialogElements score;
    score.dialog = d;
    score.scoreList = s.list;
    score.detailGrid = s.grid;
    score.infoLine = s.info1;
    score.closeButton = s.button;
    central::setScoreDialogElements(score);
    return d;
}

int32_t build_di_credits(TOZKApplication& app) {
    const int32_t d = kit::fullDialog(app, " ");
    di_credits = d;
    {
        TOZKDialog& dl = app.diags.dialogs[d];
        dl.x = static_cast<int16_t>(dl.x + 50);
        dl.width = static_cast<int16_t>(dl.width - 100);
    }
    kit::textButton(app, 230 - (196 - 140) / 2 - 17, 445, 196, 45, "Zurück");
    creditsList = app.createElement(ekMarquee, 100, 0, "Credits", 350, 460, 5, 1);
    tavoshare::fillCredits(app, tavoshare::productNumber(), creditsList);
    logo(app, d, 110, 393, 100, 45, "\\data\\bilder\\logo3.bmp");
    creditsPublisherLink = logo(app, d, 210, 385, 130, 62, "\\data\\bilder\\logo1.jpg");
    creditsDeveloperLink = logo(app, d, 370, 390, 85, 52, "\\data\\bilder\\logo2.jpg");
    return d;
}

void resetScreens() {
    di_anzeige = di_speichern = di_laden = di_credits = 0;
    Unit1::di_hilfe = Unit1::di_spielliste = 0;
    anzeige = DisplayElements();
    hilfe = HelpElements();
    speichern = laden = FileElements();
    spielliste = ScoreListElements();
    creditsList = creditsPublisherLink = creditsDeveloperLink = 0;
    central::setScoreDialogElements(central::ScoreDialogElements());
}

}  // namespace catalog
