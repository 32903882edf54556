#include "shell/tutorial.h"

#include <algorithm>
#include <vector>

#include "controller/central.h"
#include "controller/shellseam.h"
#include "controller/sound/sound.h"
#include "controller/sound/speech.h"
#include "core/base/appseam.h"
#include "core/base/decimal.h"
#include "core/base/filetext.h"
#include "core/base/msgbox.h"
#include "core/base/numeric.h"
#include "core/table/glu_layout.h"
#include "framework/ozkapp.h"
#include "framework/ozkint.h"
#include "games/casino/pokerchips_table.h"
#include "games/skat_doko/doppelkopf.h"
#include "games/skat_doko/skat_1.h"
#include "games/tricks/schafkopf.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "shell/catalog/catalog.h"
#include "shell/catalog/language.h"
#include "shell/keys.h"
#include "shell/menus.h"

namespace tutorial {

Script script;
int32_t position = 0;
int32_t seatCountOverride = 0;
int32_t voiceFrom = -1, voiceTo = -1;
int32_t chapterCount = 0;

namespace {

// The in-game menu's elements in creation order: back to the game, end, "Speichern",
// "Einstellungen", "Hilfe", "Spielliste".
namespace ingame {
constexpr int32_t kBack = 2, kEnd = 3, kSave = 4, kSettings = 5, kHelp = 6, kScoreList = 7;
}

TOZKApplication* application() {
    return dynamic_cast<TOZKApplication*>(ozk::instance());
}

bool isDialog(TOZKApplication& app, int32_t d) {
    return d != 0 && app.isDialog(d);
}

// The panel's text label and its two buttons, found by kind in creation order.
struct PanelElements {
    int32_t text = 0, forward = 0, back = 0;
};

PanelElements panelElements(TOZKApplication& app) {
    PanelElements p;
    const int32_t d = catalog::di_tutorialpanel;
    if (!isDialog(app, d)) return p;
    const TOZKDialog& dl = app.diags.dialogs[d];
    for (int32_t e = 1; e <= dl.count; ++e) {
        const uint8_t kind = dl.elements[e].kind;
        if (kind == ekLabel && !p.text) {
            p.text = e;
        } else if (kind == ekButton) {
            if (!p.forward)
                p.forward = e;
            else if (!p.back)
                p.back = e;
        }
    }
    return p;
}

const tTutAbschnitt& current() {
    return script.steps[std::clamp(position, 0, kMaxSteps - 1)];
}

bool clearSpeechBubble() {
    return cg.gs.bl.anyBubble != 0;
}

// The in-game menu's entries as a tutorial or a game shows them.
void arrangeIngameMenu(TOZKApplication& app, bool tutorialMenu) {
    const int32_t d = catalog::di_spielmenue;
    if (!isDialog(app, d) || !app.isElement(d, ingame::kScoreList)) return;
    const TOZKDialog& dl = app.diags.dialogs[d];
    const int32_t rowStep = dl.elements[ingame::kSave].y - dl.elements[ingame::kEnd].y;
    const int32_t v = numeric::round32(0.82 * rowStep);
    auto place = [&](int32_t e, int32_t rows) {
        if (TOZKElement* el = app.element(d, e)) el->y = ozkint::to16(rows * v + 23);
    };
    app.setElementShown(d, ingame::kSave, tutorialMenu ? 0 : 1);
    app.setElementShown(d, ingame::kScoreList, tutorialMenu ? 0 : 1);
    place(ingame::kScoreList, 4);
    place(ingame::kHelp, tutorialMenu ? 3 : 5);
    place(ingame::kSettings, tutorialMenu ? 2 : 3);
    app.setCaption(d, ingame::kEnd, app.getFragment(tutorialMenu ? "f_tutbeenden" : "f_spielbeenden"), 0);
    app.setCaption(d, ingame::kBack, app.getFragment(tutorialMenu ? "f_Zurücktut" : "f_Zurück2"), 0);
    app.fitCaptionScale(d, ingame::kEnd, 1, 1.35f, 0.6f);
    app.fitCaptionScale(d, ingame::kBack, 1, 1.35f, 0.6f);
}

std::string snapshotBase(int32_t index) {
    TOZKApplication* app = application();
    const std::string base = app ? app->baseFolder : std::string();
    return paths::resolveBelow(base, "\\data\\help\\tut" + std::to_string(index));
}

std::string gameCode() {
    return gameCodes[std::min<int32_t>(cg.gameType, 17)].str().substr(0, 3);
}

bool snapshotExists(int32_t index) {
    return index >= 0 && files::exists(snapshotBase(index) + "." + gameCode());
}

bool isTextStep(int32_t i) {
    const uint8_t k = script.steps[i].kind;
    return k == 2 || k == 4;
}

// Voice steps and card layouts passed over on the way back are carried out again.
void replayPassedStep() {
    const tTutAbschnitt& s = current();
    if ((s.kind == 3 && s.a == 7) || (s.kind == 9 && s.a == 9)) executeStep();
}

// The frame check's answer for a step that waits with the navigation offered.
bool holdWithNavigation() {
    if (clearSpeechBubble())
        hideNavigation();
    else
        showNavigation();
    return false;
}

bool conditionHolds(const std::string& raw, bool& holds) {
    std::string text = raw;
    const size_t first = text.find_first_not_of(" \t\r\n");
    const size_t last = text.find_last_not_of(" \t\r\n");
    text = first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
    int32_t n = 0;
    if (!text.empty() && text[0] == 'a') {
        if (text.size() != 2 || text[1] < '0' || text[1] > '9') return false;
        holds = cg.gs.akspieler == text[1] - '0';
        return true;
    }
    if (!decimal::parseInt32(text, n)) return false;
    holds = text[0] == '0' ? n == central::subStateNumber(cg.gs.subState) : n == gameStateCode();
    return true;
}

}  // namespace

// --- Scripts --------------------------------------------------------------------------------------

std::string scriptPath(int32_t game, const std::string& language) {
    TOZKApplication* app = application();
    const std::string base = app ? app->baseFolder : std::string();
    const int32_t g = std::clamp(game, 0, 17);
    return paths::resolveBelow(base, "\\data\\local\\" + language + "\\" + gameFileNames[g].str() + "t.txt");
}

std::string currentScriptPath() {
    std::string code;
    Unit1::getLanguage(code);
    return scriptPath(cg.gameType, code);
}

bool loadScript(const std::string& path, std::string& error) {
    position = 0;
    Script read;
    if (!readScriptFile(path, read, error)) {
        script.count = 0;
        return false;
    }
    for (int32_t i = 0; i < read.count; ++i)
        script.steps[i] = read.steps[i];
    script.count = read.count;
    return true;
}

void tellUnreadableScript(TOZKApplication& app, const std::string& path, const std::string& error) {
    const std::string why = filetext::say("Die Datei ", "The file ") + filetext::quoted(path) +
                            (files::exists(path) ? filetext::say(" ist beschädigt.", " is damaged.")
                                                 : filetext::say(" fehlt.", " is missing."));
    const std::string text = app.getFragment("f_tutorialdefekt", why);
    filetext::log(text, path, error);
    msgbox::messageBox(text, app.getFragment("f_tutorialtitel"));
}

int32_t findChapter(const std::string& prefix) {
    return tutorial::findChapter(script, prefix);
}

std::string chapterTitle(const std::string& prefix) {
    return tutorial::chapterTitle(script, prefix);
}

// --- Playing --------------------------------------------------------------------------------------

bool start(TOZKApplication& app) {
    std::string error;
    const std::string path = currentScriptPath();
    if (!loadScript(path, error)) {
        tellUnreadableScript(app, path, error);
        return false;
    }
    cg.setGameMode(0);
    arrangeIngameMenu(app, true);
    cg.gs.phase = 0;
    if (isDialog(app, catalog::di_start) && app.diags.dialogs[catalog::di_start].shown)
        app.closeDialog(catalog::di_start);
    cg.gs.tutorialActive = 1;
    voiceFrom = voiceTo = -1;
    position = 0;
    seatCountOverride = 0;
    Unit1::start_neuesspiel(app, 3, true);
    cg.gs.phase = 0;
    cg.gs.stepCounter = 0;
    cg.gs.gamesPlayed = 0;
    cg.gs.akspieler = 1;
    // A Poker lesson starts with a random first dealer; the blinds walk on from seat 4.
    cg.gs.poker.dealerChoice = 1;
    cg.gs.poker.smallBlindSeat = 4;
    cg.gs.poker.anyAllIn = 0;
    seatCountOverride = 0;
    const PanelElements p = panelElements(app);
    if (TOZKElement* el = app.element(catalog::di_tutorialpanel, p.text)) {
        const int32_t g = cg.gameType;
        const bool low = g == gtZibZib || g == gtHearts || g == gtWar || g == gtGoFish || g == gtOldMaid;
        el->y = low ? 10 : 6;
        el->scale = 1.0f;
    }
    return true;
}

void onPanelElement(TOZKApplication& app, int32_t element) {
    const PanelElements p = panelElements(app);
    if (element == p.forward) {
        cg.gs.tutorialDealt = 0;
        hideNavigation();
        advance(true);
    } else if (element == p.back) {
        cg.gs.tutorialDealt = 0;
        stepBack();
    }
}

void endByCommand() {
    TOZKApplication* app = application();
    if (app && isDialog(*app, catalog::di_spielmenue))
        app->activateElement(catalog::di_spielmenue, ingame::kEnd);
    // Without the dispatcher (a headless run) nobody took the end element.
    if (app && cg.gs.tutorialActive) finish(*app);
    cg.gs.tutorialActive = 0;
}

bool checkStep() {
    const tTutAbschnitt& s = current();
    switch (s.kind) {
        case 1: {
            bool holds = false;
            if (!conditionHolds(s.text, holds)) {
                badStep("\"" + s.text + "\" is no condition");
                return false;
            }
            if (holds) return holdWithNavigation();
            hideNavigation();
            return true;
        }
        case 6:
            return holdWithNavigation();
        case 2:
        case 4:
            advance(true);
            return false;
        case 5: {
            TGameState& gs = cg.gs;
            if (gs.tutorialWaitSeat == 0 && gs.bl.inputState == 2) {
                gs.tutorialWaitSeat = gs.akspieler;
                gs.tutorialWaitStep = gs.stepCounter;
                gs.tutorialWaitSubState = gs.subState;
                gs.tutorialWaitPhase = gs.phase;
                executeStep();
                hideNavigation();
                if (!gs.tutorialActive) return false;
            }
            if (gs.tutorialWaitSeat != 0 &&
                (gs.akspieler != gs.tutorialWaitSeat || gs.stepCounter != gs.tutorialWaitStep ||
                 gs.subState != gs.tutorialWaitSubState || gs.phase != gs.tutorialWaitPhase)) {
                advance(true);
                return false;
            }
            return true;
        }
        default:
            executeStep();
            if (cg.gs.tutorialActive) advance(true);
            return false;
    }
}

void advance(bool fromUser) {
    (void)fromUser;
    if (!cg.gs.tutorialActive) return;
    // Past the script's last step the lesson is over.
    if (position + 1 >= script.count) {
        endByCommand();
        return;
    }
    position += 1;
    switch (current().kind) {
        case 5:
            cg.gs.tutorialWaitSeat = 0;
            break;
        case 1:
        case 6:
            break;
        default:
            executeStep();
            break;
    }
}

namespace {

// The trick cards of a loaded Schafkopf table before the seats that played them, stacked low.
void placeTrickCards() {
    glu::layoutTable(0);
    TSpieler& trick = spieler[pileTrick];
    for (int32_t i = 1; i <= std::min(trick.count, 4) && i <= skat_1::currentTrick.anz; ++i) {
        const int32_t seat = std::clamp<int32_t>(skat_1::currentTrick.k[i].id, 1, 4);
        glu::trickLandingPose(seat, seat, trick.k[i]);
        trick.k[i].pose.z = 0.5f * static_cast<float>(i) - 37.5f;
        spielerView[pileTrick].k[i].pose = trick.k[i].pose;
    }
}

}  // namespace

void stepBack() {
    // The text shown (or the hold after it), then the text before it.
    int32_t p = std::min(position, script.count);
    do {
        --p;
    } while (p > 0 && !(isTextStep(p) || script.steps[p].kind == 6));
    do {
        --p;
    } while (p > 0 && !isTextStep(p));
    if (p < 1 || !isTextStep(p)) return;  // no earlier text: the table stays as it is
    while (position > p) {
        --position;
        replayPassedStep();
    }
    int32_t snapshot = -1;
    std::vector<int32_t> candidates = {p, p - 1, p + 1};
    // Skat's lesson keeps the table of its text at 113 with the step three later.
    if (cg.gameType == gtSkat && p == 113) candidates.insert(candidates.begin(), p + 3);
    for (int32_t candidate : candidates)
        if (snapshot < 0 && snapshotExists(candidate)) snapshot = candidate;
    if (snapshot >= 0) {
        cg.loadGame(snapshotBase(snapshot), true);
    } else {
        TOZKApplication* app = application();
        msgbox::messageBox("Error: File " + (app ? app->baseFolder : std::string()) + "\\data\\help\\tut" +
                           std::to_string(p) + "." + gameCode() + " is missing.");
    }
    // Schafkopf's plates follow the loaded table; its snapshot of 58 holds the whole trick.
    if (cg.gameType == gtSchafkopf) {
        schafkopf::refreshPlayerPanels();
        if (p == 58) spieler[pileTrick].count = 4;
    }
    cg.gs.bl.speechPlaying = 0;
    cg.reloadTable();
    if (cg.gs.tutorialDealt)
        for (int32_t seat = 1; seat <= std::min(cg.playerCount, 6); ++seat)
            pokerchips::resetSeatChips(seat, false);
    refreshLoadedPanels();
    applySpeeds();
    if (cg.gameType == gtDoppelkopf) doppelkopf::tutorialRestore(p);
    if (cg.gameType == gtSchafkopf) placeTrickCards();
    position = p - 1;
    replayPassedStep();
    advance(false);
}

void finish(TOZKApplication& app) {
    arrangeIngameMenu(app, false);
    cg.gs.tutorialActive = 0;
    if (voiceTo > 0) {
        voiceTo = 0;
        sound::player().playMenuMusic(true);
        sound::player().applyVolumes(true);
    }
    hideNavigation();
    if (isDialog(app, catalog::di_tutorialpanel)) app.hideDialog(catalog::di_tutorialpanel);
}

bool isHighlightedSeat(int32_t seat) {
    return cg.gs.tutorialActive && (seat == cg.gs.tutorialSeatA || seat == cg.gs.tutorialSeatB);
}

int32_t gameStateCode() {
    static const int32_t kBase[11] = {0, 1000, 2000, 2500, 3000, 4000, 5000, 6000, 7000, 8000, 9000};
    const int32_t phase = cg.gs.phase;
    const int32_t base = phase <= 10 ? kBase[phase] : 0;
    int32_t code = base + cg.gs.stepCounter;
    if (cg.gameType == gtSchafkopf) code += 100 * cg.gs.roundCounter;
    return code;
}

void showNavigation() {
    TOZKApplication* app = application();
    if (!app) return;
    const int32_t d = catalog::di_tutorialpanel;
    const PanelElements p = panelElements(*app);
    if (!app->isElement(d, p.forward) || !app->isElement(d, p.back)) return;
    app->setElementVisible(d, p.forward, 1);
    app->setElementVisible(d, p.back, 1);
    const bool early = chapterCount == 1 && position <= 5;
    if (early) app->setElementVisible(d, p.back, 0);
    if (TOZKElement* el = app->element(d, p.forward)) {
        el->storedX = early ? 230 + 30 : 310 + 30;
        el->x = ozkint::to16(el->storedX);
    }
    app->refitDialogs();
}

void hideNavigation() {
    TOZKApplication* app = application();
    if (!app) return;
    const int32_t d = catalog::di_tutorialpanel;
    const PanelElements p = panelElements(*app);
    if (app->isElement(d, p.forward)) app->setElementVisible(d, p.forward, 0);
    if (app->isElement(d, p.back)) app->setElementVisible(d, p.back, 0);
}

// --- Wiring ---------------------------------------------------------------------------------------

void install() {
    shellseam::Services s = shellseam::services();
    s.tutorialCheckStep = [] { return !cg.gs.tutorialActive || checkStep(); };
    s.tutorialStateCode = [] { return cg.gs.tutorialActive ? gameStateCode() : -1; };
    s.tutorialSetupGame = [] {
        if (cg.gs.tutorialActive) setupGame();
    };
    shellseam::setServices(s);

    appseam::Shell shell = appseam::shellServices();
    shell.layoutTutorialCards = [](const std::string& text) { layoutCardsFromText(text); };
    appseam::setShell(shell);

    sound::Host host = sound::host();
    host.tutorialVoicePlaying = [] { return voiceTo > 0; };
    sound::setHost(host);

    speech::Host markers = speech::currentHost();
    markers.tutorialStep = [] { return cg.gs.tutorialActive ? position : 0; };
    markers.tutorialSeat = [] { return cg.gs.tutorialSeatA > 0 ? cg.gs.tutorialSeatA : 0; };
    speech::setHost(markers);

    keys::hooks().finishTutorial = [] {
        if (TOZKApplication* app = application()) finish(*app);
    };
}

void reset() {
    script = Script();
    position = 0;
    seatCountOverride = 0;
    voiceFrom = voiceTo = -1;
    chapterCount = 0;
}

}  // namespace tutorial
