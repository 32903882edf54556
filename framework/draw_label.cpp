// Line breaking of label texts.
#include "framework/draw_label.h"

#include <algorithm>

#include "core/base/numeric.h"

namespace ui {

std::vector<std::string> labelLines(const std::string& text, int32_t wrapWidth) {
    // A stored width of 0 (a dialog record can bring one) would give lines of no characters and
    // never move on.
    const size_t n = static_cast<size_t>(std::max(1, numeric::round32(wrapWidth / 1.3)));
    std::vector<std::string> lines;
    std::string rest = text;
    while (!rest.empty()) {
        size_t cut = rest.size(), next = rest.size();
        if (rest.size() >= n) {
            cut = next = n;
            for (size_t p = n; p-- > 0;) {
                const bool keepsNext =
                    p + 1 < rest.size() && (static_cast<uint8_t>(rest[p + 1]) == 128 || rest[p + 1] == '$');
                if (rest[p] == ' ' && !keepsNext) {
                    cut = p, next = p + 1;
                    break;
                }
            }
        }
        const size_t cr = rest.find('\r');
        if (cr != std::string::npos && cr < cut) cut = cr, next = cr + 1;
        lines.push_back(rest.substr(0, cut));
        rest.erase(0, next);
    }
    return lines;
}

}  // namespace ui
