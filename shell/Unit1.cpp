#include "shell/Unit1.h"

#include "controller/central.h"
#include "controller/results/resultsheet.h"
#include "controller/save/savegame.h"
#include "controller/sound/sound.h"
#include "controller/sound/speech.h"
#include "core/base/appseam.h"
#include "core/base/msgbox.h"
#include "framework/ozkevents.h"
#include "games/casino/blackjack.h"
#include "games/casino/poker.h"
#include "games/drawdiscard/canasta.h"
#include "games/drawdiscard/gofish.h"
#include "games/drawdiscard/oldmaid.h"
#include "games/drawdiscard/romme.h"
#include "games/drawdiscard/schwimmen.h"
#include "games/drawdiscard/war.h"
#include "games/drawdiscard/zibzib.h"
#include "games/skat_doko/doppelkopf.h"
#include "games/skat_doko/skat.h"
#include "games/tricks/hearts.h"
#include "games/tricks/jass.h"
#include "games/tricks/schafkopf.h"
#include "games/tricks/schnapsen.h"
#include "games/tricks/schnapsenki.h"
#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "shell/catalog/catalog.h"
#include "shell/catalog/panels.h"
#include "shell/exceptions.h"
#include "shell/mainstep.h"
#include "shell/tabledrawing.h"
#include "shell/tavoshare.h"

