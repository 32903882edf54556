// Texts in the table scene: the captions on cards, chips and pots, the network seats' chat
// bubbles with their box and their lines on the screen, and which cards of
// which games carry a text.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/base/gameid.h"
#include "core/cards/cards.h"
#include "core/draw/drawseam.h"
#include "core/draw/glu_cardtexts.h"
#include "core/draw/glu_drawcard.h"
#include "core/draw/glu_drawstate.h"
#include "core/draw/glu_labels.h"
#include "core/draw/glu_table.h"
#include "core/table/camera.h"
#include "core/table/glu_hooks.h"
#include "core/table/glu_layout.h"
#include "core/table/tableview_labels.h"
#include "platform/glrecorder.h"
#include "support/running_game.h"
#include "support/table_stage.h"

namespace {

struct Text {
    std::string text;
    float scale;
    gl::Matrix place;  // the model-view it was drawn in
    bool lit;
};
struct Box {
    int32_t surface, corner;
    float x, y, width, height, alpha;
    int32_t variant;
};
struct Background {
    float width, height, alpha;
};

std::vector<Text> texts;
std::vector<Box> boxes;
std::vector<Background> backgrounds;
std::vector<int32_t> fonts;
// The lines written on the screen plane: every character kScreenUnit wide at scale 1.
struct ScreenText {
    std::string text;
    float scale, x, y, alpha;
};
std::vector<ScreenText> screenTexts;
constexpr float kScreenUnit = 9, kLineHeight = 22;
constexpr float kGlyphWidth = 0.05f, kGlyphHeight = 0.04f;
bool text3DOn = true;
float turn = -1;
int32_t potClass = 0;

class SceneTexts : public ::testing::Test {
protected:
    void SetUp() override {
        texts.clear(), boxes.clear(), backgrounds.clear(), fonts.clear(), screenTexts.clear();
        text3DOn = true;
        turn = -1;
        potClass = 0;
        drawseam::Services s;
        s.text3D = [] { return text3DOn; };
        s.draw3DText = [](const std::string& t, float scale, float) {
            gl::Recorder* rec = gl::Recorder::active();
            texts.push_back({t, scale, rec->modelview(), rec->enabled.count(GL_LIGHTING) > 0});
        };
        // Every character one text-width unit wide.
        s.textWidth = [](const std::string& t) { return static_cast<float>(t.size()); };
        // In the scene every glyph kGlyphWidth wide and kGlyphHeight high, the pen starting at 0.
        s.text3DBox = [](const std::string& t, float) {
            return drawseam::TextBox{0, -0.01f, kGlyphWidth * t.size(), kGlyphHeight - 0.01f};
        };
        s.setFont = [](int32_t f) { fonts.push_back(f); };
        s.bindDefaultTexture = [] {};
        s.drawDialogBackground = [](float w, float h, float a) { backgrounds.push_back({w, h, a}); };
        // The real box is placed on the screen plane: it replaces the model-view.
        s.drawSurfaceBox = [](int32_t surface, int32_t corner, float x, float y, float w, float h, float a,
                              int32_t variant) {
            boxes.push_back({surface, corner, x, y, w, h, a, variant});
            gl::t().LoadIdentity();
        };
        s.drawScreenText = [](const std::string& t, float scale, float x, float y, float alpha) {
            screenTexts.push_back({t, scale, x, y, alpha});
        };
        s.screenTextWidth = [](const std::string& t) { return kScreenUnit * t.size(); };
        s.screenLineHeight = [] { return kLineHeight; };
        s.rotation = [](int32_t) { return turn; };
        s.potClass = [] { return potClass; };
        drawseam::set(s);
    }
    void TearDown() override { drawseam::set({}); }
};

bool hasCall(const gl::Recorder& rec, const std::string& name, const std::vector<double>& args) {
    for (const gl::Call& c : rec.all(name)) {
        if (c.args.size() != args.size()) continue;
        bool same = true;
        for (size_t i = 0; i < args.size(); ++i)
            same = same && std::abs(c.args[i] - args[i]) < 1e-6;
        if (same) return true;
    }
    return false;
}

struct CaptionCase {
    const char* what;
    int game;
    int32_t code;
    bool flag;
    int32_t pot;
    std::string text;
    double tilt;
    bool potShift;
    std::string shown;
    float boxWidth;
};

TEST_F(SceneTexts, CaptionsTiltSizeTheirBoxAndDropTheMark) {
    const std::vector<CaptionCase> cases = {
        // Two glyphs 0.1 wide and a margin of 0.1 x 0.97 (0.12 flagged) of the caption's scale 0.63.
        {"a card's value", gameid::kCanasta, 0, false, 0, "12", 45, false, "12", 72},
        {"the mark is not shown", gameid::kCanasta, 0, false, 0, "!12", 45, false, "12", 72},
        {"flagged: steeper and wider", gameid::kCanasta, 0, true, 0, "12", 60, false, "12", 79},
        {"Poker's captions are steep", gameid::kPoker, 3, false, 0, "12", 60, false, "12", 72},
        {"Poker's pot of a class moves down", gameid::kPoker, 8, false, 1, "12", 60, true, "12", 72},
        {"an empty pot does not", gameid::kPoker, 8, false, 0, "12", 60, false, "12", 72},
    };
    for (const CaptionCase& c : cases) {
        SetUp();
        testsupport::RunningGame game(c.game);
        potClass = c.pot;
        gl::Recorder rec;
        gl::t().Enable(GL_LIGHTING);  // as the card drawer leaves it
        glu::drawTableText(c.text, c.code, c.flag, 0.5f);
        ASSERT_EQ(texts.size(), 1u) << c.what;
        EXPECT_EQ(texts[0].text, c.shown) << c.what;
        EXPECT_FLOAT_EQ(texts[0].scale, 1.05f * 0.63f) << c.what;
        EXPECT_EQ(fonts, std::vector<int32_t>{2}) << c.what;
        EXPECT_FALSE(texts[0].lit) << c.what << ": not shaded by the table's light";
        EXPECT_TRUE(rec.enabled.count(GL_LIGHTING)) << c.what << ": the light back on afterwards";
        EXPECT_TRUE(hasCall(rec, "Rotatef", {c.tilt, 1, 0, 0})) << c.what;
        EXPECT_EQ(hasCall(rec, "Translatef", {0, -0.125, 0}), c.potShift) << c.what;
        EXPECT_TRUE(hasCall(rec, "Translatef", {-kGlyphWidth, 0, 0})) << c.what << ": the text centred";
        // The box's move: the only one a little behind the text.
        std::vector<double> boxMove;
        for (const gl::Call& t : rec.all("Translatef"))
            if (t.args[2] < 0 && t.args[2] > -0.01) boxMove = t.args;
        ASSERT_EQ(boxMove.size(), 3u) << c.what;
        EXPECT_NEAR(boxMove[0], -c.boxWidth / 497 / 2, 1e-6) << c.what << ": the box centred";
        ASSERT_EQ(backgrounds.size(), 1u) << c.what;
        EXPECT_EQ(backgrounds[0].width, c.boxWidth) << c.what;
        EXPECT_EQ(backgrounds[0].height, 37) << c.what;
        EXPECT_EQ(backgrounds[0].alpha, 0.5f) << c.what;
        EXPECT_EQ(rec.count("PushMatrix"), rec.count("PopMatrix")) << c.what;
    }
}

TEST_F(SceneTexts, ATurnedCaptionFacesTheViewerOnlyForItsOwnDrawing) {
    testsupport::RunningGame game(gameid::kPoker);
    gl::Recorder rec;
    glu::drawTableText("!Anna: 40", 77, false, 1);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "Anna: 40");
    EXPECT_TRUE(hasCall(rec, "Rotatef", {180, 0, 1, 0}));
    EXPECT_TRUE(hasCall(rec, "Rotatef", {-75, 1, 0, 0}));
    EXPECT_TRUE(hasCall(rec, "Translatef", {-0.125, 0, 0}));
    // The turn is taken back: the model-view ends at the caption's plane, tilted to the viewer.
    gl::Matrix expected;
    {
        gl::Recorder plain;
        gl::t().Translatef(0.08f, 0.15f, 0.01f);
        gl::t().Rotatef(60, 1, 0, 0);
        expected = plain.modelview();
    }
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(rec.modelview()[i], expected[i], 1e-6) << i;
}

