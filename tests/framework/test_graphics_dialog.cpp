// The graphics/sound dialog as the renderer draws it after the start-up, on each of its pages and
// at both window shapes: each page shows its own elements only, frames lie apart or inside each
// other, every label stands on the line of its list, and every list shows its choice.
#include <algorithm>
#include <map>

#include "draw_fixture.h"

namespace {

struct Drawn {
    int32_t e, x, y;
};

struct Box {
    double x0, y0, x1, y1;
};

class GraphicsDialogTest : public drawtest::AppDrawTest {
protected:
    std::vector<Drawn> drawn;
    int32_t gd = 0;

    void SetUp() override {
        AppDrawTest::SetUp();
        ws.modes = {{1920, 1080, 32}, {1280, 720, 32}};
        make();
        gd = app->di_ozkgrafik;
        app->drawParts.drawElement = [this](int32_t d, int32_t e, int32_t x, int32_t y, float) {
            if (d == gd) drawn.push_back({e, x, y});
        };
        app->loadFrameworkTextures(app->appopt.skinFolder);
        app->closeDialog(app->settingsDialog);
        app->diags.dialogs[app->settingsDialog].shown = 0;
        // The start-up's fit, for the window shape of the case.
        app->fitDialogsToAspect(1, -1, 0);
    }
    void shape(bool wide) {
        app->aspect169 = wide ? 1 : 0;
        app->screenAspect = wide ? 16.0 / 9.0 : 4.0 / 3.0;
        app->refitDialogs();
    }
    void showPage(int page) {
        if (page == 1)
            app->showGraphicsPage();
        else
            app->showSoundPage();
        app->updateFades();
        clock.advance(400);
        app->updateFades();
        drawn.clear();
        app->drawDialogs(0);
    }
    const TOZKElement& el(int32_t e) { return app->diags.dialogs[gd].elements[e]; }
    bool isDrawn(int32_t e) const {
        return std::any_of(drawn.begin(), drawn.end(), [e](const Drawn& x) { return x.e == e; });
    }
    // The box a frame or a tab page draws (the frame's below its caption).
    Box boxOf(const Drawn& x) {
        const TOZKElement& f = el(x.e);
        if (f.kind == ekTabPage) return {double(x.x), x.y - 20.0, double(x.x + f.width), x.y + f.height + 12.0};
        return {double(x.x), x.y + 20.0, double(x.x + f.width), x.y + 20.0 + f.height - 13};
    }
};

TEST_F(GraphicsDialogTest, EachPageShowsItsOwnElementsOnFramesThatDoNotOverlapWithLabelsOnTheirLists) {
    const auto& o = app->opt;
    // The screen mode: its frame, the two options and the two lists with their parts.
    const int32_t modeFrame = o.gWindow - 1;
    std::vector<int32_t> screenMode = {modeFrame, o.gWindow, o.gFullScreen};
    for (int32_t list : {o.gWindowList, o.gFullList})
        for (int32_t e = list; e <= list + 4; ++e)
            screenMode.push_back(e);
    struct Case {
        const char* name;
        bool wide;
        int page;
    } cases[] = {{"graphics, 4:3", false, 1}, {"sound, 4:3", false, 2}, {"graphics, 16:9", true, 1},
                 {"sound, 16:9", true, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shape(c.wide);
        showPage(c.page);
        ASSERT_FALSE(drawn.empty());
        // 1. The screen mode belongs to the graphics page (its slider never shows).
        for (int32_t e : screenMode) {
            const bool slider = el(e).kind == ekSlider;
            EXPECT_EQ(isDrawn(e), c.page == 1 && !slider) << "element " << e << " " << app->getCaptionText(gd, e);
        }
        std::map<int32_t, Drawn> at;
        for (const Drawn& x : drawn)
            at[x.e] = x;
        for (const Drawn& x : drawn) {
            const TOZKElement& e = el(x.e);
            // 2. No slider, and a list's text only with its list.
            EXPECT_NE(e.kind, ekSlider) << x.e;
            if (e.kind == ekText && e.owner != 0 && el(e.owner).kind == ekHorList) {
                EXPECT_TRUE(at.count(e.owner)) << "the text of list " << e.owner << " floats without it";
                // 3. Every list shows its choice.
                EXPECT_FALSE(app->getListEntry(gd, e.owner, el(e.owner).TopIndex).empty())
                    << "list " << e.owner << " shows nothing";
            }
        }
        // 4. Frames and tab pages lie apart or one inside the other.
        std::vector<Box> boxes;
        for (const Drawn& x : drawn)
            if (el(x.e).kind == ekFrame || el(x.e).kind == ekTabPage) boxes.push_back(boxOf(x));
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                const Box& a = boxes[i];
                const Box& b = boxes[j];
                const bool apart = a.x1 <= b.x0 || b.x1 <= a.x0 || a.y1 <= b.y0 || b.y1 <= a.y0;
                const bool aInB = a.x0 >= b.x0 && a.x1 <= b.x1 && a.y0 >= b.y0 && a.y1 <= b.y1;
                const bool bInA = b.x0 >= a.x0 && b.x1 <= a.x1 && b.y0 >= a.y0 && b.y1 <= a.y1;
                EXPECT_TRUE(apart || aInB || bInA) << "boxes " << i << " and " << j << " overlap";
            }
        // 5. A list's arrows flank its box (the box spans y - 1 to y + 24).
        for (const Drawn& x : drawn) {
            if (el(x.e).kind != ekHorList) continue;
            for (int k = 1; k <= el(x.e).linkCount; ++k) {
                const int32_t a = el(x.e).links[k];
                if (el(a).kind != ekArrow || !at.count(a)) continue;
                const double middle = at[a].y + el(a).height / 2.0;
                EXPECT_TRUE(middle >= x.y - 1 && middle <= x.y + 24)
                    << "an arrow of list " << app->getCaptionText(gd, x.e) << " stands off its line";
            }
        }
        // 6. A label in front of a list stands on the list's line (a label's line is drawn 8
        // below its place, a list's text 1 above the list).
        for (const Drawn& x : drawn) {
            if (el(x.e).kind != ekLabel || x.e == 1) continue;
            const Drawn* list = nullptr;
            for (const Drawn& y : drawn)
                if (el(y.e).kind == ekHorList && y.x > x.x && std::abs(y.y - x.y) < 30 &&
                    (!list || std::abs(y.y - x.y) < std::abs(list->y - x.y)))
                    list = &y;
            ASSERT_NE(list, nullptr) << "label " << app->getCaptionText(gd, x.e) << " has no list";
            EXPECT_NEAR(x.y + 8, list->y - 1, 4) << app->getCaptionText(gd, x.e);
        }
    }
}

}  // namespace
