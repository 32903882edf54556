// tutorialdata: makes the Zib-Zib tutorial's data from tools/tutorialdata/lesson.txt.
//
//   tutorialdata --source <repository folder> --data <data folder> --work <scratch folder>
//                [--jobs n]
//
// The German voice (data/music/zibzib.ogg) is spoken by espeak-ng and joined by sox; the two
// scripts (data/local/de|en/zibzibt.txt) are written with the voice sections' bounds. Then the
// German lesson is played headless from its start to its end, and at every text step the table
// is saved by the program's own saver as that step's snapshot (data/help/tut<step>.zib with its
// companions), which stepping back loads.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>

#include "platform/files.h"
#include "tools/tutorialdata/lesson.h"
#include "tools/tutorialdata/tutorialrun.h"
#include "tools/tutorialdata/voice.h"

namespace fs = std::filesystem;

namespace {

void writeText(const fs::path& path, const std::string& text) {
    std::string error;
    files::makeDirs(path.parent_path().string());
    if (!files::writeTextAtomic(path.string(), text, &error))
        throw tutorialdata::Failure("cannot write " + path.string() + ": " + error);
}

// Plays the lesson and saves the snapshot of each text step into help; answers how many.
int writeSnapshots(const std::string& base, const fs::path& help) {
    // Snapshots of steps the lesson no longer has must not linger.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(help, ec))
        if (entry.path().filename().string().rfind("tut", 0) == 0) fs::remove(entry.path(), ec);
    tutorialdata::TutorialRun run(base, "de");
    if (!run.startChapter(1)) throw tutorialdata::Failure("the tutorial did not start from its menu");
    int saved = 0;
    const bool trace = std::getenv("ZZ_TUTORIAL_TRACE") != nullptr;
    for (;;) {
        const tutorialdata::TutorialRun::Stop stop = run.run(200000);
        if (trace) std::fprintf(stderr, "stop %d at step %d\n", static_cast<int>(stop), run.position());
        switch (stop) {
            case tutorialdata::TutorialRun::Stop::text: {
                std::string error;
                if (!run.saveSnapshot(help.string(), run.textStep(), error))
                    throw tutorialdata::Failure(error);
                if (trace) std::fprintf(stderr, "%s\n%s", run.panelText().c_str(), run.tableText().c_str());
                ++saved;
                break;
            }
            case tutorialdata::TutorialRun::Stop::navigation:
                run.forward();
                break;
            case tutorialdata::TutorialRun::Stop::finished:
                if (!run.boxes().empty())
                    throw tutorialdata::Failure("the lesson said: " + run.boxes().front());
                return saved;
            case tutorialdata::TutorialRun::Stop::stuck:
                throw tutorialdata::Failure("the lesson stopped moving at step " +
                                            std::to_string(run.position()));
        }
    }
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

        // 3. The snapshots, from the script just written.
        const fs::path help = fs::path(data) / "help";
        files::makeDirs(help.string());
        fs::path dataFolder = fs::absolute(data);
        if (dataFolder.filename().empty()) dataFolder = dataFolder.parent_path();
        const int saved = writeSnapshots(dataFolder.parent_path().string(), help);
        std::printf("tutorialdata: %zu steps, %zu voice sections, %d snapshots\n", steps.size(),
                    sections.size(), saved);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tutorialdata: %s\n", e.what());
        return 1;
    }
}
