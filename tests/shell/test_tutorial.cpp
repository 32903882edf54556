// The tutorial player: reading scripts (and refusing what is none), chapters, placeholders, card
// texts written into the piles, the per-frame check, stepping back onto snapshots and the menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controller/central.h"
#include "controller/panels/tablepanels.h"
#include "controller/save/savename.h"
#include "controller/sound/sound.h"
#include "controller/sound/speech.h"
#include "core/base/appseam.h"
#include "core/cards/cards.h"
#include "core/table/envparam.h"
#include "core/table/glu_hooks.h"
#include "core/table/glu_layout.h"
#include "core/table/tableview_labels.h"
#include "framework/ozkapp.h"
#include "games/casino/poker.h"
#include "games/casino/pokerchips_table.h"
#include "games/drawdiscard/zibzib.h"
#include "games/skat_doko/skat.h"
#include "games/tricks/hearts.h"
#include "menu_fixture.h"
#include "platform/files.h"
#include "shell/Unit1.h"
#include "shell/catalog/catalog.h"
#include "shell/dispatcher.h"
#include "shell/extras.h"
#include "shell/keys.h"
#include "shell/tableclicks.h"
#include "shell/tutorial.h"
#include "shell/tutorialmenu.h"
#include "shell/tutorialscript.h"
#include "shell/wiring.h"

namespace {

constexpr uint8_t N = tutorial::kNoParam;

struct ParseCase {
    const char* name;
    std::string script;
    uint8_t kind, a, b;
    std::string text;
};

TEST(TutorialScript, ReadsCodeAndTextFields) {
    const std::vector<ParseCase> cases = {
        {"kind only", "9#t#", 9, N, N, "t"},
        {"kind and a", "91#t#", 9, 1, N, "t"},
        {"a zero is none", "90#t#", 9, N, N, "t"},
        {"a and b after a line break", "\r\n  234#t#", 2, 3, 4, "t"},
        {"a letter is no parameter", "2x5#t#", 2, N, 5, "t"},
        {"bar dropped", "2#a|b#", 2, N, N, "ab"},
        {"comment to the carriage return", "2#ab/ note\r\ncd#", 2, N, N, "ab\ncd"},
        {"comment hides a hash", "/ old # step\r\n5#k3#", 5, N, N, "k3"},
        {"text kept as it stands", "4#Zeile 1\r\nZeile 2 %n #", 4, N, N, "Zeile 1\r\nZeile 2 %n "},
        {"blanks after the last step", "2#x#\r\n \r\n", 2, N, N, "x"},
    };
    for (const ParseCase& c : cases) {
        tutorial::Script s;
        std::string error;
        ASSERT_TRUE(tutorial::parseScript(c.script, s, error)) << c.name << ": " << error;
        ASSERT_EQ(s.count, 1) << c.name;
        EXPECT_EQ(s.steps[0].kind, c.kind) << c.name;
        EXPECT_EQ(s.steps[0].a, c.a) << c.name;
        EXPECT_EQ(s.steps[0].b, c.b) << c.name;
        EXPECT_EQ(s.steps[0].text, c.text) << c.name;
    }
}

TEST(TutorialScript, RefusesWhatIsNoScriptAndKeepsTheTable) {
    struct Case {
        const char* script;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"2#a#x#b#", "step 2 has no kind digit"},
        {"2#a#tail", "step 2 has no kind digit"},
        {"2#a#3", "ends inside step 2"},
        {"2#a#3#b", "the text of step 2 has no closing"},
    };
    for (const Case& c : cases) {
        tutorial::Script s;
        s.steps[0].text = "before";
        s.count = 1;
        std::string error;
        EXPECT_FALSE(tutorial::parseScript(c.script, s, error)) << c.script;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.script << ": " << error;
        EXPECT_EQ(s.count, 1) << c.script;
        EXPECT_EQ(s.steps[0].text, "before") << c.script;
    }
    tutorial::Script s;
    std::string error;
    EXPECT_FALSE(tutorial::readScriptFile("/nonexistent/zibzibt.txt", s, error));
    EXPECT_FALSE(error.empty());
}

TEST(TutorialScript, HoldsAtMost351Steps) {
    std::string steps;
    for (int i = 0; i < tutorial::kMaxSteps; ++i)
        steps += "2#s" + std::to_string(i) + "#\r\n";
    tutorial::Script s;
    std::string error;
    ASSERT_TRUE(tutorial::parseScript(steps, s, error)) << error;
    EXPECT_EQ(s.count, 351);
    EXPECT_EQ(s.steps[350].text, "s350");
    EXPECT_FALSE(tutorial::parseScript(steps + "2#one more#", s, error));
    EXPECT_NE(error.find("more than 351"), std::string::npos) << error;
}

