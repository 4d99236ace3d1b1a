// Fuzz target: the picture decoder on any bytes, at every scale the decoder offers (picked from
// the input's length, so the fuzzer's mutations reach all of them). The only allowed outcomes
// are a picture whose fields agree with each other and with the header's size at that scale, or
// a LabError; anything else (a crash, a sanitizer report, any other exception) ends the run.

#include "JpegDecoder.h"
#include "LabError.h"
#include "PictureDensity.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const int eighths = 1 + int(size % hookelab::kMaxDecoderEighths);
    try {
        const hookelab::DecodedImage image = hookelab::decodeJpeg(data, size, eighths);
        const hookelab::Size file = hookelab::readJpegSize(data, size);
        const hookelab::Size expected =
            hookelab::decoderOutputSize(file.width, file.height, eighths);
        const bool consistent =
            image.width > 0 && image.height > 0 && image.width <= hookelab::kMaxPictureSide &&
            image.height <= hookelab::kMaxPictureSide && image.stride == image.width * 4 &&
            image.pixels.size() == std::size_t(image.width) * std::size_t(image.height) &&
            image.width == expected.width && image.height == expected.height;
        if (!consistent)
            std::abort();
        // Every pixel word is opaque: the widgets draw it as RGB32.
        for (const std::uint32_t pixel : image.pixels) {
            if ((pixel >> 24) != 0xFF)
                std::abort();
        }
    } catch (const hookelab::LabError&) {
    }
    return 0;
}
