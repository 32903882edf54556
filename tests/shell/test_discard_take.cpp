// The discard pile of Rommé, Gin Rummy and Canasta taken as a player takes it: each game chosen on
// the start screen and played by its computer seats until seat 1 is to draw; the pointer travels
// (window motion events, a few pixels a frame) to the pile's top card where the table draws it,
// presses and releases there, and the game takes the pile with its rule: Rommé's taken card may not
// be discarded this turn, Gin Rummy's upcard comes into the hand, Canasta's whole pile comes in
// and its top card is owed to a meld. Where the rules keep the pile from the seat, the click says
// why in the seat's status line, which stays long enough to read, and the seat is still to draw.
// And the same after a load.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "card_games.h"
#include "controller/panels/tablepanels.h"
#include "controller/save/saveseam.h"
#include "controller/sound/sound.h"
#include "controller/sound/speech.h"
#include "core/base/gameid.h"
#include "core/base/rng.h"
#include "core/cards/skat.h"
#include "core/draw/glu_pick.h"
#include "core/moves/glu_moves.h"
#include "games/drawdiscard/canasta.h"
#include "pointer_click.h"
#include "scorelist_fixture.h"
#include "shell/Unit1.h"
#include "shell/catalog/catalog.h"
#include "shell/catalog/screens.h"
#include "shell/menus.h"
#include "shell/rulescommands.h"
#include "shell/wiring.h"
#include "support/table_projection.h"

