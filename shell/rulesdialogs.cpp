// The rules dialogs' frame and tab pages and the product game's rules dialog.
#include "shell/rulesdialogs.h"

#include <string>
#include <vector>

#include "controller/central.h"
#include "controller/shellseam.h"
#include "core/base/appseam.h"
#include "core/base/gameid.h"
#include "core/base/netseam.h"
#include "core/base/textseam.h"
#include "core/cards/gtool.h"
#include "core/cards/skat_1.h"
#include "framework/ozkframework.h"
#include "games/drawdiscard/zibzib.h"
#include "games/gameoptions.h"
#include "net/netrules.h"
#include "net/netz.h"
#include "shell/catalog/catalog.h"
#include "shell/ownplayer.h"

namespace rulesdialogs {

ZibZibElements zz;
ArrRange<TabElements, 0, 18> tabs = {};
ArrRange<int32_t, 0, 18> rulesPreset1 = {}, rulesPreset2 = {};

namespace {

TOZKFramework* installedApp = nullptr;

// Moves an element and every element linked to it by the same offset.
void moveWithChildren(TOZKFramework& app, int32_t d, int32_t e, int32_t x, int32_t y) {
    TOZKElement* el = app.element(d, e);
    if (!el) return;
    const int32_t dx = x - el->x, dy = y - el->y;
    el->x = static_cast<int16_t>(x);
    el->y = static_cast<int16_t>(y);
    for (int32_t k = 1; k <= el->linkCount; ++k) {
        TOZKElement* ch = app.isElement(d, el->links[k]) ? app.element(d, el->links[k]) : nullptr;
        if (!ch) continue;
        ch->x = static_cast<int16_t>(ch->x + dx);
        ch->y = static_cast<int16_t>(ch->y + dy);
    }
}

bool isButtonOrCheck(const TOZKElement& el) {
    return el.kind == ekButton || el.kind == ekCheckBox;
}

bool hasPlayerCountList(int32_t t) {
    return t == gameid::kZibZib || t == gameid::kSchwimmen || t == gameid::kRomme || t == gameid::kCanasta ||
           t == gameid::kPoker || t == gameid::kSiebzehnUndVier || t == gameid::kGoFish ||
           t == gameid::kOldMaid;
}

// The options a game keeps on its third page: Doppelkopf's extra points, Canasta's scoring, each
// with the second reset button that restores them.
bool onThirdPage(int32_t t, int32_t e) {
    if (t == gameid::kDoppelkopf) return (e >= 22 && e <= 34) || (e != 0 && e == rulesPreset2[t]);
    if (t == gameid::kCanasta) return (e >= 44 && e <= 61) || (e != 0 && e == rulesPreset2[t]);
    return false;
}

bool french() {
    return textseam::language() == "fr";
}

}  // namespace

int32_t getRundenElem(int32_t t) {
    switch (t) {
        case gameid::kZibZib:
        case gameid::kRomme:
            return 25;
        case gameid::kSchwimmen:
            return 15;
        case gameid::kCanasta:
            return 21;
        case gameid::kDoppelkopf:
            return 11;
        case gameid::kSchafkopf:
            return 10;
        case gameid::kBlackjack:
            return 38;
        case gameid::kSiebzehnUndVier:
            return 37;
        case gameid::kSkat:
        case gameid::kPoker:
            return 0;
        default:
            return 5;
    }
}

int32_t getPunkteElem(int32_t t) {
    switch (t) {
        case gameid::kZibZib:
        case gameid::kRomme:
            return 30;
        case gameid::kSchwimmen:
            return 20;
        case gameid::kCanasta:
            return 26;
        case gameid::kDoppelkopf:
            return 16;
        case gameid::kSchafkopf:
            return 15;
        case gameid::kSkat:
        case gameid::kPoker:
        case gameid::kBlackjack:
        case gameid::kSiebzehnUndVier:
            return 0;
        default:
            return 10;
    }
}

std::string titleOr(TOZKFramework& app, const std::string& key, const std::string& fallback) {
    std::string text = app.getFragment(key).substr(0, 50);
    return text.empty() ? fallback : text;
}

int32_t beginRulesDialog(TOZKFramework& app, const std::string& caption, const std::string& startCaption) {
    const int32_t d = app.createDialogOfKind(1, caption);
    app.setDialogStyle(d, 10, "menu2.jpg", 1.8f, 0);
    app.setCurrentDialog(d);
    app.addButton(ekText, 365, 460, 120, 40, 8, startCaption, "", 0, 0, 0, 0, 1.0f);
    return d;
}

int32_t choiceList(TOZKFramework& app, int32_t x, int32_t y, int32_t w, const std::string& style,
                   const std::vector<std::string>& entries, int32_t h) {
    const int32_t e = app.createElement(ekHorList, x, y, style, w, h, 0.02f, 1.0f);
    for (const std::string& entry : entries)
        app._addstring(e, entry, 0);
    return e;
}

int32_t optionGroup(TOZKFramework& app, int32_t x, int32_t y, const std::string& caption,
                    std::initializer_list<int32_t> members) {
    const int32_t g = app.addLabel(ekPlaceholder, x, y, caption);
    for (int32_t m : members)
        app.linkElement(g, m);
    return g;
}

void setPage(TOZKFramework& app, int32_t d, int32_t e, int32_t page) {
    if (TOZKElement* el = app.element(d, e)) el->page = static_cast<int16_t>(page);
}

int32_t addPageFrame(TOZKFramework& app, int32_t tab, int32_t x, int32_t y, int32_t w, int32_t h,
                     const std::string& caption, int32_t page) {
    const int32_t f = app.createElement(ekFrame, x, y, caption, w, h, 0, 1.0f);
    app.linkElement(tab, f);
    setPage(app, app.creationDialog, f, page);
    return f;
}

// --- Tab pages ------------------------------------------------------------------------------------

int32_t playerFrameHeight(int32_t t) {
    return t == gameid::kCanasta ? 209 : (t == gameid::kSkat || t == gameid::kWar) ? 140 : 180;
}

int32_t maketabcon(TOZKFramework& app, int32_t d, int32_t t) {
    TabElements& tab = tabs[t];
    TOZKDialog* dialog = app.dialog(d);
    if (!dialog) return 0;
    const int32_t n = dialog->count;
    // 2. The tab element.
    const int32_t T = app.createElement(ekTabPage, 35, 100, "Allgemein/Regeln", 570, 345, 240.0f, 1.0f);
    const bool canasta = t == gameid::kCanasta;
    bool movedLimits = false, general = false;

    // 3. and 4. Every option onto its page.
    const int32_t rounds = getRundenElem(t), points = getPunkteElem(t);
    for (int32_t i = 3; i <= n; ++i) {
        if (t == gameid::kSkat && i <= 5) continue;
        TOZKElement* el = app.element(d, i);
        if (!el) continue;
        const bool roundsList = rounds != 0 && i == rounds;
        const bool roundsLabel = rounds != 0 && i == rounds - 1;
        const bool pointsList = points != 0 && i == points;
        const bool pointsLabel = points != 0 && i == points - 1;
        const bool isGeneral = (t == gameid::kPoker && i >= 24) ||
                               (t == gameid::kSkat && ((i >= 6 && i <= 12) || (i >= 19 && i <= 20)));
        const bool partnership = canasta && i == 40;
        if (roundsList) tab.roundsList = i;
        if (roundsLabel) tab.roundsLabel = i;
        if (pointsList) tab.pointsList = i;
        if (pointsLabel) tab.pointsLabel = i;
        if (isGeneral) general = true;
        if (isGeneral || partnership) {
            if (el->owner != 0) continue;
            if (isButtonOrCheck(*el)) el->value = -1;
            el->page = 1;
            app.linkElement(T, i);
            continue;
        }
        if (roundsList || roundsLabel || pointsList || pointsLabel) {
            const bool list = roundsList || pointsList;
            int32_t x = list ? 270 : 120;
            if (!list && cg.gameType == gameid::kCanasta) x = 100;
            const int32_t y = (roundsList || roundsLabel ? 355 : 397) + (canasta ? 25 : 0);
            moveWithChildren(app, d, i, x, y);
            el = app.element(d, i);
            el->page = 1;
            app.linkElement(T, i);
            movedLimits = true;
            continue;
        }
        if (el->owner != 0) {
            const int32_t p = el->owner;
            if (TOZKElement* owner = app.element(d, p); owner && isButtonOrCheck(*el)) {
                owner->page = onThirdPage(t, p) ? 3 : 2;
                app.addLink(T, p);
            }
            continue;
        }
        if (isButtonOrCheck(*el)) el->value = -1;
        el->page = onThirdPage(t, i) ? 3 : 2;
        app.linkElement(T, i);
    }

    // 5. The common block.
    const int32_t firstCommon = app.dialog(d)->count + 1;
    int32_t x0 = canasta ? 70 : 100, y0 = 92;
    app.addLabel(ekLabel, x0 - 20, y0 + 70, "Name");
    tab.nameEdit = app.createElement(ekEdit, x0 + 118, y0 + 74, "Name", 163, 0, 24.0f, 1.0f);
    const bool war = t == gameid::kWar;
    app.addLabel(ekLabel, x0 - 20, war ? y0 - 896 : y0 + 114, "Schwierigkeit");
    tab.difficultyList = choiceList(app, war ? x0 + 130 : x0 + 110, war ? y0 - 892 : y0 + 118, 140,
                                    "HorList2", {"Anfänger", "Normal", "Profi"}, 22);
    if (t == gameid::kBlackjack) {
        app.addLabel(ekLabel, x0 - 20, y0 + 156, "Spielerzahl");
        if (textseam::isEnglish())
            tab.playerCountList =
                choiceList(app, x0 + 110, y0 + 161, 140, "HorList2",
                           {"1 Spieler1", "2 Spieler2", "3 Spieler2", "4 Spieler2", "5 Spieler2"}, 22);
        else
            tab.playerCountList =
                choiceList(app, x0 + 110, y0 + 161, 140, "HorList2",
                           {"1 Spieler1", "2 Spieler", "3 Spieler", "4 Spieler", "5 Spieler"}, 22);
    } else if (hasPlayerCountList(t)) {
        app.addLabel(ekLabel, x0 - 20, y0 + 153, "Spielerzahl");
        tab.playerCountList =
            app.createElement(ekHorList, x0 + 110, y0 + 158, "HorList2", 140, 22, 0.02f, 1.0f);
        for (int32_t k = 2; k <= 6; ++k)
            app._addstring(tab.playerCountList, std::to_string(k) + " " + app.getFragment("*Spieler2"), 0);
    }
    x0 += 40;
    y0 -= 15;
    tab.genderList = app.createElement(ekHorList, x0 + 280, y0 + 85, "HorList3", 56, 20, 0.02f, 1.0f);
    app._addstring(tab.genderList, std::string(1, '\x07'), 0);
    app._addstring(tab.genderList, std::string(1, '\x06'), 0);
    if (canasta) x0 += 30;
    app.createElement(ekFrame, x0 - 80, y0 + 36, "Spieler", 520, playerFrameHeight(t), 0, 1.0f);
    if (movedLimits) {
        const int32_t h = t == gameid::kBlackjack ? 82 : canasta ? 112 : 120;
        app.createElement(ekFrame, x0 - 80, y0 + 233 + (canasta ? 25 : 0), "Spieldauer", 520, h, 0, 1.0f);
    } else if (t == gameid::kSkat) {
        app.createElement(ekFrame, x0 - 65, y0 + 167, "Spieldauer", 520, 172, 0, 1.0f);
    }
    if (general && t != gameid::kSkat)
        app.createElement(ekFrame, x0 - 65, y0 + 210, "Optionen", 490, 150, 0, 1.0f);

    // 6. The common block on page 1.
    for (int32_t e = firstCommon; e <= app.dialog(d)->count; ++e) {
        TOZKElement* el = app.element(d, e);
        if (!el || el->owner != 0) continue;
        el->page = 1;
        app.linkElement(T, e);
    }

    // 7. The buttons, on every page.
    auto button = [&](int32_t x, int32_t y, int32_t w, const char* caption) {
        return app.addButton(ekText, x, y, w, 40, 8, caption, "", 45, 40, 20, 5, 1.3f);
    };
    tab.closeButton = button(195, 460, 120, "Zurück");
    tab.tabGeneral = button(125, 64, 110, "Allgemein");
    tab.tabRules = button(281, 64, 100, "Regeln");
    if (canasta) tab.tabExtra = button(426, 64, 132, "Abrechnung");
    if (t == gameid::kDoppelkopf) tab.tabExtra = button(426, 64, 132, "Extra");
    tab.tabPlayers = button(426, 64, 132, "Mitspieler");

    // 8.
    tab.tabControl = T;
    return T;
}

// --- The product game's dialog --------------------------------------------------------------------

int32_t buildZibZibRules(TOZKFramework& app) {
    const int32_t d = beginRulesDialog(app, titleOr(app, "f_einzelspiel", "Einzelspiel"), "Starten");
    zz = ZibZibElements();
    zz.dialog = d;
    // The shorter English caption leaves room for the wider option lists.
    rulesPreset1[gameid::kZibZib] =
        textseam::isEnglish()
            ? app.addButton(ekText, 510, 400, 81, 45, 8, "Standardregeln", "", 0, 0, 0, 0, 1.0f)
            : app.addButton(ekText, 420, 400, 166, 45, 8, "Standardregeln", "", 0, 0, 0, 0, 1.0f);
    // The French words are longer: their lists move right or narrow.
    const bool fr = french();

    // 4. The options, in the order of their numbers.
    app.addLabel(ekLabel, 42, 115, "Kartengeber");
    zz.dealer =
        choiceList(app, 145, 120, 140, "HorList2",
                   {"Zufall", "Spieler 1", "Spieler 2", "Spieler 3", "Spieler 4", "Spieler 5", "Spieler 6"});
    app.addLabel(ekLabel, 42, 150, "Kartenblatt");
    zz.decks =
        choiceList(app, fr ? 175 : 145, 155, fr ? 110 : 140, "HorList2", {"1 Kartensatz", "2 Kartensätze"});
    app.addLabel(ekLabel, fr ? 310 : 315, 115, "Startkarten");
    zz.startCards = choiceList(app, fr ? 445 : 435, 120, fr ? 108 : 105, "HorList2",
                               {"3 Karten", "4 Karten", "5 Karten", "6 Karten", "7 Karten"});
    app.addLabel(ekLabel, fr ? 310 : 315, 150, "Punktewertung");
    zz.scoring = choiceList(app, fr ? 445 : 435, 155, fr ? 108 : 105, "HorList2", {"Positiv", "Negativ"});
    zz.roundsBox = app.addLabel(ekCheckBox, 42, 255, "Spielrunden");
    zz.rounds = choiceList(app, 145, 260, 140, "HorList2",
                           {"1 Spiel", "2 Spiele", "3 Spiele", "6 Spiele", "9 Spiele", "10 Spiele",
                            "12 Spiele", "15 Spiele", "18 Spiele", "20 Spiele", "25 Spiele", "30 Spiele",
                            "36 Spiele", "50 Spiele", "100 Spiele", "Keine Grenze"});
    zz.pointsBox = app.addLabel(ekCheckBox, 10, 290, "Bis Punktzahl");
    zz.points = choiceList(app, 120, 295, 140, "HorList2",
                           {"50 Punkte", "100 Punkte", "150 Punkte", "200 Punkte", "250 Punkte", "300 Punkte",
                            "400 Punkte", "500 Punkte", "600 Punkte", "800 Punkte", "1000 Punkte",
                            "1200 Punkte", "1500 Punkte", "2000 Punkte", "Keine Grenze"});
    // The five function lists get their entries from the display settings.
    app.addLabel(ekLabel, 335, 189, "Karte \"2 Ziehen\"");
    zz.functionLists[1] = app.createElement(ekHorList, 473, 194, "HorList3", 78, 20, 0.02f, 1.0f);
    app.addLabel(ekLabel, 335, 224, "Karte \"Aussetzen\"");
    zz.functionLists[2] = app.createElement(ekHorList, 473, 229, "HorList3", 78, 20, 0.02f, 1.0f);
    app.addLabel(ekLabel, 42, 189, "Karte \"Richtungswechsel\"");
    zz.functionLists[4] = app.createElement(ekHorList, 230, 194, "HorList3", 78, 20, 0.02f, 1.0f);
    app.addLabel(ekLabel, 42, 224, "Karte \"Nochmal ablegen\"");
    zz.functionLists[5] = app.createElement(ekHorList, 230, 229, "HorList3", 78, 20, 0.02f, 1.0f);
    app.addLabel(ekLabel, 42, 259, "Karte \"Farbe wählen\"");
    zz.functionLists[3] = app.createElement(ekHorList, 230, 264, "HorList3", 78, 20, 0.02f, 1.0f);
    const int32_t stackLabel1 = app.addLabel(ekLabel, 42, 293, "Mehrere \"2 Ziehen\"-Karten übereinander");
    zz.stackDrawTwo =
        choiceList(app, 350, 298, 200, "HorList2", {"Nur 2 Karten ziehen", "4,6 usw. Karten ziehen"});
    const int32_t stackLabel2 = app.addLabel(ekLabel, 42, 326, "Mehrere \"Aussetzen\"-Karten übereinander");
    zz.stackSkip = choiceList(app, 350, 333, 200, "HorList2", {"Nur einer setzt aus", "Mehrere setzen aus"});
    for (int32_t label : {stackLabel1, stackLabel2})
        if (TOZKElement* el = app.element(d, label)) el->scale = 0.95f;
    for (int32_t list : {zz.stackDrawTwo, zz.stackSkip})
        if (TOZKElement* text = app.element(d, list + 3)) text->scale = 0.93f;
    zz.jackOnJack = app.addLabel(ekCheckBox, 49, 421, "Bube darf auf Bube gelegt werden");
    app.addLabel(ekLabel, 42, 403, "");
    zz.sortOrder = choiceList(app, 423, 233, 112, "HorList2", {"Kartenfarbe", "Kartenwert"});
    zz.reshuffle = app.addLabel(ekCheckBox, 49, 392, "Bei leerem Stapel neu mischen");
    zz.callDuty =
        app.addLabel(ekCheckBox, 49, 364, "Wer die letzte Karte nicht ankündigt, muss 2 Karten ziehen");

    // 5. The tab pages, then the sort frame on page 3 (the list's text child stays on page 0).
    const int32_t T = maketabcon(app, d, gameid::kZibZib);
    for (int32_t e : {zz.sortOrder, zz.sortOrder + 1, zz.sortOrder + 2})
        setPage(app, d, e, 3);
    setPage(app, d, zz.sortOrder + 3, 0);
    zz.sortFrame = addPageFrame(app, T, 422, 190, 160, 85, "Sortieren nach", 3);
    app.shellDialogs.dia_regeln0 = d;
    return d;
}

void makeDoviSettings(TOZKFramework& app) {
    const int32_t d = zz.dialog;
    if (!app.isDialog(d)) return;
    struct Row {
        int32_t list;  // index into functionLists (1..5 = functions 31..35), 0 none
        int32_t rank;  // the standard rank entry, 0 none
    };
    // Suit wish, reverse, skip, play again, draw two, joker (its box stands over the draw-two label).
    const Row rows[6] = {{3, 4}, {4, 5}, {2, 6}, {5, 8}, {1, 7}, {1, 0}};
    app.setCurrentDialog(d);
    for (int32_t i = 0; i < 6; ++i) {
        const int32_t list = zz.functionLists[rows[i].list];
        const int32_t label = list - 1;
        if (rows[i].rank != 0) {
            app.setTopIndex(d, list, rows[i].rank);
            setPage(app, d, list, 3);
            setPage(app, d, label, 3);
        }
        const TOZKElement* l = app.element(d, label);
        if (!l) continue;
        const int32_t box = app.addLabel(ekCheckBox, l->x + 8, l->y + 4, app.getCaption(d, label, 0));
        zz.deckBoxes[i + 1] = box;
        if (rows[i].rank != 0) app.setElementVisible(d, list, 1);
        setPage(app, d, box, 2);
        app.linkElement(tabs[gameid::kZibZib].tabControl, box);
        if (TOZKElement* b = app.element(d, box)) b->value = -1;
    }
    if (TOZKElement* joker = app.element(d, zz.deckBoxes[6])) joker->y = static_cast<int16_t>(joker->y + 68);
    app.setCaption(d, zz.deckBoxes[6], "Karte \"Twist\"", 0);
}

void fillRankChoiceList(TOZKFramework& app, int32_t e) {
    for (int32_t rank = 1; rank <= 8; ++rank)
        app._addstring(e, gtool::rankName(skat_1::makeCard(rank, 1)), 0);
    app._addstring(e, app.getFragment("*Keine"), 0);
}

void fillRankChoiceLists(TOZKFramework& app) {
    const int32_t d = zz.dialog;
    if (!app.isDialog(d)) return;
    app.setCurrentDialog(d);
    for (int32_t f = 1; f <= 5; ++f) {
        // The chosen entry is kept as it stands: an empty list would clamp it when asked.
        const TOZKElement* el = app.element(d, zz.functionLists[f]);
        const int32_t top = el ? el->TopIndex : 0;
        app.resetList(d, zz.functionLists[f], 0);
        fillRankChoiceList(app, zz.functionLists[f]);
        app.setTopIndex(d, zz.functionLists[f], top);
    }
}

// --- Reading and changes ----------------------------------------------------------------------------

namespace {

zibzib::DialogValues valuesOf(TOZKFramework& app, int32_t d) {
    zibzib::DialogValues v;
    v.dealer = app.getTopIndex(d, zz.dealer);
    v.decks = app.getTopIndex(d, zz.decks);
    v.playerCount = app.getTopIndex(d, tabs[gameid::kZibZib].playerCountList);
    v.startCards = app.getTopIndex(d, zz.startCards);
    v.scoring = app.getTopIndex(d, zz.scoring);
    v.stackDrawTwo = app.getTopIndex(d, zz.stackDrawTwo);
    v.stackSkip = app.getTopIndex(d, zz.stackSkip);
    v.sortOrder = app.getTopIndex(d, zz.sortOrder);
    v.jackOnJack = app.isChecked(d, zz.jackOnJack) != 0;
    v.reshuffle = app.isChecked(d, zz.reshuffle) != 0;
    v.callDuty = app.isChecked(d, zz.callDuty) != 0;
    v.roundsText = app.getSelectedText(d, zz.rounds);
    v.pointsText = app.getSelectedText(d, zz.points);
    for (int32_t f = 1; f <= 5; ++f)
        v.functionEntries[f] = app.getTopIndex(d, zz.functionLists[f]);
    for (int32_t i = 1; i <= 6; ++i)
        v.deckBoxes[i] = app.isChecked(d, zz.deckBoxes[i]) ? 1 : 0;
    return v;
}

// The network copy: its elements carry the single-player dialog's numbers.
int32_t networkDialog() {
    return installedApp ? installedApp->shellDialogs.di_zzRegeln : 0;
}

bool inSession() {
    return netseam::isNetworkGame() && installedApp && installedApp->isDialog(networkDialog());
}

void readZibZib() {
    if (!installedApp) return;
    TOZKFramework& app = *installedApp;
    if (inSession()) {
        // The host's function cards are those it chose for its own games (35, 31, 32, 34, 33).
        const int32_t net = networkDialog();
        if (netseam::session()->isActingHost() && app.isDialog(zz.dialog))
            for (int32_t f : {5, 1, 2, 4, 3})
                app.setTopIndex(net, zz.functionLists[f], app.getTopIndex(zz.dialog, zz.functionLists[f]));
        zibzib::readOptionsFrom(valuesOf(app, net));
        return;
    }
    if (app.isDialog(zz.dialog)) zibzib::readOptionsFrom(valuesOf(app, zz.dialog));
}

// The network copy of the dialog, once the catalogue has made it.
void writeNetworkCopy(const zibzib::DialogValues& values) {
    if (installedApp && installedApp->isDialog(installedApp->shellDialogs.di_zzRegeln))
        writeZibZib(*installedApp, installedApp->shellDialogs.di_zzRegeln, values);
}

// A seat's chosen picture; random while its list is not built. The player's own is that of the
// dialog the game is started from, the quick start's too.
int32_t seatPicture(int32_t seat) {
    if (!installedApp || seat < 1 || seat > 6) return 10;
    if (seat == 1) return ownplayer::chosenPicture(*installedApp);
    const int32_t list = zz.seatPictureLists[seat];
    if (list == 0 || !installedApp->isElement(zz.dialog, list)) return 10;
    return installedApp->getTopIndex(zz.dialog, list);
}

// The change handler: the single-player dialog, then in a session the network copy.
void zibzibChangedIn(TOZKFramework& app, int32_t d, int32_t element, bool up, bool network) {
    // 1. The sort order at once.
    zibzib::setSortByRank(app.getTopIndex(d, zz.sortOrder) == 2);
    // 2. The dealer within the player count (in a session the session's).
    const int32_t countList = tabs[gameid::kZibZib].playerCountList;
    if (element == zz.dealer || element == countList) {
        int32_t players = app.getTopIndex(d, countList) + 1;
        if (network && netz::session() && netz::session()->currentRules.players >= 2)
            players = netz::session()->currentRules.players;
        app.setTopIndex(d, zz.dealer, zibzib::dealerEntryAfterChange(app.getTopIndex(d, zz.dealer), players, up));
    }
    // 3. The bound ranks stay distinct.
    for (int32_t f = 1; f <= 5; ++f) {
        if (element != zz.functionLists[f]) continue;
        Arr1<int32_t, 5> entries;
        for (int32_t g = 1; g <= 5; ++g)
            entries[g] = app.getTopIndex(d, zz.functionLists[g]);
        app.setTopIndex(d, element, zibzib::functionEntryAfterChange(entries, f - 1, up));
    }
    // 4. Jack on jack: its caption, and offered only before a network game its host may shape,
    //    unless the room locks the option.
    app.setCaption(d, zz.jackOnJack, app.getFragment("f_zibziboption2"), 0);
    const bool wishUnbound = app.getTopIndex(d, zz.functionLists[3]) == 9;
    const bool host = netseam::isNetworkGame() && netseam::session()->isActingHost();
    const bool locked = netgame::roomDisablesOption(4);
    app.setElementEnabled(d, zz.jackOnJack, !wishUnbound && gameMode == 0 && host && !locked ? 1 : 0);
}

void zibzibChanged(int32_t element, int32_t direction) {
    TOZKFramework* app = installedApp;
    if (!app || !app->isDialog(zz.dialog)) return;
    const bool up = direction > 0;
    zibzibChangedIn(*app, zz.dialog, element, up, false);
    if (inSession()) zibzibChangedIn(*app, networkDialog(), element, up, true);
    // 5. The options are read.
    readZibZib();
    // 6. The seats' picture lists follow the player count and each other's choices.
    if (gameMode == 0 && cg.gameType == gameid::kZibZib) refillSeatPictureLists(*app);
}

}  // namespace

void writeZibZib(TOZKFramework& app, int32_t d, const zibzib::DialogValues& v) {
    if (!app.isDialog(d)) return;
    auto setEntry = [&](int32_t e, int32_t entry) {
        const TOZKElement* el = app.element(d, e);
        if (!el) return;
        app.setTopIndex(d, e, entry >= 1 && entry <= el->Stringscount ? entry : el->Stringscount);
    };
    auto setBox = [&](int32_t e, bool on) {
        if (app.isElement(d, e)) app.setChecked(d, e, on ? 1 : 0);
    };
    for (int32_t f = 1; f <= 5; ++f)
        setEntry(zz.functionLists[f],
                 v.functionEntries[f] >= 1 && v.functionEntries[f] <= 8 ? v.functionEntries[f] : 0);
    setEntry(zz.dealer, v.dealer);
    setEntry(zz.decks, v.decks);
    setEntry(tabs[gameid::kZibZib].playerCountList, v.playerCount);
    setEntry(zz.startCards, v.startCards);
    setEntry(zz.scoring, v.scoring);
    setBox(zz.jackOnJack, v.jackOnJack);
    setEntry(zz.stackDrawTwo, v.stackDrawTwo);
    setEntry(zz.stackSkip, v.stackSkip);
    setEntry(zz.sortOrder, v.sortOrder);
    setBox(zz.reshuffle, v.reshuffle);
    setBox(zz.callDuty, v.callDuty);
    if (v.hasDeckBoxes)
        for (int32_t i = 1; i <= 6; ++i)
            setBox(zz.deckBoxes[i], v.deckBoxes[i] != 0);
}

void refillSeatPictureLists(TOZKFramework& app) {
    const int32_t d = zz.dialog;
    if (!app.isDialog(d)) return;
    const int32_t players = app.getTopIndex(d, tabs[gameid::kZibZib].playerCountList) + 1;
    Arr1<int32_t, 6> chosen = {};
    for (int32_t s = 1; s <= 6; ++s)
        chosen[s] =
            app.isElement(d, zz.seatPictureLists[s]) ? app.getTopIndex(d, zz.seatPictureLists[s]) : 10;
    app.setCurrentDialog(d);
    for (int32_t s = 1; s <= 6; ++s) {
        const int32_t list = zz.seatPictureLists[s];
        if (list == 0 || !app.isElement(d, list)) continue;
        if (s >= 2) {
            // A seat beyond the count goes whole: picture, name and arrows.
            const uint8_t shown = s <= players ? 1 : 0;
            app.setElementEnabled(d, list, shown);
            app.setChildrenEnabled(d, list, shown);
            app.setElementVisible(d, list, shown);
            app.setChildrenVisible(d, list, shown);
        }
        const Arr1<std::string, 10> names = zibzib::seatPictureNames(chosen, s);
        app.resetList(d, list, 0);
        for (int32_t p = 1; p <= 10; ++p)
            app._addstring(list, names[p], 0);
        app.setTopIndex(d, list, chosen[s]);
    }
}

void installZibZib(TOZKFramework& app) {
    installedApp = &app;
    gameoptions::setReader(gameid::kZibZib, readZibZib);
    zibzib::setOptionsWriter(writeNetworkCopy);
    zibzib::setPictureChoice(seatPicture);
    gameoptions::setHandler(gameid::kZibZib, zibzibChanged);
}

int32_t chosenStrength(TOZKFramework& app, int32_t game) {
    constexpr int32_t kNormal = 2;
    if (game < 0 || game > 17) return kNormal;
    const int32_t d = catalog::dia_regeln[game], list = tabs[game].difficultyList;
    if (!app.isDialog(d) || list == 0 || !app.isElement(d, list)) return kNormal;
    const int32_t chosen = app.getTopIndex(d, list);
    return chosen >= 1 && chosen <= 3 ? chosen : kNormal;
}

void installStrengthChoice(TOZKFramework& app) {
    installedApp = &app;
    shellseam::Services services = shellseam::services();
    // The list holds one strength for all the computer seats of the game.
    services.strengthChoice = [](int32_t game, int32_t) {
        return installedApp ? chosenStrength(*installedApp, game) : 2;
    };
    shellseam::setServices(services);
}

void reset() {
    zz = ZibZibElements();
    tabs = {};
    rulesPreset1 = {};
    rulesPreset2 = {};
    installedApp = nullptr;
    gameoptions::setReader(gameid::kZibZib, nullptr);
    zibzib::setOptionsWriter(nullptr);
    zibzib::setPictureChoice(nullptr);
    gameoptions::setHandler(gameid::kZibZib, nullptr);
}

void chooseLimit(TOZKFramework& app, int32_t d, int32_t e, int32_t limit) {
    const TOZKElement* el = app.element(d, e);
    if (!el) return;
    for (int32_t n = 1; n <= el->Stringscount; ++n)
        if (zibzib::limitFromText(app.getListEntry(d, e, n)) == limit) {
            app.setTopIndex(d, e, n);
            return;
        }
}

}  // namespace rulesdialogs
