// The read-only registry of the program, kept in a key file.
//
// The file is CP1252 text in the layout of an exported registry: a line "[key]" opens a key (the
// hive first, e.g. "[HKEY_LOCAL_MACHINE\SOFTWARE\derudud\kartenspiele\161]"), and the lines
// "name=value" below it are its string values. Keys and names compare without regard to case;
// blank lines and lines starting with ";" are skipped; a value may be written in double quotes.
// A missing file means no keys and no values.
#pragma once
#include <string>

namespace platform {

enum class RegistryLookup { NoKey, NoValue, Found };

// Looks a value up in the key file at `path`.
RegistryLookup registryRead(const std::string& path, const std::string& key, const std::string& name,
                            std::string& value);

}  // namespace platform
