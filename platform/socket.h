// Non-blocking TCP and UDP sockets over POSIX, reported as events on the main thread.
//
// Nothing here runs on a thread of its own: pollSockets(), which the framework's message
// processing calls in every frame (also in frames that a wait inside an event handler runs),
// looks at every open socket and raises its events: connect, disconnect, read and error on a
// client; client connect, client read, client disconnect and client error on a server; read on a
// UDP socket. A socket may be closed or freed inside its own event.
//
// Errors carry the Windows Sockets numbers the session tells apart (refused 10061, aborted 10053).
// No write ever raises SIGPIPE.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

// Error numbers of the socket events.
enum : int32_t {
    kSocketOther = 10004,            // any failure without a number of its own
    kSocketAddressInUse = 10048,
    kSocketNetDown = 10050,
    kSocketNetUnreachable = 10051,
    kSocketAborted = 10053,          // the connection was aborted on this side
    kSocketReset = 10054,            // the peer reset the connection
    kSocketNotConnected = 10057,
    kSocketTimedOut = 10060,
    kSocketRefused = 10061,          // nobody listens at the address
    kSocketHostUnreachable = 10065,
    kSocketHostNotFound = 11001,
};
// The event number of a POSIX errno value.
int32_t socketError(int posixErrno);

// What one read or write did: count bytes moved (done), nothing possible now (wouldBlock), the
// peer closed its end (closed), or a failure with its number (failed).
enum class IoStatus { done, wouldBlock, closed, failed };
struct IoResult {
    IoStatus status = IoStatus::failed;
    size_t count = 0;
    int32_t error = 0;
};

// One connected TCP stream: a server's client connection or a client's connection.
class TcpStream {
public:
    TcpStream();
    virtual ~TcpStream() = default;
    TcpStream(const TcpStream&) = delete;
    TcpStream& operator=(const TcpStream&) = delete;

    // Reads at most max bytes that have arrived.
    virtual IoResult read(uint8_t* buffer, size_t max) = 0;
    // Hands bytes to the system; a part may be taken (count), or none while its buffer is full.
    virtual IoResult write(const uint8_t* data, size_t size) = 0;
    // Dotted IPv4 address of this end and of the peer ("" when unknown).
    virtual std::string localAddress() const = 0;
    virtual std::string remoteAddress() const = 0;
    // Ends the connection from this side: the peer sees a disconnect, and the next poll raises
    // this side's disconnect event too.
    virtual void drop() = 0;
    // Connected and neither closed nor dropped.
    virtual bool isOpen() const = 0;

    // A number no other stream of this run has.
    uint64_t id() const { return id_; }
    // Held by every read and write of a whole record.
    std::mutex& lock() { return lock_; }

private:
    uint64_t id_;
    std::mutex lock_;
};
using TcpStreamPtr = std::shared_ptr<TcpStream>;

// A listening TCP socket with its client connections.
class TcpServer {
public:
    struct Events {
        std::function<void(const TcpStreamPtr&)> clientConnected;
        std::function<void(const TcpStreamPtr&)> clientRead;
        std::function<void(const TcpStreamPtr&)> clientDisconnected;
        std::function<void(const TcpStreamPtr&, int32_t error)> clientError;
    };

    TcpServer();
    ~TcpServer();  // closes
    TcpServer(const TcpServer&) = delete;
    TcpServer& operator=(const TcpServer&) = delete;

    void setEvents(Events events);
    // Listens on the port (0: one the system picks) of the address ("": every interface), with
    // SO_REUSEADDR so a new listener can take a port a lost one just left.
    bool open(const std::string& bindAddress, uint16_t port, std::string* error = nullptr);
    // Closes the listener and every connection; raises no events.
    void close();
    bool isOpen() const;
    // The port listened on, and the address of this end (the own address when bound to all).
    uint16_t port() const;
    std::string localAddress() const;
    // The open client connections.
    std::vector<TcpStreamPtr> connections() const;

    struct State;

private:
    std::shared_ptr<State> state_;
};

// A TCP client socket: open() starts the connection, which completes in a later poll with the
// connect event or fails with the error event.
class TcpClient {
public:
    struct Events {
        std::function<void()> connected;
        std::function<void()> disconnected;
        std::function<void()> read;
        std::function<void(int32_t error)> error;
    };

