// The error report of a program whose file was replaced while it ran, as an update does: the kernel
// then names the running file "<path> (deleted)". The report names the program as it was started
// and still finds the place of the fault in the running file's own debug information.
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/instance.h"
#include "support/tempdir.h"
#include "support/wait_for.h"

extern char** environ;

namespace replaced_report {

namespace fs = std::filesystem;

TEST(ProgramPath, TheMarkOfAReplacedFileIsDroppedAndNothingElse) {
    struct Case {
        const char* target;
        const char* path;
    } cases[] = {
        {"/opt/zibzib/zibzib", "/opt/zibzib/zibzib"},
        {"/opt/zibzib/zibzib (deleted)", "/opt/zibzib/zibzib"},
        {"/home/ich/Zib Zib/zibzib (deleted)", "/home/ich/Zib Zib/zibzib"},
        // A file whose own name ends in the mark, removed: only the kernel's mark goes.
        {"/opt/zibzib/zibzib (deleted) (deleted)", "/opt/zibzib/zibzib (deleted)"},
        {"/opt/zibzib (deleted)/zibzib", "/opt/zibzib (deleted)/zibzib"},
        {"/opt/zibzib/zibzib(deleted)", "/opt/zibzib/zibzib(deleted)"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::withoutDeletedMark(c.target), c.path) << c.target;
}

struct Helper {
    pid_t pid = -1;
    int in = -1, out = -1;
};

// Starts the program with its standard input and output on pipes.
Helper startHelper(const std::string& exe, const std::string& reportFile) {
    int toChild[2], fromChild[2];
    if (pipe(toChild) != 0) return Helper();
    if (pipe(fromChild) != 0) {
        close(toChild[0]);
        close(toChild[1]);
        return Helper();
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
    for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]})
        posix_spawn_file_actions_addclose(&actions, fd);
    std::string arg0 = exe, arg1 = reportFile;
    char* argv[] = {arg0.data(), arg1.data(), nullptr};
    Helper h;
    if (posix_spawn(&h.pid, exe.c_str(), &actions, nullptr, argv, environ) != 0) h.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(toChild[0]);
    close(fromChild[1]);
    h.in = toChild[1];
    h.out = fromChild[0];
    return h;
}

// The helper's output up to its next line break, or what came before it went quiet for longer
// than a loaded machine could explain.
std::string lineFrom(const Helper& h) {
    const int patience = static_cast<int>(std::chrono::milliseconds(testsupport::kPatience).count());
    std::string line;
    for (;;) {
        pollfd p = {h.out, POLLIN, 0};
        if (poll(&p, 1, patience) <= 0) return line;
        char ch;
        if (read(h.out, &ch, 1) != 1 || ch == '\n') return line;
        line += ch;
    }
}

int endOf(Helper& h) {
    close(h.in);
    int status = 0;
    waitpid(h.pid, &status, 0);
    close(h.out);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

// The program updated under the player: its file removed and another put in its place before the
// fault. The report names "zibzib", not "zibzib (deleted)", and the fault's place and call stack
// come from the running program, not from the new file.
TEST(ErrorReportAfterAnUpdate, NamesTheProgramAsStartedAndFindsTheFaultsPlace) {
    const fs::path tests = fs::read_symlink("/proc/self/exe").parent_path();
    ASSERT_TRUE(fs::exists(tests / "error_report")) << tests;
    testsupport::TempDir dir;
    const std::string program = dir / "zibzib";
    fs::copy_file(tests / "error_report", program);
    fs::permissions(program, fs::perms::owner_all);
    Helper h = startHelper(program, dir / "errors.txt");
    ASSERT_GT(h.pid, 0);
    ASSERT_EQ(lineFrom(h), "ready");
    // The update: a new file at the old path, another program altogether.
    fs::remove(program);
    fs::copy_file(tests / "instance_guard", program);
    ASSERT_EQ(write(h.in, "go\n", 3), 3);
    const std::string shown = lineFrom(h);
    EXPECT_EQ(endOf(h), 0);
    EXPECT_EQ(shown.rfind("Type: std::logic_error\r", 0), 0u) << shown;
    std::string log;
    ASSERT_TRUE(files::readText(dir / "errors.txt", log));
    EXPECT_EQ(log.rfind("\r\n\r\nERROR IN zibzib ", 0), 0u) << log;
    EXPECT_EQ(log.find("deleted"), std::string::npos) << log;
    EXPECT_NE(log.find("Error address: Module main Routine (anonymous namespace)::raiseDeep(int) Line "),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("call stack - 0 : Module main Routine (anonymous namespace)::raiseDeep(int) Line "),
              std::string::npos)
        << log;
    EXPECT_NE(log.find(" Routine main Line "), std::string::npos) << log;
}

}  // namespace replaced_report
