// loctext: makes the localisation files data/local/<language>/*.txt (Windows-1252) from their
// UTF-8 sources in tools/loctext/texts/ (each file, then its folder; see sources.h), and checks
// them as the program will read them.
//
//   loctext [repository folder]          writes the data files
//   loctext --check [repository folder]  only compares; fails when a data file is out of date
//
// Every record holds the German text and the English one, so both language folders get the same
// files; the program picks the field of its language.
#include <cstdio>
#include <string>
#include <vector>

#include "framework/locfiles.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "tools/loctext/dialognames.h"
#include "tools/loctext/sources.h"

namespace {

const char* const kFiles[] = {"fragments.txt", "messages.txt", "c_dialogs.txt"};
const char* const kLanguages[] = {"de", "en"};

int fail(const std::string& text) {
    std::fprintf(stderr, "loctext: %s\n", text.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    bool check = false;
    std::string root = ".";
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--check")
            check = true;
        else
            root = arg;
    }
    int problems = 0;
    loctext::CatalogueNames names;
    auto resolve = [&names](const std::string& name, int32_t& number, std::string* why) {
        return names.resolve(name, number, why);
    };
    for (const char* name : kFiles) {
        std::string source, data, error;
        if (!loctext::readSources(root, name, resolve, source, &error)) return fail(error);
        if (!locfiles::sourceToData(source, data, &error)) return fail(std::string(name) + ": " + error);
        for (const std::string& p : locfiles::validate(name, data))
            problems += fail(p);
        for (const char* lang : kLanguages) {
            const std::string folder = paths::join(root, std::string("data/local/") + lang);
            const std::string target = paths::join(folder, name);
            if (check) {
                std::string present;
                if (!files::readText(target, present) || present != data)
                    problems += fail(target + " is out of date: run loctext");
                continue;
            }
            if (!files::makeDirs(folder, &error) || !files::writeTextAtomic(target, data, &error))
                return fail(error);
        }
    }
    return problems == 0 ? 0 : 1;
}
