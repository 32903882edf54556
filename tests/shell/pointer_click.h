// A click on a dialog element the way a player's pointer makes it: the pointer travels to the
// element's middle in small steps, rests a frame, then presses and releases there. The window is
// mapped onto the dialogs' 807 x 607 units as the pointer routing maps it.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "framework/ozkapp.h"
#include "platform/fakewindow.h"

namespace pointerclick {

template <class Frame>
void click(TOZKApplication& app, platform::FakeWindowSystem& ws, int32_t d, int32_t e, Frame frame) {
    const TOZKDialog& dl = app.diags.dialogs[d];
    const TOZKElement& el = dl.elements[e];
    const double sx = app.clientWidth / 807.0, sy = app.clientHeight / 607.0;
    const auto x = static_cast<int32_t>(std::lround((dl.x + el.x + el.width / 2.0) * sx));
    const auto y = static_cast<int32_t>(std::lround((dl.top + el.y + el.height / 2.0) * sy));
    const int32_t x0 = app.pointerX, y0 = app.pointerY;
    for (int32_t k = 1; k <= 4; ++k)
        ws.pushMouse(platform::EventType::MouseMove, x0 + (x - x0) * k / 4, y0 + (y - y0) * k / 4);
    frame();
    ws.pushMouse(platform::EventType::MouseDown, x, y);
    frame();
    ws.pushMouse(platform::EventType::MouseUp, x, y);
    frame();
}

// The pointer travels to the window point (x, y) in steps of at most `step` pixels, one motion a
// frame, as a hand moves a mouse: the hover on the way is seen as a player's is.
template <class Frame>
void travel(TOZKApplication& app, platform::FakeWindowSystem& ws, int32_t x, int32_t y, Frame frame,
            int32_t step = 10) {
    for (int32_t guard = 0; guard < 300 && (app.pointerX != x || app.pointerY != y); ++guard) {
        ws.pushMouse(platform::EventType::MouseMove, app.pointerX + std::clamp(x - app.pointerX, -step, step),
                     app.pointerY + std::clamp(y - app.pointerY, -step, step));
        frame();
    }
}

}  // namespace pointerclick
