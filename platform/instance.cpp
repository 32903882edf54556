#include "platform/instance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "platform/clock.h"
#include "platform/cp1252.h"

namespace platform {

namespace {

int lockFd = -1;
int listenFd = -1;

// The socket is named after the lock file and the user, so a second settings folder (a test's)
// or another user's copy never answers for this one.
std::string socketName(const std::string& lockPath) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (unsigned char c : lockPath) {
        h ^= c;
        h *= 1099511628211ull;
    }
    char name[64];
    std::snprintf(name, sizeof name, "zibzib-instance-%u-%016llx", static_cast<unsigned>(getuid()),
                  static_cast<unsigned long long>(h));
    return name;
}

// An abstract-namespace address: a leading zero byte, then the name (no file on disk).
socklen_t makeAddress(const std::string& name, sockaddr_un& addr) {
    std::memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    size_t n = name.size() < sizeof addr.sun_path - 1 ? name.size() : sizeof addr.sun_path - 1;
    std::memcpy(addr.sun_path + 1, name.data(), n);
    return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + n);
}

std::string errnoText(const char* what) {
    return std::string(what) + ": " + cp1252::fromUtf8(std::strerror(errno));
}

void setError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

void openListener(const std::string& lockPath) {
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return;
    sockaddr_un addr;
    socklen_t len = makeAddress(socketName(lockPath), addr);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), len) != 0 || ::listen(fd, 8) != 0) {
        ::close(fd);
        return;
    }
    listenFd = fd;
}

}  // namespace

InstanceClaim claimInstance(const std::string& lockPath, std::string* error) {
    if (lockFd >= 0) return InstanceClaim::First;
    // Close-on-exec: a program this one starts (a web browser) must not inherit the lock.
    int fd = ::open(cp1252::toUtf8(lockPath).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        setError(error, errnoText(("cannot open " + lockPath).c_str()));
        return InstanceClaim::Failed;
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        bool taken = errno == EWOULDBLOCK;
        if (!taken) setError(error, errnoText(("cannot lock " + lockPath).c_str()));
        ::close(fd);
        return taken ? InstanceClaim::Another : InstanceClaim::Failed;
    }
    lockFd = fd;
    // The lock's time says when this copy began: a temporary file older than that was left by an
    // earlier copy, since only the holder of the lock writes there.
    ::futimens(fd, nullptr);
    // Without the socket the program still runs alone; later starts just cannot raise it.
    openListener(lockPath);
    if (listenFd < 0) setError(error, errnoText("cannot open the instance socket"));
    return InstanceClaim::First;
}

bool requestRaise(const std::string& lockPath, uint32_t waitMs) {
    sockaddr_un addr;
    socklen_t len = makeAddress(socketName(lockPath), addr);
    uint32_t waited = 0;
    for (;;) {
        int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) return false;
        if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), len) == 0) {
            // The connection itself is the request; the word only makes it readable in a trace.
            const char word[] = "raise\n";
            ssize_t ignored = ::send(fd, word, sizeof word - 1, MSG_NOSIGNAL);
            (void)ignored;
            // The holder answers from its frame routine; one that runs no more frames (it is
            // ending) leaves the request unanswered.
            bool answered = false;
            const uint32_t start = ticks();
            for (;;) {
                const uint32_t spent = ticks() - start;
                if (spent >= waitMs) break;
                pollfd p = {fd, POLLIN, 0};
                const int ready = ::poll(&p, 1, static_cast<int>(waitMs - spent));
                if (ready < 0 && errno == EINTR) continue;
                if (ready > 0) {
                    char reply = 0;
                    answered = ::recv(fd, &reply, 1, 0) == 1;
                }
                break;
            }
            ::close(fd);
            return answered;
        }
        ::close(fd);
        if (waited >= waitMs) return false;
        sleepMs(50);
        waited += 50;
    }
}

bool takeRaiseRequest() {
    if (listenFd < 0) return false;
    bool raised = false;
    for (;;) {
        int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) break;
        ucred cred;
        socklen_t credLen = sizeof cred;
        if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &credLen) == 0 && cred.uid == getuid()) {
            raised = true;
            // The answer tells the later start that this copy is alive and comes to the front.
            const char word[] = "ok\n";
            ssize_t ignored = ::send(fd, word, sizeof word - 1, MSG_NOSIGNAL | MSG_DONTWAIT);
            (void)ignored;
        }
        ::close(fd);
    }
    return raised;
}

void releaseInstance() {
    if (listenFd >= 0) ::close(listenFd);
    if (lockFd >= 0) ::close(lockFd);
    listenFd = -1;
    lockFd = -1;
}

std::string withoutDeletedMark(const std::string& target) {
    static const std::string mark = " (deleted)";
    if (target.size() > mark.size() && target.compare(target.size() - mark.size(), mark.size(), mark) == 0)
        return target.substr(0, target.size() - mark.size());
    return target;
}

std::string programPath() {
    char buf[4096];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return "zibzib";
    return cp1252::fromUtf8(withoutDeletedMark(std::string(buf, static_cast<size_t>(n))));
}

}  // namespace platform
