#include "tools/loctext/dialognames.h"

#include <cctype>

#include "controller/tablepanels.h"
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

struct Named {
    const char* name;
    int32_t (*number)(const TOZKApplication& app);
};

#define ZZ_CATALOG(v)                                         \
    {                                                         \
#v, [](const TOZKApplication&) { return catalog::v; } \
    }
#define ZZ_FRAMEWORK(v)                                      \
    {                                                        \
#v, [](const TOZKApplication& app) { return app.v; } \
    }

// The dialog variables of the shell, the table panels and the framework's own dialogs.
const Named kNamed[] = {
    ZZ_CATALOG(di_cornerbar),
    ZZ_CATALOG(di_optionenAlt),
    ZZ_CATALOG(di_gamemenu),
    ZZ_CATALOG(di_highscore),
    ZZ_CATALOG(di_optionen),
    ZZ_CATALOG(di_spielmenue),
    ZZ_CATALOG(di_start),
    ZZ_CATALOG(di_neuesspiel),
    {"di_netzmenue", [](const TOZKApplication&) { return Unit1::di_netzmenue; }},
    ZZ_CATALOG(di_extras),
    ZZ_CATALOG(di_tutorialpanel),
    ZZ_CATALOG(di_tutorialmenue),
    ZZ_CATALOG(di_dokoRegeln),
    ZZ_CATALOG(di_zzRegeln),
    ZZ_CATALOG(di_hauptmenue),
    ZZ_CATALOG(di_neuesspiel2),
    ZZ_CATALOG(di_netzwerkspiel),
    ZZ_CATALOG(di_teilnehmen),
    ZZ_CATALOG(di_chatpanel),
    ZZ_CATALOG(di_meldung),
    ZZ_CATALOG(di_netzspiele),
    ZZ_CATALOG(di_internetinfo),
    ZZ_CATALOG(di_einleiten),
    ZZ_CATALOG(di_fpspanel),
    ZZ_CATALOG(di_helppanel),
    ZZ_CATALOG(di_farbsortiermenue_skat),
    ZZ_CATALOG(di_sortiermenue_romme),
    ZZ_CATALOG(di_farbpanel),
    ZZ_CATALOG(di_textpanel),
    ZZ_CATALOG(di_buttonpanel),
    ZZ_CATALOG(di_pokerpanel),
    ZZ_CATALOG(di_letzterstich),
    ZZ_CATALOG(di_infopanel),
    ZZ_CATALOG(di_clusterpanel),
    ZZ_CATALOG(di_kontra),
    ZZ_CATALOG(di_bockramsch),
    ZZ_CATALOG(di_umgeld),
    ZZ_CATALOG(di_anzeige),
    ZZ_CATALOG(di_speichern),
    ZZ_CATALOG(di_laden),
    ZZ_CATALOG(di_credits),
    {"di_ipanel", [](const TOZKApplication&) { return tablepanels::di_ipanel; }},
    {"di_ingamedialog", [](const TOZKApplication&) { return tablepanels::di_ingamedialog; }},
    {"di_hilfe", [](const TOZKApplication&) { return Unit1::di_hilfe; }},
    {"di_spielliste", [](const TOZKApplication&) { return Unit1::di_spielliste; }},
    {"di_internetspiel", [](const TOZKApplication&) { return Unit1::di_internetspiel; }},
    ZZ_FRAMEWORK(settingsDialog),
    ZZ_FRAMEWORK(di_ozkgrafik),
    ZZ_FRAMEWORK(messageDialog),
    ZZ_FRAMEWORK(errorDialog),
};

#undef ZZ_CATALOG
#undef ZZ_FRAMEWORK

}  // namespace

int32_t dialogNumber(const TOZKApplication& app, const std::string& name) {
    const int32_t t = rulesIndex(name);
    if (t >= 0) return catalog::dia_regeln[t];
    for (const Named& n : kNamed)
        if (name == n.name) return n.number(app);
    return 0;
}

std::vector<std::string> dialogNames() {
    std::vector<std::string> out;
    for (const char* t : kGameTypes)
        out.push_back(std::string("dia_regeln[") + t + "]");
    for (const Named& n : kNamed)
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
