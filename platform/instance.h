// One running copy of the program per user: the platform half of the single-instance guard.
//
// The first process takes an exclusive lock on a file in the settings folder and listens on a
// local socket named after that file. A later start finds the lock taken, connects to the socket
// to ask the first process to bring its window to the front, and ends. The kernel drops the lock
// when its holder dies, so a crash never leaves a stale lock; the socket lives in the abstract
// namespace and vanishes with its process as well.
#pragma once
#include <cstdint>
#include <string>

namespace platform {

enum class InstanceClaim {
    First,    // this process holds the lock; raise requests reach it through takeRaiseRequest
    Another,  // another live process holds the lock
    Failed,   // the lock file could not be opened or locked for another reason
};

// Takes the lock at lockPath for the life of the process (or until releaseInstance).
// Claiming again while this process holds a lock answers First.
InstanceClaim claimInstance(const std::string& lockPath, std::string* error = nullptr);
// Asks the holder of lockPath to raise its window; retries for up to waitMs while the holder is
// still setting up its socket, and waits as long for its answer. False when no holder could be
// reached or it did not answer (a copy that is ending runs no frames to take the request).
bool requestRaise(const std::string& lockPath, uint32_t waitMs);
// The first process, once per frame: true when at least one raise request came in since the
// last call. Requests from other users are ignored.
bool takeRaiseRequest();
// Drops the lock and closes the socket.
void releaseInstance();

// The path of the running executable (the program's first command-line item); "zibzib" when
// the system cannot tell. The path it was started from, even after an update replaced the file.
std::string programPath();
// A /proc link's target without the " (deleted)" the kernel appends to it once the file was
// removed or replaced (the program updated while it runs): the path as it was.
std::string withoutDeletedMark(const std::string& target);

}  // namespace platform