TEST(TutorialScript, ChapterHeadingsAndTitles) {
    tutorial::Script s;
    std::string error;
    ASSERT_TRUE(
        tutorial::parseScript("9#I. Set-up#2#Start Hallo#2#I. Regeln %nmehr#6##2#II. Spiel#", s, error));
    EXPECT_EQ(tutorial::findChapter(s, "I."), 2);  // the set-up at index 0 is never a heading
    EXPECT_EQ(tutorial::chapterTitle(s, "I."), "I. Regeln");
    EXPECT_EQ(tutorial::chapterTitle(s, "II."), "II. Spiel");
    EXPECT_EQ(tutorial::chapterTitle(s, "Start"), "Start Hallo");
    EXPECT_EQ(tutorial::findChapter(s, "III."), 0);
    EXPECT_EQ(tutorial::chapterTitle(s, "III."), "");
}

// --- The player on the headless shell ------------------------------------------------------------

class TutorialTest : public menutest::ShellTest {
protected:
    void SetUp() override {
        menutest::ShellTest::SetUp();
        tutorial::reset();
        cg.gameType = gtZibZib;
        // No application of an earlier test answers the frame rate and the aspect.
        Unit1::unregisterFrameworkServices();
        // The program's texts, so that messages and word forms are the real ones.
        for (const char* language : {"de", "en"}) {
            const std::string from = testsupport::sourceDir() + "/data/local/" + language;
            files::makeDirs(dir / ("data/local/" + std::string(language)));
            for (const std::string& name : files::listDir(from)) {
                // The tests write their own scripts; the build's lesson stays out.
                if (name == "zibzibt.txt") continue;
                files::copyFile(from + "/" + name,
                                dir / ("data/local/" + std::string(language) + "/" + name));
            }
        }
        app->localizefrags();
        app->localizemess();
    }
    void TearDown() override {
        app->eventHandler = nullptr;
        cg.gs.tutorialActive = 0;
        tutorial::reset();
        sound::setHost(sound::Host());
        speech::setHost(speech::Host());
        appseam::setShell(appseam::Shell());
        keys::hooks() = keys::Hooks();
        extras::hooks() = extras::Hooks();
        dispatcher::commands() = dispatcher::Commands();
        dispatcher::reset();
        tableclicks::hooks() = tableclicks::Hooks();
        menutest::ShellTest::TearDown();
    }
    std::string scriptFile() { return dir / "data/local/de/zibzibt.txt"; }
    void writeScript(const std::string& text) {
        files::makeDirs(dir / "data/local/de");
        ASSERT_TRUE(files::writeTextAtomic(scriptFile(), text));
    }
    void load(const std::string& text) {
        writeScript(text);
        std::string error;
        ASSERT_TRUE(tutorial::loadScript(scriptFile(), error)) << error;
        cg.gs.tutorialActive = 1;
    }
    // Saves the running game and copies it to the data folder's help files as `name`.
    void saveAsHelpFile(const std::string& name, const std::string& code = "zib") {
        ASSERT_FALSE(cg.saveGame("snapshot", "", true));
        std::string saved;
        ASSERT_TRUE(savename::basePath("snapshot", savename::Source::typed, saved, nullptr));
        const savename::Files from = savename::files(saved, code);
        files::makeDirs(dir / "data/help");
        const savename::Files to = savename::files(dir / ("data/help/" + name), code);
        ASSERT_TRUE(files::copyFile(from.record, to.record));
        ASSERT_TRUE(files::copyFile(from.dialog, to.dialog));
    }
    std::string panelText() {
        const int32_t d = catalog::di_tutorialpanel;
        return app->getCaption(d, 1, 0);
    }
};

TEST_F(TutorialTest, PlaceholdersBecomeNamesWordsAndLineBreaks) {
    load("2#x#23#x#");
    cg.playerNames[1].set("Anna");
    cg.playerNames[3].set("Bert");
    cg.gs.akspieler = 3;
    cg.gs.seatTexts[3].flag = 4;
    const std::string e = app->getFragment("f_e"), f = app->getFragment("f_f"), g = app->getFragment("f_g");
    struct Case {
        int32_t position;
        std::string text, expected;
    };
    const std::vector<Case> cases = {
        {0, "%1 und %3", "Anna und Bert"},
        {0, "%a spielt", "Bert spielt"},  // no a: the current seat
        {0, "%b, %c, %d", e + ", " + f + ", " + g},
        {0, "eins%n zwei%nX", "eins\rzwei\rX"},
        {0, "%q bleibt, 100%", "%q bleibt, 100%"},
        {1, "%a", "Bert"},
        {1, "%b", e},
    };
    for (const Case& c : cases) {
        tutorial::position = c.position;
        EXPECT_EQ(tutorial::expandPlaceholders(c.text), c.expected) << c.text;
    }
    cg.gs.seatTexts[3].flag = 1;
    EXPECT_EQ(tutorial::expandPlaceholders("%b"), app->getFragment("f_b"));
    EXPECT_NE(app->getFragment("f_b"), e);
    load("27#x#");
    EXPECT_EQ(tutorial::expandPlaceholders("%b"), "%b");  // seat 7 has no picture
}

