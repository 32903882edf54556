// Where the build's tools and the source tree are, for tests that run a tool.
#pragma once
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace testsupport {

// The tool lies beside the tests in the build folder: <build>/tests/.. -> <build>/tools/<name>.
inline std::string toolPath(const std::string& name) {
    char self[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return "";
    self[n] = 0;
    return (std::filesystem::path(self).parent_path().parent_path() / "tools" / name).string();
}

// The repository folder the tests run for.
inline std::string sourceDir() {
    const char* root = std::getenv("ZZ_SOURCE_DIR");
    return root ? root : ".";
}

}  // namespace testsupport
