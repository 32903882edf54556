#include "platform/socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <linux/errqueue.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

#include <atomic>
#include <chrono>
#include <thread>

namespace platform {

namespace {

std::atomic<uint64_t> nextStreamId{1};

std::string errnoText(int e) { return std::strerror(e); }

std::string dotted(const sockaddr_in& a) {
    char buf[INET_ADDRSTRLEN] = {};
    if (!inet_ntop(AF_INET, &a.sin_addr, buf, sizeof buf)) return std::string();
    return buf;
}

std::string localOf(int fd) {
    if (fd < 0) return std::string();
    sockaddr_in a{};
    socklen_t n = sizeof a;
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n) != 0) return std::string();
    return dotted(a);
}

std::string remoteOf(int fd) {
    if (fd < 0) return std::string();
    sockaddr_in a{};
    socklen_t n = sizeof a;
    if (getpeername(fd, reinterpret_cast<sockaddr*>(&a), &n) != 0) return std::string();
    return dotted(a);
}

uint16_t portOf(int fd) {
    if (fd < 0) return 0;
    sockaddr_in a{};
    socklen_t n = sizeof a;
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n) != 0) return 0;
    return ntohs(a.sin_port);
}

// An address to bind: "" means every interface.
bool bindAddressOf(const std::string& text, uint16_t port, sockaddr_in& a) {
    a = sockaddr_in{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    if (text.empty()) {
        a.sin_addr.s_addr = htonl(INADDR_ANY);
        return true;
    }
    return inet_pton(AF_INET, text.c_str(), &a.sin_addr) == 1;
}

void setError(std::string* out, const std::string& text) {
    if (out) *out = text;
}

// What a readable socket holds: bytes (1), the peer's close (0) or an error (-errno).
int peekState(int fd) {
    uint8_t b;
    ssize_t n = ::recv(fd, &b, 1, MSG_PEEK | MSG_DONTWAIT);
    if (n > 0) return 1;
    if (n == 0) return 0;
    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return 2;
    return -errno;
}

// The readiness of one descriptor without waiting.
short readiness(int fd, short wanted) {
    pollfd p{fd, wanted, 0};
    if (::poll(&p, 1, 0) <= 0) return 0;
    return p.revents;
}

int pendingError(int fd) {
    int e = 0;
    socklen_t n = sizeof e;
    if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &e, &n) != 0) return errno;
    return e;
}

// --- The real stream ------------------------------------------------------------------------------

class PosixStream : public TcpStream {
public:
    explicit PosixStream(int fd) : fd_(fd) {}
    ~PosixStream() override { closeNow(); }

    IoResult read(uint8_t* buffer, size_t max) override {
        IoResult r;
        if (fd_ < 0 || dropped_) {
            r.error = kSocketNotConnected;
            return r;
        }
        if (max == 0) {
            r.status = IoStatus::done;
            return r;
        }
        ssize_t n = ::recv(fd_, buffer, max, MSG_DONTWAIT);
        if (n > 0) {
            r.status = IoStatus::done;
            r.count = static_cast<size_t>(n);
        } else if (n == 0) {
            r.status = IoStatus::closed;
        } else if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) {
            r.status = IoStatus::wouldBlock;
        } else {
            r.error = socketError(errno);
        }
        return r;
    }

    IoResult write(const uint8_t* data, size_t size) override {
        IoResult r;
        if (fd_ < 0 || dropped_) {
            r.error = kSocketNotConnected;
            return r;
        }
        ssize_t n = ::send(fd_, data, size, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n >= 0) {
            r.status = IoStatus::done;
            r.count = static_cast<size_t>(n);
        } else if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) {
            r.status = IoStatus::wouldBlock;
        } else {
            r.error = socketError(errno);
        }
        return r;
    }

    std::string localAddress() const override { return localOf(fd_); }
    std::string remoteAddress() const override { return remoteOf(fd_); }

    void drop() override {
        if (fd_ >= 0 && !dropped_) ::shutdown(fd_, SHUT_RDWR);
        dropped_ = true;
    }
    bool isOpen() const override { return fd_ >= 0 && !dropped_; }

    int fd() const { return fd_; }
    bool dropped() const { return dropped_; }
    void closeNow() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
    bool dropped_ = false;
};

