#include "tools/rulespresets/presets.h"

#include <set>

#include "controller/central.h"
#include "core/base/gameid.h"
#include "framework/ozkframework.h"
#include "games/drawdiscard/zibzib.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "shell/blackjackrules.h"
#include "shell/canastarules.h"
#include "shell/catalog/catalog.h"
#include "shell/dokorules.h"
#include "shell/gofishrules.h"
#include "shell/heartsrules.h"
#include "shell/jassrules.h"
#include "shell/oldmaidrules.h"
#include "shell/pokerrules.h"
#include "shell/rommerules.h"
#include "shell/rulesdialogs.h"
#include "shell/schafkopfrules.h"
#include "shell/schnapsenrules.h"
#include "shell/schwimmenrules.h"
#include "shell/skatrules.h"
#include "shell/warrules.h"

namespace rulespresets {

namespace {

std::string fileName(int32_t d, const char* suffix) {
    return "di_" + std::to_string(d) + suffix + ".dco";
}

// "di_" digits "_def.dco" or "_def2.dco".
bool isPresetName(const std::string& f) {
    if (f.compare(0, 3, "di_") != 0) return false;
    size_t i = 3;
    while (i < f.size() && f[i] >= '0' && f[i] <= '9')
        ++i;
    if (i == 3) return false;
    const std::string rest = f.substr(i);
    return rest == "_def.dco" || rest == "_def2.dco";
}

void applyZibZib(TOZKFramework& app, int32_t d) {
    const rulesdialogs::ZibZibElements& z = rulesdialogs::zz;
    const TZibZibState saved = cg.gs.zibzib;
    zibzib::defaultOptions();
    TZibZibOptions& o = cg.gs.zibzib.options;
    o.sortByRank = 0;  // the standard rules leave the sort order alone; the preset sorts by suit
    zibzib::DialogValues v = zibzib::dialogValuesOf();
    // The player count is no rule: the dialog keeps the one it shows.
    v.playerCount = app.getTopIndex(d, rulesdialogs::tabs[gameid::kZibZib].playerCountList);
    const int32_t rounds = o.roundsLimit;
    cg.gs.zibzib = saved;
    // Lists the display settings have not filled yet would clamp every chosen rank to none.
    const int32_t creation = app.creationDialog;
    app.setCurrentDialog(d);
    for (int32_t f = 1; f <= 5; ++f) {
        const TOZKElement* list = app.element(d, z.functionLists[f]);
        if (list && list->Stringscount == 0) rulesdialogs::fillRankChoiceList(app, z.functionLists[f]);
    }
    app.setCurrentDialog(creation);
    rulesdialogs::writeZibZib(app, d, v);
    // A single-player match ends by its rounds; the points list shows no limit.
    rulesdialogs::chooseLimit(app, d, z.rounds, rounds);
    rulesdialogs::chooseLimit(app, d, z.points, 99999);
    if (app.isElement(d, z.roundsBox)) app.setChecked(d, z.roundsBox, 1);
    if (app.isElement(d, z.pointsBox)) app.setChecked(d, z.pointsBox, 0);
}

}  // namespace

std::vector<PresetFile> presetFiles(const TOZKFramework& app) {
    std::vector<PresetFile> out;
    const TOZKShellDialogs& s = app.shellDialogs;
    if (app.isDialog(s.dia_regeln0))
        out.push_back({gameid::kZibZib, s.dia_regeln0, fileName(s.dia_regeln0, "_def")});
    if (app.isDialog(s.di_zzRegeln)) {
        // The network rules agreement reads both: the rules page and the extra page.
        out.push_back({gameid::kZibZib, s.di_zzRegeln, fileName(s.di_zzRegeln, "_def")});
        out.push_back({gameid::kZibZib, s.di_zzRegeln, fileName(s.di_zzRegeln, "_def2")});
    }
    const int32_t schwimmen = catalog::dia_regeln[gameid::kSchwimmen];
    if (app.isDialog(schwimmen)) out.push_back({gameid::kSchwimmen, schwimmen, fileName(schwimmen, "_def")});
    const int32_t war = catalog::dia_regeln[gameid::kWar];
    if (app.isDialog(war)) out.push_back({gameid::kWar, war, fileName(war, "_def")});
    const int32_t oldMaid = catalog::dia_regeln[gameid::kOldMaid];
    if (app.isDialog(oldMaid)) out.push_back({gameid::kOldMaid, oldMaid, fileName(oldMaid, "_def")});
    // Canasta's second reset button reads its scoring page from a file of its own.
    const int32_t canasta = catalog::dia_regeln[gameid::kCanasta];
    if (app.isDialog(canasta)) {
        out.push_back({gameid::kCanasta, canasta, fileName(canasta, "_def")});
        out.push_back({gameid::kCanasta, canasta, fileName(canasta, "_def2")});
    }
    const int32_t romme = catalog::dia_regeln[gameid::kRomme];
    if (app.isDialog(romme)) out.push_back({gameid::kRomme, romme, fileName(romme, "_def")});
    const int32_t gin = catalog::dia_regeln[gameid::kGinRummy];
    if (app.isDialog(gin)) out.push_back({gameid::kGinRummy, gin, fileName(gin, "_def")});
    const int32_t goFish = catalog::dia_regeln[gameid::kGoFish];
    if (app.isDialog(goFish)) out.push_back({gameid::kGoFish, goFish, fileName(goFish, "_def")});
    // Doppelkopf's dialogs both have a second reset button; the network copy's presets are what
    // the rule agreement loads.
    for (int32_t d : {catalog::dia_regeln[gameid::kDoppelkopf], catalog::di_dokoRegeln})
        if (app.isDialog(d)) {
            out.push_back({gameid::kDoppelkopf, d, fileName(d, "_def")});
            out.push_back({gameid::kDoppelkopf, d, fileName(d, "_def2")});
        }
    const int32_t heartsDialog = catalog::dia_regeln[gameid::kHearts];
    if (app.isDialog(heartsDialog)) out.push_back({gameid::kHearts, heartsDialog, fileName(heartsDialog, "_def")});
    const int32_t jassDialog = catalog::dia_regeln[gameid::kJass];
    if (app.isDialog(jassDialog)) out.push_back({gameid::kJass, jassDialog, fileName(jassDialog, "_def")});
    const int32_t pokerDialog = catalog::dia_regeln[gameid::kPoker];
    if (app.isDialog(pokerDialog)) out.push_back({gameid::kPoker, pokerDialog, fileName(pokerDialog, "_def")});
    const int32_t schafkopf = catalog::dia_regeln[gameid::kSchafkopf];
    if (app.isDialog(schafkopf)) out.push_back({gameid::kSchafkopf, schafkopf, fileName(schafkopf, "_def")});
    for (int32_t game : {gameid::kBlackjack, gameid::kSiebzehnUndVier}) {
        const int32_t d = catalog::dia_regeln[game];
        if (app.isDialog(d)) out.push_back({game, d, fileName(d, "_def")});
    }
    // Skat's "Zurücksetzen" reads the second file, the same standard rules.
    const int32_t skat = catalog::dia_regeln[gameid::kSkat];
    if (app.isDialog(skat)) {
        out.push_back({gameid::kSkat, skat, fileName(skat, "_def")});
        out.push_back({gameid::kSkat, skat, fileName(skat, "_def2")});
    }
    return out;
}

bool applyStandardOptions(TOZKFramework& app, int32_t gameType, int32_t d) {
    if (!app.isDialog(d)) return false;
    if (gameType == gameid::kZibZib) {
        applyZibZib(app, d);
        return true;
    }
    if (gameType == gameid::kSchwimmen) {
        schwimmenrules::writeStandard(app, d);
        return true;
    }
    if (gameType == gameid::kWar) {
        warrules::writeStandard(app, d);
        return true;
    }
    if (gameType == gameid::kOldMaid) {
        oldmaidrules::writeStandard(app, d);
        return true;
    }
    if (gameType == gameid::kCanasta) {
        // The rules and the scoring values: each file is read back for its own page.
        canastarules::writeStandard(app, d);
        return true;
    }
    if (gameType == gameid::kRomme) {
        rommerules::writeStandard(app, d);
        return true;
    }
    if (gameType == gameid::kGinRummy) {
        rommerules::writeGinStandard(app, d);
        return true;
    }
    if (gameType == gameid::kGoFish) {
        gofishrules::writeStandard(app, d);
        return true;
    }
    if (gameType == gameid::kSchnapsen || gameType == gameid::kSechsundsechzig) {
        schnapsenrules::writeStandard(app, d);
        return true;
    }
    if (gameType == gameid::kDoppelkopf) {
        dokorules::writeStandard(app, d);
        return true;
    }
    if (gameType == gameid::kHearts) {
        heartsrules::writeStandard(app, d);
        return true;
    }
    if (gameType == gameid::kJass) {
        jassrules::writeStandard(app, d);
        return true;
    }
    if (gameType == gameid::kPoker) {
        pokerrules::writeStandard(app, d);
        return true;
    }
    if (gameType == gameid::kBlackjack || gameType == gameid::kSiebzehnUndVier) {
        blackjackrules::writeStandard(app, d);
        return true;
    }
    if (gameType == gameid::kSchafkopf) {
        schafkopfrules::writeStandard(app, d);
        return true;
    }
    if (gameType == gameid::kSkat) {
        skatrules::writeStandard(app);
        return true;
    }
    return false;
}

bool writePresets(TOZKFramework& app, const std::string& folder, std::string* error) {
    if (!files::makeDirs(folder, error)) return false;
    const std::string savedFolder = app.settingsFolder;
    app.settingsFolder = folder;  // the state writer puts the bare name into the settings folder
    bool ok = true;
    for (const PresetFile& p : presetFiles(app)) {
        if (!applyStandardOptions(app, p.gameType, p.dialog) ||
            !app.writeDialogState(p.dialog, "\\data\\settings\\" + p.name)) {
            if (error) *error = "cannot write " + paths::join(folder, p.name);
            ok = false;
            break;
        }
    }
    app.settingsFolder = savedFolder;
    files::removeFile(paths::join(folder, "indexes.txt"));  // the writer's log, not a preset
    // A preset of an earlier build whose number now belongs to another dialog would be read into it.
    std::set<std::string> written;
    for (const PresetFile& p : presetFiles(app))
        written.insert(p.name);
    for (const std::string& f : files::listDir(folder))
        if (isPresetName(f) && !written.count(f)) files::removeFile(paths::join(folder, f));
    return ok;
}

}  // namespace rulespresets