TEST_F(TutorialTest, CardTextsWriteOnlyThePilesSlots) {
    load("2#x#");
    auto code = [](int32_t pile, int32_t slot) {
        return std::to_string(spieler[pile].k[slot].suit) + "/" + std::to_string(spieler[pile].k[slot].rank);
    };
    tutorial::fillPile(12, "10304");  // the tail of two characters is ignored
    EXPECT_EQ(spieler[12].count, 1);
    EXPECT_EQ(code(12, 1), "1/3");
    tutorial::fillPile(12, "ab");  // shorter than a card: the count stays
    EXPECT_EQ(spieler[12].count, 1);

    std::string many;
    for (int i = 0; i < 205; ++i)
        many += "214";
    tutorial::fillPile(11, many);
    EXPECT_EQ(spieler[11].count, 200);
    EXPECT_EQ(code(11, 200), "2/14");

    spieler[13].count = 2;
    tutorial::stackPileTop(13, "101102103104");  // more cards than the pile holds
    EXPECT_EQ(spieler[13].count, 2);
    EXPECT_EQ(code(13, 2), "1/1");
    EXPECT_EQ(code(13, 1), "1/2");
    EXPECT_EQ(code(13, 3), "0/0");
}

TEST_F(TutorialTest, ABadCardTextEndsTheTutorialWithAMessage) {
    load("2#x#");
    tutorial::fillPile(12, "1x3");
    EXPECT_EQ(cg.gs.tutorialActive, 0);
    ASSERT_EQ(boxes->count(), 1u);
    EXPECT_NE(boxes->texts()[0].find("1x3"), std::string::npos) << boxes->texts()[0];
}

TEST_F(TutorialTest, WaitsForConditionsAndHoldsTheGameMeanwhile) {
    load("2#x#1#a3#1#02#1#2005#");
    struct Case {
        int32_t position, akspieler, subState, phase, stepCounter;
        bool gameSteps;
    };
    const std::vector<Case> cases = {
        {1, 3, 0, 0, 0, false}, {1, 2, 0, 0, 0, true},  // "a3": seat 3's turn
        {2, 1, 1, 0, 0, false}, {2, 1, 2, 0, 0, true},  // "02": sub-state 1 counted from 1
        {3, 1, 0, 2, 5, false}, {3, 1, 0, 2, 6, true},  // 2000 + step 5
        {3, 1, 0, 3, 5, true},                          // phase 3 counts 2500
    };
    for (const Case& c : cases) {
        tutorial::position = c.position;
        cg.gs.akspieler = c.akspieler;
        cg.gs.subState = static_cast<uint8_t>(c.subState);
        cg.gs.phase = static_cast<uint8_t>(c.phase);
        cg.gs.stepCounter = c.stepCounter;
        EXPECT_EQ(tutorial::checkStep(), c.gameSteps) << "step " << c.position << " seat " << c.akspieler;
        EXPECT_EQ(tutorial::position, c.position);
    }
}

TEST_F(TutorialTest, AConditionThatIsNoNumberEndsOnlyTheTutorial) {
    load("2#x#1#zwei#");
    tutorial::position = 1;
    EXPECT_FALSE(tutorial::checkStep());
    EXPECT_EQ(cg.gs.tutorialActive, 0);
    EXPECT_EQ(boxes->count(), 1u);
}

TEST_F(TutorialTest, AScriptedMoveWaitsForTheDecisionThenForTheGame) {
    load("2#x#5#3#6##");
    tutorial::advance(true);
    ASSERT_EQ(tutorial::position, 1);
    TGameState& gs = cg.gs;
    gs.akspieler = 1, gs.stepCounter = 7, gs.subState = 3, gs.phase = 2;
    gs.bl.choiceValues[3] = 42;
    gs.bl.inputState = 0;
    EXPECT_TRUE(tutorial::checkStep());  // no decision open: nothing submitted
    EXPECT_EQ(gs.tutorialWaitSeat, 0);
    gs.bl.inputState = 2;
    EXPECT_TRUE(tutorial::checkStep());  // submitted; the game takes it in its step
    EXPECT_EQ(gs.bl.lastMoveKind, 2);
    EXPECT_EQ(gs.bl.res_i, 10);
    EXPECT_EQ(gs.bl.res_ii, 42);
    EXPECT_EQ(gs.tutorialWaitSeat, 1);
    EXPECT_TRUE(tutorial::checkStep());  // the state has not changed yet
    gs.stepCounter = 8;
    EXPECT_FALSE(tutorial::checkStep());
    EXPECT_EQ(tutorial::position, 2);
}

