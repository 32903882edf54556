// The pictures, fonts and skin files in data/: present, decodable, of the sizes and grids the
// drawing code cuts them by, and fonts whose glyphs lie where the glyph routines sample them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/draw/glu_unseen.h"
#include "data/pictures.h"
#include "platform/files.h"
#include "platform/image.h"

namespace {

using pictures::dataPath;

std::string readText(const std::string& rel) {
    std::string text;
    files::readText(dataPath(rel), text);
    return text;
}

// A "config.txt" value as the skin reads it: after the first "key=", up to a line end, blank,
// '/', '[' or the end, with every '.' dropped; empty when the key is missing.
std::string configValue(const std::string& text, const std::string& key) {
    size_t p = text.find(key + "=");
    if (p == std::string::npos) return "";
    std::string v;
    for (p += key.size() + 1; p < text.size(); ++p) {
        const char c = text[p];
        if (c == '\n' || c == '\r' || c == ' ' || c == '/' || c == '[') break;
        if (c != '.') v += c;
    }
    return v;
}

bool isInteger(const std::string& v) {
    if (v.empty()) return false;
    size_t i = v[0] == '-' ? 1 : 0;
    if (i == v.size()) return false;
    for (; i < v.size(); ++i)
        if (v[i] < '0' || v[i] > '9') return false;
    return true;
}

std::string fontName(int font) { return configValue(readText("openzk/config.txt"), "font_name_" + std::to_string(font)); }

// Block 1 of "f.cwi": the widths every font uses.
std::vector<int> fontWidths() {
    files::Bytes d;
    files::readFile(dataPath("openzk/f.cwi"), d);
    std::vector<int> w(256, 0);
    if (d.size() < 1024) return w;
    for (int c = 0; c < 256; ++c) w[c] = static_cast<int16_t>(d[512 + 2 * c] | (d[512 + 2 * c + 1] << 8));
    return w;
}

int sizeOrFail(const std::string& rel, int& w, int& h) {
    std::string why;
    const bool ok = pictures::readSize(dataPath(rel), w, h, why);
    EXPECT_TRUE(ok) << rel << ": " << why;
    return ok;
}

// ---- presence ----

TEST(Artwork, FilesTheProgramCannotStartWithoutArePresent) {
    std::vector<std::string> needed = {"openzk/config.txt", "openzk/f.cwi",  "openzk/border.bmp", "openzk/load0.jpg",
                                       "openzk/load1.jpg",  "openzk/back.bmp", "openzk/titel.bmp", "openzk/titel2.bmp",
                                       "openzk/elem.bmp",   "openzk/elemhigh.bmp", "openzk/font.bmp", "openzk/detail.bmp"};
    for (int f = 0; f < 4; ++f) needed.push_back("openzk/" + fontName(f) + ".bmp");
    for (int level = 1; level <= 2; ++level)
        for (const char* chip : {"chips.jpg", "chips_.jpg", "chipk.jpg", "_echips.jpg", "_echipk.jpg", "chips2.jpg", "chipk2.jpg"})
            needed.push_back("bilder/" + std::to_string(level) + "/" + chip);
    // The German card design ("Deutsch") of Skat, Doppelkopf and Schafkopf: its sheet at both
    // detail levels and its HUD suit pictures.
    for (int level = 1; level <= 2; ++level) needed.push_back("bilder/" + std::to_string(level) + "/kb1.dat");
    // The English program's sheet 1 of the first design.
    for (int level = 1; level <= 2; ++level) needed.push_back("bilder/" + std::to_string(level) + "/kbe0.dat");
    for (int suit = 1; suit <= 4; ++suit) needed.push_back("bilder/f2" + std::to_string(suit) + ".jpg");
    for (const std::string& rel : needed) {
        EXPECT_TRUE(files::exists(dataPath(rel))) << rel << " is missing";
    }
}

// Every picture of the data folder decodes whole through the program's own readers, as the
// texture loader will read it: a broken file would stop the program at start-up or in a game.
TEST(Artwork, EveryPictureDecodesWithTheProgramsReaders) {
    int decoded = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(pictures::dataDir())) {
        if (!entry.is_regular_file()) continue;
        const std::string path = entry.path().string();
        const std::string ext = entry.path().extension().string();
        platform::Image img;
        std::string why;
        bool ok;
        if (ext == ".bmp")
            ok = platform::readBmp(path, img, &why);
        else if (ext == ".jpg" || ext == ".dat")
            ok = platform::readJpeg(path, img, &why);
        else
            continue;
        EXPECT_TRUE(ok) << path << ": " << why;
        EXPECT_TRUE(img.width > 0 && img.height > 0 &&
                    img.rgb.size() == static_cast<size_t>(img.width) * img.height * 3)
            << path;
        ++decoded;
    }
    EXPECT_GT(decoded, 150);
}

