// The lesson's German voice: every section spoken by espeak-ng, the sections joined by sox into
// one Ogg file with half a second of silence after each, so that the per-mille bounds the scripts
// carry, rounded as they are, never cut into a neighbour's words.
#pragma once
#include <string>
#include <vector>

namespace tutorialdata {

// The silence after each section, in seconds.
constexpr double kSectionGap = 0.5;

// The length in seconds of a PCM WAV file's sound (its data chunk over its byte rate); throws
// Failure for a file that is not one.
double wavSeconds(const std::string& bytes);

// Speaks the sections (UTF-8) into workDir, joins them into oggFile and answers each section's
// length in seconds (without its silence). jobs: espeak-ng runs at once.
std::vector<double> makeVoice(const std::vector<std::string>& sections, const std::string& workDir,
                              const std::string& oggFile, int jobs);

}  // namespace tutorialdata
