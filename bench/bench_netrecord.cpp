// The session's record: encoding and decoding one record, assembling records from a byte stream
// that arrives in uneven pieces, and one record's round trip over loopback through the poller.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "net/lobbycs.h"
#include "net/netrecord.h"
#include "platform/fakesocket.h"
#include "platform/socket.h"

namespace {

TNetzRecord sample() {
    TNetzRecord r;
    netrecord::initRecord(r, "<Anna>");
    r.kind = CGINPUT;
    r.destination = ndAllButOrigin;
    r.sub = 2;
    r.number1 = 5;
    r.number2 = 3;
    r.text.set("007abcdefghijklmn");
    return r;
}

void BM_NetRecordEncode(benchmark::State& state) {
    const TNetzRecord r = sample();
    uint8_t out[TNetzRecord::kBytes];
    for (auto _ : state) {
        netrecord::encode(r, out);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_NetRecordEncode);

void BM_NetRecordDecode(benchmark::State& state) {
    const std::vector<uint8_t> w = netrecord::encode(sample());
    TNetzRecord r;
    for (auto _ : state) {
        netrecord::decode(w.data(), w.size(), r);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_NetRecordDecode);

// 64 records in pieces of 1..300 bytes, assembled as the read events would.
void BM_NetRecordStreamAssembly(benchmark::State& state) {
    std::vector<uint8_t> stream;
    for (int i = 0; i < 64; ++i) {
        const std::vector<uint8_t> w = netrecord::encode(sample());
        stream.insert(stream.end(), w.begin(), w.end());
    }
    std::vector<std::vector<uint8_t>> pieces;
    for (size_t at = 0, n = 1; at < stream.size(); at += n, n = n % 300 + 37)
        pieces.emplace_back(stream.begin() + static_cast<std::ptrdiff_t>(at),
                            stream.begin() + static_cast<std::ptrdiff_t>(std::min(stream.size(), at + n)));
    platform::FakeStream s;
    lobbycs::Assembly a;
    TNetzRecord r;
    for (auto _ : state) {
        for (const auto& p : pieces) s.arrive(p);
        int whole = 0;
        while (s.waiting() > 0)
            if (lobbycs::readRecord(a, s, r) == 1) ++whole;
        benchmark::DoNotOptimize(whole);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(stream.size()));
}
BENCHMARK(BM_NetRecordStreamAssembly);

// A record to a loopback server that sends it straight back; both ends polled as frames poll.
void BM_NetRecordLoopbackRoundTrip(benchmark::State& state) {
    platform::TcpServer server;
    platform::TcpServer::Events sev;
    lobbycs::Assembly serverSide;
    sev.clientRead = [&](const platform::TcpStreamPtr& c) {
        TNetzRecord r;
        if (lobbycs::readRecord(serverSide, *c, r) == 1) lobbycs::sendRecord(r, *c);
    };
    server.setEvents(sev);
    if (!server.open("127.0.0.1", 0)) {
        state.SkipWithError("no loopback listener");
        return;
    }
    platform::TcpClient client;
    bool connected = false, back = false;
    lobbycs::Assembly clientSide;
    platform::TcpClient::Events cev;
    cev.connected = [&] { connected = true; };
    cev.read = [&] {
        TNetzRecord r;
        if (lobbycs::readRecord(clientSide, *client.stream(), r) == 1) back = true;
    };
    client.setEvents(cev);
    client.open("127.0.0.1", server.port());
    for (int i = 0; i < 1000000 && !connected; ++i) platform::pollSockets();
    if (!connected) {
        state.SkipWithError("no loopback connection");
        return;
    }
    const TNetzRecord r = sample();
    for (auto _ : state) {
        back = false;
        lobbycs::sendRecord(r, *client.stream());
        while (!back) platform::pollSockets();
    }
}
BENCHMARK(BM_NetRecordLoopbackRoundTrip)->Unit(benchmark::kMicrosecond);

}  // namespace
