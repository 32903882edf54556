// Records on a TCP stream: the fresh list-server request, writing one whole record, and
// assembling records from the bytes as they arrive. The session and the list-server client share
// these.
#pragma once
#include <cstdint>
#include <string>

#include "net/netrecord.h"
#include "platform/socket.h"

namespace lobbycs {

// The bytes of one record that have arrived on one connection so far.
struct Assembly {
    uint8_t buffer[TNetzRecord::kBytes] = {};
    int32_t held = 0;
};

// A fresh list-server request: as a fresh session record, tagged "<empty>".
void initRecord(TNetzRecord& record);

// Writes the 244 bytes to the stream, under its lock. While the stream takes nothing, tries again
// for up to kSendPatienceMs from the first try; a part it took is followed by the rest before any
// other record. On giving up, or on a failed write, the connection is dropped (the stream can no
// longer be kept on record boundaries) and the reason is given: "socket sendbuf failed, socket
// buffer is full" when the buffer stayed full.
bool sendRecord(const TNetzRecord& record, platform::TcpStream& stream, std::string* error = nullptr);
inline constexpr uint32_t kSendPatienceMs = 5000;
inline constexpr const char* kBufferFullText = "socket sendbuf failed, socket buffer is full";

// Reads at most the bytes still missing from a record into the assembly, under the stream's lock.
// 1: a whole record with good magics; 2: a whole record with other magics; otherwise minus the
// bytes now held. Bytes past the record stay in the stream for the next call.
int32_t readRecord(Assembly& assembly, platform::TcpStream& stream, TNetzRecord& record);

// --- A lobby address as a list-server request ------------------------------------------------------

// The command code of an ACTION word (case does not matter); 0 for a word it does not know.
uint8_t commandCode(const std::string& action);
// Cuts the text up to the delimiter off the front of `text`, the delimiter with it (the whole text
// when there is none), and answers it.
std::string takeField(std::string& text, char delimiter);
// The value of a key among the address's pairs (case does not matter); "" when missing.
struct Params {
    static constexpr int kMax = 6;  // pairs beyond these are read past and not kept
    std::string keys[kMax], values[kMax];
    int count = 0;
};
std::string getParam(const Params& params, const std::string& key);
// The request record of a lobby address: with hostOnly its text is the part before "?";
// otherwise the command code of ACTION in the sub byte, PARAM1 (and "!" + extra when extra is
// not empty) in the text, a one-digit LOCAL in byte +11. A fresh list-server record otherwise.
void parseRequest(const std::string& url, bool hostOnly, const std::string& extra, TNetzRecord& record);

}  // namespace lobbycs
