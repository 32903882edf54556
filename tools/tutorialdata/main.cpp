// tutorialdata: makes the Zib-Zib tutorial's data from tools/tutorialdata/lesson.txt.
//
//   tutorialdata --source <repository folder> --data <data folder> --work <scratch folder>
//                [--jobs n]
//
// The German voice (data/music/zibzib.ogg) is spoken by espeak-ng and joined by sox; the two
// scripts (data/local/de|en/zibzibt.txt) are written with the voice sections' bounds.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "platform/files.h"
#include "tools/tutorialdata/lesson.h"
#include "tools/tutorialdata/voice.h"

namespace fs = std::filesystem;

namespace {

void writeText(const fs::path& path, const std::string& text) {
    std::string error;
    files::makeDirs(path.parent_path().string());
    if (!files::writeTextAtomic(path.string(), text, &error))
        throw tutorialdata::Failure("cannot write " + path.string() + ": " + error);
}

}  // namespace

int main(int argc, char** argv) {
    std::string source, data, work;
    int jobs = 2;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (i + 1 < argc && a == "--source")
            source = argv[++i];
        else if (i + 1 < argc && a == "--data")
            data = argv[++i];
        else if (i + 1 < argc && a == "--work")
            work = argv[++i];
        else if (i + 1 < argc && a == "--jobs")
            jobs = std::atoi(argv[++i]);
        else {
            std::fprintf(stderr, "tutorialdata: unknown argument %s\n", a.c_str());
            return 2;
        }
    }
    if (source.empty() || data.empty() || work.empty()) {
        std::fprintf(stderr,
                     "usage: tutorialdata --source <repository> --data <data folder> --work <folder>\n");
        return 2;
    }
    try {
        std::string text, error;
        const std::string lessonFile = source + "/tools/tutorialdata/lesson.txt";
        if (!files::readText(lessonFile, text, &error))
            throw tutorialdata::Failure("cannot read " + lessonFile + ": " + error);
        const auto steps = tutorialdata::readLesson(text);

        // 1. The voice, and where its sections lie.
        const auto sections = tutorialdata::spokenSections(steps);
        const auto lengths =
            tutorialdata::makeVoice(sections, (fs::path(work) / "voice").string(),
                                    (fs::path(data) / "music" / "zibzib.ogg").string(), jobs);
        const auto bounds = tutorialdata::sectionBounds(lengths, tutorialdata::kSectionGap);

        // 2. The scripts of both languages.
        writeText(fs::path(data) / "local" / "de" / "zibzibt.txt",
                  tutorialdata::scriptText(steps, true, bounds));
        writeText(fs::path(data) / "local" / "en" / "zibzibt.txt",
                  tutorialdata::scriptText(steps, false, bounds));
        std::printf("tutorialdata: %zu steps, %zu voice sections\n", steps.size(), sections.size());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tutorialdata: %s\n", e.what());
        return 1;
    }
}
