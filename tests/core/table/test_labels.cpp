// Seat labels and the table's bubble: moods, label places, bubble timing, status marks, line breaks.
#include <gtest/gtest.h>

#include <vector>

#include "core/base/ctlview.h"
#include "core/base/soundseam.h"
#include "core/cards/cards.h"
#include "core/table/envparam.h"
#include "core/table/glu_layout.h"
#include "core/table/tableview_labels.h"
#include "platform/clock.h"

namespace {

class EffectLog : public soundseam::Effects {
public:
    std::vector<int32_t> effects;
    void playEffect(int32_t effect, int32_t, int32_t) override { effects.push_back(effect); }
};

class Labels : public ::testing::Test {
protected:
    void SetUp() override {
        previousClock = platform::setClock(&clock);
        previousEffects = soundseam::setEffects(&log);
        envParam.shortDelay = 420;  // display time "Normal"
        envParam.longDelay = 1425;
        playerCount = 4;
        ctlview::Binding b;
        b.phase = &phase;
        b.akspieler = &current;
        b.zibzibDirection = &direction;
        ctlview::bind(b);
    }
    void TearDown() override {
        platform::setClock(previousClock);
        soundseam::setEffects(previousEffects);
        tableview::globalBubble = tableview::TGlobalBubble();
        tableview::seatLabels = {};
        tableview::setLabelSource({});
        tableview::setNetStatus({});
        for (int s = 1; s <= 20; ++s)
            spieler[s].count = 0;
        envParam = TEnvParam();
        playerCount = 0;
        ctlview::unbind();
    }
    // Runs the bubble until it changes state; answers the milliseconds that took.
    uint32_t untilStateChanges() {
        const int32_t state = tableview::globalBubble.state;
        uint32_t ms = 0;
        while (tableview::globalBubble.state == state && ms < 100000) {
            clock.advance(1);
            ++ms;
            tableview::stepBubble(-1);
        }
        return ms;
    }
    platform::FakeClock clock{1000};
    platform::Clock* previousClock = nullptr;
    EffectLog log;
    soundseam::Effects* previousEffects = nullptr;
    uint8_t phase = 4;
    int32_t current = 2;
    int32_t direction = 1;  // forward
};

TEST_F(Labels, AnnouncementAndSpinTimingForDisplayTimeNormal) {
    tableview::playEmotion("Aussetzen!", 32);
    EXPECT_EQ(log.effects, (std::vector<int32_t>{51}));
    EXPECT_EQ(tableview::globalBubble.wait, 45);
    EXPECT_EQ(untilStateChanges(), 45u);
    EXPECT_EQ(tableview::bubbleText(), "Aussetzen!");
    EXPECT_FLOAT_EQ(tableview::bubbleAlpha(), 0.0f);
    clock.advance(22);
    EXPECT_NEAR(tableview::bubbleAlpha(), 22.0f / 45, 1e-4);
    clock.advance(100);
    EXPECT_FLOAT_EQ(tableview::bubbleAlpha(), 1.0f);
    EXPECT_EQ(untilStateChanges(), 1425u - 122u);
    EXPECT_EQ(untilStateChanges(), 65u);
    EXPECT_TRUE(tableview::stepBubble(-1));
    EXPECT_EQ(tableview::bubbleText(), "");

    static int32_t target = 3;  // seat 3 sits opposite at four players
    tableview::setLabelSource({[] { return target; }, [] { return 0; }, nullptr});
    EXPECT_FALSE(tableview::stepBubble(tableview::kBubbleSpin));
    EXPECT_EQ(untilStateChanges(), 142u);
    EXPECT_EQ(tableview::globalBubble.show, 4888);
    EXPECT_EQ(untilStateChanges(), 4888u);
    EXPECT_FLOAT_EQ(tableview::spinAngle(), 1447.0f);
    EXPECT_EQ(tableview::seatAtAngle(1447), 3);
    // While the card spins, the plate of the seat it points at stands out, not the current seat's.
    EXPECT_EQ(tableview::plateStyle(3), 3);
    EXPECT_EQ(tableview::plateStyle(current), 1);
    EXPECT_EQ(untilStateChanges(), 242u);
    EXPECT_FLOAT_EQ(tableview::spinAngle(), -1.0f);
    EXPECT_EQ(tableview::spinSector(), -1);
}

TEST_F(Labels, SeatsByAngle) {
    ASSERT_EQ(glu::seatCode(2), 2);
    EXPECT_EQ(tableview::seatAtAngle(180), 1);
    EXPECT_EQ(tableview::seatAtAngle(-170), 1);
    EXPECT_EQ(tableview::seatAtAngle(80), 2);  // 75 at four players
    EXPECT_EQ(tableview::seatAtAngle(-80 + 720), 4);
    EXPECT_EQ(tableview::seatAtAngle(41), 2);  // 34 from 75, 34 from 7: the lower seat
}

TEST_F(Labels, LabelPlaces) {
    // The player's own label right of his hand, above the window's bottom edge by a portrait.
    EXPECT_NEAR(tableview::seatLabelPos(1, 0), 540, 1e-3);
    EXPECT_NEAR(tableview::seatLabelPos(1, 1), 442, 1e-3);
    EXPECT_LE(tableview::seatLabelPos(1, 1) + tableview::PortraitBlend{}.size, 600);
    // Four players: the side seats at u = 0.3448276.
    EXPECT_NEAR(tableview::seatLabelPos(2, 1), 580 * 0.3448276 + 20, 1e-3);
    EXPECT_NEAR(tableview::seatLabelPos(4, 1), 580 * 0.3448276 + 20, 1e-3);
    EXPECT_NEAR(tableview::seatLabelPos(2, 0), 770 * (0.9 * 0.08 + 0.05), 1e-3);
    // Seat 3 opposite: d 0.5 - 0.05 + 0.05 - 0.012, u 0.12 + 0.03.
    EXPECT_NEAR(tableview::seatLabelPos(3, 0), 770 * 0.488, 1e-3);
    EXPECT_NEAR(tableview::seatLabelPos(3, 1), 580 * 0.15 + 20, 1e-3);
    // The player's plate stands at his label, an opponent's at the foot of his portrait.
    EXPECT_EQ(tableview::plateRow(1), tableview::seatLabelPos(1, 1));
    EXPECT_NEAR(tableview::plateRow(3), 580 * 0.15 + 20 + 144 - tableview::kPlateHeight, 1e-3);
}

TEST_F(Labels, MoodFromTheCardsAndAtTheEnd) {
    struct Row {
        int32_t own, others;
        uint8_t phase;
        float mood;
    } rows[] = {
        {1, 5, 4, 1.0f},    // h 100, e 100
        {8, 2, 4, -0.93f},  // h -30, e -100: -0.65
        {4, 4, 4, 0.0f},    // h 30, e 0: 0.15
        {2, 3, 4, 0.93f},   // h 80, e 30: 0.55
        {1, 5, 1, 0.0f},    // dealing: no mood
        {1, 5, 5, -1.0f},   // the game is over and no score says otherwise
    };
    for (const Row& r : rows) {
        tableview::seatLabels = {};
        spieler[1].count = r.own;
        for (int s = 2; s <= 4; ++s)
            spieler[s].count = r.others;
        phase = r.phase;
        clock.advance(1000);  // a second since the last update: no smoothing left
        EXPECT_NEAR(tableview::seatMood(1), r.mood, 1e-5)
            << r.own << " against " << r.others << " phase " << int(r.phase);
    }
    // The current seat's reaction shows; another seat's fades.
    phase = 4;
    spieler[2].count = 4;
    tableview::setSeatMood(2, 1);
    clock.advance(1000);
    EXPECT_NEAR(tableview::seatMood(2), 0.0f + 0.9f, 1e-5);
    current = 3;
    clock.advance(100);  // w = 0.5
    EXPECT_NEAR(tableview::seatMood(2), 0.9f * 0.75f, 1e-5);
    EXPECT_EQ(tableview::seatLabels[2].moodBias, 0.0f);
}

// The smoothing comes to rest: a reaction's tint fading from a seat not at the turn lands on 0,
// and a mood smoothed towards a goal the float steps around stays put, some 8 s on at the latest;
// before that it still moves.
TEST_F(Labels, AMoodComesToRestOnceItsPortraitShowsNoChange) {
    struct Row {
        const char* what;
        int32_t ownBefore, own, others, reaction;  // seat 2's cards before and after, seat 1's
        float rest;                                // where it rests, within a step of the float
    } rows[] = {
        {"a reaction fading to no mood", 5, 5, 5, 2, 0.0f},
        {"a sad reaction fading into a good mood", 2, 2, 3, -2, 0.93f},
        {"a reaction fading into a bad mood", 8, 8, 2, 1, -0.93f},
        {"no reaction, from no mood to a slight one", 5, 2, 2, 0, 0.07f},
        {"no reaction, from a bad mood to a good one", 8, 2, 3, 0, 0.93f},
    };
    playerCount = 2;
    for (const Row& r : rows) {
        tableview::seatLabels = {};
        spieler[1].count = r.others;
        spieler[2].count = r.ownBefore;
        current = 2;
        tableview::setSeatMood(2, r.reaction);
        clock.advance(1000);
        tableview::seatMood(2);
        current = 1;
        spieler[2].count = r.own;
        float last = tableview::seatMood(2);
        uint32_t lastChange = 0;
        for (uint32_t ms = 0, frame = 0; ms < 15000; ++frame) {
            const uint32_t step = 16 + frame * 7 % 25;
            ms += step;
            clock.advance(step);
            const float mood = tableview::seatMood(2);
            if (mood != last) lastChange = ms;
            last = mood;
        }
        EXPECT_GT(lastChange, r.reaction != 0 ? 5000u : 1500u) << r.what;
        EXPECT_LT(lastChange, 8500u) << r.what;
        if (r.rest == 0)
            EXPECT_EQ(last, 0.0f) << r.what;
        else
            EXPECT_NEAR(last, r.rest, 1e-6) << r.what;
    }
}

TEST_F(Labels, NetworkStatusMarks) {
    std::string text;
    tableview::seatStatusText(text, 2);
    EXPECT_EQ(text, "");  // no network game
    static bool lost[5] = {false, false, true, false, false};
    tableview::NetStatus net;
    net.isNetworkGame = [] { return true; };
    net.seatState = [](int32_t) { return 1; };
    net.isSeatLost = [](int32_t s) { return lost[s]; };
    net.ownStatus = [](int32_t) { return std::string("?passt"); };
    tableview::setNetStatus(net);
    tableview::seatStatusText(text, 2);
    EXPECT_EQ(text, std::string(1, tableview::kGlyphLost));
    tableview::seatStatusText(text, 3);
    EXPECT_EQ(text, "");
    std::string out;
    tableview::statusTextFor("dran", 1, 2, out);
    EXPECT_EQ(out, std::string(1, tableview::kGlyphLost));
    tableview::statusTextFor("dran", 0, 2, out);
    EXPECT_EQ(out, "dran");
    // Between two games: ready or waiting.
    net.gameEnded = [] { return true; };
    net.confirmedNext = [] { return true; };
    net.seatValue = [](int32_t s) { return s == 3 ? 1 : 0; };
    net.isSeatLost = nullptr;
    tableview::setNetStatus(net);
    tableview::seatStatusText(text, 3);
    EXPECT_EQ(text, std::string(1, tableview::kGlyphReady));
    tableview::seatStatusText(text, 4);
    EXPECT_EQ(text, std::string(1, tableview::kGlyphWaiting));
}

TEST_F(Labels, ALostNetworkSeatsNameCarriesTheLostMark) {
    static bool network = false;
    tableview::NetStatus net;
    net.isNetworkGame = [] { return network; };
    net.isSeatLost = [](int32_t s) { return s == 3; };
    tableview::setNetStatus(net);
    const std::string lost = std::string(1, tableview::kGlyphLost) + " Anna";
    struct Row {
        bool network;
        int32_t seat;
        std::string want;
    } rows[] = {
        {true, 3, lost}, {true, 2, "Anna"}, {false, 3, "Anna"},  // outside a network game no seat is lost
    };
    for (const Row& r : rows) {
        network = r.network;
        EXPECT_EQ(tableview::plateName("Anna", r.seat), r.want) << r.network << " seat " << r.seat;
    }
}

TEST_F(Labels, PortraitBlendByMood) {
    struct Row {
        int32_t avatar;
        float mood;
        int32_t base, over;
        float darken, overAlpha;
    } rows[] = {
        {3, 0.0f, 1, 2, 0.5f, 0.0f}, {3, 0.3f, 1, 2, 0.2f, 0.3f},  {3, -0.3f, 1, 3, 0.2f, 0.3f},
        {3, 0.9f, 2, 1, 0.4f, 0.1f}, {3, -1.5f, 3, 1, 0.5f, 0.0f}, {0, 0.0f, 1, 2, 0.5f, 0.0f},
    };
    for (const Row& r : rows) {
        const tableview::PortraitBlend p = tableview::portraitBlend(r.avatar, r.mood);
        EXPECT_EQ(p.basePicture, r.base) << r.mood;
        EXPECT_EQ(p.overPicture, r.over) << r.mood;
        EXPECT_NEAR(p.darken, r.darken, 1e-5) << r.mood;
        EXPECT_NEAR(p.overAlpha, r.overAlpha, 1e-5) << r.mood;
    }
    EXPECT_EQ(tableview::portraitBlend(10, 0).avatar, 1);
    EXPECT_FLOAT_EQ(tableview::portraitBlend(8, 0).size, 144 * 0.98f);
}

TEST_F(Labels, PlatesAndStatusLines) {
    EXPECT_EQ(tableview::plateStyle(2), 3);  // the current seat
    EXPECT_EQ(tableview::plateStyle(3), 1);
    const std::string waiting(1, tableview::kGlyphWaiting);
    auto a = tableview::statusLine("?passt", "", false);
    EXPECT_EQ(a.text, "passt");
    auto b = tableview::statusLine("", waiting, false);
    EXPECT_EQ(b.text, "  " + waiting + "  ");
    EXPECT_FLOAT_EQ(b.scale, 1.5f);
    auto c = tableview::statusLine("Re", std::string(1, tableview::kGlyphReady), false);
    EXPECT_EQ(c.text, "Re " + std::string(1, tableview::kGlyphReady) + " ");
    EXPECT_FLOAT_EQ(c.scale, 1.0f);
    // A shown skip card greys the portrait of the seat it skips.
    tableview::playEmotion("Aussetzen!", 32);
    untilStateChanges();
    clock.advance(45);
    EXPECT_NEAR(tableview::portraitGrey(3, 32), 0.3f, 1e-5);  // current 2, forward: seat 3
    EXPECT_FLOAT_EQ(tableview::portraitGrey(2, 32), 1.0f);
    EXPECT_FLOAT_EQ(tableview::portraitGrey(3, 33), 1.0f);
    EXPECT_NEAR(tableview::portraitGrey(1, 34), 0.3f, 1e-5);  // the reverse card: the seat before
}

double unitWidth(unsigned char) {
    return 1.0;
}

TEST_F(Labels, BubbleLinesBreakAtBlanksOrPastOneAndAHalfWidths) {
    auto a = tableview::breakBubbleText(std::string(20, 'x'), 4, &unitWidth);
    EXPECT_EQ(a.text, std::string(16, 'x') + "\r" + std::string(4, 'x'));
    EXPECT_NEAR(a.height, 2.6f, 1e-5);
    auto b = tableview::breakBubbleText("eins zwei drei vier", 4, &unitWidth);
    EXPECT_EQ(b.text, "eins zwei drei\rvier");  // past 11 at the blank after "drei"
    auto c = tableview::breakBubbleText(std::string(200, 'x'), 4, &unitWidth);
    EXPECT_LT(c.text.size(), 200u);
    EXPECT_NEAR(c.height, 5 * 1.3f + 1.3f - 1.82f, 1e-4);
    EXPECT_NE(c.text.back(), '\r');
    // Eight players: a shorter line.
    auto d = tableview::breakBubbleText(std::string(20, 'x'), 8, &unitWidth);
    EXPECT_EQ(d.text.find('\r'), 13u);
}

}  // namespace