// What a connection's poll found: nothing, bytes to read, the peer's close, or an error.
enum class Found { nothing, bytes, closed, error };

Found examine(PosixStream& s, int32_t& error) {
    if (s.fd() < 0) return Found::nothing;
    if (s.dropped()) return Found::closed;
    const short ev = readiness(s.fd(), POLLIN);
    if (ev == 0) return Found::nothing;
    if (ev & POLLIN) {
        const int p = peekState(s.fd());
        if (p == 1) return Found::bytes;
        if (p == 0) return Found::closed;
        if (p == 2) return Found::nothing;
        error = socketError(-p);
        return Found::error;
    }
    const int e = pendingError(s.fd());
    if (e != 0) {
        error = socketError(e);
        return Found::error;
    }
    return (ev & (POLLHUP | POLLERR)) ? Found::closed : Found::nothing;
}

// --- The poller's list ----------------------------------------------------------------------------

class Pollable {
public:
    virtual ~Pollable() = default;
    virtual void poll() = 0;
    bool busy = false;  // its events are being raised (a nested poll leaves it alone)
};

std::vector<std::weak_ptr<Pollable>>& pollables() {
    static std::vector<std::weak_ptr<Pollable>> list;
    return list;
}

void enlist(const std::shared_ptr<Pollable>& p) {
    auto& list = pollables();
    for (auto& w : list)
        if (w.lock() == p) return;
    list.push_back(p);
}

}  // namespace

int32_t socketError(int e) {
    switch (e) {
        case ECONNREFUSED: return kSocketRefused;
        case ECONNABORTED: return kSocketAborted;
        case EPIPE: return kSocketAborted;
        case ECONNRESET: return kSocketReset;
        case ETIMEDOUT: return kSocketTimedOut;
        case EHOSTUNREACH: return kSocketHostUnreachable;
        case ENETUNREACH: return kSocketNetUnreachable;
        case ENETDOWN: return kSocketNetDown;
        case EADDRINUSE: return kSocketAddressInUse;
        case ENOTCONN: return kSocketNotConnected;
        default: return kSocketOther;
    }
}

TcpStream::TcpStream() : id_(nextStreamId++) {}

// --- Server ---------------------------------------------------------------------------------------

struct TcpServer::State : Pollable {
    int fd = -1;
    Events events;
    std::vector<std::shared_ptr<PosixStream>> connections;

    void closeAll() {
        for (auto& c : connections) c->closeNow();
        connections.clear();
        if (fd >= 0) ::close(fd);
        fd = -1;
    }

