// The localisation files "fragments.txt", "messages.txt" and "c_dialogs.txt": CP1252 text, one
// record a line, fields separated by "#".
//
// A field ends at "#", a line break (CR LF, CR or LF) or the end of the file. A record is a fixed
// number of fields:
//   fragments.txt  key # number # German text # second-language text
//   messages.txt   kind word # id # German title # German text # second title # second text
//   c_dialogs.txt  dialog number # German caption (or "_" + list entry) # translation
// Line breaks where a record would begin are skipped, so a line break after the last record (or a
// blank line) starts no record. A record cut short by the end of the file is dropped, one whose
// number field is not a decimal number is skipped; both are counted as problems.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace locfiles {

constexpr int kFragmentFields = 4;
constexpr int kMessageFields = 6;
constexpr int kDialogFields = 3;
constexpr int kMessageSlots = 46;
// The fragment file has no count of its own: the table's size is the program's choice, with room
// beyond the texts it ships.
constexpr int kFragmentSlots = 1001;
constexpr int kPatternSlots = 41;  // fragments whose key begins with "*" count only here

using Record = std::vector<std::string>;

struct Parsed {
    std::vector<Record> records;
    std::vector<std::string> problems;  // one line per dropped or skipped record
    // The characters the reader looked at, line counting included: a small multiple of the
    // text's length whatever the text holds (its test and the fuzz harness hold it to that).
    uint64_t charactersVisited = 0;
};

// Splits a file into records of `fieldCount` fields. `numberField` (or -1) is checked to be empty
// or a decimal number; a record failing it is skipped.
Parsed parse(const std::string& text, int fieldCount, int numberField);

// A number field: empty (or only line breaks) reads -1; false when it is not a decimal number.
bool readNumber(const std::string& field, int32_t& out);

// The message-box kind of a kind word: "mb_ok" 0, "mb_okeula" 2, "mb_yesno" 4, anything else 0.
int32_t messageKind(const std::string& word);

// Everything a shipped file must satisfy beyond parsing: record counts within the tables,
// patterns ("*" keys) among the first 41 fragments, field lengths within their slots (keys and
// titles 32, fragment texts 128, message texts 255), unique keys and ids, known kind words.
// `name` is the file name ("fragments.txt", "messages.txt" or "c_dialogs.txt").
std::vector<std::string> validate(const std::string& name, const std::string& text);

// The data file of a source file (tools/loctext/texts): UTF-8 lines become CP1252 lines ending in
// CR LF; blank lines and lines beginning with "//" are left out. False (with *error naming the
// line) when a character has no CP1252 byte.
bool sourceToData(const std::string& utf8, std::string& out, std::string* error);

}  // namespace locfiles