namespace discardtake {

// What the test sets on the table before the click, for the case it shows.
enum class Arrange {
    none,            // the table as the deal left it
    canastaPair,     // Canasta: seat 1 holds two naturals of the top card's rank, its side has melded
    canastaBlocked,  // Canasta: a black three lies on top
    canastaFrozen,   // Canasta: a joker under the top card, and seat 1 holds one natural of its rank
};

struct Case {
    const char* name;
    int32_t game;  // as the start screen offers it
    Arrange arrange;
    bool load;   // saved and loaded before the click
    bool taken;  // the rules let seat 1 take the pile
    const char* reason;  // the status line's text when they do not
};

const Case kCases[] = {
    {"Romme", gameid::kRomme, Arrange::none, false, true, ""},
    {"GinRummy", gameid::kGinRummy, Arrange::none, false, true, ""},
    {"Canasta", gameid::kCanasta, Arrange::canastaPair, false, true, ""},
    {"CanastaBlocked", gameid::kCanasta, Arrange::canastaBlocked, false, false, "f_canasta_ablage_gesperrt"},
    {"CanastaFrozen", gameid::kCanasta, Arrange::canastaFrozen, false, false, "f_canasta_ablage_eingefroren"},
    {"RommeAfterALoad", gameid::kRomme, Arrange::none, true, true, ""},
    {"CanastaAfterALoad", gameid::kCanasta, Arrange::canastaPair, true, true, ""},
    {"CanastaFrozenAfterALoad", gameid::kCanasta, Arrange::canastaFrozen, true, false, "f_canasta_ablage_eingefroren"},
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class DiscardTake : public scorelisttest::ScoreListTest, public ::testing::WithParamInterface<Case> {
protected:
    void beforeBuild() override { cardgames::registerAll(); }
    sound::Host previousSound;
    void SetUp() override {
        ScoreListTest::SetUp();
        previousSound = sound::host();
        // The seats speak into their status lines as in the program.
        speech::install();
    }
    void TearDown() override {
        sound::setHost(previousSound);
        Unit1::unregisterFrameworkServices();
        cardgames::uninstall();
        scorelisttest::ScoreListTest::TearDown();
    }

    void frame() {
        rec.clear();
        clock.advance(50);
        app->runFrame(0);
    }
    void moveTo(int32_t x, int32_t y) {
        pointerclick::travel(*app, ws, x, y, [this] { frame(); });
    }

    static bool drawDecision() {
        const int32_t d = cg.gs.bl.pendingDecision;
        return d == 77 || d == 78 || d == canasta::kDecisionDraw;
    }
    static bool seat1Draws() {
        return gameMode == 1 && cg.gs.akspieler == 1 && cg.gs.bl.inputState == 2 && turnState == 1 &&
               glu::moveQueueCount == 0 && cg.gs.bl.awaitArrival == 0 && drawDecision();
    }
    void playUntilSeat1Draws() {
        for (int32_t f = 0; f < 6000 && !seat1Draws(); ++f)
            frame();
        ASSERT_TRUE(seat1Draws()) << "seat 1 was never asked to draw: phase " << int(cg.gs.phase) << ", seat "
                                  << cg.gs.akspieler << ", decision " << cg.gs.bl.pendingDecision;
    }

    void startAt(int32_t game) {
        // The program's commands: a click on the table reaches the table's click handling.
        wiring::registerCommands();
        startFromTheStartScreen(game);
    }

    // The card of that face is brought to the place: it changes places with the card there, the
    // stock's first, so every card of the deck still lies once (a load refuses a table with a
    // card twice). Only a face no other record holds is written over.
    static void setCard(int32_t pile, int32_t i, int32_t rank, int32_t suit) {
        auto put = [](int32_t p, int32_t at, int8_t r, int8_t s) {
            for (TSpieler* t : {&spieler[p], &spielerView[p]}) {
                t->k[at].rank = r;
                t->k[at].suit = s;
            }
        };
        const int8_t oldRank = spieler[pile].k[i].rank, oldSuit = spieler[pile].k[i].suit;
        for (int32_t from :
             {int32_t(pileStock), 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 15, 16, 17, 18, 19, 20}) {
            if (from == pile) continue;
            for (int32_t j = 1; j <= spieler[from].count; ++j)
                if (spieler[from].k[j].rank == rank && spieler[from].k[j].suit == suit) {
                    put(from, j, oldRank, oldSuit);
                    put(pile, i, static_cast<int8_t>(rank), static_cast<int8_t>(suit));
                    skat::rebuildHandList(from);
                    return;
                }
        }
        put(pile, i, static_cast<int8_t>(rank), static_cast<int8_t>(suit));
    }

    // Canasta's pile made to the case, and the draw decision asked afresh, as at a turn's start.
    static void arrangeCanasta(Arrange a) {
        TSpieler& pile = spieler[pileDiscard13];
        ASSERT_GE(pile.count, 1);
        // No wild card freezes the pile: each lies as a seven.
        for (int32_t i = 1; i <= pile.count; ++i)
            if (canasta::isWildCard(pile.k[i].code())) setCard(pileDiscard13, i, 1, kKreuz);
        if (a == Arrange::canastaBlocked) {
            setCard(pileDiscard13, pile.count, kRank3, kPik);
        } else if (a == Arrange::canastaFrozen) {
            // A second card when the pile holds one: the joker lies under the top card.
            if (pile.count == 1) {
                // The stock's top card goes onto the pile.
                TSpieler& stock = spieler[pileStock];
                ASSERT_GE(stock.count, 1);
                for (TSpieler* p : {&spieler[pileDiscard13], &spielerView[pileDiscard13]}) {
                    p->k[2] = p->k[1];
                    p->k[2].setCode(stock.k[stock.count].code());
                    p->count = 2;
                }
                for (TSpieler* p : {&spieler[pileStock], &spielerView[pileStock]})
                    --p->count;
                skat::rebuildHandList(pileStock);
            }
            setCard(pileDiscard13, 1, kRankJoker, kKreuz);
            for (TSpieler* p : {&spieler[pileDiscard13], &spielerView[pileDiscard13]}) p->k[1].pose.c = 90;
            setCard(pileDiscard13, pile.count, 4, kHerz);
            for (int32_t i = 1; i <= spieler[1].count; ++i)
                if (spieler[1].k[i].rank == 4) setCard(1, i, 6, spieler[1].k[i].suit);
            setCard(1, 1, 4, kKreuz);
            cg.gs.can.firstMeldMade[canasta::sideOf(1)] = 1;
        } else {
            // The top card of a rank seat 1 holds twice as naturals; its side has made its first meld.
            ASSERT_GE(spieler[1].count, 4);
            setCard(1, 1, 4, kKreuz);
            setCard(1, 2, 4, kPik);
            setCard(pileDiscard13, pile.count, 4, kHerz);
            cg.gs.can.firstMeldMade[canasta::sideOf(1)] = 1;
        }
        for (int32_t p : {1, int32_t(pileDiscard13)}) skat::rebuildHandList(p);
        cg.showBlender(canasta::kDecisionDraw);
    }

    void saveAndLoad() {
        saveAndLoadThroughScreens("Ablage");
        if (HasFatalFailure()) return;
        for (int32_t f = 0; f < 40 && !seat1Draws(); ++f)
            frame();
        ASSERT_TRUE(seat1Draws()) << "the loaded game asks seat 1 to draw";
    }

    // The pointer on the pile's top card where the table draws it, pressed and released there.
    // The point is the first of the card's drawn outline that the table's hit test answers with
    // the pile (the hit test is asked as the program asks it, at the pointer).
    void clickTheDiscardPile() {
        const int32_t w = app->clientWidth, h = app->clientHeight;
        std::vector<testsupport::WindowBox> cards;
        {
            const testsupport::TableProjection table(w, h);
            cards = table.cardBoxes(pileDiscard13);
        }
        ASSERT_FALSE(cards.empty()) << "the discard pile is drawn";
        const testsupport::WindowBox& top = cards.back();
        int32_t x = -1, y = -1;
        for (double down = 0.5; down < 1 && x < 0; down += 0.05)
            for (double across = 0.5; across < 0.9 && x < 0; across += 0.1) {
                const auto px = static_cast<int32_t>(top.left + (top.right - top.left) * across);
                const auto py = static_cast<int32_t>(h - top.top + (top.top - top.bottom) * down);
                glu::pickObject(px, py);
                if (glu::pickedPile == pileDiscard13) x = px, y = py;
            }
        glu::pickedPile = glu::pickedSlot = 0;
        ASSERT_GE(x, 0) << "no point of the top card's outline answers as the discard pile";
        moveTo(x, y);
        frame();
        ws.pushMouse(platform::EventType::MouseDown, x, y);
        frame();
        ws.pushMouse(platform::EventType::MouseUp, x, y);
        frame();
    }

    std::string statusLine() { return caption(speech::hudDialog, speech::bubbleElements[1]); }
};

TEST_P(DiscardTake, AClickOnTheDiscardPileTakesItOrSaysWhyNot) {
    const Case& c = GetParam();
    startAt(c.game);
    ASSERT_FALSE(HasFatalFailure());
    playUntilSeat1Draws();
    ASSERT_FALSE(HasFatalFailure());
    if (c.arrange != Arrange::none) arrangeCanasta(c.arrange);
    ASSERT_FALSE(HasFatalFailure());
    if (c.load) saveAndLoad();
    ASSERT_FALSE(HasFatalFailure());

    if (c.load && c.arrange == Arrange::canastaFrozen) {
        // The crosswise joker still shows the pile frozen, and the rules still count it frozen.
        const float across = spieler[pileDiscard13].k[1].pose.c;
        EXPECT_TRUE(across >= 85 && across <= 95) << "the joker lies at " << across << " degrees";
        EXPECT_EQ(cg.gs.can.pileFrozen, 1);
        EXPECT_EQ(cg.gs.bl.drawPile2, 0) << "a frozen pile is not offered without a pair";
    }
    const int32_t pileBefore = spieler[pileDiscard13].count, handBefore = spieler[1].count;
    ASSERT_GE(pileBefore, 1) << "a card lies on the discard pile";
    const TCardCode top = spieler[pileDiscard13].k[pileBefore].code();
    const std::string statusBefore = statusLine();
    clickTheDiscardPile();
    ASSERT_FALSE(HasFatalFailure());

    if (!c.taken) {
        const std::string why = app->getFragment(c.reason);
        ASSERT_FALSE(why.empty());
        for (int32_t f = 0; f < 40 && statusLine().find(why) == std::string::npos; ++f) frame();
        EXPECT_NE(statusLine().find(why), std::string::npos) << "the status line reads: " << statusLine();
        // The line is drawn, fully, and stays long enough to read (3 s), whatever the table's
        // display time: the table draws a status line by its element's fade.
        const TOZKElement* line = app->element(speech::hudDialog, speech::bubbleElements[1]);
        ASSERT_NE(line, nullptr) << "the player has a status line";
        for (int32_t f = 0; f < 20 && line->fade.alpha < 1; ++f) frame();
        EXPECT_TRUE(line->visible && line->fade.alpha >= 1) << "the line fades in to " << line->fade.alpha;
        for (int32_t f = 0; f < 60 && line->visible; ++f) frame();
        EXPECT_TRUE(line->visible && line->fade.alpha > 0) << "the line is gone within 3 s";
        EXPECT_EQ(spieler[pileDiscard13].count, pileBefore) << "the pile stays";
        EXPECT_EQ(spieler[1].count, handBefore) << "nothing was drawn instead";
        EXPECT_TRUE(seat1Draws()) << "seat 1 is still to draw";
        return;
    }
    // The pile's cards come into the hand: Rommé's and Gin Rummy's top card, Canasta's whole pile
    // (its top card laid out at once when a pair of its rank completes it).
    const int32_t want = c.game == gameid::kCanasta ? 0 : pileBefore - 1;
    auto taken = [&] { return spieler[pileDiscard13].count == want && glu::moveQueueCount == 0; };
    for (int32_t f = 0; f < 400 && !taken(); ++f)
        frame();
    ASSERT_TRUE(taken()) << "the click took nothing: the pile holds " << spieler[pileDiscard13].count
                         << ", the decision is " << cg.gs.bl.pendingDecision << ", status line \""
                         << statusLine() << "\" (before: \"" << statusBefore << "\")";
    EXPECT_EQ(cg.gs.akspieler, 1);
    if (c.game == gameid::kCanasta) {
        EXPECT_EQ(cg.gs.can.drewFrom, int32_t(pileDiscard13));
        EXPECT_GE(spieler[1].count + spieler[pileTrick].count, handBefore + pileBefore);
    } else {
        EXPECT_EQ(spieler[1].count, handBefore + 1);
        bool inHand = false;
        for (int32_t i = 1; i <= spieler[1].count; ++i)
            inHand = inHand || (spieler[1].k[i].rank == top.rank && spieler[1].k[i].suit == top.suit);
        EXPECT_TRUE(inHand) << "the top card is in the hand";
        if (c.game == gameid::kRomme) {
            EXPECT_EQ(cg.gs.romme.forbiddenDiscard.rank, top.rank) << "the taken card may not be discarded";
            EXPECT_EQ(cg.gs.romme.forbiddenDiscard.suit, top.suit);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Games, DiscardTake, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

}  // namespace discardtake
