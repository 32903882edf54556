// A picture being drawn: premultiplied RGBA floats, row 0 at the top.
// Every generator of this tool paints on one of these and hands it to the file writers.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace art {

// A straight (not premultiplied) colour; components 0..1.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;
};

// 0xRRGGBB with an alpha.
Color rgb(uint32_t hex, float alpha = 1.0f);
Color mix(Color a, Color b, float t);
Color withAlpha(Color c, float alpha);
// Scales the colour part (lighter above 1, darker below), clamped to 0..1.
Color shade(Color c, float factor);

class Canvas {
public:
    Canvas() = default;
    Canvas(int width, int height);

    int width() const { return w_; }
    int height() const { return h_; }
    bool empty() const { return w_ == 0 || h_ == 0; }

    // Premultiplied pixel (r, g, b, a); callers keep inside the picture.
    float* at(int x, int y) { return &px_[(static_cast<size_t>(y) * w_ + x) * 4]; }
    const float* at(int x, int y) const { return &px_[(static_cast<size_t>(y) * w_ + x) * 4]; }

    void clear(Color c = {0, 0, 0, 0});
    // Puts a colour over one pixel with a coverage of 0..1 (outside pixels are ignored).
    void blend(int x, int y, Color c, float coverage);
    // Draws another picture over this one with its top left at (dx, dy).
    void composite(const Canvas& src, int dx, int dy, float opacity = 1.0f);
    // Cuts a rectangle out (parts outside the picture stay transparent).
    Canvas crop(int x, int y, int w, int h) const;

    // Gaussian-like blur (three box passes) of the premultiplied picture.
    void blur(int radius);
    void multiplyAlpha(float factor);
    // Replaces every colour by one colour, keeping the alpha (a silhouette for shadows and glows).
    void tint(Color c);
    // Area-average resampling to a new size (for thumbnails and lower detail levels).
    Canvas resized(int w, int h) const;
    // Bilinear sample of the straight colour at texture coordinates in pixels (0.5 = first
    // pixel centre); outside the picture counts as transparent.
    Color sample(double x, double y) const;

    // Output. The picture flattened over an opaque background, 3 bytes per pixel, top row first.
    std::vector<uint8_t> rgbOver(Color background) const;
    // The straight colours for a picture that carries its own mask; transparent pixels take
    // the colour of the nearest drawn pixels, so that texture filtering shows no dark fringes.
    std::vector<uint8_t> rgbBled() const;
    // The alpha as 0..255, one byte per pixel, top row first.
    std::vector<uint8_t> alpha() const;

private:
    int w_ = 0, h_ = 0;
    std::vector<float> px_;
};

// 0..1 to a byte, rounded.
uint8_t toByte(float v);

}  // namespace art