TEST_F(TutorialTest, ScriptedMovesByTheirTexts) {
    struct Case {
        std::string text;
        int32_t kind, a, b;
    };
    const std::vector<Case> cases = {
        {"k4", 0, 0, 4}, {"s11", 3, 11, 3},   {"b2", 2, 0, 22},    {"1", 2, 0, 11},
        {"6", 2, 1, 44}, {"m0103", 2, 0, 11}, {"x0212", 3, 0, 12}, {"7", -1, 0, 0},
    };
    for (const Case& c : cases) {
        load("2#x#5#" + c.text + "#");
        tutorial::position = 1;
        TGameState& gs = cg.gs;
        gs.akspieler = 1;
        gs.bl.inputState = 2, gs.bl.lastMoveKind = 255, gs.bl.mayDraw = 1;
        gs.bl.choiceValues[1] = 11, gs.bl.choiceValues[2] = 22, gs.bl.choiceValues[4] = 44;
        gs.tutorialWaitSeat = 0;
        spieler[11].count = 3;
        spieler[1].count = 3;
        for (int i = 1; i <= 3; ++i)
            spieler[1].k[i].rank = static_cast<int8_t>(i), spieler[1].k[i].suit = 2;
        tutorial::checkStep();
        if (c.kind < 0) {
            EXPECT_EQ(gs.bl.lastMoveKind, 255) << c.text;
            continue;
        }
        EXPECT_EQ(gs.bl.lastMoveKind, c.kind) << c.text;
        EXPECT_EQ(gs.bl.res_i, c.a) << c.text;
        EXPECT_EQ(gs.bl.res_ii, c.b) << c.text;
    }
    EXPECT_EQ(cg.gs.bl.selhand.anz, 1);  // "x0212": position 2, then pile 12
    EXPECT_EQ(cg.gs.bl.selhand.k[1].rank, 2);
}

// Rommé's lessons name their hands sorted by suit, Gin Rummy's by rank; a lay-out step hands its
// cards to the game's own selection and presses the lay-out button, which in Gin Rummy's knock
// lay-out comes second, after "start over".
TEST_F(TutorialTest, TheRummyLessonsSortTheirHandsAndLayOutWithTheLayOutButton) {
    struct Case {
        uint8_t gin;
        int32_t sortByRank;
        int16_t first, second;  // the bar's answers
    };
    const Case cases[] = {{0, 0, 79, 0}, {1, 1, 83, 79}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gin ? "Gin Rummy" : "Rommé");
        cg.gameType = gtRomme;
        TGameState& gs = cg.gs;
        gs.romme.variantGinRummy = c.gin;
        gs.romme.options.sortByRank = static_cast<uint8_t>(1 - c.sortByRank);
        tutorial::setupGame();
        EXPECT_EQ(gs.romme.options.sortByRank, c.sortByRank);

        load("2#x#5#m0103#");
        tutorial::position = 1;
        gs.akspieler = 1;
        gs.bl.inputState = 2, gs.bl.lastMoveKind = 255;
        gs.tutorialWaitSeat = 0;
        gs.bl.choiceValues[1] = c.first, gs.bl.choiceValues[2] = c.second;
        gs.romme.meldSelection = THand();
        spieler[1].count = 3;
        for (int i = 1; i <= 3; ++i)
            spieler[1].k[i].rank = static_cast<int8_t>(i), spieler[1].k[i].suit = 2;
        tutorial::checkStep();
        EXPECT_EQ(gs.bl.lastMoveKind, 2);
        EXPECT_EQ(gs.bl.res_ii, 79);
        ASSERT_EQ(gs.romme.meldSelection.anz, 2);
        EXPECT_EQ(gs.romme.meldSelection.k[2].rank, 3);
    }
    cg.gs.romme.variantGinRummy = 0;
    cg.gameType = gtZibZib;
}

TEST_F(TutorialTest, TextStepsShowTheirTextAndMarkTheirSeats) {
    load("2#x#23#Hallo %3#");
    tutorial::advance(true);
    EXPECT_EQ(cg.gs.tutorialSeatA, 3);
    EXPECT_EQ(cg.gs.tutorialSeatB, -1);
    // The lesson's seats carry the names of their pictures.
    EXPECT_NE(panelText().find("Hallo " + cg.playerNames[3].str()), std::string::npos) << panelText();
    EXPECT_FALSE(cg.playerNames[3].empty());
    EXPECT_TRUE(shown(catalog::di_tutorialpanel));
    EXPECT_TRUE(tutorial::isHighlightedSeat(3));
    EXPECT_FALSE(tutorial::isHighlightedSeat(1));
}

TEST_F(TutorialTest, SteppingBackLoadsTheSnapshotOfTheTextBefore) {
    // Texts at 1 and 3, a hold after each: from the hold at 4 the way back leads to the text at 1.
    load("0##2#erster Text#6##2#zweiter Text#6##");
    files::makeDirs(dir / "data/help");
    struct Case {
        std::vector<int32_t> snapshots;
        int32_t loaded;  // the step counter the snapshot held; -1: none, the message
    };
    const std::vector<Case> cases = {{{1, 0, 2}, 1}, {{0, 2}, 0}, {{2}, 2}, {{}, -1}};
    for (const Case& c : cases) {
        for (int32_t i = 0; i <= 4; ++i)
            files::removeFile(dir / ("data/help/tut" + std::to_string(i) + ".zib"));
        for (int32_t n : c.snapshots) {
            cg.gs.stepCounter = 100 + n;
            saveAsHelpFile("tut" + std::to_string(n));
        }
        boxes->clear();
        cg.gs.tutorialActive = 1;
        cg.gs.stepCounter = 999;
        tutorial::position = 4;
        tutorial::stepBack();
        EXPECT_EQ(tutorial::position, 1);
        EXPECT_NE(panelText().find("erster Text"), std::string::npos) << panelText();
        if (c.loaded < 0) {
            EXPECT_EQ(cg.gs.stepCounter, 999);
            ASSERT_EQ(boxes->count(), 1u);
            EXPECT_NE(boxes->texts()[0].find("tut1.zib is missing"), std::string::npos) << boxes->texts()[0];
        } else {
            EXPECT_EQ(cg.gs.stepCounter, 100 + c.loaded);
            EXPECT_EQ(boxes->count(), 0u);
        }
        EXPECT_EQ(envParam.speed, 3);
    }
}

