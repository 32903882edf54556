// Reading pictures: the platform's bitmap reader and the JPEG decoder.
// Pixels are RGB, 3 bytes a pixel, rows bottom first (as the texture loader uploads them).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct Image {
    int32_t width = 0, height = 0;
    std::vector<uint8_t> rgb;  // width x height x 3, bottom row first
};

// An uncompressed BMP of 24 or 32 bits (8-bit palette pictures too). Only the header fields that
// describe the pixels are read: the file-size and image-size fields are not trusted, so a mask
// with an odd header loads as it is and the file is never written. False with the reason.
bool readBmp(const std::string& path, Image& out, std::string* error);
// A JPEG file decoded to RGB. False with the reason.
bool readJpeg(const std::string& path, Image& out, std::string* error);
// Writes the picture as a JPEG file of the given quality (1..100), through a temporary name.
// False with the reason.
bool writeJpeg(const std::string& path, const Image& image, int quality, std::string* error);

}  // namespace platform
