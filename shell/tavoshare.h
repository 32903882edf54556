// Services the shell shares with the publisher's other card games: the product number, the
// read-only registry (a key file), the temporary folder, the credits, caption fitting, layout
// corrections and the builder of the highscore view and the tutorial panel.
#pragma once
#include <cstdint>
#include <string>

class TOZKApplication;

namespace tavoshare {

int32_t productNumber();
// The registry key of the product ("\SOFTWARE\derudud\kartenspiele\" + number) in the machine's
// ("HKEY_LOCAL_MACHINE") or the user's ("HKEY_CURRENT_USER") hive.
std::string registryKey(bool userHive, int32_t product);
// The key file: "registry.txt" in the settings folder.
std::string registryFile();
// One line in the error log when the key file is too large to be read (its values are then taken
// as missing); the start calls it once the log is open.
void tellIfKeyFileTooLarge();
// A value of the machine's key, cleaned: cut before the first blank, then to 22 characters, and
// empty unless every character is '-', '_', a digit, an ASCII letter or one of ÄÖÜäöüß.
void readRegistryValue(const std::string& name, int32_t product, std::string& text);
// The registry text rule alone.
std::string cleanRegistryText(const std::string& raw);
// The folder for temporary files: the user's "tempdir" value, else the data folder.
void tempFolder(std::string& path);
// The base folder + "\data\" (program form).
void dataFolder(std::string& path);
// The start counter's base address: the machine key's "CounterBase" value as written (empty: no
// counter request is ever sent).
std::string counterBase();
// The internet lobby's list address base: the machine key's "LobbyBase" value as written (empty:
// the lobby sends no list request and says no server is reachable).
std::string lobbyBase();

// The credits list: each line appended to element `listElement` of the creation dialog.
void fillCredits(TOZKApplication& app, int32_t product, int32_t listElement);
void addCreditsLine(TOZKApplication& app, int32_t listElement, const std::string& text, const std::string& second);

// The menu button height of the dialog catalogue (tavoCreateDialog uses it).
extern int32_t menuButtonHeight;

// Fits the titles of menu and full dialogs; the network menu's title gets scale 1.7.
void fitButtonTexts(TOZKApplication& app, int32_t di_netzmenue);
void shiftElementX(TOZKApplication& app, int32_t d, int32_t e, int32_t dx);
void widenElement(TOZKApplication& app, int32_t d, int32_t e, int32_t dw);
// The layout corrections of the help, score-list and internet dialogs (0: not built, skipped).
void adjustLayouts(TOZKApplication& app, int32_t di_hilfe, int32_t di_spielliste, int32_t di_internetspiel);

// "highscore" or "tutorial"; any other name creates nothing. Answers the dialog number (0: none).
struct TavoDialog {
    int32_t dialog = 0;
    int32_t title = 0, list = 0, back = 0, list1 = 0, list2 = 0, list3 = 0, reset = 0;  // highscore
    int32_t text = 0, forward = 0;                                                      // tutorial (back too)
};
TavoDialog tavoCreateDialog(TOZKApplication& app, const std::string& name, bool canasta);

}  // namespace tavoshare
