// lobbycheck: seeded random lobby answers through the lobby client's list reader (parseList, and
// the server list's "host:port" split as readServerList makes it) and seeded random record streams
// through the list-server client's reader (answer records, end records, records with wrong magics,
// length bytes past their fields, garbage, in random pieces), each answer then built into its
// text. Run it from the sanitizer build: any report there is a fault. Prints the answers, entries,
// streams, records and failed streams seen; the same seed gives the same figures.
//
//   lobbycheck [--answers N] [--seed S]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/base/rng.h"
#include "net/httpserver.h"
#include "net/pseudohttp.h"
#include "platform/fakesocket.h"

namespace {

uint32_t below(uint32_t n) { return rng::randomInt(n); }

// An answer built from the characters that matter to the reader, numbers and everything else.
std::string randomAnswer() {
    if (below(2) == 0) {
        // Entries in the list's own shape, with fields of any length and a few bad numbers.
        std::string a;
        for (uint32_t e = below(260); e > 0; --e) {
            a += std::string(below(100), 'n') + (below(3) ? ":" + std::to_string(below(70000)) : "");
            const uint32_t fields = below(8);
            for (uint32_t f = 2; f <= fields + 1; ++f) {
                if (f <= 4)
                    a += "|" + (below(200) ? std::to_string(static_cast<int32_t>(rng::randomInt(0xFFFFFFFFu))) : "x");
                else
                    a += "|" + std::string(below(200), 't');
            }
            a += "#";
        }
        return a;
    }
    static const char parts[][12] = {"|", "#", "0", "17", "-3", "", "abc", "http://h:", ":1234", "\n", "99999999999"};
    std::string a;
    const uint32_t pieces = below(600);
    for (uint32_t i = 0; i < pieces; ++i) {
        switch (below(4)) {
            case 0: a += parts[below(sizeof parts / sizeof parts[0])]; break;
            case 1: a += static_cast<char>(below(256)); break;
            case 2: a += std::string(below(300), static_cast<char>('A' + below(26))); break;
            default: a += std::to_string(static_cast<int32_t>(rng::randomInt(0xFFFFFFFFu))); break;
        }
    }
    return a;
}

std::vector<uint8_t> randomRecordBytes() {
    TNetzRecord r;
    netrecord::initRecord(r, "<x>");
    r.kind = LISTREQUEST;
    r.sub = static_cast<uint8_t>(below(256));
    r.number1 = static_cast<int32_t>(below(130));
    r.text.set(below(8) == 0 ? std::string("END") : std::string(below(185), static_cast<char>('a' + below(26))));
    r.tag.set(std::string(below(19), 'T'));
    if (below(30) == 0) r.magic2 = 1;
    std::vector<uint8_t> b = netrecord::encode(r);
    // Length bytes past their fields now and then.
    if (below(10) == 0) b[36] = static_cast<uint8_t>(below(256));
    if (below(10) == 0) b[221] = static_cast<uint8_t>(below(256));
    return b;
}

}  // namespace

int main(int argc, char** argv) {
    long answers = 2000;
    uint32_t seed = 1;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--answers") == 0) answers = std::atol(argv[i + 1]);
        if (std::strcmp(argv[i], "--seed") == 0) seed = static_cast<uint32_t>(std::strtoul(argv[i + 1], nullptr, 10));
    }
    rng::setSeed(seed);
    long entries = 0, streams = 0, records = 0, failed = 0, textBytes = 0;
    THTTPServer lobby(false, "", "");
    TLobbyList list;
    for (long n = 0; n < answers; ++n) {
        // The list reader.
        lobby.parseList(list, randomAnswer());
        entries += list.count;
        // The server list's "host:port" names, split as the choice of a server splits them.
        for (int32_t i = 1; i <= list.count; ++i) {
            TLobbyEntry& e = list.entries[i];
            const size_t colon = e.name.find(':');
            if (colon != std::string::npos) e.name.erase(colon);
        }
        for (int32_t i = 1; i <= list.count; ++i) textBytes += static_cast<long>(list.entries[i].name.size());
        // The list-server reader: a stream of records and garbage in random pieces.
        ++streams;
        auto stream = std::make_shared<platform::FakeStream>();
        std::vector<uint8_t> bytes;
        const uint32_t count = below(140);
        for (uint32_t k = 0; k < count; ++k) {
            if (below(20) == 0) {
                for (uint32_t g = below(300); g > 0; --g) bytes.push_back(static_cast<uint8_t>(below(256)));
            } else {
                const std::vector<uint8_t> r = randomRecordBytes();
                bytes.insert(bytes.end(), r.begin(), r.end());
            }
        }
        TSimpleCS cs;
        size_t at = 0;
        for (int round = 0; round < 100000 && at < bytes.size() && !cs.done && !cs.failed; ++round) {
            const size_t piece = std::min<size_t>(bytes.size() - at, 1 + below(600));
            stream->arrive(std::vector<uint8_t>(bytes.begin() + static_cast<long>(at),
                                                bytes.begin() + static_cast<long>(at + piece)));
            at += piece;
            cs.takeRecords(*stream);
        }
        records += static_cast<long>(cs.answers.size());
        if (cs.failed) ++failed;
        cs.buildResult();
        textBytes += static_cast<long>(cs.resultText.size());
    }
    std::printf("answers=%ld entries=%ld streams=%ld records=%ld failed=%ld textbytes=%ld\n", answers, entries,
                streams, records, failed, textBytes);
    return 0;
}
