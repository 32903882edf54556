// The generators of the program's pictures, fonts and skin files, one per file of this tool.
// Each writes its files through an Output rooted at the data folder and keeps what the contact
// sheet shows.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/artwork/canvas.h"
#include "tools/artwork/output.h"

namespace artwork {

// One skin font as "config.txt" configures it.
struct SkinFont {
    const char* name;  // bitmap "\data\openzk\" + name + ".bmp"
    int colour;        // palette number
    int width, size, spacing;  // percent
};

// The four configured fonts 0..3 (font 2 is built from font 1's bitmap).
const std::array<SkinFont, 4>& skinFonts();
// Palette colours 1..10 as their eight-digit config values.
const std::array<const char*, 10>& paletteValues();

// What the contact sheet shows.
struct Made {
    std::array<art::Canvas, 4> fonts;  // skin font bitmaps 0, 1, (2 empty), 3
    art::Canvas frameworkFont;
    std::array<int16_t, 256> widths{};
    art::Canvas atlas, atlasHigh;
    std::vector<std::pair<std::string, art::Canvas>> skin;   // surfaces and screens
    std::vector<art::Canvas> cards;      // design 1, level 2: suit 1..4 x rank 1..13, joker
    std::vector<art::Canvas> backs;      // level 2
    art::Canvas blank;                   // "s0.jpg"
    std::vector<art::Canvas> portraits;  // avatar 1..9 x picture 1..3
    std::vector<std::pair<std::string, art::Canvas>> shell;  // icons, strips, chips, markers
    std::vector<std::pair<std::string, art::Canvas>> rooms;  // backdrops 1..5, level 2, with their names
};

// "config.txt", "f.cwi", the skin font bitmaps and the framework font "font.bmp".
void makeFonts(art::Output& out, Made& made);
// Element atlases, surfaces, border, loading bar, background, title pictures, "detail.bmp".
void makeSkin(art::Output& out, Made& made);
// Card design 1 at detail levels 1 and 2, card backs, blank face, HUD suit pictures.
void makeCards(art::Output& out, Made& made);
// The nine opponents with three moods each.
void makePortraits(art::Output& out, Made& made);
// Chips, menu tiles, picture strips, table markers and credits logos.
void makeShellPictures(art::Output& out, Made& made);
// The cells of the table and background list strips, side by side: this large, and framed.
constexpr int kListCellW = 160, kListCellH = 108;
void frameListCell(art::Canvas& cell);

// The table environment folders with their "param.txt", and the strip of the table list.
void makeTables(art::Output& out, Made& made);
// The backdrop pictures "out.jpg" of the environment folders, and the strip of the background list.
void makeEnvironmentPictures(art::Output& out, Made& made);
// The contact sheets, written as JPEG pictures into `folder`.
void makeContactSheets(const std::string& folder, const Made& made);

}  // namespace artwork
