#include "fuzz/support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/base/errlog.h"
#include "core/base/msgbox.h"
#include "platform/files.h"

namespace fs = std::filesystem;

namespace fuzzsupport {

std::vector<std::string> split(const uint8_t* data, size_t size, size_t parts) {
    std::vector<std::string> out(parts);
    size_t part = 0;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0 && part + 1 < parts) {
            ++part;
            continue;
        }
        out[part] += static_cast<char>(data[i]);
    }
    return out;
}

namespace {

void removeScratch() {
    std::error_code ec;
    fs::remove_all(scratch(), ec);
}

}  // namespace

const std::string& scratch() {
    // Never freed: it is still needed by the removal at exit.
    static const std::string* folder = [] {
        // In memory where the machine has such a folder: every input is written as a file.
        const char* tmp = std::getenv("TMPDIR");
        std::error_code ec;
        const std::string under = tmp && *tmp ? tmp : fs::is_directory("/dev/shm", ec) ? "/dev/shm" : "/tmp";
        auto* f = new std::string(under + "/zz-fuzz-" + std::to_string(getpid()));
        files::makeDirs(*f);
        std::atexit(removeScratch);
        // The user's own folders are never touched.
        setenv("XDG_CONFIG_HOME", (*f + "/config").c_str(), 1);
        setenv("XDG_DATA_HOME", (*f + "/share").c_str(), 1);
        return f;
    }();
    return *folder;
}

std::string writeScratch(const std::string& name, const uint8_t* data, size_t size) {
    const std::string path = !name.empty() && name[0] == '/' ? name : scratch() + "/" + name;
    std::error_code ec;
    if (fs::is_symlink(path, ec)) fs::remove(path, ec);
    files::makeDirs(fs::path(path).parent_path().string());
    // Written in place, without the program's care for a crash half way: nothing else reads it.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

std::string writeScratch(const std::string& name, const std::string& text) {
    return writeScratch(name, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

std::string dataRoot() {
    const char* root = std::getenv("ZZ_FUZZ_DATA");
    return root && *root ? root : fs::current_path().string();
}

const std::string& mirroredData() {
    static const std::string base = [] {
        const std::string b = scratch() + "/base";
        const fs::path from = fs::path(dataRoot()) / "data";
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(from, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            const fs::path to = fs::path(b) / "data" / fs::relative(it->path(), from);
            if (it->is_directory())
                fs::create_directories(to, ec);
            else
                fs::create_symlink(it->path(), to, ec);
        }
        return b;
    }();
    return base;
}

std::vector<uint8_t> dataFile(const std::string& path) {
    files::Bytes d;
    files::readFile(dataRoot() + "/data/" + path, d);
    return d;
}

void addSeed(const std::string& name, const std::vector<uint8_t>& bytes) {
    const char* folder = std::getenv("ZZ_FUZZ_SEEDS");
    if (!folder || !*folder) return;
    files::writeFileAtomic(std::string(folder) + "/own-" + name, bytes);
}

void addSeed(const std::string& name, const std::string& text) {
    addSeed(name, std::vector<uint8_t>(text.begin(), text.end()));
}

void expectLinear(const char* what, uint64_t work, size_t size, uint64_t perByte, uint64_t slack) {
    if (work <= perByte * size + slack) return;
    std::fprintf(stderr, "%s: %llu units of work for %zu bytes of input\n", what,
                 static_cast<unsigned long long>(work), size);
    std::abort();
}

namespace {

// Answers every box with "No" or "OK" without showing it.
class SilentBoxes : public msgbox::Sink {
public:
    int messageBox(const std::string&, const std::string&, int kind) override {
        return kind == msgbox::kKindYesNo ? msgbox::kNo : msgbox::kOk;
    }
    void raiseErrorText(const std::string&) override {}
};

}  // namespace

void quietServices() {
    static SilentBoxes boxes;
    msgbox::setSink(&boxes);
    errlog::setSink([](const std::string&) {});
}

}  // namespace fuzzsupport
