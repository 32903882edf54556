// The artwork tool draws the same bytes every time: running it again into a fresh folder
// reproduces every file the build put into data/.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/files.h"
#include "support/programs.h"

namespace {

namespace fs = std::filesystem;

std::string toolPath() { return testsupport::toolPath("artwork"); }

std::string dataDir() { return testsupport::sourceDir() + "/data"; }

TEST(ArtworkTool, RegeneratesTheSameBytes) {
    const std::string tool = toolPath();
    ASSERT_TRUE(files::exists(tool)) << "artwork tool not found at " << tool;
    char tmpl[] = "/tmp/zzartXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string out = tmpl;
    const std::string cmd = "'" + tool + "' --data '" + out + "' > /dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;

    int compared = 0;
    for (const auto& entry : fs::recursive_directory_iterator(out)) {
        if (!entry.is_regular_file()) continue;
        const std::string rel = fs::relative(entry.path(), out).string();
        files::Bytes fresh, built;
        ASSERT_TRUE(files::readFile(entry.path().string(), fresh));
        ASSERT_TRUE(files::readFile(dataDir() + "/" + rel, built)) << rel << " is missing in data/";
        EXPECT_TRUE(fresh == built) << rel << " differs from the file in data/";
        ++compared;
    }
    EXPECT_GT(compared, 150);
    std::error_code ec;
    fs::remove_all(out, ec);
}

}  // namespace
