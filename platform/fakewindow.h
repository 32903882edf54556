// A window system without a window, for tests: it keeps what it was asked in `log`, hands out
// the events a test queued, and answers with the values a test set. Waiting advances the
// installed clock (a FakeClock in tests) instead of blocking.
#pragma once
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "platform/window.h"

namespace platform {

class FakeWindowSystem : public WindowSystem {
public:
    std::vector<std::string> log;  // "createWindow 640x480", "swap", "setBounds 0,0,640,480", ...
    std::deque<Event> events;      // handed out by pollEvent and waitEvent, front first
    std::vector<std::pair<std::string, std::string>> boxes;  // text, caption
    std::vector<DisplayMode> modes{{640, 480, 16}, {640, 480, 32}, {800, 600, 32}, {1024, 768, 32}};
    bool contextFails = false;
    std::string contextError = "no OpenGL pixel format";
    bool focus = true, minimised = false, cursorShown = true, fullScreenRefused = false;
    int32_t desktopWidth = 1280, desktopHeight = 1024, desktopBits = 32;
    int32_t left = 0, top = 0, width = 0, height = 0;
    int32_t interval = 0, bits = 32;
    uint64_t memory = 0;
    bool hasWindow = false, hasContext = false, swapControlled = true;
    int swaps = 0;
    // Called for each context made: a test forgets there what a real context would start without.
    std::function<void()> contextMade;

    void push(EventType type) {
        Event e;
        e.type = type;
        events.push_back(e);
    }
    // A pointer event at client pixel (x, y): a move, or the left button going down or up.
    void pushMouse(EventType type, int32_t x, int32_t y) {
        Event e;
        e.type = type;
        e.x = x, e.y = y;
        e.button = 1;
        events.push_back(e);
    }

    bool createWindow(const std::string& title, int32_t w, int32_t h, std::string*) override {
        note("createWindow " + title + " " + std::to_string(w) + "x" + std::to_string(h));
        hasWindow = true;
        width = w, height = h;
        return true;
    }
    void destroyWindow() override {
        note("destroyWindow");
        hasWindow = hasContext = false;
    }
    void setTitle(const std::string& title) override { note("setTitle " + title); }
    void show() override { note("show"); }
    void hide() override { note("hide"); }
    void minimise() override {
        note("minimise");
        minimised = true;
    }
    void restore() override {
        note("restore");
        minimised = false;
    }
    void raise() override { note("raise"); }
    void setBorderless(bool b) override { note(b ? "borderless" : "bordered"); }
    void setBounds(int32_t l, int32_t t, int32_t w, int32_t h) override {
        note("setBounds " + std::to_string(l) + "," + std::to_string(t) + "," + std::to_string(w) + "," +
             std::to_string(h));
        left = l, top = t, width = w, height = h;
    }
    void getBounds(int32_t& l, int32_t& t, int32_t& w, int32_t& h) override { l = left, t = top, w = width, h = height; }
    bool hasFocus() override { return focus; }
    bool isMinimised() override { return minimised; }
    void desktop(int32_t& w, int32_t& h, int32_t& b) override { w = desktopWidth, h = desktopHeight, b = desktopBits; }

    bool createContext(std::string* error) override {
        note("createContext");
        if (contextFails) {
            if (error) *error = contextError;
            return false;
        }
        hasContext = true;
        if (contextMade) contextMade();
        return true;
    }
    void deleteContext() override {
        if (hasContext) note("deleteContext");
        hasContext = false;
    }
    void swap() override {
        ++swaps;
        note("swap");
    }
    bool swapControl() override { return swapControlled; }
    int32_t swapInterval() override { return interval; }
    void setSwapInterval(int32_t i) override {
        note("setSwapInterval " + std::to_string(i));
        interval = i;
    }
    int32_t colourBits() override { return bits; }
    uint64_t videoMemory() override { return memory; }

    std::vector<DisplayMode> displayModes() override { return modes; }
    bool enterFullScreen(const DisplayMode& m) override {
        note("enterFullScreen " + std::to_string(m.width) + "x" + std::to_string(m.height) + "x" +
             std::to_string(m.bits));
        return !fullScreenRefused;
    }
    void leaveFullScreen() override { note("leaveFullScreen"); }

    bool pollEvent(Event& e) override {
        if (events.empty()) return false;
        e = events.front();
        events.pop_front();
        return true;
    }
    bool waitEvent(Event& e, uint32_t timeoutMs) override {
        if (pollEvent(e)) return true;
        sleepMs(timeoutMs);
        return false;
    }
    void showCursor(bool s) override { cursorShown = s; }
    bool shiftHeld() override { return false; }
    void beep() override { note("beep"); }
    void messageBox(const std::string& text, const std::string& caption, bool) override {
        boxes.emplace_back(text, caption);
    }

    bool logged(const std::string& entry) const {
        for (const auto& l : log)
            if (l == entry) return true;
        return false;
    }

private:
    void note(const std::string& s) { log.push_back(s); }
};

}  // namespace platform
