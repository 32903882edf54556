// The score list dialog's two layouts on a headless dialog.
#include <gtest/gtest.h>

#include "controller/central.h"
#include "controller/scoredialog.h"
#include "core/base/gameid.h"
#include "driver/driver.h"
#include "framework/ozkframework.h"

namespace {

TEST(ScoreDialog, WideAndNarrowLayouts) {
    driver::Driver d;
    TOZKFramework& app = d.framework();
    const int32_t dialog = app.createDialogOfKind(1, "#spielliste");
    app.setCurrentDialog(dialog);
    central::ScoreDialogElements e;
    e.dialog = dialog;
    e.closeButton = app.addButton(ekButton, 10, 10, 100, 40, 8, "Weiter", "", 0, 0, 0, 0, 1.0f);
    e.scoreList = app.createElement(ekLongList, 20, 60, "", 300, 100, 0, 1.0f);
    e.detailGrid = app.createElement(ekLongList, 20, 200, "", 300, 100, 0, 1.0f);
    e.infoLine = app.addLabel(ekLabel, 20, 300, "");
    central::setScoreDialogElements(e);

    struct Case {
        uint8_t game;
        bool wide;
        int32_t dialogWidth, listHeight, infoY, closeX;
        bool grid;
    } cases[] = {
        {gameid::kZibZib, true, 760, 225, 406, 245, true},
        {gameid::kSkat, true, 760, 225, 441, 245, true},
        {gameid::kZibZib, false, 460, 165, 320, 160, false},
        {gameid::kPoker, false, 460, 190, 320, 160, false},
    };
    for (const Case& c : cases) {
        cg.gameType = c.game;
        if (c.wide)
            central::layoutScoreDialogWide();
        else
            central::layoutScoreDialogNarrow();
        EXPECT_EQ(app.dialog(dialog)->width, c.dialogWidth);
        EXPECT_EQ(app.element(dialog, e.scoreList)->height, c.listHeight);
        EXPECT_EQ(app.element(dialog, e.scoreList)->value, c.wide ? 0 : -7);
        EXPECT_EQ(app.element(dialog, e.infoLine)->y, c.infoY);
        EXPECT_EQ(app.element(dialog, e.closeButton)->x, c.closeX);
        EXPECT_EQ(app.element(dialog, e.detailGrid)->visible != 0, c.grid);
    }
    central::setScoreDialogElements(central::ScoreDialogElements());
}

}  // namespace
