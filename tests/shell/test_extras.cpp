// The highscore view, the extras menu with the credits and their web links, and the developers'
// info panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/gameid.h"
#include "core/table/envparam.h"
#include "games/casino/clusterer.h"
#include "games/casino/pokerchips_table.h"
#include "games/drawdiscard/romme.h"
#include "games/skat_doko/skat.h"
#include "games/tricks/schafkopf.h"
#include "platform/urllauncher.h"
#include "scorelist_fixture.h"
#include "shell/catalog/panels.h"
#include "shell/catalog/screens.h"
#include "shell/devpanels.h"
#include "shell/extras.h"
#include "shell/mainstep.h"
#include "support/cardtext.h"

namespace {

using scorelisttest::ScoreListTest;

const tavoshare::TavoDialog& view() {
    return catalog::highscoreView;
}

// --- Highscore view ---------------------------------------------------------------------------------

TEST_F(ScoreListTest, TheViewShowsTheRunningGamesTablesAndOnlyTheirButtons) {
    struct Case {
        int32_t game;
        int32_t table;
        bool list1, list2, list3;
        const char* title;
    } cases[] = {
        {gameid::kZibZib, 2, true, true, false, "!Ab 11 Spielen"},
        {gameid::kSkat, 3, true, true, true, "!Lange Listen"},
        {gameid::kDoppelkopf, 1, true, true, true, "!Unter 12 Spiele"},
        {gameid::kPoker, 1, false, false, false, "!"},
        {gameid::kHearts, 1, false, false, false, "!"},
        {gameid::kWar, 1, false, false, false, "!"},
        {gameid::kGoFish, 3, true, true, true, "!Gegen Profis"},
    };
    for (const Case& c : cases) {
        // The third button keeps a caption it had before when it is hidden.
        app->setCaption(view().dialog, view().list3, "Liste 3", 0);
        cg.gameType = static_cast<uint8_t>(c.game);
        Unit1::buildhighscore(*app, c.table);
        EXPECT_EQ(app->getCaptionText(view().dialog, view().title), c.title) << c.game;
        EXPECT_EQ(app->element(view().dialog, view().list1)->visible != 0, c.list1) << c.game;
        EXPECT_EQ(app->element(view().dialog, view().list2)->visible != 0, c.list2) << c.game;
        EXPECT_EQ(app->element(view().dialog, view().list3)->visible != 0, c.list3) << c.game;
        if (!c.list3) {
            EXPECT_EQ(app->getCaptionText(view().dialog, view().list3), "Liste 3") << c.game;
        }
    }
}

TEST_F(ScoreListTest, TheViewListsTenPlacesUnderItsHeading) {
    cg.gameType = gtZibZib;
    cg.highscores[gtZibZib][1][1].score = 90;
    cg.highscores[gtZibZib][1][1].name.set("Ada");
    cg.highscores[gtZibZib][1][2].score = 40;  // a free place shows its score
    Unit1::buildhighscore(*app, 1);
    const std::vector<std::string> c = cells(view().dialog, view().list);
    ASSERT_EQ(c.size(), 60u) << "heading, ten places, closing row";
    EXPECT_EQ(app->element(view().dialog, view().list)->pressPointer, 5);
    const std::vector<std::vector<std::string>> rows = {
        {"!", "Platz", "Punkte", "!", "Spieler"},
        {"!", "1.", "90", "!", "Ada"},
        {"!", "2.", "40", "!", "leer"},
        {"!", "10.", "0", "!", "leer"},
        {"!", "!", "!", "!", "!"},
    };
    for (size_t r = 0; r < rows.size(); ++r) {
        const size_t first = r == 3 ? 50 : r == 4 ? 55 : r * 5;
        EXPECT_EQ(std::vector<std::string>(c.begin() + first, c.begin() + first + 5), rows[r]) << r;
    }
    EXPECT_EQ(app->getCaptionText(view().dialog, 1), "Zib Zib - Bestenliste");
}

TEST_F(ScoreListTest, TheViewsButtonsSwitchTablesAndResetAfterTheQuestion) {
    cg.gameType = gtZibZib;
    cg.highscores[gtZibZib][2][1].name.set("Ada");
    app->activateElement(view().dialog, view().list2);
    EXPECT_EQ(highscoreview::shownTable(), 2);
    EXPECT_EQ(cells(view().dialog, view().list)[9], "Ada");
    // "No" keeps the tables; "Yes" refills them and the view shows the defaults at once.
    boxes->script({msgbox::kNo});
    app->activateElement(view().dialog, view().reset);
    EXPECT_EQ(cg.highscores[gtZibZib][2][1].name.str(), "Ada");
    boxes->script({msgbox::kYes, msgbox::kOk});
    app->activateElement(view().dialog, view().reset);
    EXPECT_NE(cg.highscores[gtZibZib][2][1].name.str(), "Ada");
    EXPECT_EQ(cells(view().dialog, view().list)[9], cg.highscores[gtZibZib][2][1].name.str());
    app->showDialog(view().dialog);
    app->activateElement(view().dialog, view().back);
    EXPECT_FALSE(shown(view().dialog));
}

// --- Extras and credits ---------------------------------------------------------------------------

TEST_F(ScoreListTest, ExtrasOfferHelpAndTutorialOnlyWithTheirHooks) {
    const int32_t d = catalog::di_extras;
    // The program's wiring fills the help entry's hook; this test starts without any.
    extras::hooks() = extras::Hooks();
    extras::install(*app);
    EXPECT_FALSE(enabled(d, extras::kHelp));
    EXPECT_FALSE(enabled(d, extras::kTutorial));
    std::vector<std::string> opened;
    extras::hooks().openHelp = [&](TOZKApplication&) { opened.push_back("help"); };
    extras::hooks().openTutorialMenu = [&](TOZKApplication&) { opened.push_back("tutorial"); };
    extras::install(*app);
    EXPECT_TRUE(enabled(d, extras::kHelp));
    EXPECT_TRUE(enabled(d, extras::kTutorial));
    extras::onExtras(*app, extras::kHelp);
    extras::onExtras(*app, extras::kTutorial);
    EXPECT_EQ(opened, (std::vector<std::string>{"help", "tutorial"}));
    extras::hooks() = extras::Hooks();
    EXPECT_EQ(caption(d, extras::kHelp), "Hilfe");
    EXPECT_EQ(caption(d, extras::kHighscores), "Bestenliste");
    EXPECT_EQ(caption(d, extras::kCredits), "Mitwirkende");
}

TEST_F(ScoreListTest, ExtrasOpenTheHighscoresAndTheCreditsFromTheirStart) {
    cg.gameType = gtZibZib;
    cg.highscores[gtZibZib][1][1].name.set("Ada");
    menus::onMenuDialog(*app, catalog::di_extras, extras::kHighscores);
    EXPECT_TRUE(shown(view().dialog));
    EXPECT_EQ(highscoreview::shownTable(), 1);
    EXPECT_EQ(cells(view().dialog, view().list)[9], "Ada");

    TOZKElement& credits = *app->element(catalog::di_credits, catalog::creditsList);
    credits.TopIndex = 30;
    credits.scrollOffset = 200;
    menus::onMenuDialog(*app, catalog::di_extras, extras::kCredits);
    EXPECT_TRUE(shown(catalog::di_credits));
    // From the first line, and every row the marquee reads is one of its entries.
    EXPECT_EQ(credits.TopIndex, 0);
    EXPECT_EQ(credits.scrollOffset, 0);
    for (int32_t r = 1; r <= credits.rowCount - credits.TopIndex; ++r)
        EXPECT_EQ(app->getElementString(catalog::di_credits, catalog::creditsList, credits.TopIndex + r)
                      .find("error"),
                  std::string::npos)
            << r;
    extras::onCredits(*app, 2);
    EXPECT_FALSE(shown(catalog::di_credits));
}

// The table its matches enter (the controller's choice): pot limit before split limit.
TEST_F(ScoreListTest, PokerOpensTheTableOfItsLimit) {
    struct Case {
        uint8_t splitLimit, potLimit;
        int32_t table;
    } cases[] = {{0, 0, 1}, {0, 1, 2}, {1, 0, 3}, {1, 1, 2}};
    cg.gameType = gtPoker;
    for (const Case& c : cases) {
        cg.gs.poker.splitLimit = c.splitLimit;
        cg.gs.poker.potLimit = c.potLimit;
        EXPECT_EQ(extras::highscoreTable(), c.table);
    }
    cg.gs.poker = {};
    cg.gameType = gtZibZib;
    EXPECT_EQ(extras::highscoreTable(), 1);
}

TEST_F(ScoreListTest, TheCreditsLinksOpenTheirPagesAndNothingElse) {
    std::vector<std::vector<std::string>> started;
    platform::UrlStarter previous = platform::setUrlStarter([&](const std::vector<std::string>& argv) {
        started.push_back(argv);
        return true;
    });
    extras::onCredits(*app, catalog::creditsPublisherLink);
    extras::onCredits(*app, catalog::creditsDeveloperLink);
    extras::onCredits(*app, catalog::creditsList);
    platform::setUrlStarter(previous);
    const std::vector<std::vector<std::string>> expected = {{"xdg-open", extras::kPublisherPage},
                                                            {"xdg-open", extras::kDeveloperPage}};
    EXPECT_EQ(started, expected);
}

// --- The developers' info panel -------------------------------------------------------------------

TEST_F(ScoreListTest, TheCardCountFindsAMissingAndADoubledCard) {
    // A whole deck: ranks 1..13 of four suits, spread over the stock and three seats.
    auto deal = [](int32_t missing, int32_t doubled) {
        for (int32_t p = 1; p <= 11; ++p)
            spieler[p] = TSpieler();
        int32_t n = 0;
        for (int8_t suit = 1; suit <= 4; ++suit)
            for (int8_t rank = 1; rank <= 13; ++rank) {
                const int32_t k = ++n;
                const int32_t copies = k == missing ? 0 : k == doubled ? 2 : 1;
                for (int32_t c = 0; c < copies; ++c) {
                    TSpieler& pile = spieler[k % 4 == 0 ? 11 : k % 4];
                    ++pile.count;
                    pile.k[pile.count].rank = rank;
                    pile.k[pile.count].suit = suit;
                }
            }
    };
    playerCount = 3;
    struct Case {
        int32_t missing, doubled, total;
    } cases[] = {{0, 0, 52}, {5, 0, 51}, {0, 9, 151}};
    for (const Case& c : cases) {
        deal(c.missing, c.doubled);
        const devpanels::CardCount count = devpanels::countCards();
        EXPECT_EQ(count.expected, 52);
        EXPECT_EQ(count.total, c.total) << c.missing << "/" << c.doubled;
    }
    mainstep::showDevPanels = 1;
    deal(0, 0);
    devpanels::onInfoPanel(*app, devpanels::kCardCount);
    mainstep::showDevPanels = 0;
    ASSERT_EQ(boxes->count(), 1u);
    EXPECT_EQ(boxes->texts()[0], "Summe soll:52, Summe ist: 52");
}

// Schafkopf's test deal brings the two highest Ober into seat 1's hand, each in exchange for one
// of its own cards, and sorts the hand; a hand that holds them already stays as it is.
TEST_F(ScoreListTest, SchafkopfsTestDealGivesSeatOneTheTwoHighestOber) {
    schafkopf::registerRoles();
    cg.gameType = gameid::kSchafkopf;
    playerCount = 4;
    cg.playerCount = 4;
    cg.gs.schafkopf.game = TSchafkopfGame();
    schafkopf::buildTrumpOrder();
    auto set = [](int32_t seat, const char* names) {
        const THand h = testsupport::hand(names);
        spieler[seat].count = h.anz;
        for (int32_t i = 1; i <= h.anz; ++i) spieler[seat].k[i].setCode(h.k[i]);
    };
    set(1, "C1 C2 C3 C6");
    set(2, "K5 H1");
    set(3, "P5 H2");
    mainstep::showDevPanels = 1;
    devpanels::onInfoPanel(*app, devpanels::kTestDeal);
    EXPECT_EQ(testsupport::pileNames(1), "K5 P5 C6 C3");
    EXPECT_EQ(testsupport::pileNames(2), "C1 H1");
    EXPECT_EQ(testsupport::pileNames(3), "C2 H2");
    devpanels::onInfoPanel(*app, devpanels::kTestDeal);
    mainstep::showDevPanels = 0;
    EXPECT_EQ(testsupport::pileNames(1), "K5 P5 C6 C3");
    cg.gameType = gameid::kZibZib;
}

// Rommé's test deal puts a set, a run, a joker (Gin Rummy: the fourth seven) and a run around the
// corner into seat 1's first eleven places, leaves its other cards, and cuts the stock to five.
TEST_F(ScoreListTest, RommesTestDealGivesSeatOneEveryKindOfMeldAndAShortStock) {
    romme::registerRoles();
    cg.gameType = gameid::kRomme;
    playerCount = 2;
    cg.playerCount = 2;
    auto set = [](int32_t pile, const char* names) {
        const THand h = testsupport::hand(names);
        spieler[pile].count = h.anz;
        for (int32_t i = 1; i <= h.anz; ++i) spieler[pile].k[i].setCode(h.k[i]);
    };
    const struct {
        uint8_t gin;
        const char* hand;
    } cases[] = {{0, "K1 P1 H1 H11 H12 H13 K14 P5 P6 P8 P9 K9 C10"}, {1, "K1 P1 H1 H11 H12 H13 C1 P5 P6 P8 P9 K9 C10"}};
    for (const auto& c : cases) {
        cg.gs.romme.variantGinRummy = c.gin;
        set(1, "K2 K3 K4 K5 K6 K7 K8 K9 K10 K11 K12 K9 C10");
        set(pileStock, "C2 C3 C4 C5 C6 C7 C8 C9");
        mainstep::showDevPanels = 1;
        devpanels::onInfoPanel(*app, devpanels::kTestDeal);
        mainstep::showDevPanels = 0;
        EXPECT_EQ(testsupport::pileNames(1), c.hand) << int(c.gin);
        EXPECT_EQ(spieler[pileStock].count, 5) << int(c.gin);
    }
    cg.gs.romme.variantGinRummy = 0;
    cg.gameType = gameid::kZibZib;
}

// Skat's test deal gathers the three hands, sorts them from the highest card down and deals them
// again, seat 1 first: seat 1 holds the four Jacks and the best of Kreuz; the skat stays the skat.
TEST_F(ScoreListTest, SkatsTestDealGivesSeatOneTheHighestTenCards) {
    skat::registerRoles();
    cg.gameType = gameid::kSkat;
    playerCount = 3;
    cg.playerCount = 3;
    skat::setSkatCardOrder();
    auto set = [](int32_t pile, const char* names) {
        const THand h = testsupport::hand(names);
        spieler[pile].count = h.anz;
        for (int32_t i = 1; i <= h.anz; ++i) spieler[pile].k[i].setCode(h.k[i]);
    };
    set(1, "H1 H2 H3 H5 H6 C1 C2 C3 C5 C6");
    set(2, "K1 K2 K3 K5 K6 P1 P2 P3 P5 P6");
    set(3, "K4 P4 H4 C4 K8 K7 P8 P7 H8 H7");
    set(pileStock, "C8 C7");
    mainstep::showDevPanels = 1;
    devpanels::onInfoPanel(*app, devpanels::kTestDeal);
    mainstep::showDevPanels = 0;
    EXPECT_EQ(testsupport::pileNames(1), "K4 P4 H4 C4 K8 K7 K6 K5 K3 K2");
    EXPECT_EQ(testsupport::pileNames(2), "K1 P8 P7 P6 P5 P3 P2 P1 H8 H7");
    EXPECT_EQ(testsupport::pileNames(3), "H6 H5 H3 H2 H1 C6 C5 C3 C2 C1");
    const std::string skatLeft = testsupport::pileNames(pileStock);
    EXPECT_TRUE(skatLeft == "C8 C7" || skatLeft == "C7 C8") << skatLeft;
    cg.gameType = gameid::kZibZib;
}

// Skat's test hands: the skat pile holds the four Jacks and the Kreuz Ace, seat 1's first two
// cards are the Herz Ace and 10; only in Skat and only in developer mode.
TEST_F(ScoreListTest, SkatsTestHandsFillTheSkatPileAndSeatOnesFirstCards) {
    skat::registerRoles();
    playerCount = 3;
    cg.playerCount = 3;
    auto set = [](int32_t pile, const char* names) {
        const THand h = testsupport::hand(names);
        spieler[pile].count = h.anz;
        for (int32_t i = 1; i <= h.anz; ++i) spieler[pile].k[i].setCode(h.k[i]);
    };
    struct Case {
        int32_t game;
        uint8_t developer;
        const char *skat, *seat1;
    } cases[] = {{gameid::kSkat, 0, "C8 C7", "C1 C2 C3"},
                 {gameid::kZibZib, 1, "C8 C7", "C1 C2 C3"},
                 {gameid::kSkat, 1, "K4 P4 H4 C4 K8", "H8 H7 C3"}};
    for (const Case& c : cases) {
        cg.gameType = c.game;
        set(pileStock, "C8 C7");
        set(1, "C1 C2 C3");
        mainstep::showDevPanels = c.developer;
        devpanels::onInfoPanel(*app, devpanels::kSkatTestHands);
        mainstep::showDevPanels = 0;
        EXPECT_EQ(testsupport::pileNames(pileStock), c.skat) << c.game << "/" << int(c.developer);
        EXPECT_EQ(testsupport::pileNames(1), c.seat1) << c.game << "/" << int(c.developer);
    }
    cg.gameType = gameid::kZibZib;
}

// Poker's test deal leaves fifteen 20s in the pot and nothing else; the chip-stack command puts
// every chip back at its place in its stack.
TEST_F(ScoreListTest, PokersTestDealFillsThePotAndTheStackCommandRelaysTheChips) {
    cg.gameType = gameid::kPoker;
    cg.playerCount = 3;
    playerCount = 3;
    pokerchips::resetSeatChips(pokerchips::kPotSeat, true);
    pokerchips::addChips(pokerchips::kPotSeat, pokerchips::kChip1, 7, -1, -1);
    pokerchips::resetSeatChips(2, true);
    pokerchips::addChips(2, pokerchips::kChip4, 3, -1, -1);
    mainstep::showDevPanels = 1;
    devpanels::onInfoPanel(*app, devpanels::kTestDeal);
    EXPECT_EQ(pokerchips::stackOf(pokerchips::kPotSeat, pokerchips::kChip20).count, 15);
    EXPECT_EQ(pokerchips::chipSum(pokerchips::kPotSeat), 300);
    TPose& moved = pokerchips::stackOf(2, pokerchips::kChip4).slots[1].restPose;
    const TPose place = moved;
    moved.x += 500;
    moved.z -= 40;
    devpanels::onInfoPanel(*app, devpanels::kChipStacks);
    mainstep::showDevPanels = 0;
    EXPECT_EQ(moved.x, place.x);
    EXPECT_EQ(moved.z, place.z);
    pokerchips::resetSeatChips(pokerchips::kPotSeat, true);
    pokerchips::resetSeatChips(2, true);
    cg.gameType = gameid::kZibZib;
}

TEST_F(ScoreListTest, TheInfoPanelActsOnlyInDeveloperMode) {
    const TEnvParam before = envParam;
    struct Case {
        int32_t element;
        int32_t reflection, refWeg;
    } cases[] = {{devpanels::kReflectionUp, 5, 0},
                 {devpanels::kReflectionDown, -5, 0},
                 {devpanels::kRefWegUp, 0, 1},
                 {devpanels::kRefWegDown, 0, -1}};
    for (const Case& c : cases) {
        envParam = before;
        devpanels::onInfoPanel(*app, c.element);
        EXPECT_EQ(envParam.reflection, before.reflection) << "switch off: " << c.element;
        mainstep::showDevPanels = 1;
        devpanels::onInfoPanel(*app, c.element);
        mainstep::showDevPanels = 0;
        EXPECT_EQ(envParam.reflection, before.reflection + c.reflection) << c.element;
        EXPECT_EQ(envParam.ref_weg, before.ref_weg + c.refWeg) << c.element;
    }
    envParam = before;
    // The panel's elements are where the commands look for them.
    const int32_t d = catalog::di_infopanel;
    EXPECT_EQ(caption(d, devpanels::kResetHighscores), "ResetHighscore");
    EXPECT_EQ(caption(d, devpanels::kCardCount), "Konsistenz");
    EXPECT_EQ(caption(d, devpanels::kTestSave), "Save");
    EXPECT_EQ(caption(d, devpanels::kReflectionUp), "+");
    EXPECT_EQ(caption(d, devpanels::kRefWegDown), "-");
}

// The case-base panel: "!on" steps through every learning mode (1, 2, 3, 4 and round again),
// "!pon" and "!poff" switch pruning while playing, "!reset" empties the base; its labels show
// the state. Without the developer switch nothing happens.
TEST_F(ScoreListTest, TheCaseBasePanelSwitchesLearningAndPruning) {
    clusterer::createCaseBase("");
    clusterer::tClusterer& base = *clusterer::caseBase();
    const int32_t d = catalog::di_clusterpanel;
    auto press = [&](const std::string& text) {
        for (int32_t e = 1; e <= 9; ++e)
            if (app->isElement(d, e) && app->getCaptionText(d, e) == text) devpanels::onCasePanel(*app, e);
    };
    press("!on");
    EXPECT_EQ(base.mode, 0) << "switch off";
    mainstep::showDevPanels = 1;
    std::vector<int32_t> modes;
    for (int32_t i = 0; i < 5; ++i) {
        press("!on");
        modes.push_back(base.mode);
    }
    EXPECT_EQ(modes, (std::vector<int32_t>{1, 2, 3, 4, 1}));
    EXPECT_EQ(app->getCaptionText(d, 1), "learn.comp.win");
    press("!pon");
    EXPECT_EQ(base.pruneWhilePlaying, 1);
    press("!poff");
    EXPECT_EQ(base.pruneWhilePlaying, 0);
    clusterer::TClusterCase c;
    c.action = 3;
    base.addCase(c);
    EXPECT_EQ(app->getCaptionText(d, 2), ".in:0.brain:0") << "shown again at the next command";
    press("!reset");
    EXPECT_EQ(base.caseCount, 0);
    press("!off");
    EXPECT_EQ(base.active, 0);
    EXPECT_EQ(base.mode, 0);
    mainstep::showDevPanels = 0;
    clusterer::freeCaseBase();
}

TEST_F(ScoreListTest, TheInfoPanelsPokerTestsShowTheirLines) {
    const int32_t d = catalog::di_infopanel;
    EXPECT_EQ(caption(d, devpanels::kPokerTestCase), "Testfall1");
    EXPECT_EQ(caption(d, devpanels::kPokerTiming), "Testfall2");
    cg.gameType = gameid::kPoker;
    mainstep::showDevPanels = 1;
    devpanels::onInfoPanel(*app, devpanels::kPokerTiming);
    devpanels::onInfoPanel(*app, devpanels::kPokerTestCase);
    mainstep::showDevPanels = 0;
    cg.gameType = gameid::kZibZib;
    ASSERT_EQ(boxes->count(), 2u);
    EXPECT_EQ(boxes->texts()[0].find("GETWKT2.1: "), 0u);
    EXPECT_EQ(boxes->texts()[1].find("Testfall1: "), 0u);
}

}  // namespace
