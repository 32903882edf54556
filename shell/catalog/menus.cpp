#include "shell/catalog/menus.h"

#include <algorithm>
#include <string>
#include <vector>

#include "controller/central.h"
#include "core/base/gameid.h"
#include "core/table/gameentry.h"
#include "core/table/tableview_portraits.h"
#include "framework/ozkapp.h"
#include "framework/ozkint.h"
#include "shell/Unit1.h"
#include "shell/catalog/catalog.h"
#include "shell/catalog/elementkit.h"
#include "shell/catalog/language.h"
#include "shell/rulesdialogs.h"

namespace catalog {

namespace {

// A menu dialog: the framework's menu preset with its back button first.
int32_t menuDialog(TOZKApplication& app, const std::string& caption, const std::string& back = "Zurück") {
    const int32_t d = app.createDialogOfKind(3, caption);
    app.setCurrentDialog(d);
    menuButton(app, 360, back);
    return d;
}

void menuRows(TOZKApplication& app, std::initializer_list<std::pair<int32_t, std::string>> rows) {
    for (const auto& [y, caption] : rows)
        menuButton(app, y, caption);
}

// The two empty headlines of the menus shown over a game.
void headlines(TOZKApplication& app) {
    app.createElement(ekLabel, 0, -34, "", 200, 32, 1.0f, 1.9f);
    app.createElement(ekLabel, 0, 41, "", 200, 32, 1.0f, 1.14f);
}

// A corner-bar button with its hint.
int32_t cornerButton(TOZKApplication& app, int32_t x, int32_t y, uint8_t role, const std::string& caption,
                     const std::string& hint, int32_t slot) {
    const int32_t e = app.addTextElement(ekText, x, y, 0, 0, role, caption);
    app.setSecondTextWithSlot(app.creationDialog, e, hint, slot);
    return e;
}

// A full screen of the menus: a picture background and the big title.
int32_t screenDialog(TOZKApplication& app, const std::string& caption) {
    const int32_t d = app.createDialog(150, 100, 500, 400, 1, caption, 0, 10, "", 2.0f);
    app.setDialogStyle(d, 10, "menu2.jpg", 1.8f, 0);
    app.setCurrentDialog(d);
    return d;
}

// A choice list that shows a picture strip (negative value) with its text above the list.
void pictureStrip(TOZKApplication& app, int32_t d, int32_t list, int32_t strip, int32_t textHeight,
                  int32_t thumbSize) {
    TOZKElement* el = app.element(d, list);
    if (!el) return;
    el->value = ozkint::to16(-strip);
    el->thumbSize = ozkint::to16(thumbSize);
    el->speed = 0.54386f;
    if (TOZKElement* text = app.element(d, list + 3)) {
        text->y = ozkint::to16(el->y - 100);
        text->height = ozkint::to16(textHeight);
    }
}

// A choice list of the ten portraits, each under its default name.
int32_t portraitList(TOZKApplication& app, int32_t x, int32_t y) {
    const int32_t list = app.createElement(ekHorList, x, y, "HorList2", 130, 20, 0.02f, 1.0f);
    for (int32_t k = 1; k <= 10; ++k) {
        std::string name;
        tableview::defaultPlayerName(k, 0, name);
        app._addstring(list, name, 0);
    }
    return list;
}

}  // namespace

int32_t menuButton(TOZKApplication& app, int32_t y, const std::string& caption) {
    return app.addButton(ekText, menuX, y, menuWidth, menuHeight, erMenuText, caption, "", 45, 40, 20, 5,
                         1.3f);
}

int32_t build_di_cornerbar(TOZKApplication& app) {
    const int32_t d = app.firstPanel;
    di_cornerbar = d;
    if (!app.isDialog(d)) return 0;
    app.setCurrentDialog(d);
    const int32_t exitButton = cornerButton(app, 767, 3, 0, "", app.getFragment("f_label_exitbtn"), 4);
    app.setElementShown(d, exitButton, 0);
    // Between games the button ends the program; the game mode turns it into the menu button.
    if (TOZKElement* el = app.element(d, exitButton)) el->value = acClose;
    const int32_t help = cornerButton(app, 767, 163, erBigIcon, "?", app.getFragment("f_label_helpbtn"), 13);
    if (TOZKElement* el = app.element(d, help)) {
        el->scale = 1.5f;
        el->width = el->height = 40;
    }
    app.setElementVisible(d, help, 0);
    const int32_t lastTrick = cornerButton(app, 773, 139, 26, "", "Letzten Stich zeigen", 24);
    app.setElementShown(d, lastTrick, 0);
    app.setElementVisible(d, cornerButton(app, 767, 123, 18, "", app.getFragment("f_label_chatbtn"), 21), 0);
    app.setElementVisible(d, cornerButton(app, 767, 163, 19, "", app.getFragment("f_label_namebtn"), 22), 0);
    app.setElementShown(d, cornerButton(app, 767, 168, 19, "", app.getFragment("f_label_speichern"), 23), 0);
    app.setElementShown(d, cornerButton(app, 767, 208, 33, "", app.getFragment("f_label_spielliste"), 24), 0);
    app.openDialog(d);
    return d;
}

int32_t build_di_optionenAlt(TOZKApplication& app) {
    di_optionenAlt = app.createDialogOfKind(3, "Optionen");
    return di_optionenAlt;
}

int32_t build_di_gamemenu(TOZKApplication& app) {
    di_gamemenu = menuDialog(app, "Game Menü");
    menuRows(app, {{60, "Neues Spiel"}, {110, "Spiel laden"}, {160, "Optionen"}, {210, "Extras"}});
    headlines(app);
    return di_gamemenu;
}

int32_t build_di_optionen(TOZKApplication& app) {
    di_optionen = menuDialog(app, "Optionen");
    menuRows(app, {{110, "Grafik"}, {160, "Sound"}, {60, "Anzeige"}});
    return di_optionen;
}

int32_t build_di_spielmenue(TOZKApplication& app) {
    di_spielmenue = menuDialog(app, "Spielmenü", app.getFragment("f_Zurück2"));
    menuRows(app, {{60, app.getFragment("f_spielbeenden")},
                   {110, "Speichern"},
                   {160, "Einstellungen"},
                   {260, "Hilfe"},
                   {210, "Spielliste"}});
    headlines(app);
    return di_spielmenue;
}

int32_t build_di_start(TOZKApplication& app, const std::string& applicationTitle) {
    const int32_t d = app.createDialogOfKind(3, applicationTitle);
    di_start = d;
    app.setCurrentDialog(d);
    if (TOZKDialog* dl = app.dialog(d)) {
        dl->top = ozkint::to16(dl->top - 20);
        dl->height = ozkint::to16(dl->height + 40);
        dl->width = 500;
        dl->x = ozkint::to16((810 - dl->width) / 2);
    }
    // The game buttons come last; a program of one game has none: its main menu is the start.
    for (int32_t t = 0; t <= 18; ++t)
        startGameButtons[t] = 0;
    app.addLabel(ekLabel, 0, 0, "");
    // The menus' own buttons, so their captions read as any menu entry does.
    kit::textButton(app, 198, 395, 140, 38, "Ende");
    const int32_t title = app.addButton(ekText, 180, -3, 133, 130, erNoFocus, " ", "", 0, 0, 0, 0, 1.0f);
    if (TOZKElement* el = app.element(d, title)) el->value = ozkint::to16(app.texTitle);
    app.setElementVisible(d, title, 0);
    // With all games offered, a button per game in the program, after the screen's own elements
    // so none of theirs moves; two columns once one would reach the "Ende" button, three once
    // two would.
    if (productGame == 18) {
        std::vector<int32_t> games;
        // Sechsundsechzig is Schnapsen with its variant flag: it joins with its base game. Poker
        // waits for its computer player; then it has a row of its own below the others, its
        // three limits side by side.
        for (int32_t t = 0; t <= 17; ++t)
            if (gameentry::isPlayable(t) && t != gameid::kPoker)
                games.push_back(t);
        const bool poker =
            gameentry::isPlayable(gameid::kPoker) && gameentry::has(gameid::kPoker, &gameentry::Roles::aiStep);
        const int32_t cells = static_cast<int32_t>(games.size()) + (poker ? 3 : 0);
        // Each button reaches its indent to the left of x, so x is where its caption's room begins.
        const int32_t columns = cells > 10 ? 3 : cells > 5 ? 2 : 1;
        const int32_t width = columns == 1 ? 180 : columns == 2 ? 140 : 110;
        // Three columns stand closer and begin higher to leave six rows room above "Ende"; a
        // seventh row (all games with Poker's three) begins higher still. A menu button stands 43
        // high whatever it is asked.
        const int32_t rows = (static_cast<int32_t>(games.size()) + columns - 1) / columns + (poker ? 1 : 0);
        const int32_t step = columns == 3 ? 44 : 48;
        const int32_t top = std::min(columns == 3 ? 125 : 140, 393 - 43 - (rows - 1) * step);
        const int32_t height = 38;
        for (size_t i = 0; i < games.size(); ++i) {
            const int32_t row = static_cast<int32_t>(i) / columns, column = static_cast<int32_t>(i) % columns;
            const int32_t x = columns == 1 ? 180 : columns == 2 ? 100 + column * 200 : 55 + column * 160;
            startGameButtons[games[i]] = kit::textButton(app, x, top + row * step, width, height, gameNames[games[i]].str());
        }
        if (poker) {
            // No limit, pot limit, split limit: the game selection reads the limit from the
            // button's place after the first.
            const char* captions[3] = {"No Limit Poker", "Pot Limit Poker", "Split Limit Poker"};
            const int32_t y = top + (rows - 1) * step;
            for (int32_t k = 0; k < 3; ++k) {
                const int32_t e = kit::textButton(app, 55 + k * 160, y, 110, height, captions[k]);
                if (k == 0) startGameButtons[gameid::kPoker] = e;
            }
        }
    }
    app.shellDialogs.di_start = d;
    return d;
}

int32_t build_di_neuesspiel(TOZKApplication& app) {
    di_neuesspiel = menuDialog(app, "Neues Spiel");
    menuButton(app, 60, "Einzelspiel");
    app.setElementVisible(di_neuesspiel, menuButton(app, 110, "Turnier"), 0);
    menuRows(app, {{110, "Netzwerkspiel"}, {160, "Internetspiel"}, {210, "Spiel laden"}});
    return di_neuesspiel;
}

int32_t build_di_netzmenue(TOZKApplication& app) {
    Unit1::di_netzmenue = menuDialog(app, "Netzwerkspiel");
    menuRows(app, {{60, "Einleiten"}, {110, "Teilnehmen"}});
    return Unit1::di_netzmenue;
}

int32_t build_di_extras(TOZKApplication& app) {
    di_extras = menuDialog(app, "Info");
    menuRows(app, {{60, app.getFragment("f_tutorialtitel")},
                   {110, "Hilfe"},
                   {160, "Bestenliste"},
                   {210, "Mitwirkende"}});
    return di_extras;
}

int32_t build_di_tutorialmenue(TOZKApplication& app) {
    di_tutorialmenue = menuDialog(app, fragmentOrKey(app, "f_tutorialtitel"));
    menuRows(app, {{60, "I."}, {110, "II."}, {160, "III."}, {210, "IV."}, {260, "V."}});
    return di_tutorialmenue;
}

int32_t build_di_hauptmenue(TOZKApplication& app) {
    const int32_t d = screenDialog(app, "#Hauptmenü");
    di_hauptmenue = d;
    static const char* const kCaptions[6] = {"Neues Spiel", " Erweitertes Spiel", "Fortsetzen",
                                             "Optionen",    "Info und Hilfe",     "Ende"};
    for (int32_t t = 1; t <= 6; ++t) {
        const int32_t c = (t - 1) % 3 + 1, r = (t - 1) / 3 + 1;
        const int32_t e =
            app.createElement(ekText, 150 * c - 115, 170 * r - 135, kCaptions[t - 1], 120, 135, 0.02f, 1.0f);
        app.setElementParams(d, e, textures.icons, c, r);
        mainMenuTiles[t] = e;
    }
    return d;
}

int32_t build_di_neuesspiel2(TOZKApplication& app) {
    const int32_t d = screenDialog(app, "Neues Spiel");
    di_neuesspiel2 = d;
    app.addLabel(ekLabel, 60, 95, Unit1::isEnglish() ? "*Name:" : "Name:");
    app.createElement(ekEdit, 120, 100, "", 272, 0, 20, 1.0f);
    const int32_t mode = app.createElement(ekHorList, 240, 250, "HorList2", 150, 20, 0.02f, 1.0f);
    for (int32_t n = 2; n <= 6; ++n)
        app._addstring(mode, std::to_string(n) + " players", 0);
    for (const char* entry : {"Internet Game", "LAN Game", "?", "?", "?"})
        app._addstring(mode, entry, 0);
    pictureStrip(app, d, mode, textures.hlPlayers, 100, 100);
    if (TOZKElement* text = app.element(d, mode + 3)) text->y = 180;
    // The mode the quick start plays, so "Starten" works from the first look (the main step
    // leaves it enabled on this mode and on the internet game only).
    app.setTopIndex(d, mode, 2);
    // The same buttons as every other dialog's.
    kit::textButton(app, 120, 320, 120, 40, "Zurück");
    kit::textButton(app, 290, 320, 120, 40, "Starten");
    return d;
}

void buildSeatPictureLists(TOZKApplication& app) {
    const int32_t rules = dia_regeln[gameid::kZibZib];
    const int32_t tab = rulesdialogs::tabs[gameid::kZibZib].tabControl;
    for (int32_t i = 0; i <= 6; ++i) {
        const int32_t d = i == 0 ? di_neuesspiel2 : rules;
        if (!app.isDialog(d)) {
            seatPictureLists[i] = 0;
            continue;
        }
        app.setCurrentDialog(d);
        int32_t x = 0, y = 0;
        if (i == 0) {
            x = 65, y = 250;
        } else if (i == 1) {
            x = 390, y = 250;
        } else if (i == 2 || i == 6) {
            x = 35 + 50 * i, y = 415;
        } else {
            x = 175 * (i - 2) - 110, y = 245;
        }
        const int32_t list = portraitList(app, x, y);
        seatPictureLists[i] = list;
        TOZKElement* el = app.element(d, list);
        if (!el) continue;
        // Until the player chooses, a seat's portrait is drawn at random: the list says so.
        el->TopIndex = 10;
        if (i <= 1) {
            pictureStrip(app, d, list, textures.hlAvatare, 130, 130);
        } else {
            el->value = ozkint::to16(textures.hlAvatare);
            el->thumbSize = 130;
            el->speed = 0.54386f;
        }
        el->page = ozkint::to16(i <= 1 ? 1 : 4);
        // The quick-start dialog has no tab element: its list belongs to no page group.
        if (i >= 1 && app.isElement(d, tab)) app.linkElement(tab, list);
        if (i >= 1) rulesdialogs::zz.seatPictureLists[i] = list;
    }
    rulesdialogs::tabs[gameid::kZibZib].pictureList = seatPictureLists[1];
    buildOwnPictureLists(app);
}

void buildOwnPictureLists(TOZKApplication& app) {
    for (int32_t t = 0; t <= 17; ++t) {
        rulesdialogs::TabElements& tabs = rulesdialogs::tabs[t];
        const int32_t d = dia_regeln[t];
        if (!app.isDialog(d) || !app.isElement(d, tabs.tabControl)) continue;
        // The picture takes the place of the gender list, which nothing reads: its two signs
        // were drawn as an empty box.
        for (int32_t e = tabs.genderList; e != 0 && e <= tabs.genderList + 1; ++e) {
            app.setElementShown(d, e, 0);
            if (TOZKElement* g = app.element(d, e); g && e == tabs.genderList) g->page = 0;
        }
        if (t == gameid::kZibZib) continue;
        tabs.pictureList = 0;
        app.setCurrentDialog(d);
        // Where the product game's dialog shows the player's own picture, in the player frame
        // beside his name; a lower frame (Skat's, War's) takes a smaller picture, or the picture
        // and its arrows would lie on the frame's edges.
        const bool low = rulesdialogs::playerFrameHeight(t) < 180;
        const int32_t list = portraitList(app, 390, low ? 229 : 250);
        TOZKElement* el = app.element(d, list);
        if (!el) continue;
        el->TopIndex = 10;
        pictureStrip(app, d, list, textures.hlAvatare, 130, low ? 104 : 130);
        el->page = 1;
        app.linkElement(tabs.tabControl, list);
        tabs.pictureList = list;
    }
}

}  // namespace catalog
