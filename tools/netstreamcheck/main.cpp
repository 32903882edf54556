// netstreamcheck: seeded random byte streams through the session's record assembly, as a host
// reads them from several connections at once. Each stream mixes whole records (good, with wrong
// magics, with length bytes past their fields), parts of records and plain garbage, and arrives
// in random pieces; every whole record is then read as the glue reads its text (card list, pile,
// diagnostic text). Run it from the sanitizer build: any report there is a fault. Prints the
// streams, bytes, records and faulty records seen; the same seed gives the same figures.
//
//   netstreamcheck [--streams N] [--seed S]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "controller/central.h"
#include "core/base/msgbox.h"
#include "core/base/rng.h"
#include "net/netglue.h"
#include "net/nethooks.h"
#include "net/netz.h"
#include "platform/clock.h"
#include "platform/fakesocket.h"

namespace {

// Boxes answer at once; they are only counted.
class CountingBoxes : public msgbox::Sink {
public:
    int messageBox(const std::string&, const std::string&, int) override {
        ++shown;
        return msgbox::kOk;
    }
    void raiseErrorText(const std::string&) override { ++shown; }
    long shown = 0;
};

uint32_t below(uint32_t n) { return rng::randomInt(n); }

void appendRecord(std::vector<uint8_t>& out) {
    TNetzRecord r;
    netrecord::initRecord(r, "<x>");
    r.kind = static_cast<uint8_t>(below(13));
    r.sub = static_cast<uint8_t>(below(11));
    r.destination = static_cast<uint8_t>(below(6));
    for (int o = 8; o <= 25; ++o) r.set(o, static_cast<uint8_t>(below(256)));
    r.number1 = static_cast<int32_t>(below(20)) - 2;
    r.number2 = static_cast<int32_t>(rng::randomInt(0xFFFFFFFFu));
    std::string text;
    if (below(2) == 0) {
        // Something like a card list: a count, then codes around the cards' range.
        const uint32_t cards = below(14);
        text = std::string(1, '0') + static_cast<char>('0' + cards / 10) + static_cast<char>('0' + cards % 10);
        const uint32_t n = below(2) == 0 ? 2 * cards : below(30);
        for (uint32_t i = 0; i < n; ++i) text += static_cast<char>(below(8) == 0 ? below(256) : 15 + below(61));
    } else {
        const uint32_t n = below(185);
        for (uint32_t i = 0; i < n; ++i) text += static_cast<char>(below(3) == 0 ? '0' + below(10) : below(256));
    }
    r.text.set(text);
    std::vector<uint8_t> w = netrecord::encode(r);
    switch (below(10)) {
        case 0: w[240] ^= 1; break;                          // wrong second magic
        case 1: w[36] = static_cast<uint8_t>(185 + below(71)); break;  // text length past its field
        case 2: w[221] = static_cast<uint8_t>(19 + below(237)); break;  // tag length past its field
        case 3: w[0] = static_cast<uint8_t>(0x36 + below(3)); w[1] = 0x30; break;  // a server message
        default: break;
    }
    out.insert(out.end(), w.begin(), w.end());
}

std::vector<uint8_t> makeStream() {
    std::vector<uint8_t> s;
    const uint32_t parts = 1 + below(6);
    for (uint32_t p = 0; p < parts; ++p) {
        switch (below(4)) {
            case 0: {  // garbage (rarely: a stream out of step ends its connection)
                if (below(3) != 0) break;
                const uint32_t n = below(600);
                for (uint32_t i = 0; i < n; ++i) s.push_back(static_cast<uint8_t>(below(256)));
                break;
            }
            case 1: {  // part of a record
                std::vector<uint8_t> r;
                appendRecord(r);
                r.resize(below(244));
                s.insert(s.end(), r.begin(), r.end());
                break;
            }
            default: appendRecord(s); break;
        }
    }
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    long streams = 20000;
    uint32_t seed = 46;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--streams") == 0) streams = std::atol(argv[i + 1]);
        if (std::strcmp(argv[i], "--seed") == 0) seed = static_cast<uint32_t>(std::strtoul(argv[i + 1], nullptr, 10));
    }
    platform::FakeClock clock(1000);
    platform::setClock(&clock);
    CountingBoxes boxes;
    msgbox::setSink(&boxes);
    central::createController();
    rng::setSeed(seed);

    long bytes = 0, records = 0, faulty = 0, texts = 0;
    nethooks::hooks().handleRecord = [&](TNetz&, const TNetzRecord& r, const platform::TcpStreamPtr&) {
        ++records;
        THand list;
        if (netgame::decodeCardList(r.text.str(), list)) ++texts;
        if (netgame::decodePile(pileStock, r.text.str())) ++texts;
        (void)netrecord::recordDebugText(r);
    };
    TNetz host;
    host.isHost = 1;
    host.ownSeat = 1;
    const int kConnections = 3;
    for (long n = 0; n < streams; ++n) {
        // Three connections, two of them without a seat, fed in turns.
        std::shared_ptr<platform::FakeStream> c[kConnections];
        for (int i = 0; i < kConnections; ++i) c[i] = std::make_shared<platform::FakeStream>();
        host.seats[2].state = nssClient;
        host.seats[2].socket = c[0];
        std::vector<uint8_t> data[kConnections];
        size_t at[kConnections] = {};
        for (int i = 0; i < kConnections; ++i) {
            data[i] = makeStream();
            bytes += static_cast<long>(data[i].size());
        }
        for (int guard = 0; guard < 100000; ++guard) {
            const int i = static_cast<int>(below(kConnections));
            if (at[i] < data[i].size()) {
                const size_t piece = std::min<size_t>(data[i].size() - at[i], 1 + below(300));
                c[i]->arrive(std::vector<uint8_t>(data[i].begin() + static_cast<std::ptrdiff_t>(at[i]),
                                                  data[i].begin() + static_cast<std::ptrdiff_t>(at[i] + piece)));
                at[i] += piece;
            }
            if (c[i]->isOpen()) host.onServerRead(c[i]);
            if (c[i]->dropped) c[i]->incoming.clear();
            bool left = false;
            for (int k = 0; k < kConnections; ++k) left |= c[k]->isOpen() && (at[k] < data[k].size() || c[k]->waiting() > 0);
            if (!left) break;
        }
        for (int i = 0; i < kConnections; ++i) {
            faulty += c[i]->dropped ? 1 : 0;
            host.onClientLeft(c[i]);
        }
    }
    std::printf("streams=%ld bytes=%ld records=%ld faulty=%ld cardtexts=%ld boxes=%ld\n", streams, bytes, records,
                faulty, texts, boxes.shown);
    nethooks::hooks() = nethooks::Hooks();
    central::releaseController();
    msgbox::setSink(nullptr);
    platform::setClock(nullptr);
    return 0;
}
