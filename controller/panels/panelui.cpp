#include "controller/panels/panelui.h"

#include "framework/ozkframework.h"

namespace panelui {

TOZKFramework* app() {
    return ozk::instance();
}

TOZKDialog* dialog(int32_t d) {
    TOZKFramework* a = app();
    return a && a->isDialog(d) ? &a->diags.dialogs[d] : nullptr;
}

TOZKElement* element(int32_t d, int32_t e) {
    TOZKFramework* a = app();
    return a && a->isElement(d, e) ? &a->diags.dialogs[d].elements[e] : nullptr;
}

void setVisible(int32_t d, int32_t e, bool visible) {
    if (element(d, e)) app()->setElementVisible(d, e, visible ? 1 : 0);
}

void setEnabled(int32_t d, int32_t e, bool enabled) {
    if (element(d, e)) app()->setElementEnabled(d, e, enabled ? 1 : 0);
}

bool isVisible(int32_t d, int32_t e) {
    const TOZKElement* el = element(d, e);
    return el && el->visible;
}

bool isEnabled(int32_t d, int32_t e) {
    const TOZKElement* el = element(d, e);
    return el && el->enabled;
}

void setCaption(int32_t d, int32_t e, const std::string& text) {
    if (element(d, e)) app()->setCaption(d, e, text, 0);
}

void setValue(int32_t d, int32_t e, int32_t value) {
    if (element(d, e)) app()->setElementParams(d, e, value, -1, -1);
}

void setDialogShown(int32_t d, bool shown) {
    if (dialog(d)) app()->setDialogShown(d, shown ? 1 : 0);
}

void openDialog(int32_t d) {
    if (dialog(d)) app()->openDialog(d);
}

void hideDialog(int32_t d) {
    if (dialog(d)) app()->hideDialog(d);
}

void setAllVisible(int32_t d, bool visible) {
    TOZKDialog* dl = dialog(d);
    if (!dl) return;
    for (int32_t e = 1; e <= dl->count; ++e)
        app()->setElementVisible(d, e, visible ? 1 : 0);
}

void dropHiddenAtOnce(int32_t d) {
    TOZKDialog* dl = dialog(d);
    if (!dl) return;
    for (int32_t e = 1; e <= dl->count; ++e)
        if (!dl->elements[e].visible) app()->setElementShown(d, e, 0);
}

}  // namespace panelui
