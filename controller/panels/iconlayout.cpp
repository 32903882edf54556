#include "controller/panels/iconlayout.h"

#include "controller/panels/panelui.h"
#include "controller/panels/tablepanels.h"
#include "core/base/numeric.h"
#include "framework/ozkframework.h"

namespace tableview {

namespace {

const double kScale = 1.4;
int32_t suitIcons[4] = {};
int32_t arrows[2] = {};

}  // namespace

void setSuitIcons(int32_t a, int32_t b, int32_t c, int32_t d) {
    suitIcons[0] = a, suitIcons[1] = b, suitIcons[2] = c, suitIcons[3] = d;
}

void setDirectionArrows(int32_t a, int32_t b) {
    arrows[0] = a, arrows[1] = b;
}

IconKind iconKind(int32_t element) {
    if (element < 1) return kIconOther;
    for (int32_t e : suitIcons)
        if (e == element) return kIconSuit;
    for (int32_t e : arrows)
        if (e == element) return kIconArrow;
    if (element <= 8) return kIconStack;
    return kIconOther;
}

IconPlace specialIconPlace(IconKind kind, int32_t stackIndex) {
    IconPlace p;
    p.width = numeric::round32(50 * kScale);
    p.height = numeric::round32(50 * kScale / 0.82);
    if (kind == kIconOther) return p;
    // The slot: the stack icons in a row, the suit icons on the first, the arrows just left of it.
    const int32_t slot = kind == kIconStack ? stackIndex : kind == kIconSuit ? 1 : 0;
    p.moves = true;
    p.top = slot == 0 ? numeric::round32(580 - 55 * kScale - 10) : numeric::round32(580 - 110 * kScale - 10);
    p.left = 15 + numeric::round32(12 * kScale * (slot >= 1 ? slot - 2 : slot - 1));
    return p;
}

void placeSpecialIcons() {
    const int32_t d = tablepanels::di_ipanel;
    const int32_t firstPlate = tablepanels::hudPlateA[1];
    for (int32_t e = 1; e < firstPlate; ++e) {
        TOZKElement* element = panelui::element(d, e);
        if (!element) continue;
        const IconKind kind = iconKind(e);
        const IconPlace p = specialIconPlace(kind, e);
        // The layout is the icons' own geometry: a refit for a wide window starts from it.
        element->width = element->storedWidth = p.width;
        element->height = p.height;
        if (!p.moves) continue;
        element->x = static_cast<int16_t>(p.left);
        element->storedX = p.left;
        element->y = static_cast<int16_t>(p.top);
    }
    if (TOZKFramework* app = panelui::app()) app->refitDialogs();
}

}  // namespace tableview
