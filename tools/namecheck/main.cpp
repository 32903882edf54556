// Writes "data/help/namecheck.txt", the women's first names the player-name proposal looks up,
// from names.txt beside this file. The program reads the list character by character and
// compares the text before each "#", line breaks included, so the names stand one after another
// as "NAME#" with nothing between them. Usage: namecheck <names.txt> <output file>
#include <cstdio>
#include <string>

#include "platform/files.h"
#include "tools/namecheck/namelist.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: namecheck <names.txt> <output file>\n");
        return 2;
    }
    std::string source, out, error;
    if (!files::readText(argv[1], source, &error)) {
        std::fprintf(stderr, "namecheck: %s\n", error.c_str());
        return 1;
    }
    if (!namelist::build(source, out, &error)) {
        std::fprintf(stderr, "namecheck: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    std::string present;
    if (files::readText(argv[2], present) && present == out) return 0;
    if (!files::writeTextAtomic(argv[2], out, &error)) {
        std::fprintf(stderr, "namecheck: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