// ---- sizes and grids ----

// The English program's sheet 1 is the German program's with other indices for Jack and Queen
// only: those two rows differ, every other card is the same picture.
TEST(Artwork, TheEnglishSheetDiffersOnlyInJackAndQueen) {
    for (int level = 1; level <= 2; ++level) {
        const std::string dir = "bilder/" + std::to_string(level) + "/";
        SCOPED_TRACE(dir);
        platform::Image german, english;
        std::string why;
        ASSERT_TRUE(platform::readJpeg(dataPath(dir + "kb0.dat"), german, &why)) << why;
        ASSERT_TRUE(platform::readJpeg(dataPath(dir + "kbe0.dat"), english, &why)) << why;
        ASSERT_EQ(english.width, german.width);
        ASSERT_EQ(english.height, german.height);
        const int cw = german.width / 4, ch = german.height / 8;
        for (int rank = 1; rank <= 8; ++rank)
            for (int column = 0; column < 4; ++column) {
                // The cell's mean difference; rank code j lies in row 8 - j from the top.
                double sum = 0;
                const int top = (8 - rank) * ch;
                for (int y = top; y < top + ch; ++y)
                    for (int x = column * cw; x < (column + 1) * cw; ++x)
                        for (int k = 0; k < 3; ++k) {
                            const size_t at = (static_cast<size_t>(german.height - 1 - y) * german.width + x) * 3 + k;
                            sum += std::abs(static_cast<int>(german.rgb[at]) - static_cast<int>(english.rgb[at]));
                        }
                const double mean = sum / (3.0 * cw * ch);
                if (rank == 4 || rank == 5)
                    EXPECT_GT(mean, 0.3) << "rank " << rank << " column " << column << " keeps the German index";
                else
                    EXPECT_LT(mean, 0.05) << "rank " << rank << " column " << column << " differs";
            }
    }
}

TEST(Artwork, CardSheetsShareOneCellGrid) {
    for (int level = 1; level <= 2; ++level) {
        const std::string dir = "bilder/" + std::to_string(level) + "/";
        int w1, h1, w2, h2, jw, jh, mw, mh;
        if (!sizeOrFail(dir + "kb0.dat", w1, h1) || !sizeOrFail(dir + "kbp0.dat", w2, h2) || !sizeOrFail(dir + "j0.dat", jw, jh) ||
            !sizeOrFail(dir + "a.bmp", mw, mh))
            continue;
        SCOPED_TRACE(dir);
        ASSERT_EQ(w1 % 4, 0);
        ASSERT_EQ(h1 % 8, 0);
        const int cw = w1 / 4, ch = h1 / 8;
        EXPECT_EQ(w2, 4 * cw) << "sheet 2 has 4 columns of the same cells";
        EXPECT_EQ(h2, 5 * ch) << "sheet 2 has 5 rows of the same cells";
        EXPECT_GE(jw, cw);
        EXPECT_GE(jh, ch);
        EXPECT_EQ(mw, cw) << "the face mask is one cell";
        EXPECT_EQ(mh, ch);
        int w, h;
        if (sizeOrFail(dir + "kb1.dat", w, h)) {
            EXPECT_TRUE(w == w1 && h == h1) << "the German sheet has the French sheet's cells";
        }
        for (const char* one : {"s0.jpg", "s0a.bmp", "ha.bmp"})
            if (sizeOrFail(dir + one, w, h)) {
                EXPECT_TRUE(w == cw && h == ch) << one;
            }
        for (int n = 0; n < 5; ++n)
            if (sizeOrFail(dir + "h" + std::to_string(n) + ".jpg", w, h)) {
                EXPECT_TRUE(w == cw && h == ch) << "back " << n;
            }
    }
}

struct GridCase {
    const char* file;
    int columns, rows;
    bool squareCells;
};

