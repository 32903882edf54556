#include "support/child_process.h"

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "support/wait_for.h"

extern char** environ;

namespace testsupport {

ChildProcess startChild(const std::string& exe, const std::vector<std::string>& args,
                        const std::vector<std::string>& changedEnv) {
    int toChild[2], fromChild[2];
    if (pipe(toChild) != 0) return ChildProcess();
    if (pipe(fromChild) != 0) {
        close(toChild[0]);
        close(toChild[1]);
        return ChildProcess();
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
    for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]})
        posix_spawn_file_actions_addclose(&actions, fd);

    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        bool changed = false;
        for (const std::string& c : changedEnv)
            changed = changed || entry.rfind(c.substr(0, c.find('=') + 1), 0) == 0;
        if (!changed) env.push_back(entry);
    }
    env.insert(env.end(), changedEnv.begin(), changedEnv.end());
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> argStrings = args;
    std::vector<char*> argv;
    for (std::string& a : argStrings)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    ChildProcess c;
    if (posix_spawn(&c.pid, exe.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) c.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(toChild[0]);
    close(fromChild[1]);
    c.in = toChild[1];
    c.out = fromChild[0];
    return c;
}

std::string readLine(const ChildProcess& c) {
    const int patience = static_cast<int>(std::chrono::milliseconds(kPatience).count());
    std::string line;
    for (;;) {
        pollfd p = {c.out, POLLIN, 0};
        if (poll(&p, 1, patience) <= 0) return line;
        char ch;
        if (read(c.out, &ch, 1) != 1 || ch == '\n') return line;
        line += ch;
    }
}

int finishChild(ChildProcess& c) {
    if (c.in >= 0) close(c.in);
    c.in = -1;
    int status = 0;
    waitpid(c.pid, &status, 0);
    close(c.out);
    c.out = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

}  // namespace testsupport
