// Glyph outlines and advances of a font file, read through FreeType without hinting, so that
// every picture is drawn from the same curves whatever the pixel size.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "tools/artwork/path.h"

namespace art {

// The DejaVu files of Debian's fonts-dejavu-core and fonts-dejavu-extra.
std::string dejavuFile(const std::string& name);

class Typeface {
public:
    // Opens a font file; throws std::runtime_error when it cannot be read.
    explicit Typeface(const std::string& file);
    ~Typeface();
    Typeface(const Typeface&) = delete;
    Typeface& operator=(const Typeface&) = delete;

    bool hasGlyph(uint32_t codePoint) const;
    // Advance width of a character in em.
    double advance(uint32_t codePoint) const;
    // Ascender and descender of the font in em (the descender is positive below the baseline).
    double ascender() const;
    double descender() const;

    // The outline of one character with its pen at (x, baseline), em pixels per em, squeezed
    // across by xScale; y grows downwards.
    Path glyph(uint32_t codePoint, double x, double baseline, double em, double xScale = 1.0) const;
    // Ink box of one character in em, relative to its pen: left, top (above the baseline,
    // positive), right, bottom (below the baseline, positive). All zero for an empty glyph.
    struct Ink {
        double left = 0, top = 0, right = 0, bottom = 0;
        bool empty = true;
    };
    Ink ink(uint32_t codePoint) const;

    // A line of UTF-8 text: its width in em and its outline.
    double textWidth(const std::string& utf8) const;
    Path text(const std::string& utf8, double x, double baseline, double em, double xScale = 1.0) const;
    // The same, centred on x.
    Path textCentred(const std::string& utf8, double cx, double baseline, double em, double xScale = 1.0) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// UTF-8 to code points (the tool's own texts are well-formed).
std::u32string decodeUtf8(const std::string& s);

}  // namespace art
