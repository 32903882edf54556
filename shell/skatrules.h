// Skat's rules dialog and its three option dialogs (Kontra, Bock and Ramsch, money) as the game
// sees them: the reader of the options, their writer, the change handler that keeps the
// dependent elements and the standard-rules mark up to date, and the standard rules. The dialogs
// themselves are the catalogue's (catalog::skatRules and friends).
//
// Usage, once the catalogue is built:
//   skatrules::install(app);   // Skat reads its options from the dialogs
#pragma once
#include <cstdint>

struct TSkatOptions;
class TOZKFramework;

namespace skatrules {

// What the four dialogs show. A typed games limit above 200 is 200, and the field shows "200".
TSkatOptions valuesOf(TOZKFramework& app);
// Writes the options into the four dialogs, then brings the dependent elements up to date.
void write(TOZKFramework& app, const TSkatOptions& options);
// The change handler: the standard-rules mark, the option buttons and sub-dialogs with their
// switches, the games field with "Eigene:".
void refresh(TOZKFramework& app);
// The ISkO box pressed: what the dialogs show, with Rum, Spitze, Grand 20, Kontra/Re and
// Bock/Ramsch off and the standard scoring.
void restoreStandard(TOZKFramework& app);
// The standard rules into the dialogs: 36 games, a random first dealer, the standard options.
void writeStandard(TOZKFramework& app);
// Makes Skat read its options from the dialogs and answer their changes; a dialog nobody has
// filled yet (a first start) shows the standard rules.
void install(TOZKFramework& app);
void uninstall();

}  // namespace skatrules
