// The skin unit: the skin configuration "config.txt", the character widths "f.cwi" and text
// measuring. One instance for the program (module state). Building font bitmaps and surface
// textures needs GL and belongs to the texture loader; this unit keeps their names and ids.
//
// config.txt: a value is the text after the first occurrence of key + "=" up to the first line
// feed, carriage return, blank, "/", "[" or the end of the file, with every "." dropped; indexed
// keys are written key + "_" + index. Because the first occurrence wins, "color_1=" is also found
// inside "font_color_1=": our own file puts the color_N lines first.
//
// f.cwi: 3,072 bytes, six blocks of 256 little-endian int16 widths in hundredths of a glyph unit.
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace ui {

constexpr int kFontCount = 6;       // fonts 0..5; 0..3 are configured
constexpr int kConfiguredFonts = 4;
constexpr int kPaletteColours = 10;  // colours 1..10
constexpr int kSurfaces = 12;
constexpr int kCacheSlots = 32;     // slots 1..32
constexpr size_t kCwiBytes = 3072;

struct TOZKFont {
    std::string fontFile;  // base name of the bitmap below "\data\openzk\"
    int32_t fontTexture = -1;
    std::array<int16_t, 256> charWidths{};
    uint8_t smallCaps = 0, allCaps = 0;
    float fontWidth = 0, fontSize = 0, fontSpacing = 0;
    int32_t fontColourNo = 0;  // 0: cycling multicolour glyphs
};

struct TOZKSkin {
    int32_t currentFont = 0;
    std::array<TOZKFont, kFontCount> fonts;
    std::array<std::array<float, 4>, kPaletteColours + 1> palette{};  // index 0 unused
    int32_t windowColourNo = 0, boxColourNo = 0;
    std::array<int32_t, kSurfaces> surfaces{};
    std::array<std::string, kCacheSlots + 1> cache;  // index 0 unused
    std::string configText;                          // config.txt as read at start
    // Drawing state: every glyph drawn counts (the multicolour fonts cycle by it); the glow alpha
    // is kept by the text drawing between a mirror pass and its glyphs.
    float glyphCounter = 0;
    float glowAlpha = 1;
};

// The skin state. Tests reset it with resetSkin().
TOZKSkin& skin();
void resetSkin();

// --- Configuration ----------------------------------------------------------------------------

// Reads "config.txt" from a path into the skin and fills the palette and the font settings. A
// missing file, or an integer key that is missing or not a number, is reported in *error (one
// text listing every problem) and answered false; the values found are kept, the others are 0.
bool loadSkinConfig(const std::string& path, std::string* error);
// The same from the file's text (start of the program, step by step).
bool applySkinConfig(const std::string& configText, std::string* error);
// A value by key (index >= 0 appends "_" + index). Cache slot > 0: a filled slot answers, else
// the value, cut to 32 characters, is stored there. Slot 0 bypasses the cache.
std::string getConfigValue(const std::string& key, int32_t index, int32_t cacheSlot);
// A value as a decimal integer, without the cache. False when missing or not a number.
bool getConfigInt(const std::string& key, int32_t index, int32_t& out);

// --- Fonts ------------------------------------------------------------------------------------

// Character widths of font n: copies the data file "f.cwi" over the settings-folder copy, reads
// that copy (or the data file when the copy cannot be made) and takes block 1 of it, for every
// font. A missing file leaves all widths 0 (no error); a file shorter than 3,072 bytes leaves
// them 0 and says so in *error.
bool loadFontWidths(int32_t font, const std::string& dataCwiPath, const std::string& settingsFolder,
                    std::string* error);
// The widths of fonts 0, 1 and 3, then font 2 takes those of font 1 (the width part of building
// the fonts; the bitmaps are loaded with the textures).
bool createFontWidths(const std::string& dataCwiPath, const std::string& settingsFolder, std::string* error);

// --- Measuring --------------------------------------------------------------------------------

// Width of a text in the current font, in glyph units, times the display scale and the font's
// factors. With `masked` every character counts as "*".
double measureText(const std::string& text, bool masked, float displayScale);

// "RRGGBBAA" as four decimal pairs divided by 99, padded with "0" to 8 characters. False when a
// pair is not a number.
bool parseColour(const std::string& text, float out[4]);

// Character 25 and the decimal number: the in-text marker that switches the font.
std::string fontPrefix(int32_t n);

}  // namespace ui
