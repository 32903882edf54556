// The main form Tglapp: the program's one window, derived from the application object. It owns
// every long-lived object of the program, answers the close question and, on the framework's
// shutdown event, releases everything in a fixed order.
//
// The objects of pieces that are not built yet come through the form's roles (formRoles()):
// each role creates, frees, saves or joins one object; a role that is not set means the object is
// not there, and that step is skipped. The piece that builds the object sets its roles at program
// start (an explicit call), before the form is created.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/ozkapp.h"

namespace Unit1 {

struct TFormRoles {
    // Created by FormCreate, in this order; freed by the shutdown.
    std::function<void()> createAIThread;     // ends at once and frees itself
    std::function<void()> createMusicThread;  // the music worker (stored in the controller)
    std::function<void()> createHelpContainers, freeHelpContainer, freeRulesHelpContainer;
    std::function<void()> createMeldTable, freeMeldTable;
    std::function<void()> createVoiceCodes, freeVoiceCodes;
    std::function<void()> createSoundContainer, freeSoundContainer;
    std::function<void()> createChipAnimator, freeChipAnimator;
    std::function<void()> createNetSession, freeNetSession, freeLobbyClient;
    std::function<void(const std::string& fileName)> createPokerCaseBase;
    std::function<void()> freePokerCaseBase;  // saves the case base first
    std::function<void()> initSkatAI;
    // The shutdown's other steps.
    std::function<void()> cleanUpCardAIs;   // clean-up of every card-AI object, then the list freed
    std::function<bool()> musicPlayerOpen;  // the sound container's music player is open
    std::function<void()> stopMusicPlayer;  // stop and close it
    std::function<void()> requestMusicEnd;  // ask the music worker to end (no waiting)
    std::function<void()> joinMusicWorker;  // wait until it has ended (before the sound container goes)
    std::function<void()> saveHighscores;   // Tglapp.savesettz
    // The running game is a network game (the close question asks only then).
    std::function<bool()> isNetworkGame;
    // Once every frame, before the dispatcher: what other threads posted for the main thread (the
    // music worker's messages).
    std::function<void()> showPosted;
    // Every framework event but the shutdown goes to the shell's dispatcher.
    std::function<void(int32_t x, int32_t y)> dispatcher;
};
TFormRoles& formRoles();

// The dialog numbers of the shell that this unit's helpers address (0 until the catalogue built them).
extern int32_t di_netzmenue, di_hilfe, di_spielliste, di_internetspiel;
// Set while the close question is open (the bar's buttons wait).
extern uint8_t quitQuestionOpen;

class Tglapp : public TOZKApplication {
public:
    Tglapp(platform::WindowSystem& ws, std::vector<std::string> args);
    ~Tglapp() override;

    // The form's create handler (runs inside construction).
    void FormCreate();
    // The close question: true when the window may close.
    bool ccapp();
    bool wirklichbeenden();
    // Whether a first name is a woman's: by its ending, else by the list "\data\help\namecheck.txt".
    static bool checkmaedel(const std::string& name, const std::string& baseFolder);
    // Builds the whole user interface (the dialog catalogue) at the init event.
    void diagcreate();
    // The one channel: every framework event arrives here.
    void FormMouseWheelDown(int32_t x, int32_t y);
    // The shutdown sequence (framework event -5).
    void shutdown();

    // The card design and the chip pictures as textures (shell/cardtextures.h).
    void kbladen();
    void lkb();
    void qjladen();  // nothing to load: kept for its callers
    void pk_loadchips();
    void pk_loadchips2();

    std::string applicationTitle = "zibzib";
    std::string playerNameProposal;
    // Steps of the shutdown as the log sink saw them (for tests and the log).
    std::vector<std::string> shutdownLog;

private:
    bool asking_ = false;
    bool controllerMade_ = false;
    // The table drawing, the framework services and the result sheet point at this form.
    bool servicesRegistered_ = false;
    void logStep(const std::string& step);
};

// The one main form; nullptr outside its life.
extern Tglapp* glapp;

// The card core asks app for its measured frame rate and its window's shape: without an answer
// it takes every frame as unmeasured and no card ever leaves its pile. app must outlive the
// registration; the second call takes the answers back.
void registerFrameworkServices(TOZKApplication& app);
void unregisterFrameworkServices();

}  // namespace Unit1
