// What the harnesses share: the fuzz input as bytes or text, a scratch folder of their own, the
// program's data folder with single files replaced, and a check that an input's work stays in
// proportion to its size.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzzsupport {

inline std::vector<uint8_t> bytes(const uint8_t* data, size_t size) { return std::vector<uint8_t>(data, data + size); }
inline std::string text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}
// The input cut at its first `parts` - 1 zero bytes (missing parts are empty).
std::vector<std::string> split(const uint8_t* data, size_t size, size_t parts);

// A folder of this process below the temporary folder, made on first use and removed at exit;
// the user folders (XDG_CONFIG_HOME, XDG_DATA_HOME) are moved into it then.
const std::string& scratch();
// Writes the bytes to a path (below the scratch folder when relative) and answers the path.
std::string writeScratch(const std::string& name, const uint8_t* data, size_t size);
std::string writeScratch(const std::string& name, const std::string& text);

// The folder holding the program's data/ (fuzz/run passes it as ZZ_FUZZ_DATA; default: the
// current folder).
std::string dataRoot();
// A folder holding a data/ whose files are links to those of dataRoot(), made once: a harness
// writes the file it reads over a link (writeScratch removes the link first).
const std::string& mirroredData();
// A file of the real data/ (path below it), empty when missing.
std::vector<uint8_t> dataFile(const std::string& path);

// A seed of the harness's own making, written into the corpus folder that fuzz/run names in
// ZZ_FUZZ_SEEDS (nothing without it); called from LLVMFuzzerInitialize, before the corpus is read.
void addSeed(const std::string& name, const std::vector<uint8_t>& bytes);
void addSeed(const std::string& name, const std::string& text);

// Stops the run (a crash libFuzzer keeps) when work grew faster than the input: `work` units for
// an input of `size` bytes may be at most `perByte` x size + `slack`.
void expectLinear(const char* what, uint64_t work, size_t size, uint64_t perByte, uint64_t slack);

// Message boxes answer at once and the error log goes nowhere: a harness never waits.
void quietServices();

}  // namespace fuzzsupport
