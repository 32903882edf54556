// Tglapp.diagcreate and the tables it fills.
#include "shell/catalog/catalog.h"

#include <algorithm>
#include <array>
#include <map>
#include <string>

#include "controller/central.h"
#include "controller/gamevariant.h"
#include "controller/save/savename.h"
#include "core/base/appseam.h"
#include "core/base/gameid.h"
#include "core/cards/gtool.h"
#include "core/table/gameentry.h"
#include "core/table/tableview_portraits.h"
#include "framework/ozkapp.h"
#include "framework/ozkint.h"
#include "games/skat_doko/skat.h"
#include "games/tricks/schafkopf.h"
#include "platform/files.h"
#include "shell/Unit1.h"
#include "shell/catalog/gamepictures.h"
#include "shell/catalog/gameselect.h"
#include "shell/catalog/menus.h"
#include "shell/catalog/network.h"
#include "shell/catalog/panels.h"
#include "shell/catalog/rules_blackjack.h"
#include "shell/catalog/rules_canasta.h"
#include "shell/catalog/rules_doko.h"
#include "shell/catalog/rules_family.h"
#include "shell/catalog/rules_hearts.h"
#include "shell/catalog/rules_jass.h"
#include "shell/catalog/rules_poker.h"
#include "shell/catalog/rules_rummy.h"
#include "shell/catalog/rules_schnapsen.h"
#include "shell/catalog/rules_schwimmen.h"
#include "shell/catalog/rules_skat.h"
#include "shell/catalog/rulestabs.h"
#include "shell/catalog/screens.h"
#include "shell/rulesdialogs.h"
#include "shell/tavoshare.h"

