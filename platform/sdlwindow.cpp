// The window system on SDL2.
#include <SDL2/SDL.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/window.h"

namespace platform {

namespace {

std::atomic<bool> terminationRequested{false};

extern "C" void onTerminationSignal(int) { terminationRequested = true; }

// Virtual key codes of SDL keys (letters and digits map to their capitals and digits).
int32_t virtualKey(SDL_Keycode k) {
    if (k >= 'a' && k <= 'z') return k - 'a' + 'A';
    if (k >= '0' && k <= '9') return k;
    if (k >= SDLK_F1 && k <= SDLK_F12) return 112 + (k - SDLK_F1);
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return 97 + (k - SDLK_KP_1);
    switch (k) {
        case SDLK_BACKSPACE: return 8;
        case SDLK_TAB: return 9;
        case SDLK_RETURN: case SDLK_KP_ENTER: return 13;
        case SDLK_LSHIFT: case SDLK_RSHIFT: return 16;
        case SDLK_LCTRL: case SDLK_RCTRL: return 17;
        case SDLK_LALT: case SDLK_RALT: return 18;
        case SDLK_PAUSE: return 19;
        case SDLK_CAPSLOCK: return 20;
        case SDLK_ESCAPE: return 27;
        case SDLK_SPACE: return 32;
        case SDLK_PAGEUP: return 33;
        case SDLK_PAGEDOWN: return 34;
        case SDLK_END: return 35;
        case SDLK_HOME: return 36;
        case SDLK_LEFT: return 37;
        case SDLK_UP: return 38;
        case SDLK_RIGHT: return 39;
        case SDLK_DOWN: return 40;
        case SDLK_INSERT: return 45;
        case SDLK_DELETE: return 46;
        case SDLK_KP_0: return 96;
        case SDLK_KP_MULTIPLY: return 106;
        case SDLK_KP_PLUS: return 107;
        case SDLK_KP_MINUS: return 109;
        case SDLK_KP_PERIOD: return 110;
        case SDLK_KP_DIVIDE: return 111;
        case SDLK_SEMICOLON: return 186;
        case SDLK_EQUALS: return 187;
        case SDLK_COMMA: return 188;
        case SDLK_MINUS: return 189;
        case SDLK_PERIOD: return 190;
        case SDLK_SLASH: return 191;
        case SDLK_BACKQUOTE: return 192;
        case SDLK_LEFTBRACKET: return 219;
        case SDLK_BACKSLASH: return 220;
        case SDLK_RIGHTBRACKET: return 221;
        case SDLK_QUOTE: return 222;
        default: return 0;
    }
}

class SdlWindowSystem : public WindowSystem {
public:
    ~SdlWindowSystem() override {
        destroyWindow();
        if (initialised_) SDL_Quit();
    }

    bool createWindow(const std::string& title, int32_t width, int32_t height, std::string* error) override {
        if (window_) return true;
        if (!initialised_) {
            // Our own handler turns SIGTERM into a Quit event; SDL must not take it over.
            SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
            // The window's close is one Close event; a second Quit would answer the close question.
            SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
            if (SDL_Init(SDL_INIT_VIDEO) != 0) return fail(error, "the video system cannot start");
            initialised_ = true;
        }
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
        window_ = SDL_CreateWindow(cp1252::toUtf8(title).c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                   width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
        if (!window_) return fail(error, "the window cannot be created");
        SDL_StartTextInput();
        return true;
    }

    void destroyWindow() override {
        deleteContext();
        if (window_) SDL_DestroyWindow(window_);
        window_ = nullptr;
    }

    void setTitle(const std::string& title) override {
        if (window_) SDL_SetWindowTitle(window_, cp1252::toUtf8(title).c_str());
    }
    void show() override {
        if (window_) SDL_ShowWindow(window_);
    }
    void hide() override {
        if (window_) SDL_HideWindow(window_);
    }
    void minimise() override {
        if (window_) SDL_MinimizeWindow(window_);
    }
    void restore() override {
        if (window_) SDL_RestoreWindow(window_);
    }
    void raise() override {
        if (!window_) return;
        SDL_RestoreWindow(window_);
        SDL_ShowWindow(window_);
        SDL_RaiseWindow(window_);
    }
    void setBorderless(bool borderless) override {
        if (window_) SDL_SetWindowBordered(window_, borderless ? SDL_FALSE : SDL_TRUE);
    }
    void setBounds(int32_t left, int32_t top, int32_t width, int32_t height) override {
        if (!window_) return;
        SDL_SetWindowSize(window_, width, height);
        SDL_SetWindowPosition(window_, left, top);
    }
    void getBounds(int32_t& left, int32_t& top, int32_t& width, int32_t& height) override {
        left = top = width = height = 0;
        if (!window_) return;
        SDL_GetWindowPosition(window_, &left, &top);
        SDL_GetWindowSize(window_, &width, &height);
    }
    bool hasFocus() override { return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS); }
    bool isMinimised() override { return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED); }
    void desktop(int32_t& width, int32_t& height, int32_t& bits) override {
        SDL_DisplayMode m;
        if (!initialised_ || SDL_GetDesktopDisplayMode(0, &m) != 0) {
            width = 1024, height = 768, bits = 32;
            return;
        }
        width = m.w, height = m.h, bits = static_cast<int32_t>(SDL_BYTESPERPIXEL(m.format) * 8);
    }

