// Where the table draws things in a window of a given size, without a window: the running game's
// table laid out as the frame lays it, its cards sent through the recording GL table and
// projected to window pixels (y from the bottom), and the place of a seat's name plate and
// portrait on the screen layer. For tests that ask whether a player can see a pile.
#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/base/appseam.h"
#include "platform/gl.h"
#include "platform/glrecorder.h"

namespace testsupport {

struct WindowPoint {
    double x, y;
};

struct WindowBox {
    double left = 1e300, right = -1e300, bottom = 1e300, top = -1e300;
    bool contains(const WindowPoint& p) const { return p.x > left && p.x < right && p.y > bottom && p.y < top; }
};

// The smallest box around the points.
inline WindowBox boxAround(const std::vector<WindowPoint>& points) {
    WindowBox b;
    for (const WindowPoint& p : points) {
        b.left = std::min(b.left, p.x), b.right = std::max(b.right, p.x);
        b.bottom = std::min(b.bottom, p.y), b.top = std::max(b.top, p.y);
    }
    return b;
}

// "left..right x bottom..top" in whole pixels, for a failure's message.
inline std::string boxText(const WindowBox& b) {
    return std::to_string(static_cast<int>(b.left)) + ".." + std::to_string(static_cast<int>(b.right)) + " x " +
           std::to_string(static_cast<int>(b.bottom)) + ".." + std::to_string(static_cast<int>(b.top));
}

class TableProjection {
public:
    // Lays the running game's table out for a w x h window; the framework's window shape and the
    // game mode are the table's until the projection ends.
    TableProjection(int32_t w, int32_t h);
    ~TableProjection();
    TableProjection(const TableProjection&) = delete;
    TableProjection& operator=(const TableProjection&) = delete;

    // The seat's name plate, which stands on its row (tableview::plateRow) reaching a little to
    // the left, and the portrait hanging from the label point down to `faceDepth` of its 144 units
    // (72: the face; 0: the plate alone).
    WindowBox plateAndPortrait(int32_t seat, double faceDepth) const;
    // The points of the pile's cards as the frame's card layer draws them.
    std::vector<WindowPoint> pilePoints(int32_t pile) const;
    // The outline of each of the pile's cards as drawn, one box a card, in the order drawn.
    std::vector<WindowBox> cardBoxes(int32_t pile) const;
    // The points of each of the pile's cards as drawn, one list a card, in the order drawn.
    std::vector<std::vector<WindowPoint>> cardPoints(int32_t pile) const;
    // The same, each card with its selection name (the name picking reports for it).
    struct NamedCard {
        int32_t name = 0;
        std::vector<WindowPoint> points;
    };
    std::vector<NamedCard> namedCardPoints(int32_t pile) const;
    // How far the lowest point of the pile's cards lies above the table surface, in the table's
    // units (below zero: under the surface, where the table hides it).
    double lowestAboveTable(int32_t pile) const;
    // The points `draw` sends, each in window pixels and in eye space (the camera at the origin,
    // looking down -z), drawn from an identity model-view as the frame's layers start.
    struct DrawnPoint {
        WindowPoint window;
        std::array<double, 3> eye;
    };
    std::vector<DrawnPoint> drawn(const std::function<void()>& draw) const;

    int32_t width() const { return w_; }
    int32_t height() const { return h_; }

private:
    int32_t w_, h_;
    uint8_t mode_;
    appseam::Framework framework_;
    mutable gl::Recorder rec_;
    gl::Table table_;
    const gl::Table* previous_;
};

// Where a pile's drawn points fall: how many lie outside a w x h window, and how many on each of
// two seats' plate-and-portrait boxes.
struct PileSight {
    int32_t outside = 0;
    int32_t overFace[2] = {0, 0};
};
inline PileSight pileSight(const std::vector<WindowPoint>& drawn, const WindowBox (&faces)[2], int32_t w, int32_t h) {
    PileSight s;
    for (const WindowPoint& p : drawn) {
        if (p.x < 0 || p.x > w || p.y < 0 || p.y > h) ++s.outside;
        for (int32_t f = 0; f < 2; ++f)
            if (faces[f].contains(p)) ++s.overFace[f];
    }
    return s;
}

}  // namespace testsupport