    void remove(const std::shared_ptr<PosixStream>& c) {
        for (size_t i = 0; i < connections.size(); ++i)
            if (connections[i] == c) {
                connections.erase(connections.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
    }

    void poll() override {
        if (fd < 0) return;
        // New clients.
        for (int i = 0; i < 16 && fd >= 0; ++i) {
            int c = ::accept4(fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (c < 0) break;
            int one = 1;
            setsockopt(c, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
            auto stream = std::make_shared<PosixStream>(c);
            connections.push_back(stream);
            if (events.clientConnected) {
                TcpStreamPtr p = stream;
                events.clientConnected(p);
            }
        }
        // What the connections hold. A handler may close the server; the list is a copy.
        const auto list = connections;
        for (const auto& c : list) {
            if (fd < 0) return;
            for (int pass = 0; pass < kReadEventsPerPass; ++pass) {
                int32_t error = 0;
                const Found f = examine(*c, error);
                if (f == Found::nothing) break;
                TcpStreamPtr p = c;
                if (f == Found::bytes) {
                    if (!events.clientRead) break;
                    events.clientRead(p);
                    if (fd < 0) return;
                    continue;
                }
                remove(c);
                c->closeNow();
                if (f == Found::closed) {
                    if (events.clientDisconnected) events.clientDisconnected(p);
                } else if (events.clientError) {
                    events.clientError(p, error);
                }
                break;
            }
        }
    }
};

TcpServer::TcpServer() : state_(std::make_shared<State>()) {}
TcpServer::~TcpServer() { close(); }

void TcpServer::setEvents(Events events) { state_->events = std::move(events); }

bool TcpServer::open(const std::string& bindAddress, uint16_t port, std::string* error) {
    close();
    sockaddr_in a{};
    if (!bindAddressOf(bindAddress, port, a)) {
        setError(error, "bad address " + bindAddress);
        return false;
    }
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        setError(error, errnoText(errno));
        return false;
    }
    int one = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd, 16) != 0) {
        setError(error, errnoText(errno));
        ::close(fd);
        return false;
    }
    state_->fd = fd;
    enlist(state_);
    return true;
}

void TcpServer::close() { state_->closeAll(); }
bool TcpServer::isOpen() const { return state_->fd >= 0; }
uint16_t TcpServer::port() const { return portOf(state_->fd); }

std::string TcpServer::localAddress() const {
    std::string a = localOf(state_->fd);
    return a.empty() || a == "0.0.0.0" ? ownAddress() : a;
}

std::vector<TcpStreamPtr> TcpServer::connections() const {
    std::vector<TcpStreamPtr> out;
    for (auto& c : state_->connections)
        if (c->isOpen()) out.push_back(c);
    return out;
}

// --- Client ---------------------------------------------------------------------------------------

struct TcpClient::State : Pollable {
    Events events;
    std::shared_ptr<PosixStream> stream;
    bool connecting = false;
    bool connected = false;
    bool ownPoll = false;    // polled by its own thread only
    int32_t earlyError = 0;  // a refusal connect() reported at once, raised by the next poll

    void closeNow() {
        if (stream) stream->closeNow();
        connecting = connected = false;
    }

    void poll() override {
        if (!stream || stream->fd() < 0) return;
        std::shared_ptr<PosixStream> s = stream;
        if (connecting) {
            int32_t error = earlyError;
            if (error == 0) {
                const short ev = readiness(s->fd(), POLLOUT);
                if (ev == 0) return;
                const int e = pendingError(s->fd());
                if (e != 0) error = socketError(e);
            }
            connecting = false;
            earlyError = 0;
            if (error != 0) {
                closeNow();
                if (events.error) events.error(error);
                return;
            }
            connected = true;
            if (events.connected) events.connected();
            if (stream != s) return;
        }
        for (int pass = 0; pass < kReadEventsPerPass; ++pass) {
            if (stream != s || s->fd() < 0) return;
            int32_t error = 0;
            const Found f = examine(*s, error);
            if (f == Found::nothing) return;
            if (f == Found::bytes) {
                if (!events.read) return;
                events.read();
                continue;
            }
            closeNow();
            if (f == Found::closed) {
                if (events.disconnected) events.disconnected();
            } else if (events.error) {
                events.error(error);
            }
            return;
        }
    }
};

TcpClient::TcpClient() : state_(std::make_shared<State>()) {}
TcpClient::~TcpClient() { close(); }

void TcpClient::setEvents(Events events) { state_->events = std::move(events); }

bool TcpClient::open(const std::string& host, uint16_t port, std::string* error) {
    close();
    std::string address;
    if (!resolveHost(host, address)) {
        setError(error, "unknown host " + host);
        return false;
    }
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    inet_pton(AF_INET, address.c_str(), &a.sin_addr);
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        setError(error, errnoText(errno));
        return false;
    }
    int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    state_->stream = std::make_shared<PosixStream>(fd);
    // A refusal found at once still arrives as the error event, as a late one would.
    state_->connecting = true;
    state_->connected = false;
    state_->earlyError = 0;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 && errno != EINPROGRESS &&
        errno != EINTR) {
        const int e = errno;
        if (e != ECONNREFUSED && e != ENETUNREACH && e != EHOSTUNREACH && e != ETIMEDOUT) {
            setError(error, errnoText(e));
            state_->closeNow();
            return false;
        }
        state_->earlyError = socketError(e);
    }
    if (!state_->ownPoll) enlist(state_);
    return true;
}

