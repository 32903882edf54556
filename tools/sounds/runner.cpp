// Runs the generator's commands on a few workers.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <mutex>
#include <thread>

#include "tools/sounds/sounds.h"

extern char** environ;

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

std::mutex logMutex;

// Runs the command itself, no shell between: thousands of voices each started through a shell,
// bash and grep took more time than speaking them. Its output goes nowhere; what it says on its
// error output reaches the build log without the empty lines the voice tool writes there.
bool runOne(const std::vector<std::string>& command) {
    if (command.empty()) return false;
    int err[2];
    if (pipe2(err, O_CLOEXEC) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    std::vector<char*> argv;
    for (const std::string& a : command)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(err[1]);
    std::string said;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(err[0], buffer, sizeof buffer);
        if (n > 0)
            said.append(buffer, static_cast<size_t>(n));
        else if (n < 0 && errno == EINTR)
            continue;
        else
            break;
    }
    close(err[0]);
    int status = 0;
    if (spawned == 0)
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    std::string lines;
    for (size_t at = 0; at < said.size();) {
        size_t end = said.find('\n', at);
        if (end == std::string::npos) end = said.size();
        if (end > at) lines += said.substr(at, end - at) + "\n";
        at = end + 1;
    }
    if (!lines.empty()) {
        std::lock_guard<std::mutex> lock(logMutex);
        std::fputs(lines.c_str(), stderr);
    }
    if (spawned != 0) {
        std::lock_guard<std::mutex> lock(logMutex);
        std::fprintf(stderr, "sounds: %s could not be started\n", argv[0]);
        return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

bool runAll(const std::vector<std::vector<std::string>>& commands, int jobs, std::string& firstError) {
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    std::mutex errorMutex;
    auto work = [&] {
        for (size_t i = next++; i < commands.size() && !failed.load(); i = next++) {
            if (runOne(commands[i])) continue;
            std::string line;
            for (const std::string& a : commands[i]) line += (line.empty() ? "" : " ") + quoted(a);
            std::lock_guard<std::mutex> lock(errorMutex);
            if (!failed.exchange(true)) firstError = line;
        }
    };
    std::vector<std::thread> workers;
    for (int w = 0; w < std::max(1, jobs); ++w) workers.emplace_back(work);
    for (auto& t : workers) t.join();
    return !failed.load();
}

}  // namespace sounds
