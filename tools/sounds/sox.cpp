// The effects and the menu music, drawn by sox from its own synthesiser. sox runs in its
// repeatable mode, so the noise and the Ogg stream come out the same every time.
#include <cmath>
#include <cstdio>
#include <initializer_list>

#include "tools/sounds/sounds.h"

namespace sounds {

namespace {

// Effects: 22050 Hz, 16 bits, mono.
SoxJob effect(const std::string& name, const std::string& ext, const std::string& chain) {
    SoxJob job;
    job.file = "sound/" + name + ext;
    job.args = {"-R", "-n", "-r", "22050", "-b", "16", "-c", "1"};
    if (ext == ".ogg") job.args = {"-R", "-n", "-r", "22050", "-c", "1", "-C", "3"};
    job.args.push_back("%OUT%");
    // The chain is written as one text; sox takes each word as an argument.
    size_t p = 0;
    while (p < chain.size()) {
        size_t blank = chain.find(' ', p);
        std::string word = chain.substr(p, blank == std::string::npos ? std::string::npos : blank - p);
        if (!word.empty()) job.args.push_back(word);
        if (blank == std::string::npos) break;
        p = blank + 1;
    }
    return job;
}

// A short tune of plucked notes (note names sox knows), each with its length in seconds.
std::string tune(const std::vector<std::pair<const char*, double>>& notes, const char* gain) {
    std::string chain;
    for (size_t i = 0; i < notes.size(); ++i) {
        char part[96];
        std::snprintf(part, sizeof part, "%ssynth %.2f pluck %s gain %s", i ? " : " : "", notes[i].second,
                      notes[i].first, gain);
        chain += part;
    }
    return chain;
}

double frequency(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// Music: 44100 Hz stereo Ogg; per beat a melody note on the left and its chord's root on the
// right. bars holds each bar's chord root (MIDI) and minor flag; pattern the melody's offsets
// from the root, one a beat.
SoxJob piece(const std::string& name, const std::vector<std::pair<int, bool>>& bars, const std::vector<int>& pattern,
             double beat) {
    SoxJob job;
    job.file = "music/" + name + ".ogg";
    job.args = {"-R", "-n", "-r", "44100", "-c", "2", "-C", "4", "%OUT%"};
    bool first = true;
    for (size_t b = 0; b < bars.size(); ++b) {
        auto [root, minor] = bars[b];
        for (size_t i = 0; i < pattern.size(); ++i) {
            int step = pattern[(i + b) % pattern.size()];
            // Chord tones: root, third, fifth, octave.
            int offset = step == 0 ? 0 : step == 1 ? (minor ? 3 : 4) : step == 2 ? 7 : 12;
            char f1[32], f2[32], len[32];
            std::snprintf(f1, sizeof f1, "%.2f", frequency(root + 12 + offset));
            std::snprintf(f2, sizeof f2, "%.2f", frequency(root - 12 + (i % 2 ? 7 : 0)));
            bool last = b + 1 == bars.size() && i + 1 == pattern.size();
            std::snprintf(len, sizeof len, "%.3f", last ? beat * 4 : beat);
            if (!first) job.args.push_back(":");
            first = false;
            for (const char* w : std::initializer_list<const char*>{"synth", len, "pluck", f1, "pluck", f2, "gain", "-9"})
                job.args.push_back(w);
            if (last)
                for (const char* w : std::initializer_list<const char*>{"fade", "q", "0", len, len}) job.args.push_back(w);
        }
    }
    return job;
}

}  // namespace

std::vector<SoxJob> effectJobs() {
    return {
        effect("up", ".wav", "synth 0.07 sine 660-990 fade q 0.005 0.07 0.03 gain -8"),
        effect("down", ".wav", "synth 0.07 sine 990-660 fade q 0.005 0.07 0.03 gain -8"),
        effect("over", ".wav", "synth 0.03 sine 1400 fade q 0.002 0.03 0.02 gain -14"),
        // A card laid down: a short soft thud, three takes.
        effect("_leg", ".wav", "synth 0.09 pinknoise lowpass 2200 fade q 0.002 0.09 0.07 gain -4"),
        effect("_leg2", ".wav", "synth 0.10 pinknoise lowpass 1800 fade q 0.002 0.10 0.08 gain -4"),
        effect("_leg3", ".wav", "synth 0.08 pinknoise lowpass 2600 fade q 0.002 0.08 0.06 gain -5"),
        effect("_sel", ".wav", "synth 0.035 pinknoise highpass 2500 fade q 0.001 0.035 0.03 gain -10"),
        // A card drawn: a swish, two takes.
        effect("_zieh", ".wav", "synth 0.20 pinknoise bandpass 2500 1500h fade h 0.06 0.20 0.12 gain -6"),
        effect("_zieh2", ".wav", "synth 0.18 pinknoise bandpass 3200 1800h fade h 0.05 0.18 0.11 gain -6"),
        effect("_x", ".wav", "synth 0.12 brownnoise lowpass 900 fade q 0.002 0.12 0.10 gain -3"),
        effect("applaus", ".ogg", "synth 2.5 pinknoise highpass 400 tremolo 11 70 fade h 0.3 2.5 1.0 gain -6"),
        effect("applaushigh", ".ogg", "synth 4 pinknoise highpass 300 tremolo 13 80 fade h 0.2 4 1.5 gain -3"),
        effect("_cleg", ".wav", "synth 0.08 pluck 2093 fade q 0.001 0.08 0.06 gain -6"),
        effect("_eleg", ".wav", "synth 0.20 pluck 3136 fade q 0.001 0.20 0.15 gain -8"),
        effect("poch", ".wav",
               "synth 0.06 sine 160 fade q 0.002 0.06 0.05 pad 0 0.08 : synth 0.06 sine 160 fade q 0.002 0.06 0.05"),
        effect("turn", ".wav", "synth 0.12 whitenoise bandpass 1800 800h fade h 0.03 0.12 0.08 gain -10"),
        // The special cards' jingles (effect 50 + k).
        effect("action0", ".wav", tune({{"C5", 0.2}}, "-6")),
        effect("action1", ".wav", tune({{"G5", 0.12}, {"C5", 0.3}}, "-6")),
        effect("action2", ".wav", tune({{"C5", 0.09}, {"E5", 0.09}, {"G5", 0.09}, {"C6", 0.35}}, "-6")),
        effect("action3", ".wav", tune({{"C5", 0.12}, {"G5", 0.3}}, "-6")),
        effect("action4", ".wav", tune({{"C5", 0.12}, {"C5", 0.3}}, "-6")),
        effect("action5", ".wav", tune({{"G5", 0.08}, {"E5", 0.08}, {"C5", 0.08}, {"E5", 0.08}, {"G5", 0.25}}, "-6")),
        effect("action6", ".wav", tune({{"C5", 0.1}, {"G5", 0.1}, {"C6", 0.3}}, "-6")),
    };
}

std::vector<SoxJob> musicJobs() {
    // 11: A minor, calm; 12: C major, livelier.
    std::vector<std::pair<int, bool>> minorBars, majorBars;
    for (int round = 0; round < 4; ++round) {
        for (auto bar : {std::pair{57, true}, {53, false}, {48, false}, {55, false}}) minorBars.push_back(bar);
        for (auto bar : {std::pair{48, false}, {55, false}, {57, true}, {53, false}}) majorBars.push_back(bar);
    }
    return {piece("11", minorBars, {0, 1, 2, 1, 3, 2, 1, 2}, 0.32), piece("12", majorBars, {0, 2, 1, 2, 3, 2, 1, 0}, 0.24)};
}

}  // namespace sounds