TEST_F(SceneTexts, WithoutTheFrameworks3DTextsNoCaptionIsDrawn) {
    text3DOn = false;
    gl::Recorder rec;
    glu::drawTableText("12", 0, false, 1);
    EXPECT_TRUE(rec.calls.empty());
    EXPECT_TRUE(texts.empty());
    EXPECT_TRUE(backgrounds.empty());
}

struct BubbleCase {
    const char* what;
    int32_t seat;
    std::string text;
    float turn;
    float dx, dy;  // from the seat's label place
    float width, height;
    int32_t variant;
};

TEST_F(SceneTexts, ChatBubbleBoxBySeatTextAndBounce) {
    const float wide = 94.8595f, high = 35.3034f;  // "hallo": 5 units, one line, text scale 0.78
    const std::vector<BubbleCase> cases = {
        {"seat 2 opens to the right", 2, "hallo", -1, 30, -35, wide, high, 3},
        {"seat 1 opens to the left", 1, "hallo", -1, 30 - 80 - 0.78f * wide, -35, wide, high, 303},
        {"a bounce lifts it", 2, "hallo", 90, 30, -45, wide, high, 3},
        {"a negative angle does not bounce", 2, "hallo", -90, 30, -35, wide, high, 3},
        {"a longer text is drawn smaller", 3, "abcdefghijklm", -1, 30, -35, 183.7604f, 32.5878f, 3},
    };
    for (const BubbleCase& c : cases) {
        SetUp();
        testsupport::TableStage stage(gameid::kZibZib, 4);
        turn = c.turn;
        gl::Recorder rec;
        glu::drawSpeechBubble(c.text, c.seat, 0.75f);
        ASSERT_EQ(boxes.size(), 1u) << c.what;
        const Box& b = boxes[0];
        EXPECT_EQ(b.surface, 2) << c.what;
        EXPECT_EQ(b.corner, 22) << c.what;
        EXPECT_EQ(b.variant, c.variant) << c.what;
        EXPECT_EQ(b.alpha, 0.75f) << c.what;
        EXPECT_NEAR(b.x, tableview::seatLabelPos(c.seat, 0) + c.dx, 1e-3) << c.what;
        EXPECT_NEAR(b.y, tableview::seatLabelPos(c.seat, 1) + c.dy, 1e-3) << c.what;
        EXPECT_NEAR(b.width, c.width, 1e-3) << c.what;
        EXPECT_NEAR(b.height, c.height, 1e-3) << c.what;
    }
}

