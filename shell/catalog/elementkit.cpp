#include "shell/catalog/elementkit.h"

#include "framework/ozkapp.h"
#include "shell/catalog/catalog.h"

namespace catalog::kit {

int32_t fullDialog(TOZKApplication& app, const std::string& caption) {
    const int32_t d = app.createDialogOfKind(1, caption);
    optionStyle(app, d);
    app.setCurrentDialog(d);
    return d;
}

void optionStyle(TOZKApplication& app, int32_t d) {
    app.setDialogStyle(d, 10, "menu2.jpg", 1.8f, 0);
}

int32_t textButton(TOZKFramework& app, int32_t x, int32_t y, int32_t width, int32_t height,
                   const std::string& caption) {
    return app.addButton(ekText, x, y, width, height, erMenuText, caption, "", 45, 40, 20, 5, 1.3f);
}

int32_t choiceList(TOZKFramework& app, int32_t x, int32_t y, int32_t width, const std::string& style,
                   std::initializer_list<std::string> entries) {
    const int32_t e = app.createElement(ekHorList, x, y, style, width, 20, 0.02f, 1.0f);
    for (const std::string& entry : entries)
        app._addstring(e, entry, 0);
    return e;
}

int32_t listText(TOZKFramework& app, int32_t d, int32_t list) {
    const TOZKElement* el = app.isElement(d, list) ? app.element(d, list) : nullptr;
    if (!el || el->linkCount == 0) return 0;
    return el->links[el->linkCount];
}

void hint(TOZKFramework& app, int32_t d, int32_t e, const std::string& key, int32_t slot) {
    app.setSecondTextWithSlot(d, e, app.getFragment(key), slot);
}

int32_t shellTexture(TOZKApplication& app, const std::string& name) {
    return catalog::loadTexture(app, name);
}

}  // namespace catalog::kit
