// The name list of the player-name proposal as the program reads it.
#pragma once
#include <string>

namespace namelist {

// "NAME#" for every name of the UTF-8 source (one a line; blank lines and "//" lines left out),
// in Windows-1252. False, with *error naming the line, for a name that holds "#"
// or a character without a Windows-1252 form, or that comes twice.
bool build(const std::string& utf8, std::string& out, std::string* error);

}  // namespace namelist
