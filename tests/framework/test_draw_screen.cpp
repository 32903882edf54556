// The drawing routines on the display's real OpenGL (Mesa under Xvfb): the draw_probe driver
// draws a skinned box and a line of text with the program's own skin and saves the back buffer;
// pixel probes check that the box covers its place and the text is there, in separate glyphs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "support/programs.h"
#include "support/tempdir.h"

namespace {

namespace fs = std::filesystem;

struct Shot {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;  // rows top first
    // Brightness at window pixel (x, y), y from the top.
    int at(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * width + x) * 3;
        return rgb[i] + rgb[i + 1] + rgb[i + 2];
    }
    // Pixels brighter than the threshold (the clear colour is black).
    int lit(int x0, int y0, int x1, int y1, int threshold = 20) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += at(x, y) > threshold;
        return n;
    }
    // Columns of a band with no bright pixel (the gaps between letters).
    int darkColumns(int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int x = x0; x < x1; ++x)
            n += lit(x, y0, x + 1, y1, kWhite) == 0;
        return n;
    }
    static constexpr int kWhite = 300;
};

bool load(const std::string& path, Shot& shot) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int max = 0;
    in >> magic >> shot.width >> shot.height >> max;
    if (magic != "P6" || shot.width <= 0 || shot.height <= 0 || max != 255) return false;
    in.get();
    shot.rgb.resize(static_cast<size_t>(shot.width) * shot.height * 3);
    in.read(reinterpret_cast<char*>(shot.rgb.data()), static_cast<std::streamsize>(shot.rgb.size()));
    return static_cast<size_t>(in.gcount()) == shot.rgb.size();
}

TEST(DrawScreen, ABoxAndALineOfTextDrawLegibly) {
    const char* display = std::getenv("DISPLAY");
    ASSERT_TRUE(display && *display) << "the drawing tests run under Xvfb";
    testsupport::TempDir home;
    files::makeDirs(home / "config/ZibZibDemo");
    const std::string driver = (fs::read_symlink("/proc/self/exe").parent_path() / "draw_probe").string();
    const std::string picture = home / "probe.ppm";
    const std::string command =
        "XDG_CONFIG_HOME='" + (home / "config") + "' XDG_DATA_HOME='" + (home / "share") +
        "' SDL_AUDIODRIVER=dummy ZZ_BOXES_TO_TERMINAL=1 ASAN_OPTIONS=detect_leaks=0 '" + driver + "' '" +
        testsupport::sourceDir() + "' '" + picture + "' > '" + (home / "probe.log") + "' 2>&1";
    const int code = std::system(command.c_str());
    std::string log;
    files::readText(home / "probe.log", log);
    ASSERT_EQ(code, 0) << log;
    Shot shot;
    ASSERT_TRUE(load(picture, shot));
    ASSERT_EQ(shot.width, 640);
    ASSERT_EQ(shot.height, 480);
    // The box spans virtual (100, 100) to (500, 300): about 79..396 by 79..237 pixels, filled
    // with the skin's dark box colour.
    EXPECT_EQ(shot.lit(90, 90, 380, 225), (380 - 90) * (225 - 90)) << "the box's surface";
    EXPECT_EQ(shot.lit(0, 0, 640, 70, 0), 0) << "nothing above the box";
    EXPECT_EQ(shot.lit(405, 60, 640, 260, 0), 0) << "nothing right of the box";
    // Its left edge within a few pixels of its place.
    EXPECT_GT(shot.lit(81, 150, 86, 160), 40);
    EXPECT_EQ(shot.lit(66, 150, 76, 160, 0), 0);
    // The text "Zib Zib" at virtual (150, 400), twice the normal size: white letters with gaps,
    // starting near x 125.
    EXPECT_GT(shot.lit(110, 300, 400, 360, Shot::kWhite), 100) << "the letters";
    EXPECT_EQ(shot.lit(110, 300, 118, 360, 0), 0) << "the line starts at its place";
    EXPECT_GT(shot.darkColumns(120, 310, 180, 340), 10) << "separate glyphs, not one block";
    EXPECT_EQ(shot.lit(0, 345, 640, 480, 0), 0) << "nothing below the text";
}

}  // namespace
