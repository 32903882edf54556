#include "controller/sound/screader.h"

#include "controller/central.h"
#include "controller/sound/sound.h"
#include "controller/sound/voicefiles.h"
#include "core/base/gameid.h"
#include "core/base/msgbox.h"
#include "core/base/rng.h"
#include "platform/files.h"

namespace {

// The menu game "none": with no game chosen every category counts as used.
const int32_t kNoMenuGame = 18;

}  // namespace

TSCReader::TSCReader() { load(); }

std::string TSCReader::nextField(std::string& text) {
    size_t hash = text.find('#');
    std::string field = text.substr(0, hash);
    text = hash == std::string::npos ? std::string() : text.substr(hash + 1);
    return field;
}

bool TSCReader::hasVoiceFile(const std::string& phrase) {
    return phrase.size() > 1 && phrase[0] != 'X' && phrase != "%?";
}

bool TSCReader::isCategoryUnused(int32_t category, int32_t menuGame) {
    if (menuGame == kNoMenuGame || menuGame == gameid::kBlackjack) return false;
    auto in = [category](int lo, int hi) { return category >= lo && category <= hi; };
    if (category == 10) return menuGame != gameid::kZibZib;
    if (category == 11) return menuGame != gameid::kGinRummy;
    if (in(14, 19) || in(34, 38)) return menuGame != gameid::kSkat;
    if (in(20, 22))
        return menuGame != gameid::kZibZib && menuGame != gameid::kRomme && menuGame != gameid::kCanasta &&
               menuGame != gameid::kGinRummy;
    if (in(23, 26)) return menuGame != gameid::kGoFish;
    if (in(39, 41)) return menuGame != gameid::kWar;
    return false;
}

void TSCReader::readTable(int32_t voice, const std::string& text) {
    std::string rest = text;
    for (int32_t c = kFirstCategory; c <= kLastCategory; ++c) {
        nextField(rest);  // the label
        int32_t read = 0;
        for (int32_t n = 1; n <= 13; ++n) {
            std::string field = nextField(rest);
            if (field.size() > kPhraseLength) field.resize(kPhraseLength);
            phrases[voice][c][n] = field;
            ++read;
            if (field.empty()) break;
        }
        phraseCounts[voice][c] = read - 1;
    }
}

void TSCReader::load() {
    for (int32_t v = 1; v <= 9; ++v) {
        std::string folder = "\\data\\sound\\npc" + std::to_string(v) + "\\";
        std::string path = sound::dataPath(folder + "_codes.txt");
        if (!files::exists(path)) path = sound::dataPath(folder + "codes.txt");
        std::string raw;
        if (!files::readText(path, raw)) {
            msgbox::messageBox("SCReader.Create: Datei " + path + " dont exist!");
            continue;
        }
        // The lines, each ended by CR LF, make the text that is cut into fields.
        std::string text;
        size_t start = 0;
        while (start < raw.size()) {
            size_t end = raw.find('\n', start);
            std::string line = raw.substr(start, end == std::string::npos ? std::string::npos : end - start);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            text += line + "\r\n";
            if (end == std::string::npos) break;
            start = end + 1;
        }
        readTable(v, text);
        if (!quitAsked_ && !checkVoiceFiles(v, kNoMenuGame)) quitAsked_ = true;
        for (int32_t c = kFirstCategory; c <= kLastCategory; ++c) {
            if (!isCategoryUnused(c, kNoMenuGame)) continue;
            phraseCounts[v][c] = 0;
            for (auto& p : phrases[v][c]) p.clear();
        }
    }
    if (quitAsked_) sound::requestQuit();
}

bool TSCReader::checkVoiceFiles(int32_t voice, int32_t menuGame) {
    for (int32_t c = kFirstCategory; c <= kLastCategory; ++c) {
        if (isCategoryUnused(c, menuGame)) continue;
        for (int32_t n = 1; n <= phraseCounts[voice][c]; ++n) {
            const std::string& p = phrases[voice][c][n];
            if (!hasVoiceFile(p)) continue;
            std::string file = voicefiles::findVoiceFileIn(p, voice);
            if (files::exists(file)) continue;
            int answer = msgbox::messageBox("SCReader.Create(" + std::to_string(voice) + "." + std::to_string(c) +
                                                "." + std::to_string(n) + "): " + file + " dont exist. Continue?",
                                            "Error", msgbox::kKindYesNo);
            if (answer != msgbox::kYes) return false;
        }
    }
    return true;
}

void TSCReader::pickVoice(int32_t category, int32_t seat, std::string& text) {
    // 1. Seats of the table only.
    if (seat < 1 || seat > 6) {
        msgbox::messageBox("Error: Ungültiger Sound (" + std::to_string(seat) + "." + std::to_string(category) + ")");
        return;
    }
    // A seat without one of the nine voices, or a category no table has, says nothing.
    int32_t voice = cg.avatars[seat];
    if (voice < 1 || voice > 9 || category < kFirstCategory || category > kLastCategory) {
        text.clear();
        return;
    }
    // 2.-3. A random phrase, stepping past the one picked last.
    int32_t c = phraseCounts[voice][category];
    int32_t i = c > 0 ? 1 + static_cast<int32_t>(rng::randomInt(static_cast<uint32_t>(c))) : 1;
    while (i == lastPicks[seat][category] && c >= 2) i = i < c ? i + 1 : 1;
    // 4.
    text = phrases[voice][category][i];
    lastPicks[seat][category] = static_cast<int8_t>(i);
}
