#include "controller/save/savename.h"

#include "core/table/tableview.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace savename {

bool cleanTypedName(const std::string& typed, std::string& name, std::string* error) {
    // Both separators count: a name from another system must not climb out of the folder.
    const size_t cut = typed.find_last_of("/\\");
    std::string n = cut == std::string::npos ? typed : typed.substr(cut + 1);
    // A name of blanks alone would be a file that shows as an empty entry.
    if (n.find_first_not_of(' ') == std::string::npos || n == "." || n == "..") {
        if (error) *error = "\"" + typed + "\" is no name for a saved game";
        return false;
    }
    name = n;
    return true;
}

bool basePath(const std::string& name, Source source, std::string& base, std::string* error) {
    if (source == Source::program) {
        base = name;
        return true;
    }
    std::string n;
    if (!cleanTypedName(name, n, error)) return false;
    const std::string folder = tableview::getSaveFolder();
    base = files::isDirectory(folder) ? paths::join(folder, n) : n;
    return true;
}

Files files(const std::string& base, const std::string& code) {
    const std::string c = code.substr(0, 3);
    return Files{base + "." + c, base + "._" + c, base + ".x" + c};
}

}  // namespace savename
