// The window at a size as a running program takes a full-screen mode: the viewport, the aspect
// class and the dialogs' fit follow it (the desktop is larger than every size, so none is cut to
// the screen), and a few frames run until the dialogs have laid themselves out and faded in.
#pragma once

#include <cstdint>

#include "controller/central.h"
#include "core/draw/glu_table.h"
#include "framework/ozkapp.h"
#include "platform/fakewindow.h"
#include "shell/mainstep.h"

namespace windowsize {

// The window shapes a player meets, 4:3, 5:4, 16:10 and 16:9, from the smallest to full HD.
struct Size {
    int32_t w, h;
};
inline constexpr Size kEveryShape[] = {{640, 480},  {800, 600},  {1024, 768}, {1280, 720},
                                       {1280, 800}, {1280, 1024}, {1366, 768}, {1920, 1080}};

template <class App, class Clock>
void show(App& app, platform::FakeWindowSystem& ws, Clock& clock, int32_t w, int32_t h) {
    ws.desktopWidth = 2560, ws.desktopHeight = 1600;
    app.state = 2;
    app.fullScreenActive = 1;
    ws.setBounds(0, 0, w, h);
    app.onResize();
    for (int32_t f = 0; f < 10; ++f) {
        mainstep::main(app, true);
        clock.advance(100);
        app.updateFades();
    }
}

// The table at a size as a frame draws it, with its camera, and the action bar laid out for it.
template <class App, class Clock>
void showTableAndBar(App& app, platform::FakeWindowSystem& ws, Clock& clock, int32_t w, int32_t h) {
    glu::registerTableDrawing();
    show(app, ws, clock, w, h);
    cg.layoutBlender(false, 1);
}

}  // namespace windowsize