TEST(Artwork, PicturesDivideIntoTheirGrids) {
    const GridCase cases[] = {
        {"openzk/font.bmp", 16, 8, false},      {"openzk/elem.bmp", 8, 5, true},         {"openzk/elemhigh.bmp", 8, 5, true},
        {"bilder/icons.bmp", 3, 2, false},      {"openzk/detail.bmp", 3, 2, false},      {"bilder/hl_karten.bmp", 5, 1, false},
        {"bilder/hl_avatare.bmp", 5, 2, false}, {"bilder/hl_players.bmp", 5, 2, false}, {"bilder/hl_tische.bmp", 5, 1, false},  {"bilder/hl_raeume.bmp", 5, 1, false},  {"bilder/1/chips.jpg", 5, 1, true},
        {"bilder/2/chips.jpg", 5, 1, true},     {"bilder/1/chips_.jpg", 5, 1, true},     {"bilder/2/chips_.jpg", 5, 1, true},
        {"bilder/1/_echips.jpg", 5, 1, true},   {"bilder/2/_echips.jpg", 5, 1, true},    {"bilder/1/chipk.jpg", 3, 1, true},
        {"bilder/2/chipk.jpg", 3, 1, true},     {"bilder/1/_echipk.jpg", 3, 1, true},    {"bilder/2/_echipk.jpg", 3, 1, true},
        {"bilder/1/chips2.jpg", 5, 1, true},    {"bilder/2/chips2.jpg", 5, 1, true},     {"bilder/1/chipk2.jpg", 3, 1, true},
        {"bilder/2/chipk2.jpg", 3, 1, true},
    };
    for (int f = 0; f < 4; ++f) {
        int w, h;
        if (!sizeOrFail("openzk/" + fontName(f) + ".bmp", w, h)) continue;
        EXPECT_TRUE(w == h && w % 16 == 0) << "font " << f << " is a square 16 x 16 grid";
    }
    for (const GridCase& g : cases) {
        int w, h;
        if (!sizeOrFail(g.file, w, h)) continue;
        EXPECT_EQ(w % g.columns, 0) << g.file;
        EXPECT_EQ(h % g.rows, 0) << g.file;
        if (g.squareCells) {
            EXPECT_EQ(w / g.columns, h / g.rows) << g.file;
        }
    }
    int ew, eh, hw, hh;
    if (sizeOrFail("openzk/elem.bmp", ew, eh) && sizeOrFail("openzk/elemhigh.bmp", hw, hh)) {
        EXPECT_TRUE(ew == hw && eh == hh) << "both atlases share one layout";
    }
}

TEST(Artwork, PortraitsAndSurfacesAreAllThere) {
    int w0 = 0, h0 = 0;
    for (int avatar = 1; avatar <= 9; ++avatar)
        for (int picture = 1; picture <= 3; ++picture) {
            int w, h;
            const std::string rel = "bilder/npc/" + std::to_string(avatar) + std::to_string(picture) + ".jpg";
            if (!sizeOrFail(rel, w, h)) continue;
            if (w0 == 0) w0 = w, h0 = h;
            EXPECT_TRUE(w == w0 && h == h0 && w == h) << rel << " is square and as large as the others";
        }
    for (int n = 0; n < 12; ++n) {
        int w, h;
        sizeOrFail("openzk/surface" + std::to_string(n) + ".bmp", w, h);
    }
    for (int suit = 1; suit <= 4; ++suit) {
        int w, h;
        sizeOrFail("bilder/f1" + std::to_string(suit) + ".jpg", w, h);
    }
    for (const char* name : {"aussetz.jpg", "dran.jpg", "ziehen.jpg", "schieb.jpg", "klopf.jpg", "r1.jpg", "r2.jpg", "f110.jpg",
                             "f111.jpg", "f112.jpg", "logo1.jpg", "logo2.jpg", "logo3.bmp", "sk_null.jpg",
                             "sk_grand.jpg", "sk_ramsch.jpg"}) {
        int w, h;
        sizeOrFail(std::string("bilder/") + name, w, h);
    }
}

