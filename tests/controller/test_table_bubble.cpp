// The table's bubble on the screen: the announcement's place, pop-in scale and sway, what is
// drawn for a spin, an announcement and an idle bubble, and that the announcement's box holds its
// text in the program's own fonts.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "controller/panels/tablebubble.h"
#include "core/base/appseam.h"
#include "core/table/tableview_labels.h"
#include "framework/draw_fixture.h"
#include "platform/clock.h"

namespace {

TEST(TableBubble, AnnouncementPopsInAndSways) {
    const struct {
        const char* what;
        float alpha;
        bool tutorial;
        float angle;
        float y, scale, textScale;
    } cases[] = {
        {"hidden: no size, full sway", 0, false, 90, 465, 0, 0},
        {"shown, table turned 90 degrees", 1, false, 90, 463, 2, 3.5f},
        {"shown, table turned back", 1, false, -90, 427, 2, 3.5f},
        {"half popped in under the tutorial", 0.5f, true, 0, 420, 1, 1.75f},
        {"alpha above 1 counts as 1", 2, false, 0, 445, 2, 3.5f},
    };
    for (const auto& k : cases) {
        const tableview::AnnouncementLayout l = tableview::announcementLayout(k.alpha, k.tutorial, k.angle);
        EXPECT_FLOAT_EQ(l.x, 430) << k.what;
        EXPECT_NEAR(l.y, k.y, 1e-3) << k.what;
        EXPECT_FLOAT_EQ(l.scale, k.scale) << k.what;
        EXPECT_FLOAT_EQ(l.textScale, k.textScale) << k.what;
    }
}

class TableBubbleDraw : public drawtest::DrawTest {
protected:
    platform::FakeClock clock{10000};
    platform::Clock* previousClock = nullptr;
    void SetUp() override {
        DrawTest::SetUp();
        previousClock = platform::setClock(&clock);
        gameMode = 1;
    }
    void TearDown() override {
        tableview::globalBubble = {};
        gameMode = 0;
        platform::setClock(previousClock);
        DrawTest::TearDown();
    }
};

TEST_F(TableBubbleDraw, BoxForASpinSectorAndForAShownAnnouncement) {
    const struct {
        const char* what;
        int32_t state, kind, sector;
        const char* text;
        int boxes;
    } cases[] = {
        {"idle", tableview::kBubbleIdle, 0, -1, "", 0},
        {"spin shown", tableview::kBubbleShown, tableview::kBubbleSpin, 3, "", 1},
        {"announcement waiting", tableview::kBubbleWaiting, tableview::kBubbleAnnouncement, -1, "Aussetzen!",
         0},
        {"announcement shown", tableview::kBubbleShown, tableview::kBubbleAnnouncement, -1, "Aussetzen!", 1},
    };
    for (const auto& k : cases) {
        tableview::TGlobalBubble b;
        b.state = k.state;
        b.kind = k.kind;
        b.sector = k.sector;
        b.text = k.text;
        b.start = 9000;
        b.wait = 45, b.show = 1425, b.fade = 65;
        tableview::globalBubble = b;
        rec->clear();
        tableview::drawTableBubble(*app, false);
        EXPECT_EQ(rec->count("PushMatrix"), k.boxes) << k.what;
    }
}

// Where a drawing lands on the screen, in virtual units (the element plane: 639 to a scene unit,
// its origin at the scene point (-0.635, 0.445) at depth 1.5, where boxes and texts are drawn).
struct Extent {
    double left = std::numeric_limits<double>::max(), top = left;
    double right = -left, bottom = -left;
    bool empty() const { return left > right; }
    void add(const std::array<double, 3>& eye) {
        const double x = (eye[0] + 0.635) * 639, y = (0.445 - eye[1]) * 639;
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
    }
};

TEST_F(TableBubbleDraw, TheAnnouncementsBoxHoldsItsWholeText) {
    // The program's skin: its fonts' sizes and character widths; the glyphs drawn with texture ids
    // of the test's own, so the box's drawing and the text's can be told apart.
    ui::resetSkin();
    ASSERT_TRUE(ui::loadSkinConfig(drawtest::sourceDir() + "/data/openzk/config.txt", nullptr));
    ASSERT_TRUE(ui::createFontWidths(drawtest::sourceDir() + "/data/openzk/f.cwi", dir.path(), nullptr));
    for (int f = 0; f < 4; ++f)
        ui::skin().fonts[f].fontTexture = 100 + f;
    struct Case {
        const char* text;
        uint32_t shownSince;  // ms: the pop-in takes the first 45
    } cases[] = {{"Aussetzen!", 1000},       {"Richtungswechsel!", 1000}, {"Zwei ziehen!", 1000},
                 {"Joker!", 1000},           {"Richtungswechsel!", 18},   {"Aussetzen!", 5}};
    for (const Case& k : cases) {
        const char* text = k.text;
        tableview::TGlobalBubble b;
        b.state = tableview::kBubbleShown;
        b.kind = tableview::kBubbleAnnouncement;
        b.text = text;
        b.start = clock.ticks() - k.shownSince;
        b.wait = 45, b.show = 1425, b.fade = 65;
        tableview::globalBubble = b;
        rec->clear();
        tableview::drawTableBubble(*app, false);
        Extent box, glyphs;
        double bound = 0;
        bool inside = false;
        for (const gl::Call& c : rec->calls) {
            if (c.name == "BindTexture") bound = c.args[1];
            if (c.name == "Begin") inside = true;
            if (c.name == "End") inside = false;
            if (!inside || c.name.rfind("Vertex", 0) != 0) continue;
            (bound >= 100 && bound < 104 ? glyphs : box).add(c.eye);
        }
        ASSERT_FALSE(glyphs.empty()) << text;
        ASSERT_FALSE(box.empty()) << text;
        EXPECT_LT(box.left, glyphs.left) << text;
        EXPECT_GT(box.right, glyphs.right) << text;
        EXPECT_LT(box.top, glyphs.top) << text;
        EXPECT_GT(box.bottom, glyphs.bottom) << text;
        // Fitted: a rim around the text, not a panel the text is lost in.
        EXPECT_LT(box.right - box.left, 1.5 * (glyphs.right - glyphs.left) + 20) << text;
        EXPECT_LT(box.bottom - box.top, 2.5 * (glyphs.bottom - glyphs.top) + 10) << text;
    }
}

}  // namespace
