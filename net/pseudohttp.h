// The list-server client: a lobby server of kind 3 speaks no HTTP. The lobby's usual request
// address ("?ACTION=..." and its parameters) becomes one list-server request record, sent over
// TCP to the server's port + 1; the answer records up to the one whose text is "END" become a
// text in the form of an HTTP answer: the command code, "|", the entries joined by "#".
//
// Everything here runs on the lobby's worker thread: the socket is polled by that thread alone
// (platform::TcpClient::pollOwn), never by the main thread's poller.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "net/lobbycs.h"
#include "net/netrecord.h"

// One TCP request to a list server.
class TSimpleCS {
public:
    // The answer holds at most this many entry records; further ones are read and dropped.
    static constexpr int32_t kMaxAnswerRecords = 101;

    // Sends the record to host:port and collects the answer. True when the end record came within
    // waitMs and nothing failed; then resultText holds the answer text, else it is empty. A
    // record with wrong magics or a socket error fails the request at once.
    bool request(const TNetzRecord& record, const std::string& host, uint32_t waitMs, uint16_t port);
    // The answer text of the records collected so far.
    void buildResult();
    // Takes what has arrived on the stream: whole records into the answer, the end record's number
    // and done, a record with wrong magics failed; a partial record stays for the next call.
    void takeRecords(platform::TcpStream& stream);

    std::vector<TNetzRecord> answers;  // up to kMaxAnswerRecords
    std::string resultText;
    int32_t leadingNumber = 0;  // the end record's sub byte: the command code, the answer's check id
    lobbycs::Assembly assembly;
    uint8_t phase = 0;  // 1 connecting, 2 connected, 3 request sent
    uint8_t done = 0, failed = 0;
};

// What takes the HTTP client's place in a lobby slot for a server of kind 3.
class TPseudoNMHttp {
public:
    // How long a list server has to end its answer.
    static constexpr uint32_t kWaitMs = 7050;

    // One request: the address's host (before "?") at the port, the command from the address,
    // the game id and PARAM1 in the text, the player's name in the tag.
    void get(const std::string& url, const std::string& playerName, const std::string& gameId);

    int32_t port = 0;  // the list server's port: the server's listed port + 1
    std::string resultText;
    uint8_t done = 0, failed = 0;
};