// Every mask ("...a.bmp") is as large as its picture, and none looks like a mask the texture
// loader would "repair" (byte 2, the low byte of the file size, 0x38): that would rewrite it.
TEST(Artwork, MasksFitTheirPictures) {
    const std::map<std::string, std::string> shared = {{"a.bmp", "kb0.dat"}, {"ha.bmp", "h0.jpg"}};
    int checked = 0;
    for (const std::string& dir : {std::string("openzk"), std::string("bilder"), std::string("bilder/1"), std::string("bilder/2")}) {
        for (const std::string& name : files::listDir(dataPath(dir))) {
            if (name.size() < 5 || name.substr(name.size() - 5) != "a.bmp") continue;
            const std::string rel = dir + "/" + name;
            files::Bytes head;
            files::readFile(dataPath(rel), head);
            ASSERT_GT(head.size(), 2u);
            EXPECT_NE(head[2], 0x38) << rel;
            int mw, mh;
            if (!sizeOrFail(rel, mw, mh)) continue;
            std::string picture;
            if (shared.count(name)) {
                picture = dir + "/" + shared.at(name);
                int w, h;
                if (sizeOrFail(picture, w, h) && name == "a.bmp") {
                    EXPECT_TRUE(mw == w / 4 && mh == h / 8) << rel << " is one card cell";
                }
                if (name == "ha.bmp") {
                    EXPECT_TRUE(mw == w && mh == h) << rel;
                }
                ++checked;
                continue;
            }
            const std::string base = rel.substr(0, rel.size() - 5);
            for (const char* ext : {".bmp", ".jpg"})
                if (files::exists(dataPath(base + ext))) picture = base + ext;
            if (picture.empty()) continue;  // a picture whose name itself ends in "a"
            int w, h;
            if (sizeOrFail(picture, w, h)) {
                EXPECT_TRUE(w == mw && h == mh) << rel << " against " << picture;
            }
            ++checked;
        }
    }
    EXPECT_GT(checked, 40);
}

// ---- skin configuration ----

TEST(Artwork, ConfigHoldsEveryKeyTheSkinReads) {
    const std::string text = readText("openzk/config.txt");
    ASSERT_FALSE(text.empty());
    for (int n = 1; n <= 10; ++n) {
        const std::string key = "color_" + std::to_string(n);
        const std::string v = configValue(text, key);
        EXPECT_TRUE(v.size() == 8 && isInteger(v)) << key << " = " << v;
        // Its first occurrence must be its own line, not the tail of "font_color_n".
        const size_t at = text.find(key + "=");
        EXPECT_TRUE(at == 0 || text[at - 1] == '\n') << key;
    }
    for (int f = 0; f < 4; ++f) {
        const std::string i = "_" + std::to_string(f);
        EXPECT_FALSE(configValue(text, "font_name" + i).empty());
        for (const char* key : {"font_color", "font_majuskel", "font_width", "font_size", "font_spacing", "font_funny"})
            EXPECT_TRUE(isInteger(configValue(text, key + i))) << key << i;
        // Small and all capitals would turn the suit cells 154, 156 and 158 into 138, 140, 142.
        EXPECT_EQ(configValue(text, "font_majuskel" + i), "0");
        const int colour = std::stoi(configValue(text, "font_color" + i));
        EXPECT_TRUE(colour >= 0 && colour <= 10);
    }
    for (const char* key : {"window_color", "box_color", "button_color", "listboxhighlight_color", "cursor_color"})
        EXPECT_TRUE(isInteger(configValue(text, key))) << key;
}

TEST(Artwork, WidthFileHasSixEqualBlocks) {
    files::Bytes d;
    ASSERT_TRUE(files::readFile(dataPath("openzk/f.cwi"), d));
    ASSERT_EQ(d.size(), 3072u);
    for (int block = 0; block < 6; ++block)
        EXPECT_TRUE(std::equal(d.begin() + block * 512, d.begin() + block * 512 + 512, d.begin() + 512)) << "block " << block;
    const std::vector<int> w = fontWidths();
    for (int c : {2, 3, 152, 153, 154, 155, 156, 157, 158, 159, int{'A'}, int{'m'}, int{' '}}) {
        EXPECT_GT(w[c], 0) << c;
    }
    for (int c = 0; c < 256; ++c) {
        EXPECT_TRUE(w[c] >= 0 && w[c] <= 100) << c;
    }
}

// ---- glyph placement ----

// A mask picture: alpha per pixel (its blue byte), 0 when not readable.
struct Mask {
    pictures::Bitmap bmp;
    bool ok = false;
    explicit Mask(const std::string& rel) {
        std::string why;
        ok = pictures::readBmp(dataPath(rel), bmp, why);
        EXPECT_TRUE(ok) << rel << ": " << why;
    }
    bool ink(int x, int y) const { return bmp.at(x, y, 2) > 8; }
};

struct Rect {
    double x0, y0, x1, y1;  // picture pixels, y down
};

