#include "tools/artwork/typeface.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <stdexcept>
#include <vector>

namespace art {

std::string dejavuFile(const std::string& name) { return "/usr/share/fonts/truetype/dejavu/" + name; }

namespace {

FT_Library library() {
    // One library for the whole run; FreeType frees nothing we keep after the program ends.
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) throw std::runtime_error("FreeType cannot start");
        return l;
    }();
    return lib;
}

// Collects an outline in font units into a path, mapping with the given transform.
struct Collector {
    Path* path;
    Affine map;
    Pt last;
    bool open = false;
};

Pt toPt(const FT_Vector* v) { return {static_cast<double>(v->x), static_cast<double>(v->y)}; }

int onMove(const FT_Vector* to, void* user) {
    auto* c = static_cast<Collector*>(user);
    if (c->open) c->path->close();
    const Pt p = c->map.apply(toPt(to));
    c->path->moveTo(p.x, p.y);
    c->open = true;
    return 0;
}
int onLine(const FT_Vector* to, void* user) {
    auto* c = static_cast<Collector*>(user);
    const Pt p = c->map.apply(toPt(to));
    c->path->lineTo(p.x, p.y);
    return 0;
}
int onConic(const FT_Vector* ctl, const FT_Vector* to, void* user) {
    auto* c = static_cast<Collector*>(user);
    const Pt k = c->map.apply(toPt(ctl)), p = c->map.apply(toPt(to));
    c->path->quadTo(k.x, k.y, p.x, p.y);
    return 0;
}
int onCubic(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
    auto* c = static_cast<Collector*>(user);
    const Pt a = c->map.apply(toPt(c1)), b = c->map.apply(toPt(c2)), p = c->map.apply(toPt(to));
    c->path->cubicTo(a.x, a.y, b.x, b.y, p.x, p.y);
    return 0;
}

}  // namespace

std::u32string decodeUtf8(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        int more = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : 3;
        char32_t cp = more == 0 ? c : more == 1 ? (c & 0x1F) : more == 2 ? (c & 0x0F) : (c & 0x07);
        ++i;
        for (; more > 0 && i < s.size(); --more, ++i) cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
        out += cp;
    }
    return out;
}

struct Typeface::Impl {
    FT_Face face = nullptr;
    double unitsPerEm = 1;

    // Loads the unscaled outline of a character; false when the font has no glyph for it.
    bool load(uint32_t cp) const {
        const FT_UInt index = FT_Get_Char_Index(face, cp);
        if (index == 0) return false;
        return FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0;
    }
};

Typeface::Typeface(const std::string& file) : impl_(std::make_unique<Impl>()) {
    if (FT_New_Face(library(), file.c_str(), 0, &impl_->face) != 0)
        throw std::runtime_error("cannot open font " + file + " (install fonts-dejavu-core and fonts-dejavu-extra)");
    impl_->unitsPerEm = impl_->face->units_per_EM;
}

Typeface::~Typeface() {
    if (impl_ && impl_->face) FT_Done_Face(impl_->face);
}

bool Typeface::hasGlyph(uint32_t cp) const { return FT_Get_Char_Index(impl_->face, cp) != 0; }

double Typeface::advance(uint32_t cp) const {
    if (!impl_->load(cp)) return 0;
    return impl_->face->glyph->advance.x / impl_->unitsPerEm;
}

double Typeface::ascender() const { return impl_->face->ascender / impl_->unitsPerEm; }
double Typeface::descender() const { return -impl_->face->descender / impl_->unitsPerEm; }

Path Typeface::glyph(uint32_t cp, double x, double baseline, double em, double xScale) const {
    Path path;
    path.keepTurn();
    if (!impl_->load(cp)) return path;
    const double s = em / impl_->unitsPerEm;
    Collector col{&path, Affine{s * xScale, 0, 0, -s, x, baseline}, {}, false};
    FT_Outline_Funcs funcs{};
    funcs.move_to = onMove;
    funcs.line_to = onLine;
    funcs.conic_to = onConic;
    funcs.cubic_to = onCubic;
    FT_Outline_Decompose(&impl_->face->glyph->outline, &funcs, &col);
    if (col.open) path.close();
    return path;
}

Typeface::Ink Typeface::ink(uint32_t cp) const {
    Ink ink;
    if (!impl_->load(cp)) return ink;
    const FT_Outline& o = impl_->face->glyph->outline;
    if (o.n_points == 0) return ink;
    FT_BBox box;
    FT_Outline_Get_CBox(&o, &box);
    const double u = impl_->unitsPerEm;
    ink.left = box.xMin / u;
    ink.right = box.xMax / u;
    ink.top = box.yMax / u;
    ink.bottom = -box.yMin / u;
    ink.empty = false;
    return ink;
}

double Typeface::textWidth(const std::string& utf8) const {
    double w = 0;
    for (char32_t cp : decodeUtf8(utf8)) w += advance(cp);
    return w;
}

Path Typeface::text(const std::string& utf8, double x, double baseline, double em, double xScale) const {
    Path path;
    path.keepTurn();
    for (char32_t cp : decodeUtf8(utf8)) {
        path.add(glyph(cp, x, baseline, em, xScale));
        x += advance(cp) * em * xScale;
    }
    return path;
}

Path Typeface::textCentred(const std::string& utf8, double cx, double baseline, double em, double xScale) const {
    return text(utf8, cx - textWidth(utf8) * em * xScale / 2, baseline, em, xScale);
}

}  // namespace art