    bool createContext(std::string* error) override {
        if (!window_) return fail(error, "there is no window");
        deleteContext();
        context_ = SDL_GL_CreateContext(window_);
        if (!context_) return fail(error, "no OpenGL pixel format with 8-bit colour, 24-bit depth and 8-bit stencil");
        SDL_GL_MakeCurrent(window_, context_);
        return true;
    }
    void deleteContext() override {
        if (!context_) return;
        SDL_GL_MakeCurrent(window_, nullptr);
        SDL_GL_DeleteContext(context_);
        context_ = nullptr;
    }
    void swap() override {
        if (!window_ || !context_) return;
        SDL_GL_SwapWindow(window_);
        keepToTheRefreshRate();
    }
    bool swapControl() override {
        if (!context_) return false;
        return SDL_GL_SetSwapInterval(SDL_GL_GetSwapInterval()) == 0;
    }
    int32_t swapInterval() override { return context_ ? SDL_GL_GetSwapInterval() : 0; }
    void setSwapInterval(int32_t interval) override {
        wantedInterval_ = interval;
        if (context_) SDL_GL_SetSwapInterval(interval);
    }
    int32_t colourBits() override {
        int r = 0, g = 0, b = 0, a = 0;
        SDL_GL_GetAttribute(SDL_GL_RED_SIZE, &r);
        SDL_GL_GetAttribute(SDL_GL_GREEN_SIZE, &g);
        SDL_GL_GetAttribute(SDL_GL_BLUE_SIZE, &b);
        SDL_GL_GetAttribute(SDL_GL_ALPHA_SIZE, &a);
        return r + g + b + a;
    }
    uint64_t videoMemory() override {
        // Mesa's renderer query answers megabytes; other drivers give nothing.
        using Query = int (*)(int attribute, unsigned int* value);
        auto query = reinterpret_cast<Query>(SDL_GL_GetProcAddress("glXQueryCurrentRendererIntegerMESA"));
        unsigned int megabytes = 0;
        const int kVideoMemory = 0x8187;  // GLX_RENDERER_VIDEO_MEMORY_MESA
        if (!context_ || !query || !query(kVideoMemory, &megabytes)) return 0;
        return static_cast<uint64_t>(megabytes) * 1024 * 1024;
    }

    std::vector<DisplayMode> displayModes() override {
        std::vector<DisplayMode> modes;
        if (!initialised_) return modes;
        const int n = SDL_GetNumDisplayModes(0);
        for (int i = 0; i < n; ++i) {
            SDL_DisplayMode m;
            if (SDL_GetDisplayMode(0, i, &m) == 0) modes.push_back({m.w, m.h, static_cast<int32_t>(SDL_BYTESPERPIXEL(m.format) * 8)});
        }
        return modes;
    }
    bool enterFullScreen(const DisplayMode& mode) override {
        if (!window_) return false;
        SDL_DisplayMode wanted{}, got{};
        wanted.w = mode.width;
        wanted.h = mode.height;
        if (!SDL_GetClosestDisplayMode(0, &wanted, &got)) return false;
        if (SDL_SetWindowDisplayMode(window_, &got) != 0) return false;
        return SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN) == 0;
    }
    void leaveFullScreen() override {
        if (window_) SDL_SetWindowFullscreen(window_, 0);
    }

