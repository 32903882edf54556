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

}  // namespace lobbycs