TEST_F(TutorialTest, NoEarlierTextLeavesThePositionAndTheTable) {
    load("0##2#Text#6##");
    tutorial::position = 2;
    tutorial::stepBack();
    EXPECT_EQ(tutorial::position, 2);
}

TEST_F(TutorialTest, MenuOffersTheChaptersTheScriptHas) {
    writeScript("9#zz1#2#Start#2#I. Regeln %nx#6##2#II. Ziehen#6##2#III. Farben#6##2#IV. Ende#6##");
    ASSERT_TRUE(tutorialmenu::openMenu(*app));
    const int32_t d = catalog::di_tutorialmenue;
    EXPECT_TRUE(shown(d));
    EXPECT_EQ(tutorial::chapterCount, 4);
    EXPECT_EQ(caption(d, tutorialmenu::kFirstChapter), "I. Regeln");
    EXPECT_EQ(caption(d, tutorialmenu::kFirstChapter + 3), "IV. Ende");
    EXPECT_TRUE(app->isElementVisible(d, tutorialmenu::kFirstChapter + 3));
    EXPECT_FALSE(app->isElementVisible(d, tutorialmenu::kFirstChapter + 4));
    writeScript("9#zz1#2#I. Regeln#6##2#II. Ziehen#6##2#III. Farben#6##2#IV. Ende#6##2#V. Zum Schluss#");
    ASSERT_TRUE(tutorialmenu::openMenu(*app));
    EXPECT_EQ(tutorial::chapterCount, 5);
    EXPECT_TRUE(app->isElementVisible(d, tutorialmenu::kFirstChapter + 4));
}

TEST_F(TutorialTest, AMissingOrBrokenScriptIsToldAndNoMenuOpens) {
    tutorialmenu::refreshExtrasEntry(*app);
    EXPECT_FALSE(enabled(catalog::di_extras, tutorialmenu::kExtrasEntry));
    EXPECT_FALSE(tutorialmenu::openMenu(*app));
    EXPECT_FALSE(shown(catalog::di_tutorialmenue));
    ASSERT_EQ(boxes->count(), 1u);
    // The player reads the script by its name and why, in the program's language; the log says
    // where it was looked for and what exactly is wrong.
    EXPECT_EQ(boxes->texts()[0], "Das Tutorial kann nicht gelesen werden. Die Datei \"zibzibt.txt\" fehlt.");

    writeScript("2#a#x#b#");
    tutorialmenu::refreshExtrasEntry(*app);
    EXPECT_TRUE(enabled(catalog::di_extras, tutorialmenu::kExtrasEntry));
    logLines.clear();
    EXPECT_FALSE(tutorialmenu::openMenu(*app));
    ASSERT_EQ(boxes->count(), 2u);
    EXPECT_EQ(boxes->texts()[1], "Das Tutorial kann nicht gelesen werden. Die Datei \"zibzibt.txt\" ist beschädigt.");
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find(scriptFile()), std::string::npos) << logLines[0];
    EXPECT_NE(logLines[0].find("no kind digit"), std::string::npos) << logLines[0];
    EXPECT_EQ(tutorial::script.count, 0);
}

TEST_F(TutorialTest, AChapterStartsTheLessonAtItsPlace) {
    writeScript("9#zz1#2#Start#6##2#I. Regeln#6##2#II. Ziehen#6##");
    // The game played before announced a special card.
    tableview::globalBubble.state = tableview::kBubbleShown;
    tableview::globalBubble.kind = tableview::kBubbleAnnouncement;
    tableview::globalBubble.text = "Aussetzen!";
    ASSERT_TRUE(tutorialmenu::openMenu(*app));
    tutorialmenu::onMenuElement(*app, tutorialmenu::kFirstChapter + 1);
    EXPECT_EQ(cg.gs.tutorialActive, 1);
    EXPECT_EQ(tableview::bubbleText(), "") << "the lesson starts on a table without it";
    EXPECT_EQ(gameMode, 1);
    EXPECT_EQ(tutorial::position, 4);  // the step before the heading
    EXPECT_EQ(caption(catalog::di_spielmenue, 3), app->getFragment("f_tutbeenden"));
    EXPECT_FALSE(app->isElementVisible(catalog::di_spielmenue, 4));
    auto y = [&](int32_t e) { return app->element(catalog::di_spielmenue, e)->y; };
    EXPECT_EQ(y(5), 2 * 41 + 23);  // the rows close up: 0.82 of the row step of 50
    EXPECT_EQ(y(6), 3 * 41 + 23);
    tutorial::finish(*app);
    EXPECT_EQ(cg.gs.tutorialActive, 0);
    EXPECT_EQ(caption(catalog::di_spielmenue, 3), app->getFragment("f_spielbeenden"));
    EXPECT_TRUE(app->isElementVisible(catalog::di_spielmenue, 4));
    EXPECT_EQ(y(6), 5 * 41 + 23);
    EXPECT_EQ(y(7), 4 * 41 + 23);
}

