// The table's bubble on the screen: the announcement's place, pop-in scale and sway, and what is
// drawn for a spin, an announcement and an idle bubble.
#include <gtest/gtest.h>

#include "controller/tablebubble.h"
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

}  // namespace
