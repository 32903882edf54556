#include "shell/highscoreview.h"

#include "controller/central.h"
#include "controller/results/highscores.h"
#include "controller/results/resultsheet.h"
#include "controller/shellseam.h"
#include "core/base/gameid.h"
#include "framework/ozkapp.h"
#include "shell/catalog/catalog.h"

namespace highscoreview {

std::string (*pokerEntryText)(int32_t score) = nullptr;

namespace {

int32_t lastTable = 1;
TOZKApplication* installed = nullptr;

constexpr int32_t kColumns = 5;

}  // namespace

int32_t tableCount(int32_t gameType) {
    switch (gameType) {
        case gameid::kZibZib:
        case gameid::kSchwimmen:
        case gameid::kRomme:
            return 2;
        case gameid::kPoker:
        case gameid::kHearts:
        case gameid::kWar:
            return 1;
        default:
            return 3;
    }
}

std::string tableName(TOZKApplication& app, int32_t gameType, int32_t t) {
    static const char* const kZib[2] = {"f_highscore_zibzib_unter", "f_highscore_zibzib_über"};
    static const char* const kSkat[3] = {"f_highscore_skat_isko", "f_highscore_skat_nichtisko",
                                         "f_highscore_skat_über"};
    static const char* const kRomme[2] = {"f_highscore_romme_unter", "f_highscore_romme_über"};
    static const char* const kCanasta[3] = {"f_highscore_canasta_zweier", "f_highscore_canasta_einzel",
                                            "f_highscore_canasta_über"};
    static const char* const kGames[3] = {"Unter 12 Spiele", "12 bis 25 Spiele", "Über 25 Spiele"};
    static const char* const kLevels[3] = {"f_highscore_blackjack_anfänger", "f_highscore_blackjack_standard",
                                           "f_highscore_blackjack_profi"};
    if (t < 1 || t > tableCount(gameType)) return std::string();
    switch (gameType) {
        case gameid::kZibZib:
        case gameid::kSchwimmen:
            return app.getFragment(kZib[t - 1]);
        case gameid::kSkat:
            return app.getFragment(kSkat[t - 1]);
        case gameid::kRomme:
            return app.getFragment(kRomme[t - 1]);
        case gameid::kCanasta:
            return app.getFragment(kCanasta[t - 1]);
        case gameid::kDoppelkopf:
        case gameid::kSchafkopf:
            return kGames[t - 1];
        case gameid::kPoker:
        case gameid::kHearts:
        case gameid::kWar:
            return std::string();
        default:
            return app.getFragment(kLevels[t - 1]);
    }
}

int32_t shownTable() {
    return lastTable;
}

void onHighscore(TOZKApplication& app, int32_t y) {
    const tavoshare::TavoDialog& v = catalog::highscoreView;
    if (y == 0) return;
    if (y == v.back) {
        app.closeDialog(v.dialog);
    } else if (y == v.list1 || y == v.list2 || y == v.list3) {
        Unit1::buildhighscore(app, y == v.list1 ? 1 : y == v.list2 ? 2 : 3);
    } else if (y == v.reset) {
        highscores::resetHighscores(cg, true);
    }
}

void install(TOZKApplication& app) {
    installed = &app;
    shellseam::Services s = shellseam::services();
    s.refreshHighscoreView = [] {
        if (installed) Unit1::buildhighscore(*installed, lastTable);
    };
    shellseam::setServices(s);
}

void uninstall() {
    installed = nullptr;
    shellseam::Services s = shellseam::services();
    s.refreshHighscoreView = nullptr;
    shellseam::setServices(s);
}

}  // namespace highscoreview

namespace Unit1 {

void buildhighscore(TOZKApplication& app, int32_t t) {
    const tavoshare::TavoDialog& v = catalog::highscoreView;
    const int32_t d = v.dialog;
    if (!app.isDialog(d) || t < 1 || t > 3) return;
    highscoreview::lastTable = t;
    const int32_t g = cg.gameType <= 17 ? cg.gameType : 0;
    const int32_t base = cg.gs.baseGameType <= 17 ? cg.gs.baseGameType : 0;
    // 1.-3. Titles.
    app.setCaption(d, 1, gameNames[base].str() + app.getFragment("f_highscore_name"), 0);
    app.setCaption(d, v.title, "!" + highscoreview::tableName(app, g, t), 0);
    // 4. The buttons of the game's tables.
    const int32_t n = highscoreview::tableCount(g);
    const int32_t buttons[3] = {v.list1, v.list2, v.list3};
    for (int32_t k = 1; k <= 3; ++k) {
        const int32_t e = buttons[k - 1];
        if (!app.isElement(d, e)) continue;
        const bool visible = k == 3 ? n == 3 : n >= 2;
        app.setElementVisible(d, e, visible ? 1 : 0);
        if (visible) app.setCaption(d, e, highscoreview::tableName(app, g, k), 0);
    }
    // 5. The list, five columns.
    const int32_t list = v.list;
    if (!app.isElement(d, list)) return;
    app.resetList(d, list, 1);
    app.element(d, list)->pressPointer = highscoreview::kColumns;
    app.setCurrentDialog(d);
    auto row = [&](std::initializer_list<std::string> cells) {
        for (const std::string& cell : cells)
            app._addstring(list, cell, 0);
    };
    // 6. Heading.
    const std::string place = app.getFragment("f_highscore_platz");
    if (g == gameid::kPoker)
        row({"!", place, "Name", "!", "Ergebnis"});
    else if (g == gameid::kSchnapsen || g == gameid::kJass)
        row({"!", place, "Differenz", "!", "Name"});
    else
        row({"!", place, app.getFragment("f_highscore_punkte"), "!", app.getFragment("f_highscore_player")});
    // 7. The ten places.
    const std::string free = app.getFragment("f_highscore_leer");
    for (int32_t p = 1; p <= 10; ++p) {
        const THighscoreEntry& entry = cg.highscores[g][t][p];
        const std::string name = entry.name.str();
        const std::string number = std::to_string(p) + ".";
        if (g == gameid::kPoker) {
            std::string fittedName = free;
            if (!name.empty()) resultsheet::seatNameFitted(p, true, name, false, 0, fittedName);
            const std::string result = highscoreview::pokerEntryText
                                           ? highscoreview::pokerEntryText(entry.score)
                                           : std::to_string(entry.score);
            row({"!", number, fittedName, "!", result});
        } else {
            row({"!", number, std::to_string(entry.score), "!", name.empty() ? free : name});
        }
    }
    // 8.-9.
    row({"!", "!", "!", "!", "!"});
    for (int32_t e : buttons)
        if (app.isElement(d, e)) app.fitCaptionScale(d, e, 0, 2.1f, 1.2f);
}

}  // namespace Unit1
