// The dialog catalogue built headless, as the program builds it at its start: on the fake window
// system, with the framework's own dialogs first, pictures registered without loading them, and
// no settings of the user's read (a scratch settings folder for the build's life). Given a data
// folder, the texts of the language are read from it first, as the program's init event does.
#pragma once
#include <memory>
#include <string>

#include "platform/fakewindow.h"
#include "platform/glrecorder.h"

class TOZKApplication;

namespace loctext {

class HeadlessCatalogue {
public:
    // language: the registry's two-letter value; dataRoot: the folder holding data/local/ (empty:
    // no texts, every fragment empty).
    explicit HeadlessCatalogue(const std::string& language = "de", const std::string& dataRoot = "");
    ~HeadlessCatalogue();
    HeadlessCatalogue(const HeadlessCatalogue&) = delete;
    HeadlessCatalogue& operator=(const HeadlessCatalogue&) = delete;
    TOZKApplication& app() { return *app_; }

private:
    std::string scratch_;
    std::string savedConfig_, savedData_;
    bool hadConfig_ = false, hadData_ = false;
    platform::FakeWindowSystem ws_;
    gl::Recorder rec_;
    std::unique_ptr<TOZKApplication> app_;
};

}  // namespace loctext