TEST_F(SceneTexts, ChatBubbleSeatCodeSixOpensToTheLeft) {
    testsupport::TableStage stage(gameid::kZibZib, 6);
    for (int32_t seat = 2; seat <= 6; ++seat) {
        SetUp();
        gl::Recorder rec;
        glu::drawSpeechBubble("hallo", seat, 1);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].variant, glu::seatCode(seat) == 6 ? 303 : 3) << "seat " << seat;
    }
}

TEST_F(SceneTexts, ChatBubbleShiftsBySeatAndPlayerCount) {
    struct Row {
        int32_t seat, players;
        float shift;
    } rows[] = {
        {1, 8, 0}, {2, 8, -20}, {5, 8, 160}, {8, 8, -20}, {2, 7, 0},
        {3, 7, 0}, {4, 7, 130}, {7, 7, -10}, {2, 4, 120}, {4, 4, 120},
    };
    for (const Row& r : rows)
        EXPECT_EQ(glu::bubbleShift(r.seat, r.players), r.shift) << r.seat << " of " << r.players;
}

// The lines stand in the box's own frame on the screen: drawn in the seat's label plane they
// stood below the window for seat 1 and upside down across the table.
TEST_F(SceneTexts, ChatBubbleLinesStandCentredInsideTheirBoxAtEverySeat) {
    for (int32_t players : {4, 6}) {
        for (int32_t seat = 1; seat <= players; ++seat) {
            SCOPED_TRACE(std::to_string(seat) + " of " + std::to_string(players));
            SetUp();
            testsupport::TableStage stage(gameid::kZibZib, players);
            gl::Recorder rec;
            gl::t().Translatef(0.3f, -0.2f, -2);
            glu::drawSpeechBubble("eins zwei drei\r\rvier", seat, 1);
            ASSERT_EQ(boxes.size(), 1u);
            ASSERT_EQ(screenTexts.size(), 2u) << "an empty line draws nothing";
            EXPECT_TRUE(texts.empty()) << "nothing in the label plane";
            const Box& b = boxes[0];
            for (const ScreenText& t : screenTexts) {
                const float width = kScreenUnit * t.text.size() * t.scale;
                EXPECT_NEAR(t.x, b.x + b.width / 2, 1e-3) << "centred";
                EXPECT_GE(t.x - width / 2, b.x) << t.text;
                EXPECT_LE(t.x + width / 2, b.x + b.width) << t.text;
                EXPECT_GE(t.y, b.y) << t.text;
                EXPECT_LE(t.y + kLineHeight * t.scale, b.y + b.height) << t.text;
                EXPECT_NEAR(t.alpha, seat == 1 ? 0.9f : 0.85f, 1e-6);
            }
            EXPECT_EQ(screenTexts[0].text, "eins zwei drei");
            // The empty line moves by half a line; the block stands in the middle of the box.
            EXPECT_NEAR(screenTexts[1].y - screenTexts[0].y, 1.5f * kLineHeight * screenTexts[0].scale, 1e-3);
            const float top = screenTexts[0].y - b.y;
            const float bottom = b.y + b.height - (screenTexts[1].y + kLineHeight * screenTexts[1].scale);
            EXPECT_NEAR(top, bottom, 1e-3);
            EXPECT_TRUE(rec.enabled.count(GL_LIGHTING));
            ASSERT_NE(rec.last("DepthFunc"), nullptr);
            EXPECT_EQ(rec.last("DepthFunc")->args[0], GL_LEQUAL);
        }
    }
}

