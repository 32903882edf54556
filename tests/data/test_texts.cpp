// The shipped texts against the code: every fragment key the program's sources name has its
// German and its English text, so no caption, button or bubble comes out empty.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <set>

#include "framework/locfiles.h"
#include "platform/cp1252.h"
#include "platform/files.h"
#include "support/programs.h"

namespace {

namespace fs = std::filesystem;

// Keys in string literals: "f_..." keys and "*" patterns ("*Keine", "*Name:"). A literal
// ending in "_" is glued to a number in the code ("f_dovi_" + 31): it is a family of keys.
std::set<std::string> keysNamedIn(const std::string& text) {
    auto keyChar = [](unsigned char c) { return std::isalnum(c) || c == '_' || c >= 0x80; };
    std::set<std::string> out;
    auto take = [&](const std::string& lit) {
        if (lit.size() > 2 && lit.compare(0, 2, "f_") == 0) {
            if (std::all_of(lit.begin(), lit.end(),
                            [&](char c) { return keyChar(static_cast<unsigned char>(c)); }))
                out.insert(lit);
        } else if (lit.size() > 1 && lit[0] == '*' &&
                   (std::isalpha(static_cast<unsigned char>(lit[1])) ||
                    static_cast<unsigned char>(lit[1]) >= 0x80)) {
            out.insert(lit);
        }
    };
    // String literals end on their line; a quote between single quotes is a character.
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '"' || (i > 0 && text[i - 1] == '\'')) continue;
        std::string lit;
        size_t j = i + 1;
        for (; j < text.size() && text[j] != '"' && text[j] != '\n'; ++j) {
            if (text[j] == '\\' && j + 1 < text.size()) ++j;
            lit += text[j];
        }
        if (j < text.size() && text[j] == '"') take(lit);
        i = j;
    }
    return out;
}

std::map<std::string, std::string> sourceKeys() {
    std::map<std::string, std::string> keys;  // key -> the file naming it
    for (const char* folder : {"core", "controller", "games", "shell", "framework", "net"}) {
        const fs::path root = fs::path(testsupport::sourceDir()) / folder;
        if (!fs::exists(root)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".cpp" && ext != ".h") continue;
            std::string text;
            files::readText(entry.path().string(), text);
            for (const std::string& k : keysNamedIn(text))
                keys.emplace(k, entry.path().string());
        }
    }
    return keys;
}

TEST(SourceTexts, TheKeyFinderSeesKeysFamiliesAndAskedPatterns) {
    const char* code = R"(frag("f_dialog_weiter"); x = "f_dovi_" + n; getFragment("*Keine"); "*Name:";
        write("*|"); "f_"; "*"; label("Karte \"2 Ziehen\""); if (c == '"') say("f_zibzib_zibsagen");
        // a comment's "quote
        "*Zurück")";
    EXPECT_EQ(keysNamedIn(code), (std::set<std::string>{"f_dialog_weiter", "f_dovi_", "*Keine",
                                                        "*Name:", "f_zibzib_zibsagen", "*Zurück"}));
}

TEST(SourceTexts, EveryFragmentKeyOfTheSourcesHasBothTexts) {
    std::string data, error;
    ASSERT_TRUE(files::readText(testsupport::sourceDir() + "/data/local/en/fragments.txt", data, &error))
        << error;
    std::map<std::string, locfiles::Record> table;
    for (const locfiles::Record& r : locfiles::parse(data, locfiles::kFragmentFields, 1).records)
        table.emplace(r[0], r);
    auto hasText = [](const std::string& s) { return s.find_first_not_of(' ') != std::string::npos; };
    const std::map<std::string, std::string> keys = sourceKeys();
    ASSERT_FALSE(keys.empty());
    for (const auto& [key, file] : keys) {
        std::vector<const locfiles::Record*> found;
        if (key.back() == '_') {
            for (const auto& [k, r] : table)
                if (k.rfind(key, 0) == 0) found.push_back(&r);
        } else if (auto it = table.find(cp1252::fromUtf8(key)); it != table.end()) {
            found.push_back(&it->second);
        }
        if (found.empty()) ADD_FAILURE() << key << " (named in " << file << ") has no text";
        for (const locfiles::Record* r : found) {
            EXPECT_TRUE(hasText((*r)[2])) << (*r)[0] << " has no German text";
            EXPECT_TRUE(hasText((*r)[3])) << (*r)[0] << " has no English text";
        }
    }
}

}  // namespace
