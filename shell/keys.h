// The keyboard during the program: the chat keys of a network game, Escape and F1, and a buffer of
// the last keys typed, in which a few words switch developer functions. The framework handles
// every key afterwards with its own navigation unless keyHandled is set here.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

class TOZKFramework;

namespace keys {

struct Hooks {
    // Tglapp.slrefresh: the save and load dialogs' buttons follow the typed name.
    std::function<void()> refreshSaveLoad;
    // tutorial.finish, Unit1.leaveNetworkGame and Tglapp.dotestsave (the developer keys).
    std::function<void()> finishTutorial;
    std::function<void()> leaveNetworkGame;
    std::function<void(bool)> testSave;
};
Hooks& hooks();

// The last 33 keys, each as the character with its code; kept for the whole run.
const std::string& typedKeys();
void clearTypedKeys();  // tests

// A key went down (event -8); key is the virtual key code.
void keyDown(TOZKFramework& app, int32_t key);
// A character was typed into an edit field (event -88).
void charTyped(TOZKFramework& app, int32_t ch);

}  // namespace keys
