#include "core/base/msgbox.h"

#include <cstdio>

#include "core/base/errlog.h"
#include "platform/cp1252.h"

namespace msgbox {

namespace {
Sink* current = nullptr;

void toTerminal(const char* what, const std::string& text) {
    std::fprintf(stderr, "%s: %s\n", what, cp1252::toUtf8(text).c_str());
}
}  // namespace

Sink* setSink(Sink* sink) {
    Sink* previous = current;
    current = sink;
    return previous;
}

Sink* sink() { return current; }

int messageBox(const std::string& text, const std::string& caption, int kind) {
    if (current) return current->messageBox(text, caption, kind);
    toTerminal(caption.empty() ? "message" : caption.c_str(), text);
    return kNone;
}

void raiseErrorText(const std::string& text) {
    // An internal error's box may be gone before anyone reads it: errors.txt keeps it.
    errlog::line(text);
    if (current) {
        current->raiseErrorText(text);
        return;
    }
    toTerminal("error", text);
}

}  // namespace msgbox
