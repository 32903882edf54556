// The session's one message: TNetzRecord, 244 bytes on the wire both ways, also the request and
// answer of a list server. Which fields a record uses depends on its kind and, for three kinds,
// on its sub-kind. Strings are CP1252 bytes with a length byte in front; the rest of each string
// field and the two spare bytes go out as zero.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/base/bytes.h"
#include "core/base/shortstr.h"

// The record's kind (byte +4).
enum TNetzKind : uint8_t {
    CHATMSG = 0,
    JOINREQ = 1,
    JOINRESP = 2,
    CGINPUT = 3,
    STATUSREQ = 4,    // named only: never written, ignored when received
    STATUSRESP = 5,   // named only
    STATUSPUSH = 6,   // sub-kinds k_GAMESTART, k_DISCONECT
    INFOPUSH = 7,     // sub-kinds k_SPIELINFO .. k_BLOCKMSG
    SYNCHRONIZE = 8,  // sub-kind k_STATE
    REFRESH = 9,      // a client's keep-alive
    LISTREQUEST = 10, // a lobby command to a list server
    EMPTY = 11,       // a fresh record; what an empty queue yields
};

// Sub-kinds (byte +7) of STATUSPUSH, INFOPUSH and SYNCHRONIZE.
enum : uint8_t {
    k_GAMESTART = 2, k_DISCONECT = 5,                                    // STATUSPUSH
    k_SPIELINFO = 1, k_PLAYERINFO = 2, k_STAPEL = 3, k_TL = 5, k_KICK = 6, // INFOPUSH
    k_UNIINFO = 7, k_CHECKSUM = 8, k_BLOCKMSG = 9,
    k_STATE = 1,                                                         // SYNCHRONIZE
};

// The host's _SPIELINFO and _UNIINFO name its game in this byte: the base game type + 1 (the game
// the game id names); 0 names none, as from a peer that does not tell it.
inline constexpr int kGameTypeByte = 16;

// The sender's side (byte +5); receivers never read it.
enum TNetzSide : uint8_t { nsRefresh = 2, nsHost = 4, nsClient = 5 };

// How the host routes a record (byte +6).
enum TNetzDestination : uint8_t {
    ndAll = 0,           // every connected client
    ndAllButOrigin = 1,  // every connected client but the one the record came from
    ndSeat = 2,          // one seat's connection
    ndReply = 3,         // the connection given with the record
    ndHost = 4,          // from a client to the host
    ndUnset = 5,         // the initialiser's value; only list-server requests travel with it
};

// The magics of a session record, and the first magics of the three message records a relay or
// list server sends (a box, a system message of text and tag, one of the diagnostic text).
enum : int32_t {
    kRecordMagic1 = 12345,
    kRecordMagic2 = 54321,
    kMagicMessageBox = 12342,
    kMagicMessageText = 12343,
    kMagicMessageDebug = 12344,
};

struct TNetzRecord {
    static constexpr int kBytes = 244;
    static constexpr int kTextChars = 184;
    static constexpr int kTagChars = 18;

    int32_t magic1 = kRecordMagic1;
    uint8_t kind = EMPTY;
    uint8_t side = nsClient;
    uint8_t destination = ndUnset;
    uint8_t sub = 0;
    // Bytes +8..+25: per kind; in _STATE +8 + s and +17 + s belong to network seat s.
    uint8_t bytes[18] = {};
    uint8_t spare[2] = {};
    int32_t number1 = 0;  // +28
    int32_t number2 = 0;  // +32
    ShortStr<kTextChars> text;  // +36
    ShortStr<kTagChars> tag;    // +221
    int32_t magic2 = kRecordMagic2;

    // The byte at a record offset 8..25 (0 outside).
    uint8_t at(int offset) const { return offset >= 8 && offset <= 25 ? bytes[offset - 8] : 0; }
    void set(int offset, uint8_t value) {
        if (offset >= 8 && offset <= 25) bytes[offset - 8] = value;
    }
    // Bytes +8..+11 as one little-endian int32, as the diagnostic text prints them.
    int32_t int8() const;
    // Both magics are a session record's.
    bool goodMagics() const { return magic1 == kRecordMagic1 && magic2 == kRecordMagic2; }
};

static_assert(4 + 4 + 18 + 2 + 4 + 4 + ShortStr<TNetzRecord::kTextChars>::bytes() +
                      ShortStr<TNetzRecord::kTagChars>::bytes() + 4 ==
                  TNetzRecord::kBytes,
              "a network record is 244 bytes on the wire");

namespace netrecord {

// The 244 bytes of a record.
void encode(const TNetzRecord& record, uint8_t (&out)[TNetzRecord::kBytes]);
std::vector<uint8_t> encode(const TNetzRecord& record);
// A record from 244 bytes. False with the reason when fewer bytes are given. A length byte above
// its field is cut to the field, so nothing is read outside the record; magics are not judged.
bool decode(const uint8_t* data, size_t size, TNetzRecord& record, std::string* error = nullptr);

// The tag a sender puts on its records: "<" + its seat's name + ">", cut to 18 characters, or
// "<empty>" while its own seat is outside 1..8.
std::string senderTag(int32_t ownSeat, const std::string& ownSeatName);

// A fresh record: magics, kind EMPTY, side nsClient, destination 5, everything else zero or empty,
// and the tag given.
void initRecord(TNetzRecord& record, const std::string& tag);

// The diagnostic text of a record (at most 255 characters), as messages about faulty records show
// it.
std::string recordDebugText(const TNetzRecord& record);

}  // namespace netrecord
