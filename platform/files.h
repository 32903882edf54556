// Files on disk. Paths are program text (CP1252) and are converted to UTF-8 here.
// Every file the program writes goes to a temporary name in the same folder first and is
// renamed over the old one only when complete, so a failed write never destroys it.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace files {

using Bytes = std::vector<uint8_t>;

// Reads a whole file. On failure returns false and says why in *error (if given).
bool readFile(const std::string& path, Bytes& out, std::string* error = nullptr);
bool readText(const std::string& path, std::string& out, std::string* error = nullptr);

// Whether a written file is forced onto the disk before it takes its name: kept files are; a
// scratch file that is read back at once and removed need not wait for the disk.
enum class Sync { toDisk, none };

// Writes a whole file through a temporary name and a rename.
bool writeFileAtomic(const std::string& path, const Bytes& data, std::string* error = nullptr,
                     Sync sync = Sync::toDisk);
bool writeTextAtomic(const std::string& path, const std::string& text, std::string* error = nullptr);

// The two halves of writeFileAtomic, for a set of files that must all land or none:
// write every file to its temporary name first, then rename them one by one.
bool writeTemp(const std::string& path, const Bytes& data, std::string& tempPath,
               std::string* error = nullptr, Sync sync = Sync::toDisk);
bool commitTemp(const std::string& tempPath, const std::string& path, std::string* error = nullptr);
void discardTemp(const std::string& tempPath);

bool exists(const std::string& path);
bool isDirectory(const std::string& path);
bool makeDirs(const std::string& path, std::string* error = nullptr);
bool removeFile(const std::string& path);
bool copyFile(const std::string& from, const std::string& to, std::string* error = nullptr);
// Names (not paths) of the entries of a folder, sorted; empty when it cannot be read.
std::vector<std::string> listDir(const std::string& path);
// Size in bytes, or -1.
int64_t fileSize(const std::string& path);

// Why the last read, write, copy or folder call of this thread failed (none when it succeeded),
// so that a message can say it in the player's words.
enum class Failure { none, missing, denied, full, other };
Failure lastFailure();

// Test seam: called before each write stage ("temp" for writing a temporary file,
// "rename" before a rename) with the final path; answering true makes that stage fail.
using FaultHook = std::function<bool(const std::string& stage, const std::string& path)>;
void setFaultHook(FaultHook hook);

}  // namespace files