namespace Unit1 {

Tglapp* glapp = nullptr;
int32_t di_netzmenue = 0, di_hilfe = 0, di_spielliste = 0, di_internetspiel = 0;
uint8_t quitQuestionOpen = 0;

namespace {
TOZKApplication* servicesHost = nullptr;
}  // namespace

void registerFrameworkServices(TOZKApplication& app) {
    servicesHost = &app;
    appseam::Framework fw;
    fw.framesPerSecond = [] { return servicesHost ? servicesHost->framesPerSecond : 0.0f; };
    fw.windowAspect = [] {
        if (!servicesHost || servicesHost->windowHeight <= 0 || servicesHost->windowWidth <= 0)
            return 4.0f / 3.0f;
        return static_cast<float>(servicesHost->windowWidth) / static_cast<float>(servicesHost->windowHeight);
    };
    fw.showHudElement = tabledrawing::showHudElement;
    appseam::setFramework(fw);
}

void unregisterFrameworkServices() {
    appseam::setFramework(appseam::Framework());
    servicesHost = nullptr;
}

TFormRoles& formRoles() {
    static TFormRoles roles;
    return roles;
}

Tglapp::Tglapp(platform::WindowSystem& ws, std::vector<std::string> arguments)
    : TOZKApplication(ws, std::move(arguments)) {
    glapp = this;
    // The error log of the reports; the framework's handler hands every exception to it.
    exceptions::setReportFile(paths::join(settingsFolder, "errors.txt"));
    hooks.reportException = [](const std::exception& error) {
        // The handler's stack, for a fault the throw hook did not see; a failure here loses only it.
        try {
            exceptions::captureCallStack();
        } catch (...) {
        }
        return exceptions::writeErrorReport(error);
    };
    hooks.fitButtonTexts = [this] { tavoshare::fitButtonTexts(*this, di_netzmenue); };
    hooks.networkGame = [] { return formRoles().isNetworkGame && formRoles().isNetworkGame(); };
    // Minimise, restore and activate reach the music of whatever sound is installed.
    hooks.pauseMusic = [] { sound::player().pauseMusic(); };
    hooks.resumeMusic = [] { sound::player().resumeMusic(); };
    hooks.resumeMusicIfActive = [] { sound::player().resumeMusicIfActive(); };
    productNumber = tavoshare::productNumber();
    eventHandler = [this](int32_t x, int32_t y) { FormMouseWheelDown(x, y); };
    FormCreate();
}

Tglapp::~Tglapp() {
    // The framework's destruction sends the shutdown event while this form still exists.
    shutdownFramework();
    eventHandler = nullptr;
    // The shutdown event releases the controller but leaves the services: they point at this form
    // until here, whichever way the form ends.
    if (servicesRegistered_) {
        unregisterFrameworkServices();
        tabledrawing::unregisterServices();
        resultsheet::uninstall();
        servicesRegistered_ = false;
    }
    if (controllerMade_) {
        central::releaseController();
        controllerMade_ = false;
    }
    if (glapp == this) glapp = nullptr;
}

void Tglapp::diagcreate() {
    catalog::diagcreate(*this, applicationTitle);
}

void Tglapp::FormCreate() {
    TFormRoles& r = formRoles();
    // 1, 2. Caption and the framework's switches.
    windowSystem().setTitle(applicationTitle);
    betaMode = 0;
    navigationOption = 1;
    // 3. The controller and its two threads.
    if (!controllerMade_) {
        central::createController();
        controllerMade_ = true;
        // The result sheet books every finished game; computer seats speak through speech.
        resultsheet::install();
        speech::install();
        // The games join the entry table.
        zibzib::registerRoles();
        schwimmen::registerRoles();
        war::registerRoles();
        oldmaid::registerRoles();
        gofish::registerRoles();
        romme::registerRoles();
        canasta::registerRoles();
        schnapsen::registerRoles();
        // The computer player's search tree, made when a Schnapsen seat first searches.
        schnapsenki::useOwnBuilder();
        hearts::registerRoles();
        jass::registerRoles();
        schafkopf::registerRoles();
        skat::registerRoles();
        doppelkopf::registerRoles();
        // Poker joins the entry table with its computer player: the start screen offers it.
        poker::registerRoles();
        poker::setPanelLabels(&catalog::di_pokerpanel, &catalog::pokerPotLabel, &catalog::pokerStakeLabel);
        blackjack::registerRoles();
        // Skat's won and lost games count in the developer panel.
        skat::setStatistics(mainstep::stats);
        // Zib-Zib saves itself silently at every turn start.
        zibzib::Savers savers;
        savers.autosave = savegame::autosave;
        zibzib::setSavers(savers);
        if (r.createAIThread) r.createAIThread();
        cg.aiLog = TAILog();
        if (r.createMusicThread) r.createMusicThread();
        // The table's drawing takes its sprites, backdrop and seat labels from this form.
        tabledrawing::registerServices(*this);
        registerFrameworkServices(*this);
        servicesRegistered_ = true;
    }
    // 4. The containers, the sound, the chip animator, the network session.
    if (r.createHelpContainers) r.createHelpContainers();
    if (r.createMeldTable) r.createMeldTable();
    if (r.createVoiceCodes) r.createVoiceCodes();
    if (r.createSoundContainer) r.createSoundContainer();
    if (r.createChipAnimator) r.createChipAnimator();
    if (r.createNetSession) r.createNetSession();
    // 5. The poker case base, loaded from its file.
    if (r.createPokerCaseBase) r.createPokerCaseBase(dataPath("\\data\\brain.txt"));
    // 6. The close question.
    if (!closeQuery) closeQuery = [this] { return ccapp(); };
    // 7, 8.
    playerNameProposal.clear();
    if (r.initSkatAI) r.initSkatAI();
}

bool Tglapp::ccapp() {
    const TFormRoles& r = formRoles();
    if (!(r.isNetworkGame && r.isNetworkGame())) return true;
    return wirklichbeenden();
}

bool Tglapp::wirklichbeenden() {
    if (forceQuit) return true;
    // The question's own frames may bring a second close: that one is granted.
    if (asking_) return true;
    asking_ = true;
    quitQuestionOpen = 1;
    const bool yes = showMessageById(35, "", "", "", "") == msgbox::kYes;
    quitQuestionOpen = 0;
    asking_ = false;
    return yes;
}

bool Tglapp::checkmaedel(const std::string& name, const std::string& baseFolder) {
    const std::string all = cp1252::toUpper(name);
    auto ends = [](const std::string& s, const char* tail) {
        const std::string t(tail);
        return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
    };
    std::string list;
    bool listRead = false, listMissing = false;
    size_t start = 0;
    while (start <= all.size()) {
        size_t dash = all.find('-', start);
        if (dash == std::string::npos) dash = all.size();
        const std::string part = all.substr(start, dash - start);
        start = dash + 1;
        if (ends(part, "A") || ends(part, "Y") || ends(part, "IE") || ends(part, "INE") ||
            ends(part, "IKE") || ends(part, "ICE") || ends(part, "ETTE") || ends(part, "INDE") ||
            ends(part, "ELLE"))
            return true;
        if (!listRead) {
            listRead = true;
            listMissing =
                !files::readText(paths::resolveBelow(baseFolder, "\\data\\help\\namecheck.txt"), list);
        }
        // A list that cannot be read counts as a man's name.
        if (listMissing) return false;
        std::string collected;
        for (char c : list) {
            if (c != '#') {
                collected += c;
                continue;
            }
            if (!part.empty() && cp1252::toUpper(collected) == part) return true;
            collected.clear();
        }
    }
    return false;
}

void Tglapp::FormMouseWheelDown(int32_t x, int32_t y) {
    if (x == ecShutdown) {
        shutdown();
        return;
    }
    if (x == ecFrame && formRoles().showPosted) formRoles().showPosted();
    if (formRoles().dispatcher) formRoles().dispatcher(x, y);
}

void Tglapp::logStep(const std::string& step) {
    logTrace(step);
    shutdownLog.push_back(step);
}

void Tglapp::shutdown() {
    TFormRoles& r = formRoles();
    // 1. The card-AI objects.
    if (r.cleanUpCardAIs) r.cleanUpCardAIs();
    // 2. The music player; a failure here is no reason to stop.
    try {
        if (r.musicPlayerOpen && r.musicPlayerOpen() && r.stopMusicPlayer) r.stopMusicPlayer();
    } catch (const std::exception&) {
    }
    // 3. The music worker is asked to end.
    if (r.requestMusicEnd) r.requestMusicEnd();
    // 4, 5. Dialog states and highscores.
    saveAllDialogs();
    logStep("unit1.onclose(-5).SAVEALL");
    if (r.saveHighscores) r.saveHighscores();
    logStep("unit1.onclose(-5).SAVESETTZ");
    // 6, 7. The meld table and the help containers.
    if (r.freeMeldTable) r.freeMeldTable();
    logStep("unit1.onclose(-5).K12_FREE");
    if (r.freeHelpContainer) r.freeHelpContainer();
    if (r.freeRulesHelpContainer) r.freeRulesHelpContainer();
    logStep("unit1.onclose(-5).HC_FREE,IHC_FREE");
    // 8. The controller.
    if (controllerMade_) {
        central::releaseController();
        controllerMade_ = false;
    }
    logStep("unit1.onclose(-5).CG_FREE");
    // 9. The sound container, once the music worker that uses it has ended.
    if (r.joinMusicWorker) r.joinMusicWorker();
    if (r.freeSoundContainer) r.freeSoundContainer();
    logStep("unit1.onclose(-5).SNDFREE");
    // 10. The voice codes.
    if (r.freeVoiceCodes) r.freeVoiceCodes();
    logStep("unit1.onclose(-5).SCODEFREE");
    // 11. Network session and lobby client.
    if (r.freeNetSession) r.freeNetSession();
    if (r.freeLobbyClient) r.freeLobbyClient();
    // 12. The poker case base (saved by its destructor), then the chip animator.
    if (r.freePokerCaseBase) r.freePokerCaseBase();
    logStep("unit1.onclose(-5).POKC_FREE");
    if (r.freeChipAnimator) r.freeChipAnimator();
}

}  // namespace Unit1
