#include "net/lobbycs.h"

#include "platform/clock.h"
#include "platform/cp1252.h"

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

uint8_t commandCode(const std::string& action) {
    static const struct {
        const char* word;
        uint8_t code;
    } words[] = {{"GET_SERVERLIST", 1}, {"GET_ROOMLIST", 2}, {"GET_GAMELIST", 3}, {"GET_IP", 4},
                 {"GET_STATE", 5},      {"CREATE", 6},       {"CLOSE", 7},        {"IPREFRESH", 8},
                 {"REBOOT", 9},         {"ADDSERVER", 11},   {"GET_STATE2", 12}};
    const std::string upper = cp1252::toUpper(action);
    for (const auto& w : words)
        if (upper == w.word) return w.code;
    return 0;
}

std::string takeField(std::string& text, char delimiter) {
    const size_t at = text.find(delimiter);
    std::string field;
    if (at == std::string::npos) {
        field.swap(text);
        return field;
    }
    field = text.substr(0, at);
    text.erase(0, at + 1);
    return field;
}

std::string getParam(const Params& params, const std::string& key) {
    const std::string wanted = cp1252::toUpper(key);
    for (int i = 0; i < params.count && i < Params::kMax; ++i)
        if (cp1252::toUpper(params.keys[i]) == wanted) return params.values[i];
    return std::string();
}

void parseRequest(const std::string& url, bool hostOnly, const std::string& extra, TNetzRecord& record) {
    // 1. The address before "?".
    initRecord(record);
    std::string text = url;
    const std::string head = takeField(text, '?');
    if (hostOnly) record.text.set(head);
    // 2. The pairs; every round takes at least one character, so the loop ends.
    Params params;
    while (!text.empty()) {
        std::string key = takeField(text, '=');
        std::string value = takeField(text, '&');
        if (params.count < Params::kMax) {
            params.keys[params.count] = std::move(key);
            params.values[params.count] = std::move(value);
            ++params.count;
        }
    }
    // 3. What the request carries.
    record.sub = commandCode(getParam(params, "action"));
    if (!hostOnly) {
        std::string param1 = getParam(params, "param1");
        if (!extra.empty()) param1 += "!" + extra;
        record.text.set(param1);
    }
    const std::string local = getParam(params, "local");
    record.set(11, local.size() == 1 && local[0] >= '0' && local[0] <= '9' ? static_cast<uint8_t>(local[0] - '0') : 0);
    // 4. Both magics, whatever happened before.
    record.magic1 = kRecordMagic1;
    record.magic2 = kRecordMagic2;
}

}  // namespace lobbycs