namespace catalog {

ArrRange<int32_t, 0, 17> dia_regeln = {};
int32_t di_cornerbar = 0, di_optionenAlt = 0, di_gamemenu = 0, di_highscore = 0, di_optionen = 0,
        di_spielmenue = 0, di_start = 0, di_neuesspiel = 0, di_extras = 0, di_tutorialpanel = 0,
        di_tutorialmenue = 0, di_dokoRegeln = 0, di_zzRegeln = 0, di_hauptmenue = 0, di_neuesspiel2 = 0;
tavoshare::TavoDialog highscoreView;

int32_t productGame = 0;
int32_t titleBarInfoLabel = 0;
ArrRange<int32_t, 0, 18> startGameButtons = {};
Arr1<int32_t, 6> mainMenuTiles = {};
ArrRange<int32_t, 0, 6> seatPictureLists = {};
ArrRange<ArrRange<std::string, 0, 30>, 0, 2> contractWords;
ArrRange<ArrRange<std::string, 0, 20>, 0, 4> rankWords;
ShellTextures textures;
int32_t menuX = 70, menuFirstRow = 60, menuRowStep = 50, menuWidth = 196, menuHeight = 45;

namespace {

TextureLoader textureLoader;
// The names the loader was asked for: a name asked twice keeps its id.
std::map<std::string, int32_t> registered;

Seams& theSeams() {
    static Seams s;
    return s;
}

// Fifty characters, as the name tables hold.
std::string cut50(const std::string& text) {
    return text.substr(0, 50);
}

void openMainMenuDefault(TOZKApplication& app) {
    const int32_t d = di_hauptmenue;
    if (!app.isDialog(d)) return;
    app.showDialog(d);
    std::string base, error;
    bool saved = false;
    const int32_t game = cg.gameType <= 17 ? cg.gameType : 0;
    if (savename::basePath("autosave", savename::Source::typed, base, &error))
        saved = files::exists(savename::files(base, gameCodes[game].str()).record);
    if (app.isElement(d, mainMenuTiles[3])) app.setElementEnabled(d, mainMenuTiles[3], saved ? 1 : 0);
}

void ruleCheckDefault(TOZKApplication& app, int32_t d) {
    if (app.isDialog(d)) app.readDialogState(d, presetFile(d, false), 0);
}

void zzRuleCheck(TOZKApplication& app, int32_t command) {
    if (theSeams().zzRuleCheck)
        theSeams().zzRuleCheck(app, command);
    else if (command == 0)
        ruleCheckDefault(app, di_zzRegeln);
}

void dokoRuleCheck(TOZKApplication& app, int32_t command) {
    if (theSeams().dokoRuleCheck)
        theSeams().dokoRuleCheck(app, command);
    else if (command == 0)
        ruleCheckDefault(app, di_dokoRegeln);
}

// A network rules dialog: a full dialog with the game's name, then the offline dialog copied over it.
int32_t networkCopy(TOZKApplication& app, int32_t game) {
    const int32_t d = app.createDialogOfKind(1, gameNames[game].str());
    if (app.isDialog(dia_regeln[game])) copyDialog(app, dia_regeln[game], d);
    return d;
}

// The card names the table's texts use, by the deck design in use (1 French, 2 German, 3 English).
int32_t deckStyle(int32_t deck) {
    return std::clamp(deck - 1, 0, 2);
}

std::string rankNameOf(int32_t deck, int32_t rank) {
    return rank >= 0 && rank <= 20 ? rankWords[deckStyle(deck)][rank] : std::string();
}

// The product game's suit names, [1..4] = Blau, Rot, Grün, Gelb in the current language.
std::array<std::string, 5> colourWords;

// The product game's suits are its colours, in every design; every other game names the suits of
// the design in use.
std::string suitNameOf(int32_t deck, int32_t suit) {
    if (suit < 1 || suit > 4) return std::string();
    if (gameid::running() == gameid::kZibZib) return colourWords[suit];
    return contractWords[deckStyle(deck)][suit];
}

}  // namespace

Seams& seams() {
    return theSeams();
}

void setTextureLoader(TextureLoader loader) {
    textureLoader = std::move(loader);
    registered.clear();
}

int32_t loadTexture(TOZKApplication& app, const std::string& name) {
    if (textureLoader) {
        auto it = registered.find(name);
        if (it != registered.end()) return it->second;
        return registered[name] = textureLoader(name);
    }
    // The framework keeps its own list of names; a picture is loaded once per window.
    for (size_t i = 1; i < app.customTextures.size(); ++i)
        if (app.customTextures[i].name == name) return app.customTextures[i].id;
    int32_t id = 0;
    return app.registerTexture(id, name, false);
}

std::string presetFile(int32_t d, bool second) {
    return "\\data\\settings\\di_" + std::to_string(d) + (second ? "_def2.dco" : "_def.dco");
}

std::string fragmentOrKey(TOZKApplication& app, const std::string& key) {
    const std::string text = app.getFragment(key);
    return text.empty() ? key : text;
}

void fillGameNames(TOZKApplication& app) {
    static const char* const kCodes[18][2] = {
        {"zibzib", "zib"},  {"skat", "ska"},       {"schwimmen", "swi"}, {"rummy", "rum"},
        {"canasta", "can"}, {"doppelkopf", "dok"}, {"schafkopf", "shk"}, {"schnapsen", "snp"},
        {"poker", "pok"},   {"blackjack", "bjk"},  {"66", "66_"},        {"17und4", "174"},
        {"jass", "jas"},    {"hearts", "hts"},     {"ginrummy", "gin"},  {"war", "war"},
        {"gofish", "gof"},  {"oldmaid", "oma"},
    };
    for (int32_t t = 0; t < 18; ++t) {
        const std::string display = central::gameTitleKey(t);
        gameFileNames[t].set(kCodes[t][0]);
        gameNames[t].set(cut50(display.rfind("f_", 0) == 0 ? fragmentOrKey(app, display) : display));
        gameCodes[t].set(kCodes[t][1]);
    }
}

void fillCardWords(TOZKApplication& app) {
    // The suit words of each deck style: the French and the English designs show the French suits,
    // the German design its own.
    static const char* const kSuitKeys[3][5] = {
        {"", "f_franz_kreuz", "f_franz_pik", "f_franz_herz", "f_franz_karo"},
        {"", "f_de_eichel", "f_de_gruen", "f_de_herz", "f_de_schellen"},
        {"", "f_franz_kreuz", "f_franz_pik", "f_franz_herz", "f_franz_karo"},
    };
    colourWords = {"", app.getFragment("f_dovi_farbname_blau"), app.getFragment("f_dovi_farbname_rot"),
                   app.getFragment("f_dovi_farbname_gruen"), app.getFragment("f_dovi_farbname_gelb")};
    for (int32_t style = 0; style <= 2; ++style) {
        ArrRange<std::string, 0, 30>& w = contractWords[style];
        w = {};
        w[0] = "Überreizt";
        for (int32_t suit = 1; suit <= 4; ++suit)
            w[suit] = app.getFragment(kSuitKeys[style][suit]);
        w[10] = "Null";
        w[11] = "Grand";
        w[12] = "Ramsch";
        w[14] = "Kein Spiel";
        w[15] = "Obenabe";
        w[16] = "Undenufe";
        w[17] = "Slalom";
        w[18] = "Slalom Obenabe";
        w[19] = "Slalom Undenufe";
    }
    // Rank codes 1..8 = 7, 8, 9, Jack, Queen, King, 10, Ace; 9..13 = 2..6; 14 = Joker.
    auto deck = [&](int32_t record, const std::string& prefix) {
        ArrRange<std::string, 0, 20>& w = rankWords[record];
        w = {};
        const char* plain[15] = {"",      "7", "8", "9", nullptr, nullptr, nullptr, "10",
                                 nullptr, "2", "3", "4", "5",     "6",     nullptr};
        for (int32_t r = 1; r <= 13; ++r)
            if (plain[r]) w[r] = plain[r];
        w[4] = app.getFragment(prefix + "bube");
        w[5] = app.getFragment(prefix + "dame");
        w[6] = app.getFragment(prefix + "könig");
        w[8] = app.getFragment(prefix + "as");
        w[14] = app.getFragment(prefix + "joker");
    };
    deck(0, "f_franz_");
    deck(1, "f_de_");
    deck(2, "f_en_");
    {
        ArrRange<std::string, 0, 20>& w = rankWords[3];
        w = {};
        const char* keys[15] = {"",   "7", "8", "9", "bube", "dame", "könig", "10",
                                "as", "2", "3", "4", "5",    "6",    "joker"};
        for (int32_t r = 1; r <= 14; ++r)
            w[r] = app.getFragment(std::string("f_plural_") + keys[r]);
    }
    {
        ArrRange<std::string, 0, 20>& w = rankWords[4];
        w = {};
        const char* words[15] = {"",    "7", "8", "9", "Jack", "Queen", "King", "10",
                                 "Ace", "2", "3", "4", "5",    "6",     "Joker"};
        for (int32_t r = 1; r <= 14; ++r)
            w[r] = words[r];
    }
    // The toolbox names cards from these tables: the suit buttons, what the seats say, the card
    // names of the texts.
    gtool::setRankNameSource(rankNameOf);
    gtool::setSuitNameSource(suitNameOf);
}

namespace {

// Which games' own pictures are in the window's textures (the framework brings registered
// pictures back into a new context itself).
std::array<bool, gameid::kGameCount> gamePicturesLoaded{};

}  // namespace

void loadGamePictures(TOZKApplication& app, int32_t game) {
    if (game < 0 || game >= gameid::kGameCount || gamePicturesLoaded[game]) return;
    gamePicturesLoaded[game] = true;
    auto pic = [&](const std::string& name) { return loadTexture(app, "\\data\\bilder\\" + name); };
    if (game == gameid::kDoppelkopf) {
        for (int32_t party = 9; party <= 11; ++party)
            textures.dokoParty[party] = pic("dk_party" + std::to_string(party) + ".jpg");
        for (int32_t level = 1; level <= 5; ++level) {
            textures.dokoRe[level] = pic("dk_re" + std::to_string(level) + ".jpg");
            textures.dokoKontra[level] = pic("dk_ko" + std::to_string(level) + ".jpg");
        }
        for (int32_t type = 1; type <= 8; ++type) {
            textures.dokoSolo[type] = pic("dk_solo" + std::to_string(type) + ".jpg");
            const bool court = type == 5 || type == 6 || type == 8;
            textures.dokoSoloGerman[type] = court ? pic("dk_solo" + std::to_string(type) + "g.jpg") : textures.dokoSolo[type];
        }
    } else if (game == gameid::kJass) {
        for (int32_t mode : {15, 16, 18, 19})
            textures.jassMode[mode] = pic("js_mode" + std::to_string(mode) + ".jpg");
    } else if (game == gameid::kSchafkopf) {
        // Schafkopf's seat plates and markers.
        schafkopf::Pictures sk;
        sk.standard = pic("f_x.jpg");
        sk.kontraSide = pic("f_k.jpg");
        sk.sie = pic("f_sie.jpg");
        sk.wenz = pic("f_w.jpg");
        sk.geier = pic("f_g.jpg");
        sk.bettel = pic("f_b.jpg");
        sk.wantsToPlay = pic("f_will.jpg");
        const char* const calledSuits[4] = {"f_s1.jpg", "f_s2.jpg", "f_s3.jpg", "f_s4.jpg"};
        for (int32_t s = 1; s <= 4; ++s)
            sk.calledSuit[s] = pic(calledSuits[s - 1]);
        sk.ramsch = pic("f_r.jpg");
        sk.kontra = pic("f_ko.jpg");
        sk.re = pic("f_re.jpg");
        schafkopf::setPictures(sk);
    } else if (game == gameid::kSkat) {
        // Skat's game icons where no suit names the game.
        skat::Pictures skatGames;
        skatGames.null = pic("sk_null.jpg");
        skatGames.grand = pic("sk_grand.jpg");
        skatGames.ramsch = pic("sk_ramsch.jpg");
        skat::setPictures(skatGames);
    }
}

void loadShellTextures(TOZKApplication& app) {
    auto pic = [&](const std::string& name) { return loadTexture(app, "\\data\\bilder\\" + name); };
    textures.aussetz = pic("aussetz.jpg");
    textures.dran = pic("dran.jpg");
    textures.ziehen = pic("ziehen.jpg");
    textures.schieb = pic("schieb.jpg");
    textures.klopf = pic("klopf.jpg");
    for (int32_t n = 1; n <= 2; ++n)
        textures.r[n] = pic("r" + std::to_string(n) + ".jpg");
    for (int32_t n = 10; n <= 12; ++n)
        textures.f1[n] = pic("f1" + std::to_string(n) + ".jpg");
    // The pictures only Doppelkopf, Jass, Schafkopf and Skat show wait until that game is chosen
    // (a start that read them all kept the player from the game choice for their sake).
    gamePicturesLoaded = {};
    textures.logo1 = pic("logo1.jpg");
    textures.logo2 = pic("logo2.jpg");
    textures.logo3 = pic("logo3.bmp");
    textures.icons = pic("icons.bmp");
    textures.back = loadTexture(app, "\\data\\OpenZK\\back.bmp");
    textures.hlTische = pic("hl_tische.bmp");
    textures.hlRaeume = pic("hl_raeume.bmp");
    textures.hlKarten = pic("hl_karten.bmp");
    textures.hlAvatare = pic("hl_avatare.bmp");
    textures.hlPlayers = pic("hl_players.bmp");
    // Skat and Canasta draw no chips: their chip ids point at a picture that is there anyway.
    if (cg.gameType == gameid::kSkat || cg.gameType == gameid::kCanasta) {
        textures.chips2 = textures.chipk2 = textures.hlTische;
    } else {
        // The pictures come in the two detail folders only.
        const std::string style = std::to_string(std::clamp(app.appopt.textureDetail, 1, 2));
        textures.chips2 = pic(style + "\\chips2.jpg");
        textures.chipk2 = pic(style + "\\chipk2.jpg");
    }
    tableview::loadPortraits([&](const std::string& name) { return loadTexture(app, name); });
    if (theSeams().loadChipTextures) theSeams().loadChipTextures(app);
}

void copyDialog(TOZKApplication& app, int32_t from, int32_t to) {
    if (!app.isDialog(from) || !app.isDialog(to) || from == to) return;
    app.diags.dialogs[to] = app.diags.dialogs[from];
}

void openMainMenu(TOZKApplication& app) {
    if (theSeams().openMainMenu)
        theSeams().openMainMenu(app);
    else
        openMainMenuDefault(app);
}

void diagcreate(TOZKApplication& app, std::string& applicationTitle) {
    // 1. The tables; the program starts in the menu. With more than one game in the program the
    // start screen offers them all.
    int32_t games = 0;
    for (int32_t t = 0; t <= 17; ++t)
        if (gameentry::isRegistered(t)) ++games;
    productGame = games > 1 ? 18 : 0;
    fillGameNames(app);
    fillCardWords(app);
    gameMode = 0;
    tavoshare::menuButtonHeight = menuHeight;

    // 2. The graphics and sound dialog in the shell's style; the corner bar.
    if (app.isDialog(app.di_ozkgrafik)) app.setDialogStyle(app.di_ozkgrafik, 10, "menu2.jpg", 1.8f, 0);
    build_di_cornerbar(app);

    // 3.
    build_di_optionenAlt(app);

    // 4. The table panels with the shell's pictures; the title bar's hints.
    loadShellTextures(app);
    build_di_fpspanel(app);
    build_di_ipanel(app);
    build_di_helppanel(app);
    app.setSecondTextWithSlot(app.infoPanel, 2, app.getFragment("f_label_mininimizebtn"), 1);
    app.setSecondTextWithSlot(app.infoPanel, 4, app.getFragment("f_label_sizebtn"), 2);
    app.setSecondTextWithSlot(app.infoPanel, 3, app.getFragment("f_label_movebtn"), 3);

    // 5.
    build_di_gamemenu(app);
    highscoreView = tavoshare::tavoCreateDialog(app, "highscore", false);
    di_highscore = highscoreView.dialog;

    // 6.
    build_di_hilfe(app);
    build_di_farbsortiermenue_skat(app);
    build_di_kontra(app);
    build_di_bockramsch(app);
    build_di_umgeld(app);
    dia_regeln[gameid::kSkat] = buildRules_skat(app);
    dia_regeln[gameid::kZibZib] = rulesdialogs::buildZibZibRules(app);
    build_di_anzeige(app);
    build_di_optionen(app);
    build_di_spielmenue(app);
    build_di_start(app, applicationTitle);

    // 7. The product game is the current one (the main menu it would show is not built yet); the
    // menu between games quits it. With all games offered Zib-Zib is current until the start
    // screen chooses, and the program keeps its name.
    const uint8_t current = static_cast<uint8_t>(productGame == 18 ? int32_t{gameid::kZibZib} : productGame);
    Unit1::selectGame(app, current, 0);
    if (productGame != 18 && app.isElement(di_gamemenu, 2))
        app.setCaption(di_gamemenu, 2, app.getFragment("f_menu_quitgame"), 0);
    applicationTitle = gameNames[current].str();
    app.windowSystem().setTitle(applicationTitle);

    // 8.
    build_di_farbpanel(app);
    build_di_ingamedialog(app);
    build_di_textpanel(app);
    build_di_buttonpanel(app);
    build_di_infopanel(app);
    build_di_speichern(app);
    build_di_laden(app);
    build_di_spielliste(app);
    dia_regeln[gameid::kSchwimmen] = buildRules_schwimmen(app);
    dia_regeln[gameid::kRomme] = buildRules_rummy(app);
    dia_regeln[gameid::kCanasta] = buildRules_canasta(app);
    dia_regeln[gameid::kDoppelkopf] = buildRules_doppelkopf(app);
    dia_regeln[gameid::kSchafkopf] = buildRules_schafkopf(app);
    dia_regeln[gameid::kPoker] = buildRules_poker(app);

    // 9. A label on the title bar.
    app.setCurrentDialog(app.infoPanel);
    titleBarInfoLabel = app.createElement(ekLabel, 0, 580, "", 52, 1, 0, 0.8f);

    // 10.
    build_di_neuesspiel(app);
    build_di_netzwerkspiel(app);
    build_di_netzmenue(app);
    build_di_teilnehmen(app);
    build_di_chatpanel(app);
    build_di_meldung(app);
    build_di_netzspiele(app);
    build_di_internetinfo(app);
    build_di_internetspiel(app);
    build_di_einleiten(app);
    build_di_credits(app);
    build_di_pokerpanel(app);
    build_di_sortiermenue_romme(app);
    build_di_clusterpanel(app);

    // 11.
    dia_regeln[gameid::kSchnapsen] = buildRules_schnapsen(app);
    dia_regeln[gameid::kBlackjack] = buildRules_blackjack(app);
    dia_regeln[gameid::kSiebzehnUndVier] = buildRules_17und4(app);
    dia_regeln[gameid::kSechsundsechzig] = buildRules_66(app);
    dia_regeln[gameid::kJass] = buildRules_jass(app);
    dia_regeln[gameid::kHearts] = buildRules_hearts(app);
    dia_regeln[gameid::kGoFish] = buildRules_gofish(app);
    dia_regeln[gameid::kOldMaid] = buildRules_oldmaid(app);
    dia_regeln[gameid::kWar] = buildRules_war(app);
    dia_regeln[gameid::kGinRummy] = buildRules_ginrummy(app);

    // 12.
    build_di_extras(app);
    di_tutorialpanel = tavoshare::tavoCreateDialog(app, "tutorial", cg.gameType == gameid::kCanasta).dialog;
    app.shellDialogs.di_tutorialpanel = di_tutorialpanel;
    build_di_tutorialmenue(app);
    build_di_letzterstich(app);

    // 13. Room for the bigger titles, before the copies take their places over.
    ziehrunter(app);

    // 14. The network copy of the Doppelkopf rules.
    di_dokoRegeln = networkCopy(app, gameid::kDoppelkopf);
    dokoRuleCheck(app, 0);

    // 15. and 16. The product game's colour-card form, then its network copy.
    rulesdialogs::makeDoviSettings(app);
    di_zzRegeln = networkCopy(app, gameid::kZibZib);
    app.shellDialogs.di_zzRegeln = di_zzRegeln;
    zzRuleCheck(app, 0);

    // 17.
    build_di_hauptmenue(app);
    build_di_neuesspiel2(app);
    buildSeatPictureLists(app);

    // 18. The game choice, or the one game's main menu.
    if (productGame == 18 && app.isDialog(di_start))
        app.showDialog(di_start);
    else
        openMainMenu(app);
    tavoshare::adjustLayouts(app, Unit1::di_hilfe, Unit1::di_spielliste, Unit1::di_internetspiel);
}

void reset() {
    dia_regeln = {};
    di_cornerbar = di_optionenAlt = di_gamemenu = di_highscore = di_optionen = di_spielmenue = di_start = 0;
    di_neuesspiel = di_extras = di_tutorialpanel = di_tutorialmenue = 0;
    highscoreView = tavoshare::TavoDialog();
    di_dokoRegeln = di_zzRegeln = di_hauptmenue = di_neuesspiel2 = 0;
    Unit1::di_netzmenue = 0;
    titleBarInfoLabel = 0;
    startGameButtons = {};
    mainMenuTiles = {};
    seatPictureLists = {};
    contractWords = {};
    colourWords = {};
    rankWords = {};
    gtool::setRankNameSource(nullptr);
    gtool::setSuitNameSource(nullptr);
    textures = ShellTextures();
    registered.clear();
    theSeams() = Seams();
}

}  // namespace catalog