// The glyphs of a line land where the window puts them, which need not be where the line is
// placed nor as wide as its width at scale 1 says: here a third wider, and reaching twice as far to
// the right of the place as to the left. Each line's glyphs stand centred in the box, inside its rim.
TEST_F(SceneTexts, ChatBubbleLinesAreMeasuredWhereTheirGlyphsLand) {
    auto glyphs = [](const std::string& t, float scale) {
        const float w = kScreenUnit * t.size() * scale * 4 / 3;
        drawseam::TextBox b;
        b.left = -w / 3, b.right = 2 * w / 3;
        return b;
    };
    for (int32_t seat = 1; seat <= 4; ++seat) {
        SCOPED_TRACE("seat " + std::to_string(seat));
        SetUp();
        drawseam::Services s = drawseam::get();
        s.screenTextExtent = glyphs;
        drawseam::set(s);
        testsupport::TableStage stage(gameid::kZibZib, 4);
        gl::Recorder rec;
        glu::drawSpeechBubble("Hallo Hans\r\rwie geht es", seat, 1);
        ASSERT_EQ(boxes.size(), 1u);
        ASSERT_EQ(screenTexts.size(), 2u);
        const Box& b = boxes[0];
        for (const ScreenText& t : screenTexts) {
            const drawseam::TextBox e = glyphs(t.text, t.scale);
            EXPECT_NEAR(t.x + (e.left + e.right) / 2, b.x + b.width / 2, 1e-3) << t.text << " centred";
            EXPECT_GE(t.x + e.left, b.x + 0.1f * b.width - 1e-3f) << t.text;
            EXPECT_LE(t.x + e.right, b.x + 0.9f * b.width + 1e-3f) << t.text;
        }
    }
}

