// artwork: draws the program's pictures, fonts and skin files.
//
//   artwork --data <data folder> [--contact <folder>]
//
// Everything is drawn from our own vector shapes and the DejaVu fonts, so the same package
// versions always give the same bytes. The contact sheets show the results for review.
#include <cstdio>
#include <exception>
#include <string>

#include "tools/artwork/artwork.h"

int main(int argc, char** argv) {
    std::string data, contact;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string opt = argv[i];
        if (opt == "--data") data = argv[i + 1];
        else if (opt == "--contact") contact = argv[i + 1];
    }
    if (data.empty()) {
        std::fprintf(stderr, "usage: artwork --data <data folder> [--contact <folder>]\n");
        return 2;
    }
    try {
        art::Output out(data);
        artwork::Made made;
        artwork::makeFonts(out, made);
        artwork::makeSkin(out, made);
        artwork::makeCards(out, made);
        artwork::makePortraits(out, made);
        artwork::makeShellPictures(out, made);
        artwork::makeTables(out, made);
        artwork::makeEnvironmentPictures(out, made);
        if (!contact.empty()) artwork::makeContactSheets(contact, made);
        std::printf("artwork: %zu files written below %s\n", out.written().size(), data.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "artwork: %s\n", e.what());
        return 1;
    }
    return 0;
}
