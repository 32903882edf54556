#include "platform/urllauncher.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>

#include "platform/cp1252.h"

namespace platform {

namespace {

UrlStarter starter;

bool startDetached(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        // The grandchild runs the program; the child ends at once so the grandchild is
        // adopted and never waits as a zombie of ours.
        const pid_t grandchild = fork();
        if (grandchild == 0) {
            execvp(args[0], args.data());
            _exit(127);
        }
        _exit(grandchild < 0 ? 1 : 0);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool startsWith(const std::string& text, const std::string& head) {
    return text.compare(0, head.size(), head) == 0;
}

}  // namespace

bool isWebAddress(const std::string& url) {
    std::string rest;
    if (startsWith(url, "https://"))
        rest = url.substr(8);
    else if (startsWith(url, "http://"))
        rest = url.substr(7);
    else
        return false;
    if (rest.empty() || rest[0] == '/' || rest[0] == '?' || rest[0] == '#') return false;
    for (char ch : url) {
        const uint8_t c = static_cast<uint8_t>(ch);
        if (c <= 0x20 || c == 0x7F || c == '"' || c == '\'' || c == '\\' || c == '<' || c == '>' || c == '`')
            return false;
    }
    return true;
}

UrlStarter setUrlStarter(UrlStarter s) {
    UrlStarter previous = std::move(starter);
    starter = std::move(s);
    return previous;
}

bool openUrl(const std::string& url) {
    if (!isWebAddress(url)) return false;
    const std::vector<std::string> argv = {"xdg-open", cp1252::toUtf8(url)};
    return starter ? starter(argv) : startDetached(argv);
}

}  // namespace platform