void TcpClient::setOwnPoll(bool own) { state_->ownPoll = own; }

void TcpClient::pollOwn(uint32_t waitMs) {
    State& st = *state_;
    if (!st.stream || st.stream->fd() < 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));
        return;
    }
    if (st.earlyError == 0) {
        pollfd p{st.stream->fd(), static_cast<short>(st.connecting ? POLLOUT : POLLIN), 0};
        ::poll(&p, 1, static_cast<int>(waitMs));
    }
    st.poll();
}

void TcpClient::close() { state_->closeNow(); }
bool TcpClient::isOpen() const { return state_->stream && state_->stream->fd() >= 0; }
bool TcpClient::isConnected() const { return state_->connected && isOpen(); }
TcpStreamPtr TcpClient::stream() const { return state_->stream; }
std::string TcpClient::localAddress() const { return state_->stream ? state_->stream->localAddress() : std::string(); }

// --- UDP ------------------------------------------------------------------------------------------

// The oldest failure the system queued for a UDP socket (0: none), taken off its queue.
int32_t takeQueuedError(int fd) {
    uint8_t data[512];
    uint8_t control[512];
    iovec io{data, sizeof data};
    msghdr m{};
    m.msg_iov = &io;
    m.msg_iovlen = 1;
    m.msg_control = control;
    m.msg_controllen = sizeof control;
    if (::recvmsg(fd, &m, MSG_ERRQUEUE | MSG_DONTWAIT) < 0) return 0;
    int number = 0;
    for (cmsghdr* c = CMSG_FIRSTHDR(&m); c; c = CMSG_NXTHDR(&m, c))
        if (c->cmsg_level == IPPROTO_IP && c->cmsg_type == IP_RECVERR) {
            sock_extended_err e{};
            std::memcpy(&e, CMSG_DATA(c), sizeof e);
            number = static_cast<int>(e.ee_errno);
        }
    return number != 0 ? socketError(number) : kSocketOther;
}

struct UdpSocket::State : Pollable {
    int fd = -1;
    std::function<void()> onRead;
    std::function<void(int32_t)> onError;

    void closeNow() {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }

    void poll() override {
        for (int pass = 0; pass < kReadEventsPerPass; ++pass) {
            if (fd < 0) return;
            const short ev = readiness(fd, POLLIN);
            if (ev & POLLERR) {
                // The pending error goes with the queue entry that reports it.
                pendingError(fd);
                const int32_t error = takeQueuedError(fd);
                if (error != 0) {
                    if (onError) onError(error);
                    continue;
                }
            }
            if (!(ev & POLLIN) || !onRead) return;
            onRead();
        }
    }
};

UdpSocket::UdpSocket() : state_(std::make_shared<State>()) {}
UdpSocket::~UdpSocket() { close(); }

void UdpSocket::setReadEvent(std::function<void()> onRead) { state_->onRead = std::move(onRead); }
void UdpSocket::setErrorEvent(std::function<void(int32_t)> onError) { state_->onError = std::move(onError); }

bool UdpSocket::open(const std::string& bindAddress, uint16_t port, bool broadcast, std::string* error) {
    close();
    sockaddr_in a{};
    if (!bindAddressOf(bindAddress, port, a)) {
        setError(error, "bad address " + bindAddress);
        return false;
    }
    int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        setError(error, errnoText(errno));
        return false;
    }
    int one = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    if (broadcast) setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &one, sizeof one);
    // Without it Linux keeps a refusal of a datagram to itself on a socket with no fixed peer.
    setsockopt(fd, IPPROTO_IP, IP_RECVERR, &one, sizeof one);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        setError(error, errnoText(errno));
        ::close(fd);
        return false;
    }
    state_->fd = fd;
    enlist(state_);
    return true;
}

