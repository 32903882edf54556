#include "core/base/windowshape.h"

#include <algorithm>
#include <cmath>

namespace windowshape {

AspectClass classOf(int32_t width, int32_t height) {
    // Height over width against each class's, and the nearest wins; far from all four (a tall or
    // very wide window) the area keeps its own shape.
    const double r = width > 0 ? static_cast<double>(height) / width : 0.75;
    const double d43 = std::fabs(r - 0.75), d169 = std::fabs(r - 0.5625), d1024 = std::fabs(r - 0.5859375),
                 d1610 = std::fabs(r - 0.625), d54 = std::fabs(r - 0.8);
    const double wh = height > 0 ? static_cast<double>(width) / height : 4.0 / 3.0;
    AspectClass c;
    if (d1024 > 0.06 && d1610 > 0.06 && d169 > 0.06 && d43 > 0.06) {
        c.fitted = true;
        c.factor = static_cast<float>(std::clamp(wh, 1.25, 2.0));
    } else if (d1024 < d1610 && d1024 < d169) {
        c.fitted = true;
        c.factor = static_cast<float>(wh);
    } else if (d54 < d1610 && d54 < d43 && d54 < d169) {
        c.fiveFour = true;
        c.factor = 1.25f;
    } else if (d43 < d1610 && d43 < d169) {
        c.fourThree = true;
        c.factor = 4.0f / 3.0f;
    } else if (d169 < d1610) {
        c.wide169 = true;
        c.factor = 16.0f / 9.0f;
    } else if (d1610 < 0.015) {
        c.wide1610 = true;
        c.factor = 1.6f;
    } else {
        c.fitted = true;
        c.factor = static_cast<float>(std::clamp(wh, 1.25, 2.0));
    }
    c.like1024x600 = d1024 < d1610 && d1024 < d169 && d1024 <= 0.06;
    return c;
}

double perspectiveAspect(const AspectClass& c, int32_t width, int32_t height) {
    if (c.fitted) return std::clamp(height > 0 ? static_cast<double>(width) / height : 4.0 / 3.0, 1.25, 2.0);
    if (c.wide169) return 16.0 / 9.0;
    if (c.wide1610) return 1.6;
    return 4.0 / 3.0;
}

}  // namespace windowshape