    bool pollEvent(Event& event) override {
        if (takeTerminationRequest()) return quit(event);
        // The character a key typed follows its key-down at once, before the key-up or the next
        // key (which would otherwise overwrite it).
        if (takePending(event)) return true;
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (translate(e, event)) return true;
        return false;
    }
    bool waitEvent(Event& event, uint32_t timeoutMs) override {
        if (pollEvent(event)) return true;
        const uint32_t start = SDL_GetTicks();
        for (;;) {
            const uint32_t waited = SDL_GetTicks() - start;
            if (waited >= timeoutMs) return false;
            SDL_Event e;
            // Short slices, so that a termination signal is seen soon.
            const int slice = static_cast<int>(std::min<uint32_t>(timeoutMs - waited, 50));
            if (SDL_WaitEventTimeout(&e, slice) && translate(e, event)) return true;
            if (takeTerminationRequest()) return quit(event);
            if (takePending(event)) return true;
        }
    }
    void showCursor(bool shown) override {
        if (initialised_) SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
    }
    bool shiftHeld() override { return initialised_ && (SDL_GetModState() & KMOD_SHIFT); }
    void beep() override { std::fputc('\a', stderr); }

    void messageBox(const std::string& text, const std::string& caption, bool abort) override {
        std::fprintf(stderr, "%s: %s\n", cp1252::toUtf8(caption).c_str(), cp1252::toUtf8(text).c_str());
        if (boxesToTerminal()) return;
        const SDL_MessageBoxButtonData button = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, abort ? "Abort" : "OK"};
        const std::string t = cp1252::toUtf8(text), c = cp1252::toUtf8(caption);
        const SDL_MessageBoxData data = {SDL_MESSAGEBOX_ERROR, window_, c.c_str(), t.c_str(), 1, &button, nullptr};
        int pressed = 0;
        SDL_ShowMessageBox(&data, &pressed);
    }