void UdpSocket::close() { state_->closeNow(); }
bool UdpSocket::isOpen() const { return state_->fd >= 0; }
uint16_t UdpSocket::port() const { return portOf(state_->fd); }

bool UdpSocket::sendTo(const std::string& address, uint16_t port, const uint8_t* data, size_t size,
                       std::string* error) {
    if (state_->fd < 0) {
        setError(error, "socket not open");
        return false;
    }
    std::string resolved;
    if (!resolveHost(address, resolved)) {
        setError(error, "unknown host " + address);
        return false;
    }
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    inet_pton(AF_INET, resolved.c_str(), &a.sin_addr);
    ssize_t n = ::sendto(state_->fd, data, size, MSG_NOSIGNAL | MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&a),
                         sizeof a);
    if (n < 0 || static_cast<size_t>(n) != size) {
        setError(error, n < 0 ? errnoText(errno) : std::string("datagram cut"));
        return false;
    }
    return true;
}

bool UdpSocket::receive(std::vector<uint8_t>& data, std::string& fromAddress, uint16_t& fromPort) {
    if (state_->fd < 0) return false;
    uint8_t buf[65536];
    sockaddr_in a{};
    socklen_t n = sizeof a;
    ssize_t got = ::recvfrom(state_->fd, buf, sizeof buf, MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&a), &n);
    if (got < 0) return false;
    data.assign(buf, buf + got);
    fromAddress = dotted(a);
    fromPort = ntohs(a.sin_port);
    return true;
}

// --- Polling and names ----------------------------------------------------------------------------

void pollSockets() {
    // A copy: handlers open and close sockets.
    std::vector<std::shared_ptr<Pollable>> live;
    auto& list = pollables();
    for (size_t i = 0; i < list.size();) {
        if (auto p = list[i].lock()) {
            live.push_back(std::move(p));
            ++i;
        } else {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    for (auto& p : live) {
        if (p->busy) continue;
        p->busy = true;
        p->poll();
        p->busy = false;
    }
}

bool resolveHost(const std::string& name, std::string& address) {
    in_addr direct{};
    if (inet_pton(AF_INET, name.c_str(), &direct) == 1) {
        address = name;
        return true;
    }
    // Only a name a host can have goes to the resolver; typed text may hold anything.
    if (name.empty() || name.size() > 253) return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_')) return false;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(name.c_str(), nullptr, &hints, &found) != 0 || !found) return false;
    address = dotted(*reinterpret_cast<sockaddr_in*>(found->ai_addr));
    freeaddrinfo(found);
    return !address.empty();
}

std::string localHostName() {
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) != 0) return std::string();
    return name;
}

std::string ownAddress() {
    char host[256] = {};
    std::string address;
    if (gethostname(host, sizeof host - 1) == 0) resolveHost(host, address);
    if (!address.empty() && address.rfind("127.", 0) != 0) return address;
    // The name says loopback: the first interface that is up and reaches other machines.
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) == 0) {
        for (ifaddrs* i = list; i; i = i->ifa_next) {
            if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET) continue;
            if (!(i->ifa_flags & IFF_UP) || (i->ifa_flags & IFF_LOOPBACK)) continue;
            std::string a = dotted(*reinterpret_cast<sockaddr_in*>(i->ifa_addr));
            if (!a.empty()) {
                address = a;
                break;
            }
        }
        freeifaddrs(list);
    }
    return address.empty() ? std::string("127.0.0.1") : address;
}

std::vector<std::string> resolveHostAll(const std::string& name) {
    std::vector<std::string> out;
    in_addr direct{};
    if (inet_pton(AF_INET, name.c_str(), &direct) == 1) {
        out.push_back(name);
        return out;
    }
    if (name.empty() || name.size() > 253) return out;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_')) return out;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(name.c_str(), nullptr, &hints, &found) != 0) return out;
    for (addrinfo* i = found; i; i = i->ai_next) {
        const std::string a = dotted(*reinterpret_cast<sockaddr_in*>(i->ai_addr));
        bool known = a.empty();
        for (const auto& o : out) known = known || o == a;
        if (!known) out.push_back(a);
    }
    freeaddrinfo(found);
    return out;
}

