// Writing the finished pictures and texts below one root folder.
// Pictures go out as 24-bit BMP (bottom row first) or baseline JPEG; a picture that carries
// transparency also gets its mask: a 24-bit BMP whose pixel value is the alpha, named like the
// picture without its extension plus "a.bmp" (x.bmp -> xa.bmp, x.jpg -> xa.bmp), which is the
// name the texture loader looks for. Every file is written through a temporary name and a rename.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/artwork/canvas.h"

namespace art {

std::vector<uint8_t> encodeBmp(int width, int height, const std::vector<uint8_t>& rgbTopDown);
std::vector<uint8_t> encodeJpeg(int width, int height, const std::vector<uint8_t>& rgbTopDown, int quality);
// A mask picture: grey levels equal to the alpha.
std::vector<uint8_t> encodeMaskBmp(int width, int height, const std::vector<uint8_t>& alpha);

// The mask name of a picture name ("kb/x.jpg" -> "kb/xa.bmp").
std::string maskNameOf(const std::string& name);

class Output {
public:
    explicit Output(std::string root);

    // A BMP picture; with `mask` its mask beside it (transparent parts bled, see Canvas).
    void bmp(const std::string& name, const Canvas& c, bool mask);
    // A JPEG picture (any extension: the card sheets are JPEG data named .dat); with `mask` its
    // mask beside it. Without a mask the picture is flattened over `background`.
    void jpeg(const std::string& name, const Canvas& c, bool mask, int quality = 92, Color background = {0, 0, 0, 1});
    // A mask alone under an explicit name (the card faces share one mask "a.bmp").
    void mask(const std::string& name, const Canvas& c);
    void text(const std::string& name, const std::string& content);
    void bytes(const std::string& name, const std::vector<uint8_t>& data);

    const std::string& root() const { return root_; }
    // Names written so far, in order.
    const std::vector<std::string>& written() const { return written_; }

private:
    std::string root_;
    std::vector<std::string> written_;
};

}  // namespace art
