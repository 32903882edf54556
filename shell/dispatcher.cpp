#include "shell/dispatcher.h"
#include "shell/netrulesdialogs.h"

#include <cmath>
#include <exception>

#include "controller/central.h"
#include "controller/helptopics.h"
#include "controller/panels/tablepanels.h"
#include "controller/results/highscores.h"
#include "controller/shellseam.h"
#include "controller/sound/sound.h"
#include "core/base/appseam.h"
#include "core/base/gameid.h"
#include "core/draw/glu_frame.h"
#include "core/draw/glu_menucards.h"
#include "core/table/gameentry.h"
#include "core/table/glu_layout.h"
#include "core/table/tableview.h"
#include "framework/ozkapp.h"
#include "framework/ozkevents.h"
#include "platform/clock.h"
#include "shell/Unit1.h"
#include "shell/catalog/catalog.h"
#include "shell/catalog/gameselect.h"
#include "shell/catalog/language.h"
#include "shell/catalog/network.h"
#include "shell/catalog/panels.h"
#include "shell/catalog/screens.h"
#include "shell/cpumarks.h"
#include "shell/mainstep.h"
#include "shell/ownplayer.h"
#include "shell/rulesdialogs.h"
#include "shell/shellqueries.h"
#include "shell/tavoshare.h"