std::string reverseName(const std::string& address) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    if (inet_pton(AF_INET, address.c_str(), &a.sin_addr) != 1) return std::string();
    char host[NI_MAXHOST] = {};
    if (getnameinfo(reinterpret_cast<sockaddr*>(&a), sizeof a, host, sizeof host, nullptr, 0, NI_NAMEREQD) != 0)
        return std::string();
    return host;
}

std::vector<std::string> interfaceAddresses() {
    std::vector<std::string> out;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return out;
    for (ifaddrs* i = list; i; i = i->ifa_next) {
        if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET) continue;
        if (!(i->ifa_flags & IFF_UP) || (i->ifa_flags & IFF_LOOPBACK)) continue;
        const std::string a = dotted(*reinterpret_cast<sockaddr_in*>(i->ifa_addr));
        if (!a.empty()) out.push_back(a);
    }
    freeifaddrs(list);
    return out;
}

std::vector<std::string> interfaceBroadcastAddresses() {
    std::vector<std::string> out;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return out;
    for (ifaddrs* i = list; i; i = i->ifa_next) {
        if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET) continue;
        if (!(i->ifa_flags & IFF_UP) || (i->ifa_flags & IFF_LOOPBACK) || !(i->ifa_flags & IFF_BROADCAST)) continue;
        if (!i->ifa_broadaddr || i->ifa_broadaddr->sa_family != AF_INET) continue;
        const std::string a = dotted(*reinterpret_cast<sockaddr_in*>(i->ifa_broadaddr));
        // An address set up without a broadcast address reports 0.0.0.0.
        if (!a.empty() && a != "0.0.0.0" && std::find(out.begin(), out.end(), a) == out.end()) out.push_back(a);
    }
    freeifaddrs(list);
    return out;
}

// --- ICMP echo ------------------------------------------------------------------------------------

IcmpEcho::~IcmpEcho() { close(); }

bool IcmpEcho::open(std::string* error) {
    close();
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (fd < 0) {
        setError(error, errnoText(errno));
        return false;
    }
    fd_ = fd;
    return true;
}

void IcmpEcho::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool IcmpEcho::send(const std::string& address, uint16_t sequence) {
    if (fd_ < 0) return false;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    if (inet_pton(AF_INET, address.c_str(), &a.sin_addr) != 1) return false;
    // The system fills in the identifier and the checksum of an ICMP datagram socket.
    uint8_t request[8] = {ICMP_ECHO, 0, 0, 0, 0, 0, static_cast<uint8_t>(sequence >> 8),
                          static_cast<uint8_t>(sequence & 0xFF)};
    return ::sendto(fd_, request, sizeof request, MSG_NOSIGNAL | MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&a),
                    sizeof a) == static_cast<ssize_t>(sizeof request);
}

bool IcmpEcho::takeReply(std::string& fromAddress, uint16_t& sequence) {
    if (fd_ < 0) return false;
    for (int tries = 0; tries < 64; ++tries) {
        uint8_t reply[128];
        sockaddr_in a{};
        socklen_t n = sizeof a;
        const ssize_t got =
            ::recvfrom(fd_, reply, sizeof reply, MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&a), &n);
        if (got < 0) {
            // A failure queued for the socket (an unreachable host) is taken with the next read.
            if (errno == EAGAIN || errno == EWOULDBLOCK) return false;
            continue;
        }
        if (got < 8 || reply[0] != ICMP_ECHOREPLY) continue;
        fromAddress = dotted(a);
        sequence = static_cast<uint16_t>(reply[6] << 8 | reply[7]);
        return true;
    }
    return false;
}

}  // namespace platform
