// Help topics written by us, turned into the files the help container reads.
//
// Source (UTF-8, one topic a file): lines starting "//" are comments; the first other line is
// "= " and the topic's title; a chapter starts with a line "@" + its level marks ("!!" chapter,
// "!" section, none an entry) + its number + " " + its title, and its text is every line up to
// the next "@" line (trailing empty lines left out). "@insert <topic>" puts the chapters of
// another topic of the same language at that place (that topic may not insert in turn).
//
// Topic file (Windows-1252): the title, then per chapter "#" + marks and number + "#" + title +
// "#" + its text lines, each ended by a line feed; no "#" after the last text. So every chapter
// text ends with a line break before the next "#", and the hint panel's extra text, which goes in
// front of the last two characters, lands before that line break.
#pragma once
#include <functional>
#include <string>

namespace topicsource {

// The source text of another topic by name, for "@insert"; false when there is none.
using Lookup = std::function<bool(const std::string& topic, std::string& utf8)>;

// Builds the topic file from its source. False, with *error naming the line, for: no title, a
// chapter line without a whole number or title, a "#" anywhere, a character without a
// Windows-1252 form, a chapter number given twice, more than 100 chapters, text before the first
// chapter, an unknown or nested insert, or a chapter 100 whose text does not begin with a blank
// (the program drops its first character).
bool build(const std::string& utf8, const Lookup& lookup, std::string& out, std::string* error);

}  // namespace topicsource
