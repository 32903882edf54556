// The renderer's layout answers by game: panel offsets, panel lines and the score list.
#include "core/base/gameid.h"
#include "draw_fixture.h"
#include "framework/draw_skin.h"

namespace {

using drawtest::DrawTest;

class LayoutTest : public DrawTest {
protected:
    uint8_t game = 0;
    int32_t help = 0, scores = 0;
    void SetUp() override {
        DrawTest::SetUp();
        gameid::bind(&game);
        help = app->createDialog(100, 100, 400, 300, 1, "Hilfe", 1, 0, "", 1);
        scores = app->createDialog(100, 100, 400, 300, 1, "Spielliste", 1, 0, "", 1);
        app->setCurrentDialog(scores);
        app->createElement(16, 10, 40, "", 300, 200, 0, 1);
        app->createElement(1, 10, 20, "Total", 100, 20, 0, 1);
        app->shellDialogs.di_hilfe = help;
        app->shellDialogs.di_spielliste = scores;
        app->shellDialogs.scoreListElement = 1;
    }
    void TearDown() override {
        gameid::bind(nullptr);
        DrawTest::TearDown();
    }
};

TEST_F(LayoutTest, PanelOffsetsAndLinesByGame) {
    struct Case {
        int game;
        int32_t offset;
        int32_t y[6];  // adjustElementY of 100 for indices 0..5
    } cases[] = {
        {gameid::kPoker, 200, {100, 100, 100, 100, 100, 100}},
        {gameid::kZibZib, 30, {100, 112, 100, 100, 100, 100}},
        {gameid::kBlackjack, 30, {-190, -15, 70, 155, 240, 325}},
        {gameid::kSkat, -11, {100, 115, 100, 100, 100, 120}},  // -round(4/3 x 8)
        {gameid::kDoppelkopf, -11, {100, 112, 100, 100, 100, 100}},
        {gameid::kRomme, 0, {100, 112, 100, 100, 100, 100}},
        {gameid::kCanasta, 0, {100, 100, 100, 100, 100, 100}},
        {gameid::kJass, 0, {100, 100, 100, 100, 100, 100}},
    };
    for (const Case& c : cases) {
        game = static_cast<uint8_t>(c.game);
        EXPECT_EQ(ui::panelYOffset(*app), c.offset) << c.game;
        for (int i = 0; i < 6; ++i) {
            int32_t y = 100;
            ui::adjustElementY(*app, y, i);
            EXPECT_EQ(y, c.y[i]) << c.game << " index " << i;
        }
    }
}

TEST_F(LayoutTest, TheHelpDialogInFrontKeepsThePanels) {
    game = gameid::kPoker;
    app->diags.dialogs[help].fade.mode = 1;
    EXPECT_EQ(ui::panelYOffset(*app), 0);
    app->diags.dialogs[help].fade.mode = 0;
    app->showDialog(help);
    app->currentDialog = help;
    EXPECT_EQ(ui::panelYOffset(*app), 0);
    game = gameid::kBlackjack;
    int32_t y = 100;
    ui::adjustElementY(*app, y, 2);
    EXPECT_EQ(y, 100);
}

TEST_F(LayoutTest, TheScoreListStandsBesideTheTableInTwoGames) {
    app->showDialog(scores);
    app->currentDialog = scores;
    game = gameid::kBlackjack;
    EXPECT_TRUE(ui::isScoreListBesideTable(*app));
    ui::layoutScoreList(*app);
    EXPECT_EQ(app->diags.dialogs[scores].elements[1].y, 315);
    EXPECT_EQ(app->diags.dialogs[scores].elements[2].y, 355);
    EXPECT_EQ(app->diags.dialogs[scores].elements[2].x, 140);
    EXPECT_EQ(app->diags.dialogs[scores].elements[2].storedX, 140);
    game = gameid::kZibZib;
    ui::layoutScoreList(*app);
    EXPECT_EQ(app->diags.dialogs[scores].elements[1].y, 260);
    EXPECT_EQ(app->diags.dialogs[scores].elements[2].x, 110);
    game = gameid::kSkat;
    EXPECT_FALSE(ui::isScoreListBesideTable(*app));
    app->diags.dialogs[scores].elements[1].y = 40;
    ui::layoutScoreList(*app);
    EXPECT_EQ(app->diags.dialogs[scores].elements[1].y, 40) << "other games keep it";
}

}  // namespace
