// The read-only registry of the program, kept in a key file.
//
// The file is CP1252 text in the layout of an exported registry: a line "[key]" opens a key (the
// hive first, e.g. "[HKEY_LOCAL_MACHINE\SOFTWARE\derudud\kartenspiele\161]"), and the lines
// "name=value" below it are its string values. Keys and names compare without regard to case;
// blank lines and lines starting with ";" are skipped; a value may be written in double quotes.
// A missing file means no keys and no values.
#pragma once
#include <cstdint>
#include <string>

namespace platform {

enum class RegistryLookup { NoKey, NoValue, Found, TooLarge };

// A key file holds a few lines. One larger than this is not a key file (random bytes, a wrong
// file copied over it) and is not read at all: the program looks values up often, and reading
// megabytes each time would stall it.
constexpr int64_t kMaxKeyFileBytes = 1 << 20;

// Looks a value up in the key file at `path`; TooLarge, and no value, for a file past
// kMaxKeyFileBytes.
RegistryLookup registryRead(const std::string& path, const std::string& key, const std::string& name,
                            std::string& value);

}  // namespace platform