namespace dispatcher {

NameProposal proposal;
std::function<uint32_t()> ticks;

namespace {

// The tick of the previous element activation, for the double click on the network lists.
uint32_t lastActivation = 0;
bool activatedBefore = false;
// The aspect the table was last laid out for.
float layoutAspect = 0;
// The start-up indicator of the hardware test.
std::string initPanelCaption = "Initializing";

uint32_t now() {
    return ticks ? ticks() : platform::ticks();
}

bool shown(TOZKApplication& app, int32_t d) {
    return app.isDialog(d) && app.dialog(d)->shown;
}

void run(const Command& c, TOZKApplication& app, int32_t d, int32_t e) {
    if (c) c(app, d, e);
}

void doubleClick(TOZKApplication& app, int32_t x, int32_t y) {
    const uint32_t t = now();
    if (activatedBefore && t - lastActivation <= 300) {
        const int32_t lan = catalog::di_netzspiele;
        if (x != 0 && x == Unit1::di_internetspiel && y == catalog::internetspiel.list) {
            if (commands().lobbyListDoubleClick) commands().lobbyListDoubleClick(app);
        } else if (x == lan && y == catalog::netzspiele.list && app.isElement(lan, catalog::netzspiele.join)) {
            app.activateElement(lan, catalog::netzspiele.join);
        }
    }
    lastActivation = t;
    activatedBefore = true;
}

void hardwareTestBegins(TOZKApplication& app) {
    proposal = NameProposal();
    std::string name;
    const int32_t product = tavoshare::productNumber();
    tavoshare::readRegistryValue("Username", product, name);
    if (name.empty()) tavoshare::readRegistryValue("Computername", product, name);
    if (name.empty()) name = tableview::getUserName();
    if (!name.empty()) {
        proposal.name = name;
        try {
            proposal.female = Unit1::Tglapp::checkmaedel(name, app.baseFolder);
        } catch (const std::exception&) {
            proposal.female = false;
        }
    }
    initPanelCaption += ".";
}

void testFrame(int32_t y) {
    if (y == 1) glu::drawFrame(0, 0);
    if (y == 2) glu::drawFrame(5, 0);
    if (y == 3)
        for (int i = 0; i < 5; ++i) {
            glu::drawFrame(5, 0);
            glu::drawFrame(0, 0);
        }
}

void relayout(TOZKApplication& app) {
    const float aspect = app.appopt.aspectFactor;
    if (std::fabs(aspect - layoutAspect) > 0.05f) {
        glu::layoutTable(0);
        gameentry::running().relayoutChipSeats();
        if (cg.gameType == gtDoppelkopf || cg.gameType == gtSchafkopf) cg.layoutGameIcons(true);
        layoutAspect = aspect;
    }
    if (shown(app, tablepanels::di_ingamedialog)) cg.layoutBlender(false, 1);
    // The help browser's contents are fitted to the new widths; whoever is building keeps its dialog.
    const int32_t creating = app.creationDialog;
    helpContainer.showTopicList(catalog::hilfe.textUnder);
    app.setCurrentDialog(creating);
    const float a = app.getAspect();
    const int32_t romme = catalog::di_sortiermenue_romme, skat = catalog::di_farbsortiermenue_skat;
    if (app.isDialog(romme))
        for (int32_t e = 1; e <= app.dialog(romme)->count; ++e) {
            TOZKElement* el = app.element(romme, e);
            if (el->kind == ekText && (el->role == 12 || el->role == 28 || el->role == 29)) {
                // The sort glyphs are drawn a few units right of their buttons' boxes: at 813 - 40 / a
                // they reached past the window's right edge, the more so the wider the window.
                el->x = static_cast<int16_t>(std::lround(806 - 40 / a));
                el->y = static_cast<int16_t>(606 - 40 * (e + 1));
            }
        }
    if (app.isDialog(skat))
        for (int32_t e = 1; e <= app.dialog(skat)->count; ++e) {
            TOZKElement* el = app.element(skat, e);
            if (el->kind == ekText && el->role == 12) el->x = static_cast<int16_t>(std::lround(809 - 40 / a));
        }
}

void setEdit(TOZKApplication& app, int32_t d, int32_t e, const std::string& text) {
    if (app.isElement(d, e)) app.setCaption(d, e, text, 0);
}

void setChoice(TOZKApplication& app, int32_t d, int32_t e, int32_t entry) {
    if (app.isElement(d, e)) app.setTopIndex(d, e, entry);
}

int32_t firstOfKind(TOZKApplication& app, int32_t d, uint8_t kind) {
    if (!app.isDialog(d)) return 0;
    for (int32_t e = 1; e <= app.dialog(d)->count; ++e)
        if (app.element(d, e)->kind == kind) return e;
    return 0;
}

}  // namespace

void applyNameProposal(TOZKApplication& app) {
    // Every game's rules dialog has a player-name field: none of them may keep its built caption.
    for (int32_t t = 0; t <= 17; ++t) {
        try {
            const int32_t rules = catalog::dia_regeln[t];
            const int32_t nameEdit = rulesdialogs::tabs[t].nameEdit;
            if (nameEdit >= 1 && nameEdit <= 200 && rules >= 1 && rules <= 200)
                setEdit(app, catalog::di_speichern, catalog::speichern.nameEdit,
                        app.getFragment("f_defaultsavegame"));
            setEdit(app, Unit1::di_hilfe, catalog::hilfe.searchEdit, app.getFragment("f_defaultsearchterm"));
            setEdit(app, rules, nameEdit, proposal.name);
            setEdit(app, catalog::di_netzwerkspiel, catalog::netzwerkspiel.nameEdit, proposal.name);
            setEdit(app, catalog::di_einleiten, catalog::einleiten.nameEdit, proposal.name);
            setEdit(app, catalog::di_neuesspiel2, firstOfKind(app, catalog::di_neuesspiel2, ekEdit),
                    proposal.name);
        } catch (const std::exception&) {
        }
    }
    cg.playerNames[1].set(proposal.name);
    cg.avatars[1] = proposal.female ? 3 : 6;
    const int32_t gender = proposal.female ? 1 : 2;
    const int32_t game = cg.gameType <= 17 ? cg.gameType : 0;
    setChoice(app, catalog::di_netzwerkspiel, catalog::netzwerkspiel.colourList, gender);
    setChoice(app, catalog::di_einleiten, catalog::einleiten.colourList, gender);
    setChoice(app, catalog::dia_regeln[game], rulesdialogs::tabs[game].genderList, gender);
    setChoice(app, catalog::dia_regeln[game], catalog::seatPictureLists[1], gender);
    setChoice(app, catalog::di_netzwerkspiel, catalog::netOwnPictureList, gender);
    setChoice(app, catalog::di_neuesspiel2, catalog::seatPictureLists[0], gender);
    // The player's own picture is the same in every dialog that offers it.
    ownplayer::sharePicture(app, gender);
}

namespace {

// The option rows of di_anzeige that this program does not offer: label, list and its three
// children each.
void hideDisplayRows(TOZKApplication& app) {
    const int32_t d = catalog::di_anzeige;
    const catalog::DisplayElements& a = catalog::anzeige;
    for (int32_t list : {a.cardFaces, a.fading, a.direction, a.table, a.view}) {
        if (!app.isElement(d, list) || list < 2) continue;
        for (int32_t e = list - 1; e <= list + 3; ++e) {
            if (!app.isElement(d, e)) continue;
            app.setElementEnabled(d, e, e == list - 1 && list == a.cardFaces ? 1 : 0);
            app.setElementVisible(d, e, 0);
        }
    }
    // Schafkopf's deck row stands only in Schafkopf's options (the saved states may say otherwise).
    Unit1::showDeckRowFor(app, cg.gameType);
}

void hideGenderLists(TOZKApplication& app) {
    auto hidePair = [&](int32_t d, int32_t e) {
        for (int32_t k = e; k <= e + 1; ++k)
            if (e != 0 && app.isElement(d, k)) {
                app.setElementVisible(d, k, 0);
                app.setElementShown(d, k, 0);
            }
    };
    // Every rules dialog shows the player's own picture where its gender list stood (a saved
    // state may have shown the list again).
    for (int32_t t = 0; t <= 17; ++t) {
        const int32_t rules = catalog::dia_regeln[t], list = rulesdialogs::tabs[t].genderList;
        hidePair(rules, list);
        if (TOZKElement* el = app.element(rules, list)) el->page = 0;
    }
    hidePair(catalog::di_netzwerkspiel, catalog::netzwerkspiel.colourList);
    hidePair(catalog::di_einleiten, catalog::einleiten.colourList);
}

void dialogCommand(TOZKApplication& app, int32_t x, int32_t y) {
    using namespace catalog;
    Commands& c = commands();
    auto is = [x](std::initializer_list<int32_t> ds) {
        for (int32_t d : ds)
            if (d != 0 && d == x) return true;
        return false;
    };
    if (is({app.di_ozkgrafik})) return run(c.graphicsDialog, app, x, y);
    if (is({di_helppanel})) return run(c.helpPanel, app, x, y);
    if (is({di_neuesspiel2})) return run(c.quickStart, app, x, y);
    if (is({di_hauptmenue})) return run(c.mainMenu, app, x, y);
    if (is({di_speichern, di_laden})) return run(c.saveLoad, app, x, y);
    if (is({tablepanels::di_ingamedialog})) return run(c.actionBar, app, x, y);
    if (is({di_clusterpanel, di_infopanel})) return run(c.devPanels, app, x, y);
    if (is({di_letzterstich})) return run(c.lastTrick, app, x, y);
    if (is({di_cornerbar})) return run(c.cornerBar, app, x, y);
    if (is({Unit1::di_spielliste})) return run(c.scoreList, app, x, y);
    if (is({di_einleiten, Unit1::di_internetspiel, di_netzspiele, di_teilnehmen, di_chatpanel,
            di_netzwerkspiel, Unit1::di_netzmenue}) ||
        (x == di_zzRegeln && cg.gameType == gtZibZib) || (x == di_dokoRegeln && cg.gameType == gtDoppelkopf))
        return run(c.network, app, x, y);
    if (is({Unit1::di_hilfe})) return run(c.helpBrowser, app, x, y);
    if (is({di_meldung}) && Unit1::isNetworkGame()) return run(c.networkMessage, app, x, y);
    if (is({di_highscore})) return run(c.highscore, app, x, y);
    if (is({di_sortiermenue_romme, di_farbsortiermenue_skat})) return run(c.sortMenus, app, x, y);
    if (is({di_credits})) return run(c.credits, app, x, y);
    bool rules = false;
    for (int32_t t = 0; t <= 17; ++t)
        rules = rules || (dia_regeln[t] != 0 && dia_regeln[t] == x);
    if (rules ||
        is({di_anzeige, di_spielmenue, di_tutorialpanel, di_neuesspiel, di_tutorialmenue, di_extras, di_start,
            di_optionen}) ||
        (x == di_gamemenu && gameMode == 0))
        return run(c.menusAndRules, app, x, y);
}

}  // namespace

Commands& commands() {
    static Commands c;
    return c;
}

void setPreviousActivation(uint32_t tick) {
    lastActivation = tick;
    activatedBefore = true;
}

void programInit(TOZKApplication& app) {
    const bool english = Unit1::isEnglish();
    app.setLanguage(english ? "english" : "deutsch", english ? 2 : 1);
    app.localizefrags();
    app.localizemess();
    app.drawLoadingScreen(20, 1);
    if (Unit1::glapp == &app)
        Unit1::glapp->diagcreate();
    else {
        std::string title = "zibzib";
        catalog::diagcreate(app, title);
    }
    // The highscores are read before anything may write them; only then does the shutdown save.
    highscores::loadHighscores(cg);
    Unit1::formRoles().saveHighscores = [] { highscores::saveHighscores(cg); };
    app.drawLoadingScreen(22, 1);
    app.loadAllDialogs();
    shellseam::loadenv(true, true);
    glu::startMenuCards();
    shellseam::setksize();
    sound::player().playMenuMusic(false);
    if (!proposal.name.empty()) applyNameProposal(app);
    if (english) {
        app.setLanguage("english", 2);
        app.localizeDialogs();
    } else {
        app.setLanguage("deutsch", 1);
    }
    hideDisplayRows(app);
    hideGenderLists(app);
    // The pick asks which element the pointer rests on.
    app.mouseOverCallback = [](int32_t d, int32_t e) {
        mainstep::hover = {d, e, true};
        if (commands().pointerOver) commands().pointerOver(d, e);
    };
    app.mouseOutCallback = [](int32_t d, int32_t e) {
        mainstep::hover.over = false;
        if (commands().pointerOut) commands().pointerOut(d, e);
    };
    if (commands().afterInit) commands().afterInit(app);
}

void FormMouseWheelDown(TOZKApplication& app, int32_t x, int32_t y) {
    if (x > 0) doubleClick(app, x, y);
    if (gameid::running() == gameid::kBlackjack) gameentry::running().onGuiEvent(x, y & 0xFF);
    switch (x) {
        case ecHardwareTestBegin:
            return hardwareTestBegins(app);
        case ecHardwareTestEnd:
            return;
        case ecHardwareTestFrame:
            return testFrame(y);
        case ecElementPressed:
            return sound::player().playEffect(2, 0, 0);
        case ecTableClick:
            if (commands().tableClick) commands().tableClick(app);
            return;
        case ecLoadTextures:
            return shellseam::loadenv(true, false);
        case ecFrame:
            cpumarks::frameBegins(app);
            // The player learns that his highscores could not be read once the program's own
            // boxes can tell him (before the first frame only the system's box would).
            if (app.isDialog(app.messageDialog)) highscores::tellIfDamaged();
            return mainstep::main(app, y == 0);
        case ecCharTyped:
            if (commands().charTyped) commands().charTyped(app, y);
            return;
        case ecKeyDown:
            if (commands().keyDown) commands().keyDown(app, y);
            return;
        case ecDialogsRefitted:
            return relayout(app);
        case ecGraphicsApplied:
            return sound::player().playMenuMusic(false);
        case ecGraphicsModeApplied:
            return sound::player().playMenuMusic(true);
        case ecBeforeWindowInit:
            return;
        case ecProgramInit:
            return programInit(app);
        default:
            break;
    }
    if (x > 0) dialogCommand(app, x, y);
    // A rule changed on the acting host reaches the other seats.
    if (x > 0) netrulesdialogs::afterDialogCommand(x);
}

void registerRoles() {
    Unit1::formRoles().dispatcher = [](int32_t x, int32_t y) {
        if (Unit1::glapp) FormMouseWheelDown(*Unit1::glapp, x, y);
    };
}

void reset() {
    proposal = NameProposal();
    ticks = nullptr;
    lastActivation = 0;
    activatedBefore = false;
    layoutAspect = 0;
    initPanelCaption = "Initializing";
    commands() = Commands();
}

}  // namespace dispatcher
