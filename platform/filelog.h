// Files the program leaves behind: the temporary files of a write that never finished.
#pragma once
#include <cstdint>
#include <string>

namespace files {

// When the file was last changed, in nanoseconds since 1970; -1 when it cannot be read.
int64_t modifiedNs(const std::string& path);

// True for the names this program gives a file while it is being written: the final name with
// ".tmp" and a number, or ".tmp" and process number "_" counter.
bool isOwnTempName(const std::string& name);
// Removes the temporary files of our naming in folder last changed before cutoffNs (see
// modifiedNs): what a copy killed in the middle of a save left behind. Answers how many went.
int sweepStaleTemps(const std::string& folder, int64_t cutoffNs);

}  // namespace files