// The texture window the skin glyph routine samples for character c of width w in a font
// bitmap of `size` pixels, for one cell height and one drawing mode (height part, lift).
Rect skinWindow(int c, int w, int size, double cellV, double part, double lift) {
    const double cellU = 0.0623830;
    const double tw = 0.94 * cellU * w / 100.0 * 1.2, th = 0.94 * cellV;
    const double u0 = (c % 16) * cellU - 0.1 * tw;
    const double v0 = (15 - c / 16) * cellV - 0.04 * th + lift;
    const double v1 = v0 + th * part;
    return {u0 * size, (1 - v1) * size, (u0 + tw) * size, (1 - v0) * size};
}

TEST(Artwork, SkinGlyphsLieInsideTheirSampledWindows) {
    const std::vector<int> widths = fontWidths();
    for (int f : {0, 1, 3}) {
        const std::string name = fontName(f);
        const Mask mask("openzk/" + name + "a.bmp");
        if (!mask.ok) continue;
        const int size = mask.bmp.width, cell = size / 16;
        for (int c = 32; c < 256; ++c) {
            const int w = widths[c];
            if (w == 0) continue;
            // Every mode and both cell heights: plain, trimmed (lifted 0.003, 96 %), mirror (90 %).
            Rect inner{-1e9, -1e9, 1e9, 1e9}, outer{1e9, 1e9, -1e9, -1e9};
            for (double cellV : {0.0625, 0.0623830})
                for (auto [part, lift] : {std::pair{1.0, 0.0}, std::pair{0.96, 0.003}, std::pair{0.9, 0.0}}) {
                    const Rect r = skinWindow(c, w, size, cellV, part, lift);
                    inner = {std::max(inner.x0, r.x0), std::max(inner.y0, r.y0), std::min(inner.x1, r.x1), std::min(inner.y1, r.y1)};
                    outer = {std::min(outer.x0, r.x0), std::min(outer.y0, r.y0), std::max(outer.x1, r.x1), std::max(outer.y1, r.y1)};
                }
            const int cx = (c % 16) * cell, cy = (c / 16) * cell;
            int ink = 0;
            for (int y = cy; y < cy + cell; ++y)
                for (int x = cx; x < cx + cell; ++x) {
                    if (!mask.ink(x, y)) continue;
                    ++ink;
                    EXPECT_TRUE(x + 1 > inner.x0 - 0.5 && x < inner.x1 + 0.5 && y + 1 > inner.y0 - 0.5 && y < inner.y1 + 0.5)
                        << name << ": ink of character " << c << " at " << x << "," << y << " outside its window";
                }
            if (c >= 152 && c <= 159) {
                EXPECT_GT(ink, 50) << name << ": suit cell " << c << " is empty";
            }
            // Nothing of another cell may show through the window (the window of column 0
            // starts left of the texture and wraps to its right edge).
            for (int y = static_cast<int>(std::floor(outer.y0 + 0.5)); y < outer.y1 - 0.5; ++y)
                for (int x = static_cast<int>(std::floor(outer.x0 + 0.5)); x < outer.x1 - 0.5; ++x) {
                    const int px = (x + size) % size;
                    if (y < 0 || y >= size) continue;
                    const bool own = px >= cx && px < cx + cell && y >= cy && y < cy + cell;
                    if (!own) {
                        EXPECT_FALSE(mask.ink(px, y)) << name << ": window of " << c << " shows ink at " << px << "," << y;
                    }
                }
        }
    }
}

TEST(Artwork, FrameworkFontGlyphsLieInsideTheirSampledWindows) {
    const Mask mask("openzk/fonta.bmp");
    if (!mask.ok) return;
    const int w = mask.bmp.width, h = mask.bmp.height;
    ASSERT_EQ(w, 2 * h) << "16 x 8 square cells";
    auto window = [&](int k) {
        const double u0 = 0.062 * (k % 16) + 0.003, v0 = 0.12 * (7 - k / 16) + 0.034;
        return Rect{u0 * w, (1 - v0 - 0.1111) * h, (u0 + 0.048) * w, (1 - v0) * h};
    };
    std::vector<int> inkPerCell(128, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!mask.ink(x, y)) continue;
            bool inside = false;
            for (int k = 0; k < 128 && !inside; ++k) {
                const Rect r = window(k);
                if (x + 1 > r.x0 - 1 && x < r.x1 + 1 && y + 1 > r.y0 - 1 && y < r.y1 + 1) {
                    inside = true;
                    ++inkPerCell[k];
                }
            }
            EXPECT_TRUE(inside) << "ink at " << x << "," << y << " outside every sampled window";
        }
    // The suit signs of both designs, the picture-list arrows (chr 28, 29 through codes 65, 66),
    // the ready and turn marks (chr 17, 18), the rule (chr 5) and the underline.
    for (int k : {120, 121, 122, 123, 124, 125, 126, 127, 33, 34, 94, 95, 107, 119, 98, 102, 100, 109})
        EXPECT_GT(inkPerCell[k], 40) << "framework font cell " << k << " is empty";
}

