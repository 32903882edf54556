#include "shell/entry.h"

#include <cstdlib>

#include "core/base/errlog.h"
#include "core/base/filetext.h"
#include "core/base/textseam.h"
#include "core/cards/gtool.h"
#include "core/table/tableview.h"
#include "framework/ui.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "shell/Unit1.h"
#include "shell/catalog/language.h"
#include "shell/cpumarks.h"
#include "shell/dispatcher.h"
#include "shell/netroles.h"
#include "shell/soundroles.h"
#include "shell/tableroles.h"
#include "shell/tavoshare.h"
#include "shell/wiring.h"

namespace entry {

namespace {

// Files the user may change are copied from the data folder when the settings folder lacks them.
void copyWhenMissing(const std::string& from, const std::string& to) {
    if (!files::exists(to) && files::exists(from)) files::copyFile(from, to);
}

}  // namespace

bool prepareUserFolders(platform::WindowSystem& ws) {
    const std::string settings = tableview::getAppDataFolder();
    const std::string saves = tableview::getSaveFolder();
    bool ok = (files::isDirectory(settings) || files::makeDirs(settings)) &&
              (files::isDirectory(saves) || files::makeDirs(saves));
    if (ok) {
        copyWhenMissing(paths::resolve("errors.txt"), paths::join(settings, "errors.txt"));
        copyWhenMissing(paths::resolve("\\data\\openzk\\ozkopt.dco"), paths::join(settings, "ozkopt.dco"));
        copyWhenMissing(paths::resolve("\\data\\openzk\\ozkgraph.dco"), paths::join(settings, "ozkgraph.dco"));
        return true;
    }
    // Before the program's texts exist: the language straight from the key file or the locale.
    if (Unit1::isEnglish()) {
        ws.messageBox("Error: Could not create save folder and setting files. Check rights of user folder.", "Zib Zib", false);
        ws.messageBox("Error: File write access denied. Remove write protection or run as administrator.", "Zib Zib", false);
    } else {
        ws.messageBox("Fehler: Speicherordner konnte nicht erstellt werden. Überprüfe die Rechte des Benutzerordners.",
                      "Zib Zib", false);
        ws.messageBox("Fehler: Dateizugriff verweigert. Entferne den Schreibschutz oder führe die Anwendung als "
                      "Administrator aus.",
                      "Zib Zib", false);
    }
    return false;
}

int run(const std::vector<std::string>& args, platform::WindowSystem& ws) {
    const std::string first = args.empty() ? std::string() : args[0];
    ui::setCounterBase(tavoshare::counterBase());
    // 1, 2. The installer's switches.
    if (first == "/install") {
        ui::sendPartnerCount(tavoshare::productNumber() + 29900);
        return 0;
    }
    if (first == "/uninstall") return 0;
    // 3. Folders and default files. Their messages, and every one after them, speak the user's language.
    Unit1::installLanguage();
    prepareUserFolders(ws);
    // 4. The error log must be writable; the lines of the program's log go there too.
    const std::string log = paths::join(tableview::getAppDataFolder(), "errors.txt");
    if (!files::exists(log)) files::writeTextAtomic(log, "");
    errlog::setSink([log](const std::string& line) { TOZKApplication::appendLine(log, line); });
    tavoshare::tellIfKeyFileTooLarge();
    // 5. One running copy. A copy that answers comes to the front; one that does not may still
    // be ending, its window black: the player learns why nothing else happens.
    bool answered = false;
    if (gtool::singleInstance(&answered)) {
        if (!answered)
            ws.messageBox(filetext::say("Zib Zib läuft noch und antwortet nicht; vielleicht wird es gerade beendet. "
                                        "Warte, bis sein Fenster geschlossen ist, und starte Zib Zib "
                                        "dann noch einmal.",
                                        "Zib Zib is still running and does not answer; it may be ending. Wait "
                                        "until its window has closed, then start Zib Zib again."),
                          "Zib Zib", false);
        return 0;
    }
    // The skin configuration, before the application object: the program cannot start without it.
    {
        std::string error;
        const std::string config = paths::resolve("\\data\\openzk\\config.txt");
        if (!ui::loadSkinConfig(config, &error)) {
            const std::string text = filetext::say("Die Datei ", "The file ") + filetext::quoted(config) +
                                     (files::exists(config) ? filetext::say(" ist beschädigt.", " is damaged.")
                                                            : filetext::say(" fehlt.", " is missing.")) +
                                     " " + filetext::reinstall() + " " +
                                     filetext::say("Das Programm wird beendet.", "The program ends.");
            filetext::log(text, config, error);
            ws.messageBox(text, "Zib Zib", false);
            return 3;
        }
    }
    // 6. The main form, the title, the message loop.
    cpumarks::install();
    soundroles::registerRoles();
    tableroles::registerRoles();
    netroles::registerRoles();
    dispatcher::registerRoles();
    wiring::registerCommands();
    int code = 0;
    try {
        Unit1::Tglapp form(ws, args);
        if (const char* shot = std::getenv("ZZ_LOADING_SHOT")) form.loadingShotPath = shot;
        ws.setTitle("Zib Zib");
        form.applicationTitle = "Zib Zib";
        code = form.run();
    } catch (const ProgramHalt& halt) {
        code = halt.exitCode;
    }
    errlog::setSink(nullptr);
    // 7.
    return code;
}

}  // namespace entry
