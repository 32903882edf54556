#include "shell/saveload.h"

#include <algorithm>

#include "controller/central.h"
#include "controller/gamestate.h"
#include "controller/save/savename.h"
#include "core/base/appseam.h"
#include "core/base/msgbox.h"
#include "core/cards/cards.h"
#include "core/table/tableview.h"
#include "framework/ozkapp.h"
#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "shell/Unit1.h"
#include "shell/catalog/catalog.h"
#include "shell/catalog/panels.h"
#include "shell/catalog/screens.h"
#include "shell/keys.h"
#include "shell/menus.h"
#include "shell/tableclicks.h"

namespace saveload {

namespace {

// The three-letter code of the game type that runs or was last chosen.
std::string gameCode() {
    const int32_t game = cg.gameType <= 17 ? cg.gameType : 0;
    return gameCodes[game].str().substr(0, 3);
}

std::string lower(std::string text) {
    for (char& ch : text)
        ch = static_cast<char>(cp1252::toLower(static_cast<uint8_t>(ch)));
    return text;
}

bool shown(TOZKApplication& app, int32_t d) {
    return app.isDialog(d) && app.diags.dialogs[d].shown != 0;
}

// The files of a saved game in the list's folder; false for a name that is no plain file name
// there (it could only name something outside the folder, or nothing).
bool filesOf(TOZKApplication& app, const std::string& name, bool loading, savename::Files& out) {
    std::string plain;
    if (!savename::cleanTypedName(name, plain, nullptr) || plain != name) return false;
    out = savename::files(paths::join(listFolder(app, loading), name), gameCode());
    return true;
}

// The message file marks the name "%1".
std::string withName(std::string text, const std::string& name) {
    const size_t at = text.find("%1");
    if (at != std::string::npos) text.replace(at, 2, name);
    return text;
}

// A numbered message of the message file with the name filled in; without the message file the
// number and the name stand for it.
int messageById(TOZKApplication& app, int32_t id, const std::string& name, int fallbackKind) {
    const TOZKMessageRec rec = app.getMessage(id);
    if (rec.id != id) return msgbox::messageBox("(" + std::to_string(id) + ") " + name, "", fallbackKind);
    return msgbox::messageBox(withName(rec.text.str(), name), withName(rec.title.str(), name), rec.kind);
}

void fillList(TOZKApplication& app, int32_t d, int32_t list, bool loading) {
    if (!app.isElement(d, list)) return;
    const std::vector<std::string> names = savedGames(listFolder(app, loading), gameCode());
    app.setCurrentDialog(d);
    app.resetList(d, list, 1);
    // Nothing is chosen, so the list's caption names nothing either.
    app.setCaption(d, list, "", 0);
    for (const std::string& name : names)
        app._addstring(list, name, 0);
}

void enable(TOZKApplication& app, int32_t d, int32_t e, bool on) {
    if (app.isElement(d, e)) app.setElementEnabled(d, e, on ? 1 : 0);
}

// "Löschen" of either dialog: asks, deletes, and refills the list when anything went.
void askAndDelete(TOZKApplication& app, const std::string& name, bool loading) {
    if (messageById(app, 36, name, msgbox::kKindYesNo) != msgbox::kYes) return;
    if (!deletegame(app, name, loading)) return;
    if (loading)
        showladen(app, true);
    else
        showspeichern(app, true);
    messageById(app, 37, name, msgbox::kKindOk);
}

void onSave(TOZKApplication& app, int32_t e) {
    const catalog::FileElements& f = catalog::speichern;
    const int32_t d = catalog::di_speichern;
    if (e == f.back) {
        app.closeDialog(d);
        if (gameMode == 2) cg.setGameMode(1);
    } else if (e == f.list) {
        app.setCaption(d, f.nameEdit, app.getCaptionText(d, f.list), 0);
        app.setTopIndex(d, f.nameEdit, 0);
    } else if (e == f.remove) {
        askAndDelete(app, app.getCaptionText(d, f.nameEdit), false);
    } else if (e == f.ok) {
        const std::string name = app.getCaptionText(d, f.nameEdit);
        if (name.find_first_not_of(' ') == std::string::npos) {
            msgbox::messageBox(app.getFragment("f_spielname_fehlt"), app.getFragment("f_spiel_speichern"));
            return;
        }
        // A saved game goes on at once: the dialog would stay over the table. A save that failed
        // or was not wanted has said why, and the dialog stays for another name.
        bool saved = false;
        cg.saveGame(name, name, false, false, &saved);
        if (saved) {
            app.closeDialog(d);
            if (gameMode == 2) cg.setGameMode(1);
            return;
        }
        showspeichern(app, false);
    }
}

void onLoad(TOZKApplication& app, int32_t e) {
    const catalog::FileElements& f = catalog::laden;
    const int32_t d = catalog::di_laden;
    const std::string name = app.getCaptionText(d, f.list);
    if (e == f.back) {
        app.closeDialog(d);
    } else if (e == f.remove) {
        askAndDelete(app, name, true);
    } else if (e == f.ok) {
        savename::Files names;
        if (!filesOf(app, name, true, names)) return;
        const uint8_t tutorial = cg.gs.tutorialActive;
        cg.gs.tutorialActive = 0;
        if (!cg.loadGame(paths::join(listFolder(app, true), name), true)) {
            // The load has said why; the game that was halted behind the menus, its computer
            // players and the menus stay as they were.
            cg.gs.tutorialActive = tutorial;
            return;
        }
        cg.setGameMode(1);
        cg.restoreTable();
        app.hideDialog(d);
        // The help of the game that ran before does not belong to the loaded one.
        if (app.isDialog(catalog::di_helppanel)) app.hideDialog(catalog::di_helppanel);
        // The menus that led here would cover the loaded table.
        Unit1::hideMenuDialogs(app);
        if (app.isDialog(catalog::di_gamemenu)) app.hideDialog(catalog::di_gamemenu);
        if (shown(app, catalog::di_hauptmenue)) app.closeDialog(catalog::di_hauptmenue);
        // With every game on offer the start screen lies below the main menu: closing the menu
        // would bring it back over the table, and every way on from it leads back to it.
        if (shown(app, catalog::di_start)) app.closeDialog(catalog::di_start);
    }
}

}  // namespace

std::string listFolder(TOZKApplication& app, bool loading) {
    const std::string saves = tableview::getSaveFolder();
    if (!loading || files::isDirectory(saves)) return saves;
    return paths::resolveBelow(app.baseFolder, "\\save");
}

std::vector<std::string> savedGames(const std::string& folder, const std::string& code) {
    const std::string tail = lower("." + code);
    std::vector<std::string> names;
    for (const std::string& file : files::listDir(folder)) {
        if (file.size() < tail.size() || lower(file.substr(file.size() - tail.size())) != tail) continue;
        const std::string name = file.substr(0, file.size() - tail.size());
        if (cp1252::toUpper(name) == "AUTOSAVE") continue;
        // A record without a usable name can be neither loaded nor deleted from here.
        std::string plain;
        if (!savename::cleanTypedName(name, plain, nullptr) || plain != name) continue;
        names.push_back(name);
    }
    std::stable_sort(names.begin(), names.end(),
                     [](const std::string& a, const std::string& b) { return lower(a) < lower(b); });
    return names;
}

void fillLoadList(TOZKApplication& app) {
    fillList(app, catalog::di_laden, catalog::laden.list, true);
}

void fillSaveList(TOZKApplication& app) {
    fillList(app, catalog::di_speichern, catalog::speichern.list, false);
}

void showladen(TOZKApplication& app, bool refreshOnly) {
    fillLoadList(app);
    if (!refreshOnly && app.isDialog(catalog::di_laden)) app.showDialog(catalog::di_laden);
    slrefresh(app);
}

void showspeichern(TOZKApplication& app, bool refreshOnly) {
    fillSaveList(app);
    if (!refreshOnly && app.isDialog(catalog::di_speichern)) app.showDialog(catalog::di_speichern);
    slrefresh(app);
}

void slrefresh(TOZKApplication& app) {
    const int32_t d = app.currentDialog;
    if (d == 0) return;
    if (d == catalog::di_laden) {
        const catalog::FileElements& f = catalog::laden;
        const bool exists = candeletegame(app, app.getCaptionText(d, f.list), true);
        enable(app, d, f.remove, exists);
        enable(app, d, f.ok, exists);
    } else if (d == catalog::di_speichern) {
        const catalog::FileElements& f = catalog::speichern;
        enable(app, d, f.remove, candeletegame(app, app.getCaptionText(d, f.nameEdit), false));
    }
}

bool candeletegame(TOZKApplication& app, const std::string& name, bool loading) {
    savename::Files names;
    return filesOf(app, name, loading, names) && files::exists(names.record);
}

bool deletegame(TOZKApplication& app, const std::string& name, bool loading) {
    savename::Files names;
    if (!filesOf(app, name, loading, names)) return false;
    bool deleted = false;
    for (const std::string& file : {names.record, names.dialog, names.cardAI})
        if (files::exists(file) && files::removeFile(file)) deleted = true;
    return deleted;
}

void dotestsave(TOZKApplication& app, bool showMessage) {
    // The seat two turns back, counted round the table.
    const int32_t current = cg.gs.akspieler;
    int32_t n = current - 2;
    if (n > ::playerCount) n = 2;
    if (n < 1) n = ::playerCount;
    const std::string folder = paths::resolveBelow(app.baseFolder, "\\save");
    if (!files::isDirectory(folder)) files::makeDirs(folder);
    const std::string code = gameCode();
    const savename::Files test = savename::files(paths::join(folder, "test"), code);
    const savename::Files older = savename::files(paths::join(folder, "autosave" + std::to_string(n)), code);
    files::removeFile(test.dialog);
    files::removeFile(test.record);
    if (files::exists(older.dialog)) files::commitTemp(older.dialog, test.dialog);
    if (files::exists(older.record)) files::commitTemp(older.record, test.record);
    const std::string own = "autosave" + std::to_string(current);
    cg.saveGame(paths::join(folder, own), own, true, true);
    if (!showMessage) return;
    // Early in a game there is no save of two turns back yet.
    if (files::exists(test.record))
        msgbox::messageBox("Spiel gespeichert in " + test.record);
    else
        msgbox::messageBox("Noch kein Testspielstand in " + test.record);
}

void onSaveLoad(TOZKApplication& app, int32_t d, int32_t e) {
    if (d == 0) return;
    if (d == catalog::di_speichern)
        onSave(app, e);
    else if (d == catalog::di_laden)
        onLoad(app, e);
    else
        return;
    slrefresh(app);
}

void install() {
    tableclicks::hooks().showSaveDialog = [](bool loading) {
        if (!Unit1::glapp) return;
        if (loading)
            showladen(*Unit1::glapp, false);
        else
            showspeichern(*Unit1::glapp, false);
    };
    keys::hooks().refreshSaveLoad = [] {
        if (Unit1::glapp) slrefresh(*Unit1::glapp);
    };
    keys::hooks().testSave = [](bool showMessage) {
        if (Unit1::glapp) dotestsave(*Unit1::glapp, showMessage);
    };
}

}  // namespace saveload