// ---- table environments ----

TEST(Artwork, EnvironmentParametersAreTwoDigitsInReadingOrder) {
    const char* keys[] = {"rund=", "reflection=", "tbreite=", "thoehe=", "kbreite=", "bbreite=", "bhoehe=",
                          "blight=", "wbreite=", "whoehe=", "wlight=", "gray=", "transparenz=", "ref_weg="};
    for (int level = 1; level <= 2; ++level)
        for (int env = 1; env <= 5; ++env) {
            const std::string rel = "bilder/" + std::to_string(level) + "/env" + std::to_string(env) + "/param.txt";
            const std::string text = readText(rel);
            ASSERT_FALSE(text.empty()) << rel;
            // The reader searches each key after the previous value and takes two characters.
            size_t at = 0;
            for (const char* key : keys) {
                const size_t p = text.find(key, at);
                ASSERT_NE(p, std::string::npos) << rel << ": " << key;
                const size_t v = p + std::string(key).size();
                ASSERT_LE(v + 2, text.size());
                EXPECT_TRUE(isdigit(static_cast<unsigned char>(text[v])) && isdigit(static_cast<unsigned char>(text[v + 1])))
                    << rel << ": " << key;
                at = v + 2;
            }
        }
}

// Every background choice of both detail levels has its backdrop: a whole JPEG picture of the
// window's 4:3 shape, the higher level at least as large, and each room its own.
TEST(Artwork, EnvironmentBackdropsDecodeAndDiffer) {
    std::array<int, 3> widths{};
    for (int level = 1; level <= 2; ++level) {
        std::vector<std::array<double, 3>> means;
        int& width = widths[level];
        for (int env = 1; env <= 5; ++env) {
            const std::string rel = "bilder/" + std::to_string(level) + "/env" + std::to_string(env) + "/out.jpg";
            platform::Image img;
            std::string why;
            ASSERT_TRUE(platform::readJpeg(dataPath(rel), img, &why)) << rel << ": " << why;
            EXPECT_EQ(img.width * 3, img.height * 4) << rel;
            EXPECT_GE(img.width, 640) << rel << " is at least as large as the default window";
            if (width == 0) width = img.width;
            EXPECT_EQ(img.width, width) << rel << " is as large as the other backdrops of its level";
            std::array<double, 3> mean{};
            for (size_t i = 0; i < img.rgb.size(); ++i) mean[i % 3] += img.rgb[i];
            for (double& m : mean) m /= static_cast<double>(img.width) * img.height;
            for (size_t other = 0; other < means.size(); ++other) {
                const double d = std::fabs(mean[0] - means[other][0]) + std::fabs(mean[1] - means[other][1]) +
                                 std::fabs(mean[2] - means[other][2]);
                EXPECT_GT(d, 20) << rel << " looks like environment " << other + 1;
            }
            means.push_back(mean);
        }
    }
    EXPECT_GE(widths[2], widths[1]) << "the higher detail level is at least as large";
}

// ---- suit colours ----

// The French design comes in two palettes, each matching the words its games use: the product
// game names its suits by colour (1 Kreuz blue, 2 Pik red, 3 Herz green, 4 Karo yellow), every
// other game shows the four-colour deck (Kreuz black, Pik green, Herz red, Karo yellow). The pips,
// indices and figures of every card and the HUD suit pictures must show them so.
enum class Hue { Other, Blue, Red, Green, Yellow, Black };

