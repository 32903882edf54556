// What the table says at the player's turn, in the program's own HUD as the shell builds it: the
// wished suit and the play direction among the status icons, one icon per stacked draw-two card,
// the player's marker beside the name plate with the picture of what is asked, the action bar's
// captions (suit names and the cards to draw) at a readable size, and what a seat says as its
// status line.
#include <gtest/gtest.h>

#include <string>

#include "controller/panels/iconlayout.h"
#include "controller/panels/tablepanels.h"
#include "controller/sound/sound.h"
#include "controller/sound/speech.h"
#include "core/moves/glu_moves.h"
#include "core/table/glu_hooks.h"
#include "scorelist_fixture.h"
#include "shell/Unit1.h"
#include "shell/cardtextures.h"
#include "shell/mainstep.h"
#include "shell/tableclicks.h"
#include "support/cardtext.h"

namespace {

class TableTurn : public scorelisttest::ScoreListTest {
protected:
    sound::Host previousSound;

    void SetUp() override {
        ScoreListTest::SetUp();
        rec.keepCalls = false;  // what the frames draw is not looked at: only the GL state is kept
        previousSound = sound::host();
        // The seats speak into the HUD as in the program.
        speech::install();
        Unit1::registerFrameworkServices(*app);
        app->framesPerSecond = 60;
        startMatch(4);
        cg.seats[1].kind = 0;
        // The standard rules: every special card bound to its rank.
        zibzib::defaultOptions();
        // The deal in the developer's fast mode: many steps a frame and no table drawn (it also
        // hides every text, so the turns that are looked at run without it).
        app->appopt.debugView = 1;
        const bool dealt = runUntil([] { return cg.gs.phase == 4 && cg.gs.subState == 3 && idle(); });
        app->appopt.debugView = 0;
        ASSERT_TRUE(dealt) << "no turn after the deal";
        // The card words as the program has them: its texts are read before the dialogs are built.
        catalog::fillCardWords(*app);
    }
    void TearDown() override {
        Unit1::unregisterFrameworkServices();
        sound::setHost(previousSound);
        ScoreListTest::TearDown();
    }

    static bool idle() { return cg.gs.bl.awaitArrival == 0 && glu::moveQueueCount == 0; }
    bool runUntil(const std::function<bool()>& done, int frames = 3000) {
        for (int f = 0; f < frames && !done(); ++f) {
            clock.advance(50);
            mainstep::main(*app, false);
        }
        return done();
    }

    // The top of the discard pile becomes the card, and seat 1's turn starts over it (with the
    // cards given, seat 1's hand holds them in its first places).
    void seatOnesTurnOver(const std::string& top, bool effectPending, const std::vector<std::string>& hand = {}) {
        for (size_t i = 0; i < hand.size() && static_cast<int32_t>(i) < spieler[1].count; ++i)
            spieler[1].k[static_cast<int32_t>(i) + 1].setCode(testsupport::card(hand[i]));
        const TCardCode c = testsupport::card(top);
        spieler[pileTrick].k[spieler[pileTrick].count].setCode(c);
        spieler[pileLastDiscard].k[1].setCode(c);
        cg.gs.zibzib.effectCard = effectPending ? c : TCardCode();
        cg.gs.akspieler = 1;
        cg.gs.bl.inputState = 0;
        cg.gs.subState = 4;
        cg.gs.stepCounter = 0;
        ASSERT_TRUE(runUntil([] { return cg.gs.akspieler == 1 && cg.gs.subState == 3 && idle(); }));
    }

