// The error report of a program whose file was replaced while it ran, as an update does: the kernel
// then names the running file "<path> (deleted)". The report names the program as it was started
// and still finds the place of the fault in the running file's own debug information.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/files.h"
#include "platform/instance.h"
#include "support/child_process.h"
#include "support/tempdir.h"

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
    testsupport::ChildProcess h = testsupport::startChild(program, {program, dir / "errors.txt"});
    ASSERT_GT(h.pid, 0);
    ASSERT_EQ(testsupport::readLine(h), "ready");
    // The update: a new file at the old path, another program altogether.
    fs::remove(program);
    fs::copy_file(tests / "instance_guard", program);
    ASSERT_EQ(write(h.in, "go\n", 3), 3);
    const std::string shown = testsupport::readLine(h);
    EXPECT_EQ(testsupport::finishChild(h), 0);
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
