// The single-instance guard of the program start (part of the toolbox unit).
#include <cctype>

#include "core/base/errlog.h"
#include "core/cards/gtool.h"
#include "core/table/tableview.h"
#include "platform/filelog.h"
#include "platform/files.h"
#include "platform/instance.h"
#include "platform/paths.h"

namespace gtool {

namespace {
// How long a second start keeps trying while the first one is still opening its socket.
const uint32_t kRaiseWaitMs = 2000;

// A copy killed in the middle of a save leaves its temporary files behind; nothing else would
// ever remove them.
void sweepLeftovers(const std::string& settings, const std::string& lock) {
    const int64_t began = files::modifiedNs(lock);
    if (began < 0) return;
    int removed = files::sweepStaleTemps(settings, began);
    removed += files::sweepStaleTemps(tableview::getSaveFolder(), began);
    if (removed > 0)
        errlog::line("removed " + std::to_string(removed) + " temporary file(s) an earlier copy left unfinished");
}
}  // namespace

std::string instanceName(const std::string& programPath) {
    std::string name = paths::fileNameOf(programPath);
    for (char& c : name)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    size_t at = name.find("_.EXE");
    if (at != std::string::npos)
        name.erase(at, 1);
    else if (!name.empty() && name.back() == '_')
        name.pop_back();
    return name;
}

bool singleInstance(bool* answered) {
    if (answered) *answered = false;
    // The lock lives in the settings folder, so "the same program" means the same user too.
    std::string folder = tableview::getAppDataFolder();
    std::string error;
    if (!files::isDirectory(folder) && !files::makeDirs(folder, &error)) {
        errlog::line("single instance: " + error);
        return false;
    }
    std::string lock = paths::join(folder, instanceName(platform::programPath()) + ".lock");
    switch (platform::claimInstance(lock, &error)) {
        case platform::InstanceClaim::First:
            if (!error.empty()) errlog::line("single instance: " + error);
            sweepLeftovers(folder, lock);
            return false;
        case platform::InstanceClaim::Another:
            // Whether or not the other copy can be reached, this start ends.
            if (platform::requestRaise(lock, kRaiseWaitMs) && answered) *answered = true;
            return true;
        case platform::InstanceClaim::Failed:
            errlog::line("single instance: " + error);
            return false;
    }
    return false;
}

bool takeRaiseRequest() {
    return platform::takeRaiseRequest();
}

}  // namespace gtool
