// The single-instance guard with real processes: the instance_guard driver started twice.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "support/wait_for.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Child {
    pid_t pid = -1;
    int in = -1;   // the child's standard input
    int out = -1;  // the child's standard output
};

std::string driverPath() {
    return (fs::read_symlink("/proc/self/exe").parent_path() / "instance_guard").string();
}

// Starts a program with its standard input and output on pipes and XDG_CONFIG_HOME set.
Child start(const std::string& exe, const std::string& mode, const std::string& configHome) {
    int toChild[2], fromChild[2];
    if (pipe(toChild) != 0 || pipe(fromChild) != 0) return Child();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
    for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]})
        posix_spawn_file_actions_addclose(&actions, fd);

    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("XDG_CONFIG_HOME=", 0) != 0) env.push_back(*e);
    env.push_back("XDG_CONFIG_HOME=" + configHome);
    std::vector<char*> envp;
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string arg0 = exe, arg1 = mode;
    char* argv[] = {arg0.data(), arg1.data(), nullptr};

    Child c;
    if (posix_spawn(&c.pid, exe.c_str(), &actions, nullptr, argv, envp.data()) != 0) c.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(toChild[0]);
    close(fromChild[1]);
    c.in = toChild[1];
    c.out = fromChild[0];
    return c;
}

// One line of the child's output, or what came of it when the child went quiet for longer than
// a loaded machine could explain.
std::string readLine(const Child& c) {
    const int patience = static_cast<int>(std::chrono::milliseconds(testsupport::kPatience).count());
    std::string line;
    for (;;) {
        pollfd p = {c.out, POLLIN, 0};
        if (poll(&p, 1, patience) <= 0) return line;
        char ch;
        if (read(c.out, &ch, 1) != 1) return line;
        if (ch == '\n') return line;
        line += ch;
    }
}

int finish(Child& c) {
    if (c.in >= 0) close(c.in);
    int status = 0;
    waitpid(c.pid, &status, 0);
    close(c.out);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

// A probe run to its end: its one line and its exit code.
std::pair<std::string, int> probe(const std::string& exe, const std::string& configHome) {
    Child c = start(exe, "probe", configHome);
    std::string line = readLine(c);
    return {line, finish(c)};
}

class InstanceGuard : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/zzguardXXXXXX";
        root_ = mkdtemp(tmpl);
        config_ = root_ + "/config";
        ASSERT_TRUE(fs::exists(driverPath())) << driverPath();
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    // A copy of the driver under another file name.
    std::string copyAs(const std::string& name) {
        std::string path = root_ + "/" + name;
        fs::copy_file(driverPath(), path);
        fs::permissions(path, fs::perms::owner_all);
        return path;
    }
    std::string root_, config_;
};

TEST_F(InstanceGuard, ASecondStartFindsTheFirstAndAsksItToComeToTheFront) {
    Child first = start(driverPath(), "hold", config_);
    ASSERT_GT(first.pid, 0);
    ASSERT_EQ(readLine(first), "first");

    // The second start learns that the program runs and ends; the first hears the request.
    EXPECT_EQ(probe(driverPath(), config_), (std::pair<std::string, int>{"another", 3}));
    EXPECT_EQ(readLine(first), "raised");

    // A copy whose name carries an underscore is the same program; another program is not,
    // and neither is the same program with another user's settings folder.
    EXPECT_EQ(probe(copyAs("instance_guard_"), config_).first, "another");
    EXPECT_EQ(readLine(first), "raised");
    EXPECT_EQ(probe(copyAs("other_program"), config_).first, "first");
    EXPECT_EQ(probe(driverPath(), root_ + "/someone_else").first, "first");

    EXPECT_EQ(finish(first), 0);
    // Ended normally: the next start is the first again.
    EXPECT_EQ(probe(driverPath(), config_), (std::pair<std::string, int>{"first", 0}));
}

// A first copy that runs no more frames (it is ending) does not answer: the second start learns
// it, so the program can tell the player instead of ending without a word.
TEST_F(InstanceGuard, ASecondStartLearnsThatAnEndingFirstDoesNotAnswer) {
    Child first = start(driverPath(), "ending", config_);
    ASSERT_GT(first.pid, 0);
    ASSERT_EQ(readLine(first), "first");
    EXPECT_EQ(probe(driverPath(), config_), (std::pair<std::string, int>{"another unanswered", 3}));
    EXPECT_EQ(finish(first), 0);
}

TEST_F(InstanceGuard, ACrashLeavesNoStaleLock) {
    Child first = start(driverPath(), "hold", config_);
    ASSERT_EQ(readLine(first), "first");
    EXPECT_EQ(probe(driverPath(), config_).first, "another");
    kill(first.pid, SIGKILL);
    EXPECT_EQ(finish(first), -SIGKILL);
    // The lock file is still there, but nobody holds it.
    EXPECT_EQ(probe(driverPath(), config_), (std::pair<std::string, int>{"first", 0}));
}

}  // namespace
