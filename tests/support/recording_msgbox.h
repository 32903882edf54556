// A message-box sink for tests: records every box and answers from a script, never blocking.
// Construct one in a test (or fixture); it registers itself and restores the previous sink.
#pragma once
#include <deque>
#include <string>
#include <vector>

#include "core/base/msgbox.h"

namespace testsupport {

struct ShownBox {
    std::string text;
    std::string caption;
    int kind = 0;
    bool error = false;  // raised through raiseErrorText
};

class RecordingMsgBox : public msgbox::Sink {
public:
    RecordingMsgBox();
    ~RecordingMsgBox() override;

    int messageBox(const std::string& text, const std::string& caption, int kind) override;
    void raiseErrorText(const std::string& text) override;

    // Answers for the next boxes, in order; when none is left a box answers defaultAnswer.
    void script(std::initializer_list<int> answers);
    int defaultAnswer = msgbox::kOk;

    const std::vector<ShownBox>& shown() const { return shown_; }
    size_t count() const { return shown_.size(); }
    // The texts, for comparing with an expected list.
    std::vector<std::string> texts() const;
    void clear() { shown_.clear(); }

private:
    std::vector<ShownBox> shown_;
    std::deque<int> answers_;
    msgbox::Sink* previous_;
};

}  // namespace testsupport
