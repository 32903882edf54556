#include "core/base/errlog.h"

#include <cstdio>

#include "platform/cp1252.h"

namespace errlog {

namespace {
Sink current;
}

void setSink(Sink sink) { current = std::move(sink); }

void line(const std::string& text) {
    if (current) {
        current(text);
        return;
    }
    std::fprintf(stderr, "error log: %s\n", cp1252::toUtf8(text).c_str());
}

}  // namespace errlog
