// Draws a skinned box and a line of text with the display's real OpenGL and writes the back
// buffer as a PPM picture, for the screen test of the drawing routines.
//   draw_probe <data base folder> <picture.ppm>
// The settings folder comes from XDG_CONFIG_HOME as in the program. Exit 0 when the picture was
// written.
#include <cstdio>
#include <string>
#include <vector>

#include "framework/draw_skin.h"
#include "framework/ozkapp.h"
#include "framework/ui.h"
#include "platform/gl.h"
#include "platform/window.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: draw_probe <base folder> <picture.ppm>\n", stderr);
        return 2;
    }
    const std::string picture = argv[2];
    std::string error;
    if (!ui::loadSkinConfig(std::string(argv[1]) + "/data/openzk/config.txt", &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    TOZKApplication app(platform::sdlWindowSystem());
    app.baseFolder = argv[1];
    bool written = false, drawn = false;
    app.eventHandler = [&](int32_t x, int32_t) {
        if (x != ecFrame || drawn) return;
        drawn = true;
        auto& g = gl::t();
        g.ClearColor(0, 0, 0, 1);
        g.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        g.Disable(GL_LIGHTING);
        g.Disable(GL_DEPTH_TEST);
        ui::drawSurfaceBox(app, 3, 20, 20, 100, 100, 400, 200, 1, 0, 0, -1);
        ui::skin().currentFont = 1;
        std::string rest;
        app.drawText("Zib Zib", 0, 2, 150, 400, 1, 0, 0, 1, 0, 0, "", 0, rest);
        const int32_t w = app.viewportRect[2], h = app.viewportRect[3];
        std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 3);
        g.PixelStorei(GL_PACK_ALIGNMENT, 1);
        g.ReadBuffer(GL_BACK);
        g.ReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
        written = platform::writePpm(picture, w, h, pixels);
        app.requestQuit();
    };
    app.run();
    return written ? 0 : 1;
}
