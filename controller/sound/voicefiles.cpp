#include "controller/sound/voicefiles.h"

#include "controller/central.h"
#include "controller/sound/sound.h"
#include "core/base/gameid.h"
#include "platform/files.h"

namespace voicefiles {

std::string voiceText(const std::string& text, bool dropMarks, bool strict) {
    std::string s = text;
    int game = gameid::running();
    // 1. Doppelkopf and Schafkopf texts may begin with a marker 7.
    if ((game == gameid::kDoppelkopf || game == gameid::kSchafkopf) && !s.empty() && s[0] == '7') s.erase(0, 1);

    std::string out;
    const size_t n = s.size();
    for (size_t i = 0; i < n; ++i) {
        const char c = s[i];
        // 2. Marks that a voice file leaves out.
        if (strict) {
            if (game == gameid::kBlackjack) {
                if (c == '\'') continue;
            } else {
                if (c == '!') continue;
                if (c == '?' && i == n - 1 && n >= 2 && (s[i - 1] == ' ' || s[i - 1] == '%')) continue;
                if ((c == ' ' || c == ',') && i < 3 && s[0] == '%') continue;
            }
        }
        if (dropMarks && (c == '!' || c == '"' || c == ',')) continue;
        // 3. The letters of a file name.
        switch (static_cast<unsigned char>(c)) {
        case ' ': case '\'': case '-': case '.': case '?': out += '_'; break;
        case '%': case ',': break;
        case 0xC4: case 0xE4: out += "ae"; break;  // Ä ä
        case 0xD6: case 0xF6: out += "oe"; break;  // Ö ö
        case 0xDC: case 0xFC: out += "ue"; break;  // Ü ü
        case 0xE9: out += 'e'; break;              // é
        default: out += c;
        }
    }
    return out;
}

int32_t voiceFolder(int32_t seat) {
    if (seat >= 1 && seat <= 6 && cg.avatars[seat] != 0) return cg.avatars[seat];
    return seat;
}

std::string voiceFileName(const std::string& name, int32_t seat) { return voiceFileNameIn(name, voiceFolder(seat)); }

std::string findVoiceFile(const std::string& text, int32_t seat, std::string* name) {
    return findVoiceFileIn(text, voiceFolder(seat), name);
}

std::string voiceFileNameIn(const std::string& name, int32_t folderNumber) {
    std::string folder = "\\data\\sound\\npc" + std::to_string(folderNumber) + "\\";
    std::string path = sound::dataPath(folder + name + ".wav");
    if (files::exists(path)) return path;
    return sound::dataPath(folder + name + "_.wav");
}

std::string findVoiceFileIn(const std::string& text, int32_t folder, std::string* name) {
    const bool spellings[3][2] = {{false, false}, {true, false}, {false, true}};
    std::string path;
    for (const auto& sp : spellings) {
        std::string n = voiceText(text, sp[0], sp[1]);
        path = voiceFileNameIn(n, folder);
        if (name) *name = n;
        if (files::exists(path)) break;
    }
    return path;
}

}  // namespace voicefiles