Hue hueOf(const uint8_t* p) {
    const int r = p[0], g = p[1], b = p[2];
    if (std::max({r, g, b}) < 70 && std::max({r, g, b}) - std::min({r, g, b}) < 25) return Hue::Black;
    if (r > 170 && g > 130 && b < 90 && r - b > 110) return Hue::Yellow;
    if (b > 140 && b > r + 70 && b > g + 20) return Hue::Blue;
    if (r > 160 && r > g + 90 && r > b + 90) return Hue::Red;
    if (g > 110 && g > r + 50 && g > b + 30) return Hue::Green;
    return Hue::Other;
}

// The hue most of the coloured pixels of a region have, and its share of them.
std::pair<Hue, double> dominantHue(const platform::Image& img, int x0, int y0, int w, int h) {
    std::array<int, 6> count{};
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            const int row = img.height - 1 - y;  // the image keeps its bottom row first
            ++count[static_cast<size_t>(hueOf(&img.rgb[(static_cast<size_t>(row) * img.width + x) * 3]))];
        }
    size_t best = 1;
    for (size_t k = 2; k < count.size(); ++k)
        if (count[k] > count[best]) best = k;
    const int coloured = count[1] + count[2] + count[3] + count[4] + count[5];
    return {static_cast<Hue>(best), coloured ? static_cast<double>(count[best]) / coloured : 0.0};
}

TEST(Artwork, SuitsShowTheirColours) {
    struct Palette {
        const char* suffix;  // after the design's number in the file names
        Hue suits[5];
    } palettes[] = {
        {"", {Hue::Other, Hue::Blue, Hue::Red, Hue::Green, Hue::Yellow}},
        {"t", {Hue::Other, Hue::Black, Hue::Green, Hue::Red, Hue::Yellow}},
    };
    for (const Palette& pal : palettes) {
        const std::string suffix = pal.suffix;
        for (int level = 1; level <= 2; ++level) {
            const std::string dir = "bilder/" + std::to_string(level) + "/";
            for (const std::string sheet : {"kb0", "kbp0"}) {
                const std::string name = dir + sheet + suffix + ".dat";
                platform::Image img;
                std::string why;
                ASSERT_TRUE(platform::readJpeg(dataPath(name), img, &why)) << name << ": " << why;
                const int cw = img.width / 4, rows = sheet == "kbp0" ? 5 : 8, ch = img.height / rows;
                // Suit q stands in column 4 - q; every card of it, pips, indices and court figures
                // (the kings' golden crowns take up to a quarter of a card's colour).
                for (int suit = 1; suit <= 4; ++suit)
                    for (int row = 0; row < rows; ++row) {
                        const auto [hue, share] = dominantHue(img, (4 - suit) * cw, row * ch, cw, ch);
                        EXPECT_TRUE(hue == pal.suits[suit] && share > 0.65)
                            << name << " suit " << suit << " row " << row << ": hue " << static_cast<int>(hue)
                            << " share " << share;
                    }
            }
        }
        for (int suit = 1; suit <= 4; ++suit) {
            const std::string rel = "bilder/f1" + std::to_string(suit) + suffix + ".jpg";
            platform::Image img;
            std::string why;
            ASSERT_TRUE(platform::readJpeg(dataPath(rel), img, &why)) << rel << ": " << why;
            // The middle of the disc, where the sign lies (its shadow falls outside).
            const auto [hue, share] = dominantHue(img, img.width / 4, img.height / 4, img.width / 2, img.height / 2);
            EXPECT_TRUE(hue == pal.suits[suit] && share > 0.8)
                << rel << ": hue " << static_cast<int>(hue) << " share " << share;
        }
    }
}

