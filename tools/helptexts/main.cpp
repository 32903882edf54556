// Writes the help topics "data/local/<language>/<topic>.txt" from the sources beside this tool
// (texts/<language>/<topic>.txt, see topicsource.h); a file that is already right is not touched.
// Usage: helptexts <texts folder> <data/local folder>
#include <cstdio>
#include <string>

#include "platform/files.h"
#include "platform/paths.h"
#include "tools/helptexts/topicsource.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: helptexts <texts folder> <data/local folder>\n");
        return 2;
    }
    const std::string sources = argv[1], target = argv[2];
    int written = 0;
    for (const std::string& language : files::listDir(sources)) {
        const std::string folder = paths::join(sources, language);
        if (!files::isDirectory(folder)) continue;
        auto lookup = [&](const std::string& topic, std::string& text) {
            return files::readText(paths::join(folder, topic + ".txt"), text);
        };
        for (const std::string& name : files::listDir(folder)) {
            if (name.size() < 5 || name.compare(name.size() - 4, 4, ".txt") != 0) continue;
            std::string source, out, error;
            const std::string path = paths::join(folder, name);
            if (!files::readText(path, source, &error) || !topicsource::build(source, lookup, out, &error)) {
                std::fprintf(stderr, "helptexts: %s: %s\n", path.c_str(), error.c_str());
                return 1;
            }
            const std::string outFolder = paths::join(target, language);
            const std::string outPath = paths::join(outFolder, name);
            std::string present;
            if (files::readText(outPath, present) && present == out) continue;
            if (!files::makeDirs(outFolder, &error) || !files::writeTextAtomic(outPath, out, &error)) {
                std::fprintf(stderr, "helptexts: %s\n", error.c_str());
                return 1;
            }
            ++written;
        }
    }
    if (written > 0) std::printf("helptexts: %d topic file(s) written\n", written);
    return 0;
}
