// Where an element's texts land when the program's text routine draws them on the recording
// table: one line per text call, with the x extent of its glyphs in virtual units.
#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include "framework/draw_elements.h"
#include "platform/glrecorder.h"
#include "text_only_painter.h"

// One line of text an element drew: its text (without the list marks after '#'), the call's y,
// and where its glyphs landed.
struct DrawnLine {
    int32_t e = 0;
    std::string text;
    double x0 = 0, x1 = 0, y = 0;
};

// The x extent of what the recorded calls from `from` on drew: the model-view follows the
// recorded calls (a text loads its own identity first).
inline bool drawnExtent(const gl::Recorder& rec, size_t from, double& x0, double& x1) {
    gl::Matrix mv = gl::identity();
    x0 = 1e9, x1 = -1e9;
    for (size_t i = from; i < rec.calls.size(); ++i) {
        const gl::Call& c = rec.calls[i];
        gl::Matrix m = gl::identity();
        if (c.name == "LoadIdentity") {
            mv = gl::identity();
            continue;
        } else if (c.name == "Translatef") {
            m[12] = c.args[0], m[13] = c.args[1], m[14] = c.args[2];
        } else if (c.name == "Scalef") {
            m[0] = c.args[0], m[5] = c.args[1], m[10] = c.args[2];
        } else if (c.name == "Vertex3f") {
            const double x = mv[0] * c.args[0] + mv[4] * c.args[1] + mv[8] * c.args[2] + mv[12];
            x0 = std::min(x0, (x + 0.635) * 639), x1 = std::max(x1, (x + 0.635) * 639);
            continue;
        } else {
            continue;
        }
        mv = gl::multiply(mv, m);
    }
    return x0 <= x1;
}

// Draws texts as the program's text routine does and keeps each line of element `e`; draws
// nothing else. Texts drawn in the modes `skipped` names (ones that turn in their own plane or
// draw no glyphs of their own) are left out.
class LinePainter : public TextOnlyPainter {
public:
    LinePainter(TOZKApplication& app, const gl::Recorder& rec, int32_t e, std::vector<DrawnLine>& lines,
                std::initializer_list<int32_t> skipped)
        : TextOnlyPainter(app), rec_(rec), e_(e), lines_(lines), skipped_(skipped) {}
    std::string drawText(const drawelements::TTextCall& c) override {
        const size_t from = rec_.calls.size();
        const std::string rest = TextOnlyPainter::drawText(c);
        DrawnLine l{e_, c.text.substr(0, c.text.find('#')), 0, 0, c.y};
        const bool skip = std::find(skipped_.begin(), skipped_.end(), c.mode) != skipped_.end();
        if (!skip && drawnExtent(rec_, from, l.x0, l.x1)) lines_.push_back(l);
        return rest;
    }

private:
    const gl::Recorder& rec_;
    int32_t e_;
    std::vector<DrawnLine>& lines_;
    std::vector<int32_t> skipped_;
};