// The markers stand in the order of their kinds, in every chip picture and both coin pictures:
// the dealer button (kind 0, a dark letter on a light ground), the big blind's (kind 1, "BB": two light letters
// alike) and the small blind's (kind 2, "SB": two light letters that differ). Drawn in another
// order, the big-blind marker on the table would say "SB".
TEST(Artwork, ChipMarkersStandInTheOrderOfTheirKinds) {
    struct Letters {
        int dark = 0, light = 0;
        double mismatch = 1;  // how much the light text's left half differs from its right half
    };
    // The letters inside the disc of a cell: dark and light pixels within 0.8 of its radius, and
    // the light ones split at their middle into two glyphs laid over each other.
    auto letters = [](const platform::Image& img, int cell, int kind) {
        Letters l;
        const double cx = (kind + 0.5) * cell, cy = cell / 2.0, r = cell * 0.49 * 0.8;
        std::vector<std::array<int, 2>> light;
        for (int y = 0; y < img.height; ++y)
            for (int x = kind * cell; x < (kind + 1) * cell; ++x) {
                if ((x + 0.5 - cx) * (x + 0.5 - cx) + (y + 0.5 - cy) * (y + 0.5 - cy) > r * r) continue;
                const uint8_t* p = &img.rgb[(static_cast<size_t>(y) * img.width + x) * 3];
                if (std::max({p[0], p[1], p[2]}) < 80) ++l.dark;
                if (std::min({p[0], p[1], p[2]}) > 200) light.push_back({x, y});
            }
        l.light = static_cast<int>(light.size());
        if (light.empty()) return l;
        int x0 = light[0][0], x1 = x0;
        for (const auto& p : light) x0 = std::min(x0, p[0]), x1 = std::max(x1, p[0]);
        const int mid = (x0 + x1 + 1) / 2;
        std::vector<std::array<int, 2>> halves[2];
        for (const auto& p : light) halves[p[0] < mid ? 0 : 1].push_back(p);
        std::set<std::array<int, 2>> glyph[2];
        for (int h = 0; h < 2; ++h) {
            if (halves[h].empty()) return l;
            int gx = halves[h][0][0], gy = halves[h][0][1];
            for (const auto& p : halves[h]) gx = std::min(gx, p[0]), gy = std::min(gy, p[1]);
            for (const auto& p : halves[h]) glyph[h].insert({p[0] - gx, p[1] - gy});
        }
        size_t both = 0;
        for (const auto& p : glyph[0]) both += glyph[1].count(p);
        const size_t either = glyph[0].size() + glyph[1].size() - both;
        l.mismatch = 1 - static_cast<double>(both) / static_cast<double>(either);
        return l;
    };
    for (const std::string level : {"1", "2"})
        for (const std::string name : {"chipk.jpg", "chipk2.jpg", "_echipk.jpg"}) {
            const std::string rel = "bilder/" + level + "/" + name;
            platform::Image img;
            std::string why;
            ASSERT_TRUE(platform::readJpeg(dataPath(rel), img, &why)) << rel << ": " << why;
            const int cell = img.height;
            ASSERT_EQ(img.width, 3 * cell) << rel;
            const Letters dealer = letters(img, cell, 0), big = letters(img, cell, 1), small = letters(img, cell, 2);
            const int some = cell * cell / 200;
            EXPECT_GT(dealer.dark, some) << rel << ": the dealer button's letter is dark";
            EXPECT_GT(big.light, some) << rel << ": kind 1's letters";
            EXPECT_GT(small.light, some) << rel << ": kind 2's letters";
            EXPECT_LT(big.mismatch, 0.15) << rel << ": kind 1 says \"BB\", two letters alike";
            EXPECT_GT(small.mismatch, big.mismatch + 0.2) << rel << ": kind 2 says \"SB\", two different letters";
        }
}

}  // namespace

// The table drawing counts a card picture as opaque everywhere but in its rounded corners (it
// leaves the cards under a stack's top card out where the top card covers them): every mask of a
// card picture is fully opaque outside its corners, the texel beside them included.
TEST(Artwork, CardMasksAreSeeThroughOnlyInTheirCorners) {
    int checked = 0;
    for (const std::string dir : {"bilder/1", "bilder/2"})
        for (const std::string name : {"a.bmp", "ha.bmp", "s0a.bmp"}) {
            const std::string rel = dir + "/" + name;
            pictures::Bitmap mask;
            std::string why;
            ASSERT_TRUE(pictures::readBmp(dataPath(rel), mask, why)) << rel << ": " << why;
            // The texels filtering reads for a point of the opaque part: from the one left of
            // (below) the corner's fraction on, along either edge.
            const int cx = static_cast<int>(std::floor(glu::kSeeThroughCornerWidth * mask.width - 0.5f));
            const int cy = static_cast<int>(std::floor(glu::kSeeThroughCornerHeight * mask.height - 0.5f));
            int seeThrough = 0;
            for (int y = 0; y < mask.height; ++y)
                for (int x = 0; x < mask.width; ++x) {
                    const bool inCorner = (x < cx || x > mask.width - 1 - cx) && (y < cy || y > mask.height - 1 - cy);
                    if (!inCorner && mask.at(x, y, 0) != 255) ++seeThrough;
                }
            EXPECT_EQ(seeThrough, 0) << rel << " (" << mask.width << " x " << mask.height << ")";
            ++checked;
        }
    EXPECT_EQ(checked, 6);
}
