// The window at a size as a running program takes a full-screen mode: the viewport, the aspect
// class and the dialogs' fit follow it (the desktop is larger than every size, so none is cut to
// the screen), and a few frames run until the dialogs have laid themselves out and faded in.
#pragma once

#include <cstdint>

#include "framework/ozkapp.h"
#include "platform/fakewindow.h"
#include "shell/mainstep.h"

namespace windowsize {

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

}  // namespace windowsize
