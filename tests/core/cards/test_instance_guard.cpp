// The single-instance guard with real processes: the instance_guard driver started twice.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "support/child_process.h"

namespace {

namespace fs = std::filesystem;

std::string driverPath() {
    return (fs::read_symlink("/proc/self/exe").parent_path() / "instance_guard").string();
}

using testsupport::ChildProcess;
using testsupport::readLine;

// Starts the driver in a mode with its own settings folder (XDG_CONFIG_HOME).
ChildProcess start(const std::string& exe, const std::string& mode, const std::string& configHome) {
    return testsupport::startChild(exe, {exe, mode}, {"XDG_CONFIG_HOME=" + configHome});
}

int finish(ChildProcess& c) {
    return testsupport::finishChild(c);
}

// A probe run to its end: its one line and its exit code.
std::pair<std::string, int> probe(const std::string& exe, const std::string& configHome) {
    ChildProcess c = start(exe, "probe", configHome);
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
    ChildProcess first = start(driverPath(), "hold", config_);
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
    ChildProcess first = start(driverPath(), "ending", config_);
    ASSERT_GT(first.pid, 0);
    ASSERT_EQ(readLine(first), "first");
    EXPECT_EQ(probe(driverPath(), config_), (std::pair<std::string, int>{"another unanswered", 3}));
    EXPECT_EQ(finish(first), 0);
}

TEST_F(InstanceGuard, ACrashLeavesNoStaleLock) {
    ChildProcess first = start(driverPath(), "hold", config_);
    ASSERT_EQ(readLine(first), "first");
    EXPECT_EQ(probe(driverPath(), config_).first, "another");
    kill(first.pid, SIGKILL);
    EXPECT_EQ(finish(first), -SIGKILL);
    // The lock file is still there, but nobody holds it.
    EXPECT_EQ(probe(driverPath(), config_), (std::pair<std::string, int>{"first", 0}));
}

// A start that wins the guard removes the temporary files an earlier, killed copy left in the
// settings and save folders; files of other programs stay.
TEST_F(InstanceGuard, TheFirstStartSweepsTemporaryFilesAKilledCopyLeft) {
    const std::string settings = config_ + "/ZibZibDemo", saves = root_ + "/data/ZibZibDemo/saves";
    fs::create_directories(settings);
    fs::create_directories(saves);
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (const std::string& path : {settings + "/ozkopt.dco.tmp4242_0", saves + "/poker.sav.tmp4242_1",
                                    saves + "/._poker.sav.tmp4242_2", saves + "/notes.tmp", saves + "/poker.sav"}) {
        FILE* f = std::fopen(path.c_str(), "w");
        ASSERT_NE(f, nullptr) << path;
        std::fputs("x", f);
        std::fclose(f);
        fs::last_write_time(path, old);
    }
    ChildProcess c = testsupport::startChild(driverPath(), {driverPath(), "probe"},
                                             {"XDG_CONFIG_HOME=" + config_, "XDG_DATA_HOME=" + root_ + "/data"});
    EXPECT_EQ(readLine(c), "first");
    EXPECT_EQ(finish(c), 0);
    EXPECT_FALSE(fs::exists(settings + "/ozkopt.dco.tmp4242_0"));
    EXPECT_FALSE(fs::exists(saves + "/poker.sav.tmp4242_1"));
    EXPECT_FALSE(fs::exists(saves + "/._poker.sav.tmp4242_2"));
    EXPECT_TRUE(fs::exists(saves + "/notes.tmp"));
    EXPECT_TRUE(fs::exists(saves + "/poker.sav"));
}

}  // namespace
