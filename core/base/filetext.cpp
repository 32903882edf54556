#include "core/base/filetext.h"

#include "core/base/errlog.h"
#include "core/base/textseam.h"

namespace filetext {

std::string say(const std::string& german, const std::string& english) {
    return textseam::isEnglish() ? english : german;
}

std::string nameOf(const std::string& path) {
    const size_t cut = path.find_last_of("\\/");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::string quoted(const std::string& path) {
    return "\"" + nameOf(path) + "\"";
}

std::string reason(files::Failure why, bool writing) {
    switch (why) {
        case files::Failure::missing:
            return writing ? say("Der Ordner dafür fehlt.", "Its folder is missing.")
                           : say("Die Datei fehlt.", "The file is missing.");
        case files::Failure::denied:
            return say("Der Zugriff wurde verweigert.", "Access was denied.");
        case files::Failure::full:
            return say("Der Datenträger ist voll.", "The disk is full.");
        case files::Failure::none:
        case files::Failure::other:
            break;
    }
    return writing ? say("Die Datei kann nicht geschrieben werden.", "The file cannot be written.")
                   : say("Die Datei kann nicht gelesen werden.", "The file cannot be read.");
}

std::string damaged() {
    return say("Die Datei ist beschädigt.", "The file is damaged.");
}

std::string reinstall() {
    return say("Eine neue Installation der Programmdaten stellt sie wieder her.",
               "Reinstalling the program's data restores it.");
}

void log(const std::string& message, const std::string& path, const std::string& detail) {
    std::string line = message + " [" + path;
    if (!detail.empty()) line += ": " + detail;
    errlog::line(line + "]");
}

}  // namespace filetext
