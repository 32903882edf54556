// The window system: one top-level window with an OpenGL context, its input, the display modes
// and the platform's own message boxes. The application object talks only to this interface;
// the program uses the SDL implementation (sdlWindowSystem), tests the fake (fakewindow.h).
//
// Input arrives as Events in the order the window system delivers them. Key codes are the
// virtual key codes the framework knows (namespace vk); typed text arrives as CP1252 bytes, one
// Char event per byte, and Backspace, Enter, Tab and Escape also arrive as the characters 8,
// 13, 9 and 27. Mouse positions are pixels from the window's client origin; a wheel notch is
// 120 (positive away from the user). Where the pointer is comes only with the events: every move
// over the window brings a MouseMove, a button carries the position it was pressed at, and a
// pointer that leaves the window moves to (kPointerOutside, kPointerOutside).
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {

// An error of the window system (a failed context, a refused call). The frame loop ignores
// this class as the framework ignores window-system errors.
class WindowSystemError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class EventType {
    Paint,        // the window needs drawing (the first one starts the program)
    Close,        // the user closes the window
    Quit,         // the program is asked to end (SIGTERM, the session ends)
    Minimised,
    Restored,
    Activated,    // the window got the input focus
    Deactivated,  // it lost it
    KeyDown,
    KeyUp,
    Char,
    MouseMove,    // the pointer moved over the window (also warped, or set by a tablet)
    MouseDown,
    MouseUp,
    Wheel,
    Resized,      // the client area has a new size
};

// Far from every client pixel: where a pointer that left the window is said to be.
constexpr int32_t kPointerOutside = -100000;

struct Event {
    EventType type = EventType::Paint;
    int32_t key = 0;      // KeyDown, KeyUp: the virtual key code
    bool shift = false;   // KeyDown: shift held
    uint8_t ch = 0;       // Char: the CP1252 byte
    int32_t x = 0, y = 0; // mouse events: client pixels
    int32_t button = 0;   // 1 left, 2 right, 3 middle
    int32_t amount = 0;   // Wheel: 120 per notch
    int32_t width = 0, height = 0;  // Resized
};

struct DisplayMode {
    int32_t width = 0, height = 0, bits = 0;  // bits: bytes per pixel x 8
    bool operator==(const DisplayMode&) const = default;
};

class WindowSystem {
public:
    virtual ~WindowSystem() = default;

    // --- The window ---------------------------------------------------------------------------
    // Creates the (hidden) window that can carry an OpenGL context. False with the reason.
    virtual bool createWindow(const std::string& title, int32_t width, int32_t height, std::string* error) = 0;
    virtual void destroyWindow() = 0;
    virtual void setTitle(const std::string& title) = 0;  // CP1252
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void minimise() = 0;
    virtual void restore() = 0;  // not minimised, not maximised
    virtual void raise() = 0;    // to the front with the focus
    virtual void setBorderless(bool borderless) = 0;
    virtual void setBounds(int32_t left, int32_t top, int32_t width, int32_t height) = 0;
    virtual void getBounds(int32_t& left, int32_t& top, int32_t& width, int32_t& height) = 0;
    virtual bool hasFocus() = 0;
    virtual bool isMinimised() = 0;
    // The desktop's size and bits per pixel.
    virtual void desktop(int32_t& width, int32_t& height, int32_t& bits) = 0;

    // --- OpenGL ---------------------------------------------------------------------------------
    // Creates the context (RGBA 8, depth 24, stencil 8, double buffer, compatibility profile) and
    // makes it current. False with the reason (no such pixel format, no GL).
    virtual bool createContext(std::string* error) = 0;
    virtual void deleteContext() = 0;
    virtual void swap() = 0;
    // Swap interval control: whether it exists, the current interval, setting it.
    virtual bool swapControl() = 0;
    virtual int32_t swapInterval() = 0;
    virtual void setSwapInterval(int32_t interval) = 0;
    // Colour bits of the context's pixel format.
    virtual int32_t colourBits() = 0;
    // Video memory in bytes where the driver tells it, else 0.
    virtual uint64_t videoMemory() = 0;

    // --- Display modes ------------------------------------------------------------------------
    // Every mode of the primary display in the platform's order (not filtered).
    virtual std::vector<DisplayMode> displayModes() = 0;
    // Shows the window full screen in that mode; false when the display refuses it.
    virtual bool enterFullScreen(const DisplayMode& mode) = 0;
    virtual void leaveFullScreen() = 0;

    // --- Input --------------------------------------------------------------------------------
    // The next pending event, without waiting.
    virtual bool pollEvent(Event& event) = 0;
    // Waits for one event at most timeoutMs.
    virtual bool waitEvent(Event& event, uint32_t timeoutMs) = 0;
    virtual void showCursor(bool shown) = 0;
    virtual bool shiftHeld() = 0;
    virtual void beep() = 0;

    // --- Platform message boxes (before the framework's own exist) -------------------------------
    // A modal box with an OK button (abort: an Abort button); CP1252 texts.
    virtual void messageBox(const std::string& text, const std::string& caption, bool abort) = 0;
};

// The program's window system (SDL2). Created on first use.
WindowSystem& sdlWindowSystem();

// SIGTERM (and SIGINT) become one Quit event instead of ending the process. Called by the
// program start before anything else.
void installTerminationHandler();
// Whether a termination signal came; the window systems turn it into a Quit event once.
bool takeTerminationRequest();

// The program's message boxes go to the terminal only (tests and headless runs set
// ZZ_BOXES_TO_TERMINAL=1 in the environment so that nothing waits for a click).
bool boxesToTerminal();

// Saves an RGB picture (rows bottom first) as a binary PPM, for screenshots of the program.
bool writePpm(const std::string& path, int32_t width, int32_t height, const std::vector<uint8_t>& rgbBottomUp);

}  // namespace platform
