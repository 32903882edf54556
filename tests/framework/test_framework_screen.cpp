// The framework's own dialogs and a dialog with every element kind on the real OpenGL library
// (Mesa under Xvfb), drawn by the renderer with the program's own skin: pixel probes check that
// each window's edges lie where its dialog record places it and that its texts are there as
// lines of separate glyphs. With ZZ_SCREENSHOTS set the screens are kept for looking at.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "screen_fixture.h"

namespace {

using screentest::Screen;

class FrameworkScreen : public screentest::ScreenTest {
protected:
    void SetUp() override {
        screentest::ScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ui::ui_CreateFonts(*app);
        ui::ui_CreateSurfaces(*app);
    }
    // The start-up's aspect fit, which gives every element its wrap width (labels break their
    // lines at it), run once the test's dialogs are built, as the program runs it once its own are.
    void fitAsAtStartUp() { app->fitDialogsToAspect(1, -1, 0); }
    // Runs the fades out and draws.
    Screen settled() {
        for (int i = 0; i < 3; ++i) {
            app->updateFades();
            clock.advance(400);
        }
        app->updateFades();
        return drawn();
    }
    // The window of dialog d: its left, top and right edges are where its record says (within 3
    // pixels), and the screen beyond them is dark. Window quads take their sizes in units a
    // hundredth larger than those they are placed in (1/497 against 1/502 of a scene unit).
    void expectWindowEdges(const Screen& s, int32_t d) {
        const TOZKDialog& D = app->diags.dialogs[d];
        const int left = s.px(D.x), top = s.py(D.top), right = s.px(D.x + D.width * 502.0 / 497);
        const int midY = s.py(D.top + D.height / 2.0), midX = s.px(D.x + D.width / 2.0);
        const int bandY = s.py(D.top + 8);  // the title band: no element reaches over it
        EXPECT_NEAR(s.edge(left - 12, midY, 1, 0, 24), left, 3) << "left edge of "
                                                                << "dialog " << d;
        EXPECT_NEAR(s.edge(midX, top - 12, 0, 1, 24), top, 3) << "top edge of "
                                                              << "dialog " << d;
        EXPECT_NEAR(s.edge(right + 12, bandY, -1, 0, 24), right, 3) << "right edge of "
                                                                    << "dialog " << d;
    }
    // Text over element e of dialog d: its rectangle, at least 30 high (a label's height is its
    // line count), reaching 10 below it (label lines start lower), or only the middle half of a
    // button's face (its rim stays out).
    void expectElementText(const Screen& s, const char* what, int32_t d, int32_t e, int words) {
        const TOZKDialog& D = app->diags.dialogs[d];
        const TOZKElement& el = D.elements[e];
        const double x = D.x + el.x, y = D.top + el.y, w = el.width > 0 ? el.width : 400;
        if (el.kind == ekButton)
            expectText(s, what, x, y + el.height / 4.0, x + w, y + el.height * 3 / 4.0, words);
        else
            expectText(s, what, x, y, x + w, y + std::max(el.height, 30) + 10, words);
    }
    // Text in the virtual band: bright columns in at least `words` runs, and at least three
    // columns a word.
    void expectText(const Screen& s, const char* what, double x0, double y0, double x1, double y1,
                    int words) {
        const Screen::Ink k = s.ink(x0, y0, x1, y1);
        EXPECT_GE(k.runs, words) << what;
        EXPECT_GE(k.columns, 3 * words) << what;
    }
};

TEST_F(FrameworkScreen, TheErrorBoxShowsItsTitleTextAndButton) {
    fitAsAtStartUp();
    app->showErrorBox("Die Datei spielstand.sav ist beschädigt.", "Fehler beim Laden");
    const int32_t d = app->errorDialog;
    const Screen s = settled();
    screentest::keepScreenshot(s, "error_box");
    expectWindowEdges(s, d);
    expectElementText(s, "error text", d, app->errorText, 5);
    // The title on the window's bright title band.
    const TOZKDialog& D = app->diags.dialogs[d];
    expectText(s, "title", D.x + 10, D.top + 8, D.x + D.width - 10, D.top + 18, 3);
    expectElementText(s, "OK button", d, app->errorClose, 1);
}

TEST_F(FrameworkScreen, TheMessageBoxShowsItsTextAndButtonsWhileItWaits) {
    app->addMessageButtons();
    fitAsAtStartUp();
    Screen s;
    bool framed = false;
    app->frame = [&] {
        if (framed) return;
        framed = true;
        s = settled();
        app->closeDialog(app->messageDialog);
    };
    app->messageBox("Wollen Sie wirklich ein neues Spiel beginnen?", "Neues Spiel", 0, "Weiter", 0, 0);
    ASSERT_TRUE(framed);
    screentest::keepScreenshot(s, "message_box");
    const int32_t d = app->messageDialog;
    expectWindowEdges(s, d);
    expectElementText(s, "message text", d, app->messageText, 7);
    expectElementText(s, "button caption", d, app->messageCentre, 1);
}

TEST_F(FrameworkScreen, TooltipsShowTheirTexts) {
    const int32_t d = app->createDialog(100, 250, 600, 300, 0, "#tips", 0, 0, "", 1);
    app->setCurrentDialog(d);
    const int32_t b = app->createElement(ekButton, 200, 150, "Hilfe", 140, 34, 0, 1);
    app->setSecondTextWithSlot(d, b, "Zeigt die Spielregeln", 1);
    fitAsAtStartUp();
    app->showDialog(d);
    // The pointer rests on the button long enough for its tooltip, and the tooltip panel follows
    // the pointer too.
    app->tooltipSwitch = 1;
    app->mouseOverElement(d, b);
    app->element(d, b)->mouseState = 1;
    // The renderer starts the hover clock in the frame after the one that found the hover; a
    // second and a half later the tooltip shows.
    drawn();
    clock.advance(20);
    drawn();
    clock.advance(1600);
    drawn();
    const Screen s = settled();
    screentest::keepScreenshot(s, "tooltips");
    const TOZKDialog& T = app->diags.dialogs[app->tooltipPanel];
    expectText(s, "tooltip panel text", T.x, T.top, T.x + 400, T.top + 40, 3);
    // The hover tooltip lies on a plate beside the button.
    const TOZKDialog& D = app->diags.dialogs[d];
    const TOZKElement& el = D.elements[b];
    expectText(s, "hover tooltip", D.x + el.x - 250, D.top + el.y + 10, D.x + el.x + 250, D.top + el.y + 50,
               3);
}

// Running text in a table of one column (the help browser's chapters, wrapped to the table's
// width): under its heading each line stands on its own row, reaching across the table.
TEST_F(FrameworkScreen, ATextTableShowsEachLineAcrossItsWidth) {
    const int32_t d = app->createDialog(25, 10, 747, 580, 1, "Hilfe", 1, 0, "", 1);
    app->setCurrentDialog(d);
    const int32_t t = app->createElement(ekLongList, 62, 240, "highlight", 623, 250, 1, 1);
    app->_addstring(t, "^  Das Spiel: Ziel des Spiels", 0);
    // Lines of whole words as the help wraps them: measured in font 1 against the table's width.
    ui::skin().currentFont = 1;
    std::string line;
    while (app->getTextWidth(line + "Karten legen und ziehen, ", false) * 11.5 / 0.82 + 10 < 623 - 40 - 42)
        line += "Karten legen und ziehen, ";
    const int rows = 5;
    for (int r = 0; r < rows; ++r)
        app->_addstring(t, " " + line, 0);
    app->_addstring(t, " ", 0);
    fitAsAtStartUp();
    app->showDialog(d);
    const Screen s = settled();
    screentest::keepScreenshot(s, "text_table");
    const TOZKDialog& D = app->diags.dialogs[d];
    const TOZKElement& el = D.elements[t];
    const double left = D.x + el.x, top = D.top + el.y;
    for (int r = 1; r <= rows; ++r) {
        const double y = top + std::round((r * 24 - 19) * 0.88);
        const std::string row = "row " + std::to_string(r);
        expectText(s, (row + ", its start").c_str(), left, y, left + el.width * 0.25, y + 16, 3);
        expectText(s, (row + ", its right half").c_str(), left + el.width * 0.5, y, left + el.width, y + 16, 3);
        EXPECT_EQ(s.ink(left + el.width + 6, y, left + el.width + 60, y + 16).columns, 0)
            << row << " stays inside the table";
    }
}

TEST_F(FrameworkScreen, TheOptionsDialogDrawsItsPages) {
    const int32_t d = app->settingsDialog;
    fitAsAtStartUp();
    app->showDialog(d);
    const Screen s = settled();
    screentest::keepScreenshot(s, "options");
    expectWindowEdges(s, d);
}

TEST_F(FrameworkScreen, EveryElementKindDrawsInOneDialog) {
    const int32_t d = app->createDialog(30, 30, 747, 547, 1, "Alle Elemente", 1, 0, "", 1);
    app->setCurrentDialog(d);
    app->createElement(ekTabPage, 20, 40, "Erste/Zweite", 360, 230, 2, 1);
    const int32_t button = app->createElement(ekButton, 40, 90, "Weiter", 140, 34, 0, 1);
    app->createElement(ekCheckBox, 200, 95, "Ton an", -1, -1, 0, 1);
    const int32_t label = app->createElement(ekLabel, 40, 150, "Beschriftung einer Zeile", 300, 25, 0, 1);
    app->addTextElement(ekText, 40, 190, 200, 25, 0, "Menütext");
    const int32_t edit = app->createElement(ekEdit, 40, 230, "Eingabe", 200, 22, 0, 1);
    app->element(d, edit)->storedWidth = 200;
    app->createElement(ekFrame, 400, 40, "Rahmen", 360, 230, 0, 1);
    const int32_t list = app->createElement(ekList, 420, 70, "", 280, 150, 0, 1);
    // The rows' first words are equally long, so the gap between the words lies in the same
    // columns in every row and the band shows two words.
    for (const char* e : {"Eintrag eins", "Eintrag zwei", "Eintrag drei", "Eintrag vier"})
        app->_addstring(list, e, 0);
    const int32_t table = app->createElement(ekLongList, 20, 300, "Tabelle", 360, 150, 0, 1);
    for (const char* e : {"Anna", "Bernd", "Clara", "Dieter", "Emil", "Frieda", "Gustav"})
        app->_addstring(table, e, 0);
    const int32_t hor = app->createElement(ekHorList, 420, 380, "HorList", 250, 24, 0, 1);
    for (const char* e : {"Langsam", "Mittel", "Schnell"})
        app->_addstring(hor, e, 0);
    app->setTopIndex(d, hor, 2);
    app->setCaption(d, hor, "Mittel", 0);
    fitAsAtStartUp();
    app->showDialog(d);
    const Screen s = settled();
    screentest::keepScreenshot(s, "every_element");
    expectWindowEdges(s, d);
    expectElementText(s, "button caption", d, button, 1);
    expectElementText(s, "label", d, label, 3);
    expectElementText(s, "table rows", d, table, 1);  // one column of names
    expectElementText(s, "list rows", d, list, 2);
    expectElementText(s, "horizontal list's entry", d, hor, 1);
}

}  // namespace

