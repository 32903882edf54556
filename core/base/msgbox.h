// The one road by which code below the framework shows a message box.
// The framework registers its own modal box here; tests register a recording sink.
// With nothing registered (no window yet), the text goes to the terminal and the box answers 0.
#pragma once
#include <string>

namespace msgbox {

// Button codes a box returns. 0 means the box was not answered by one of its own buttons;
// every caller treats it as neither OK nor Yes.
enum Result { kNone = 0, kOk = 1, kCancel = 2, kYes = 6, kNo = 7 };

// Box kinds: 0 one OK button; 4 Yes and No; 3 Yes, No and Cancel (the values callers pass
// through unchanged).
enum Kind { kKindOk = 0, kKindYesNoCancel = 3, kKindYesNo = 4 };

class Sink {
public:
    virtual ~Sink() = default;
    // A modal box with the text; answers the code of the button chosen.
    virtual int messageBox(const std::string& text, const std::string& caption, int kind) = 0;
    // The framework's error dialog: shows the text and returns; never throws.
    virtual void raiseErrorText(const std::string& text) = 0;
};

// Registers the sink (nullptr: none). Returns the previous one.
Sink* setSink(Sink* sink);
Sink* sink();

int messageBox(const std::string& text, const std::string& caption = std::string(), int kind = kKindOk);
void raiseErrorText(const std::string& text);

}  // namespace msgbox
