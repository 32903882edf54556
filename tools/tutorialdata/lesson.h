// The Zib-Zib lesson's source (tools/tutorialdata/lesson.txt) and the two scripts written from
// it: the same steps at the same positions in German and English, differing only in their texts.
// A voice section of the German script is a step that does nothing in the English one.
#pragma once
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace tutorialdata {

struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One step of the lesson. Texts are UTF-8 as in the source.
struct Step {
    enum class Voice { none, next, previous };
    std::string code;  // the step's digits: kind, then the parameters
    std::string de, en;
    Voice voice = Voice::none;
    int line = 0;  // where it stands in the source
};

// Reads the lesson; refuses (with the line) a code that is not digits, a text that the script
// format would cut ('#', '|', '/'), a text step without both languages, a text longer than the
// tutorial panel holds and a voice section without a text step to speak.
std::vector<Step> readLesson(const std::string& utf8Text);

// The German words each voice section speaks, in the order of the voice steps (UTF-8): the text
// step it belongs to, its line breaks and a chapter's numeral read out.
std::vector<std::string> spokenSections(const std::vector<Step>& steps);

// Where each section lies in the voice file, in per mille of the file's length: the sections
// follow one another, each followed by gap seconds of silence. Lengths in seconds.
std::vector<std::pair<int, int>> sectionBounds(const std::vector<double>& lengths, double gap);

// The script of one language (CP1252): per step its code, '#', its text and '#', the steps on
// lines of their own.
// A German voice step carries its section as "from-to" in per mille (four digits each).
std::string scriptText(const std::vector<Step>& steps, bool german,
                       const std::vector<std::pair<int, int>>& bounds);

// The longest step text the tutorial panel shows whole (CP1252 bytes).
constexpr size_t kMaxTextBytes = 230;

}  // namespace tutorialdata
