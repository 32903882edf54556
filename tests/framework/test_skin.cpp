// The skin configuration, the character widths and text measuring.
#include <gtest/gtest.h>

#include "ozk_fixture.h"

namespace {

using ozktest::FrameworkTest;

// A complete configuration in our own layout: the palette before the font lines.
const char* const kConfig =
    "[colours]\r\n"
    "color_1=99000099 / opaque red\r\n"
    "color_2=003545\r\n"
    "color_10=50505050\r\n"
    "[fonts]\r\n"
    "font_name_0=font0\r\nfont_name_1=font1\r\nfont_name_2=font2\r\nfont_name_3=font3\r\n"
    "font_color_0=1\r\nfont_color_1=2\r\nfont_color_2=0\r\nfont_color_3=4\r\n"
    "font_majuskel_0=0\r\nfont_majuskel_1=1\r\nfont_majuskel_2=2\r\nfont_majuskel_3=7\r\n"
    "font_width_0=100\r\nfont_width_1=100\r\nfont_width_2=90\r\nfont_width_3=100\r\n"
    "font_size_0=100\r\nfont_size_1=100\r\nfont_size_2=100\r\nfont_size_3=1.5\r\n"
    "font_spacing_0=10\r\nfont_spacing_1=10\r\nfont_spacing_2=10\r\nfont_spacing_3=10\r\n"
    "font_funny_0=0\r\nfont_funny_1=0\r\nfont_funny_2=0\r\nfont_funny_3=0\r\n"
    "window_color=3\r\nbox_color=5\r\nbutton_color=0\r\nlistboxhighlight_color=0\r\ncursor_color=0";

TEST_F(FrameworkTest, TheSkinConfigurationIsReadByKey) {
    writeFile("data/openzk/config.txt", kConfig);
    std::string error;
    ASSERT_TRUE(ui::loadSkinConfig(app->dataPath("\\data\\openzk\\config.txt"), &error)) << error;
    const ui::TOZKSkin& s = ui::skin();
    EXPECT_FLOAT_EQ(s.palette[1][0], 1.0f);
    EXPECT_FLOAT_EQ(s.palette[1][1], 0.0f);
    EXPECT_FLOAT_EQ(s.palette[1][3], 1.0f);
    EXPECT_FLOAT_EQ(s.palette[2][3], 0.0f);  // six digits: ignored
    EXPECT_FLOAT_EQ(s.palette[10][0], 50 / 99.0f);
    EXPECT_EQ(s.fonts[1].fontFile, "font1");
    EXPECT_EQ(s.fonts[1].fontColourNo, 2);
    EXPECT_NEAR(s.fonts[0].fontSize, 0.7216f, 1e-6);
    EXPECT_FLOAT_EQ(s.fonts[2].fontWidth, 0.9f);
    EXPECT_FLOAT_EQ(s.fonts[0].fontSpacing, 0.1f);
    EXPECT_EQ(s.fonts[1].smallCaps, 1);
    EXPECT_EQ(s.fonts[2].allCaps, 1);
    EXPECT_EQ(s.fonts[3].allCaps, 1);  // any other value: capitals only
    EXPECT_NEAR(s.fonts[3].fontSize, 15 / 100.0 * 0.88 * 0.82, 1e-6);  // "1.5" reads 15
    EXPECT_EQ(s.windowColourNo, 3);
    EXPECT_EQ(s.boxColourNo, 5);
    EXPECT_EQ(ui::getConfigValue("font_name", 1, 12), "font1");
}

TEST_F(FrameworkTest, TheFirstOccurrenceOfAKeyWins) {
    struct Case {
        const char* what;
        std::string text;
        std::string key;
        int32_t index;
        std::string value;
    };
    const Case cases[] = {
        // Palette lines first (our own file): each key finds its own line.
        {"color first", "color_1=99000099\nfont_color_1=2\n", "color", 1, "99000099"},
        {"color first, font colour", "color_1=99000099\nfont_color_1=2\n", "font_color", 1, "2"},
        // Font lines first: "color_1=" is found inside "font_color_1=".
        {"font colour first", "font_color_1=2\ncolor_1=99000099\n", "color", 1, "2"},
        {"index 1 after index 10", "font_size_10=50\nfont_size_1=100\n", "font_size", 1, "100"},
        {"value at the end of the file", "font_size_1=100", "font_size", 1, "100"},
        {"comment after a blank", "window_color=3 the window", "window_color", -1, "3"},
        {"comment after a slash", "window_color=3//x", "window_color", -1, "3"},
        {"missing", "window_color=3", "box_color", -1, ""},
    };
    for (const Case& c : cases) {
        ui::applySkinConfig(c.text, nullptr);
        EXPECT_EQ(ui::getConfigValue(c.key, c.index, 0), c.value) << c.what;
    }
    // With font lines first the palette colour 1 is never set: its value is not 8 characters.
    ui::resetSkin();
    ui::applySkinConfig("font_color_1=2\ncolor_1=99000099\n", nullptr);
    EXPECT_FLOAT_EQ(ui::skin().palette[1][3], 0.0f);
}

TEST_F(FrameworkTest, AMissingOrIncompleteConfigurationIsReported) {
    std::string error;
    EXPECT_FALSE(ui::loadSkinConfig(dir / "data/openzk/config.txt", &error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos);
    std::string partial = kConfig;
    partial.replace(partial.find("font_size_2=100"), 15, "font_size_2=big");
    EXPECT_FALSE(ui::applySkinConfig(partial, &error));
    EXPECT_NE(error.find("font_size_2"), std::string::npos);
    EXPECT_EQ(error.find("font_size_1"), std::string::npos);
    EXPECT_NEAR(ui::skin().fonts[1].fontSize, 0.7216f, 1e-6);  // what was found is kept
}

TEST_F(FrameworkTest, TheWidthTableIsBlockOneForEveryFont) {
    std::string cwi(3072, '\0');
    for (int block = 0; block < 6; ++block)
        for (int c = 0; c < 256; ++c) {
            cwi[block * 512 + 2 * c] = static_cast<char>(block * 10 + 1);
            cwi[block * 512 + 2 * c + 1] = static_cast<char>(block == 1 ? 1 : 0);  // 267 in block 1
        }
    writeFile("data/openzk/f.cwi", cwi + "extra bytes are not read");
    std::string error;
    ASSERT_TRUE(ui::createFontWidths(dir / "data/openzk/f.cwi", app->settingsFolder, &error)) << error;
    for (int font = 0; font < 4; ++font) EXPECT_EQ(ui::skin().fonts[font].charWidths['A'], 267) << font;
    EXPECT_TRUE(files::exists(app->settingsFolder + "/f.cwi"));

    // Too short: an error and no widths; missing: no widths and no error.
    writeFile("data/openzk/f.cwi", cwi.substr(0, 3000));
    EXPECT_FALSE(ui::loadFontWidths(1, dir / "data/openzk/f.cwi", app->settingsFolder, &error));
    EXPECT_NE(error.find("3000"), std::string::npos);
    EXPECT_EQ(ui::skin().fonts[1].charWidths['A'], 0);
    files::removeFile(dir / "data/openzk/f.cwi");
    files::removeFile(app->settingsFolder + "/f.cwi");
    EXPECT_TRUE(ui::loadFontWidths(1, dir / "data/openzk/f.cwi", app->settingsFolder, &error));
    EXPECT_EQ(ui::skin().fonts[1].charWidths['A'], 0);
}

TEST_F(FrameworkTest, MeasuringFollowsTheControlCharacters) {
    ui::TOZKFont& f = ui::skin().fonts[0];
    f.charWidths.fill(109);  // 109 hundredths x 1.65 / 1.09 = 1.65 per character
    f.charWidths['*'] = 218;
    f.charWidths['A'] = 200;
    f.fontSize = 1;
    f.fontWidth = 1;
    f.fontSpacing = 0;
    ui::skin().currentFont = 0;
    const double scale = 0.87 * 0.86 * 1.3;  // display scale 1
    auto units = [&](const std::string& text, bool masked = false) { return ui::measureText(text, masked, 1.0f) / scale; };
    EXPECT_NEAR(units("ab"), 3.3, 1e-9);
    EXPECT_NEAR(units(std::string("\x19") + "2b"), 1.65, 1e-9);  // a font switch and its digit
    EXPECT_NEAR(units(std::string("\x16")), 1.95, 1e-9);         // a suit symbol
    EXPECT_NEAR(units(std::string("\x1a")), 0.25, 1e-9);
    EXPECT_NEAR(units(std::string("\r\n\x05")), 0, 1e-9);
    EXPECT_NEAR(units(std::string("\x07")), 1.9, 1e-9);
    EXPECT_NEAR(units("abcdef", true), 6 * 3.3, 1e-9);  // six asterisks
    f.allCaps = 1;
    EXPECT_NEAR(units("a"), 200 * 0.01 * 1.65 / 1.09, 1e-9);
    f.allCaps = 0;
    f.smallCaps = 1;
    EXPECT_NEAR(units("a"), 200 * 0.01 * 1.65 / 1.09 * 0.86, 1e-9);
    EXPECT_NEAR(units("ä"), 1.65 * 0.86, 1e-9);  // only a to z are raised

    // In virtual units: the application's display scale, and with the aspect of the window.
    f.smallCaps = 0;
    EXPECT_NEAR(app->getTextWidth("ab", false), 3.3 * scale * 1.14, 1e-6);
    app->clientWidth = 800;
    app->clientHeight = 450;
    app->aspect169 = 1;
    EXPECT_NEAR(app->getTextWidth("ab", true), 3.3 * scale * 1.14 / 0.75 * 0.5625 / 0.75 * 0.5625, 1e-6);
}

TEST_F(FrameworkTest, ColoursAndMarkers) {
    float c[4];
    ASSERT_TRUE(ui::parseColour("00354570", c));
    EXPECT_FLOAT_EQ(c[1], 35 / 99.0f);
    EXPECT_FLOAT_EQ(c[3], 70 / 99.0f);
    ASSERT_TRUE(ui::parseColour("99", c));  // padded with zeros
    EXPECT_FLOAT_EQ(c[0], 1.0f);
    EXPECT_FLOAT_EQ(c[3], 0.0f);
    EXPECT_FALSE(ui::parseColour("99xx0000", c));
    EXPECT_EQ(ui::fontPrefix(3), std::string("\x19") + "3");
    EXPECT_EQ(TOZKFramework::glyphIndex('A'), 33);
    EXPECT_EQ(TOZKFramework::glyphIndex(static_cast<uint8_t>('\x80')), 99);
    EXPECT_EQ(TOZKFramework::glyphIndex(static_cast<uint8_t>('ß')), 118);
    EXPECT_EQ(TOZKFramework::glyphIndex(5), 0);
}

}  // namespace
