// What the card core asks of the application object (the framework) and of the shell, which
// both live above it. Each registers its services at start-up; a service left unregistered
// answers the program's behaviour without a window or a shell: no frame measured yet, a 4:3
// window, no camera test, no tutorial, nothing logged.
#pragma once
#include <cstdint>
#include <string>

// The shell's game mode: 0 main menu, 1 a game runs, 2 the match is finished. Only the controller
// writes it; the table reads it.
extern uint8_t gameMode;

namespace appseam {

// --- The framework ------------------------------------------------------------------------------

struct Framework {
    // The measured frame rate (frames per second); 0 before the first measurement.
    float (*framesPerSecond)() = nullptr;
    // The window's width / height.
    float (*windowAspect)() = nullptr;
    // The camera test mode 0..3 (a debug key cycles it) and the table angle it turns by.
    int32_t (*cameraTestMode)() = nullptr;
    float (*tableAngle)() = nullptr;
    // The centred 4:3 viewport of the wide-screen modes is active.
    bool (*wideViewportActive)() = nullptr;
    // The application's hold byte (the poker table stands still while it is set with Poker's own).
    bool (*holdByte)() = nullptr;
    // The framework's debug log.
    void (*logMessage)(const std::string& text) = nullptr;
    // Shows or hides a general-purpose element of the game HUD dialog (fade value 1 when shown).
    void (*showHudElement)(int32_t element, bool visible) = nullptr;
};

void setFramework(const Framework& services);
// What is set now (a test that changes one service puts the whole back afterwards).
const Framework& currentFramework();

float framesPerSecond();
// The window's width / height: 4/3 without a window.
float windowAspect();
// The screen aspect factor: the window's width / height × 3/4 (1 for a 4:3 window).
float aspect();
int32_t cameraTestMode();
float tableAngle();
bool wideViewportActive();
bool holdByte();
void logMessage(const std::string& text);
void showHudElement(int32_t element, bool visible);

// --- The shell -----------------------------------------------------------------------------------

struct Shell {
    // The tutorial lays out its cards from a set-up text (an empty text: only seat 1's pose).
    void (*layoutTutorialCards)(const std::string& text) = nullptr;
    // Lowers the local player's raised hand cards and runs the game's selection hook.
    void (*lowerRaisedCards)() = nullptr;
};

void setShell(const Shell& services);
const Shell& shellServices();

void layoutTutorialCards(const std::string& text);
void lowerRaisedCards();

}  // namespace appseam
