// The rules dialogs of Doppelkopf and Schafkopf.
#include "shell/catalog/rules_doko.h"

#include "core/base/gameid.h"
#include "framework/ozkframework.h"
#include "shell/rulesdialogs.h"

namespace catalog {

const std::vector<std::string> kGameCountEntries = {
    "1 Spiel",    "2 Spiele",   "3 Spiele",   "6 Spiele",    "9 Spiele",    "10 Spiele", "12 Spiele",
    "15 Spiele",  "18 Spiele",  "20 Spiele",  "24 Spiele",   "30 Spiele",   "36 Spiele", "50 Spiele",
    "100 Spiele", "200 Spiele", "500 Spiele", "1000 Spiele", "Keine Grenze"};
const std::vector<std::string> kPointLimitEntries = {
    "3 Punkte",   "5 Punkte",   "10 Punkte",   "12 Punkte",   "15 Punkte", "20 Punkte",
    "25 Punkte",  "30 Punkte",  "40 Punkte",   "50 Punkte",   "75 Punkte", "100 Punkte",
    "200 Punkte", "500 Punkte", "1000 Punkte", "Keine Grenze"};

DoppelkopfRulesElements dokoRules;
SchafkopfRulesElements schafkopfRules;

namespace {

int32_t box(TOZKFramework& app, int32_t x, int32_t y, const char* caption) {
    return app.addLabel(ekCheckBox, x, y, caption);
}

int32_t label(TOZKFramework& app, int32_t x, int32_t y, const char* caption) {
    return app.addLabel(ekLabel, x, y, caption);
}

const std::vector<std::string> kFourDealers = {"Zufall", "Spieler 1", "Spieler 2", "Spieler 3", "Spieler 4"};

// A label with its choice list a little lower (the list's text sits on the label's line).
struct Row {
    int32_t labelX, labelY, listX, listWidth;
};

// The dealer, the number of games and the points to play to: the three rows both games open with.
void dealerAndLimits(TOZKFramework& app, Row dealer, Row games, Row points, int32_t* numbers[6]) {
    const Row rows[3] = {dealer, games, points};
    const std::vector<std::string>* entries[3] = {&kFourDealers, &kGameCountEntries, &kPointLimitEntries};
    const char* captions[3] = {"Kartengeber", "Anzahl Spiele", "Spielen bis"};
    for (int32_t r = 0; r < 3; ++r) {
        *numbers[2 * r] = label(app, rows[r].labelX, rows[r].labelY, captions[r]);
        *numbers[2 * r + 1] = rulesdialogs::choiceList(app, rows[r].listX, rows[r].labelY + 5,
                                                       rows[r].listWidth, "HorList2", *entries[r]);
    }
}

}  // namespace

int32_t buildRules_doppelkopf(TOZKFramework& app) {
    using rulesdialogs::choiceList;
    DoppelkopfRulesElements& k = dokoRules;
    k = DoppelkopfRulesElements();
    const int32_t d = rulesdialogs::beginRulesDialog(app, "Doppelkopf", "Starten");
    k.reset1 = app.addButton(ekText, 445, 397, 146, 45, 8, "Zurücksetzen", "", 0, 0, 0, 0, 1.25f);
    k.reset2 = app.addButton(ekText, 445, 397, 146, 45, 8, "Zurücksetzen", "", 0, 0, 0, 0, 1.25f);
    rulesdialogs::rulesPreset1[gameid::kDoppelkopf] = k.reset1;
    rulesdialogs::rulesPreset2[gameid::kDoppelkopf] = k.reset2;
    int32_t* rows[6] = {&k.dealerLabel, &k.dealer, &k.gamesLabel, &k.games, &k.pointsLabel, &k.points};
    dealerAndLimits(app, {46, 113, 166, 120}, {310, 130, 450, 160}, {310, 170, 450, 160}, rows);
    k.secondDulleHigher = box(app, 56, 152, "2. Dulle (Herz Zehn) zählt höher");
    k.withoutNines = box(app, 56, 181, "Ohne Neunen spielen");
    k.foxCaught = box(app, 69, 152, "Fuchs fangen");
    k.karlchenMueller = box(app, 69, 181, "Karlchen Müller (Letzten Stich mit Kreuz Bube machen)");
    k.doppelkopfTrick = box(app, 69, 210, "Doppelkopf (Stich mit 40 oder mehr Augen)");
    k.foxLastTrick = box(app, 69, 239, "Letzten Stich mit dem Fuchs machen");
    k.karlchenCaught = box(app, 69, 268, "Karlchen fangen (im letzten Stich)");
    k.throwIn = box(app, 49, 344, "Schmeißen..");
    k.poverty = box(app, 49, 373, "Armut erlaubt (bei 3 oder weniger Trümpfen)");
    k.piggiesLabel = label(app, 41, 403, "Schweine");
    k.piggies = choiceList(app, 125, 407, 240, "HorList2",
                           {"Ohne Schweine", "Mit (Ansage vor Spiel)", "Mit (Ansage vor Ausspiel)"});
    k.dulleCaught = box(app, 69, 297, "Dulle fangen");
    const char* announcements[5] = {"Re / Kontra", "Keine 90", "Keine 60", "Keine 30", "Schwarz"};
    for (int32_t i = 1; i <= 5; ++i)
        k.announcements[i] = box(app, 425, 149 + 35 * (i - 1), announcements[i - 1]);
    k.soloLeadLabel = label(app, 51, 357, "Beim Solospiel zieht an");
    k.soloLead = choiceList(app, 250, 361, 180, "HorList2", {"Solospieler", "normal", "nicht Solospieler"});
    k.suitSolo = box(app, 81, 250, "Farbsolo");
    k.jackSolo = box(app, 81, 281, "Bubensolo");
    k.queenSolo = box(app, 209, 281, "Damensolo");
    k.jackQueenSolo = box(app, 81, 312, "Buben-Damensolo");
    k.fleshlessSolo = box(app, 196, 250, "Fleischloses Solo");
    k.mandatorySolo = box(app, 59, 398, "Pflichtsolo");
    // The blanks leave room for the edit field, whose 40 units lie between the two words in
    // either language.
    k.mandatoryLabel = label(app, 171, 394, "(alle                      Spiele)");
    k.mandatoryEdit = app.createElement(ekEdit, 225, 398, "4", 40, 1, 2, 1.0f);  // digits, 2 at most
    const int32_t tab = rulesdialogs::maketabcon(app, d, gameid::kDoppelkopf);
    k.limitsFrame = rulesdialogs::addPageFrame(app, tab, 400, 109, 190, 230, "Limits", 2);
    k.extraFrame = rulesdialogs::addPageFrame(app, tab, 52, 116, 538, 215, "Sonderpunkte", 3);
    k.soloFrame = rulesdialogs::addPageFrame(app, tab, 61, 213, 327, 133, "Solospiele", 2);
    return d;
}

int32_t buildRules_schafkopf(TOZKFramework& app) {
    using rulesdialogs::choiceList;
    SchafkopfRulesElements& k = schafkopfRules;
    k = SchafkopfRulesElements();
    const int32_t d = rulesdialogs::beginRulesDialog(app, "Schafkopf", "Starten");
    k.reset = app.addButton(ekText, 420, 392, 166, 45, 8, "Zurücksetzen", "", 0, 0, 0, 0, 1.0f);
    rulesdialogs::rulesPreset1[gameid::kSchafkopf] = k.reset;
    int32_t* rows[6] = {&k.dealerLabel, &k.dealer, &k.gamesLabel, &k.games, &k.pointsLabel, &k.points};
    dealerAndLimits(app, {45, 120, 190, 175}, {10, 108, 155, 160}, {10, 146, 155, 160}, rows);
    k.tout = box(app, 442, 152, "Tout");
    k.suitGeier = box(app, 442, 190, "Farbgeier");
    k.suitWenz = box(app, 442, 228, "Farbwenz");
    k.bettel = box(app, 442, 266, "Bettel");
    k.sie = box(app, 442, 304, "Sie");
    k.kontra = box(app, 70, 306, "Kontra");
    k.re = box(app, 210, 306, "Re");
    k.moneyLabel = label(app, 45, 154, "Um Geld spielen");
    k.money = choiceList(app, 190, 159, 175, "HorList2",
                         {"Ohne Geld", "1 Cent / Punkt", "2 Cent / Punkt", "5 Cent / Punkt",
                          "10 Cent / Punkt", "20 Cent / Punkt", "50 Cent / Punkt"});
    k.ramsch = box(app, 55, 195, "Ramsch, wenn keiner spielen will");
    k.ownAce = box(app, 55, 229, "Eigenes As rufen erlauben (Stilles Solo)");
    k.soloValueLabel = label(app, 45, 357, "Solo, Wenz und Geier Spielwert");
    k.soloValue = choiceList(app, 310, 359, 130, "HorList2", {"2 Punkte", "4 Punkte", "5 Punkte"});
    k.runners = box(app, 55, 395, "Laufende zählen");
    const int32_t tab = rulesdialogs::maketabcon(app, d, gameid::kSchafkopf);
    k.soloFrame = rulesdialogs::addPageFrame(app, tab, 427, 113, 165, 230, "Solo", 2);
    k.kontraFrame = rulesdialogs::addPageFrame(app, tab, 57, 265, 350, 75, "Kontra und Re", 2);
    return d;
}

}  // namespace catalog
