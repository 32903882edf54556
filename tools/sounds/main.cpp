// sounds: makes the program's sounds, voices and music in the data folder.
//
//   sounds --data <data folder> --source <repository folder> [--jobs n] [--codes-only]
//          [--no-voices] [--phrases <file>]
//
// The effects and the two menu pieces are drawn by sox; the voice-code tables of the nine
// computer voices come from tools/sounds/phrases.txt, and every phrase and every spoken game
// text (tools/sounds/spoken.txt with the fragment table) is spoken by espeak-ng in the voice of
// its character. Same package versions, same bytes. --codes-only writes the tables alone,
// --no-voices everything but the spoken files.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <set>
#include <string>
#include <thread>

#include "platform/cp1252.h"
#include "platform/files.h"
#include "tools/sounds/sounds.h"

namespace fs = std::filesystem;

namespace {

std::string readUtf8(const std::string& path) {
    std::string text;
    std::string error;
    if (!files::readText(path, text, &error)) throw sounds::Failure("cannot read " + path + ": " + error);
    return text;
}

// Everything the generator made before goes, so a phrase taken out leaves no file behind.
void clearFolder(const fs::path& folder) {
    std::error_code ec;
    if (!fs::exists(folder, ec)) return;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (entry.path().filename() == ".gitignore") continue;
        fs::remove_all(entry.path(), ec);
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string data, source, phrasesFile;
    int jobs = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 4);
    bool codesOnly = false, noVoices = false;
    for (int i = 1; i < argc; ++i) {
        const std::string opt = argv[i];
        if (opt == "--codes-only") codesOnly = true;
        else if (opt == "--no-voices") noVoices = true;
        else if (i + 1 < argc && opt == "--data") data = argv[++i];
        else if (i + 1 < argc && opt == "--source") source = argv[++i];
        else if (i + 1 < argc && opt == "--phrases") phrasesFile = argv[++i];
        else if (i + 1 < argc && opt == "--jobs") jobs = std::max(1, std::atoi(argv[++i]));
    }
    if (data.empty() || source.empty()) {
        std::fprintf(stderr, "usage: sounds --data <data folder> --source <repository folder> [--jobs n] [--codes-only]\n");
        return 2;
    }
    if (phrasesFile.empty()) phrasesFile = source + "/tools/sounds/phrases.txt";
    try {
        const sounds::Catalogue catalogue = sounds::readCatalogue(readUtf8(phrasesFile));
        fs::path soundDir = fs::path(data) / "sound", musicDir = fs::path(data) / "music";
        clearFolder(soundDir);
        if (!codesOnly) clearFolder(musicDir);

        // The voice-code tables.
        for (int v = 1; v <= 9; ++v) {
            fs::path folder = soundDir / ("npc" + std::to_string(v));
            fs::create_directories(folder);
            std::string error;
            std::string text = sounds::codesText(catalogue, v);
            if (!files::writeFileAtomic((folder / "_codes.txt").string(), files::Bytes(text.begin(), text.end()), &error))
                throw sounds::Failure(error);
        }
        if (codesOnly) {
            std::printf("sounds: voice-code tables written below %s\n", soundDir.string().c_str());
            return 0;
        }
        fs::create_directories(musicDir);

        // Every sound as one command.
        std::vector<std::vector<std::string>> commands;
        auto addSox = [&](const sounds::SoxJob& job) {
            std::vector<std::string> cmd = {"sox"};
            for (const std::string& a : job.args)
                cmd.push_back(a == "%OUT%" ? (fs::path(data) / job.file).string() : a);
            commands.push_back(cmd);
        };
        for (const auto& job : sounds::effectJobs()) addSox(job);
        for (const auto& job : sounds::musicJobs()) addSox(job);

        std::vector<sounds::Utterance> said;
        if (!noVoices) {
            said = sounds::phraseUtterances(catalogue);
            std::vector<sounds::Utterance> spoken = sounds::spokenUtterances(
                readUtf8(source + "/tools/sounds/spoken.txt"), readUtf8(source + "/tools/loctext/texts/fragments.txt"));
            said.insert(said.end(), spoken.begin(), spoken.end());
        }
        std::set<std::string> files;
        for (const auto& u : said) {
            if (!files.insert(u.file).second) continue;
            const sounds::Voice& voice = sounds::voice(u.voice);
            std::string variant = std::string(u.english ? "en" : "de") + "+" + voice.variant;
            commands.push_back({"espeak-ng", "-v", variant, "-p", std::to_string(voice.pitch), "-s",
                                std::to_string(voice.speed), "-w", cp1252::toUtf8((fs::path(data) / u.file).string()),
                                cp1252::toUtf8(u.text)});
        }

        std::string firstError;
        if (!sounds::runAll(commands, jobs, firstError)) throw sounds::Failure("failed: " + firstError);
        std::printf("sounds: %zu effects, music and voice files written below %s\n", commands.size(), data.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sounds: %s\n", e.what());
        return 1;
    }
    return 0;
}
