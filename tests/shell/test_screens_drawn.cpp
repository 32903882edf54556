// The option and information screens as the renderer draws them after the program's start, in
// German and in English, in a 4:3 and in a 16:9 window: every text they show is a real one (no
// element's working name), stands inside its dialog, and a button's caption inside its button;
// every element stands inside its dialog, and the dialog on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/base/gameid.h"
#include "drawn_lines.h"
#include "framework/draw_elements.h"
#include "framework/ui.h"
#include "menu_fixture.h"
#include "platform/glrecorder.h"
#include "shell/Unit1.h"
#include "shell/highscoreview.h"
#include "shell/rulescommands.h"
#include "shell/tutorialmenu.h"
#include "support/programs.h"
#include "text_only_painter.h"

namespace {

using drawelements::TTextCall;

struct Placed {
    int32_t e, x, y;
};

class ScreensTest : public menutest::ShellTest {
protected:
    std::vector<DrawnLine> lines;
    std::vector<Placed> placed;
    int32_t target = 0;

    void start(const std::string& language, bool wide) {
        ui::resetSkin();
        const std::string skin = testsupport::sourceDir() + "/data/openzk/";
        ASSERT_TRUE(ui::loadSkinConfig(skin + "config.txt", nullptr));
        ASSERT_TRUE(ui::createFontWidths(skin + "f.cwi", dir / "settings", nullptr));
        startAsTheProgram(language);
        // The glyphs go to the recording table: any texture ids will do.
        for (int f = 0; f < ui::kConfiguredFonts; ++f)
            ui::skin().fonts[f].fontTexture = 10 + f;
        app->texFont = 20;
        app->clientWidth = wide ? 1280 : 640, app->clientHeight = wide ? 720 : 480;
        app->aspect = wide ? 16.0 / 9.0 : 4.0 / 3.0;
        app->aspect169 = wide ? 1 : 0;
        app->screenAspect = app->aspect;
        app->refitDialogs();
        app->drawParts.drawElement = [this](int32_t d, int32_t e, int32_t x, int32_t y, float alpha) {
            if (d != target) return;
            placed.push_back({e, x, y});
            // Marquee rows (the credits, mode 9) turn in their own plane and are left out.
            LinePainter painter(*app, rec, e, lines, {9, 11});
            const TOZKDialog& dl = *app->dialog(d);
            drawelements::TElementPlace place{
                d, e, static_cast<float>(x), static_cast<float>(y), alpha, x - dl.x - app->element(d, e)->x};
            drawelements::drawElement(*app, painter, place);
        };
    }
    void TearDown() override {
        ui::resetSkin();
        ShellTest::TearDown();
    }
    // Draws dialog d as it stands, its fades run out.
    void drawScreen(int32_t d) {
        target = d;
        for (int i = 0; i < 2; ++i) {
            app->updateFades();
            clock.advance(400);
            app->updateFades();
            lines.clear();
            placed.clear();
            app->drawDialogs(0);  // twice: a list names its choice for the elements drawn after it
        }
    }
    std::string name(int32_t e) { return app->getCaptionText(target, e); }

    // Every choice list of every game's rules dialog shows one of its entries (a list whose
    // standard entry is looked up by its German words stays empty in English).
    void expectEveryRulesListChosen() {
        int32_t listsSeen = 0;
        for (int32_t game = 0; game < gameid::kGameCount; ++game) {
            const int32_t d = catalog::dia_regeln[game];
            ASSERT_TRUE(app->isDialog(d)) << "game " << game;
            const TOZKDialog& dl = *app->dialog(d);
            for (int32_t e = 1; e <= dl.count; ++e) {
                const TOZKElement& list = dl.elements[e];
                // The hidden gender lists give way to the player's picture.
                if (list.kind != ekHorList || !list.visible) continue;
                ++listsSeen;
                EXPECT_TRUE(list.TopIndex >= 1 && list.TopIndex <= list.Stringscount)
                    << dl.name.str() << " (game " << game << ") list " << e << " shows entry " << list.TopIndex
                    << " of " << list.Stringscount << ", its first \"" << app->getListEntry(d, e, 1) << "\"";
            }
        }
        EXPECT_GE(listsSeen, 2 * gameid::kGameCount) << "the rules dialogs' lists are built";
    }

