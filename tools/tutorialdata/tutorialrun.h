// The product game's tutorial played headless: the shell built as the program builds it (the
// dialog catalogue with the texts of a language, the menus, the display settings and the
// dispatcher's commands with the tutorial) on a fake window, a fake clock and scratch user folders,
// reading its data below a base folder. A chapter is started from the extras' tutorial entry and
// the tutorial menu as the user starts it; the run then goes frame by frame, stopping where a text
// is shown and where the forward button waits for the user.
//
// The build uses it to write the snapshots of every text step; the tests play the lesson with it.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/base/msgbox.h"
#include "platform/clock.h"
#include "platform/glrecorder.h"

class TOZKApplication;

namespace loctext {
class HeadlessCatalogue;
}

namespace tutorialdata {

class TutorialRun {
public:
    // language: "de" or "en"; baseFolder: the folder holding data/.
    TutorialRun(const std::string& baseFolder, const std::string& language);
    ~TutorialRun();
    TutorialRun(const TutorialRun&) = delete;
    TutorialRun& operator=(const TutorialRun&) = delete;

    TOZKApplication& app();

    // The extras' tutorial entry, then the chapter's button of the tutorial menu (1..5). False
    // when the menu did not open, the chapter has no button or no tutorial runs afterwards.
    bool startChapter(int32_t chapter);

    enum class Stop {
        text,        // a text step was just shown (the table is as the text describes it)
        navigation,  // the forward button waits for the user
        finished,    // the tutorial ended
        stuck,       // the frames ran out
    };
    // Runs frames until the next stop.
    Stop run(int32_t maxFrames);
    // The panel's buttons, as the user presses them.
    void forward();
    void back();
    // One frame of the program's main step, with or without a tutorial running.
    void frame();
    // Forgets what was drawn outside the frames (a frame forgets its own drawing).
    void forgetDrawing();

    int32_t position() const;
    // The text step the last text stop showed (-1 none yet).
    int32_t textStep() const;
    bool running() const;
    // The table as text: the cards of the hands and the discard pile, the stock's height, the seat
    // to play and the game's state, which a snapshot must bring back.
    std::string tableText() const;
    // The tutorial panel's text.
    std::string panelText();
    // Message boxes shown so far, and the error log's lines.
    const std::vector<std::string>& boxes() const { return boxes_.texts; }
    const std::vector<std::string>& logLines() const { return logLines_; }
    // Saves the running game with the program's saver as the snapshot of a step into folder
    // ("tut" + index + ".zib" and its companions). False with the reason when it failed.
    bool saveSnapshot(const std::string& folder, int32_t index, std::string& error);

private:
    struct Boxes : msgbox::Sink {
        std::vector<std::string> texts;
        int messageBox(const std::string& text, const std::string&, int) override;
        void raiseErrorText(const std::string& text) override;
    };
    bool newTextShown();

    platform::FakeClock clock_{1000};
    platform::Clock* previousClock_ = nullptr;
    msgbox::Sink* previousSink_ = nullptr;
    Boxes boxes_;
    std::unique_ptr<loctext::HeadlessCatalogue> catalogue_;
    // The table's drawing of every frame, forgotten after the frame.
    std::unique_ptr<gl::Recorder> drawing_;
    std::vector<std::string> logLines_;
    int32_t lastText_ = -1;
    int32_t passed_ = -1;  // the furthest step the run has seen
};

}  // namespace tutorialdata
