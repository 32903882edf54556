// Files the program keeps adding to or leaves behind: the error log that is appended to and
// kept bounded, and the temporary files of a write that never finished.
#pragma once
#include <cstdint>
#include <string>

namespace files {

// The error log keeps about this much of its newest lines: enough for many sessions' reports.
constexpr int64_t kLogBytes = 256 * 1024;

// When the file was last changed, in nanoseconds since 1970; -1 when it cannot be read.
int64_t modifiedNs(const std::string& path);

// Appends text to the end of a log file (made when missing) without rewriting what is there.
// Once the file grows past maxBytes it is cut down to its newest whole lines, about three
// quarters of maxBytes, so a log never grows for ever and is not rewritten at every line.
bool appendBounded(const std::string& path, const std::string& text, int64_t maxBytes,
                   std::string* error = nullptr);

// True for the names this program gives a file while it is being written: the final name with
// ".tmp" and a number, or ".tmp" and process number "_" counter.
bool isOwnTempName(const std::string& name);
// Removes the temporary files of our naming in folder last changed before cutoffNs (see
// modifiedNs): what a copy killed in the middle of a save left behind. Answers how many went.
int sweepStaleTemps(const std::string& folder, int64_t cutoffNs);

}  // namespace files
