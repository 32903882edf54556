// sounds: makes the program's sounds, voices and music in the data folder.
//
//   sounds --data <data folder> --source <repository folder> [--jobs n] [--codes-only]
//          [--no-voices] [--list] [--phrases <file>]
//
// The effects and the two menu pieces are drawn by sox; the voice-code tables of the nine
// computer voices come from tools/sounds/phrases.txt, and every phrase and every spoken game
// text (tools/sounds/spoken.txt with the fragment table) is spoken by espeak-ng in the voice of
// its character. Same package versions, same bytes. --codes-only writes the tables alone,
// --no-voices everything but the spoken files, --list prints the files it would make.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/cp1252.h"
#include "platform/files.h"
#include "tools/loctext/sources.h"
#include "tools/sounds/sounds.h"

namespace fs = std::filesystem;

namespace {

std::string readUtf8(const std::string& path) {
    std::string text;
    std::string error;
    if (!files::readText(path, text, &error)) throw sounds::Failure("cannot read " + path + ": " + error);
    return text;
}

// The fragment table as the program gets it: the single source and the shares' folder after it.
std::string readFragments(const std::string& source) {
    std::string text, error;
    if (!loctext::readSources(source, "fragments.txt", nullptr, text, &error))
        throw sounds::Failure("cannot read the fragments: " + error);
    return text;
}

// What each file was made by at the last run ("file TAB command" lines), so that a run with
// nothing changed does not speak every voice again.
std::map<std::string, std::string> readManifest(const fs::path& path) {
    std::map<std::string, std::string> made;
    std::string text;
    if (!files::readText(path.string(), text)) return made;
    size_t p = 0;
    while (p < text.size()) {
        size_t end = text.find('\n', p);
        std::string line = text.substr(p, end == std::string::npos ? std::string::npos : end - p);
        p = end == std::string::npos ? text.size() : end + 1;
        size_t tab = line.find('\t');
        if (tab != std::string::npos) made[line.substr(0, tab)] = line.substr(tab + 1);
    }
    return made;
}

// Files of an earlier run that this run does not make go, so a phrase taken out leaves none behind.
void removeStale(const fs::path& folder, const std::set<std::string>& keep) {
    std::error_code ec;
    if (!fs::exists(folder, ec)) return;
    std::vector<fs::path> stale;
    for (const auto& entry : fs::recursive_directory_iterator(folder, ec)) {
        if (!entry.is_regular_file()) continue;
        const std::string name = entry.path().filename().string();
        if (name == ".gitignore" || name == ".made" || keep.count(entry.path().string())) continue;
        stale.push_back(entry.path());
    }
    for (const auto& f : stale) fs::remove(f, ec);
}

}  // namespace

int main(int argc, char** argv) {
    std::string data, source, phrasesFile;
    int jobs = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 4);
    bool codesOnly = false, noVoices = false, listOnly = false;
    for (int i = 1; i < argc; ++i) {
        const std::string opt = argv[i];
        if (opt == "--codes-only") codesOnly = true;
        else if (opt == "--no-voices") noVoices = true;
        else if (opt == "--list") listOnly = true;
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

        // The voice-code tables.
        for (int v = 1; v <= 9 && !listOnly; ++v) {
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
        std::vector<std::string> outputs;  // the file each command makes
        auto addSox = [&](const sounds::SoxJob& job) {
            std::vector<std::string> cmd = {"sox"};
            for (const std::string& a : job.args)
                cmd.push_back(a == "%OUT%" ? (fs::path(data) / job.file).string() : a);
            commands.push_back(cmd);
            outputs.push_back((fs::path(data) / job.file).string());
        };
        for (const auto& job : sounds::effectJobs()) addSox(job);
        for (const auto& job : sounds::musicJobs()) addSox(job);

        std::vector<sounds::Utterance> said;
        if (!noVoices) {
            said = sounds::phraseUtterances(catalogue);
            std::vector<sounds::Utterance> spoken = sounds::spokenUtterances(
                readUtf8(source + "/tools/sounds/spoken.txt"), readFragments(source));
            said.insert(said.end(), spoken.begin(), spoken.end());
        }
        std::set<std::string> files;
        for (const auto& u : said) {
            if (!files.insert(u.file).second) continue;
            const sounds::Voice& voice = sounds::voice(u.voice);
            std::string variant = std::string(u.english ? "en" : "de") + "+" + voice.variant;
            // A hyphen at either end marks a piece of a hyphenated name ("Herz-", "-Solo"): it names
            // the file, it is not spoken (and never reaches espeak-ng as an option).
            std::string text = u.text;
            while (!text.empty() && text.front() == '-') text.erase(0, 1);
            while (!text.empty() && text.back() == '-') text.pop_back();
            commands.push_back({"espeak-ng", "-v", variant, "-p", std::to_string(voice.pitch), "-s",
                                std::to_string(voice.speed), "-w", cp1252::toUtf8((fs::path(data) / u.file).string()),
                                cp1252::toUtf8(text)});
            outputs.push_back(cp1252::toUtf8((fs::path(data) / u.file).string()));
        }

        if (listOnly) {
            for (const std::string& file : outputs) std::printf("%s\n", file.c_str());
            return 0;
        }

        // Only what changed since the last run is made again.
        const fs::path manifestPath = soundDir / ".made";
        std::map<std::string, std::string> before = readManifest(manifestPath), after;
        std::set<std::string> keep;
        std::vector<std::vector<std::string>> toRun;
        for (size_t i = 0; i < commands.size(); ++i) {
            std::string key;
            for (const std::string& a : commands[i]) key += a + " ";
            const std::string& file = outputs[i];
            keep.insert(file);
            after[file] = key;
            auto it = before.find(file);
            if (it == before.end() || it->second != key || !fs::exists(file)) toRun.push_back(commands[i]);
        }
        for (int v = 1; v <= 9; ++v) keep.insert((soundDir / ("npc" + std::to_string(v)) / "_codes.txt").string());
        // The tutorial's voice lies beside the music; tools/tutorialdata makes it.
        keep.insert((musicDir / "zibzib.ogg").string());
        fs::remove(manifestPath);
        std::string firstError;
        if (!sounds::runAll(toRun, jobs, firstError)) throw sounds::Failure("failed: " + firstError);
        removeStale(soundDir, keep);
        removeStale(musicDir, keep);
        std::string manifest;
        for (const auto& [file, key] : after) manifest += file + "\t" + key + "\n";
        files::writeTextAtomic(manifestPath.string(), manifest);
        std::printf("sounds: %zu effects, music and voice files below %s (%zu made now)\n", commands.size(),
                    data.c_str(), toRun.size());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sounds: %s\n", e.what());
        return 1;
    }
    return 0;
}