TEST_F(TutorialTest, ASetUpKeepsTheWishedSuitItsTableHas) {
    tutorial::install();
    zibzib::defaultOptions();
    cg.gs.tutorialActive = 1;
    // A suit-wish card on top with Pik wished.
    spieler[pileLastDiscard].count = 1;
    spieler[pileLastDiscard].k[1].rank = 4;
    spieler[pileLastDiscard].k[1].suit = 1;
    cg.gs.zibzib.options.wishedSuit = 2;
    saveAsHelpFile("wunsch");
    cg.gs.zibzib.options.wishedSuit = 0;
    load("91#wunsch#2#Pik ist gewünscht#6##");
    tutorial::executeStep();
    EXPECT_EQ(cg.gs.zibzib.options.wishedSuit, 2);
    EXPECT_EQ(tutorial::position, 1);  // the set-up goes on to the text
    EXPECT_EQ(envParam.speed, 3);
    EXPECT_EQ(boxes->count(), 0u);

    load("91#fehlt#2#x#");  // a set-up that is not there ends the lesson
    tutorial::executeStep();
    EXPECT_EQ(cg.gs.tutorialActive, 0);
    EXPECT_GE(boxes->count(), 1u);
}

// A Skat lesson's set-up: the loaded table's HUD shows the suit and game pictures the catalogue
// gave, the hand markers, the game the contract holds, and no hand card may be clicked.
TEST_F(TutorialTest, ASkatSetUpShowsItsTableAsTheLessonWantsIt) {
    skat::registerRoles();
    cg.gameType = gtSkat;
    cg.gs.tutorialActive = 1;
    const int32_t d = tablepanels::di_ipanel;
    for (int32_t i = 1; i <= 4; ++i) tablepanels::hudPictures.suits[i] = 700 + i;
    for (int32_t i = 1; i <= 3; ++i) tablepanels::hudPictures.fPictures[i] = 710 + i;
    cg.gs.skat.contract.contractType = 3;
    cg.gs.skat.contract.declarer = 2;
    cg.gs.skat.game.gameType = 0;
    cg.gs.phase = 4;
    saveAsHelpFile("skattisch", "ska");
    // Whatever the HUD held before: other pictures, hidden markers, a hand that may be played.
    for (int32_t i = 1; i <= 4; ++i) app->element(d, tablepanels::hudBackPictures[i])->value = 1;
    for (int32_t i = 1; i <= 3; ++i) app->element(d, tablepanels::hudFPictures[i])->value = 1;
    for (int32_t slot = 1; slot <= 20; ++slot) app->setElementVisible(d, glu::hudElements[slot], 0);
    cg.gs.skat.game.gameType = 0;
    load("91#skattisch#2#Herz ist Trumpf#6##");
    cg.gs.bl.mayPlayCard = 1;
    tutorial::executeStep();
    ASSERT_EQ(boxes->count(), 0u) << boxes->texts()[0];
    EXPECT_EQ(tutorial::position, 1);
    EXPECT_EQ(cg.gs.skat.game.gameType, 3);
    EXPECT_EQ(cg.gs.bl.mayPlayCard, 0);
    for (int32_t i = 1; i <= 3; ++i) EXPECT_EQ(app->element(d, tablepanels::hudFPictures[i])->value, 710 + i);
    // The status panel shows the suit of the game.
    EXPECT_EQ(app->element(d, tablepanels::hudBackPictures[3])->value, tablepanels::hudPictures.suits[3]);
    EXPECT_TRUE(app->element(d, tablepanels::hudBackPictures[3])->visible);
    for (int32_t slot = 1; slot <= 20; ++slot) EXPECT_TRUE(app->element(d, glu::hudElements[slot])->visible) << slot;
    tablepanels::hudPictures = tablepanels::HudPictures();
}

