// The Zib-Zib lesson as the build made it (scripts, voice bounds, snapshots), played headless on
// the whole shell: every chapter from its menu button to the lesson's end in both languages, with
// every scripted move made, and from every text the step back onto the text before it, its
// snapshot bringing back the table the forward run showed there.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "shell/tutorial.h"
#include "support/programs.h"
#include "tools/tutorialdata/tutorialrun.h"

namespace {

using tutorialdata::TutorialRun;
using Stop = TutorialRun::Stop;

constexpr int32_t kFrames = 20000;  // far more than any wait of the lesson takes

// What a run showed: the text steps in the order they came, with the table at each.
struct Shown {
    std::vector<int32_t> order;
    std::map<int32_t, std::string> table, text;
    std::vector<int32_t> scriptTexts;  // every text step of the script
    std::string firstHeading;          // the script's text of the first text shown
};

std::vector<int32_t> textSteps() {
    std::vector<int32_t> steps;
    for (int32_t i = 0; i < tutorial::script.count; ++i)
        if (tutorial::script.steps[i].kind == 2 || tutorial::script.steps[i].kind == 4) steps.push_back(i);
    return steps;
}

// Plays from the chapter's button to the end, pressing forward at every wait.
Shown playChapter(const std::string& language, int32_t chapter, int32_t& chapters) {
    Shown shown;
    TutorialRun run(testsupport::sourceDir(), language);
    EXPECT_TRUE(run.startChapter(chapter)) << language << " chapter " << chapter;
    chapters = tutorial::chapterCount;
    for (;;) {
        const Stop stop = run.run(kFrames);
        if (stop == Stop::text) {
            shown.order.push_back(run.textStep());
            shown.table[run.textStep()] = run.tableText();
            shown.text[run.textStep()] = run.panelText();
        } else if (stop == Stop::navigation) {
            run.forward();
        } else {
            EXPECT_EQ(stop, Stop::finished)
                << language << " chapter " << chapter << " stands at step " << run.position();
            break;
        }
    }
    EXPECT_TRUE(run.boxes().empty()) << run.boxes().front();
    shown.scriptTexts = textSteps();
    if (!shown.order.empty()) shown.firstHeading = tutorial::script.steps[shown.order.front()].text;
    return shown;
}

TEST(TutorialLesson, EveryChapterPlaysToTheEndInBothLanguagesOnTheSameTables) {
    std::map<std::string, std::vector<Shown>> runs;
    for (const std::string language : {"de", "en"}) {
        int32_t chapters = 0;
        runs[language].push_back(playChapter(language, 1, chapters));
        ASSERT_EQ(chapters, 3) << language;
        for (int32_t c = 2; c <= chapters; ++c)
            runs[language].push_back(playChapter(language, c, chapters));
    }
    const std::vector<int32_t> allTexts = runs["de"][0].scriptTexts;
    ASSERT_EQ(runs["en"][0].scriptTexts, allTexts) << "the same steps at the same positions";
    for (const auto& [language, shown] : runs) {
        // From the start every text of the lesson is shown, in order; each later chapter shows
        // the same texts from its own heading on.
        EXPECT_EQ(shown[0].order, allTexts) << language;
        for (size_t c = 1; c < shown.size(); ++c) {
            ASSERT_FALSE(shown[c].order.empty()) << language << " chapter " << c + 1;
            const int32_t first = shown[c].order.front();
            EXPECT_EQ(shown[c].firstHeading.substr(0, c + 2), std::string(c + 1, 'I') + ".")
                << language << " chapter " << c + 1 << " starts at its heading";
            const std::vector<int32_t> rest(std::find(allTexts.begin(), allTexts.end(), first),
                                            allTexts.end());
            EXPECT_EQ(shown[c].order, rest) << language << " chapter " << c + 1;
            for (int32_t step : shown[c].order)
                EXPECT_EQ(shown[c].table.at(step), shown[0].table.at(step))
                    << language << " chapter " << c + 1 << " at step " << step;
        }
    }
    // The two languages differ in their texts only.
    for (int32_t step : allTexts) {
        EXPECT_EQ(runs["de"][0].table.at(step), runs["en"][0].table.at(step)) << "step " << step;
        EXPECT_NE(runs["de"][0].text.at(step), runs["en"][0].text.at(step)) << "step " << step;
    }
    // The lesson ends with the game won by seat 1.
    const std::string& last = runs["de"][0].table.at(allTexts.back());
    EXPECT_NE(last.find("pile 1:\n"), std::string::npos) << last;
}

TEST(TutorialLesson, SteppingBackFromEveryTextShowsTheTextBeforeWithItsTable) {
    for (const std::string language : {"de", "en"}) {
        TutorialRun run(testsupport::sourceDir(), language);
        ASSERT_TRUE(run.startChapter(1));
        Shown shown;
        std::set<int32_t> steppedBack;
        int32_t current = -1, backs = 0;
        for (;;) {
            const Stop stop = run.run(kFrames);
            if (stop == Stop::text) {
                current = run.textStep();
                if (shown.table.count(current)) {
                    // Shown again after a step back: the game went on as it did the first time.
                    EXPECT_EQ(run.tableText(), shown.table[current]) << language << " step " << current;
                } else {
                    shown.order.push_back(current);
                    shown.table[current] = run.tableText();
                    shown.text[current] = run.panelText();
                }
            } else if (stop == Stop::navigation) {
                const auto at = std::find(shown.order.begin(), shown.order.end(), current);
                if (at != shown.order.begin() && at != shown.order.end() &&
                    steppedBack.insert(current).second) {
                    const int32_t before = *(at - 1);
                    run.back();
                    ++backs;
                    EXPECT_EQ(run.position(), before) << language << " back from step " << current;
                    EXPECT_EQ(run.tableText(), shown.table[before])
                        << language << " back from step " << current;
                    EXPECT_EQ(run.panelText(), shown.text[before])
                        << language << " back from step " << current;
                    current = before;
                } else {
                    run.forward();
                }
            } else {
                ASSERT_EQ(stop, Stop::finished) << language << " stands at step " << run.position();
                break;
            }
        }
        EXPECT_EQ(backs, static_cast<int32_t>(shown.order.size()) - 1) << language;
        EXPECT_TRUE(run.boxes().empty()) << run.boxes().front();
    }
}

}  // namespace