TEST_F(SceneTexts, ABubbleStandsAtTheSeatsBubblePoseTurnedBackToTheViewer) {
    testsupport::TableStage stage(gameid::kZibZib, 4);
    glu::registerTableDrawing();
    const struct {
        int32_t seat;
        double x;  // 0.98 x + 100, 20 more at the left seat (code 2)
    } rows[] = {{2, (0.98 * 300 + 120) / 502}, {3, (0.98 * 300 + 100) / 502}};
    for (const auto& r : rows) {
        ASSERT_EQ(glu::seatCode(2), 2);
        TSpieler& s = spieler[r.seat];
        s.basePose = TPose();
        s.basePose.x = 300, s.basePose.y = 200, s.basePose.z = 10, s.basePose.a = -20, s.basePose.b = 40;
        s.animActive = 0;
        gl::Recorder rec;
        glu::placeBubble(r.seat);
        EXPECT_TRUE(hasCall(rec, "Translatef", {r.x, -120.0 / 502, 10.0 / 502})) << "seat " << r.seat;
        EXPECT_TRUE(hasCall(rec, "Rotatef", {-35, 1, 0, 0})) << "seat " << r.seat;
        EXPECT_TRUE(hasCall(rec, "Rotatef", {220, 0, 1, 0})) << "seat " << r.seat << ": B + 180";
    }
    camera::setMatrixLoader(nullptr);
}

TEST_F(SceneTexts, ALabelPlaneIsTakenBackAfterTheModelViewChanged) {
    gl::Recorder rec;
    gl::t().Translatef(1, 2, 3);
    glu::saveLabelMatrix(0.5f);
    gl::t().LoadIdentity();
    glu::beginLabel(false);
    EXPECT_EQ(rec.modelview()[12], 1);
    EXPECT_EQ(rec.modelview()[14], 3);
    EXPECT_EQ(rec.modelview()[0], 1);
    glu::beginLabel(true);
    EXPECT_EQ(rec.modelview()[0], 0.5);
    EXPECT_EQ(rec.modelview()[13], 2) << "the scale does not move the plane";
}

// --- Texts on cards --------------------------------------------------------------------------

int32_t rowOwner = 3;
bool faceUpSecond = true;

struct CardTextCase {
    const char* what;
    int game;
    int32_t pile, index;
    uint8_t side;
    std::string text;  // empty: none
    int32_t code;
};

