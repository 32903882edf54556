// The score list dialog's two layouts.
#include "controller/scoredialog.h"

#include "controller/central.h"
#include "controller/panelui.h"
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

void place(int32_t e, int32_t x, int32_t y, int32_t width, int32_t height) {
    TOZKElement* el = panelui::element(elements.dialog, e);
    if (!el) return;
    if (x >= 0) el->x = static_cast<int16_t>(x);
    if (y >= 0) el->y = static_cast<int16_t>(y);
    if (width >= 0) el->width = width;
    if (height >= 0) el->height = height;
}

void finish(bool gridShown) {
    panelui::setVisible(elements.dialog, elements.detailGrid, gridShown);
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
    TOZKDialog* d = panelui::dialog(elements.dialog);
    if (!d) return;
    d->width = 760;
    d->x = 80;
    d->storedX = 80;
    d->height = 500;
    d->top = 50;
    if (TOZKElement* list = panelui::element(elements.dialog, elements.scoreList)) list->value = 0;
    place(elements.scoreList, -1, -1, 650, 225);
    place(elements.detailGrid, -1, compactGrid() ? 352 : 360, 650, -1);
    place(elements.infoLine, -1, compactGrid() ? 406 : 441, -1, -1);
    place(elements.closeButton, 245, 440, -1, -1);
    finish(true);
}

void layoutScoreDialogNarrow() {
    TOZKDialog* d = panelui::dialog(elements.dialog);
    if (!d) return;
    d->width = 460;
    d->storedX = 170;
    d->height = 420;
    d->top = 95;
    if (TOZKElement* list = panelui::element(elements.dialog, elements.scoreList)) list->value = -7;
    place(elements.scoreList, -1, -1, 395, cg.gameType == gameid::kZibZib ? 165 : 190);
    place(elements.infoLine, -1, 320, -1, -1);
    place(elements.closeButton, 160, 390, -1, -1);
    finish(false);
}

}  // namespace central
