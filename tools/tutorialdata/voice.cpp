#include "tools/tutorialdata/voice.h"

#include <cstdio>
#include <filesystem>

#include "core/base/bytes.h"
#include "platform/files.h"
#include "tools/sounds/sounds.h"
#include "tools/tutorialdata/lesson.h"

namespace fs = std::filesystem;

namespace tutorialdata {

namespace {

// The lesson's speaker: espeak-ng's German voice at a calm pace.
constexpr const char* kVariant = "de";
constexpr const char* kSpeed = "150";

void run(const std::vector<std::vector<std::string>>& commands, int jobs) {
    std::string error;
    if (!sounds::runAll(commands, jobs, error)) throw Failure("failed: " + error);
}

}  // namespace

double wavSeconds(const std::string& bytes) {
    bytes::Reader r(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        throw Failure("not a WAV file");
    size_t p = 12;
    uint32_t byteRate = 0;
    while (p + 8 <= bytes.size()) {
        std::string id = bytes.substr(p, 4);
        r.seek(p + 4);
        uint64_t size = r.u32();
        size_t body = p + 8;
        if (id == "fmt " && size >= 12 && body + 12 <= bytes.size()) {
            r.seek(body + 8);
            byteRate = r.u32();
        }
        if (id == "data") {
            // A writer that could not go back to its header leaves the size open: the rest counts.
            if (size > bytes.size() - body) size = bytes.size() - body;
            if (byteRate == 0) throw Failure("a WAV file without its format");
            return static_cast<double>(size) / byteRate;
        }
        p = body + size + (size & 1);
    }
    throw Failure("a WAV file without sound");
}

std::vector<double> makeVoice(const std::vector<std::string>& sections, const std::string& workDir,
                              const std::string& oggFile, int jobs) {
    files::makeDirs(workDir);
    auto spokenFile = [&](size_t i) {
        return (fs::path(workDir) / ("section" + std::to_string(i) + ".wav")).string();
    };
    auto paddedFile = [&](size_t i) {
        return (fs::path(workDir) / ("padded" + std::to_string(i) + ".wav")).string();
    };

    // 1. Every section spoken, then followed by its silence.
    std::vector<std::vector<std::string>> speak, pad;
    char gap[16];
    std::snprintf(gap, sizeof gap, "%.3f", kSectionGap);
    for (size_t i = 0; i < sections.size(); ++i) {
        speak.push_back({"espeak-ng", "-v", kVariant, "-s", kSpeed, "-w", spokenFile(i), sections[i]});
        pad.push_back({"sox", "-R", spokenFile(i), paddedFile(i), "pad", "0", gap});
    }
    run(speak, jobs);
    run(pad, jobs);

    // 2. The lengths, from the files as spoken.
    std::vector<double> lengths;
    for (size_t i = 0; i < sections.size(); ++i) {
        std::string bytes, error;
        files::Bytes raw;
        if (!files::readFile(spokenFile(i), raw, &error))
            throw Failure("cannot read " + spokenFile(i) + ": " + error);
        bytes.assign(raw.begin(), raw.end());
        lengths.push_back(wavSeconds(bytes));
    }

    // 3. One Ogg file, written beside the work and then put in its place whole.
    const std::string joined = (fs::path(workDir) / "voice.ogg").string();
    std::vector<std::string> join = {"sox", "-R"};
    for (size_t i = 0; i < sections.size(); ++i)
        join.push_back(paddedFile(i));
    for (const char* a : {"-C", "3"})
        join.push_back(a);
    join.push_back(joined);
    run({join}, 1);
    files::makeDirs(fs::path(oggFile).parent_path().string());
    std::string error;
    if (!files::copyFile(joined, oggFile, &error)) throw Failure("cannot write " + oggFile + ": " + error);
    return lengths;
}

}  // namespace tutorialdata