class CardTexts : public SceneTexts {
protected:
    void SetUp() override {
        SceneTexts::SetUp();
        drawseam::Services s = drawseam::get();
        s.meldRowOwner = [](int32_t) { return rowOwner; };
        s.meldRowCount = [](int32_t row) { return row == 2 ? 4 : 0; };
        s.seatPoints = [](int32_t pile) { return pile * 10; };
        s.pointsText = [](int32_t pile) { return "!" + std::to_string(pile) + " P."; };
        s.handValue = [](int32_t seat, int32_t) { return 15 + seat; };
        s.hasBlackjack = [](int32_t seat) { return seat == 3; };
        s.quality = [] { return 3; };
        drawseam::set(s);
        rowOwner = 3;
        faceUpSecond = true;
    }
    static void layOut(int game) {
        const std::vector<std::string> three = {"K4", "P4", "H4"};
        if (game == gameid::kCanasta) testsupport::TableStage::deal(11, {"K4", "P4", "H4", "C4", "K3", "P3"});
        if (game == gameid::kCanasta || game == gameid::kRomme) {
            testsupport::TableStage::deal(12, three);
            for (int32_t i = 1; i <= 3; ++i) {
                spieler[12].k[i].hi = 2;
                spieler[12].k[i].meldSlot = i + 1;
            }
        }
        if (game == gameid::kGoFish) {
            testsupport::TableStage::deal(15, three);
            testsupport::TableStage::deal(16, three);
            testsupport::TableStage::deal(19, three);
        }
        if (game == gameid::kSchnapsen || game == gameid::kJass)
            for (int32_t p = 7; p <= 10; ++p)
                testsupport::TableStage::deal(p, three);
        if (game == gameid::kBlackjack)
            for (int32_t p = 1; p <= 4; ++p)
                testsupport::TableStage::deal(p, three);
    }
};

TEST_F(CardTexts, WhichSideOfWhichCardCarriesAText) {
    const std::vector<CardTextCase> cases = {
        {"Canasta: the stock's top card counts", gameid::kCanasta, 11, 6, 1, "6", 0},
        {"only on its back", gameid::kCanasta, 11, 6, 0, "", 0},
        {"not below the top", gameid::kCanasta, 11, 5, 1, "", 0},
        {"a meld row's last card names its owner", gameid::kCanasta, 12, 3, 0, "3", 0},
        {"not the cards before it", gameid::kCanasta, 12, 2, 0, "", 0},
        {"Rommé names the owner as well", gameid::kRomme, 12, 3, 0, "3", 0},
        {"Go Fish: the first book pile's top card", gameid::kGoFish, 15, 3, 0, "150", 1},
        {"the other book piles' first card", gameid::kGoFish, 16, 1, 0, "160", 2},
        {"not their top card", gameid::kGoFish, 16, 3, 0, "", 0},
        {"no book pile beyond the players", gameid::kGoFish, 19, 1, 0, "", 0},
        {"Schnapsen: a trick pile's top card", gameid::kSchnapsen, 8, 3, 0, "!8 P.", 0},
        {"not beyond its two trick piles", gameid::kSchnapsen, 9, 3, 0, "", 0},
        {"Jass: a trick pile's top card, no turned style (it is placed level instead)", gameid::kJass, 9, 3, 0,
         "!9 P.", 0},
        {"Blackjack: the value on the last card", gameid::kBlackjack, 2, 3, 0, "!17", 0},
        {"not on its back when it lies face up", gameid::kBlackjack, 2, 3, 1, "", 0},
        {"not on the cards before", gameid::kBlackjack, 2, 2, 0, "", 0},
        {"Zib-Zib writes on no card", gameid::kZibZib, 12, 1, 0, "", 0},
    };
    for (const CardTextCase& c : cases) {
        SetUp();
        testsupport::TableStage stage(c.game, 4);
        layOut(c.game);
        const glu::CardText t = glu::cardText(c.pile, c.index, c.side);
        EXPECT_EQ(t.text, c.text) << c.what;
        if (!c.text.empty()) {
            EXPECT_EQ(t.code, c.code) << c.what;
        }
    }
}

