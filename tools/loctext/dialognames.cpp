#include "tools/loctext/dialognames.h"

#include <cctype>

#include "controller/panels/tablepanels.h"
#include "framework/ozkapp.h"
#include "shell/Unit1.h"
#include "shell/catalog/catalog.h"
#include "shell/catalog/network.h"
#include "shell/catalog/panels.h"
#include "shell/catalog/rules_skat.h"
#include "shell/catalog/screens.h"
#include "tools/loctext/headless.h"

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

namespace {

// The dialog variables of the shell and the table panels.
const struct {
    const char* name;
    const int32_t* number;
} kShell[] = {
    {"di_cornerbar", &catalog::di_cornerbar},
    {"di_optionenAlt", &catalog::di_optionenAlt},
    {"di_gamemenu", &catalog::di_gamemenu},
    {"di_highscore", &catalog::di_highscore},
    {"di_optionen", &catalog::di_optionen},
    {"di_spielmenue", &catalog::di_spielmenue},
    {"di_start", &catalog::di_start},
    {"di_neuesspiel", &catalog::di_neuesspiel},
    {"di_extras", &catalog::di_extras},
    {"di_tutorialpanel", &catalog::di_tutorialpanel},
    {"di_tutorialmenue", &catalog::di_tutorialmenue},
    {"di_dokoRegeln", &catalog::di_dokoRegeln},
    {"di_zzRegeln", &catalog::di_zzRegeln},
    {"di_hauptmenue", &catalog::di_hauptmenue},
    {"di_neuesspiel2", &catalog::di_neuesspiel2},
    {"di_netzwerkspiel", &catalog::di_netzwerkspiel},
    {"di_teilnehmen", &catalog::di_teilnehmen},
    {"di_chatpanel", &catalog::di_chatpanel},
    {"di_meldung", &catalog::di_meldung},
    {"di_netzspiele", &catalog::di_netzspiele},
    {"di_internetinfo", &catalog::di_internetinfo},
    {"di_einleiten", &catalog::di_einleiten},
    {"di_fpspanel", &catalog::di_fpspanel},
    {"di_helppanel", &catalog::di_helppanel},
    {"di_farbsortiermenue_skat", &catalog::di_farbsortiermenue_skat},
    {"di_sortiermenue_romme", &catalog::di_sortiermenue_romme},
    {"di_farbpanel", &catalog::di_farbpanel},
    {"di_textpanel", &catalog::di_textpanel},
    {"di_buttonpanel", &catalog::di_buttonpanel},
    {"di_pokerpanel", &catalog::di_pokerpanel},
    {"di_letzterstich", &catalog::di_letzterstich},
    {"di_infopanel", &catalog::di_infopanel},
    {"di_clusterpanel", &catalog::di_clusterpanel},
    {"di_kontra", &catalog::di_kontra},
    {"di_bockramsch", &catalog::di_bockramsch},
    {"di_umgeld", &catalog::di_umgeld},
    {"di_anzeige", &catalog::di_anzeige},
    {"di_speichern", &catalog::di_speichern},
    {"di_laden", &catalog::di_laden},
    {"di_credits", &catalog::di_credits},
    {"di_ipanel", &tablepanels::di_ipanel},
    {"di_ingamedialog", &tablepanels::di_ingamedialog},
    {"di_netzmenue", &Unit1::di_netzmenue},
    {"di_hilfe", &Unit1::di_hilfe},
    {"di_spielliste", &Unit1::di_spielliste},
    {"di_internetspiel", &Unit1::di_internetspiel},
};

// The framework's own dialogs the player sees.
const struct {
    const char* name;
    int32_t TOZKFramework::*number;
} kFramework[] = {
    {"settingsDialog", &TOZKFramework::settingsDialog},
    {"di_ozkgrafik", &TOZKFramework::di_ozkgrafik},
    {"messageDialog", &TOZKFramework::messageDialog},
    {"errorDialog", &TOZKFramework::errorDialog},
};

}  // namespace

int32_t dialogNumber(const TOZKApplication& app, const std::string& name) {
    const int32_t t = rulesIndex(name);
    if (t >= 0) return catalog::dia_regeln[t];
    for (const auto& n : kShell)
        if (name == n.name) return *n.number;
    for (const auto& n : kFramework)
        if (name == n.name) return app.*n.number;
    return 0;
}

std::vector<std::string> dialogNames() {
    std::vector<std::string> out;
    for (const char* t : kGameTypes)
        out.push_back(std::string("dia_regeln[") + t + "]");
    for (const auto& n : kShell)
        out.push_back(n.name);
    for (const auto& n : kFramework)
        out.push_back(n.name);
    return out;
}

CatalogueNames::CatalogueNames() = default;
CatalogueNames::~CatalogueNames() = default;

bool CatalogueNames::resolve(const std::string& name, int32_t& number, std::string* why) {
    if (!built_) built_ = std::make_unique<HeadlessCatalogue>();
    number = dialogNumber(built_->app(), name);
    if (number > 0) return true;
    if (why) *why = "no dialog of the catalogue has that name";
    return false;
}

}  // namespace loctext
