// Picking: the selection frame around the mouse, the hit names it decodes, and the projection it
// leaves behind whether or not it ran.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/base/appseam.h"
#include "core/base/gameid.h"
#include "core/cards/cards.h"
#include "core/draw/drawseam.h"
#include "core/draw/glu_pick.h"
#include "core/table/camera.h"
#include "core/table/glu_picking.h"
#include "platform/glrecorder.h"
#include "support/table_stage.h"

namespace {

// The hit records the selection frame answers: one name each; -1 stands for an overflow.
std::vector<GLuint> hitNames;
bool overflow = false;
GLuint* selectBuffer = nullptr;
GLsizei selectSize = 0;
std::vector<int32_t> hovers;
bool keyboard = false;

GLint fakeRenderMode(GLenum mode) {
    gl::Recorder::active()->record("RenderMode", {double(mode)});
    if (mode != GL_RENDER || selectBuffer == nullptr) return 0;
    size_t p = 0;
    for (GLuint name : hitNames) {
        if (p + 4 > static_cast<size_t>(selectSize)) break;
        selectBuffer[p++] = 1;
        selectBuffer[p++] = 0;
        selectBuffer[p++] = 0;
        selectBuffer[p++] = name;
    }
    return overflow ? -1 : static_cast<GLint>(hitNames.size());
}

class Picking : public ::testing::Test {
protected:
    std::unique_ptr<testsupport::TableStage> stage;
    gl::Recorder rec;
    gl::Table table;
    const gl::Table* previous = nullptr;
    void start(int game) {
        stage.reset();
        stage = std::make_unique<testsupport::TableStage>(game, 4);
        turnState = 1;
        hitNames.clear();
        hovers.clear();
        overflow = keyboard = false;
        glu::pickedObject = glu::lastPick = glu::forcedPick = 0;
        glu::pickedPile = glu::pickedSlot = 0;
        drawseam::Services s;
        s.setHover = [](int32_t e) { hovers.push_back(e); };
        s.keyboardNavigation = [] { return keyboard; };
        drawseam::set(s);
    }
    void SetUp() override {
        table = gl::t();
        table.SelectBuffer = [](GLsizei n, GLuint* b) {
            selectSize = n, selectBuffer = b;
            gl::Recorder::active()->record("SelectBuffer", {double(n)});
        };
        table.RenderMode = fakeRenderMode;
        previous = gl::setTable(&table);
        // The hits come from the scripted selection mode of the table above.
        glu::setSelection(glu::Selection::gl);
        start(gameid::kZibZib);
    }
    void TearDown() override {
        glu::setSelection(glu::Selection::cpu);
        gl::setTable(previous);
        drawseam::set({});
        turnState = 0;
        stage.reset();
    }
    void expectTableProjection() {
        const gl::Matrix want = gl::perspective(47.0 * 3 / 4, appseam::windowAspect(), 1, 50);
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(rec.projection()[i], want[i], 1e-9) << i;
        EXPECT_EQ(rec.matrixMode, static_cast<GLenum>(GL_MODELVIEW));
        EXPECT_EQ(glu::pickingActive, 0);
    }
};

struct HitCase {
    const char* name;
    int game;
    std::vector<GLuint> hits;
    int32_t object, pile, slot;
};

TEST_F(Picking, HitNamesDecodeIntoObjectPileAndSlot) {
    const std::vector<HitCase> cases = {
        {"nothing", gameid::kZibZib, {}, 0, 0, 0},
        {"a hand card", gameid::kZibZib, {103}, 3, 0, 0},
        {"the stock's top card", gameid::kZibZib, {2205}, 0, 11, 5},
        {"a discard", gameid::kZibZib, {2403}, 0, 12, 3},
        {"pile 13", gameid::kZibZib, {2602}, 0, 13, 2},
        {"pile 14 is no pick", gameid::kZibZib, {2801}, 0, 0, 0},
        {"pile 16 is no pick", gameid::kZibZib, {3201}, 0, 0, 0},
        {"the highest name wins", gameid::kZibZib, {103, 2205}, 0, 11, 5},
        {"exactly 100 passes", gameid::kZibZib, {100}, 100, 0, 0},
        {"2000 to 2200 pass", gameid::kZibZib, {2100}, 2100, 0, 0},
        {"a seat name below 100", gameid::kZibZib, {42}, 0, 0, 0},
        {"Canasta: the hand card over the meld", gameid::kCanasta, {2412, 105}, 5, 0, 0},
        {"Old Maid: the lowest, any seat", gameid::kOldMaid, {305, 402}, 5, 3, 0},
    };
    for (const HitCase& c : cases) {
        start(c.game);
        if (c.game == gameid::kOldMaid) stage->ctl.oldMaidDrawFromAny = 1;
        hitNames = c.hits;
        rec.clear();
        EXPECT_EQ(glu::pickObject(320, 240), c.object) << c.name;
        EXPECT_EQ(glu::pickedObject, c.object) << c.name;
        EXPECT_EQ(glu::pickedPile, c.pile) << c.name;
        EXPECT_EQ(glu::pickedSlot, c.slot) << c.name;
        EXPECT_EQ(glu::lastPick, c.object) << c.name;
        ASSERT_FALSE(hovers.empty()) << c.name;
        expectTableProjection();
    }
}

// Canasta's hand card wins over a table card behind it only while the hand's cards take clicks
// (the discard, the meld decision's selection); at the draw the pile is what the click means.
TEST_F(Picking, CanastaHandCardWinsOnlyWhileTheHandTakesClicks) {
    struct Case {
        const char* name;
        uint8_t mayDraw, mayPlay, multiSelect;
        std::vector<GLuint> hits;
        int32_t object, pile, slot;
    };
    const std::vector<Case> cases = {
        {"the meld decision", 1, 0, 1, {2412, 105}, 5, 0, 0},
        {"the discard", 0, 1, 0, {2412, 105}, 5, 0, 0},
        {"the draw", 1, 0, 0, {2205, 105}, 0, 11, 5},
    };
    for (const Case& c : cases) {
        start(gameid::kCanasta);
        stage->ctl.mayDraw = c.mayDraw;
        stage->ctl.mayPlayCard = c.mayPlay;
        stage->ctl.multiSelect = c.multiSelect;
        hitNames = c.hits;
        EXPECT_EQ(glu::pickObject(320, 240), c.object) << c.name;
        EXPECT_EQ(glu::pickedPile, c.pile) << c.name;
        EXPECT_EQ(glu::pickedSlot, c.slot) << c.name;
    }
}

TEST_F(Picking, SelectionFrameIsAroundTheMouseWithOneBaseName) {
    rec.viewport = {0, 0, 640, 480};
    glu::pickObject(100, 30);
    const gl::Call* pick = rec.last("gluPickMatrix");
    ASSERT_NE(pick, nullptr);
    EXPECT_EQ(pick->args[0], 100);
    EXPECT_EQ(pick->args[1], 480 - 30) << "y counted from the bottom";
    EXPECT_EQ(pick->args[2], 1);
    EXPECT_EQ(pick->args[3], 1);
    EXPECT_EQ(rec.count("InitNames"), 1);
    EXPECT_EQ(rec.count("PushName"), 1);
    EXPECT_EQ(selectSize, 100);
    std::vector<double> modes;
    for (const gl::Call& c : rec.all("RenderMode"))
        modes.push_back(c.args[0]);
    EXPECT_EQ(modes, (std::vector<double>{GL_SELECT, GL_RENDER}));
    expectTableProjection();
}

struct TurnCase {
    const char* name;
    int32_t akspieler;
    uint8_t turn, mayDraw, mayPlay;
};

TEST_F(Picking, NoSelectionFrameUnlessAHumanMayAct) {
    const std::vector<TurnCase> cases = {
        {"a computer's turn", 2, 1, 1, 1},
        {"cards in flight", 1, 2, 1, 1},
        {"neither draw nor play", 1, 1, 0, 0},
    };
    for (const TurnCase& c : cases) {
        start(gameid::kZibZib);
        stage->ctl.akspieler = c.akspieler;
        stage->ctl.mayDraw = c.mayDraw;
        stage->ctl.mayPlayCard = c.mayPlay;
        turnState = c.turn;
        glu::pickedObject = 4;
        hitNames = {2205};
        rec.clear();
        EXPECT_EQ(glu::pickObject(10, 10), 4) << c.name << ": the picked object stays";
        EXPECT_EQ(rec.count("RenderMode"), 0) << c.name;
        EXPECT_EQ(rec.count("gluPerspective"), 1) << c.name;
        expectTableProjection();
    }
}

TEST_F(Picking, TheSelectionFrameNamesTheHandAndTheOpenDrawPile) {
    testsupport::TableStage::deal(1, {"K4", "H7"});
    testsupport::TableStage::deal(11, {"C8", "C9", "K2"});
    testsupport::TableStage::deal(2, {"P2"});
    stage->ctl.mayDraw = 1;
    glu::pickObject(1, 1);
    std::vector<double> names;
    for (const gl::Call& c : rec.all("LoadName"))
        if (c.args[0] != 0 && (names.empty() || names.back() != c.args[0])) names.push_back(c.args[0]);
    EXPECT_EQ(names, (std::vector<double>{2201, 2202, 2203, 101, 102})) << "no opponent's card answers";
}

TEST_F(Picking, ForcedPickKeyboardAndOverflow) {
    // The keyboard's play replaces the pick once.
    glu::forcedPick = 7;
    hitNames = {103};
    EXPECT_EQ(glu::pickObject(1, 1), 7);
    EXPECT_EQ(glu::forcedPick, 0);
    EXPECT_EQ(glu::lastPick, 3);

    // Keyboard navigation keeps the object when nothing is hit.
    keyboard = true;
    hitNames.clear();
    EXPECT_EQ(glu::pickObject(1, 1), 7);
    EXPECT_EQ(glu::lastPick, 0);
    EXPECT_EQ(hovers.back(), 0);
    keyboard = false;
    EXPECT_EQ(glu::pickObject(1, 1), 0);

    // An overflowing buffer counts as one hit.
    hitNames = {104, 105};
    overflow = true;
    EXPECT_EQ(glu::pickObject(1, 1), 4);
    EXPECT_EQ(glu::prevPickedPile, 0);
}

// The program's picking finds its hits on the CPU, and only again when the pointer or the table
// changed since the last pick: a pointer at rest over a still table costs no selection frame.
TEST_F(Picking, TheSelectionRunsAgainOnlyWhenThePointerOrTheTableChanged) {
    glu::setSelection(glu::Selection::cpu);
    testsupport::TableStage::deal(1, {"K4", "H7"});
    testsupport::TableStage::deal(11, {"C8", "C9", "K2"});
    struct Step {
        const char* name;
        void (*change)(testsupport::TableStage& stage, int32_t& x);
        int selections;
    };
    const std::vector<Step> steps = {
        {"the first pick", [](testsupport::TableStage&, int32_t&) {}, 1},
        {"the pointer at rest over a still table", [](testsupport::TableStage&, int32_t&) {}, 1},
        {"the pointer moves one pixel", [](testsupport::TableStage&, int32_t& x) { ++x; }, 2},
        {"a hand card rises",
         [](testsupport::TableStage&, int32_t&) { spieler[1].k[2].flight.progress += 0.1f; }, 3},
        {"the stock gets a card",
         [](testsupport::TableStage&, int32_t&) { testsupport::TableStage::deal(11, {"C8", "C9", "K2", "H3"}); },
         4},
        {"drawing becomes allowed", [](testsupport::TableStage& s, int32_t&) { s.ctl.mayDraw = 1; }, 5},
        {"at rest again", [](testsupport::TableStage&, int32_t&) {}, 5},
    };
    int32_t x = 100;
    rec.clear();
    for (const Step& step : steps) {
        step.change(*stage, x);
        glu::pickObject(x, 200);
        EXPECT_EQ(rec.count("gluPickMatrix"), step.selections) << step.name;
        expectTableProjection();
    }
}

}  // namespace
