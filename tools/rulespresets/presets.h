// The rules presets "di_<dialog>_def.dco" and "di_<dialog>_def2.dco": dialog-state files of the
// rules dialogs holding each game's standard options, which the "Standardregeln" and
// "Zurücksetzen" buttons and the network rules agreement read back page by page.
//
// Usage, once the dialog catalogue is built:
//   rulespresets::writePresets(app, "data/settings", &error);
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class TOZKFramework;

namespace rulespresets {

// One preset file: the game, the dialog it is read into and its bare name ("di_12_def.dco").
struct PresetFile {
    int32_t gameType = 0;
    int32_t dialog = 0;
    std::string name;
};

// The presets the shell reads, for the rules dialogs built in `app` whose game has its standard
// options here (Zib-Zib: its rules dialog and the network copy, which reads both files; Schwimmen;
// War; Old Maid; Canasta: the rules and, for its second reset button, the scoring page; Go Fish).
std::vector<PresetFile> presetFiles(const TOZKFramework& app);

// Writes game t's standard options into dialog d (its rules dialog or the network copy), the
// game's own state left as it was. False for a game without standard options here.
bool applyStandardOptions(TOZKFramework& app, int32_t gameType, int32_t d);

// Writes every preset file into `folder`, each dialog after its game's standard options.
bool writePresets(TOZKFramework& app, const std::string& folder, std::string* error);

}  // namespace rulespresets
