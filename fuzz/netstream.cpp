// The bytes a host reads from its clients: the input, cut at its first two zero bytes, is three
// connections' streams (the first in a seat, two without one), fed in turns in pieces whose sizes
// the streams' own bytes choose; every whole record is read as the glue reads its text.
#include <memory>

#include "controller/central.h"
#include "fuzz/support.h"
#include "net/netglue.h"
#include "net/nethooks.h"
#include "net/netz.h"
#include "platform/fakesocket.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    TNetzRecord r;
    netrecord::initRecord(r, "<Anna>");
    r.kind = CGINPUT;
    r.text.set(std::string("002") + char(16) + char(1) + char(74) + char(253));
    const std::vector<uint8_t> w = netrecord::encode(r);
    fuzzsupport::addSeed("cginput", w);
    fuzzsupport::quietServices();
    central::createController();
    nethooks::hooks().handleRecord = [](TNetz&, const TNetzRecord& rec, const platform::TcpStreamPtr&) {
        THand list;
        netgame::decodeCardList(rec.text.str(), list);
        netgame::decodePile(pileStock, rec.text.str());
        (void)netrecord::recordDebugText(rec);
    };
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<std::string> parts = fuzzsupport::split(data, size, 3);
    TNetz host;
    host.isHost = 1;
    host.ownSeat = 1;
    std::shared_ptr<platform::FakeStream> c[3];
    size_t at[3] = {};
    for (int i = 0; i < 3; ++i) c[i] = std::make_shared<platform::FakeStream>();
    host.seats[2].state = nssClient;
    host.seats[2].socket = c[0];
    for (bool more = true; more;) {
        more = false;
        for (int i = 0; i < 3; ++i) {
            const std::string& s = parts[static_cast<size_t>(i)];
            if (at[i] < s.size()) {
                const size_t piece = std::min<size_t>(s.size() - at[i], 1 + static_cast<uint8_t>(s[at[i]]));
                c[i]->arrive(std::vector<uint8_t>(s.begin() + static_cast<std::ptrdiff_t>(at[i]),
                                                  s.begin() + static_cast<std::ptrdiff_t>(at[i] + piece)));
                at[i] += piece;
            }
            while (c[i]->isOpen() && c[i]->waiting() > 0) host.onServerRead(c[i]);
            more |= at[i] < s.size();
        }
    }
    return 0;
}
