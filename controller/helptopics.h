// Help topics: the program's help texts, the rules of every game and the in-game hints, one text
// file per topic in the folder of the chosen language ("\data\local\<language>\<topic>.txt").
// A topic is loaded into a THelpContainer: a title and up to 100 numbered chapters, each with a
// heading level, a title and a text. The shell's help browser lists the chapters and searches
// them; the in-game hint asks for single chapters by number (the decision kind).
//
// Topic file: fields separated by '#': the title, then per chapter its level marks ('!' x 2
// chapter, x 1 section, none an entry) directly followed by its number, its title and its text;
// no '#' after the last text. A file that cannot be read is an empty topic (one error-log line);
// a chapter number that is not a whole number ends the reading with the chapters read so far;
// chapters past the hundredth are ignored.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

struct THelpChapter {
    int32_t number = 0;   // the chapter number from the file
    std::string title;
    std::string text;
    int32_t level = 0;    // 2 chapter, 1 section, 0 entry
    std::string parent;   // the title of the last chapter of level 1 or higher up to this one
};

struct THelpIndex {
    std::string caption;  // the line shown in the hit list
    std::string term;     // the search term that found it
    int32_t chapter = 0;  // the chapter's position 1..chapterCount
    int32_t hits = 0;
};

struct THelpIndexList {
    std::array<THelpIndex, 101> items;  // 1..count hold the list
    int32_t count = 0;
};

class THelpContainer {
public:
    static constexpr int32_t kMaxChapters = 100;

    THelpContainer();

    // Reads the topic file of the user's language; topicName := topic. A file is read once in
    // the program's life (per language); later loads take the text read then.
    void loadTopic(const std::string& topic);
    // Loads the topic again (the language changed); nothing before the first load.
    void reload();
    // Reads a topic from its text (the file's lines joined by CR LF).
    void loadText(const std::string& text);
    // The first chapter with that number, else chapter 0 (number 0, title "0", text "0").
    const THelpChapter& getChapter(int32_t number) const;
    // Fills the help browser's chapter list and shows the topic's first entry in textElement.
    void showTopicList(int32_t textElement);
    // Finds the entries that hold the term (letters a..z in either case) and fills the hit list,
    // most hits first; an empty term finds nothing.
    void search(const std::string& term);

    std::string title;
    std::string topicName;
    std::array<THelpChapter, 101> chapters;  // 0 is the "not found" chapter
    int32_t chapterCount = 0;
    THelpIndexList searchHits;
};

// The help browser's topics and the running game's rules (made with the shell's main form).
extern THelpContainer helpContainer;
extern THelpContainer rulesHelpContainer;

namespace helptopics {

// The occurrences of term in text, letters a..z compared in either case; one character after each
// match is skipped, so a match directly after another is not counted. 0 for an empty term.
int32_t countHits(const std::string& text, const std::string& term);
// The text cut to fit a width (text widths x 11.5, in the framework's measure): the longest start
// of it that fits with ".." appended, and "..". Unchanged without a framework to measure with.
std::string fitToWidth(const std::string& text, double width);
// The width of a text; the framework's measure in the program.
using Measure = std::function<double(const std::string&)>;
// The same with the measure given. Exact for any measure that never shrinks as a text grows; a
// measure that adds up the widths of the characters is asked about each character a few times
// in all, however long the text (a title of 40,000 characters once took seconds).
std::string fitToWidth(const std::string& text, double width, const Measure& measure);

}  // namespace helptopics
