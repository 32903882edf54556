// The score list dialog's two layouts on a headless dialog.
#include <gtest/gtest.h>

#include "controller/central.h"
#include "controller/results/scoredialog.h"
#include "controller/shellseam.h"
#include "core/base/appseam.h"
#include "core/base/gameid.h"
#include "core/table/gameentry.h"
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
    static int actionPanelLayouts = 0;
    actionPanelLayouts = 0;
    shellseam::Services shell = shellseam::services();
    shell.layoutActionPanel = [] { ++actionPanelLayouts; };
    shellseam::setServices(shell);

    struct Case {
        uint8_t game;
        bool wide;
        int32_t dialogWidth, listHeight, infoY, closeX;
        bool grid;
    } cases[] = {
        {gameid::kZibZib, true, 760, 225, 441, 245, true},
        {gameid::kSkat, true, 760, 225, 441, 245, true},
        {gameid::kZibZib, false, 460, 165, 268, 160, false},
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
    // Every layout fits the game's action panel to it.
    EXPECT_EQ(actionPanelLayouts, 4);

    // In a window fitted to its aspect the narrow dialog stands in the middle, its list inside it.
    app.fittedFlag = 1;
    for (bool wide : {true, false}) {
        // The geometry the catalogue leaves: the full dialog widened by 25, the wide list.
        app.dialog(dialog)->storedWidth = 665;
        app.element(dialog, e.scoreList)->storedWidth = 650;
        if (wide)
            central::layoutScoreDialogWide();
        else
            central::layoutScoreDialogNarrow();
        const TOZKDialog& dl = *app.dialog(dialog);
        const TOZKElement& list = *app.element(dialog, e.scoreList);
        EXPECT_NEAR(dl.x + dl.width / 2.0, 400, 6) << wide;  // the framework centres at 0.505
        EXPECT_LE(list.x + list.width, dl.width) << wide;
    }
    app.fittedFlag = 0;
    central::setScoreDialogElements(central::ScoreDialogElements());
}

// The match is over while the last trick's panel of a trick game still fades: the in-game menu
// must not cover it. Other games and other modes leave the menu alone.
TEST(GameMode, TheMenuStaysHiddenWhileTheLastTrickFades) {
    driver::Driver d;
    static int hidden = 0;
    shellseam::Services shell = shellseam::services();
    shell.setIngameMenuVisible = [](bool visible) { hidden += visible ? 0 : 1; };
    shellseam::setServices(shell);
    gameentry::Roles fading;
    fading.lastTrickPanelFade = [] { return 0.5f; };
    gameentry::registerGame(gameid::kDoppelkopf, fading);
    gameentry::registerGame(gameid::kSchafkopf, fading);
    gameentry::registerGame(gameid::kSkat, fading);
    struct Case {
        uint8_t game;
        int32_t mode;
        int hides;
    } cases[] = {
        {gameid::kDoppelkopf, 2, 1}, {gameid::kSchafkopf, 2, 1}, {gameid::kDoppelkopf, 1, 0},
        {gameid::kSkat, 2, 0},       {gameid::kZibZib, 2, 0},
    };
    for (const Case& c : cases) {
        hidden = 0;
        cg.gameType = c.game;
        cg.setGameMode(c.mode);
        EXPECT_EQ(gameMode, c.mode);
        EXPECT_EQ(hidden, c.hides) << int(c.game) << " mode " << c.mode;
    }
    // A panel that has faded out leaves the menu alone.
    gameentry::registerGame(gameid::kDoppelkopf, gameentry::Roles());
    hidden = 0;
    cg.gameType = gameid::kDoppelkopf;
    cg.setGameMode(2);
    EXPECT_EQ(hidden, 0);
    gameentry::unregisterAll();
    cg.setGameMode(0);
}

}  // namespace
