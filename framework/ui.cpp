#include "framework/ui.h"

#include <cstdlib>

#include "platform/files.h"
#include "platform/paths.h"

namespace ui {

namespace {

TOZKSkin state;

bool isDecimal(const std::string& s) {
    size_t i = (!s.empty() && (s[0] == '-' || s[0] == '+')) ? 1 : 0;
    if (i >= s.size() || s.size() - i > 9) return false;
    for (; i < s.size(); ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}

std::string indexedKey(const std::string& key, int32_t index) {
    return index >= 0 ? key + "_" + std::to_string(index) : key;
}

// The value after the first key + "=", up to a line break, blank, "/", "[" or the end; "." dropped.
std::string lookUp(const std::string& key) {
    const std::string& text = state.configText;
    size_t p = text.find(key + "=");
    if (p == std::string::npos) return std::string();
    std::string value;
    for (size_t i = p + key.size() + 1; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\n' || c == '\r' || c == ' ' || c == '/' || c == '[') break;
        if (c != '.') value += c;
    }
    return value;
}

uint8_t upperAscii(uint8_t c) { return (c >= 'a' && c <= 'z') ? static_cast<uint8_t>(c - 32) : c; }

}  // namespace

TOZKSkin& skin() { return state; }

void resetSkin() { state = TOZKSkin(); }

std::string getConfigValue(const std::string& key, int32_t index, int32_t cacheSlot) {
    bool cached = cacheSlot >= 1 && cacheSlot <= kCacheSlots;
    if (cached && !state.cache[cacheSlot].empty()) return state.cache[cacheSlot];
    std::string value = lookUp(indexedKey(key, index));
    if (cached) state.cache[cacheSlot] = value.substr(0, 32);
    return value;
}

bool getConfigInt(const std::string& key, int32_t index, int32_t& out) {
    std::string v = lookUp(indexedKey(key, index));
    out = 0;
    if (!isDecimal(v)) return false;
    out = static_cast<int32_t>(std::strtol(v.c_str(), nullptr, 10));
    return true;
}

bool loadSkinConfig(const std::string& path, std::string* error) {
    std::string text, why;
    if (!files::readText(path, text, &why)) {
        state.configText.clear();
        if (error) *error = "the skin configuration cannot be read: " + why;
        return false;
    }
    return applySkinConfig(text, error);
}

bool applySkinConfig(const std::string& configText, std::string* error) {
    state.configText = configText;
    for (auto& slot : state.cache) slot.clear();
    for (TOZKFont& f : state.fonts) f.fontTexture = -1;
    std::string problems;
    auto need = [&](const std::string& key, int32_t index, int32_t& out) {
        if (!getConfigInt(key, index, out)) {
            if (!problems.empty()) problems += ", ";
            problems += indexedKey(key, index);
        }
    };
    for (int n = 1; n <= kPaletteColours; ++n) {
        std::string v = getConfigValue("color", n, n);
        float c[4];
        if (v.size() == 8 && parseColour(v, c))
            for (int k = 0; k < 4; ++k) state.palette[n][k] = c[k];
    }
    for (int i = 0; i < kConfiguredFonts; ++i) {
        TOZKFont& f = state.fonts[i];
        f.fontFile = getConfigValue("font_name", i, 11 + i);
        int32_t colour = 0, majuskel = 0, width = 0, size = 0, spacing = 0, funny = 0;
        need("font_color", i, colour);
        need("font_majuskel", i, majuskel);
        need("font_width", i, width);
        need("font_size", i, size);
        need("font_spacing", i, spacing);
        need("font_funny", i, funny);
        f.fontColourNo = colour;
        // 0 normal letters, 1 small capitals; 2 and anything else: capitals only.
        f.smallCaps = majuskel == 1;
        f.allCaps = majuskel != 0 && majuskel != 1;
        f.fontWidth = static_cast<float>(width / 100.0);
        f.fontSize = static_cast<float>(size / 100.0 * 0.88 * 0.82);
        f.fontSpacing = static_cast<float>(spacing / 100.0);
    }
    int32_t unused = 0;
    need("window_color", -1, state.windowColourNo);
    need("box_color", -1, state.boxColourNo);
    need("button_color", -1, unused);
    need("listboxhighlight_color", -1, unused);
    need("cursor_color", -1, unused);
    if (problems.empty()) return true;
    if (error) *error = "the skin configuration lacks a number for: " + problems;
    return false;
}

bool loadFontWidths(int32_t font, const std::string& dataCwiPath, const std::string& settingsFolder,
                    std::string* error) {
    if (font < 0 || font >= kFontCount) return false;
    state.currentFont = font;
    TOZKFont& f = state.fonts[font];
    f.charWidths.fill(0);
    std::string copy = paths::join(settingsFolder, "f.cwi");
    std::string source = copy;
    if (files::exists(dataCwiPath) && !files::copyFile(dataCwiPath, copy)) source = dataCwiPath;
    files::Bytes data;
    if (!files::readFile(source, data)) return true;  // no widths at all: texts measure 0
    if (data.size() < kCwiBytes) {
        if (error) *error = source + " holds " + std::to_string(data.size()) + " bytes, not 3072";
        return false;
    }
    // Every font takes block 1, the widths of the framework's main font.
    const size_t block = 1 * 512;
    for (int c = 0; c < 256; ++c)
        f.charWidths[c] = static_cast<int16_t>(data[block + 2 * c] | (data[block + 2 * c + 1] << 8));
    return true;
}

bool createFontWidths(const std::string& dataCwiPath, const std::string& settingsFolder, std::string* error) {
    bool ok = true;
    for (int n : {0, 1, 3}) ok = loadFontWidths(n, dataCwiPath, settingsFolder, error) && ok;
    state.fonts[2].charWidths = state.fonts[1].charWidths;
    state.fonts[2].fontTexture = state.fonts[1].fontTexture;
    return ok;
}

double measureText(const std::string& text, bool masked, float displayScale) {
    int font = state.currentFont;
    if (font < 0 || font >= kFontCount) font = 0;
    const TOZKFont& f = state.fonts[font];
    const double unit = 0.01 * 1.65 / 1.09;
    double sum = 0;
    bool parameter = false;
    for (char ch : text) {
        uint8_t c = masked ? '*' : static_cast<uint8_t>(ch);
        if (parameter) c = 0;  // the digit after a font switch
        parameter = false;
        if (c == 0 || c == 5 || c == 8 || c == 10 || c == 13) continue;
        if (c == 24 || c == 25) {
            parameter = true;
        } else if (c >= 20 && c <= 23) {
            sum += 1.95;
        } else if (c == 26) {
            sum += 0.25;
        } else if (c == 2 || c == 3) {
            sum += f.charWidths[c] * unit * 2.3;
        } else if (c <= 30) {
            sum += 1.9;
        } else if (f.allCaps) {
            sum += f.charWidths[upperAscii(c)] * unit;
        } else if (f.smallCaps) {
            sum += f.charWidths[upperAscii(c)] * unit * 0.86;
        } else {
            sum += f.charWidths[c] * unit;
        }
    }
    return sum * displayScale * 0.87 * 0.86 * f.fontSize * (f.fontWidth + f.fontSpacing) * 1.3;
}

bool parseColour(const std::string& text, float out[4]) {
    std::string t = text;
    if (t.size() < 8) t.append(8 - t.size(), '0');
    for (int k = 0; k < 4; ++k) {
        char a = t[2 * k], b = t[2 * k + 1];
        if (a < '0' || a > '9' || b < '0' || b > '9') return false;
        out[k] = static_cast<float>(((a - '0') * 10 + (b - '0')) / 99.0);
    }
    return true;
}

std::string fontPrefix(int32_t n) { return std::string(1, char(25)) + std::to_string(n); }

}  // namespace ui
