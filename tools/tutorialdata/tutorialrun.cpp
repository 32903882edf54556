#include "tools/tutorialdata/tutorialrun.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "controller/central.h"
#include "controller/shellseam.h"
#include "core/base/appseam.h"
#include "core/base/errlog.h"
#include "core/base/rng.h"
#include "core/cards/cards.h"
#include "core/moves/glu_moves.h"
#include "core/table/envparam.h"
#include "core/table/gameentry.h"
#include "core/table/tableview.h"
#include "framework/ozkapp.h"
#include "games/drawdiscard/zibzib.h"
#include "platform/files.h"
#include "shell/Unit1.h"
#include "shell/catalog/catalog.h"
#include "shell/dispatcher.h"
#include "shell/display.h"
#include "shell/mainstep.h"
#include "shell/menus.h"
#include "shell/tutorial.h"
#include "shell/tutorialmenu.h"
#include "shell/wiring.h"
#include "tools/loctext/headless.h"

namespace fs = std::filesystem;

namespace tutorialdata {

namespace {

// Frames of a slow machine: the lesson needs fewer of them, and flights and bubbles keep their
// course (both follow the measured frame rate and the clock).
constexpr uint32_t kFrameMs = 50;
// The lesson is played with the generator in the same state every time.
constexpr uint32_t kSeed = 17;

// The tutorial panel's forward and back buttons: its two buttons in creation order.
int32_t panelButton(TOZKApplication& app, int which) {
    const int32_t d = catalog::di_tutorialpanel;
    if (d == 0 || !app.isDialog(d)) return 0;
    const TOZKDialog& dl = app.diags.dialogs[d];
    int seen = 0;
    for (int32_t e = 1; e <= dl.count; ++e)
        if ((dl.elements[e].kind == ekButton || dl.elements[e].kind == ekText) && seen++ == which) return e;
    return 0;
}

int32_t panelLabel(TOZKApplication& app) {
    const int32_t d = catalog::di_tutorialpanel;
    if (d == 0 || !app.isDialog(d)) return 0;
    const TOZKDialog& dl = app.diags.dialogs[d];
    for (int32_t e = 1; e <= dl.count; ++e)
        if (dl.elements[e].kind == ekLabel) return e;
    return 0;
}

bool isTextStep(int32_t position) {
    if (position < 0 || position >= tutorial::script.count) return false;
    const uint8_t kind = tutorial::script.steps[position].kind;
    return kind == 2 || kind == 4;
}

}  // namespace

int TutorialRun::Boxes::messageBox(const std::string& text, const std::string&, int) {
    texts.push_back(text);
    return msgbox::kOk;
}

void TutorialRun::Boxes::raiseErrorText(const std::string& text) {
    texts.push_back(text);
}

TutorialRun::TutorialRun(const std::string& baseFolder, const std::string& language) {
    previousClock_ = platform::setClock(&clock_);
    previousSink_ = msgbox::setSink(&boxes_);
    gameMode = 0;
    envParam = TEnvParam();
    central::createController();
    zibzib::registerRoles();
    errlog::setSink([this](const std::string& line) { logLines_.push_back(line); });
    catalogue_ = std::make_unique<loctext::HeadlessCatalogue>(language, baseFolder);
    drawing_ = std::make_unique<gl::Recorder>();
    // The lesson runs by the table's state; what each frame drew is never looked at.
    drawing_->keepCalls = false;
    TOZKApplication& a = app();
    files::makeDirs(tableview::getSaveFolder());
    // The program's start as far as the shell goes.
    menus::install(a);
    display::install(a);
    wiring::registerCommands();
    if (dispatcher::commands().afterInit) dispatcher::commands().afterInit(a);
    Unit1::registerFrameworkServices(a);
    a.framesPerSecond = 20;
    mainstep::hooks().ticks = [this] { return clock_.ticks(); };
    rng::setSeed(kSeed);
}

TutorialRun::~TutorialRun() {
    Unit1::unregisterFrameworkServices();
    tutorial::reset();
    dispatcher::reset();
    mainstep::reset();
    mainstep::hooks() = mainstep::Hooks();
    display::uninstall();
    drawing_.reset();
    catalogue_.reset();
    errlog::setSink(nullptr);
    gameentry::unregisterAll();
    central::releaseController();
    shellseam::setServices(shellseam::Services());
    for (int32_t p = 1; p <= kPileCount; ++p)
        spieler[p] = TSpieler();
    glu::clearMoves();
    gameMode = 0;
    envParam = TEnvParam();
    msgbox::setSink(previousSink_);
    platform::setClock(previousClock_);
}

TOZKApplication& TutorialRun::app() {
    return catalogue_->app();
}

bool TutorialRun::startChapter(int32_t chapter) {
    TOZKApplication& a = app();
    cg.gameType = gtZibZib;
    a.showDialog(catalog::di_extras);
    dispatcher::FormMouseWheelDown(a, catalog::di_extras, tutorialmenu::kExtrasEntry);
    const int32_t menu = catalog::di_tutorialmenue;
    if (!a.isDialog(menu) || !a.diags.dialogs[menu].shown) return false;
    const int32_t button = tutorialmenu::kFirstChapter + chapter - 1;
    if (!a.isElement(menu, button) || !a.element(menu, button)->visible) return false;
    a.hideDialog(catalog::di_extras);
    dispatcher::FormMouseWheelDown(a, menu, button);
    // The chapter's first step, or the text a later chapter starts on, is still to be seen.
    passed_ = tutorial::position - 1;
    lastText_ = -1;
    return running();
}

void TutorialRun::frame() {
    clock_.advance(kFrameMs);
    mainstep::main(app(), false);
    drawing_->clear();
}

void TutorialRun::forgetDrawing() {
    drawing_->clear();
}

bool TutorialRun::newTextShown() {
    // A text step run inside a frame may already lie behind the position; the steps that follow
    // a text before the next wait leave the table as the text found it.
    const int32_t now = tutorial::position;
    bool shown = false;
    for (int32_t p = std::max(passed_ + 1, 0); running() && p <= now; ++p)
        if (isTextStep(p)) {
            lastText_ = p;
            shown = true;
        }
    passed_ = std::max(passed_, now);
    return shown;
}

TutorialRun::Stop TutorialRun::run(int32_t maxFrames) {
    TOZKApplication& a = app();
    const int32_t forwardButton = panelButton(a, 0);
    for (int32_t i = 0; i < maxFrames; ++i) {
        if (!running()) return Stop::finished;
        if (newTextShown()) return Stop::text;
        const int32_t d = catalog::di_tutorialpanel;
        if (a.isElement(d, forwardButton) && a.diags.dialogs[d].shown && a.element(d, forwardButton)->visible)
            return Stop::navigation;
        frame();
        if (std::getenv("ZZ_TUTORIAL_TRACE") && i % 500 == 0)
            std::fprintf(
                stderr,
                "frame %d step %d seat %d phase %d sub-state %d step %d boxes %zu bubble %d fwd %d vis %d\n",
                i, tutorial::position, cg.gs.akspieler, cg.gs.phase, cg.gs.subState, cg.gs.stepCounter,
                boxes_.texts.size(), cg.gs.bl.anyBubble, forwardButton,
                a.isElement(catalog::di_tutorialpanel, forwardButton)
                    ? a.element(catalog::di_tutorialpanel, forwardButton)->visible
                    : -1);
    }
    if (!running()) return Stop::finished;
    return newTextShown() ? Stop::text : Stop::stuck;
}

void TutorialRun::forward() {
    dispatcher::FormMouseWheelDown(app(), catalog::di_tutorialpanel, panelButton(app(), 0));
}

void TutorialRun::back() {
    dispatcher::FormMouseWheelDown(app(), catalog::di_tutorialpanel, panelButton(app(), 1));
    // The text shown again is not a new one.
    passed_ = tutorial::position;
    lastText_ = tutorial::position;
}

int32_t TutorialRun::position() const {
    return tutorial::position;
}

int32_t TutorialRun::textStep() const {
    return lastText_;
}

bool TutorialRun::running() const {
    return cg.gs.tutorialActive != 0;
}

std::string TutorialRun::tableText() const {
    std::string t;
    for (int32_t p : {1, 2, 3, 4, int32_t(pileStock), int32_t(pileTrick), int32_t(pileLastDiscard)}) {
        const TSpieler& pile = spieler[p];
        t += "pile " + std::to_string(p) + ":";
        // The stock lies face down: only its height shows (and the lesson stacks what is drawn).
        if (p == pileStock) {
            t += " " + std::to_string(pile.count) + " cards\n";
            continue;
        }
        for (int32_t i = 1; i <= pile.count && i <= kMaxCards; ++i)
            t += " " + std::to_string(pile.k[i].suit) + "/" + std::to_string(pile.k[i].rank);
        t += "\n";
    }
    const TGameState& gs = cg.gs;
    t += "seat " + std::to_string(gs.akspieler) + " phase " + std::to_string(gs.phase) + " sub-state " +
         std::to_string(gs.subState) + " step " + std::to_string(gs.stepCounter) + " wish " +
         std::to_string(gs.zibzib.options.wishedSuit) + " direction " +
         std::to_string(gs.zibzib.options.direction) + "\n";
    return t;
}

std::string TutorialRun::panelText() {
    return app().getCaptionText(catalog::di_tutorialpanel, panelLabel(app()));
}

bool TutorialRun::saveSnapshot(const std::string& folder, int32_t index, std::string& error) {
    const std::string name = "tut" + std::to_string(index);
    if (cg.saveGame(name, name, true)) {
        error = "the game could not be saved as " + name;
        return false;
    }
    // The saver writes into the save folder; the set goes to the data folder whole.
    const std::string code = gameCodes[cg.gameType].str().substr(0, 3);
    for (const std::string& ext : {"." + code, "._" + code, ".x" + code}) {
        const std::string from = (fs::path(tableview::getSaveFolder()) / (name + ext)).string();
        if (!files::exists(from)) continue;
        if (!files::copyFile(from, (fs::path(folder) / (name + ext)).string(), &error)) return false;
        files::removeFile(from);
    }
    return true;
}

}  // namespace tutorialdata