    TcpClient();
    ~TcpClient();  // closes
    TcpClient(const TcpClient&) = delete;
    TcpClient& operator=(const TcpClient&) = delete;

    void setEvents(Events events);
    // A client that the thread owning it polls with pollOwn(), never pollSockets(): a worker
    // thread's socket must stay out of the main thread's list. Set before open().
    void setOwnPoll(bool own);
    // Resolves the host (name or dotted address) and starts connecting. False with the reason
    // when the name is unknown or no socket could be made.
    bool open(const std::string& host, uint16_t port, std::string* error = nullptr);
    // An own-poll client: waits up to waitMs for the socket to have something to report, then
    // raises its events on the calling thread. Without an open socket it waits waitMs.
    void pollOwn(uint32_t waitMs);
    // Closes the socket; raises no events.
    void close();
    bool isOpen() const;       // connecting or connected
    bool isConnected() const;  // the connect event has come
    // The connection (nullptr before open()).
    TcpStreamPtr stream() const;
    std::string localAddress() const;

    struct State;

private:
    std::shared_ptr<State> state_;
};

// A UDP socket: bound to a port, optionally allowed to broadcast.
class UdpSocket {
public:
    UdpSocket();
    ~UdpSocket();
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;

    // Raised while datagrams wait.
    void setReadEvent(std::function<void()> onRead);
    // Raised once per failure the system reports for the socket, with its number: a datagram
    // that the machine it went to refused (nobody listens at the port) comes back this way.
    void setErrorEvent(std::function<void(int32_t error)> onError);
    // Binds to the port (0: one the system picks) of the address ("": every interface).
    bool open(const std::string& bindAddress, uint16_t port, bool broadcast, std::string* error = nullptr);
    void close();
    bool isOpen() const;
    uint16_t port() const;
    // Sends one datagram (the address may be a broadcast address).
    bool sendTo(const std::string& address, uint16_t port, const uint8_t* data, size_t size,
                std::string* error = nullptr);
    // Takes the oldest waiting datagram; false when none waits.
    bool receive(std::vector<uint8_t>& data, std::string& fromAddress, uint16_t& fromPort);

    struct State;

private:
    std::shared_ptr<State> state_;
};

// Raises the events of every open socket. Main thread only; nested calls (from frames that an
// event handler runs) skip the sockets whose events are being raised. A socket whose bytes remain
// after its read event gets the event again in the same pass, up to kReadEventsPerPass times.
void pollSockets();
inline constexpr int kReadEventsPerPass = 64;

// The dotted IPv4 address of a host name or address; false when it cannot be resolved.
bool resolveHost(const std::string& name, std::string& address);
// This machine's address: what its host name resolves to, or the first IPv4 address of an
// interface that is up and not loopback when the name resolves to loopback.
std::string ownAddress();
// Every IPv4 address a host name (or dotted address) resolves to, in the resolver's order; empty
// when it does not resolve.
std::vector<std::string> resolveHostAll(const std::string& name);
// The name a dotted address resolves back to ("" when it has none).
std::string reverseName(const std::string& address);
// This machine's name as the system knows it ("" when it has none).
std::string localHostName();
// The IPv4 addresses of the interfaces that are up, loopback left out, in the system's order.
std::vector<std::string> interfaceAddresses();
// The broadcast addresses of the IPv4 interfaces that are up and can broadcast, loopback left
// out, in the system's order, each once.
std::vector<std::string> interfaceBroadcastAddresses();

// ICMP echo through an unprivileged ICMP socket, which the system grants only to the groups of
// net.ipv4.ping_group_range (none by default). Nothing here waits: a reply is taken when it has come.
class IcmpEcho {
public:
    IcmpEcho() = default;
    ~IcmpEcho();
    IcmpEcho(const IcmpEcho&) = delete;
    IcmpEcho& operator=(const IcmpEcho&) = delete;

    // False, with the reason, when the system grants no such socket.
    bool open(std::string* error = nullptr);
    void close();
    bool isOpen() const { return fd_ >= 0; }
    // One echo request without data to a dotted address.
    bool send(const std::string& address, uint16_t sequence);
    // Takes one waiting echo reply: its sender and sequence number. False when none waits.
    bool takeReply(std::string& fromAddress, uint16_t& sequence);

private:
    int fd_ = -1;
};

}  // namespace platform
