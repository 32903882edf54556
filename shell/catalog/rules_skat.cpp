// Skat's rules dialog and its option dialogs.
#include "shell/catalog/rules_skat.h"

#include "core/base/gameid.h"
#include "framework/ozkframework.h"
#include "shell/rulesdialogs.h"

namespace catalog {

int32_t di_kontra = 0, di_bockramsch = 0, di_umgeld = 0;
SkatRulesElements skatRules;
KontraElements kontraRules;
BockRamschElements bockRamschRules;
MoneyElements moneyRules;

namespace {

// An option dialog of the Skat rules: a full dialog in the options style with its back button.
int32_t optionDialog(TOZKFramework& app, const char* caption, int32_t backY) {
    const int32_t d = app.createDialogOfKind(1, caption);
    app.setDialogStyle(d, 10, "menu2.jpg", 1.8f, 0);
    app.setCurrentDialog(d);
    // Centred under the options like a menu button.
    app.addButton(ekText, 270 - (196 - 140) / 2, backY, 196, 45, 8, "Zurück", "", 0, 0, 0, 0, 1.0f);
    return d;
}

int32_t frame(TOZKFramework& app, int32_t x, int32_t y, int32_t w, int32_t h, const char* caption) {
    return app.createElement(ekFrame, x, y, caption, w, h, 0, 1.0f);
}

int32_t box(TOZKFramework& app, int32_t x, int32_t y, const char* caption) {
    return app.addLabel(ekCheckBox, x, y, caption);
}

const std::vector<std::string> kRoundCounts = {"Keine", "Ein Spiel", "Eine Runde", "Zwei Runden",
                                               "Drei Runden"};

}  // namespace

int32_t build_di_kontra(TOZKFramework& app) {
    KontraElements& k = kontraRules;
    k = KontraElements();
    di_kontra = optionDialog(app, "Kontra", 440);
    k.frame = frame(app, 88, 90, 470, 150, "Kontra");
    k.levelBoxes[1] = box(app, 160, 130, "Mit Kontra");
    k.levelBoxes[2] = box(app, 160, 165, "Mit Kontra und Re");
    k.levelBoxes[3] = box(app, 160, 200, "Mit Kontra, Re, Sup, Hirsch");
    k.levelGroup =
        rulesdialogs::optionGroup(app, 0, 0, "Kontra", {k.levelBoxes[1], k.levelBoxes[2], k.levelBoxes[3]});
    k.timingFrame = frame(app, 88, 255, 470, 150, "Kontra/Re Ansage");
    k.timingBoxes[1] = box(app, 160, 295, "Nach der Spielansage");
    k.timingBoxes[2] = box(app, 160, 330, "Nach dem ersten Stich");
    k.timingGroup =
        rulesdialogs::optionGroup(app, 0, 0, "Kontraansage", {k.timingBoxes[1], k.timingBoxes[2]});
    return di_kontra;
}

int32_t build_di_bockramsch(TOZKFramework& app) {
    BockRamschElements& b = bockRamschRules;
    b = BockRamschElements();
    di_bockramsch = optionDialog(app, "Bock und Ramsch", 462);
    b.frame = frame(app, 33, 50, 575, 228, "Bock/Ramschspiele");
    const char* triggers[8] = {"Bei eingepasstem Spiel",   "Kontra verloren",   "Wenn Grand Hand gewonnen",
                               "Wenn Grand Hand verloren", "Nach 60:60",        "Bei Spiel über 100",
                               "Spieler ist Schneider",    "Bei Spielabschluss"};
    for (int32_t i = 1; i <= 8; ++i)
        b.triggerBoxes[i] = box(app, i <= 4 ? 55 : 335, 160 + 27 * ((i - 1) % 4), triggers[i - 1]);
    // Any number of triggers may hold at once, so the group only carries them without making them
    // exclusive; a lost Kontra is not among them.
    b.triggerGroup = app.addLabel(ekPlaceholder, 0, 0, "BockWenn");
    for (int32_t i : {1, 3, 4, 5, 6, 7, 8})
        app.addLink(b.triggerGroup, b.triggerBoxes[i]);
    b.bockLabel = app.addLabel(ekLabel, 43, 88, "Bockrunden");
    b.ramschLabel = app.addLabel(ekLabel, 43, 120, "Ramschrunden");
    b.bockRounds = rulesdialogs::choiceList(app, 251, 93, 160, "HorList2", kRoundCounts, 22);
    b.ramschRounds = rulesdialogs::choiceList(app, 251, 125, 160, "HorList2", kRoundCounts, 22);
    const char* ramsch[4] = {"Buben schieben erlaubt", "Jungfrau ansagen erlaubt", "Grand Hand erlaubt",
                             "Durchmarsch erlaubt"};
    for (int32_t i = 1; i <= 4; ++i)
        b.ramschBoxes[i] = box(app, 55, 325 + 27 * (i - 1), ramsch[i - 1]);
    b.skatFrame = frame(app, 323, 291, 285, 119, "Skat");
    b.skatGoesBoxes[1] = box(app, 335, 350, "Spieler mit meisten Augen");
    b.skatGoesBoxes[2] = box(app, 335, 378, "Gewinner des letzten Stichs");
    b.skatGoesGroup =
        rulesdialogs::optionGroup(app, 0, 0, "Skatgehtan", {b.skatGoesBoxes[1], b.skatGoesBoxes[2]});
    b.ramschFrame = frame(app, 33, 290, 285, 150, "Ramsch");
    b.ramschWhenPassed = box(app, 335, 424, "Ramsch, wenn keiner reizt");
    b.skatGoesLabel = app.addLabel(ekLabel, 325, 319, "Beim Ramsch geht der Skat an");
    return di_bockramsch;
}

int32_t build_di_umgeld(TOZKFramework& app) {
    MoneyElements& m = moneyRules;
    m = MoneyElements();
    di_umgeld = optionDialog(app, "Um Geld spielen", 440);
    m.frame = frame(app, 78, 100, 470, 200, "Geldbetrag pro Punkt");
    const char* rates[4] = {"1/10 Cent", "1/4 Cent", "1/2 Cent", "1 Cent"};
    for (int32_t i = 1; i <= 4; ++i)
        m.rateBoxes[i] = box(app, 240, 150 + 35 * (i - 1), rates[i - 1]);
    m.rateGroup = rulesdialogs::optionGroup(app, 0, 0, "Geldbetrag",
                                            {m.rateBoxes[1], m.rateBoxes[2], m.rateBoxes[3], m.rateBoxes[4]});
    return di_umgeld;
}

int32_t buildRules_skat(TOZKFramework& app) {
    SkatRulesElements& s = skatRules;
    s = SkatRulesElements();
    const int32_t d =
        rulesdialogs::beginRulesDialog(app, rulesdialogs::titleOr(app, "f_skat_name", "Skat"), "Starten");
    // The choice of rule book is kept for the stored states but no longer offered.
    s.rulesLabel = app.addLabel(ekLabel, 4, 35, "REGELWERK");
    s.iskoRules = box(app, 30, 75, "Internationale Skatordnung");
    s.ownRules = box(app, 30, 105, "Eigene");
    for (int32_t e : {s.rulesLabel, s.iskoRules, s.ownRules})
        app.setElementShown(d, e, 0);
    s.rulesGroup = app.addLabel(ekPlaceholder, 0, 0, "Regelwerk");
    s.lengthFrame = frame(app, 75, 247, 490, 150, "Spieldauer");
    s.roundsBoxes[1] = box(app, 225, 287, "1 Runde (3 Spiele)");
    s.roundsBoxes[2] = box(app, 225, 317, "12 Runden (36 Spiele)");
    s.roundsBoxes[3] = box(app, 225, 347, "24 Runden (72 Spiele)");
    s.roundsBoxes[4] = app.createElement(ekCheckBox, 225, 377, "Eigene:", 125, 30, 0, 1.0f);
    s.roundsGroup = rulesdialogs::optionGroup(
        app, 0, 0, "Runden", {s.roundsBoxes[1], s.roundsBoxes[2], s.roundsBoxes[3], s.roundsBoxes[4]});
    s.dealerInnerGroup = app.addLabel(ekPlaceholder, 0, 0, "xGeber 1. Spiel");
    s.dealerBoxes[1] = box(app, 299, 252, "1. Spieler (Mensch)");
    s.dealerBoxes[2] = box(app, 299, 282, "2. Spieler (Computer)");
    s.dealerBoxes[3] = box(app, 299, 312, "3. Spieler (Computer)");
    s.dealerBoxes[4] = box(app, 299, 342, "Zufällig");
    s.dealerGroup = rulesdialogs::optionGroup(
        app, 280, 300, "xGeber",
        {s.dealerBoxes[1], s.dealerBoxes[2], s.dealerBoxes[3], s.dealerBoxes[4], s.dealerInnerGroup});
    s.gamesEdit = app.createElement(ekEdit, 333, 377, "10", 45, 1, 3, 1.0f);  // digits, 3 at most
    s.gamesLabel = app.addLabel(ekLabel, 370, 374, "Spiele");
    s.withRum = box(app, 60, 115, "Mit Rum");
    s.withSpitze = box(app, 60, 145, "Mit Spitze");
    s.grandTwenty = box(app, 60, 175, "Grand zählt nur 20");
    s.kontra = box(app, 280, 115, "Kontra/Re");
    s.bockRamsch = box(app, 280, 148, "Bock/Ramsch");
    s.forMoney = box(app, 280, 181, "Um Geld");
    s.kontraOptions = app.createElement(ekButton, 440, 109, "Optionen", 100, 33, 0, 1.0f);
    s.bockRamschOptions = app.createElement(ekButton, 440, 142, "Optionen", 100, 33, 0, 1.0f);
    s.moneyOptions = app.createElement(ekButton, 440, 175, "Optionen", 100, 33, 0, 1.0f);
    s.scoringInnerGroup = app.addLabel(ekPlaceholder, 48, 212, "xSpielliste");
    s.scoringBoxes[1] = box(app, 74, 252, "Standardwertung");
    s.scoringBoxes[2] = box(app, 74, 282, "Turnierwertung");
    s.scoringBoxes[3] = box(app, 74, 312, "Nur Minuspunkte");
    s.scoringBoxes[4] = box(app, 74, 342, "Nur Pluspunkte");
    // The Skat unit and the stored states know these links by their literal numbers.
    s.scoringGroup = app.addLabel(ekPlaceholder, 0, 0, "Wertung");
    app.addLink(s.scoringGroup, 30);
    for (int32_t e = 31; e <= 34; ++e)
        app.linkElement(s.scoringGroup, e);
    s.otherLabel = app.addLabel(ekLabel, 308, 40, "#SONSTIGES");
    for (int32_t e = 21; e <= 25; ++e)
        app.addLink(s.otherLabel, e);
    for (int32_t e : {11, 36, 35})
        app.addLink(s.ownRules, e);
    s.isko = app.createElement(ekCheckBox, 60, 400, "Internationale Skatordnung (ISkO)", 140, 30, 0, 1.0f);
    s.reset1 = app.addButton(ekText, 420, 392, 166, 45, 8, "Zurücksetzen", "", 0, 0, 0, 0, 1.0f);
    s.reset2 = app.addButton(ekText, 420, 392, 166, 45, 8, "Zurücksetzen", "", 0, 0, 0, 0, 1.0f);
    rulesdialogs::rulesPreset1[gameid::kSkat] = s.reset1;
    rulesdialogs::rulesPreset2[gameid::kSkat] = s.reset2;
    const int32_t tab = rulesdialogs::maketabcon(app, d, gameid::kSkat);
    // The tab control frames the match length itself, a little larger, at nearly the same place:
    // two titles would stand over each other. Skat's own frame keeps its number but never shows.
    app.element(d, s.lengthFrame)->page = 0;
    app.setElementShown(d, s.lengthFrame, 0);
    s.dealerFrame = rulesdialogs::addPageFrame(app, tab, 280, 220, 300, 155, "Geber (1. Spiel)", 2);
    s.scoringFrame = rulesdialogs::addPageFrame(app, tab, 62, 220, 200, 155, "Spielliste", 2);
    return d;
}

}  // namespace catalog
