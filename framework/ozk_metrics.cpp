// Text widths in virtual units.
#include "framework/ozkframework.h"
#include "framework/ui.h"

double TOZKFramework::getTextWidth(const std::string& text, bool aspect) const {
    double w = ui::measureText(text, false, displayScale) * textWidthFactor;
    if (aspect && clientWidth > 0) {
        w = w / 0.75 * (static_cast<double>(clientHeight) / clientWidth);
        if (aspect169) w = w / 0.75 * 0.5625;
        if (aspect1610) w = w / 0.75 * 0.625;
    }
    return w;
}
