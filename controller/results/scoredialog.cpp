// The score list dialog's two layouts.
#include "controller/results/scoredialog.h"

#include "controller/central.h"
#include "controller/panels/panelui.h"
#include "controller/shellseam.h"
#include "core/base/gameid.h"
#include "framework/ozkframework.h"

namespace central {

namespace {

ScoreDialogElements elements;

// The games whose score grid stands a little higher, under a shorter list.
bool compactGrid() {
    const int32_t g = cg.gameType;
    return g == gameid::kZibZib || g == gameid::kSchwimmen || g == gameid::kRomme || g == gameid::kGinRummy;
}

// The stored geometry follows: a window fitted to its aspect places the dialog and its elements
// from it, and would otherwise put the narrow dialog off-centre with the wide layout's list in it.
void place(int32_t e, int32_t x, int32_t y, int32_t width, int32_t height) {
    TOZKElement* el = panelui::element(elements.dialog, e);
    if (!el) return;
    if (x >= 0) el->x = static_cast<int16_t>(x), el->storedX = x;
    if (y >= 0) el->y = static_cast<int16_t>(y);
    if (width >= 0) el->width = width, el->storedWidth = width;
    if (height >= 0) el->height = height;
}

// One layout's numbers (-1: the value stays).
struct Layout {
    int32_t width, x, storedX, height, top;
    int32_t listValue, listWidth, listHeight;
    int32_t gridY;  // -1: the grid is hidden
    int32_t infoY, closeX, closeY;
};

void apply(const Layout& l) {
    TOZKDialog* d = panelui::dialog(elements.dialog);
    if (!d) return;
    d->width = static_cast<int16_t>(l.width);
    d->storedWidth = l.width;
    if (l.x >= 0) d->x = static_cast<int16_t>(l.x);
    d->storedX = l.storedX;
    d->height = static_cast<int16_t>(l.height);
    d->top = static_cast<int16_t>(l.top);
    if (TOZKElement* list = panelui::element(elements.dialog, elements.scoreList))
        list->value = static_cast<int16_t>(l.listValue);
    place(elements.scoreList, -1, -1, l.listWidth, l.listHeight);
    if (l.gridY >= 0) place(elements.detailGrid, -1, l.gridY, 650, -1);
    place(elements.infoLine, -1, l.infoY, -1, -1);
    place(elements.closeButton, l.closeX, l.closeY, -1, -1);
    shellseam::layoutActionPanel();
    panelui::setVisible(elements.dialog, elements.detailGrid, l.gridY >= 0);
    if (TOZKFramework* app = panelui::app()) app->refitDialogs();
}

}  // namespace

void setScoreDialogElements(const ScoreDialogElements& e) {
    elements = e;
}

const ScoreDialogElements& scoreDialogElements() {
    return elements;
}

void layoutScoreDialogWide() {
    const bool compact = compactGrid();
    apply({760, 80, 80, 500, 50, 0, 650, 225, compact ? 352 : 360, 441, 245, 440});
}

void layoutScoreDialogNarrow() {
    const int32_t listHeight = cg.gameType == gameid::kZibZib ? 165 : 190;
    // Zib-Zib's caption line stands between its shorter list and the button.
    const int32_t infoY = cg.gameType == gameid::kZibZib ? 268 : 320;
    apply({460, -1, 170, 420, 95, -7, 395, listHeight, -1, infoY, 160, 390});
}

}  // namespace central
