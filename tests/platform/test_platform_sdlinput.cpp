// The SDL window system's input: SDL events pushed into its queue come out as the program's
// events, in the order a key's down, typed character and up belong together.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/window.h"

namespace {

using platform::Event;
using platform::EventType;

SDL_Event key(Uint32 type, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    return e;
}

SDL_Event text(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    return e;
}

SDL_Event wheel(int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = y;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    return e;
}

TEST(SdlInput, KeysTypeTheirCharactersAndTextArrivesInCp1252) {
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    platform::WindowSystem& ws = platform::sdlWindowSystem();
    Event drain;
    while (ws.pollEvent(drain)) {
    }
    // Enter held down (a repeated key-down), released; Backspace; a typed "ä"; one wheel notch.
    for (SDL_Event e :
         {key(SDL_KEYDOWN, SDLK_RETURN), key(SDL_KEYDOWN, SDLK_RETURN), key(SDL_KEYUP, SDLK_RETURN),
          key(SDL_KEYDOWN, SDLK_BACKSPACE), text("\xC3\xA4"), wheel(-1)})
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    struct Want {
        EventType type;
        int key, ch, amount;
    };
    const Want want[] = {
        {EventType::KeyDown, 13, 0, 0}, {EventType::Char, 0, 13, 0},  {EventType::KeyDown, 13, 0, 0},
        {EventType::Char, 0, 13, 0},    {EventType::KeyUp, 13, 0, 0}, {EventType::KeyDown, 8, 0, 0},
        {EventType::Char, 0, 8, 0},     {EventType::Char, 0, 228, 0}, {EventType::Wheel, 0, 0, -120}};
    std::vector<Event> got;
    Event e;
    while (ws.pollEvent(e))
        got.push_back(e);
    ASSERT_EQ(got.size(), std::size(want));
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].type, want[i].type);
        EXPECT_EQ(got[i].key, want[i].key);
        EXPECT_EQ(got[i].ch, want[i].ch);
        EXPECT_EQ(got[i].amount, want[i].amount);
    }
    SDL_Quit();
}

SDL_Event motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event button(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event left() {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_LEAVE;
    return e;
}

// The hover and the clicks learn where the pointer is only from the window's own pointer events:
// a pointer that moved without a click is found where it went, not where the last click was, and
// one that left the window is over nothing.
TEST(SdlInput, ThePointerIsWhereTheWindowsLastPointerEventPutIt) {
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    platform::WindowSystem& ws = platform::sdlWindowSystem();
    Event e;
    while (ws.pollEvent(e)) {
    }
    const int32_t out = platform::kPointerOutside;
    struct Step {
        const char* what;
        SDL_Event event;
        EventType type;
        int x, y;  // where the pointer is said to be
    } steps[] = {
        {"a click", button(SDL_MOUSEBUTTONDOWN, 7, 8), EventType::MouseDown, 7, 8},
        {"its release", button(SDL_MOUSEBUTTONUP, 7, 8), EventType::MouseUp, 7, 8},
        {"a move without a click", motion(123, 45), EventType::MouseMove, 123, 45},
        {"another", motion(300, 200), EventType::MouseMove, 300, 200},
        {"the pointer leaves", left(), EventType::MouseMove, out, out},
        {"and comes back", motion(60, 70), EventType::MouseMove, 60, 70},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        SDL_Event copy = s.event;
        ASSERT_EQ(SDL_PushEvent(&copy), 1) << SDL_GetError();
        std::vector<Event> got;
        while (ws.pollEvent(e))
            got.push_back(e);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].type, s.type);
        EXPECT_EQ(got[0].x, s.x);
        EXPECT_EQ(got[0].y, s.y);
    }
    SDL_Quit();
}

}  // namespace