// Stepping back to the text at 113 of Skat's lesson loads the table of step 116 when there is one;
// other lessons load the text's own. In Skat and Hearts a loaded table's hand is not clickable.
TEST_F(TutorialTest, SkatsLessonStepsBackToItsOwnSnapshots) {
    skat::registerRoles();
    hearts::registerRoles();
    std::string script;
    for (int32_t i = 0; i < 113; ++i) script += "0##";
    script += "2#erster Text#6##2#zweiter Text#6##6##";
    struct Case {
        uint8_t game;
        const char* code;
        int32_t loaded;  // the step counter of the snapshot found
        int32_t mayPlay;  // -1: the game's own
    } cases[] = {{gtSkat, "ska", 216, 0}, {gtZibZib, "zib", 213, -1}, {gtHearts, "hts", 213, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        cg.gameType = c.game;
        load(script);
        for (int32_t n : {113, 116}) {
            cg.gs.stepCounter = 100 + n;
            saveAsHelpFile("tut" + std::to_string(n), c.code);
        }
        cg.gs.tutorialActive = 1;
        cg.gs.stepCounter = 999;
        tutorial::position = 116;
        cg.gs.bl.mayPlayCard = 1;
        tutorial::stepBack();
        EXPECT_EQ(tutorial::position, 113);
        EXPECT_EQ(cg.gs.stepCounter, c.loaded);
        if (c.mayPlay >= 0) {
            EXPECT_EQ(cg.gs.bl.mayPlayCard, c.mayPlay);
        }
        EXPECT_EQ(boxes->count(), 0u);
    }
    cg.gameType = gtZibZib;
}

// In Skat's lesson from step 137 to 180 a card layout lies where seat 1's hand lies in play, a
// little nearer the player and turned towards them; before, where every lesson lays it.
TEST_F(TutorialTest, SkatsLaterCardLayoutsLieWhereTheHandLiesInPlay) {
    cg.gameType = gtSkat;
    playerCount = 3;
    cg.playerCount = 3;
    struct Case {
        int32_t position;
        bool inPlay;
    } cases[] = {{136, false}, {137, true}, {180, true}, {181, false}};
    for (const Case& c : cases) {
        load("99#101102103104105#");
        tutorial::position = 0;
        tutorial::executeStep();
        const TPose lesson = spieler[1].basePose;
        TSpieler played = spieler[1];
        glu::layoutSeat(played, 0, 5);
        tutorial::position = c.position;
        tutorial::layoutCardsFromText("");
        const TPose& got = spieler[1].basePose;
        if (c.inPlay) {
            EXPECT_FLOAT_EQ(got.x, played.basePose.x) << c.position;
            EXPECT_FLOAT_EQ(got.y, played.basePose.y - 50) << c.position;
            EXPECT_FLOAT_EQ(got.a, played.basePose.a + 5) << c.position;
        } else {
            EXPECT_FLOAT_EQ(got.x, lesson.x) << c.position;
            EXPECT_FLOAT_EQ(got.a, -60) << c.position;
        }
    }
    cg.gameType = gtZibZib;
}

// Through the dispatcher as the program wires it: the extras' entry opens the menu, a chapter
// starts, the panel's forward button moves on, and the script's end command returns to the menu.
TEST_F(TutorialTest, TheProgramRunsALessonFromTheExtrasBackToTheMenu) {
    wiring::registerCommands();
    app->eventHandler = [this](int32_t x, int32_t y) { dispatcher::FormMouseWheelDown(*app, x, y); };
    auto event = [this](int32_t d, int32_t e) { dispatcher::FormMouseWheelDown(*app, d, e); };
    writeScript("9#zz1#2#I. Regeln#6##2#Weiter so#6##36##");
    tutorialmenu::refreshExtrasEntry(*app);
    ASSERT_TRUE(enabled(catalog::di_extras, tutorialmenu::kExtrasEntry));
    app->showDialog(catalog::di_extras);
    event(catalog::di_extras, tutorialmenu::kExtrasEntry);
    ASSERT_TRUE(shown(catalog::di_tutorialmenue));
    event(catalog::di_tutorialmenue, tutorialmenu::kFirstChapter);
    EXPECT_FALSE(shown(catalog::di_tutorialmenue));
    ASSERT_EQ(cg.gs.tutorialActive, 1);
    EXPECT_EQ(tutorial::position, 0);

    tutorial::position = 2;     // the hold after the first text
    const int32_t forward = 2;  // the panel's first button, after its text
    event(catalog::di_tutorialpanel, forward);
    EXPECT_EQ(tutorial::position, 3);
    EXPECT_NE(panelText().find("Weiter so"), std::string::npos) << panelText();
    tutorial::position = 5;
    EXPECT_FALSE(tutorial::checkStep());  // the end command
    EXPECT_EQ(cg.gs.tutorialActive, 0);
    EXPECT_EQ(gameMode, 0);
    EXPECT_TRUE(shown(catalog::di_extras));
    EXPECT_TRUE(shown(catalog::di_tutorialmenue));
    EXPECT_FALSE(shown(catalog::di_tutorialpanel));
    EXPECT_EQ(caption(catalog::di_spielmenue, 3), app->getFragment("f_spielbeenden"));
}

// A card-layout step shows only its cards, in seat 1's hand, laid out in rows that read from left
// to right: one row up to eleven cards, rows of eight from twelve on, four rows of four for 16.
TEST_F(TutorialTest, ACardLayoutShowsItsCardsInRows) {
    for (int32_t n : {3, 8, 12, 16}) {
        std::string cards;
        for (int32_t i = 1; i <= n; ++i)
            cards += std::to_string(1 + i % 4) + (i % 13 + 1 < 10 ? "0" : "") + std::to_string(i % 13 + 1);
        load("99#" + cards + "#");
        spieler[2].count = 5;
        spieler[pileStock].count = 20;
        tutorial::executeStep();
        ASSERT_EQ(spieler[1].count, n);
        EXPECT_EQ(spieler[2].count, 0);
        EXPECT_EQ(spieler[pileStock].count, 0);
        EXPECT_EQ(cg.gs.phase, 9);
        EXPECT_EQ(spieler[1].k[n].rank, n % 13 + 1);
        EXPECT_EQ(spieler[1].basePose.a, -60);
        // Each card lies right of the one before, or a new row starts further back at the left.
        int32_t rows = 1;
        for (int32_t i = 2; i <= n; ++i) {
            const TCardPose& a = spieler[1].k[i - 1].pose;
            const TCardPose& b = spieler[1].k[i].pose;
            if (b.x < a.x) {
                EXPECT_GT(b.z, a.z) << n << " cards, card " << i;
                ++rows;
            } else {
                EXPECT_GT(b.x, a.x + 50) << n << " cards, card " << i;
            }
        }
        EXPECT_EQ(rows, n == 16 ? 4 : n == 12 ? 2 : 1) << n << " cards";
    }
}

// A Poker lesson sets up its table through the Poker steps: seat 2's short stack, a fresh deal
// with every seat yet to act and the lesson's first seats, and a new layout without chips.
TEST_F(TutorialTest, APokerLessonSetsUpItsTableThroughThePokerSteps) {
    poker::registerRoles();
    cg.gameType = gtPoker;
    cg.playerCount = 4;
    playerCount = 4;
    using namespace pokerchips;
    for (int32_t seat = 1; seat <= 4; ++seat) resetSeatChips(seat, true);
    addChips(2, kChip1, 10, -1, -1);
    addChips(2, kChip4, 5, -1, -1);
    addChips(2, kChip20, 4, -1, -1);

    // The set-up without a name: seat 2 keeps no 20s, three 4s and three 1s fewer.
    load("91##2#x#");
    tutorial::executeStep();
    EXPECT_EQ(stackOf(2, kChip20).count, 0);
    EXPECT_EQ(stackOf(2, kChip4).count, 3);
    EXPECT_EQ(stackOf(2, kChip1).count, 7);

    // The deal of a seat count: every seat yet to act, the game started again with seat 4 first
    // and the lesson's blind seats.
    for (int32_t seat = 1; seat <= 4; ++seat) cg.gs.poker.seats[seat].action = 3;
    load("7#4#2#x#");
    tutorial::executeStep();
    EXPECT_EQ(boxes->count(), 0u);
    EXPECT_EQ(cg.gs.tutorialDealt, 1);
    EXPECT_EQ(cg.gs.akspieler, 5);
    EXPECT_EQ(cg.gs.poker.dealerChoice, 5);
    EXPECT_EQ(cg.gs.poker.smallBlindSeat, 8);
    EXPECT_EQ(cg.gs.poker.bigBlindSeat, 7);
    for (int32_t seat = 1; seat <= 4; ++seat) EXPECT_EQ(cg.gs.poker.seats[seat].action, 11) << seat;

    // A new layout empties the players' chip seats; the bank keeps its chips.
    addChips(3, kChip4, 2, -1, -1);
    const int32_t bank = chipSum(kBankSeat);
    load("79##2#x#");
    tutorial::executeStep();
    for (int32_t seat = 1; seat <= 4; ++seat) EXPECT_EQ(chipSum(seat), 0) << seat;
    EXPECT_EQ(chipSum(kBankSeat), bank);
    cg.gameType = gtZibZib;
}

TEST_F(TutorialTest, PastTheLastStepTheTutorialEnds) {
    load("2#x#6##");
    tutorial::position = 1;
    tutorial::advance(true);
    EXPECT_EQ(cg.gs.tutorialActive, 0);
    EXPECT_EQ(tutorial::position, 1);
}

}  // namespace

