// The file names of a saved game. A name the user typed (the save and load screens, the
// autosave) is a plain name inside the save folder: its folder parts are dropped, and an empty
// name, one of blanks alone, "." or ".." is refused. A path the program gives itself (a tutorial snapshot in the
// data folder) is taken as it stands.
#pragma once
#include <string>

namespace savename {

enum class Source { typed, program };

// The record and its two companions for a base path and a game code ("zib").
struct Files {
    std::string record;  // base + "." + code
    std::string dialog;  // base + "._" + code, the info panel's dialog record
    std::string cardAI;  // base + ".x" + code, the card-AI object's state
};

// The typed name without folder parts; false with the reason when nothing usable is left.
bool cleanTypedName(const std::string& typed, std::string& name, std::string* error);
// The base path: a typed name goes into the save folder when that folder exists (otherwise it
// stays a bare name); a program path is kept. False when a typed name is refused.
bool basePath(const std::string& name, Source source, std::string& base, std::string* error);
// The three names; the code is cut to its first three characters.
Files files(const std::string& base, const std::string& code);

}  // namespace savename
