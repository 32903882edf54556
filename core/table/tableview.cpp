#include "core/table/tableview.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/cp1252.h"
#include "platform/paths.h"

namespace tableview {

uint32_t statusWaitStart = 0;

namespace {

const char* const kProductFolder = "ZibZibDemo";

// The home folder: $HOME, else the account's entry, else the current folder.
std::string homeFolder() {
    std::string home = getEnv("HOME");
    if (!home.empty()) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return cp1252::fromUtf8(pw->pw_dir);
    return ".";
}

// An XDG base folder: the variable when it holds an absolute path, else home + fallback.
std::string xdgFolder(const char* variable, const char* fallback) {
    std::string v = getEnv(variable);
    if (!v.empty() && v[0] == '/') return v;
    return paths::join(homeFolder(), fallback);
}

}  // namespace

std::string getEnv(const std::string& name) {
    const char* v = std::getenv(cp1252::toUtf8(name).c_str());
    return v ? cp1252::fromUtf8(v) : std::string();
}

std::string getUserName() {
    for (const char* var : {"USER", "LOGNAME"}) {
        std::string v = getEnv(var);
        if (!v.empty()) return v;
    }
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_name) return cp1252::fromUtf8(pw->pw_name);
    return std::string();
}

std::string getAppDataFolder() {
    return paths::join(xdgFolder("XDG_CONFIG_HOME", ".config"), kProductFolder);
}

std::string getSaveFolder() {
    return paths::join(paths::join(xdgFolder("XDG_DATA_HOME", ".local/share"), kProductFolder), "saves");
}

}  // namespace tableview