private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool initialised_ = false;
    // A key-down that also types a control character gives two events; the second waits here.
    bool hasPending_ = false;
    Event pending_;

    uint64_t lastSwap_ = 0;
    int32_t wantedInterval_ = 1;

    // A program that asks for its swaps to wait for the screen's refresh draws at the screen's
    // rate. Where the driver cannot wait (a virtual screen, a software renderer without a vertical
    // blank) the loop would draw the same table hundreds of times a second and take every core
    // from the computer players and from other programs: the swap then waits out the rest of one
    // refresh itself. A swap the driver did hold has used its time, so nothing is added there.
    void keepToTheRefreshRate() {
        const uint64_t frequency = SDL_GetPerformanceFrequency();
        if (wantedInterval_ <= 0 || frequency == 0) {
            lastSwap_ = 0;
            return;
        }
        SDL_DisplayMode mode;
        const int display = SDL_GetWindowDisplayIndex(window_);
        const int refresh =
            display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0
                ? mode.refresh_rate
                : 60;
        const uint64_t period =
            frequency * static_cast<uint64_t>(wantedInterval_) / static_cast<uint64_t>(refresh);
        uint64_t now = SDL_GetPerformanceCounter();
        if (lastSwap_ != 0 && now - lastSwap_ < period) {
            const uint64_t waitMs = (period - (now - lastSwap_)) * 1000 / frequency;
            if (waitMs > 0) SDL_Delay(static_cast<uint32_t>(waitMs));
            now = SDL_GetPerformanceCounter();
        }
        lastSwap_ = now;
    }

    static bool fail(std::string* error, const std::string& what) {
        if (error) *error = what + ": " + cp1252::fromUtf8(SDL_GetError());
        return false;
    }
    static bool quit(Event& event) {
        event = Event();
        event.type = EventType::Quit;
        return true;
    }
    bool takePending(Event& event) {
        if (!hasPending_) return false;
        hasPending_ = false;
        event = pending_;
        return true;
    }

    bool translate(const SDL_Event& e, Event& out) {
        out = Event();
        switch (e.type) {
            case SDL_QUIT: out.type = EventType::Quit; return true;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_EXPOSED: out.type = EventType::Paint; return true;
                    case SDL_WINDOWEVENT_CLOSE: out.type = EventType::Close; return true;
                    case SDL_WINDOWEVENT_MINIMIZED: out.type = EventType::Minimised; return true;
                    case SDL_WINDOWEVENT_RESTORED: out.type = EventType::Restored; return true;
                    case SDL_WINDOWEVENT_FOCUS_GAINED: out.type = EventType::Activated; return true;
                    case SDL_WINDOWEVENT_FOCUS_LOST: out.type = EventType::Deactivated; return true;
                    case SDL_WINDOWEVENT_LEAVE:
                        // Nothing stays under a pointer that left the window.
                        out.type = EventType::MouseMove;
                        out.x = out.y = kPointerOutside;
                        return true;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        out.type = EventType::Resized;
                        out.width = e.window.data1;
                        out.height = e.window.data2;
                        return true;
                    default: return false;
                }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                const SDL_Keycode k = e.key.keysym.sym;
                out.type = e.type == SDL_KEYDOWN ? EventType::KeyDown : EventType::KeyUp;
                out.key = virtualKey(k);
                out.shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
                if (out.key == 0) return false;
                if (e.type == SDL_KEYDOWN) {
                    // These keys type a control character as well.
                    uint8_t ch = k == SDLK_BACKSPACE ? 8 : k == SDLK_RETURN || k == SDLK_KP_ENTER ? 13
                                                       : k == SDLK_TAB ? 9 : k == SDLK_ESCAPE ? 27 : 0;
                    if (ch) {
                        pending_ = Event();
                        pending_.type = EventType::Char;
                        pending_.ch = ch;
                        hasPending_ = true;
                    }
                }
                return true;
            }
            case SDL_TEXTINPUT: {
                const std::string text = cp1252::fromUtf8(e.text.text);
                if (text.empty()) return false;
                out.type = EventType::Char;
                out.ch = static_cast<uint8_t>(text[0]);
                // A composed text of several characters is rare; the rest are queued one by one.
                for (size_t i = 1; i < text.size(); ++i) {
                    SDL_Event more{};
                    more.type = SDL_TEXTINPUT;
                    const std::string one = cp1252::toUtf8(text.substr(i, 1));
                    std::strncpy(more.text.text, one.c_str(), sizeof more.text.text - 1);
                    SDL_PushEvent(&more);
                }
                return true;
            }
            case SDL_MOUSEMOTION:
                out.type = EventType::MouseMove;
                out.x = e.motion.x;
                out.y = e.motion.y;
                return true;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                out.type = e.type == SDL_MOUSEBUTTONDOWN ? EventType::MouseDown : EventType::MouseUp;
                out.x = e.button.x;
                out.y = e.button.y;
                out.button = e.button.button == SDL_BUTTON_LEFT ? 1 : e.button.button == SDL_BUTTON_RIGHT ? 2 : 3;
                return true;
            case SDL_MOUSEWHEEL:
                if (e.wheel.y == 0) return false;
                out.type = EventType::Wheel;
                out.amount = (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y) * 120;
                return true;
            default: return false;
        }
    }
};

}  // namespace

WindowSystem& sdlWindowSystem() {
    static std::unique_ptr<SdlWindowSystem> system = std::make_unique<SdlWindowSystem>();
    return *system;
}

void installTerminationHandler() {
    struct sigaction sa;
    std::memset(&sa, 0, sizeof sa);
    sa.sa_handler = onTerminationSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
}

bool takeTerminationRequest() { return terminationRequested.exchange(false); }

bool boxesToTerminal() {
    const char* v = std::getenv("ZZ_BOXES_TO_TERMINAL");
    return v && *v && std::strcmp(v, "0") != 0;
}

bool writePpm(const std::string& path, int32_t width, int32_t height, const std::vector<uint8_t>& rgbBottomUp) {
    if (width <= 0 || height <= 0 || rgbBottomUp.size() < size_t(width) * height * 3) return false;
    std::string header = "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
    files::Bytes data(header.begin(), header.end());
    for (int32_t row = height - 1; row >= 0; --row) {
        const uint8_t* p = rgbBottomUp.data() + size_t(row) * width * 3;
        data.insert(data.end(), p, p + size_t(width) * 3);
    }
    return files::writeFileAtomic(path, data);
}

}  // namespace platform
