#include "tools/loctext/dialognames.h"

#include <cctype>


namespace loctext {

namespace {

const char* const kGameTypes[] = {
    "gtZibZib",    "gtSkat",      "gtSchwimmen", "gtRomme",     "gtCanasta",         "gtDoppelkopf",
    "gtSchafkopf", "gtSchnapsen", "gtPoker",     "gtBlackjack", "gtSechsundsechzig", "gtSiebzehnUndVier",
    "gtJass",      "gtHearts",    "gtGinRummy",  "gtWar",       "gtGoFish",          "gtOldMaid"};

}  // namespace

int32_t rulesIndex(const std::string& name) {
    const std::string head = "dia_regeln[";
    if (name.rfind(head, 0) != 0 || name.back() != ']') return -1;
    const std::string inner = name.substr(head.size(), name.size() - head.size() - 1);
    for (int32_t t = 0; t < 18; ++t)
        if (inner == kGameTypes[t]) return t;
    if (inner.empty() || inner.size() > 2) return -1;
    for (char c : inner)
        if (!std::isdigit(static_cast<unsigned char>(c))) return -1;
    const int32_t t = std::stoi(inner);
    return t < 18 ? t : -1;
}

bool CatalogueNames::resolve(const std::string& name, int32_t& number, std::string* why) {
    (void)name;
    (void)number;
    // A name means a place in the catalogue's build order; without the catalogue there is none.
    if (why) *why = "the program builds no dialog catalogue yet";
    return false;
}

}  // namespace loctext