// A frame's portraits are drawn more than once (to learn the kept picture's key, then to draw):
// held for the frame, every run sees the mood of the frame's first, whatever the clock does in
// between, and the smoothing steps once a frame, as it does with a run a frame.
TEST_F(Labels, AHeldFrameShowsOneMoodASeatAndStepsTheSmoothingOnce) {
    playerCount = 2;
    auto fade = [&](bool twiceHeld) {
        tableview::seatLabels = {};
        spieler[1].count = 3;
        spieler[2].count = 2;
        current = 2;
        tableview::setSeatMood(2, -2);
        clock.set(1000);
        tableview::seatMood(2);
        current = 1;
        std::vector<float> shown;
        for (uint32_t frame = 0; frame < 120; ++frame) {
            clock.advance(16 + frame * 7 % 25);
            if (!twiceHeld) {
                shown.push_back(tableview::seatMood(2));
                continue;
            }
            const tableview::SeatMoodsHeld held;
            const float learnt = tableview::seatMood(2);
            clock.advance(3);
            EXPECT_EQ(tableview::seatMood(2), learnt) << "frame " << frame;
            clock.set(clock.ticks() - 3);
            shown.push_back(learnt);
        }
        return shown;
    };
    const std::vector<float> once = fade(false);
    EXPECT_NE(once.front(), once.back()) << "the mood moves over the frames";
    EXPECT_EQ(fade(true), once);
    // Outside a held frame every call steps the smoothing, as before.
    clock.advance(100);
    const float a = tableview::seatMood(2);
    clock.advance(100);
    EXPECT_NE(tableview::seatMood(2), a);
}
