// The voice-code tables of the nine computer voices (TSCReader, one instance scode): per speech
// category the phrases a voice can say. Each phrase is both the bubble text and the name of its
// voice file; the reader checks at start-up that every phrase has one, and picks a phrase of a
// category for a seat at random, never the same one twice in a row for that seat and category.
//
// A voice's table is "\data\sound\npc<v>\_codes.txt" (or "codes.txt" beside it): fields ending
// at "#"; per category 10..43 a label field, then the phrases, then an empty field, so a
// category is written label#phrase#phrase#...## on one line.
#pragma once
#include <cstdint>
#include <string>

#include "core/base/arr1.h"

class TSCReader {
public:
    static constexpr int kFirstCategory = 10;
    static constexpr int kLastCategory = 43;
    static constexpr int kMaxPhrases = 12;
    static constexpr int kPhraseLength = 64;

    // Reads and checks the nine tables below the sound base folder (sound::baseFolder). A missing
    // table leaves that voice mute after a message; a phrase without its voice file asks whether
    // to go on, and "No" asks the program to end (quitAsked()).
    TSCReader();
    TSCReader(const TSCReader&) = delete;
    TSCReader& operator=(const TSCReader&) = delete;

    // A phrase of the category for the seat's voice (the seat's avatar 1..9). A seat outside 1..6
    // is a program fault: a message, and the text stays as it was. A seat whose avatar is no voice,
    // or a category outside 10..43, gets the empty text.
    void pickVoice(int32_t category, int32_t seat, std::string& text);
    // Cuts the next "#"-terminated field off the text (the last field runs to its end).
    static std::string nextField(std::string& text);
    // Whether the category belongs to another game than menuGame (18: no game chosen: none is
    // unused; Blackjack, 9, uses every category too).
    static bool isCategoryUnused(int32_t category, int32_t menuGame);
    // Reads one voice's table text into voice v (1..9): labels skipped, phrases cut to 64
    // characters, at most 12 a category.
    void readTable(int32_t voice, const std::string& text);

    int32_t phraseCount(int32_t voice, int32_t category) const { return phraseCounts[voice][category]; }
    const std::string& phrase(int32_t voice, int32_t category, int32_t n) const {
        return phrases[voice][category][n];
    }
    // Whether a phrase is spoken from a voice file of its own ("X..." codes, one character or
    // less and "%?" are not).
    static bool hasVoiceFile(const std::string& phrase);
    // The program asked to end at the voice check.
    bool quitAsked() const { return quitAsked_; }

private:
    void load();
    bool checkVoiceFiles(int32_t voice, int32_t menuGame);

    Arr1<ArrRange<Arr1<std::string, 13>, kFirstCategory, kLastCategory>, 9> phrases;
    Arr1<ArrRange<int32_t, kFirstCategory, kLastCategory>, 9> phraseCounts = {};
    Arr1<ArrRange<int8_t, kFirstCategory, kLastCategory>, 6> lastPicks = {};
    bool quitAsked_ = false;
};