// A picture without an alpha channel is drawn at full alpha without blending: it shows exactly as
// the same picture with an opaque alpha channel drawn blended, over a busy background, as a
// window-filling backdrop and as a small quad.
TEST_F(FrameworkScreen, APictureWithoutAlphaLooksTheSameDrawnWithoutBlending) {
    auto& g = gl::t();
    // A picture of many colours (a few primes keep neighbouring texels apart) and the busy
    // background, each as RGB and as RGBA with full alpha.
    constexpr int kSize = 37;
    std::vector<uint8_t> rgb, rgba, noise;
    for (int i = 0; i < kSize * kSize; ++i) {
        const uint8_t c[3] = {static_cast<uint8_t>(i * 7), static_cast<uint8_t>(i * 13 + 50),
                              static_cast<uint8_t>(255 - i * 3)};
        rgb.insert(rgb.end(), c, c + 3);
        rgba.insert(rgba.end(), c, c + 3);
        rgba.push_back(255);
        noise.insert(noise.end(), {static_cast<uint8_t>(i * 31), static_cast<uint8_t>(i * 17), static_cast<uint8_t>(i),
                                   static_cast<uint8_t>(i * 5)});
    }
    auto texture = [&](GLenum format, const std::vector<uint8_t>& data) {
        GLuint id = 0;
        while (id < 40) g.GenTextures(1, &id);
        g.BindTexture(GL_TEXTURE_2D, id);
        g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        g.TexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), kSize, kSize, 0, format, GL_UNSIGNED_BYTE,
                     data.data());
        return static_cast<int32_t>(id);
    };
    const int32_t opaque = texture(GL_RGB, rgb), blended = texture(GL_RGBA, rgba),
                  background = texture(GL_RGBA, noise);
    auto draw = [&](int32_t picture) {  // picture 0: none
        g.ClearColor(0.2f, 0.6f, 0.3f, 1);
        g.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        g.Disable(GL_DEPTH_TEST);
        app->drawSprite(background, 0, 0, 808, 608, 0, false, -8, 0.7f, 0, 1, 1, 1, 1);
        if (picture != 0) app->drawSprite(picture, -4, 0, 816, 608, 0, false, 0, 1, 0, 1, 1, 1, 1);
        app->drawSprite(background, 100, 100, 300, 200, 0, false, -8, 0.6f, 0, 1, 1, 1, 1);
        if (picture != 0) app->drawSprite(picture, 150, 120, 61, 43, 0, false, 0, 1, 0, 1, 1, 1, 1);
        g.Enable(GL_DEPTH_TEST);
        return screentest::readScreen(800, 600);
    };
    const Screen reference = draw(blended), unblended = draw(opaque);
    screentest::keepScreenshot(unblended, "opaque_picture");
    size_t differing = 0;
    for (size_t i = 0; i < reference.rgb.size(); ++i)
        differing += reference.rgb[i] != unblended.rgb[i];
    EXPECT_EQ(differing, 0u);
    // The picture is there: without it most of the window looks otherwise.
    const Screen without = draw(0);
    size_t covered = 0;
    for (size_t i = 0; i < reference.rgb.size(); ++i)
        covered += reference.rgb[i] != without.rgb[i];
    EXPECT_GT(covered, reference.rgb.size() / 2);
}
