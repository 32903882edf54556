// Opens a web page in the user's browser: "xdg-open" with the address as its one argument, started
// without a shell and not waited for. Only http and https addresses are opened; anything else
// (other schemes, blanks, control characters, quotes, an empty host) is refused.
//
// Usage: platform::openUrl("https://zibzib.example/") -> false when refused or not started.
// Tests put a recording starter in place with setUrlStarter and open nothing.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace platform {

// Whether the address (CP1252 bytes) is one openUrl accepts.
bool isWebAddress(const std::string& url);

// Starts a program with its arguments (argv[0] is the program, found on the PATH); true when it
// started. The program's starter forks twice and execs, so no child is left to reap.
using UrlStarter = std::function<bool(const std::vector<std::string>& argv)>;
// Puts a starter in place (nullptr: the program's own); answers the previous one.
UrlStarter setUrlStarter(UrlStarter starter);

// Hands an accepted address, as UTF-8, to "xdg-open". False when it is refused or did not start.
bool openUrl(const std::string& url);

}  // namespace platform
