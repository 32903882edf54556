// The name plates: their width by the screen's aspect, where a seat's status box goes (a bubble
// opening away from the screen edge while the seat speaks, never past x 600), when nothing is
// drawn, and how the seat whose turn it is stands out: its plate in the accent colour, its marker
// picture beside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "controller/central.h"
#include "controller/panels/nameplates.h"
#include "controller/panels/tablepanels.h"
#include "controller/sound/speech.h"
#include "core/base/appseam.h"
#include "core/base/gameid.h"
#include "core/table/tableview_labels.h"
#include "framework/draw_fixture.h"
#include "support/table_stage.h"

namespace {

TEST(NamePlates, PlateWidthByAspect) {
    const struct {
        float s;
        int32_t width;
    } cases[] = {{1, 89}, {4.0f / 3, 67}, {0.9375f, 95}, {0, 89}};
    for (const auto& k : cases)
        EXPECT_EQ(tableview::plateWidth(k.s), k.width) << k.s;
}

struct BoxCase {
    const char* what;
    int32_t seat;
    float textWidth;
    bool speaking;
    int32_t surface, variant;
    bool leftOfPlate;
};

TEST(NamePlates, StatusBoxBySeatAndSpeech) {
    testsupport::TableStage stage(gameid::kZibZib, 4);
    const BoxCase cases[] = {
        {"seat 2 at the left edge: a plain box under the plate", 2, 40, false, 5, 2, false},
        {"seat 2 speaking: a bubble with its tail to the left", 2, 40, true, 2, 3, false},
        {"seat 1 speaking: the bubble opens to the left", 1, 40, true, 2, 303, true},
        {"seat 4 at the right edge speaking: opens to the left", 4, 40, true, 2, 303, true},
        {"seat 3 at the top: a plain box", 3, 40, false, 5, 2, false},
    };
    for (const BoxCase& k : cases) {
        const tableview::StatusBox b = tableview::statusBox(k.seat, k.textWidth, 1, k.speaking);
        const float x = tableview::seatLabelPos(k.seat, 0), y = tableview::seatLabelPos(k.seat, 1);
        EXPECT_EQ(b.surface, k.surface) << k.what;
        EXPECT_EQ(b.variant, k.variant) << k.what;
        EXPECT_EQ(b.corner, k.surface == 2 ? 22 : 10) << k.what;
        EXPECT_FLOAT_EQ(b.width, k.textWidth + 32) << k.what;
        EXPECT_LE(b.x + b.width, 600) << k.what;
        if (k.leftOfPlate) {
            EXPECT_LT(b.x + b.width, x) << k.what;
            EXPECT_FLOAT_EQ(b.y, y) << k.what;
        } else {
            EXPECT_GT(b.y, y) << k.what;
        }
    }
}

TEST(NamePlates, WideStatusStaysInsideX600) {
    testsupport::TableStage stage(gameid::kZibZib, 4);
    for (float w : {10.0f, 200.0f, 500.0f}) {
        const tableview::StatusBox b = tableview::statusBox(1, w, 1.5f, false);
        EXPECT_FLOAT_EQ(b.x + b.width, std::min(600.0f, tableview::seatLabelPos(1, 0) + b.width)) << w;
        EXPECT_FLOAT_EQ(b.height, 22 * 1.5f + 16) << w;
    }
}

// At a chip table the player's hand lies left of his plate: his own line (a hand's name such as
// "Three Of A Kind (jacks)") keeps right of it, reaching toward the buttons' column at the right
// edge, where the X 600 limit pushed it over his right card. Costs under a millisecond.
TEST(NamePlates, ThePlayersLineAtAChipTableKeepsRightOfHisHand) {
    for (const int game : {gameid::kPoker, gameid::kBlackjack}) {
        testsupport::TableStage stage(game, 6);
        for (float w : {10.0f, 150.0f, 240.0f}) {
            const tableview::StatusBox b = tableview::statusBox(1, w, 1, false);
            EXPECT_GE(b.x, 475.0f) << "game " << game << ", width " << w;
            EXPECT_LE(b.x + b.width, std::max(756.0f, 475.0f + b.width)) << "game " << game << ", width " << w;
            EXPECT_GT(b.y, tableview::seatLabelPos(1, 1)) << "under the plate";
        }
    }
}

class NamePlatesDraw : public drawtest::DrawTest {};

TEST_F(NamePlatesDraw, OnePlatePerSeatOnlyWhileAGameRuns) {
    testsupport::TableStage stage(gameid::kZibZib, 3);
    cg.playerCount = 3;
    const struct {
        uint8_t mode;
        int plates;
    } cases[] = {{0, 0}, {1, 3}, {2, 3}};
    for (const auto& k : cases) {
        gameMode = k.mode;
        rec->clear();
        tableview::drawNamePlates(*app);
        EXPECT_EQ(rec->count("PushMatrix"), k.plates) << int(k.mode);
        EXPECT_EQ(rec->count("PushMatrix"), rec->count("PopMatrix")) << int(k.mode);
    }
    gameMode = 0;
    cg.playerCount = 0;
}

TEST_F(NamePlatesDraw, StatusBoxOnlyForAShownStatus) {
    testsupport::TableStage stage(gameid::kZibZib, 3);
    cg.playerCount = 3;
    gameMode = 1;
    speech::hudDialog = app->createDialog(0, 0, 800, 600, 0, "hud", 0, 0, "", 1);
    app->setCurrentDialog(speech::hudDialog);
    for (int32_t s = 1; s <= 3; ++s)
        speech::bubbleElements[s] = app->createElement(ekLabel, 1, 1, "", -1, -1, 0, 1);
    const struct {
        const char* what;
        const char* caption;
        float alpha;
        int boxes;
    } cases[] = {
        {"no status", "", 1, 0},
        {"a status shown", "?Ich passe", 1, 1},
        {"a status faded out", "?Ich passe", 0, 0},
        {"only the bubble marker", "?", 1, 0},
    };
    for (const auto& k : cases) {
        app->setCaption(speech::hudDialog, speech::bubbleElements[2], k.caption, 0);
        app->element(speech::hudDialog, speech::bubbleElements[2])->fade.alpha = k.alpha;
        tableview::seatLabels[2].speaking = 1;
        rec->clear();
        tableview::drawNamePlates(*app);
        EXPECT_EQ(rec->count("PushMatrix"), 3 + k.boxes) << k.what;
    }
    tableview::seatLabels = {};
    speech::hudDialog = 0;
    speech::bubbleElements = {};
    gameMode = 0;
    cg.playerCount = 0;
}

// A name is drawn in the plates' font whatever font was left current by what was drawn before
// (the font loading leaves font 3, a dialog font 0 or 2, a status box font 2).
TEST_F(NamePlatesDraw, EveryNameInThePlatesFontWhateverFontWasLeftCurrent) {
    testsupport::TableStage stage(gameid::kZibZib, 3);
    cg.playerCount = 3;
    gameMode = 1;
    for (int32_t left : {0, 1, 2, 3}) {
        ui::skin().currentFont = left;
        rec->clear();
        tableview::drawNamePlates(*app);
        // The fixture's font f has the texture 10 + f.
        int glyphs = 0;
        for (const gl::Call& c : rec->calls)
            if (c.name == "BindTexture" && c.args[1] >= 10 && c.args[1] <= 13) {
                ++glyphs;
                EXPECT_EQ(c.args[1], 11) << "font " << left << " left current";
            }
        EXPECT_GT(glyphs, 0) << "font " << left << " left current";
    }
    gameMode = 0;
    cg.playerCount = 0;
}

// Each plate (and marker) as drawn between its matrix push and pop: the colour its box is drawn
// in, its width in scene units and the texture bound last.
struct Drawn {
    double red = -1, width = 0;
    double texture = 0;
};
std::vector<Drawn> drawnPieces(const gl::Recorder& rec) {
    std::vector<Drawn> out;
    double red = 1, minX = 0, maxX = 0, texture = 0;
    bool open = false, any = false;
    for (const gl::Call& c : rec.calls) {
        if (c.name == "PushMatrix") {
            open = true, any = false, red = -1, texture = 0;
        } else if (c.name == "PopMatrix" && open) {
            out.push_back({red, any ? maxX - minX : 0, texture});
            open = false;
        } else if (open && c.name == "Color4f") {
            red = c.args[0];
        } else if (open && c.name == "BindTexture") {
            texture = c.args[1];
        } else if (open && c.name == "Vertex3f") {
            minX = any ? std::min(minX, c.args[0]) : c.args[0];
            maxX = any ? std::max(maxX, c.args[0]) : c.args[0];
            any = true;
        }
    }
    return out;
}

TEST_F(NamePlatesDraw, TheCurrentSeatStandsOutByItsPlatesColourAndItsMarker) {
    testsupport::TableStage stage(gameid::kZibZib, 3);
    cg.playerCount = 3;
    gameMode = 1;
    ui::skin().boxColourNo = 9;
    tablepanels::buildIpanel(*app);
    const int32_t d = tablepanels::di_ipanel;
    for (int32_t seat = 1; seat <= 3; ++seat) {
        stage.ctl.akspieler = seat;
        // Only the current seat's marker has a picture; the others show none.
        for (int32_t s = 1; s <= 3; ++s) {
            app->setElementParams(d, tablepanels::hudSeatIcons[s], s == seat ? 77 : 0, -1, -1);
            app->setElementVisible(d, tablepanels::hudSeatIcons[s], 1);
        }
        rec->clear();
        tableview::drawNamePlates(*app);
        const std::vector<Drawn> pieces = drawnPieces(*rec);
        ASSERT_EQ(pieces.size(), 4u) << "three plates and one marker; seat " << seat;
        size_t i = 0;
        for (int32_t s = 1; s <= 3; ++s) {
            const Drawn& plate = pieces[i++];
            EXPECT_FLOAT_EQ(static_cast<float>(plate.red), ui::skin().palette[s == seat ? 10 : 9][0])
                << "plate of seat " << s << " while seat " << seat << " is to play";
            EXPECT_NEAR(plate.width, pieces[0].width, 1e-6) << "every plate is as wide; seat " << s;
            if (s == seat) {
                const Drawn& marker = pieces[i++];
                EXPECT_EQ(marker.texture, 77) << "the marker beside seat " << s;
            }
        }
    }
    tablepanels::reset();
    gameMode = 0;
    cg.playerCount = 0;
}

// Where each piece is drawn on the screen layer: its box in eye space, x to the right, y up.
struct EyeBox {
    double left = 1e9, right = -1e9, bottom = 1e9, top = -1e9;
};
std::vector<EyeBox> drawnBoxes(const gl::Recorder& rec) {
    std::vector<EyeBox> out;
    bool open = false;
    for (const gl::Call& c : rec.calls) {
        if (c.name == "PushMatrix") {
            open = true;
            out.emplace_back();
        } else if (c.name == "PopMatrix") {
            open = false;
        } else if (open && c.name == "Vertex3f") {
            EyeBox& b = out.back();
            b.left = std::min(b.left, c.eye[0]), b.right = std::max(b.right, c.eye[0]);
            b.bottom = std::min(b.bottom, c.eye[1]), b.top = std::max(b.top, c.eye[1]);
        }
    }
    return out;
}

// In the chip games seat 1's money is written on the table just left of its plate: its marker
// stands on the plate's left end, above it, and leaves that place to the money. Elsewhere the
// marker stands left of the plate.
TEST_F(NamePlatesDraw, SeatOnesMarkerLeavesTheMoneyBesideItsPlateInTheChipGames) {
    const struct {
        int32_t game;
        bool onThePlate;
    } cases[] = {{gameid::kBlackjack, true}, {gameid::kPoker, true}, {gameid::kZibZib, false}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.game);
        testsupport::TableStage stage(k.game, 3);
        cg.playerCount = 3;
        gameMode = 1;
        tablepanels::buildIpanel(*app);
        const int32_t d = tablepanels::di_ipanel;
        stage.ctl.akspieler = 1;
        for (int32_t s = 1; s <= 3; ++s) {
            app->setElementParams(d, tablepanels::hudSeatIcons[s], s == 1 ? 77 : 0, -1, -1);
            app->setElementVisible(d, tablepanels::hudSeatIcons[s], 1);
        }
        rec->clear();
        tableview::drawNamePlates(*app);
        const std::vector<EyeBox> boxes = drawnBoxes(*rec);
        ASSERT_GE(boxes.size(), 2u);
        const EyeBox& plate = boxes[0];
        const EyeBox& marker = boxes[1];
        if (k.onThePlate) {
            EXPECT_GE(marker.left, plate.left) << "the marker reaches left of the plate, over the money";
            EXPECT_GE(marker.bottom, plate.top) << "the marker covers the plate";
        } else {
            EXPECT_LE(marker.right, plate.left + (plate.right - plate.left) / 4) << "the marker stands left of the plate";
        }
        tablepanels::reset();
    }
    gameMode = 0;
    cg.playerCount = 0;
}

