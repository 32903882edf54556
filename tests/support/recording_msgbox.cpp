#include "support/recording_msgbox.h"

namespace testsupport {

RecordingMsgBox::RecordingMsgBox() : previous_(msgbox::setSink(this)) {}

RecordingMsgBox::~RecordingMsgBox() { msgbox::setSink(previous_); }

int RecordingMsgBox::messageBox(const std::string& text, const std::string& caption, int kind) {
    shown_.push_back({text, caption, kind, false});
    if (answers_.empty()) return defaultAnswer;
    int a = answers_.front();
    answers_.pop_front();
    return a;
}

void RecordingMsgBox::raiseErrorText(const std::string& text) { shown_.push_back({text, "", 0, true}); }

void RecordingMsgBox::script(std::initializer_list<int> answers) {
    answers_.insert(answers_.end(), answers.begin(), answers.end());
}

std::vector<std::string> RecordingMsgBox::texts() const {
    std::vector<std::string> out;
    for (const auto& b : shown_) out.push_back(b.text);
    return out;
}

}  // namespace testsupport
