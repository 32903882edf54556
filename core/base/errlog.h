// One line into the program's error log. The shell registers the real log ("errors.txt" in the
// settings folder); until then, and in tests without a sink, the line goes to the terminal.
#pragma once
#include <functional>
#include <string>

namespace errlog {

using Sink = std::function<void(const std::string& line)>;

void setSink(Sink sink);
void line(const std::string& text);

}  // namespace errlog
