// Text conversion, atomic files and the data-name resolver.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "platform/clock.h"
#include "platform/cp1252.h"
#include "platform/filelog.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "support/tempdir.h"

namespace {

namespace fs = std::filesystem;

using testsupport::TempDir;

// UTF-8 text written as u8 literals (the narrow literals of the program are CP1252).
std::string utf8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

TEST(Cp1252, RoundTripsTheHighCharacters) {
    const std::string utf8 = ::utf8(u8"äöüß€é");
    std::string cp = cp1252::fromUtf8(utf8);
    ASSERT_EQ(cp.size(), 6u);
    const uint8_t want[] = {228, 246, 252, 223, 128, 233};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(static_cast<uint8_t>(cp[i]), want[i]);
    EXPECT_EQ(cp1252::toUtf8(cp), utf8);
    // A literal of the program is CP1252 already.
    EXPECT_EQ(std::string("Bereichsüberprüfung").size(), 19u);
}

TEST(Cp1252, UnmappableAndMalformedBecomeQuestionMarks) {
    EXPECT_EQ(cp1252::fromUtf8(utf8(u8"a\u4e2db")), "a?b");
    EXPECT_EQ(cp1252::fromUtf8(std::string("a\xC3", 2)), "a?");
    EXPECT_EQ(cp1252::fromUtf8(std::string("\xFF" "b", 2)), "?b");
    EXPECT_EQ(cp1252::toLower(static_cast<uint8_t>('\xC4')), static_cast<uint8_t>('\xE4'));
    // Upper case is the inverse for every letter that has a capital; 'ß' keeps its form.
    for (int b = 0; b < 256; ++b) {
        uint8_t lower = cp1252::toLower(static_cast<uint8_t>(b));
        if (lower != b) {
            EXPECT_EQ(cp1252::toUpper(lower), b) << b;
        }
    }
    EXPECT_EQ(cp1252::toUpper(std::string("zurück straße")), std::string("ZURÜCK STRAßE"));
}

TEST(Files, AtomicWriteReplacesOnlyWhenComplete) {
    TempDir dir;
    std::string f = dir / "hs.dat";
    ASSERT_TRUE(files::writeTextAtomic(f, "old"));
    files::setFaultHook([](const std::string& stage, const std::string&) { return stage == "temp"; });
    std::string err;
    EXPECT_FALSE(files::writeTextAtomic(f, "new", &err));
    EXPECT_FALSE(err.empty());
    files::setFaultHook([](const std::string& stage, const std::string&) { return stage == "rename"; });
    EXPECT_FALSE(files::writeTextAtomic(f, "new"));
    files::setFaultHook(nullptr);
    std::string text;
    ASSERT_TRUE(files::readText(f, text));
    EXPECT_EQ(text, "old");
    // No temporary file is left behind.
    EXPECT_EQ(files::listDir(dir.path()), std::vector<std::string>{"hs.dat"});
    ASSERT_TRUE(files::writeTextAtomic(f, "new"));
    ASSERT_TRUE(files::readText(f, text));
    EXPECT_EQ(text, "new");
}

// A copy killed in the middle of a save leaves the save helper's temporary files behind. The sweep
// at start takes those older than its cutoff and nothing else: not a fresh one (another write
// under way), not a file of another program that merely ends in ".tmp", not a folder.
TEST(Files, TheStartSweepRemovesOnlyOurStaleTemporaryFiles) {
    TempDir dir;
    std::string staleSave, staleCompanion, fresh;
    ASSERT_TRUE(files::writeTemp(dir / "schwimmen.sav", files::Bytes(1000, 'a'), staleSave));
    ASSERT_TRUE(files::writeTemp(dir / "._schwimmen.sav", files::Bytes(10, 'b'), staleCompanion));
    ASSERT_TRUE(files::writeTextAtomic(dir / "cardai.dat.tmp0", "ai"));
    ASSERT_TRUE(files::writeTextAtomic(dir / "schwimmen.sav", "the save itself"));
    ASSERT_TRUE(files::writeTextAtomic(dir / "notes.tmp", "foreign"));
    ASSERT_TRUE(files::writeTextAtomic(dir / "photo.tmp12a_3", "foreign"));
    fs::create_directory(dir / "folder.tmp5_1");
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (const char* name : {"cardai.dat.tmp0", "schwimmen.sav", "notes.tmp", "photo.tmp12a_3", "folder.tmp5_1"})
        fs::last_write_time(dir / name, old);
    fs::last_write_time(staleSave, old);
    fs::last_write_time(staleCompanion, old);
    ASSERT_TRUE(files::writeTemp(dir / "schwimmen.sav", files::Bytes(10, 'c'), fresh));
    const int64_t cutoff = files::modifiedNs(fresh) - 60LL * 1000000000;
    ASSERT_GT(cutoff, files::modifiedNs(staleSave));

    EXPECT_EQ(files::sweepStaleTemps(dir.path(), cutoff), 3);
    std::vector<std::string> left = files::listDir(dir.path());
    std::vector<std::string> want = {"folder.tmp5_1", "notes.tmp", "photo.tmp12a_3", "schwimmen.sav",
                                     fs::path(fresh).filename().string()};
    std::sort(want.begin(), want.end());
    EXPECT_EQ(left, want);
}

// The error log is appended to, never rewritten at each line, and stays within its bound keeping
// its newest lines whole; what was in it before stays until the bound cuts it.
TEST(Files, AnAppendedLogStaysBoundedAndKeepsItsNewestLines) {
    TempDir dir;
    const std::string log = dir / "errors.txt";
    ASSERT_TRUE(files::writeTextAtomic(log, "a foreign first line\r\n"));
    const int64_t bound = 4096;
    struct stat before{};
    ASSERT_EQ(::stat(log.c_str(), &before), 0);
    ASSERT_TRUE(files::appendBounded(log, "line 0\r\n", bound));
    struct stat after{};
    ASSERT_EQ(::stat(log.c_str(), &after), 0);
    EXPECT_EQ(before.st_ino, after.st_ino) << "the log was rewritten, not appended to";
    std::string text;
    ASSERT_TRUE(files::readText(log, text));
    EXPECT_EQ(text, "a foreign first line\r\nline 0\r\n");

    int64_t largest = 0;
    for (int i = 1; i < 600; ++i) {
        ASSERT_TRUE(files::appendBounded(log, "line " + std::to_string(i) + " " + std::string(i % 37, 'x') + "\r\n", bound));
        largest = std::max(largest, files::fileSize(log));
    }
    EXPECT_LE(largest, bound);
    ASSERT_TRUE(files::readText(log, text));
    EXPECT_EQ(text.find("foreign"), std::string::npos);
    // Whole lines only, the newest last and in order.
    ASSERT_GE(text.size(), 2u);
    EXPECT_EQ(text.compare(0, 5, "line "), 0) << text.substr(0, 40);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    const std::string last = "line 599 " + std::string(599 % 37, 'x') + "\r\n";
    EXPECT_EQ(text.substr(text.size() - last.size()), last);
    EXPECT_GT(text.size(), static_cast<size_t>(bound / 2)) << "the cut kept too little";
}

// A file comes back byte for byte whatever its size, the empty one and one past the read's step
// included, and so does one whose size the system does not tell ahead (a /proc file says 0).
TEST(Files, AWholeFileIsReadBackByteForByte) {
    TempDir dir;
    for (size_t size : {size_t{0}, size_t{1}, size_t{65535}, size_t{65536}, size_t{65537}, size_t{300000}}) {
        files::Bytes written(size), read{7};
        for (size_t i = 0; i < size; ++i) written[i] = static_cast<uint8_t>(i * 131 + i / 256);
        const std::string f = dir / ("f" + std::to_string(size));
        ASSERT_TRUE(files::writeFileAtomic(f, written, nullptr, size % 2 ? files::Sync::none : files::Sync::toDisk));
        ASSERT_TRUE(files::readFile(f, read)) << size;
        EXPECT_EQ(read, written) << size;
    }
    std::string status;
    ASSERT_TRUE(files::readText("/proc/self/status", status));
    EXPECT_NE(status.find("Name:"), std::string::npos);
    EXPECT_NE(status.find("VmSize:"), std::string::npos) << "read to its end";
}

TEST(Files, MissingFileIsAnErrorWithAReason) {
    TempDir dir;
    files::Bytes b;
    std::string err;
    EXPECT_FALSE(files::readFile(dir / "nothing.txt", b, &err));
    EXPECT_NE(err.find("nothing.txt"), std::string::npos);
    EXPECT_EQ(files::fileSize(dir / "nothing.txt"), -1);
}

// The messages say why a file failed in the player's words; the files layer tells which case it
// was, and a call that went through clears what an earlier one left.
TEST(Files, TheLastFailureSaysWhyInAWordAMessageCanUse) {
    TempDir dir;
    ASSERT_TRUE(files::writeTextAtomic(dir / "file", "a file, not a folder"));
    files::Bytes b;
    struct Case {
        const char* what;
        std::function<bool()> call;
        files::Failure why;
    } cases[] = {
        {"reading a missing file", [&] { return files::readFile(dir / "nothing.txt", b); }, files::Failure::missing},
        {"reading a present file", [&] { return files::readFile(dir / "file", b); }, files::Failure::none},
        {"writing below a file", [&] { return files::writeTextAtomic(dir / "file/x.txt", "x"); },
         files::Failure::missing},
        {"a folder below a file", [&] { return files::makeDirs(dir / "file/sub"); }, files::Failure::missing},
        {"writing a file", [&] { return files::writeTextAtomic(dir / "y.txt", "y"); }, files::Failure::none},
        {"a write that fails on its way", [&] {
             files::setFaultHook([](const std::string& stage, const std::string&) { return stage == "rename"; });
             const bool ok = files::writeTextAtomic(dir / "z.txt", "z");
             files::setFaultHook(nullptr);
             return ok;
         },
         files::Failure::other},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.call(), c.why == files::Failure::none) << c.what;
        EXPECT_EQ(files::lastFailure(), c.why) << c.what;
    }
}

