// A Zib-Zib game of four computer seats played by the headless driver until the discard pile and
// the stock hold cards, every seat still holds cards and a seat has just spoken, drawn by the table's real
// frame into a real GL window (Mesa under Xvfb; skipped without a display) with the pictures of
// data/: the environment's cloth, the name plates with their names, the status boxes with what
// the seats said, the hands and portraits, and the stock and the discard pile lying flat on the
// table. The picture is kept as table.ppm in the test's folder, and at $ZZ_TABLE_SCREENSHOT when
// that is set.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/table_pictures.h"
#include "controller/central.h"
#include "controller/panels/tablepanels.h"
#include "controller/sound/sound.h"
#include "controller/sound/speech.h"
#include "core/base/appseam.h"
#include "core/base/gameid.h"
#include "core/cards/cards.h"
#include "core/cards/skat_1.h"
#include "core/draw/drawseam.h"
#include "core/draw/glu_backdrop.h"
#include "core/draw/glu_frame.h"
#include "core/moves/glu_flight.h"
#include "core/moves/glu_moves.h"
#include "core/table/glu_hooks.h"
#include "core/table/glu_layout.h"
#include "core/table/tableview_labels.h"
#include "core/table/tableview_portraits.h"
#include "driver/driver.h"
#include "driver/games.h"
#include "framework/draw_skin.h"
#include "framework/ozkframework.h"
#include "framework/screen_fixture.h"
#include "net/netz.h"
#include "platform/clock.h"
#include "platform/window.h"
#include "shell/cardtextures.h"
#include "shell/tabledrawing.h"

namespace {

constexpr int kW = 800, kH = 600;

void writePpm(const std::string& path, const screentest::Screen& s) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return;
    std::fprintf(f, "P6\n%d %d\n255\n", s.width, s.height);
    std::fwrite(s.rgb.data(), 1, s.rgb.size(), f);
    std::fclose(f);
}

class TableScreen : public screentest::ScreenTest {
protected:
    void TearDown() override {
        tabledrawing::unregisterServices();
        speech::hudDialog = 0;
        speech::bubbleElements = {};
        tableview::seatLabels = {};
        tableview::globalBubble = {};
        screentest::ScreenTest::TearDown();
    }

    // A Zib-Zib game of four computer seats played by the headless driver to the middle of the
    // play, with a seat that has just spoken; then the pictures the program start loads and the
    // seats' status lines in the window's HUD dialog. `said` is what the speaker said.
    void playToTheMiddle(driver::Driver& d, int32_t& speaker, std::string& said) {
        driver::registerKnownGames();
        // The computer seats speak as in the program, into the status elements the shell makes in
        // the game HUD dialog (here in the driver's framework, copied to the window's below).
        const sound::Host previousSound = sound::host();
        speech::install();
        TOZKFramework& fw = d.framework();
        fw.baseFolder = screentest::sourceDir();
        fw.settingsFolder = dir / "config";
        fw.localizefrags();
        speech::hudDialog = fw.createDialog(0, 0, 800, 600, 0, "hud", 0, 0, "", 1);
        fw.setCurrentDialog(speech::hudDialog);
        for (int32_t s = 1; s <= 4; ++s)
            speech::bubbleElements[s] = fw.createElement(ekLabel, 1, 1, "", -1, -1, 0, 1);
        driver::Options o;
        o.seed = 11;
        o.levels = {2, 2, 2, 2};
        ASSERT_TRUE(d.startMatch(gameid::kZibZib, o));
        speaker = 0;
        std::string why;
        const bool reached = d.runUntil(
            [&] {
                if (spieler[pileTrick].count < 3 || spieler[pileStock].count < 2) return false;
                // In the middle of the play: every hand, the human seat's open one included, still
                // holds cards, and no card is on its way to a pile or a hand.
                if (cg.gs.phase != 4 || cg.gs.bl.awaitArrival != 0) return false;
                for (int s = 1; s <= 4; ++s)
                    if (spieler[s].count < 2) return false;
                for (int p : {1, 2, 3, 4, int(pileStock), int(pileTrick)})
                    for (int i = 1; i <= spieler[p].count; ++i)
                        if (spieler[p].k[i].flight.active) return false;
                for (int s = 1; s <= 4; ++s)
                    if (tableview::seatLabels[s].speaking &&
                        fw.getCaptionText(speech::hudDialog, speech::bubbleElements[s]).size() > 1)
                        speaker = s;
                return speaker != 0;
            },
            3000, &why);
        sound::setHost(previousSound);
        ASSERT_TRUE(reached) << why;
        ASSERT_EQ(playerCount, 4);
        said = fw.getCaptionText(speech::hudDialog, speech::bubbleElements[speaker]);

        loadProgramPictures();

        // The status lines in the window's own HUD dialog, faded in.
        const int32_t driverHud = speech::hudDialog;
        const auto driverElements = speech::bubbleElements;
        speech::hudDialog = app->createDialog(0, 0, 800, 600, 0, "hud", 0, 0, "", 1);
        app->setCurrentDialog(speech::hudDialog);
        for (int32_t s = 1; s <= 4; ++s) {
            speech::bubbleElements[s] = app->createElement(ekLabel, 1, 1, "", -1, -1, 0, 1);
            app->setCaption(speech::hudDialog, speech::bubbleElements[s],
                            fw.getCaptionText(driverHud, driverElements[s]), 0);
            app->element(speech::hudDialog, speech::bubbleElements[s])->fade.alpha = 1;
        }
    }

    // What the program start loads: the skin's fonts and surfaces, the card design, the
    // portraits; the table's drawing answers from the application.
    void loadProgramPictures() {
        ui::ui_CreateFonts(*app);
        ui::ui_CreateSurfaces(*app);
        tablepictures::load(*app);
    }

