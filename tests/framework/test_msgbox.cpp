// Message boxes: the framework's own modal box driven by a scripted frame routine, text boxes and
// the error dialog.
#include <gtest/gtest.h>

#include "core/base/msgbox.h"
#include "ozk_fixture.h"

namespace {

using ozktest::FakeApp;
using ozktest::FrameworkTest;

class MsgBoxTest : public FrameworkTest {
protected:
    // A frame routine that clicks one of the message dialog's buttons with the mouse.
    std::function<void(FakeApp&)> clicking(int32_t FakeApp::*button) {
        return [this, button](FakeApp& f) {
            if (!dlg(f.messageDialog).shown) return;
            auto [x, y] = centre(f.messageDialog, f.*button);
            f.onMouseDown(x, y);
            f.onMouseUp(x, y);
        };
    }
};

TEST_F(MsgBoxTest, TheAnswerIsTheButtonThatClosedTheBox) {
    app->onFrame = clicking(&FakeApp::messageLeft);
    EXPECT_EQ(app->messageBox("Neues Spiel beginnen?", "Frage", 4, "", 0, 0), 6);
    EXPECT_FALSE(dlg(app->messageDialog).shown);
    app->onFrame = clicking(&FakeApp::messageRight);
    EXPECT_EQ(app->messageBox("Neues Spiel beginnen?", "Frage", 4, "", 0, 0), 7);
    app->onFrame = clicking(&FakeApp::messageCentre);
    EXPECT_EQ(app->messageBox("Gespeichert.", "", 0, "", 0, 0), 1);
    EXPECT_EQ(el(app->messageDialog, app->messageCentre).caption.str(), "!");  // no fragments loaded
    EXPECT_EQ(el(app->messageDialog, app->messageLeft).visible, 0);
}

// Yes, No and Cancel stand side by side, each answering its own code; the next box of two
// answers has its buttons where such a box always had them.
TEST_F(MsgBoxTest, ThreeAnswersStandSideBySideAndTheNextBoxPutsTwoBack) {
    const int32_t m = app->messageDialog;
    app->onFrame = clicking(&FakeApp::messageLeft);
    ASSERT_EQ(app->messageBox("Erste Frage", "", 4, "", 0, 0), 6);
    const int32_t yesX = el(m, app->messageLeft).x, noX = el(m, app->messageRight).x;

    struct Case {
        int32_t FakeApp::*button;
        int answer;
    } cases[] = {{&FakeApp::messageLeft, msgbox::kYes},
                 {&FakeApp::messageCentre, msgbox::kNo},
                 {&FakeApp::messageRight, msgbox::kCancel}};
    for (const Case& c : cases) {
        app->onFrame = clicking(c.button);
        EXPECT_EQ(app->messageBox("Speichern?", "", msgbox::kKindYesNoCancel, "", 0, 0), c.answer);
        const TOZKElement &left = el(m, app->messageLeft), &centre = el(m, app->messageCentre),
                          &right = el(m, app->messageRight);
        EXPECT_TRUE(left.visible && centre.visible && right.visible);
        ASSERT_GT(left.width, 0);
        // In this order, apart, and around the dialog's middle.
        EXPECT_LE(left.x + left.width, centre.x);
        EXPECT_LE(centre.x + centre.width, right.x);
        EXPECT_NEAR(left.x + right.x + right.width, dlg(m).width, 4);
    }
    app->onFrame = clicking(&FakeApp::messageRight);
    EXPECT_EQ(app->messageBox("Zweite Frage", "", 4, "", 0, 0), 7);
    EXPECT_EQ(el(m, app->messageLeft).x, yesX);
    EXPECT_EQ(el(m, app->messageRight).x, noX);
    EXPECT_FALSE(el(m, app->messageCentre).visible);
}

TEST_F(MsgBoxTest, AQuitDuringTheWaitAnswersNothing) {
    app->onFrame = clicking(&FakeApp::messageLeft);
    ASSERT_EQ(app->messageBox("Erste Frage", "", 4, "", 0, 0), 6);
    app->onFrame = [](FakeApp& f) { f.requestQuit(); };
    EXPECT_EQ(app->messageBox("Zweite Frage", "", 4, "", 0, 0), 0);
    EXPECT_EQ(app->frames, 2);
}

TEST_F(MsgBoxTest, ABoxClosedOtherwiseDoesNotRepeatTheLastAnswer) {
    app->onFrame = clicking(&FakeApp::messageLeft);
    ASSERT_EQ(app->messageBox("Erste Frage", "", 4, "", 0, 0), 6);
    app->onFrame = [](FakeApp& f) { f.closeDialog(f.messageDialog); };
    EXPECT_EQ(app->messageBox("Zweite Frage", "", 4, "", 0, 0), 0);
}

TEST_F(MsgBoxTest, AnInnerBoxAnswersOnlyForItself) {
    int inner = -1;
    bool started = false;
    auto clickRight = clicking(&FakeApp::messageRight);
    app->onFrame = [&](FakeApp& f) {
        if (started) return clickRight(f);
        // The first frame of the outer wait asks a second question in the same dialog.
        started = true;
        inner = f.messageBox("Wirklich?", "", 4, "", 0, 0);
    };
    const int outer = app->messageBox("Spiel beenden?", "", 4, "", 0, 0);
    EXPECT_EQ(inner, 7);
    EXPECT_EQ(outer, 0);
}

TEST_F(MsgBoxTest, WithoutFramesTheBoxIsClosedUnanswered) {
    TOZKFramework bare;
    bare.buildFrameworkDialogs();
    bare.addMessageButtons();
    EXPECT_EQ(bare.messageBox("Frage", "", 4, "", 0, 0), 0);
    EXPECT_FALSE(bare.diags.dialogs[bare.messageDialog].shown);
}

TEST_F(MsgBoxTest, BeforeTheButtonsExistThePlatformBoxAnswers) {
    FakeApp early;
    early.buildFrameworkDialogs();
    EXPECT_EQ(early.messageBox("Fehler beim Start", "Zib Zib", 0, "", 0, 0), 1);
    ASSERT_EQ(early.platformBoxes.size(), 1u);
    EXPECT_EQ(early.platformBoxes[0].first, "Fehler beim Start");
    EXPECT_EQ(early.frames, 0);
}

TEST_F(MsgBoxTest, LayoutFollowsTheTextAndTheKind) {
    std::string laidOutCaption;
    app->onFrame = [&](FakeApp& f) {
        laidOutCaption = f.getCaptionText(f.messageDialog, f.messageCentre);
        f.activateElement(f.messageDialog, f.messageCentre);
    };
    EXPECT_EQ(app->messageBox(std::string(130, 'x'), "", 0, "!Weiter", 0, 0), 1);
    EXPECT_EQ(laidOutCaption, "!Weiter");
    EXPECT_EQ(el(app->messageDialog, app->messageText).storedWidth, 81);
    EXPECT_EQ(dlg(app->messageDialog).height, 209);  // one line break counted at the 67th character
    EXPECT_EQ(dlg(app->messageDialog).top, 196);
    EXPECT_EQ(el(app->messageDialog, app->messageCentre).y, 144);
    EXPECT_EQ(app->getCaptionText(app->messageDialog, app->messageText), std::string(130, 'x'));

    // A wide layout, and a layout wrapped by width (all widths are 0 without a font table).
    app->messageBox("kurz", "Titel", 0, "", 100, 0);
    EXPECT_EQ(dlg(app->messageDialog).height, 120);
    EXPECT_EQ(dlg(app->messageDialog).top, 480);
    EXPECT_EQ(app->getCaptionText(app->messageDialog, 1), "");
    app->messageBox("eins\rzwei\rdrei", "", 0, "", -77, 0);
    EXPECT_EQ(dlg(app->messageDialog).height, 218);  // two lines: rounded(2 x 18.5 x 1.3 + 20) + 150
}

TEST_F(MsgBoxTest, TheSpecialLayoutsWrapByWidth) {
    // Every character of the framework font 100 hundredths wide: 20 of them pass the text width.
    std::string cwi(3072, '\0');
    for (int c = 0; c < 256; ++c)
        cwi[512 + 2 * c] = 100;
    writeFile("data/openzk/f.cwi", cwi);
    ASSERT_TRUE(ui::createFontWidths(dir / "data/openzk/f.cwi", app->settingsFolder, nullptr));
    ui::skin().fonts[2].fontSize = 1;
    ui::skin().fonts[2].fontWidth = 1;
    ui::skin().currentFont = 1;
    app->onFrame = clicking(&FakeApp::messageCentre);
    struct Case {
        int32_t layout;
        int32_t height, top, buttonY;
    };
    const Case cases[] = {
        {-78, 209, 196, 144},  // wrapped like -76, placed like layout 0
        {-77, 194, 406, 129},
        {-76, 154, 453, 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        ASSERT_EQ(app->messageBox("aaaa bbbb cccc dddd eeee ffff", "", 0, "", c.layout, 0), 1);
        // The break goes to the last blank before the character that passed the width.
        EXPECT_EQ(app->getCaptionText(app->messageDialog, app->messageText),
                  "aaaa bbbb cccc\rdddd eeee ffff");
        EXPECT_EQ(dlg(app->messageDialog).height, c.height);
        EXPECT_EQ(dlg(app->messageDialog).top, c.top);
        EXPECT_EQ(el(app->messageDialog, app->messageCentre).y, c.buttonY);
        EXPECT_EQ(ui::skin().currentFont, 1);  // the measuring font is given back
    }
    EXPECT_EQ(dlg(app->messageDialog).storedWidth, 470);
    EXPECT_EQ(el(app->messageDialog, app->messageText).storedX, 205);
    EXPECT_EQ(el(app->messageDialog, app->messageCentre).storedX, 145);

    // A word longer than the line is cut where the search for a blank stopped.
    ASSERT_EQ(app->messageBox(std::string(30, 'x'), "", 0, "", -78, 0), 1);
    EXPECT_EQ(app->getCaptionText(app->messageDialog, app->messageText), "\r" + std::string(29, 'x'));
}

TEST_F(MsgBoxTest, NumberedMessagesFillTheirMarks) {
    app->messages[0].id = 30;
    app->messages[0].kind = 4;
    app->messages[0].title.set("Runde %1");
    app->messages[0].text.set("%1: %2 Abweichungen in %3");
    app->messageCount = 1;
    std::string title, text;
    app->onFrame = [&](FakeApp& f) {
        title = f.getCaptionText(f.messageDialog, 1);
        text = f.getCaptionText(f.messageDialog, f.messageText);
        f.activateElement(f.messageDialog, f.messageLeft);
    };
    EXPECT_EQ(app->showMessageById(30, "7", "2", "Tisch", ""), 6);
    EXPECT_EQ(title, "Runde 7");
    EXPECT_EQ(text, "7: 2 Abweichungen in Tisch");
    // An unknown id gives an empty box of kind 0.
    app->onFrame = clicking(&FakeApp::messageCentre);
    EXPECT_EQ(app->showMessageById(99, "", "", "", ""), 1);
}

TEST_F(MsgBoxTest, InstalledItIsTheProgramsMessageBox) {
    app->install();
    app->onFrame = clicking(&FakeApp::messageLeft);
    EXPECT_EQ(msgbox::messageBox("Karte abwerfen?", "", msgbox::kKindYesNo), msgbox::kYes);
    msgbox::raiseErrorText("ACHTUNG! Liste voll");
    EXPECT_EQ(errorShown(), "ACHTUNG! Liste voll");
    app->uninstall();
    EXPECT_EQ(msgbox::sink(), nullptr);
}

TEST_F(MsgBoxTest, TheErrorAndTextBoxesFitTheirText) {
    app->showErrorBox(std::string(100, 'e'), "Fehler");
    EXPECT_EQ(dlg(app->errorDialog).height, 184);
    EXPECT_EQ(dlg(app->errorDialog).top, 208);
    EXPECT_EQ(el(app->errorDialog, app->errorClose).y, 139);
    EXPECT_EQ(app->getCaptionText(app->errorDialog, 1), "Fehler");
    EXPECT_EQ(app->currentDialog, app->errorDialog);
    click(app->errorDialog, app->errorClose);
    EXPECT_FALSE(dlg(app->errorDialog).shown);

    const int32_t d = app->createDialog(0, 0, 300, 200, 1, "Meldung", 1, 0, "", 1);
    const int32_t text = app->addLabel(ekLabel, 10, 10, "");
    const int32_t ok = app->addLabel(ekButton, 10, 100, "OK");
    app->showTextBox(d, text, std::string(50, 'a') + "\r" + std::string(10, 'b'), 0);
    EXPECT_EQ(dlg(d).height, 152);
    EXPECT_EQ(dlg(d).top, 447);
    EXPECT_EQ(el(d, text).y, 18);
    EXPECT_EQ(el(d, ok).y, 99);
    EXPECT_TRUE(dlg(d).shown);
}

// The games' internal errors go to errors.txt, whoever shows their box.
TEST_F(MsgBoxTest, AnInternalErrorOfAGameIsKeptInTheLog) {
    msgbox::raiseErrorText("getdif.outofrange error");
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_EQ(logLines[0], "getdif.outofrange error");
}

}  // namespace
