// One frame of the table: which layers each frame type draws, the stencil series around them,
// the state a frame leaves, the hardware test's text-only frames and the chat bubbles.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/base/appseam.h"
#include "core/base/gameid.h"
#include "core/base/netseam.h"
#include "core/draw/drawseam.h"
#include "core/draw/glu_drawstate.h"
#include "core/draw/glu_frame.h"
#include "core/draw/glu_table.h"
#include "core/table/envparam.h"
#include "core/table/glu_hooks.h"
#include "core/table/glu_layout.h"
#include "platform/glrecorder.h"
#include "support/table_stage.h"

namespace {

std::vector<int32_t> chips, plates, blurs;
std::vector<std::string> texts;
std::vector<std::pair<int32_t, bool>> bubbles;
std::vector<std::string> bubbleTexts;
std::vector<std::array<double, 2>> bubblePlaces;
int sprites = 0;
bool soft = false, effectsOff = false;

class Frame : public ::testing::Test {
protected:
    std::unique_ptr<testsupport::TableStage> stage;
    void start(int game) {
        stage.reset();
        stage = std::make_unique<testsupport::TableStage>(game, 4);
        glu::registerTableDrawing();
        chips.clear(), plates.clear(), blurs.clear(), texts.clear(), bubbles.clear(), bubbleTexts.clear();
        bubblePlaces.clear();
        sprites = 0;
        soft = effectsOff = false;
        drawseam::Services s;
        s.isChipGame = [] { return true; };
        s.drawChips = [](int32_t pass) { chips.push_back(pass); };
        s.drawNamePlates = [](int32_t mode) { plates.push_back(mode); };
        s.drawSprite = [](uint32_t, float, float, float, float, float, float, float, float, float) {
            ++sprites;
        };
        s.drawText = [](const std::string& t, float, float, float, int32_t) { texts.push_back(t); };
        s.shadowActive = [] { return soft; };
        s.renderToTexture = [](int32_t flag) { blurs.push_back(flag); };
        s.effectsOff = [] { return effectsOff; };
        drawseam::set(s);
    }
    void SetUp() override { start(gameid::kZibZib); }
    void TearDown() override {
        drawseam::set({});
        glu::unregisterTableDrawing();
        glu::renderPass = 0;
        stage.reset();
    }
};

struct FrameCase {
    const char* name;
    uint8_t type;
    bool paramLoaded, effectsOff;
    std::vector<int32_t> chips;
    int saves;  // attribute saves: one per stencil series
};

TEST_F(Frame, EachFrameTypeDrawsItsLayersAndEndsInTheSameState) {
    const std::vector<FrameCase> cases = {
        {"plain", 0, true, false, {0}, 0},
        {"shadows", 2, true, false, {0, 2, 2}, 1},
        {"type 3 as plain", 3, true, false, {0}, 0},
        {"reflections", 4, true, false, {4, 0}, 1},
        {"reflections before param.txt", 4, false, false, {0}, 0},
        {"reflections and shadows", 5, true, false, {4, 0, 2, 2}, 2},
        {"effects off", 5, true, true, {0}, 0},
    };
    for (const FrameCase& c : cases) {
        start(gameid::kZibZib);
        envParam.paramLoaded = c.paramLoaded;
        envParam.reflection = 50;
        effectsOff = c.effectsOff;
        gl::Recorder rec;
        glu::drawFrame(c.type, 0);
        EXPECT_EQ(chips, c.chips) << c.name;
        EXPECT_EQ(rec.count("PushAttrib"), c.saves) << c.name;
        EXPECT_EQ(rec.count("PopAttrib"), c.saves) << c.name << ": every save restored once";
        EXPECT_EQ(rec.count("StencilFunc") > 0, c.saves > 0) << c.name;
        EXPECT_EQ(sprites, 1) << c.name << ": the backdrop";
        EXPECT_EQ(plates, (std::vector<int32_t>{0, 1, 2}))
            << c.name << ": overlay, after the cards, chat layer";
        EXPECT_EQ(rec.enabled.count(GL_DEPTH_TEST), 1u) << c.name;
        EXPECT_EQ(rec.enabled.count(GL_LIGHTING), 1u) << c.name;
        EXPECT_EQ(rec.enabled.count(GL_STENCIL_TEST), 0u) << c.name;
        ASSERT_NE(rec.last("DepthMask"), nullptr);
        EXPECT_EQ(rec.last("DepthMask")->args[0], 1) << c.name;
        EXPECT_TRUE(blurs.empty()) << c.name;
    }
}

TEST_F(Frame, WithoutTheOverlayTheFrameEndsLitAndDrawsNoChat) {
    drawseam::Services s = drawseam::get();
    s.overlay = [] { return false; };
    drawseam::set(s);
    for (uint8_t type : {0, 2, 5}) {
        plates.clear();
        gl::Recorder rec;
        glu::drawFrame(type, 0);
        EXPECT_EQ(rec.enabled.count(GL_LIGHTING), 1u) << int(type);
        EXPECT_EQ(rec.enabled.count(GL_DEPTH_TEST), 1u) << int(type);
        EXPECT_EQ(plates, (std::vector<int32_t>{0, 1})) << int(type);
    }
}

TEST_F(Frame, PickingFrameDrawsOnlyThePickableCards) {
    gl::Recorder rec;
    glu::drawFrame(1, 0);
    EXPECT_EQ(glu::renderPass, 1);
    EXPECT_EQ(glu::cardDetailReduced, 1);
    EXPECT_EQ(sprites, 0);
    // In a chip game the stacks a click takes answer too, in the chips' picking pass.
    EXPECT_EQ(chips, (std::vector<int32_t>{1}));
    EXPECT_TRUE(plates.empty());
    EXPECT_EQ(rec.count("Clear"), 0);
}

TEST_F(Frame, SoftShadowsDarkenIntoTheAuxiliaryBufferAndAreBlurred) {
    soft = true;
    gameMode = 1;
    gl::Recorder rec;
    glu::drawFrame(2, 0);
    std::vector<double> buffers;
    for (const gl::Call& c : rec.all("DrawBuffer"))
        buffers.push_back(c.args[0]);
    EXPECT_EQ(buffers, (std::vector<double>{GL_AUX0, GL_BACK}));
    EXPECT_EQ(blurs, (std::vector<int32_t>{1}));
    EXPECT_EQ(rec.enabled.count(GL_DEPTH_TEST), 1u);
    EXPECT_EQ(rec.count("PopAttrib"), 1);
}

TEST_F(Frame, TextOnlyFramesClearAndWriteDigitsInEveryLayerInsideTheStencilSeries) {
    envParam.paramLoaded = 1;
    envParam.reflection = 50;
    gl::Recorder rec;
    glu::drawFrame(5, 1);
    // Table, overlay, stencil outline, chips and cards mirrored, depth again, cards, chips, two
    // shadow-volume passes, darkening, chat.
    EXPECT_EQ(texts, std::vector<std::string>(12, "1234567890"));
    EXPECT_EQ(rec.count("Clear"), 12 + 2) << "each layer, and each series clears its stencil";
    EXPECT_EQ(rec.count("PushAttrib"), 2);
    EXPECT_EQ(rec.count("PopAttrib"), 2);
    EXPECT_TRUE(chips.empty());
}

// A network game whose seats 2 and 3 chat.
class ChatSession : public netseam::Session {
public:
    bool isNetworkGame() const override { return true; }
    bool hasOutgoingRecords() const override { return false; }
    bool isSeatLost(int32_t seat, bool, bool) const override { return seat == 3; }
    int32_t toNetworkSeat(int32_t local) const override { return local + 10; }
};

struct ChatCase {
    int game;
    int seat;
    double x, y;  // the bubble's place after the seat transform
};

TEST_F(Frame, ChatBubblesOfANetworkGame) {
    ChatSession session;
    netseam::Session* previous = netseam::setSession(&session);
    const std::vector<ChatCase> cases = {
        {gameid::kZibZib, 1, 0.398406, -0.0398406},
        {gameid::kZibZib, 2, -0.318725, -0.438247},
        {gameid::kDoppelkopf, 1, 0.398406 + 0.179283, -0.0398406},
        {gameid::kSkat, 2, -0.278884, -0.488048},
        {gameid::kHearts, 2, 0, 0},
    };
    for (const ChatCase& c : cases) {
        start(c.game);
        drawseam::Services s = drawseam::get();
        s.chatText = [](int32_t networkSeat) {
            return networkSeat == 12 || networkSeat == 13 || networkSeat == 11 ? std::string("hallo")
                                                                               : std::string();
        };
        s.setChatBubbleVisible = [](int32_t seat, bool on) { bubbles.push_back({seat, on}); };
        s.placeBubble = [](int32_t) { gl::t().LoadIdentity(); };
        s.drawBubbleText = [](const std::string& t, int32_t, float) {
            bubbleTexts.push_back(t);
            const gl::Matrix& m = gl::Recorder::active()->modelview();
            bubblePlaces.push_back({m[12], m[13]});
        };
        drawseam::set(s);
        gl::Recorder rec;
        glu::drawSceneLayer(7, 2, 0, 0);
        const std::vector<std::pair<int32_t, bool>> want = {{1, true}, {2, true}, {3, false}, {4, false}};
        EXPECT_EQ(bubbles, want) << "a lost seat's text is dropped; an empty text hides the bubble";
        EXPECT_EQ(bubbleTexts.size(), 2u);
        const auto& place = bubblePlaces[static_cast<size_t>(c.seat - 1)];
        EXPECT_NEAR(place[0], c.x, 1e-5) << "game " << c.game << " seat " << c.seat;
        EXPECT_NEAR(place[1], c.y, 1e-5) << "game " << c.game << " seat " << c.seat;
        EXPECT_EQ(glu::renderPass, 0) << "the last-trick panel's walk turns the chat pass into a colour pass";
    }
    netseam::setSession(previous);
}

TEST_F(Frame, OutsideANetworkGameTheChatLayerShowsNoBubble) {
    gl::Recorder rec;
    glu::drawSceneLayer(7, 2, 0, 0);
    EXPECT_TRUE(bubbles.empty());
    EXPECT_EQ(texts, (std::vector<std::string>{""})) << "only the text state's reset";
}

}  // namespace
