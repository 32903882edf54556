// Reading pictures: the platform's bitmap reader and the JPEG decoder.
// Pixels are RGB, 3 bytes a pixel, rows bottom first (as the texture loader uploads them).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/files.h"

namespace platform {

struct Image {
    int32_t width = 0, height = 0;
    std::vector<uint8_t> rgb;  // width x height x 3, bottom row first
};

// The widest and highest picture the program takes as a texture (its own pictures are at most
// 1280 wide). A larger one is refused from its header, before any pixel is decoded: a few bytes
// of header can ask for gigabytes.
constexpr int32_t kMaxPictureSide = 4096;
// The most scans a progressive JPEG may have (encoders write about ten). Each scan is a pass over
// every block of the picture, so a file of a few bytes a scan could keep the decoder busy for
// minutes.
constexpr int32_t kMaxJpegScans = 32;

// An uncompressed BMP of 24 or 32 bits (8-bit palette pictures too). Only the header fields that
// describe the pixels are read: the file-size and image-size fields are not trusted, so a mask
// with an odd header loads as it is and the file is never written. False with the reason.
bool readBmp(const std::string& path, Image& out, std::string* error);
// A JPEG file decoded to RGB. False with the reason.
bool readJpeg(const std::string& path, Image& out, std::string* error);
// The same readers on a file's bytes; the reason does not name a file.
bool decodeBmp(const std::vector<uint8_t>& bytes, Image& out, std::string* error);
bool decodeJpeg(const std::vector<uint8_t>& bytes, Image& out, std::string* error);
// An uncompressed true-colour TGA (image type 2, 24 or 32 bits; the alpha of 32-bit files is
// dropped), pixel rows as the file stores them. False with "unrecognized format" for any other
// layout and "read error" when the pixels are cut short.
bool decodeTga(const std::vector<uint8_t>& bytes, Image& out, std::string* error);
// Writes the picture as a JPEG file of the given quality (1..100), through a temporary name.
// False with the reason.
bool writeJpeg(const std::string& path, const Image& image, int quality, std::string* error,
               files::Sync sync = files::Sync::toDisk);

}  // namespace platform
