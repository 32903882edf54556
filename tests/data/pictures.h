// Readers for the data pictures, written for the tests from the file formats themselves:
// 24-bit BMP (the texture loader's format) and the frame header of a baseline JPEG.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace pictures {

// The data folder below the source tree.
std::string dataDir();
std::string dataPath(const std::string& relative);

struct Bitmap {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;  // top row first, 3 bytes per pixel
    uint8_t at(int x, int y, int channel) const { return rgb[(static_cast<size_t>(y) * width + x) * 3 + channel]; }
};

// Reads an uncompressed 24-bit BMP, checking its headers against the file; false and a reason
// when anything does not fit.
bool readBmp(const std::string& path, Bitmap& out, std::string& why);
// Reads the size of a JPEG file (any extension) from its frame header and checks that the
// segments are well formed and the file ends with its end marker.
bool readJpegSize(const std::string& path, int& width, int& height, std::string& why);
// Size of either kind, by the file's first bytes.
bool readSize(const std::string& path, int& width, int& height, std::string& why);

}  // namespace pictures
