#include "net/lobbycs.h"

#include "platform/clock.h"

namespace lobbycs {

void initRecord(TNetzRecord& record) { netrecord::initRecord(record, "<empty>"); }

bool sendRecord(const TNetzRecord& record, platform::TcpStream& stream, std::string* error) {
    uint8_t bytes[TNetzRecord::kBytes];
    netrecord::encode(record, bytes);
    std::lock_guard<std::mutex> hold(stream.lock());
    const uint32_t start = platform::ticks();
    size_t sent = 0;
    while (sent < sizeof bytes) {
        const platform::IoResult r = stream.write(bytes + sent, sizeof bytes - sent);
        if (r.status == platform::IoStatus::done && r.count > 0) {
            sent += r.count;
            continue;
        }
        if (r.status == platform::IoStatus::wouldBlock || r.status == platform::IoStatus::done) {
            if (platform::ticks() - start >= kSendPatienceMs) {
                if (error) *error = kBufferFullText;
                stream.drop();
                return false;
            }
            // The buffer drains only as the peer reads: give it a moment rather than spin.
            platform::sleepMs(1);
            continue;
        }
        if (error) *error = "socket send failed, error " + std::to_string(r.error);
        stream.drop();
        return false;
    }
    return true;
}

int32_t readRecord(Assembly& a, platform::TcpStream& stream, TNetzRecord& record) {
    std::lock_guard<std::mutex> hold(stream.lock());
    if (a.held < 0 || a.held > TNetzRecord::kBytes) a.held = 0;
    if (a.held < TNetzRecord::kBytes) {
        const platform::IoResult r =
            stream.read(a.buffer + a.held, static_cast<size_t>(TNetzRecord::kBytes - a.held));
        if (r.status == platform::IoStatus::done) a.held += static_cast<int32_t>(r.count);
    }
    if (a.held < TNetzRecord::kBytes) return -a.held;
    a.held = 0;
    netrecord::decode(a.buffer, TNetzRecord::kBytes, record);
    return record.goodMagics() ? 1 : 2;
}

}  // namespace lobbycs
