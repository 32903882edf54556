// The RIFF/WAV reader of the sample layer: finds the format and the sample data of a PCM file.
// One TWaveFile per open file; open() reads the header, read() hands out the sample bytes.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace wave {

// The reader's error codes.
enum : uint8_t {
    kOk = 0,
    kNoStream = 1,     // no file open, or the file is empty
    kCannotOpen = 2,   // the file cannot be opened
    kNotRiff = 3,      // it does not begin with "RIFF"
    kNotWave = 4,      // the RIFF form is not "WAVE"
    kBadFormat = 5,    // inconsistent sizes, no format or data chunk, or a format we cannot play
    kAdpcm = 9,        // format tag 2
};

// The WAVEFORMATEX part of the "fmt " chunk.
struct TWaveFormat {
    uint16_t formatTag = 0;
    uint16_t channels = 0;
    uint32_t samplesPerSec = 0;
    uint32_t avgBytesPerSec = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
    uint16_t extraSize = 0;
};

struct TWaveFile {
    bool open = false;
    std::vector<uint8_t> bytes;  // the whole file while it is open
    int32_t dataStart = 0;       // file position of the first sample byte
    int32_t dataSize = 0;        // size of the "data" chunk
    int32_t sampleCount = 0;     // sample frames (or the "fact" value)
    uint8_t error = kOk;
    TWaveFormat format;
    int32_t readPos = 0;  // bytes of the data chunk handed out so far
};

// Opens a file and reads its header up to the "data" chunk. False with w.error set otherwise
// (the file is closed again then).
bool open(TWaveFile& w, const std::string& path);
// Copies at most count bytes of the data chunk, never past its end; the number copied, or -1
// (error kNoStream) when no file is open.
int32_t read(TWaveFile& w, int32_t count, uint8_t* buffer);
// Forgets the file; whether one was open.
bool close(TWaveFile& w);

// The header checks of open() on bytes already in memory (the test of a file's layout).
bool parse(TWaveFile& w, std::vector<uint8_t> bytes);

}  // namespace wave
