// The sources of one localisation file: the single file tools/loctext/texts/<name> first, then
// every tools/loctext/texts/<stem>/*.txt in name order, one per share of the work, so several
// people can add texts without editing the same file.
//
// In the folders' "c_dialogs" files the first field names the dialog by its variable
// ("di_anzeige", "dia_regeln[gtSkat]", "dia_regeln[1]") or by its number; empty keeps the dialog
// of the line before, which may not reach back into another file. The names become numbers
// through the resolver.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace loctext {

// Answers the number of a named dialog; false (with *why) when the name means no built dialog.
using DialogResolver = std::function<bool(const std::string& name, int32_t& number, std::string* why)>;

// The text of every source, in reading order.
struct Source {
    std::string path;
    std::string text;
};

// The file names of the folder sources of `name` ("c_dialogs.txt" -> texts/c_dialogs/*.txt),
// sorted; empty when there is no such folder.
std::vector<std::string> folderSources(const std::string& root, const std::string& name);

// Joins the sources of `name` into one UTF-8 source as the single file would hold it: dialog names
// turned into numbers, and the patterns of "fragments.txt" ("*" keys) moved ahead of every other
// record, since the program looks for them only among the first records. False, with *error
// naming the file and line, for a dialog name that does not resolve or a folder file whose first
// record leaves its dialog empty.
bool joinSources(const std::string& name, const std::vector<Source>& sources, const DialogResolver& resolve,
                 std::string& out, std::string* error);

// Reads the sources of `name` below `root` and joins them.
bool readSources(const std::string& root, const std::string& name, const DialogResolver& resolve,
                 std::string& out, std::string* error);

}  // namespace loctext