// Where each piece between a matrix push and pop lands on the window, in pixels from the top left.
std::vector<TOZKWindowBox> windowBoxes(const gl::Recorder& rec, int windowHeight) {
    std::vector<TOZKWindowBox> out;
    for (const EyeBox& e : drawnBoxes(rec)) {
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0, z = 0;
        TOZKWindowBox b;
        if (gl::project(e.left, e.bottom, -1.5, gl::identity(), rec.projection(), rec.viewport, x0, y0, z) &&
            gl::project(e.right, e.top, -1.5, gl::identity(), rec.projection(), rec.viewport, x1, y1, z))
            b = {x0, windowHeight - y1, x1, windowHeight - y0};
        out.push_back(b);
    }
    return out;
}

// A status line the player must read (seat 1's penalty points at a game's end, say) stays in
// sight while a message box, the result's, lies over its place: just above the box, or just below
// it where the window leaves no room above. A box elsewhere, a box not shown and a menu over the
// line leave it where it is (the menu hides the table).
TEST_F(NamePlatesDraw, AStatusLineStaysClearOfAMessageBoxOverIt) {
    testsupport::TableStage stage(gameid::kZibZib, 4);
    cg.playerCount = 4;
    gameMode = 1;
    drawtest::windowOf(*app, 640, 480);
    speech::hudDialog = app->createDialog(0, 0, 800, 600, 0, "hud", 0, 0, "", 1);
    app->setCurrentDialog(speech::hudDialog);
    for (int32_t s = 1; s <= 4; ++s)
        speech::bubbleElements[s] = app->createElement(ekLabel, 1, 1, "", -1, -1, 0, 1);
    app->setCaption(speech::hudDialog, speech::bubbleElements[1], "18Strafpunkte", 0);
    app->element(speech::hudDialog, speech::bubbleElements[1])->fade.alpha = 1;
    const int32_t menu = app->createDialog(150, 300, 500, 300, 1, "#menu", 0, 0, "", 1);
    ASSERT_TRUE(app->isDialog(app->messageDialog));
    // Seat 1's line where nothing lies over it: the plate, then the line (seat 1 draws first).
    auto line = [&] {
        rec->clear();
        tableview::drawNamePlates(*app);
        const std::vector<TOZKWindowBox> boxes = windowBoxes(*rec, 480);
        return boxes.size() >= 2 ? boxes[1] : TOZKWindowBox();
    };
    const TOZKWindowBox free = line();
    ASSERT_FALSE(free.empty());
    enum Where { kStays, kAbove, kBelow };
    struct Case {
        const char* what;
        bool message;  // the message box, else a menu
        int32_t top, height;
        Where where;
    } cases[] = {
        {"the result box over the line", true, 480, 127, kAbove},
        {"a box from the window's top over the line", true, 0, 525, kBelow},
        {"a box above the line", true, 100, 150, kStays},
        {"a menu over the line", false, 300, 300, kStays},
    };
    for (const Case& c : cases) {
        const int32_t d = c.message ? app->messageDialog : menu;
        TOZKDialog& dl = app->diags.dialogs[d];
        dl.x = 150, dl.width = 500, dl.top = static_cast<int16_t>(c.top), dl.height = static_cast<int16_t>(c.height);
        app->openDialog(d);
        dl.fade.alpha = 1;
        const TOZKWindowBox over = app->dialogOnWindow(d), shown = line();
        ASSERT_FALSE(shown.empty()) << c.what;
        if (c.where == kStays) {
            EXPECT_NEAR(shown.top, free.top, 1e-6) << c.what;
        } else {
            ASSERT_TRUE(free.meets(over)) << c.what << ": the box lies over the line's place";
            EXPECT_FALSE(shown.meets(over)) << c.what;
            EXPECT_NEAR(shown.left, free.left, 1e-6) << c.what << ": only up or down";
            if (c.where == kAbove) {
                EXPECT_LE(shown.bottom, over.top) << c.what;
                EXPECT_GT(shown.bottom, over.top - 12) << c.what << ": just above";
            } else {
                EXPECT_GE(shown.top, over.bottom) << c.what;
                EXPECT_LT(shown.top, over.bottom + 12) << c.what << ": just below";
                EXPECT_LE(shown.bottom, 480) << c.what;
            }
        }
        app->closeDialog(d);
        // Hidden, it moves nothing.
        EXPECT_NEAR(line().top, free.top, 1e-6) << c.what << ", closed";
    }
    tableview::seatLabels = {};
    speech::hudDialog = 0;
    speech::bubbleElements = {};
    gameMode = 0;
    cg.playerCount = 0;
}

}  // namespace