    const TOZKElement& hud(int32_t e) { return *app->element(tablepanels::di_ipanel, e); }
    bool shownInHud(int32_t e) { return hud(e).visible != 0; }
    // The picture of a seat's marker (it shows while the pointer is over the seat).
    int32_t marker(int32_t seat) { return hud(tablepanels::hudSeatIcons[seat]).value; }
    // The bar's buttons as they show: caption and scale.
    std::vector<std::pair<std::string, float>> bar() {
        std::vector<std::pair<std::string, float>> out;
        const int32_t d = tablepanels::di_ingamedialog;
        for (int32_t e : tablepanels::barButtons(cg.gs.bl.choiceCount))
            if (app->element(d, e)->visible) out.push_back({caption(d, e), app->element(d, e)->scale});
        return out;
    }
    void expectIconAt(int32_t e, tableview::IconKind kind, int32_t slot, const std::string& what) {
        const tableview::IconPlace p = tableview::specialIconPlace(kind, slot);
        EXPECT_EQ(hud(e).storedX, p.left) << what;
        EXPECT_EQ(hud(e).y, p.top) << what;
        EXPECT_EQ(hud(e).storedWidth, p.width) << what;
        EXPECT_EQ(hud(e).height, p.height) << what;
    }
};

// An opponent wished a suit: the icon of that suit with the card design's picture, the play
// direction's arrow, and the player's marker beside its plate: it is the player's turn, and when
// no card of the hand fits, a card must be drawn.
TEST_F(TableTurn, AnOpponentsWishShowsTheWishedSuitAndWhoseTurnItIs) {
    struct Case {
        const char* what;
        std::vector<std::string> hand;
        bool mustDraw;
    } cases[] = {
        {"a Herz card fits", {"H9", "K10", "K11", "K12", "K13"}, false},
        {"nothing fits", {"K9", "K10", "K11", "K12", "K13"}, true},
    };
    for (const Case& k : cases) {
        cg.gs.zibzib.options.wishedSuit = 3;
        seatOnesTurnOver("P4", false, k.hand);  // Pik Jack, the suit-wish card
        EXPECT_EQ(marker(1), k.mustDraw ? tablepanels::hudPictures.draw : tablepanels::hudPictures.turn) << k.what;
    }
    EXPECT_NE(tablepanels::hudPictures.turn, 0);
    for (int32_t s = 1; s <= 4; ++s) {
        const int32_t e = tablepanels::hudBackPictures[s];
        EXPECT_EQ(shownInHud(e), s == 3) << "suit " << s;
        EXPECT_NE(hud(e).value, 0) << "suit " << s << " has its picture";
        EXPECT_EQ(hud(e).value, cardtextures::suitTextures[s]) << "suit " << s;
    }
    expectIconAt(tablepanels::hudBackPictures[3], tableview::kIconSuit, 1, "the wished suit");
    const int32_t forward = tablepanels::hudTrickPictures[1];
    EXPECT_TRUE(shownInHud(forward));
    EXPECT_NE(hud(forward).value, 0) << "the arrow has its picture";
    expectIconAt(forward, tableview::kIconArrow, 0, "the direction");
    for (int32_t s = 2; s <= 4; ++s)
        EXPECT_EQ(marker(s), 0) << "seat " << s << " is not asked";
}

// The pointer over a seat's place on the table (where its hand lies) shows that seat's marker and
// hides every other; over the stock and the discard pile none shows. Window pixels of a four-seat
// table at 640 x 480 and 1280 x 720.
TEST_F(TableTurn, TheSeatUnderThePointerShowsItsMarker) {
    struct Case {
        const char* what;
        int32_t width, height, x, y, seat;
    } cases[] = {
        {"the left seat's hand", 640, 480, 70, 213, 2},
        {"the opposite seat's hand", 640, 480, 290, 106, 3},
        {"the right seat's hand", 640, 480, 540, 213, 4},
        {"the player's own hand", 640, 480, 300, 426, 1},
        {"the stock", 640, 480, 260, 240, 0},
        {"the discard pile", 640, 480, 362, 240, 0},
        {"the left seat's hand in a wide window", 1280, 720, 265, 319, 2},
        {"the left edge of a wide window", 1280, 720, 60, 369, 0},
    };
    for (const Case& c : cases) {
        app->clientWidth = c.width;
        app->clientHeight = c.height;
        app->mouseX = c.x;
        app->mouseY = c.y;
        speech::updateSeatMarkers();
        for (int32_t s = 1; s <= 4; ++s)
            EXPECT_EQ(shownInHud(tablepanels::hudSeatIcons[s]), s == c.seat) << c.what << ", seat " << s;
    }
}

// Two draw-two cards lie stacked: two icons with the draw picture, the player's marker says
// draw, and the bar's one button names the cards to draw in letters larger than the bar's 0.7.
TEST_F(TableTurn, AStackedDrawTwoShowsItsCardsAndWhatTheDrawCosts) {
    TZibZibOptions& o = cg.gs.zibzib.options;
    o.stackDrawTwo = 1;
    o.stackCount = 1;
    o.stackFunction = 31;
    seatOnesTurnOver("H7", true);  // Herz 10, the draw-two card
    ASSERT_EQ(cg.gs.bl.pendingDecision, 31);
    for (int32_t i = 1; i <= 8; ++i) {
        const int32_t e = tablepanels::hudStackIcons[i];
        EXPECT_EQ(shownInHud(e), i <= 2) << "stack icon " << i;
        if (i <= 2) {
            EXPECT_EQ(hud(e).value, tablepanels::hudPictures.draw) << "stack icon " << i;
            expectIconAt(e, tableview::kIconStack, i, "stack icon " + std::to_string(i));
        }
    }
    EXPECT_NE(tablepanels::hudPictures.draw, 0);
    EXPECT_EQ(marker(1), tablepanels::hudPictures.draw);
    const auto buttons = bar();
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(buttons[0].first, "!Ziehe 4 Karten");
    EXPECT_GT(buttons[0].second, 1.0f) << "readable in a small window";
}

// The player lays a suit-wish card: the bar offers the suits by name and symbol; after the
// wish the player's status line says the suit and the next seat's turn shows its icon.
TEST_F(TableTurn, ThePlayersOwnWishIsOfferedByNameAndStaysOnTheTable) {
    seatOnesTurnOver("K4", true);  // Kreuz Jack
    ASSERT_EQ(cg.gs.bl.pendingDecision, 33);
    EXPECT_FALSE(shownInHud(glu::hudElement(49))) << "the stock is not lit while no card may be drawn";
    const auto buttons = bar();
    const std::vector<std::string> names = {"Blau", "Rot", "Grün", "Gelb"};
    ASSERT_EQ(buttons.size(), 4u);
    for (int32_t s = 1; s <= 4; ++s) {
        EXPECT_EQ(buttons[s - 1].first, "! " + names[s - 1] + " " + std::string(1, static_cast<char>(19 + s)));
        EXPECT_GT(buttons[s - 1].second, 1.0f) << "the suit symbol is no speck";
    }
    tableclicks::actionBar(*app, tablepanels::barButtons(4)[2]);  // "Grün"
    ASSERT_TRUE(runUntil([] { return cg.gs.akspieler != 1 && cg.gs.subState == 3; }));
    EXPECT_EQ(cg.gs.zibzib.options.wishedSuit, 3);
    const int32_t status = speech::bubbleElements[1];
    ASSERT_EQ(speech::hudDialog, tablepanels::di_ipanel);
    EXPECT_EQ(status, tablepanels::hudPlateA[1]);
    EXPECT_EQ(caption(tablepanels::di_ipanel, status), "?Grün") << "the player's status line";
    EXPECT_TRUE(shownInHud(tablepanels::hudBackPictures[3]));
    EXPECT_EQ(marker(cg.gs.akspieler), tablepanels::hudPictures.turn);
    EXPECT_EQ(marker(1), 0);
    EXPECT_TRUE(shownInHud(glu::hudElement(49))) << "the stock is lit for the seat to play";
}

}  // namespace
