// The downward shift of the large dialogs.
#include "shell/catalog/rulestabs.h"

#include "framework/ozkframework.h"
#include "framework/ozkint.h"

namespace catalog {

void ziehrunter(TOZKFramework& app) {
    for (int32_t d = 7; d <= app.diags.count; ++d) {
        TOZKDialog& dl = app.diags.dialogs[d];
        const std::string name = dl.name.str();
        if (!name.empty() && name[0] == '#') continue;
        if (dl.width < 80 || dl.height < 280 || dl.count == 0) continue;
        const int32_t dy = dl.top > 50 ? 18 : 8;
        for (int32_t e = 1; e <= dl.count; ++e)
            dl.elements[e].y = ozkint::to16(dl.elements[e].y + dy);
    }
}

}  // namespace catalog