    // The checks every screen passes.
    void check(const std::string& screen) {
        SCOPED_TRACE(screen);
        const TOZKDialog& dl = *app->dialog(target);
        ASSERT_FALSE(placed.empty()) << "nothing drawn";
        ASSERT_FALSE(lines.empty()) << "no text drawn";
        EXPECT_GE(dl.top, 0);
        EXPECT_LE(dl.top + dl.height, 607) << "the dialog reaches below the screen";
        EXPECT_GE(dl.x, 0);
        EXPECT_LE(dl.x + dl.width, 807);
        const double left = dl.x - 2, right = dl.x + dl.width + 2;
        for (const Placed& p : placed) {
            const TOZKElement& el = *app->element(target, p.e);
            // Labels and the title are as wide as their lines; the lines are checked below.
            if (el.kind == ekLabel || p.e == 1) continue;
            EXPECT_GE(p.x, left) << "element " << p.e << " " << name(p.e);
            EXPECT_LE(p.x + el.width, right) << "element " << p.e << " " << name(p.e);
            EXPECT_GE(p.y, dl.top - 2) << "element " << p.e << " " << name(p.e);
            EXPECT_LE(p.y + el.height, dl.top + dl.height + 2) << "element " << p.e << " " << name(p.e);
        }
        // Every choice list names its choice (a framed picture list shows its picture alone).
        for (const Placed& p : placed) {
            const TOZKElement& el = *app->element(target, p.e);
            if (el.kind != ekText || el.owner == 0 || app->element(target, el.owner)->kind != ekHorList)
                continue;
            if (app->element(target, el.owner)->value < 0) continue;
            const bool named =
                std::any_of(lines.begin(), lines.end(), [&](const DrawnLine& l) { return l.e == p.e; });
            EXPECT_TRUE(named) << "list " << el.owner << " shows no choice";
        }
        static const char* const kWorkingNames[] = {
            "HorList", "HorList2", "HorList3", "ListText", "LeftRight", "Left",    "Right",
            "Up",      "Down",     "UpDown",   "Liste x",  "Liste 1",   "Liste 2", "Liste 3"};
        for (const DrawnLine& l : lines) {
            for (const char* w : kWorkingNames)
                EXPECT_NE(l.text, w) << "element " << l.e << " shows its working name";
            EXPECT_GE(l.x0, left) << "\"" << l.text << "\" of element " << l.e;
            EXPECT_LE(l.x1, right) << "\"" << l.text << "\" of element " << l.e;
            const TOZKElement& el = *app->element(target, l.e);
            const bool button =
                el.kind == ekButton || (el.kind == ekText && el.owner == 0 && el.height >= 30);
            if (!button) continue;
            for (const Placed& p : placed) {
                if (p.e != l.e) continue;
                EXPECT_GE(l.x0, p.x - 1) << "\"" << l.text << "\" sticks out of its button";
                EXPECT_LE(l.x1, p.x + el.width + 1) << "\"" << l.text << "\" sticks out of its button";
            }
        }
    }
};

TEST_F(ScreensTest, EveryTextIsARealOneInsideItsDialogAndButton) {
    struct Shape {
        const char* language;
        bool wide;
    } shapes[] = {{"de", false}, {"en", false}, {"de", true}, {"en", true}};
    for (const Shape& s : shapes) {
        SCOPED_TRACE(std::string(s.language) + (s.wide ? ", 16:9" : ", 4:3"));
        start(s.language, s.wide);
        ASSERT_NE(catalog::dia_regeln[0], 0);
        // The first start has nothing saved: the rules dialogs show their standard entries.
        expectEveryRulesListChosen();
        // The single game's dialog, each page, before and after a click on the rounds arrow.
        const int32_t rules = catalog::dia_regeln[0];
        const rulesdialogs::TabElements& t = rulesdialogs::tabs[0];
        Unit1::CallEinzelspielDialog(*app);
        for (int round = 0; round < 2; ++round) {
            for (int32_t tab : {t.tabGeneral, t.tabRules, t.tabPlayers}) {
                ASSERT_TRUE(rulescommands::onRulesDialog(*app, rules, tab));
                drawScreen(rules);
                check("rules page " + name(tab) + (round ? " after a click" : ""));
            }
            ASSERT_TRUE(rulescommands::onRulesDialog(*app, rules, t.tabGeneral));
            const int32_t arrow = rulesdialogs::zz.rounds + 1;
            app->activateElement(rules, arrow);
            ASSERT_TRUE(rulescommands::onRulesDialog(*app, rules, arrow));
        }
        app->closeDialog(rules);
        // The options, the quick start, the highscores, the credits, the help, the tutorial menu.
        const std::vector<std::pair<std::string, std::function<int32_t()>>> screens = {
            {"Anzeige",
             [&] {
                 app->showDialog(catalog::di_anzeige);
                 return catalog::di_anzeige;
             }},
            {"Grafik",
             [&] {
                 app->showGraphicsPage();
                 return app->di_ozkgrafik;
             }},
            {"Sound",
             [&] {
                 app->showSoundPage();
                 return app->di_ozkgrafik;
             }},
            {"quick start",
             [&] {
                 app->showDialog(catalog::di_neuesspiel2);
                 return catalog::di_neuesspiel2;
             }},
            {"highscores",
             [&] {
                 Unit1::buildhighscore(*app, 1);
                 app->showDialog(catalog::highscoreView.dialog);
                 return catalog::highscoreView.dialog;
             }},
            {"credits",
             [&] {
                 app->showDialog(catalog::di_credits);
                 return catalog::di_credits;
             }},
            {"help",
             [&] {
                 app->showDialog(Unit1::di_hilfe);
                 return Unit1::di_hilfe;
             }},
            {"tutorial menu",
             [&] {
                 EXPECT_TRUE(tutorialmenu::openMenu(*app));
                 return catalog::di_tutorialmenue;
             }},
        };
        for (const auto& [screen, open] : screens) {
            const int32_t d = open();
            drawScreen(d);
            check(screen);
            app->closeDialog(d);
        }
    }
}

}  // namespace
