// The framework's event codes. The framework tells the application everything through one
// channel: an event (x, y) where a negative x is one of these codes with y its argument, and a
// positive x is the activation of element y of dialog x.
#pragma once
#include <cstdint>

enum TOZKEventCode : int32_t {
    ecProgramInit = -1,          // y -1: window, GL, textures, fonts exist; build the dialogs
    ecFrame = -2,                // y -2 from the main loop, 0 from a wait loop
    ecTableClick = -3,           // y -3: a press that no element took
    ecLoadTextures = -4,         // y -4: reload the application's textures
    ecShutdown = -5,             // y -5: first step of the application object's destruction
    ecBeforeWindowInit = -7,     // y -7
    ecKeyDown = -8,              // y: the virtual key code
    ecGraphicsApplied = -9,      // y -9
    ecGraphicsModeApplied = -10, // y -10
    ecElementPressed = -12,      // y: the element number
    ecMouseOver = -13,           // y: dialog x 100 + element
    ecMouseOut = -14,            // y -14
    ecHardwareTestFrame = -15,   // y: 1 plain, 2 shadows, 3 high-quality shadows
    ecHardwareTestBegin = -17,   // y -17
    ecHardwareTestEnd = -18,     // y -18
    ecElementWheel = -19,        // y: the wheel amount
    ecDialogsRefitted = -22,     // y 0
    ecCharTyped = -88,           // y: the character (or editing key) applied to the element
};