    // One frame of the table, as the window shows it; kept as <name>.ppm in the test's folder,
    // and in the folder $ZZ_SCREENSHOTS names when it is set.
    screentest::Screen drawTable(const std::string& name) {
        auto& g = gl::t();
        const int32_t w = windowWidth, h = windowHeight;
        g.Viewport(0, 0, w, h);
        g.MatrixMode(GL_PROJECTION);
        g.LoadIdentity();
        g.gluPerspective(47.0 * 3 / 4, double(w) / h, 1, 50);
        g.MatrixMode(GL_MODELVIEW);
        g.ClearColor(0, 0, 0, 1);
        g.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        // The state the framework's filled pass hands to the frame event.
        app->beginRenderPass(1);
        glu::drawFrame(0, 0);
        const screentest::Screen s = screentest::readScreen(w, h);
        writePpm(dir / (name + ".ppm"), s);
        if (const char* out = std::getenv("ZZ_TABLE_SCREENSHOT"); out && name == "table") writePpm(out, s);
        if (const char* keep = std::getenv("ZZ_SCREENSHOTS"); keep && *keep)
            writePpm(std::string(keep) + "/" + name + ".ppm", s);
        return s;
    }
};

TEST_F(TableScreen, AZibZibTableShowsSeatsHandsPilesPlatesAndABubble) {
    driver::Driver d;
    int32_t speaker = 0;
    std::string said;
    playToTheMiddle(d, speaker, said);
    if (HasFatalFailure()) return;
    const screentest::Screen s = drawTable("table");
    // The table is the environment's cloth: green baize at the corners and below the middle.
    auto isCloth = [&](int x, int y) {
        const size_t i = (static_cast<size_t>(y) * s.width + x) * 3;
        const int r = s.rgb[i], g = s.rgb[i + 1], b = s.rgb[i + 2];
        return g > r + 25 && g > b + 25;
    };
    for (const auto& p : {std::pair{20, 580}, {780, 20}, {20, 20}, {100, 480}})
        EXPECT_TRUE(isCloth(p.first, p.second)) << "the cloth at " << p.first << ", " << p.second;
    // Window pixels, rows from the top; the game is the same for the seed, and so is its picture.
    // The plates stand at their seats' label points and plate rows, the player's own with his
    // portrait right of his hand (virtual units).
    const float ownX = tableview::seatLabelPos(1, 0), ownY = tableview::seatLabelPos(1, 1);
    auto plateX = [&](int32_t seat, float dx) { return s.px(tableview::seatLabelPos(seat, 0) + dx); };
    auto plateY = [&](int32_t seat, float dy) { return s.py(tableview::plateRow(seat) + dy); };
    const struct {
        const char* what;
        int x, y;
    } drawn[] = {
        {"seat 3's name plate", plateX(3, 43), plateY(3, 12)},
        {"seat 2's name plate", plateX(2, 43), plateY(2, 12)},
        {"seat 4's name plate", plateX(4, 43), plateY(4, 12)},
        {"seat 1's name plate", s.px(ownX + 40), s.py(ownY + 11)},
        {"seat 3's speech bubble", 390, 150},
        {"seat 3's hand", 362, 150},
        {"seat 2's hand", 150, 250},
        {"seat 4's hand", 670, 262},
        {"seat 3's portrait", 440, 190},
        {"seat 4's portrait", 735, 300},
        {"seat 1's portrait", s.px(ownX + 63), s.py(ownY + 66)},
        {"seat 2's portrait", 160, 300},
    };
    for (const auto& k : drawn)
        EXPECT_FALSE(isCloth(k.x, k.y)) << k.what;
    // A card lying on the table keeps the card's own proportions from the camera above it
    // (0.99 x 178 by 0.87 x 290 table units); a card standing on its edge, or one whose body is
    // missing, is a narrow strip.
    auto reach = [&](int x, int y, int dx, int dy) {
        int n = 0;
        while (x >= 0 && x < s.width && y >= 0 && y < s.height && !isCloth(x, y))
            x += dx, y += dy, ++n;
        return n;
    };
    const int stockWidth = reach(338, 296, -1, 0) + reach(338, 296, 1, 0);
    const int stockHeight = reach(338, 296, 0, -1) + reach(338, 296, 0, 1);
    EXPECT_NEAR(double(stockWidth) / stockHeight, 0.99 * 178 / (0.87 * 290), 0.06)
        << "the stock's top card: " << stockWidth << " x " << stockHeight;
    EXPECT_GT(stockWidth, 80) << "the stock's top card lies flat";
    // Its back faces up, and the discard pile's top card shows its face beside it.
    const size_t back = (296u * s.width + 338) * 3;
    EXPECT_GT(s.rgb[back + 2], s.rgb[back] + 40) << "the blue card back";
    EXPECT_GT(s.brightness(505, 300), 700) << "the discard pile's white face";
    const int discardWidth = reach(505, 300, -1, 0) + reach(505, 300, 1, 0);
    EXPECT_GT(discardWidth, stockWidth) << "the discard pile's fanned cards";
    EXPECT_LT(discardWidth, 2 * stockWidth);
    // Names on the plates and the spoken words in the speech bubble: text-coloured strokes on
    // each box (virtual units: 807 x 607 over the window).
    auto vx = [](int px) { return px * 807.0 / kW; };
    auto vy = [](int py) { return py * 607.0 / kH; };
    const struct {
        const char* what;
        int x0, y0, x1, y1;
    } texts[] = {
        {"seat 3's name", plateX(3, -12), plateY(3, 0), plateX(3, 100), plateY(3, 27)},
        {"seat 2's name", plateX(2, -12), plateY(2, 0), plateX(2, 100), plateY(2, 27)},
        {"seat 4's name", plateX(4, -12), plateY(4, 0), plateX(4, 100), plateY(4, 27)},
        {"seat 1's name", s.px(ownX + 3), s.py(ownY + 1), s.px(ownX + 79), s.py(ownY + 23)},
        {"seat 3's spoken text", 362, 157, 430, 177},
    };
    for (const auto& t : texts) {
        const auto ink = s.ink(vx(t.x0), vy(t.y0), vx(t.x1), vy(t.y1));
        EXPECT_GE(ink.columns, 4) << t.what;
    }
    // The spoken words stand inside their bubble, however long they are: the bubble's own colour
    // lies just beyond both ends of the text, at its top, middle and bottom rows. (Left of the
    // bubble the seat's card backs have light rims.)
    {
        int left = s.width, right = -1, top = s.height, bottom = -1;
        for (int y = s.py(155); y < s.py(180); ++y)
            for (int x = s.px(380); x < s.px(500); ++x)
                if (s.brightness(x, y) > 600) {
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
        ASSERT_GT(right - left, 40) << "seat 3's spoken text";
        auto colour = [&](int x, int y) {
            const size_t i = (static_cast<size_t>(y) * s.width + x) * 3;
            return std::array<int, 3>{s.rgb[i], s.rgb[i + 1], s.rgb[i + 2]};
        };
        const std::array<int, 3> bubble = colour((left + right) / 2, top - 4);
        EXPECT_GT(bubble[2], bubble[0] + 20) << "the bubble's blue-grey";
        for (const int y : {top, (top + bottom) / 2, bottom})
            for (const int x : {left - 4, right + 4}) {
                const std::array<int, 3> c = colour(x, y);
                const int distance =
                    std::abs(c[0] - bubble[0]) + std::abs(c[1] - bubble[1]) + std::abs(c[2] - bubble[2]);
                EXPECT_LT(distance, 40) << "the bubble beside the text at " << x << ", " << y;
            }
    }
    // The human seat's hand lies open along the bottom edge, left of his portrait: light card
    // faces, neither the blue back nor the cloth, across the whole fan, in the middle of its height.
    for (const int x : {340, 380, 420, 470}) {
        const size_t i = (500u * s.width + x) * 3;
        EXPECT_GT(s.brightness(x, 500), 400) << "seat 1's open card at " << x;
        EXPECT_LT(std::abs(int(s.rgb[i + 2]) - int(s.rgb[i])), 30) << "seat 1's card face at " << x;
    }
    EXPECT_GT(spieler[pileStock].count, 0);
    EXPECT_GT(spieler[pileTrick].count, 0);
    EXPECT_FALSE(said.empty());
}

// The announcement of a special card over the middle of the table, drawn at its full size: its
// whole text stands inside its box, the box's colour on every side of the text.
TEST_F(TableScreen, AnAnnouncementStandsInsideItsBox) {
    driver::Driver d;
    int32_t speaker = 0;
    std::string said;
    playToTheMiddle(d, speaker, said);
    if (HasFatalFailure()) return;
    tableview::TGlobalBubble b;
    b.state = tableview::kBubbleShown;
    b.kind = tableview::kBubbleAnnouncement;
    b.text = "Richtungswechsel!";
    b.start = clock.ticks() - 1000;  // long popped in
    b.wait = 45, b.show = 1425, b.fade = 65;
    tableview::globalBubble = b;
    const screentest::Screen s = drawTable("announcement");

    // The text's strokes around its place (430, 445), left of the player's name plate: the bright
    // pixels of that band, above the human seat's cards (their white faces reach up to the box's
    // lower rim).
    int left = s.width, right = -1, top = s.height, bottom = -1;
    for (int y = s.py(405); y < s.py(480); ++y)
        for (int x = s.px(200); x < s.px(tableview::seatLabelPos(1, 0)); ++x)
            if (s.brightness(x, y) > 600) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    ASSERT_GT(right - left, s.px(150)) << "the announcement's text";
    auto colour = [&](int x, int y) {
        const size_t i = (static_cast<size_t>(y) * s.width + x) * 3;
        return std::array<int, 3>{s.rgb[i], s.rgb[i + 1], s.rgb[i + 2]};
    };
    const std::array<int, 3> box = colour((left + right) / 2, top - 4);
    EXPECT_FALSE(box[1] > box[0] + 25 && box[1] > box[2] + 25) << "a box, not the cloth, above the text";
    const int midY = (top + bottom) / 2;
    const std::pair<int, int> around[] = {{left - 4, top},  {left - 4, midY},  {left - 4, bottom},
                                          {right + 4, top}, {right + 4, midY}, {right + 4, bottom},
                                          {left, top - 4},  {right, top - 4}};
    for (const auto& [x, y] : around) {
        const std::array<int, 3> c = colour(x, y);
        const int distance = std::abs(c[0] - box[0]) + std::abs(c[1] - box[1]) + std::abs(c[2] - box[2]);
        EXPECT_LT(distance, 40) << "the box beside the text at " << x << ", " << y;
    }

    // Halfway through its fade the box and its text fade together: the announcement is still
    // there, but nothing of it, its text included, stands out from the table as at full strength.
    tableview::TGlobalBubble fading = b;
    fading.state = tableview::kBubbleFading;
    fading.start = platform::ticks() - static_cast<uint32_t>(fading.fade / 2);  // the driver's clock
    tableview::globalBubble = fading;
    ASSERT_NEAR(tableview::bubbleAlpha(), 0.5f, 0.05f);
    const screentest::Screen half = drawTable("announcement_fading");
    tableview::globalBubble = tableview::TGlobalBubble();
    const screentest::Screen none = drawTable("announcement_gone");
    auto strongest = [&](const screentest::Screen& shot) {
        int most = 0;
        for (int y = none.py(380); y < none.py(520); ++y)
            for (int x = none.px(150); x < none.px(700); ++x) {
                const size_t i = (static_cast<size_t>(y) * none.width + x) * 3;
                int d = 0;
                for (int c = 0; c < 3; ++c)
                    d += std::abs(shot.rgb[i + c] - none.rgb[i + c]);
                most = std::max(most, d);
            }
        return most;
    };
    const int full = strongest(s), faded = strongest(half);
    EXPECT_GT(faded, 60) << "the fading announcement is gone already";
    EXPECT_LT(faded, full * 2 / 3) << "a part of the fading announcement at full strength";
}

// The same table as a session this machine hosts: the chat lines of seats 2 and 3 stand in their
// bubbles over the seats, and seat 4, whose player was lost, carries the lost mark on its plate.
TEST_F(TableScreen, ANetworkTableShowsTheChatOverTheSeatsAndMarksALostSeat) {
    driver::Driver d;
    int32_t speaker = 0;
    std::string said;
    playToTheMiddle(d, speaker, said);
    if (HasFatalFailure()) return;
    // The seats' chat-bubble labels of the game HUD, shown at full fade.
    tablepanels::di_ipanel = speech::hudDialog;
    for (int32_t s = 1; s <= 4; ++s) {
        tablepanels::hudPlateB[s] = app->createElement(ekLabel, 1, 1, "", -1, -1, 0, 1);
        app->element(speech::hudDialog, tablepanels::hudPlateB[s])->fade.alpha = 1;
    }
    const screentest::Screen before = drawTable("network_offline");

    netz::createSession();
    TNetz& host = *netz::session();
    host.isHost = 1;
    host.ownSeat = 1;
    host.sessionPhase = 2;
    host.seats[1].state = nssHost;
    host.seats[2].state = nssComputer;
    host.seats[3].state = nssComputer;
    host.seats[4].state = nssDisconnect;
    host.addChatLine("Hallo zusammen", 2);
    host.addChatLine("Gut gespielt!", 3);
    host.addChatLine("Wer gibt?", 4);  // a lost seat's lines are not shown
    const screentest::Screen s = drawTable("network");
    netz::freeSession();
    EXPECT_EQ(app->element(speech::hudDialog, tablepanels::hudPlateB[1])->visible, 0)
        << "seat 1 said nothing";
    EXPECT_EQ(app->element(speech::hudDialog, tablepanels::hudPlateB[4])->visible, 0) << "seat 4 is lost";
    EXPECT_EQ(app->element(speech::hudDialog, tablepanels::hudPlateB[3])->visible, 1);
    tablepanels::reset();
    // What changed (window pixels): the bubbles of seats 2 and 3 and seat 4's lost marks, nothing
    // at seat 1's hand.
    auto changed = [&](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const size_t i = (static_cast<size_t>(y) * kW + x) * 3;
                int d = 0;
                for (int c = 0; c < 3; ++c)
                    d += std::abs(s.rgb[i + c] - before.rgb[i + c]);
                if (d > 60) ++n;
            }
        return n;
    };
    EXPECT_GT(changed(125, 185, 220, 210), 1500) << "seat 2's bubble";
    EXPECT_GT(changed(405, 75, 480, 98), 1200) << "seat 3's bubble";
    const float plateX = tableview::seatLabelPos(4, 0), plateY = tableview::plateRow(4);
    EXPECT_GT(changed(s.px(plateX + 20), s.py(plateY + 2), s.px(plateX + 50), s.py(plateY + 23)), 20)
        << "the lost mark on seat 4's plate";
    EXPECT_EQ(changed(200, 480, 600, 600), 0) << "seat 1 said nothing";
}

