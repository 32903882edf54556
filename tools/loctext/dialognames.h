// Dialog numbers by the names the program gives its dialog variables. The numbers come from the
// build order of the dialog catalogue, so the catalogue is built once, headless, on first use.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TOZKApplication;

namespace loctext {

class HeadlessCatalogue;

class CatalogueNames {
public:
    CatalogueNames();
    ~CatalogueNames();
    // "di_anzeige", "dia_regeln[gtSkat]" or "dia_regeln[1]": the dialog's number.
    bool resolve(const std::string& name, int32_t& number, std::string* why);

private:
    std::unique_ptr<HeadlessCatalogue> built_;
};

// The number of a named dialog in a built catalogue; 0 for a name it does not know.
int32_t dialogNumber(const TOZKApplication& app, const std::string& name);
// Every name dialogNumber knows (the rules dialogs as "dia_regeln[gtSkat]" ...).
std::vector<std::string> dialogNames();

// The index of "dia_regeln[...]": a game-type name (gtSkat) or a number 0..17; -1 for anything else.
int32_t rulesIndex(const std::string& name);

}  // namespace loctext
