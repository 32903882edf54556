// Runs the generator's commands on a few workers.
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "tools/sounds/sounds.h"

namespace sounds {

namespace {

std::string quoted(const std::string& arg) {
    std::string out = "'";
    for (char c : arg) {
        if (c == '\'') out += "'\\''";
        else out += c;
    }
    return out + "'";
}

}  // namespace

bool runAll(const std::vector<std::vector<std::string>>& commands, int jobs, std::string& firstError) {
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    std::mutex errorMutex;
    auto work = [&] {
        for (size_t i = next++; i < commands.size() && !failed.load(); i = next++) {
            std::string line;
            for (const std::string& a : commands[i]) line += (line.empty() ? "" : " ") + quoted(a);
            line += " 2>&1 >/dev/null | grep -v -e '^$' >&2; test ${PIPESTATUS[0]} -eq 0";
            // bash for PIPESTATUS: the tool's warnings still reach the build log.
            int rc = std::system(("bash -c " + quoted(line)).c_str());
            if (rc != 0) {
                std::lock_guard<std::mutex> lock(errorMutex);
                if (!failed.exchange(true)) firstError = line;
            }
        }
    };
    std::vector<std::thread> workers;
    for (int w = 0; w < std::max(1, jobs); ++w) workers.emplace_back(work);
    for (auto& t : workers) t.join();
    return !failed.load();
}

}  // namespace sounds
