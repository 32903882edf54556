// Dialog numbers by the names the program gives its dialog variables. The numbers come from the
// build order of the dialog catalogue, so the catalogue is built once, headless, on first use.
#pragma once
#include <cstdint>
#include <string>

namespace loctext {

class CatalogueNames {
public:
    // "di_anzeige", "dia_regeln[gtSkat]" or "dia_regeln[1]": the dialog's number.
    bool resolve(const std::string& name, int32_t& number, std::string* why);
};

// The index of "dia_regeln[...]": a game-type name (gtSkat) or a number 0..17; -1 for anything else.
int32_t rulesIndex(const std::string& name);

}  // namespace loctext