TEST(Paths, ResolvesProgramNamesWithoutRegardToCase) {
    TempDir dir;
    ASSERT_TRUE(files::makeDirs(dir / "Data/OpenZK"));
    ASSERT_TRUE(files::writeTextAtomic(dir / "Data/OpenZK/Config.TXT", "x"));
    std::string cwd = fs::current_path().string();
    fs::current_path(dir.path());
    EXPECT_EQ(paths::resolve("\\data\\openzk\\config.txt"), "Data/OpenZK/Config.TXT");
    EXPECT_EQ(paths::resolve("data\\\\missing.txt"), "data/missing.txt");
    fs::current_path(cwd);
    // The same below a base folder given as an absolute path.
    EXPECT_EQ(paths::resolveBelow(dir.path(), "\\data\\openzk\\config.txt"), dir / "Data/OpenZK/Config.TXT");
    EXPECT_EQ(paths::resolveBelow(dir.path(), "data\\none.txt"), dir / "data/none.txt");
    EXPECT_EQ(paths::clean("\\a\\\\b/c"), "a/b/c");
    EXPECT_EQ(paths::extensionOf("x/y/save.zib"), ".zib");
    EXPECT_EQ(paths::fileNameOf("x/y/save.zib"), "save.zib");
    EXPECT_EQ(paths::folderOf("x/y/save.zib"), "x/y");
    EXPECT_EQ(paths::join("a/", "/b"), "a/b");
}

TEST(Clock, FakeClockWrapsModulo32Bits) {
    platform::FakeClock clock(0xFFFFFFF0u);
    platform::setClock(&clock);
    uint32_t start = platform::ticks();
    platform::sleepMs(32);
    EXPECT_EQ(platform::ticks() - start, 32u);
    EXPECT_EQ(platform::setClock(nullptr), &clock);
}

}  // namespace
