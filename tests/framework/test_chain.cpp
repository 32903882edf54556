// The dialog chain, modal waits and the aspect fitting.
#include <gtest/gtest.h>

#include "ozk_fixture.h"

namespace {

using ozktest::FrameworkTest;

class ChainTest : public FrameworkTest {
protected:
    int32_t base = 0, a = 0, b = 0, c = 0;

    void SetUp() override {
        FrameworkTest::SetUp();
        base = app->createDialog(0, 0, 800, 600, 1, "Basis", 1, 0, "", 1);
        a = app->createDialog(100, 100, 300, 300, 1, "A", 1, 0, "", 1);
        app->addLabel(ekButton, 10, 50, "a1");
        app->addLabel(ekButton, 10, 100, "a2");
        b = app->createDialog(120, 120, 300, 300, 1, "B", 1, 0, "", 1);
        c = app->createDialog(140, 140, 300, 300, 1, "C", 1, 0, "", 1);
        app->baseDialog = base;
        app->openDialog(base);
        app->showDialog(a);
        dlg(a).rememberedFocus = 3;
        app->showDialog(b);
        app->showDialog(c);
    }
};

TEST_F(ChainTest, ShowingAnOpenDialogUnwindsTheChain) {
    ASSERT_EQ(app->currentDialog, c);
    EXPECT_EQ(dlg(c).parent, b);
    app->navigationOption = 1;
    app->showDialog(a);
    EXPECT_EQ(app->currentDialog, a);
    EXPECT_FALSE(dlg(b).shown);
    EXPECT_FALSE(dlg(c).shown);
    EXPECT_EQ(app->focusDialog, a);
    EXPECT_EQ(app->focusElement, 3);  // its remembered focus
    EXPECT_EQ(dlg(a).parent, base);
}

TEST_F(ChainTest, ADialogThatStaysOpenStopsTheUnwinding) {
    dlg(b).keepOpen = 1;
    app->showDialog(a);
    EXPECT_FALSE(dlg(c).shown);
    EXPECT_TRUE(dlg(b).shown);
    EXPECT_EQ(app->currentDialog, a);
    EXPECT_EQ(dlg(a).parent, b);  // reopened on top of B
}

TEST_F(ChainTest, ShowingTheCurrentDialogChangesNothing) {
    app->focusElement = 2;
    dlg(c).rememberedFocus = 4;
    app->showDialog(c);
    EXPECT_EQ(app->currentDialog, c);
    EXPECT_EQ(dlg(c).parent, b);
    EXPECT_EQ(app->focusElement, 2);
}

TEST_F(ChainTest, ClosingAPanelWithoutParentReturnsToTheBase) {
    const int32_t panel = app->createDialog(0, 0, 200, 100, 0, "#p", 0, 0, "", 1);
    app->openDialog(panel);
    EXPECT_EQ(app->currentDialog, panel);
    app->closeDialog(panel);
    EXPECT_EQ(app->currentDialog, base);
    EXPECT_EQ(app->diags.keyboardDialog, base);
}

TEST_F(ChainTest, TheModalLoopRunsFramesUntilTheDialogCloses) {
    app->onFrame = [this](ozktest::FakeApp& f) {
        if (f.frames == 3) f.closeDialog(c);
    };
    app->runModalLoop();
    // Closing the dialog makes its parent current, which is shown: the wait still ends.
    EXPECT_EQ(app->frames, 3);
    EXPECT_EQ(app->modalFlag, 0);
    EXPECT_EQ(app->currentDialog, b);
    // A dialog opened on top keeps the wait going until both are closed.
    const int32_t top = app->createDialog(10, 10, 100, 100, 1, "Oben", 1, 0, "", 1);
    app->showDialog(c);
    app->frames = 0;
    app->onFrame = [&](ozktest::FakeApp& f) {
        if (f.frames == 1) f.showDialog(top);
        if (f.frames == 2) f.closeDialog(top);
        if (f.frames == 4) f.closeDialog(c);
    };
    app->runModalLoop();
    EXPECT_EQ(app->frames, 4);
}

TEST_F(ChainTest, AQuitEndsTheModalLoopAtOnce) {
    app->onFrame = [](ozktest::FakeApp& f) { f.requestQuit(); };
    app->runModalLoop();
    EXPECT_EQ(app->frames, 1);
    EXPECT_TRUE(dlg(c).shown);
    // A refused quit keeps the program running.
    ozktest::FakeApp other;
    other.closeQuery = [] { return false; };
    other.requestQuit();
    EXPECT_EQ(other.state, 0);
}

TEST_F(ChainTest, AnInnerWaitGivesTheOuterOneBack) {
    // A message box shown from a frame of a modal dialog must not end the dialog's wait.
    bool inner = false;
    app->onFrame = [&](ozktest::FakeApp& f) {
        if (f.diags.dialogs[f.messageDialog].shown) {
            f.activateElement(f.messageDialog, f.messageCentre);
        } else if (f.frames == 2 && !inner) {
            inner = true;
            EXPECT_EQ(f.messageBox("Hinweis", "", 0, "", 0, 0), 1);
        } else if (f.frames >= 6) {
            f.closeDialog(f.currentDialog);
        }
    };
    app->runModalLoop();
    EXPECT_TRUE(inner);
    EXPECT_GE(app->frames, 6);  // the wait went on after the box
    EXPECT_FALSE(dlg(c).shown);
    // A wait that another Part ends by clearing the flag ends the waits around it too.
    app->showDialog(c);
    app->frames = 0;
    app->onFrame = [](ozktest::FakeApp& f) { f.modalFlag = 0; };
    app->runModalLoop();
    EXPECT_EQ(app->frames, 1);
}

TEST_F(ChainTest, WithoutFramesAWaitEndsAtOnce) {
    TOZKFramework bare;
    bare.buildFrameworkDialogs();
    const int32_t d = bare.createDialog(10, 10, 100, 100, 1, "D", 1, 0, "", 1);
    bare.showDialog(d);
    bare.runModalLoop();  // no window, no frames: returns instead of hanging
    EXPECT_EQ(bare.modalFlag, 0);
}

TEST_F(ChainTest, TheVerticalSqueezeAndTheHorizontalSpread) {
    const int32_t plain = app->createDialog(200, 300, 320, 200, 1, "Mitte", 1, 0, "", 1);
    const int32_t centred = app->createDialog(200, 205, 400, 200, 1, "Zentriert", 1, 0, "", 1);
    const int32_t bottom = app->createDialog(200, 400, 400, 200, 1, "Unten", 1, 0, "", 1);
    const int32_t exempt = app->createDialog(200, 205, 400, 200, 1, "Frei", 1, 0, "", 1);
    dlg(exempt).colour[0] = 77.0f;
    app->fitDialogsToAspect(1, -1, 0);
    EXPECT_EQ(dlg(plain).top, 246);
    EXPECT_EQ(dlg(plain).height, 164);
    EXPECT_EQ(dlg(centred).top, 200);
    EXPECT_EQ(dlg(bottom).top, 364);  // 400 x 0.82 + 200 - 164
    EXPECT_EQ(dlg(exempt).top, 168);
    EXPECT_TRUE(sent(ecDialogsRefitted, 0));

    // A 16:9 window.
    app->screenAspect = 16.0 / 9.0;
    app->refitDialogs();
    EXPECT_EQ(dlg(plain).width, 197);
    EXPECT_EQ(dlg(plain).x, 301);
    EXPECT_EQ(dlg(centred).width, 280);
    // Refits start from the stored geometry and do not accumulate.
    app->refitDialogs();
    EXPECT_EQ(dlg(plain).width, 197);
    EXPECT_EQ(dlg(plain).x, 301);
}

TEST_F(ChainTest, WideAspectValues) {
    EXPECT_FLOAT_EQ(app->getWideAspectValue(3, 2, 1), 1);
    app->aspect1610 = 1;
    EXPECT_FLOAT_EQ(app->getWideAspectValue(3, 2, 1), 2);
    app->aspect169 = 1;
    EXPECT_FLOAT_EQ(app->getWideAspectValue(3, 2, 1), 3);
    app->aspectFitted = 1;
    app->aspect1024x600 = 1;
    EXPECT_FLOAT_EQ(app->getWideAspectValue(3, 2, 1), 2.5f);
}

}  // namespace
