#include "net/netrecord.h"

#include <cstring>

int32_t TNetzRecord::int8() const {
    return static_cast<int32_t>(static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
                                (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24));
}

namespace netrecord {

namespace {

// A length-prefixed string field as it arrives: a length above the field is cut to the field.
template <int N>
void readString(bytes::Reader& r, ShortStr<N>& s) {
    uint8_t n = r.u8();
    char buf[N];
    r.raw(buf, N);
    s.set(std::string(buf, n > N ? N : n));
}

// Appends to a text that may hold at most limit characters.
void append(std::string& to, const std::string& part, size_t limit = 255) {
    if (to.size() >= limit) return;
    to.append(part, 0, limit - to.size());
}

const char* kindName(uint8_t kind) {
    switch (kind) {
        case CHATMSG: return "CHATMSG";
        case JOINREQ: return "JOINREQ";
        case JOINRESP: return "JOINRESP";
        case CGINPUT: return "CGINPUT[]";
        case STATUSREQ: return "STATUSREQ";
        case STATUSRESP: return "STATUSRESP";
        case STATUSPUSH: return "STATUSPUSH";
        case INFOPUSH: return "INFOPUSH";
        case SYNCHRONIZE: return "SYNCHRONIZE";
        case REFRESH: return "REFRESH";
        case EMPTY: return "EMPTY";
        default: return "TRANSFERERROR";
    }
}

std::string first12(const TNetzRecord& r) { return r.text.str().substr(0, 12); }

// The whole text of the records whose diagnostic text is their own; false for the others.
bool replacement(const TNetzRecord& r, std::string& out) {
    const std::string n1 = std::to_string(r.number1);
    if (r.kind == INFOPUSH) {
        switch (r.sub) {
            case k_CHECKSUM:
                out = "_CHECKSUM: " + r.text.str() + " (" + r.tag.str() + ", " + std::to_string(r.int8()) + ")";
                return true;
            case k_BLOCKMSG: out = "_BLOCKMSG"; return true;
            case k_PLAYERINFO: out = "_PLAYERINFO: " + r.text.str() + " " + r.tag.str(); return true;
            case k_SPIELINFO: out = "_SPIELINFO: " + first12(r) + ".."; return true;
            case k_STAPEL: out = "_STAPEL(" + n1 + "): " + first12(r) + ".."; return true;
            case k_TL: out = "_TL:" + std::to_string(r.int8()); return true;
            case k_KICK: out = "_KICK:" + std::to_string(r.int8()); return true;
            case k_UNIINFO: out = "_UNIINFO:" + first12(r) + ".."; return true;
            default: return false;
        }
    }
    if (r.kind == STATUSPUSH) {
        if (r.sub == k_GAMESTART) {
            out = "_GAMESTART: " + first12(r) + "..";
            return true;
        }
        if (r.sub == k_DISCONECT) {
            out = "_DISCONECT(" + n1 + ")";
            return true;
        }
        return false;
    }
    if (r.kind == SYNCHRONIZE && r.sub == k_STATE) {
        // The seat comes from the wire: one outside 0..8 has no bytes of its own.
        const int32_t s = r.number1;
        const bool seat = s >= 0 && s <= 8;
        out = "_STATE(" + n1 + "): " + (seat ? std::to_string(r.at(8 + s)) : std::string("?")) +
              " alls:" + (seat && r.at(17 + s) != 0 ? "TRUE" : "FALSE") + " cs:" + r.text.str();
        return true;
    }
    return false;
}

}  // namespace

void encode(const TNetzRecord& record, uint8_t (&out)[TNetzRecord::kBytes]) {
    std::vector<uint8_t> v = encode(record);
    std::memcpy(out, v.data(), TNetzRecord::kBytes);
}

std::vector<uint8_t> encode(const TNetzRecord& r) {
    std::vector<uint8_t> out;
    out.reserve(TNetzRecord::kBytes);
    bytes::Writer w(out);
    w.i32(r.magic1);
    w.u8(r.kind);
    w.u8(r.side);
    w.u8(r.destination);
    w.u8(r.sub);
    w.raw(r.bytes, sizeof r.bytes);
    w.zeros(2);  // the spare bytes: no receiver reads them
    w.i32(r.number1);
    w.i32(r.number2);
    r.text.encode(w);
    r.tag.encode(w);
    w.i32(r.magic2);
    return out;
}

bool decode(const uint8_t* data, size_t size, TNetzRecord& record, std::string* error) {
    if (size < static_cast<size_t>(TNetzRecord::kBytes)) {
        if (error)
            *error = "a network record needs " + std::to_string(TNetzRecord::kBytes) + " bytes, got " +
                     std::to_string(size);
        return false;
    }
    bytes::Reader r(data, TNetzRecord::kBytes);
    TNetzRecord out;
    out.magic1 = r.i32();
    out.kind = r.u8();
    out.side = r.u8();
    out.destination = r.u8();
    out.sub = r.u8();
    r.raw(out.bytes, sizeof out.bytes);
    r.raw(out.spare, sizeof out.spare);
    out.number1 = r.i32();
    out.number2 = r.i32();
    readString(r, out.text);
    readString(r, out.tag);
    out.magic2 = r.i32();
    record = out;
    return true;
}

std::string senderTag(int32_t ownSeat, const std::string& ownSeatName) {
    if (ownSeat < 1 || ownSeat > 8) return "<empty>";
    return ("<" + ownSeatName + ">").substr(0, TNetzRecord::kTagChars);
}

void initRecord(TNetzRecord& record, const std::string& tag) {
    record = TNetzRecord();
    record.tag.set(tag);
}

std::string recordDebugText(const TNetzRecord& r) {
    std::string out;
    if (replacement(r, out)) return out.substr(0, 255);
    append(out, kindName(r.kind));
    append(out, ",  z°:" + std::to_string(r.int8()));
    append(out, ",  i°:" + std::to_string(r.number1));
    append(out, ",  i^:" + std::to_string(r.number2));
    if (!r.text.empty()) append(out, ",  s:" + r.text.str());
    if (!r.tag.empty()) append(out, ",  sht:" + r.tag.str());
    return out;
}

}  // namespace netrecord
