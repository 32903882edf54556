// The sound generator's parts: the phrase catalogue of the computer voices, the effects and
// music made with sox, the spoken texts made with espeak-ng, and the job runner.
#pragma once
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace sounds {

struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// --- Voices -------------------------------------------------------------------------------------

// A computer voice's speech synthesis: an espeak-ng variant with its pitch and speed.
struct Voice {
    const char* variant;
    int pitch;
    int speed;
};
// Voices 1..9 (index 0 unused).
const Voice& voice(int v);

// One category of the catalogue: its label and each voice's phrases (CP1252).
struct Category {
    std::string label;
    bool english = false;
    std::map<int, std::vector<std::string>> phrases;  // voice 1..9 -> phrases in order
};
using Catalogue = std::map<int, Category>;  // category 10..43

// Reads the phrase catalogue (UTF-8); refuses a category outside 10..43, a phrase that a table
// cannot hold, and more than 12 phrases of a category for a voice.
Catalogue readCatalogue(const std::string& utf8Text);
// The voice-code table of a voice (CP1252): per category 10..43 "label#phrase#...##" and CR LF.
std::string codesText(const Catalogue& catalogue, int voice);

// A text one voice speaks and the file (below the data folder) it goes to.
struct Utterance {
    std::string text;  // CP1252
    bool english = false;
    int voice = 0;
    std::string file;  // data-relative path, CP1252
};
// The phrases of every voice that have voice files of their own.
std::vector<Utterance> phraseUtterances(const Catalogue& catalogue);
// The spoken game texts (the list in UTF-8, the fragment table in UTF-8), for every voice.
std::vector<Utterance> spokenUtterances(const std::string& spokenList, const std::string& fragments);

// --- Effects and music ------------------------------------------------------------------------

// One sox run: its arguments after "sox" and the file it writes (data-relative).
struct SoxJob {
    std::string file;
    std::vector<std::string> args;
};
std::vector<SoxJob> effectJobs();
std::vector<SoxJob> musicJobs();

// --- Running ------------------------------------------------------------------------------------

// Runs the commands (argument vectors) on up to jobs workers; false when any failed.
bool runAll(const std::vector<std::vector<std::string>>& commands, int jobs, std::string& firstError);

}  // namespace sounds
