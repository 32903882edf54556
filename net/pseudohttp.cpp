#include "net/pseudohttp.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <mutex>
#include <thread>

#include "platform/clock.h"
#include "platform/socket.h"

namespace {

// The request's 244 bytes, on this thread's own clock (the session's writer measures its patience
// on the program's clock, which belongs to the main thread).
bool writeRecord(const TNetzRecord& record, platform::TcpStream& stream, uint32_t start, uint32_t waitMs) {
    uint8_t bytes[TNetzRecord::kBytes];
    netrecord::encode(record, bytes);
    std::lock_guard<std::mutex> hold(stream.lock());
    size_t sent = 0;
    while (sent < sizeof bytes) {
        const platform::IoResult r = stream.write(bytes + sent, sizeof bytes - sent);
        if (r.status == platform::IoStatus::done && r.count > 0) {
            sent += r.count;
            continue;
        }
        if (r.status != platform::IoStatus::wouldBlock && r.status != platform::IoStatus::done) return false;
        if (platform::systemTicks() - start > waitMs) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace

void TSimpleCS::takeRecords(platform::TcpStream& stream) {
    // Everything that has arrived: each call to readRecord takes at most one record's bytes.
    for (int32_t round = 0; round < platform::kReadEventsPerPass && !done && !failed; ++round) {
        TNetzRecord record;
        const int32_t got = lobbycs::readRecord(assembly, stream, record);
        if (got <= 0) return;  // a partial record waits for the next read
        if (got == 2) {
            failed = 1;
            return;
        }
        if (record.text.str() == "END") {
            leadingNumber = record.sub;
            done = 1;
            return;
        }
        if (static_cast<int32_t>(answers.size()) < kMaxAnswerRecords) answers.push_back(record);
    }
}

bool TSimpleCS::request(const TNetzRecord& record, const std::string& host, uint32_t waitMs, uint16_t port) {
    // 1. A clean start.
    assembly = lobbycs::Assembly();
    phase = 0;
    done = failed = 0;
    answers.clear();
    resultText.clear();
    leadingNumber = 0;
    // 2. The socket, polled by this thread only.
    platform::TcpClient client;
    client.setOwnPoll(true);
    platform::TcpClient::Events events;
    events.connected = [this] {
        if (phase == 1) phase = 2;
    };
    events.read = [this, &client] {
        if (auto stream = client.stream()) takeRecords(*stream);
    };
    events.error = [this](int32_t) { failed = 1; };
    client.setEvents(std::move(events));
    const uint32_t start = platform::systemTicks();
    if (!client.open(host, port)) {
        failed = 1;
        return false;
    }
    phase = 1;
    // 3. Until the end record, a failure, or the wait is over.
    while (!done && !failed) {
        const uint32_t spent = platform::systemTicks() - start;
        if (spent > waitMs) break;
        client.pollOwn(std::min<uint32_t>(waitMs - spent + 1, 20));
        if (phase == 2 && !done && !failed) {
            auto stream = client.stream();
            if (!stream || !writeRecord(record, *stream, start, waitMs)) failed = 1;
            phase = 3;
        }
    }
    // 4. The answer.
    client.close();
    if (done && !failed) {
        buildResult();
        return true;
    }
    return false;
}

void TSimpleCS::buildResult() {
    resultText = std::to_string(leadingNumber) + "|";
    for (size_t i = 0; i < answers.size(); ++i) {
        if (i > 0) resultText += "#";
        resultText += answers[i].text.str();
        if (answers[i].number1 >= 65) resultText += answers[i].tag.str();
    }
}

void TPseudoNMHttp::get(const std::string& url, const std::string& playerName, const std::string& gameId) {
    done = failed = 0;
    resultText.clear();
    try {
        // 2., 3. The host, and the request itself.
        TNetzRecord hostRecord, request;
        lobbycs::parseRequest(url, true, std::string(), hostRecord);
        lobbycs::parseRequest(url, false, std::string(), request);
        request.text.set(gameId + request.text.str());
        request.kind = LISTREQUEST;
        request.tag.set(playerName);
        // 4., 5. One TCP request; a port outside the range reaches nobody.
        TSimpleCS cs;
        const bool portOk = port > 0 && port <= 65535;
        const bool ok = portOk && cs.request(request, hostRecord.text.str(), kWaitMs, static_cast<uint16_t>(port));
        resultText = ok ? cs.resultText : std::string();
        done = ok ? 1 : 0;
        failed = ok ? 0 : 1;
    } catch (const std::exception&) {
        resultText.clear();
        done = 0;
        failed = 1;
    }
}
