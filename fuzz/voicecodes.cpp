// Voice-code tables: the input, cut at zero bytes, is the table of voices 1 to 9; phrases are then
// picked for every seat and category as the speech does, and their voice files looked up.
#include "controller/central.h"
#include "controller/sound/screader.h"
#include "controller/sound/voicefiles.h"
#include "fuzz/support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The nine voices' tables, apart by zero bytes.
    std::vector<uint8_t> seed;
    for (int v = 1; v <= 9; ++v) {
        if (v > 1) seed.push_back(0);
        const std::vector<uint8_t> file = fuzzsupport::dataFile("sound/npc" + std::to_string(v) + "/_codes.txt");
        seed.insert(seed.end(), file.begin(), file.end());
    }
    fuzzsupport::addSeed("codes", seed);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static TSCReader* reader = [] {
        fuzzsupport::quietServices();
        central::createController();
        return new TSCReader();  // no tables where it looks: every voice starts mute
    }();
    const std::vector<std::string> tables = fuzzsupport::split(data, size, 9);
    for (int32_t v = 1; v <= 9; ++v) reader->readTable(v, tables[v - 1]);
    for (int32_t seat = 1; seat <= 6; ++seat) {
        cg.avatars[seat] = (seat + static_cast<int32_t>(size)) % 11;  // 0 and 10 are no voice
        for (int32_t category = 8; category <= 45; ++category) {
            std::string text;
            reader->pickVoice(category, seat, text);
            if (TSCReader::hasVoiceFile(text)) voicefiles::findVoiceFile(text, seat);
        }
    }
    return 0;
}