TEST_F(CardTexts, TheStockCountMovesToTheCardBelowWhileTheTopCardLeaves) {
    struct Row {
        const char* what;
        uint8_t topKind;  // 0: resting
        int32_t index;
        std::string text;
    } rows[] = {
        {"a top card on its way", 2, 5, "5"},
        {"leaves no count on itself", 2, 6, ""},
        {"a lifted top card keeps it", 1, 6, "6"},
    };
    for (const Row& r : rows) {
        SetUp();
        testsupport::TableStage stage(gameid::kCanasta, 4);
        layOut(gameid::kCanasta);
        TCard& top = spieler[11].k[6];
        top.flight.active = 1;
        top.flight.kind = r.topKind;
        top.flight.fromPile = 11;
        top.flight.toPile = 1;
        EXPECT_EQ(glu::cardText(11, r.index, 1).text, r.text) << r.what;
    }
    SetUp();
    testsupport::TableStage stage(gameid::kCanasta, 4);
    testsupport::TableStage::deal(11, std::vector<std::string>(11, "K4"));
    EXPECT_EQ(glu::cardText(11, 11, 1).text, "") << "only the last ten cards are counted";
}

TEST_F(CardTexts, BlackjackSaysBlackjackAndCountsSeatOnesFirstCardWhileTheSecondIsHidden) {
    testsupport::TableStage stage(gameid::kBlackjack, 4);
    layOut(gameid::kBlackjack);
    EXPECT_EQ(glu::cardText(3, 3, 0).text, "!") << "the fragment's text (none loaded here) after the mark";
    // Seat 1 with its second card face down: the value stands on the first card.
    testsupport::setRole(gameid::kBlackjack, &gameentry::Roles::isCardFaceUp,
                         [](int32_t seat, int32_t index) { return !(seat == 1 && index >= 2); });
    testsupport::TableStage::deal(1, {"K4", "P4"});
    EXPECT_EQ(glu::cardText(1, 1, 0).text, "!16");
    EXPECT_EQ(glu::cardText(1, 2, 1).text, "") << "its hidden card carries none";
    stage.ctl.phase = 9;
    stage.ctl.tutorialActive = 1;
    EXPECT_EQ(glu::cardText(1, 1, 0).text, "") << "not while the tutorial ends its game";
}

TEST_F(CardTexts, ACardDrawsItsTextOnlyInTheColourPassAtItsOwnPlacement) {
    testsupport::TableStage stage(gameid::kCanasta, 4);
    layOut(gameid::kCanasta);
    glu::registerTableDrawing();
    const TCardPose& p = spieler[11].k[6].pose;
    auto drawTop = [&] {
        glu::drawCard(7, p.crosswise, 1, p.x, p.y, p.z, 178, 290, 5, p.bend, p.taper, p.a, p.b, p.c, 0, 11, 6,
                      0);
    };
    for (uint8_t pass : {0, 1, 2}) {
        texts.clear();
        glu::renderPass = pass;
        gl::Recorder rec;
        drawTop();
        EXPECT_EQ(texts.size(), pass == 0 ? 1u : 0u) << "pass " << int(pass);
        EXPECT_EQ(rec.count("PushMatrix"), rec.count("PopMatrix")) << "pass " << int(pass);
    }
    glu::renderPass = 0;
    gl::Recorder rec;
    drawTop();
    // Upside down along the card, a little in front of it: after the card's last move to its corner.
    std::vector<gl::Call> after;
    bool placing = false;
    for (const gl::Call& c : rec.calls) {
        placing = placing || c.name == "Scalef";
        if (placing && (c.name == "Scalef" || c.name == "Rotatef" || c.name == "Translatef"))
            after.push_back(c);
    }
    ASSERT_GE(after.size(), 4u);
    EXPECT_EQ(after[0].name, "Scalef");
    EXPECT_NEAR(after[0].args[0], 1 / 1.05, 1e-6);
    EXPECT_EQ(after[1].args, (std::vector<double>{-10, 1, 0, 0}));
    EXPECT_EQ(after[2].args, (std::vector<double>{-180, 0, 0, 1}));
    EXPECT_NEAR(after[3].args[0], -0.328638, 1e-6);
    EXPECT_NEAR(after[3].args[1], -0.359937, 1e-6);
    EXPECT_NEAR(after[3].args[2], 0.0469484, 1e-6);
    camera::setMatrixLoader(nullptr);
}

}  // namespace
