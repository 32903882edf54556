// The seats' portraits: which faces are blended for a mood, the darkening quad, the avatar a seat
// outside 1..9 falls back to, and when no portrait is drawn at all.
#include <gtest/gtest.h>

#include "controller/central.h"
#include "controller/panels/seatlabels.h"
#include "controller/panels/seatportraits.h"
#include "core/base/appseam.h"
#include "core/table/tableview_labels.h"
#include "core/table/tableview_portraits.h"
#include "framework/draw_fixture.h"
#include "platform/clock.h"

namespace {

int32_t tutorialStep = 0;

class SeatPortraits : public drawtest::DrawTest {
protected:
    platform::FakeClock clock{5000};
    platform::Clock* previousClock = nullptr;
    void SetUp() override {
        DrawTest::SetUp();
        previousClock = platform::setClock(&clock);
        for (int32_t a = 1; a <= 9; ++a)
            for (int32_t p = 1; p <= 3; ++p)
                tableview::portraits[a][p] = 100 + a * 10 + p;
        cg.playerCount = 2;
        gameMode = 1;
        tutorialStep = 0;
        tableview::SeatLabelHost h;
        h.tutorialStep = [] { return tutorialStep; };
        tableview::setSeatLabelHost(h);
    }
    void TearDown() override {
        tableview::setSeatLabelHost({});
        tableview::portraits = {};
        tableview::seatLabels = {};
        cg.playerCount = 0;
        cg.avatars = {};
        gameMode = 0;
        platform::setClock(previousClock);
        DrawTest::TearDown();
    }
    // Holds a seat's shown mood where it is for this frame.
    static void setMood(int32_t seat, float mood) {
        tableview::seatLabels[seat] = {};
        tableview::seatLabels[seat].mood = mood;
        tableview::seatLabels[seat].moodTick = platform::ticks();
    }
    std::vector<double> boundTextures() const {
        std::vector<double> out;
        for (const gl::Call& c : rec->all("BindTexture"))
            out.push_back(c.args[1]);
        return out;
    }
};

struct MoodCase {
    const char* what;
    int32_t avatar;
    float mood;
    double base, over;
    float darken, overAlpha;
};

TEST_F(SeatPortraits, FacesAndTintByMood) {
    const MoodCase cases[] = {
        {"weak good mood: neutral under a faint happy face", 3, 0.3f, 131, 132, 0.2f, 0.3f},
        {"no mood: neutral, darkened by half", 3, 0, 131, 132, 0.5f, 0},
        {"strong bad mood: sad under a faint neutral face", 3, -0.8f, 133, 131, 0.3f, 0.2f},
        {"full good mood: happy face, darkened by half", 5, 1, 152, 151, 0.5f, 0},
        {"avatar 0 draws avatar 1", 0, 0.3f, 111, 112, 0.2f, 0.3f},
        {"avatar 12 draws avatar 1", 12, 0.3f, 111, 112, 0.2f, 0.3f},
    };
    for (const MoodCase& k : cases) {
        cg.playerCount = 1;
        cg.avatars[1] = k.avatar;
        setMood(1, k.mood);
        rec->clear();
        tableview::drawSeatPortraits(*app);
        const std::vector<drawtest::Primitive> quads = drawtest::primitives(*rec);
        // A second face at alpha 0 would change no pixel and is not drawn.
        const bool second = k.overAlpha > 0;
        ASSERT_EQ(quads.size(), second ? 3u : 2u) << k.what;
        EXPECT_EQ(boundTextures(), second ? (std::vector<double>{k.base, 0, k.over})
                                          : (std::vector<double>{k.base, 0}))
            << k.what;
        EXPECT_NEAR(quads[0].vertices[0].a, 1, 1e-6) << k.what;
        EXPECT_NEAR(quads[1].vertices[0].r, 0, 1e-6) << k.what;
        EXPECT_NEAR(quads[1].vertices[0].a, k.darken, 1e-6) << k.what;
        if (second) {
            EXPECT_NEAR(quads[2].vertices[0].a, k.overAlpha, 1e-6) << k.what;
        }
        // 144 virtual units wide, avatar 8 a little less.
        EXPECT_NEAR(quads[0].vertices[2].x - quads[0].vertices[0].x, 144.0 / 639, 1e-5) << k.what;
    }
}

TEST_F(SeatPortraits, EverySeatAtItsLabelPlaceWithDepthWritesOffForTheSecondFace) {
    cg.playerCount = 3;
    for (int32_t s = 1; s <= 3; ++s) {
        cg.avatars[s] = s;
        setMood(s, 0.3f);
    }
    tableview::drawSeatPortraits(*app);
    EXPECT_EQ(drawtest::primitives(*rec).size(), 9u);
    EXPECT_EQ(rec->count("PushMatrix"), 3);
    EXPECT_EQ(rec->count("PopMatrix"), 3);
    const std::vector<gl::Call> moves = rec->all("Translatef");
    int placed = 0;
    for (int32_t s = 1; s <= 3; ++s)
        for (const gl::Call& c : moves)
            if (std::abs(c.args[0] - tableview::seatLabelPos(s, 0) / 639) < 1e-6 &&
                std::abs(c.args[1] + tableview::seatLabelPos(s, 1) / 639) < 1e-6) {
                ++placed;
                break;
            }
    EXPECT_EQ(placed, 3);
    ASSERT_NE(rec->last("DepthMask"), nullptr);
    EXPECT_EQ(rec->last("DepthMask")->args[0], 1);
    EXPECT_EQ(rec->count("DepthMask"), 6);
}

TEST_F(SeatPortraits, NothingOutsideAGameOrUnderTheTutorial) {
    struct Case {
        const char* what;
        uint8_t mode;
        int32_t step;
        size_t quads;
    } cases[] = {
        {"main menu", 0, 0, 0},
        {"game runs", 1, 0, 6},
        {"match finished", 2, 0, 6},
        {"tutorial step 44", 1, 44, 6},
        {"tutorial step 45 holds the screen", 1, 45, 0},
    };
    for (const Case& k : cases) {
        gameMode = k.mode;
        tutorialStep = k.step;
        cg.avatars[1] = cg.avatars[2] = 2;
        rec->clear();
        tableview::drawSeatPortraits(*app);
        EXPECT_EQ(drawtest::primitives(*rec).size(), k.quads) << k.what;
    }
}

}  // namespace
