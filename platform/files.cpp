#include "platform/files.h"
#include "platform/filelog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/cp1252.h"

namespace files {

namespace fs = std::filesystem;

namespace {

FaultHook faultHook;
std::atomic<uint32_t> tempCounter{0};
thread_local Failure lastFailure_ = Failure::none;

Failure failureOf(int code) {
    switch (code) {
        case ENOENT:
        case ENOTDIR:
            return Failure::missing;
        case EACCES:
        case EPERM:
        case EROFS:
            return Failure::denied;
        case ENOSPC:
        case EDQUOT:
            return Failure::full;
        default:
            return Failure::other;
    }
}

fs::path native(const std::string& path) { return fs::path(cp1252::toUtf8(path)); }

void setError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

std::string errnoText(const std::string& what, const std::string& path) {
    lastFailure_ = failureOf(errno);
    return what + " " + path + ": " + cp1252::fromUtf8(std::strerror(errno));
}

bool injected(const char* stage, const std::string& path) {
    if (!faultHook || !faultHook(stage, path)) return false;
    lastFailure_ = Failure::other;
    return true;
}

// Writes all of data to fd, going on after a signal; false with errno set on a failure.
bool writeAll(int fd, const char* data, size_t size) {
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

int64_t modifiedNsOf(const struct stat& st) {
    return static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

}  // namespace

void setFaultHook(FaultHook hook) { faultHook = std::move(hook); }

Failure lastFailure() { return lastFailure_; }

bool readFile(const std::string& path, Bytes& out, std::string* error) {
    lastFailure_ = Failure::none;
    int fd = ::open(native(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        setError(error, errnoText("cannot open", path));
        return false;
    }
    // Read straight into room for the size the file has now: a picture of a megabyte is not
    // copied chunk by chunk into a growing buffer. A file that grows meanwhile is read on to its end.
    Bytes data;
    struct stat st{};
    const size_t expected = ::fstat(fd, &st) == 0 && st.st_size > 0 ? static_cast<size_t>(st.st_size) : 0;
    data.resize(expected + 1);
    size_t got = 0;
    for (;;) {
        if (got == data.size()) data.resize(data.size() + 65536);
        ssize_t n = ::read(fd, data.data() + got, data.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            setError(error, errnoText("cannot read", path));
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    data.resize(got);
    ::close(fd);
    out.swap(data);
    return true;
}

bool readText(const std::string& path, std::string& out, std::string* error) {
    Bytes data;
    if (!readFile(path, data, error)) return false;
    out.assign(data.begin(), data.end());
    return true;
}

bool writeTemp(const std::string& path, const Bytes& data, std::string& tempPath, std::string* error, Sync sync) {
    lastFailure_ = Failure::none;
    tempPath = path + ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(tempCounter++);
    if (injected("temp", path)) {
        setError(error, "cannot write " + path + ": injected fault");
        return false;
    }
    int fd = ::open(native(tempPath).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        setError(error, errnoText("cannot create", tempPath));
        return false;
    }
    if (!writeAll(fd, reinterpret_cast<const char*>(data.data()), data.size())) {
        setError(error, errnoText("cannot write", tempPath));
        ::close(fd);
        ::unlink(native(tempPath).c_str());
        return false;
    }
    if ((sync == Sync::toDisk && ::fsync(fd) != 0) || ::close(fd) != 0) {
        setError(error, errnoText("cannot finish", tempPath));
        ::unlink(native(tempPath).c_str());
        return false;
    }
    return true;
}

bool commitTemp(const std::string& tempPath, const std::string& path, std::string* error) {
    lastFailure_ = Failure::none;
    if (injected("rename", path)) {
        setError(error, "cannot replace " + path + ": injected fault");
        return false;
    }
    if (::rename(native(tempPath).c_str(), native(path).c_str()) != 0) {
        setError(error, errnoText("cannot replace", path));
        return false;
    }
    return true;
}

void discardTemp(const std::string& tempPath) { ::unlink(native(tempPath).c_str()); }

bool writeFileAtomic(const std::string& path, const Bytes& data, std::string* error, Sync sync) {
    std::string temp;
    if (!writeTemp(path, data, temp, error, sync)) return false;
    if (!commitTemp(temp, path, error)) {
        discardTemp(temp);
        return false;
    }
    return true;
}

bool writeTextAtomic(const std::string& path, const std::string& text, std::string* error) {
    return writeFileAtomic(path, Bytes(text.begin(), text.end()), error);
}

bool exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(native(path), ec);
}

bool isDirectory(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(native(path), ec);
}

bool makeDirs(const std::string& path, std::string* error) {
    lastFailure_ = Failure::none;
    std::error_code ec;
    fs::create_directories(native(path), ec);
    const std::error_code made = ec;
    if (fs::is_directory(native(path), ec)) return true;
    lastFailure_ = made ? failureOf(made.value()) : Failure::other;
    setError(error, "cannot create folder " + path);
    return false;
}

bool removeFile(const std::string& path) {
    std::error_code ec;
    return fs::remove(native(path), ec);
}

bool copyFile(const std::string& from, const std::string& to, std::string* error) {
    Bytes data;
    if (!readFile(from, data, error)) return false;
    return writeFileAtomic(to, data, error);
}

std::vector<std::string> listDir(const std::string& path) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(native(path), ec), end; !ec && it != end; it.increment(ec))
        names.push_back(cp1252::fromUtf8(it->path().filename().string()));
    std::sort(names.begin(), names.end());
    return names;
}

int64_t fileSize(const std::string& path) {
    std::error_code ec;
    auto size = fs::file_size(native(path), ec);
    return ec ? -1 : static_cast<int64_t>(size);
}

int64_t modifiedNs(const std::string& path) {
    struct stat st{};
    if (::stat(native(path).c_str(), &st) != 0) return -1;
    return modifiedNsOf(st);
}

bool appendBounded(const std::string& path, const std::string& text, int64_t maxBytes, std::string* error) {
    lastFailure_ = Failure::none;
    int fd = ::open(native(path).c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        setError(error, errnoText("cannot open", path));
        return false;
    }
    if (!writeAll(fd, text.data(), text.size())) {
        setError(error, errnoText("cannot write", path));
        ::close(fd);
        return false;
    }
    struct stat st{};
    const bool sized = ::fstat(fd, &st) == 0;
    ::close(fd);
    if (!sized || st.st_size <= maxBytes) return true;
    // Past the bound: keep the newest whole lines. Cutting to three quarters leaves room for
    // many more lines before the next cut.
    Bytes all;
    if (!readFile(path, all, error)) return false;
    const size_t keep = static_cast<size_t>(std::max<int64_t>(maxBytes / 4 * 3, 1));
    if (all.size() <= keep) return true;
    size_t from = all.size() - keep;
    auto nl = std::find(all.begin() + static_cast<std::ptrdiff_t>(from), all.end(), '\n');
    // A newest line longer than the kept part loses its start rather than all of it.
    if (nl != all.end() && nl + 1 != all.end()) from = static_cast<size_t>(nl - all.begin()) + 1;
    return writeFileAtomic(path, Bytes(all.begin() + static_cast<std::ptrdiff_t>(from), all.end()), error);
}

bool isOwnTempName(const std::string& name) {
    const size_t at = name.rfind(".tmp");
    if (at == std::string::npos || at == 0) return false;
    size_t i = at + 4;
    auto digits = [&name, &i] {
        const size_t start = i;
        while (i < name.size() && name[i] >= '0' && name[i] <= '9') ++i;
        return i > start;
    };
    if (!digits()) return false;
    if (i == name.size()) return true;
    if (name[i] != '_') return false;
    ++i;
    return digits() && i == name.size();
}

int sweepStaleTemps(const std::string& folder, int64_t cutoffNs) {
    int removed = 0;
    for (const std::string& name : listDir(folder)) {
        if (!isOwnTempName(name)) continue;
        const std::string path = folder + "/" + name;
        struct stat st{};
        // Only plain files: a folder or link that happens to carry such a name is not ours.
        if (::lstat(native(path).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (modifiedNsOf(st) >= cutoffNs) continue;
        if (::unlink(native(path).c_str()) == 0) ++removed;
    }
    return removed;
}

}  // namespace files
