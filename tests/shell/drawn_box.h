// Where one element of a dialog is drawn, measured on the GL recorder: the screen tests that ask
// whether buttons lie clear of cards or fit the window share it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "framework/ozkapp.h"
#include "platform/glrecorder.h"

namespace drawnbox {

// A rectangle in window pixels from the top left; empty while nothing was drawn into it.
struct Box {
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
    bool empty() const { return right < left; }
};

// Where element e of dialog d is drawn: the element alone, the others of its dialog hidden for
// the moment.
inline Box drawnBox(TOZKApplication& app, gl::Recorder& rec, int32_t d, int32_t e) {
    TOZKDialog& dl = app.diags.dialogs[d];
    std::vector<uint8_t> visible(static_cast<size_t>(dl.count) + 1);
    std::vector<TOZKFade> fade(static_cast<size_t>(dl.count) + 1);
    for (int32_t j = 1; j <= dl.count; ++j) {
        visible[j] = dl.elements[j].visible, fade[j] = dl.elements[j].fade;
        if (j == e) continue;
        dl.elements[j].visible = 0;
        dl.elements[j].fade = TOZKFade();
    }
    rec.windowPoints.clear();
    rec.keepWindowPoints = true;
    app.drawSingleElement(d, e, 1);
    rec.keepWindowPoints = false;
    for (int32_t j = 1; j <= dl.count; ++j)
        dl.elements[j].visible = visible[j], dl.elements[j].fade = fade[j];
    Box b;
    for (const auto& p : rec.windowPoints) {
        const double x = p[0], y = app.clientHeight - p[1];
        b.left = std::min(b.left, x), b.right = std::max(b.right, x);
        b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
    }
    return b;
}

}  // namespace drawnbox
