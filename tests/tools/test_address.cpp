// The German texts speak to the player as "du" throughout. A formal "Sie" ("Ihr", "Ihnen", ...) is
// told apart from "sie" (they) by its capital letter inside a sentence; at a sentence's start the two
// look alike, so only the forms inside a sentence are looked for. "Sie" as the name of a Schafkopf
// game stands quoted, alone in its field or at its field's end.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/files.h"
#include "support/programs.h"

namespace {

bool isLetter(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return u >= 0x80 || std::isalpha(u) != 0;
}

// The formal forms inside a sentence in one line, each with a little of its context.
std::vector<std::string> formalForms(const std::string& line) {
    static const std::set<std::string> forms = {"Sie", "Ihr", "Ihre", "Ihren", "Ihrem", "Ihrer", "Ihres", "Ihnen"};
    std::vector<std::string> found;
    for (size_t i = 0; i < line.size();) {
        if (!isLetter(line[i])) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < line.size() && isLetter(line[end])) ++end;
        const std::string word = line.substr(i, end - i);
        if (forms.count(word) != 0) {
            size_t before = i;
            while (before > 0 && line[before - 1] == ' ') --before;
            const char prev = before == 0 ? '#' : line[before - 1];
            const bool sentenceStart = std::string("#.!?:\"\r\n").find(prev) != std::string::npos;
            const bool quoted = end < line.size() && line[end] == '"';
            // A label that ends in the game's name (an option row's "Mit Bettel und Sie").
            const bool endsField = word == "Sie" && (end == line.size() || line[end] == '#' || line[end] == '\r');
            if (!sentenceStart && !quoted && !endsField) found.push_back(line.substr(i > 30 ? i - 30 : 0, 60));
        }
        i = end;
    }
    return found;
}

void scan(const std::string& folder, std::vector<std::string>& hits, int32_t& files) {
    for (const std::string& name : files::listDir(folder)) {
        const std::string path = folder + "/" + name;
        if (files::isDirectory(path)) {
            scan(path, hits, files);
            continue;
        }
        if (name.size() < 5 || name.compare(name.size() - 4, 4, ".txt") != 0) continue;
        std::string text;
        ASSERT_TRUE(files::readText(path, text)) << path;
        ++files;
        size_t start = 0, number = 0;
        while (start < text.size()) {
            size_t end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            const std::string line = text.substr(start, end - start);
            ++number;
            if (line.rfind("//", 0) != 0)
                for (const std::string& h : formalForms(line))
                    hits.push_back(path + ":" + std::to_string(number) + ": ..." + h + "...");
            start = end + 1;
        }
    }
}

TEST(GermanTexts, TheFinderTellsTheFormalAddressFromTheThirdPerson) {
    struct Case {
        const char* line;
        size_t hits;
    } cases[] = {
        {"#Bitte geben Sie dem Spiel einen Namen.#Please name the game.", 1},
        {"Unter diesem Namen sehen die anderen Ihr Spiel.", 1},
        {"Gib ihnen das Passwort, damit sie teilnehmen.", 0},  // they
        {"Sie zählen, sobald du einen Stich gemacht hast.", 0},  // a sentence's start
        {"das höchste Spiel: Sie, dann die Tout-Spiele", 0},  // Schafkopf's game
        {"mit den Regeln \"Bettel\" und \"Sie\" ein.", 0},
        {"#Sie#Sie", 0},
        {"f_net_mitbettelundsie#3104#Mit Bettel und Sie#With Bettel and Sie", 0},  // an option row
        {"Teilen Sie es Ihnen mit.", 2},
    };
    for (const Case& c : cases) EXPECT_EQ(formalForms(c.line).size(), c.hits) << c.line;
}

TEST(GermanTexts, SpeakToThePlayerAsDu) {
    std::vector<std::string> hits;
    int32_t files = 0;
    scan(testsupport::sourceDir() + "/tools/loctext/texts", hits, files);
    scan(testsupport::sourceDir() + "/tools/helptexts/texts/de", hits, files);
    EXPECT_GT(files, 40) << "the text sources were found";
    for (const std::string& h : hits) ADD_FAILURE() << h;
}

}  // namespace
