// Writes the default framework option files "ozkopt.dco" and "ozkgraph.dco" with the program's own
// state writer, from the framework's two dialogs as the program builds them, with the folder
// caption "first" (a fresh installation). Usage: optfiles <output folder>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "framework/ozkapp.h"
#include "platform/fakewindow.h"
#include "platform/files.h"
#include "platform/paths.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: optfiles <output folder>\n");
        return 2;
    }
    const std::string out = argv[1];
    if (!files::makeDirs(out)) {
        std::fprintf(stderr, "optfiles: cannot make %s\n", out.c_str());
        return 1;
    }
    // The dialogs as built: no option file of an earlier run may be read back into them.
    const std::string scratch = paths::join(out, ".optfiles-settings");
    files::makeDirs(scratch);
    setenv("XDG_CONFIG_HOME", scratch.c_str(), 1);
    for (const char* name : {"ozkopt.dco", "ozkgraph.dco"}) files::removeFile(paths::join(out, name));
    platform::FakeWindowSystem ws;
    int rc = 0;
    {
        TOZKApplication app(ws);
        app.setCaption(app.settingsDialog, app.opt.folderEdit, "first", 0);
        app.settingsFolder = out;
        // The full-screen modes are the player's machine's, not this one's: a fresh installation
        // holds no choice, and its first start takes the desktop's own mode.
        app.resetList(app.di_ozkgrafik, app.opt.gFullList, 1);
        app.setCaption(app.di_ozkgrafik, app.opt.gFullList, "", 0);
        std::string error;
        if (!app.writeDialogState(app.settingsDialog, "\\data\\openzk\\ozkopt.dco") ||
            !app.writeDialogState(app.di_ozkgrafik, "\\data\\openzk\\ozkgraph.dco"))
            rc = 1;
        app.settingsFolder = scratch;
        app.eventHandler = nullptr;
    }
    files::removeFile(paths::join(out, "indexes.txt"));
    for (const std::string& f : files::listDir(scratch)) files::removeFile(paths::join(scratch, f));
    std::string cmd;
    if (rc != 0) std::fprintf(stderr, "optfiles: the option files could not be written\n");
    return rc;
}