namespace {

// The Blackjack lessons play on their own table whatever the rules dialog held: the option block
// in its order, and five seats unless a scripted deal sets the count.
TEST_F(TutorialTest, TheBlackjackLessonsSetTheirOwnTable) {
    struct Case {
        int32_t override;
        int32_t seats;
    };
    for (const Case c : {Case{0, 5}, Case{3, 3}}) {
        cg.gameType = gtBlackjack;
        TBlackjackState& b = cg.gs.blackjack;
        b = TBlackjackState();
        b.seventeenAndFour = 1;
        b.shuffleEveryGame = 1;
        tutorial::seatCountOverride = c.override;
        tutorial::setupGame();
        EXPECT_EQ(b.rounds, 200);
        EXPECT_EQ(b.startMoney, 200);
        EXPECT_EQ(b.minBet, 4);
        EXPECT_EQ(b.maxBet, 20);
        EXPECT_EQ(b.dealerCardOpen, 0);
        EXPECT_EQ(b.playerCardOpen, 0);
        EXPECT_EQ(b.dealerHitsSoft17, 1);
        EXPECT_EQ(b.seventeenAndFour, 0);
        EXPECT_EQ(b.dealerChangeInterval, 0);
        EXPECT_EQ(b.twoAcesDouble, 0);
        EXPECT_EQ(b.doublingAllowed, 1);
        EXPECT_EQ(b.shuffleEveryGame, 0);
        EXPECT_EQ(b.decks, 2);
        EXPECT_EQ(cg.playerCount, c.seats);
    }
    tutorial::seatCountOverride = 0;
    cg.gs.blackjack = TBlackjackState();
    cg.gameType = gtZibZib;
}

}  // namespace