// The bubbles' boxes and lines as the frame draws them: the lines can be left out, so that a
// frame without them shows what the lines alone add.
struct DrawnBubble {
    float x, y, width, height;
};
std::vector<DrawnBubble> drawnBubbles;
bool writeBubbleLines = true;
drawseam::Services realServices;

void recordBubbleBox(int32_t surface, int32_t corner, float x, float y, float w, float h, float alpha,
                     int32_t variant) {
    if (surface == 2 && corner == 22) drawnBubbles.push_back({x, y, w, h});
    realServices.drawSurfaceBox(surface, corner, x, y, w, h, alpha, variant);
}

void maybeWriteLine(const std::string& text, float scale, float x, float y, float alpha) {
    if (writeBubbleLines) realServices.drawScreenText(text, scale, x, y, alpha);
}

// The table in windows of several sizes and shapes.
class TableScreenAtSize : public TableScreen, public ::testing::WithParamInterface<std::array<int32_t, 2>> {
protected:
    TableScreenAtSize() {
        windowWidth = GetParam()[0];
        windowHeight = GetParam()[1];
    }
};

// A chat line over every seat of a four- and a six-seat table: each line's strokes (what the
// frame shows more than the same frame without the lines) lie inside its own box, clear of the
// box's rim, and every box lies inside the window. Drawn in the seats' label planes the lines
// stood below the window for seat 1 and upside down across the table; measured at one window
// size only, the last letter touched the rim in a wide window.
TEST_P(TableScreenAtSize, EverySeatsChatLineStandsInsideItsBox) {
    for (int32_t players : {4, 6}) {
        SCOPED_TRACE(std::to_string(players) + " seats");
        driver::Driver d;
        driver::registerKnownGames();
        driver::Options o;
        o.seed = 5;
        o.players = players;
        o.levels = std::vector<int32_t>(static_cast<size_t>(players), 2);
        ASSERT_TRUE(d.startMatch(gameid::kZibZib, o));
        std::string why;
        ASSERT_TRUE(d.runUntil([] { return cg.gs.phase == 4 && cg.gs.bl.awaitArrival == 0; }, 3000, &why)) << why;
        ASSERT_EQ(playerCount, players);
        loadProgramPictures();
        speech::hudDialog = app->createDialog(0, 0, 800, 600, 0, "hud", 0, 0, "", 1);
        tablepanels::di_ipanel = speech::hudDialog;
        app->setCurrentDialog(speech::hudDialog);
        for (int32_t s = 1; s <= players; ++s) {
            tablepanels::hudPlateB[s] = app->createElement(ekLabel, 1, 1, "", -1, -1, 0, 1);
            app->element(speech::hudDialog, tablepanels::hudPlateB[s])->fade.alpha = 1;
        }
        realServices = drawseam::get();
        drawseam::Services recording = realServices;
        recording.drawSurfaceBox = recordBubbleBox;
        recording.drawScreenText = maybeWriteLine;
        drawseam::set(recording);

        netz::createSession();
        TNetz& host = *netz::session();
        host.isHost = 1;
        host.ownSeat = 1;
        host.sessionPhase = 2;
        host.seats[1].state = nssHost;
        for (int32_t s = 2; s <= players; ++s) host.seats[s].state = nssComputer;
        for (int32_t s = 1; s <= players; ++s) host.addChatLine("Hallo Hans " + std::to_string(s), s);
        const std::string size = std::to_string(windowWidth) + "_" + std::to_string(players);
        writeBubbleLines = false;
        drawnBubbles.clear();
        const screentest::Screen bare = drawTable("chat_boxes_" + size);
        writeBubbleLines = true;
        drawnBubbles.clear();
        const screentest::Screen s = drawTable("chat_" + size);
        netz::freeSession();
        drawseam::set(realServices);
        tablepanels::reset();
        ASSERT_EQ(drawnBubbles.size(), static_cast<size_t>(players)) << "a box for every seat";

        // The screen plane is the 4:3 middle of a wide window, as high as the window.
        const double plane = std::min(s.width, s.height * 4 / 3);
        auto px = [&](double vx) { return static_cast<int>((s.width - plane) / 2 + vx * plane / 807); };
        // Every pixel the lines changed, and the box it lies in.
        std::vector<int> strokes(drawnBubbles.size(), 0);
        std::vector<int> leftmost(drawnBubbles.size(), s.width), rightmost(drawnBubbles.size(), -1);
        int outside = 0;
        for (int y = 0; y < s.height; ++y)
            for (int x = 0; x < s.width; ++x) {
                const size_t i = (static_cast<size_t>(y) * s.width + x) * 3;
                int diff = 0;
                for (int c = 0; c < 3; ++c) diff += std::abs(s.rgb[i + c] - bare.rgb[i + c]);
                if (diff <= 60) continue;
                bool inside = false;
                for (size_t b = 0; b < drawnBubbles.size(); ++b) {
                    const DrawnBubble& r = drawnBubbles[b];
                    if (x >= px(r.x) && x <= px(r.x + r.width) && y >= s.py(r.y) && y <= s.py(r.y + r.height)) {
                        ++strokes[b];
                        leftmost[b] = std::min(leftmost[b], x);
                        rightmost[b] = std::max(rightmost[b], x);
                        inside = true;
                    }
                }
                if (!inside) ++outside;
            }
        EXPECT_EQ(outside, 0) << "strokes outside every box";
        for (size_t b = 0; b < drawnBubbles.size(); ++b) {
            SCOPED_TRACE("seat " + std::to_string(b + 1));
            const DrawnBubble& r = drawnBubbles[b];
            EXPECT_GT(strokes[b], 40 * plane * plane / (800 * 800)) << "the line's strokes in its box";
            // Clear of the rim on both sides.
            EXPECT_GE(leftmost[b], px(r.x + 0.06 * r.width));
            EXPECT_LE(rightmost[b], px(r.x + 0.94 * r.width));
            EXPECT_GE(px(r.x), 0);
            EXPECT_GE(s.py(r.y), 0);
            EXPECT_LE(px(r.x + r.width), s.width);
            EXPECT_LE(s.py(r.y + r.height), s.height);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, TableScreenAtSize,
                         ::testing::Values(std::array<int32_t, 2>{800, 600}, std::array<int32_t, 2>{640, 480},
                                           std::array<int32_t, 2>{1280, 720}),
                         [](const auto& info) { return std::to_string(info.param[0]); });

}  // namespace

namespace {

// Scissor rectangles set and primitives begun while a frame is drawn, counted behind the real GL
// table.
int scissors = 0;
int primitives = 0;

// The window the frames are drawn into.
TOZKApplication* drawingApp = nullptr;

// The stock's element of the table's HUD: shown while the player may draw, and the stock lit by
// its fade; hidden, a stock with its dim mark (the last discard holds a card) is drawn dimmed.
void showStockHint(bool shown) {
    TOZKElement* e = drawingApp->element(tablepanels::di_ipanel, glu::hudElement(49));
    ASSERT_NE(e, nullptr);
    e->visible = shown ? 1 : 0;
    e->fade.alpha = shown ? 1.0f : 0.0f;
}

// A table of 300 cards: five in each hand, 180 in the stock, 100 on the discard pile.
void threeHundredCards() {
    auto fill = [](int pile, int n) {
        for (int i = 1; i <= n; ++i)
            spieler[pile].k[i].setCode(skat_1::makeCard((i - 1) % 13 + 1, (i - 1) / 13 % 4 + 1));
        spieler[pile].count = n;
        spielerView[pile] = spieler[pile];
    };
    for (int s = 1; s <= 4; ++s)
        fill(s, 5);
    fill(pileStock, 180);
    fill(pileTrick, 100);
    glu::layoutTable(0);
}

// Resizes the window, with the aspect class and side margins the program takes from a resize,
// and waits (with a cap) until its drawable has the new size: the corner pixel of a red clear
// reads back red.
bool resizeWindow(TOZKApplication& app, int32_t w, int32_t h) {
    platform::WindowSystem& ws = platform::sdlWindowSystem();
    ws.setBounds(0, 0, w, h);
    app.onResize();
    auto& g = gl::t();
    for (int attempt = 0; attempt < 20000; ++attempt) {
        platform::Event e;
        while (ws.pollEvent(e)) {
        }
        // The drawable takes the window's size when the frame is shown.
        ws.swap();
        g.Viewport(0, 0, w, h);
        g.ClearColor(1, 0, 0, 1);
        g.Clear(GL_COLOR_BUFFER_BIT);
        uint8_t corner[3] = {};
        g.PixelStorei(GL_PACK_ALIGNMENT, 1);
        g.ReadBuffer(GL_BACK);
        g.ReadPixels(w - 1, h - 1, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, corner);
        if (corner[0] == 255 && corner[1] == 0) return true;
        std::this_thread::yield();
    }
    return false;
}

bool anyCardFlies() {
    for (int p = 1; p <= kPileCount; ++p)
        for (int i = 1; i <= spieler[p].count; ++i)
            if (spieler[p].k[i].flight.active) return true;
    return false;
}


// A Zib-Zib game played to its middle with the human to act, drawn into the window with the
// program's pictures at the quality `quality` names.
int32_t quality = 5;
void readyMiddleOfGame(driver::Driver& d, TOZKApplication& app) {
    driver::registerKnownGames();
    d.framework().baseFolder = screentest::sourceDir();
    driver::Options o;
    o.seed = 11;
    o.levels = {2, 2, 2, 2};
    o.humanSeat1 = true;
    ASSERT_TRUE(d.startMatch(gameid::kZibZib, o));
    std::string why;
    ASSERT_TRUE(d.runUntil(
        [] {
            if (spieler[pileTrick].count < 3 || spieler[pileStock].count < 2) return false;
            for (int s = 1; s <= 4; ++s)
                if (spieler[s].count < 2) return false;
            return cg.gs.akspieler == 1 && cg.gs.bl.inputState == 2;
        },
        3000, &why))
        << why;
    ui::ui_CreateFonts(app);
    ui::ui_CreateSurfaces(app);
    tablepictures::load(app);
    app.beginRenderPass(1);
    drawseam::Services services = drawseam::get();
    services.quality = [] { return quality; };
    drawseam::set(services);
    drawingApp = &app;
    ASSERT_NE(app.element(tablepanels::di_ipanel, glu::hudElement(49)), nullptr);
}

// One frame of the table at w x h, read back.
screentest::Screen tableFrame(uint8_t frameType, int32_t w, int32_t h) {
    auto& g = gl::t();
    g.Viewport(0, 0, w, h);
    g.MatrixMode(GL_PROJECTION);
    g.LoadIdentity();
    g.gluPerspective(47.0 * 3 / 4, double(w) / h, 1, 50);
    g.MatrixMode(GL_MODELVIEW);
    g.ClearColor(0, 0, 0, 1);
    g.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glu::drawFrame(frameType, 0);
    return screentest::readScreen(w, h);
}

// Leaving out what cannot be seen (the see-through table's colours, fog that cannot reach the
// table, the parts of stacked cards under an opaque top card) leaves every pixel of the frame as
// drawing everything gives it: a game in its middle with the stock dimmed and lit, a table of 300
// cards, a card in flight, with and without shadows, at three qualities and three window sizes;
// and the frame after each, whose backdrop is copied from the picture the first one kept.
TEST_F(TableScreen, LeavingOutWhatCannotBeSeenLeavesEveryPixelOfTheFrame) {
    driver::Driver d;
    readyMiddleOfGame(d, *app);
    if (HasFatalFailure()) return;
    gl::Table counting = gl::t();
    counting.Scissor = [](GLint x, GLint y, GLsizei w, GLsizei h) {
        ++scissors;
        gl::real().Scissor(x, y, w, h);
    };

    struct Case {
        const char* what;
        void (*arrange)();
        uint8_t frameType;
        int32_t quality, width, height;
        bool clipped;  // cards under an opaque top card are drawn clipped
    };
    const Case cases[] = {
        {"the game in its middle, the stock dimmed", [] { showStockHint(false); }, 0, 5, 800, 600, true},
        {"the same with shadows", [] {}, 2, 5, 800, 600, true},
        {"the same at quality 1 in 1280 x 720", [] {}, 0, 1, 1280, 720, true},
        {"the stock lit", [] { showStockHint(true); }, 0, 5, 640, 480, true},
        {"the stock without its dim mark", [] { spieler[pileLastDiscard].count = 0; }, 0, 5, 640, 480, true},
        {"the stock lit, with shadows at quality 3", [] {}, 2, 3, 1280, 720, true},
        {"300 cards", threeHundredCards, 0, 5, 1280, 720, true},
        {"300 cards with shadows at quality 1", [] {}, 2, 1, 800, 600, true},
        {"300 cards, the stock dimmed",
         [] {
             spieler[pileLastDiscard].count = 1;
             showStockHint(false);
         },
         0, 3, 640, 480, true},
    };
    auto compare = [&](const std::string& what, uint8_t frameType, int32_t w, int32_t h, bool clipped) {
        ASSERT_TRUE(resizeWindow(*app, w, h)) << what;
        auto frame = [&](bool skip) {
            glu::setSkipUnseen(skip);
            const gl::Table* before = gl::setTable(&counting);
            const screentest::Screen s = tableFrame(frameType, w, h);
            gl::setTable(before);
            return s;
        };
        // The first frame after the table is set up: it draws as every later one.
        const screentest::Screen whole = frame(false);
        scissors = 0;
        const screentest::Screen seen = frame(true);
        glu::setSkipUnseen(true);
        screentest::keepScreenshot(seen, "unseen_" + std::to_string(w) + "_" + std::to_string(frameType));
        size_t differing = 0;
        for (size_t i = 0; i < whole.rgb.size(); ++i)
            differing += whole.rgb[i] != seen.rgb[i];
        EXPECT_EQ(differing, 0u) << what;
        // The next frame copies the backdrop kept from this one.
        const int64_t copies = glu::backdropCopyCounts().copied;
        const screentest::Screen copied = frame(true);
        glu::setSkipUnseen(true);
        differing = 0;
        for (size_t i = 0; i < whole.rgb.size(); ++i)
            differing += whole.rgb[i] != copied.rgb[i];
        EXPECT_EQ(differing, 0u) << what << ", the backdrop copied";
        EXPECT_EQ(glu::backdropCopyCounts().copied - copies, 1)
            << what << " (taken " << glu::backdropCopyCounts().taken << ", left partly uncovered "
            << glu::backdropCopyCounts().uncovered << ")";
        EXPECT_EQ(scissors > 0, clipped) << what;
        // Not an empty picture: the cloth and the cards are there.
        EXPECT_GT(seen.brightness(w / 2, h / 2), 0) << what;
    };
    for (const Case& c : cases) {
        c.arrange();
        quality = c.quality;
        compare(c.what, c.frameType, c.width, c.height, c.clipped);
    }
    // Each line of the plates, status boxes and captions laid along one pen lands where moving the
    // model-view from glyph to glyph put it: the renderer's rounding of the two ways shifts a few
    // edge pixels of a glyph by a level or two (measured: 5 to 7 pixels by 1 level at 640 x 480
    // and 1280 x 720), nothing more.
    {
        ASSERT_TRUE(resizeWindow(*app, 640, 480));
        gl::Table moving = gl::t();
        moving.Translatef = [](GLfloat x, GLfloat y, GLfloat z) {
            ++primitives;
            gl::real().Translatef(x, y, z);
        };
        auto frame = [&](bool pen, int& moves) {
            ui::setGlyphPenUsed(pen);
            primitives = 0;
            const gl::Table* before = gl::setTable(&moving);
            const screentest::Screen s = tableFrame(0, 640, 480);
            gl::setTable(before);
            ui::setGlyphPenUsed(true);
            moves = primitives;
            return s;
        };
        int glyphMoves = 0, penMoves = 0;
        const screentest::Screen moved = frame(false, glyphMoves), laid = frame(true, penMoves);
        // The frame has its texts: laying them along the pen spares a move per glyph.
        EXPECT_GE(glyphMoves - penMoves, 40);
        size_t differing = 0;
        int largest = 0;
        for (size_t i = 0; i < moved.rgb.size(); ++i) {
            const int d = std::abs(int(moved.rgb[i]) - int(laid.rgb[i]));
            differing += d > 0;
            largest = std::max(largest, d);
        }
        EXPECT_LE(differing, 640u * 480u / 10000u) << "by at most " << largest;
        EXPECT_LE(largest, 3);
    }
    // Cards on their way: the stock's top card to a hand, and the discard pile's top card back to
    // the stock (a pile that holds a flying card is drawn whole).
    threeHundredCards();
    ASSERT_TRUE(glu::movecard(pileStock, 180, -2, 6, 1, 2, 3, 0, 0, 0));
    ASSERT_TRUE(glu::movecard(pileTrick, 100, pileStock, 181, 1, 2, 3, 0, 0, 0));
    // At a speed of 1 a step of a 60-frame second moves a card by 1/600 of its way.
    spieler[pileStock].k[180].flight.speed = spieler[pileTrick].k[100].flight.speed = 1;
    for (int i = 0; i < 1000 && spieler[pileTrick].k[100].flight.progress < 0.3f; ++i)
        glu::stepAnimation();
    ASSERT_TRUE(anyCardFlies());
    quality = 5;
    compare("cards in flight", 0, 800, 600, true);
    compare("cards in flight, with shadows", 2, 1280, 720, true);
    glu::clearMoves();
    EXPECT_TRUE(resizeWindow(*app, 800, 600));
    driver::unregisterGames();
}


// A stock of 100 cards under the mid-game table's other piles.
void tallStock() {
    for (int i = 1; i <= 100; ++i)
        spieler[pileStock].k[i].setCode(skat_1::makeCard((i - 1) % 13 + 1, (i - 1) / 13 % 4 + 1));
    spieler[pileStock].count = 100;
    spielerView[pileStock] = spieler[pileStock];
    glu::layoutTable(0);
}

// A stack drawn as its lowest card, the wall of its edges and the cards under and at its top
// looks as drawing each of its cards does: a tall stock and a table of 300 cards (a stock of
// 180), lit and dimmed, with and without shadows, at 640 x 480 and 1280 x 720. Only the stack's
// side band can differ: at most one pixel in 3,000 of the window, and one in 20,000 by more than
// 40 levels of a colour.
TEST_F(TableScreen, AStackDrawnAsItsWallLooksAsItsCardsDo) {
    driver::Driver d;
    readyMiddleOfGame(d, *app);
    if (HasFatalFailure()) return;
    struct Case {
        const char* what;
        void (*arrange)();
        uint8_t frameType;
        int32_t width, height;
    };
    const Case cases[] = {
        {"a tall stock, dimmed", [] {
             tallStock();
             showStockHint(false);
         }, 0, 640, 480},
        {"a tall stock, dimmed", [] {}, 0, 1280, 720},
        {"a tall stock, lit, with shadows", [] { showStockHint(true); }, 2, 1280, 720},
        {"300 cards", threeHundredCards, 0, 640, 480},
        {"300 cards", [] {}, 0, 1280, 720},
        {"300 cards, with shadows", [] {}, 2, 640, 480},
    };
    for (const Case& c : cases) {
        c.arrange();
        ASSERT_TRUE(resizeWindow(*app, c.width, c.height)) << c.what;
        // The primitives each frame begins: the stock's cards between its lowest and the one
        // under its top are not drawn one by one.
        auto frame = [&](bool walls, int& begun) {
            glu::setStackWalls(walls);
            primitives = 0;
            gl::Table counting = gl::t();
            counting.Begin = [](GLenum mode) {
                ++primitives;
                gl::real().Begin(mode);
            };
            const gl::Table* before = gl::setTable(&counting);
            const screentest::Screen s = tableFrame(c.frameType, c.width, c.height);
            gl::setTable(before);
            glu::setStackWalls(true);
            begun = primitives;
            return s;
        };
        int cardsBegun = 0, walledBegun = 0;
        const screentest::Screen cards = frame(false, cardsBegun);
        const screentest::Screen walled = frame(true, walledBegun);
        EXPECT_GE(cardsBegun - walledBegun, spieler[pileStock].count - 4) << c.what;
        screentest::keepScreenshot(walled, "walled_" + std::to_string(c.width) + "_" + std::to_string(c.frameType));
        screentest::keepScreenshot(cards, "cards_" + std::to_string(c.width) + "_" + std::to_string(c.frameType));
        size_t differing = 0, far = 0;
        int largest = 0;
        for (size_t i = 0; i + 2 < cards.rgb.size(); i += 3) {
            int most = 0;
            for (size_t k = 0; k < 3; ++k)
                most = std::max(most, std::abs(int(cards.rgb[i + k]) - int(walled.rgb[i + k])));
            differing += most > 0;
            far += most > 40;
            largest = std::max(largest, most);
        }
        // The cards' edge band differs from the wall's in its rounded corners (a stair of corners
        // against their hull) and in a texel here and there along the edges; without the wall the
        // band would show the cloth where the cards between lie.
        const size_t window = size_t(c.width) * size_t(c.height);
        EXPECT_LE(differing, window / 3000) << c.what << " at " << c.width << " x " << c.height << ", by at most "
                                            << largest;
        EXPECT_LE(far, window / 20000) << c.what << " at " << c.width << " x " << c.height
                                       << ": pixels that differ by more than 40 levels";
    }
    EXPECT_TRUE(resizeWindow(*app, 800, 600));
    driver::unregisterGames();
}

// A box over the table puts the empty table back beneath itself: inside the box's scissor box the
// frame shows what the frame of a table with nothing on it (no card, plate or portrait) shows,
// outside it the table as it was; at half alpha the table shows through at half strength. In a
// 4:3 and a 16:9 window, with and without shadows.
TEST_F(TableScreen, TheEmptyTableUnderABoxIsTheEmptyTablesFrame) {
    driver::Driver d;
    readyMiddleOfGame(d, *app);
    if (HasFatalFailure()) return;
    gameMode = 1;
    struct Case {
        const char* what;
        int32_t w, h;
        uint8_t frameType;
        float alpha;
    } cases[] = {
        {"4:3", 800, 600, 0, 1}, {"16:9 with shadows", 1280, 720, 2, 1}, {"half covered", 800, 600, 0, 0.5f}};
    for (const Case& c : cases) {
        ASSERT_TRUE(resizeWindow(*app, c.w, c.h)) << c.what;
        // The box: the middle of the window, over the stock, the discard pile and the top seat.
        const int x0 = c.w / 4, y0 = c.h / 8, x1 = c.w * 3 / 4, y1 = c.h * 5 / 8;
        const screentest::Screen table = tableFrame(c.frameType, c.w, c.h);
        auto& g = gl::t();
        g.Enable(GL_SCISSOR_TEST);
        g.Scissor(x0, c.h - y1, x1 - x0, y1 - y0);
        glu::coverTable(c.alpha);
        g.Disable(GL_SCISSOR_TEST);
        const screentest::Screen covered = screentest::readScreen(c.w, c.h);
        // The same table with nothing on it.
        const auto kept = std::make_unique<Arr1<TSpieler, 20>>(spieler);
        const auto keptView = std::make_unique<Arr1<TSpieler, 20>>(spielerView);
        for (int32_t p = 1; p <= 20; ++p)
            spieler[p].count = spielerView[p].count = 0;
        gameMode = 0;
        const screentest::Screen empty = tableFrame(c.frameType, c.w, c.h);
        gameMode = 1;
        spieler = *kept;
        spielerView = *keptView;
        screentest::keepScreenshot(covered, std::string("covered_") + std::to_string(c.w) + "_" +
                                                std::to_string(int(c.alpha * 10)));
        int inside = 0, offInside = 0, held = 0, offOutside = 0;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                const size_t i = (static_cast<size_t>(y) * c.w + x) * 3;
                int most = 0, under = 0, mid = 0;
                for (size_t k = 0; k < 3; ++k) {
                    const int t = table.rgb[i + k], e = empty.rgb[i + k], v = covered.rgb[i + k];
                    under = std::max(under, std::abs(t - e));
                    mid = std::max(mid, std::abs(v - static_cast<int>(std::lround(c.alpha * e + (1 - c.alpha) * t))));
                    most = std::max(most, std::abs(v - t));
                }
                if (x >= x0 && x < x1 && y >= y0 && y < y1) {
                    ++inside;
                    held += under > 60;
                    offInside += mid > 2;
                } else {
                    offOutside += most > 0;
                }
            }
        EXPECT_GT(held, inside / 20) << c.what << ": the table held something there";
        EXPECT_EQ(offInside, 0) << c.what << ": inside the box";
        EXPECT_EQ(offOutside, 0) << c.what << ": outside the box";
    }
    EXPECT_TRUE(resizeWindow(*app, 800, 600));
    driver::unregisterGames();
}

}  // namespace
