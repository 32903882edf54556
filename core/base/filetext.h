// What the player reads when a file of ours cannot be read or written: in the program's language,
// a sentence for what failed and a sentence for why, and no folder beyond the file's own name. The
// error log gets the same words with the whole path, for whoever looks into it later.
#pragma once
#include <string>

#include "platform/files.h"

namespace filetext {

// The German or the English text, by the program's language.
std::string say(const std::string& german, const std::string& english);
// The file's own name, without its folders (a program name with backslashes as well as a path).
std::string nameOf(const std::string& path);
// The name in quotes, as the messages show it.
std::string quoted(const std::string& path);
// Why a files:: call failed, as one sentence; `writing` chooses the words for a failure without a
// known cause.
std::string reason(files::Failure why, bool writing);
// The sentence for a file that could be read but whose content is not what it must be.
std::string damaged();
// The sentence that tells how a file of the installation comes back.
std::string reinstall();
// One line into the error log: the message as the player reads it, then the whole path and the
// system's own words.
void log(const std::string& message, const std::string& path, const std::string& detail = std::string());

}  // namespace filetext
