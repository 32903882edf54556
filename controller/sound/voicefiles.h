// Voice files: the file-name form of a spoken text and where a seat's voice file lies.
// A computer voice's files lie in "\data\sound\npc<n>\", named after the text they speak, so
// the voice-code check, the speech routine and the voice generator must spell names alike.
//
// These are the card toolbox's voice-file routines (gtool.voiceText, gtool.voiceFileName,
// gtool.findVoiceFile); they wait here until the speech bubbles come to the card core.
#pragma once
#include <cstdint>
#include <string>

namespace voicefiles {

// The file-name form of a text: see the source for the rules. dropMarks drops "!", '"' and
// ","; strict drops the marks that a text's voice file leaves out ("!" in most games).
std::string voiceText(const std::string& text, bool dropMarks, bool strict);
// The folder number of a seat's voice: the seat's computer voice (its avatar) for seats 1..6,
// the seat number itself for other seats or a voice of 0.
int32_t voiceFolder(int32_t seat);
// The path of a voice file: "\data\sound\npc<n>\" + name + ".wav", or, when that file does
// not exist, the same with "_.wav" (whether that one exists is not tested).
std::string voiceFileName(const std::string& name, int32_t seat);
// The first existing voice file among three spellings of the text ((dropMarks, strict) =
// (0, 0), (1, 0), (0, 1)); otherwise the last one's path. The name of the spelling taken goes
// to *name when given.
std::string findVoiceFile(const std::string& text, int32_t seat, std::string* name = nullptr);
// The same in the folder of voice n itself, whichever seat speaks with it (the voice check).
std::string voiceFileNameIn(const std::string& name, int32_t folder);
std::string findVoiceFileIn(const std::string& text, int32_t folder, std::string* name = nullptr);

}  // namespace voicefiles
