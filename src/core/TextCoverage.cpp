/*
 * Packs one-colour text pixels into a colour and coverage bytes, and unpacks them through the same
 * coveredPixel that verified the split, so they return bit for bit.
 */
#include "core/TextCoverage.h"

#include "core/PremultipliedPixel.h"

namespace hookelab {

std::uint32_t coveredPixel(std::uint32_t colour, std::uint8_t coverage) {
    return timesAlpha(colour, coverage);
}

std::optional<TextCoverage> splitTextCoverage(const std::uint32_t* pixels, std::size_t count) {
    TextCoverage text;
    std::size_t i = 0;
    // Only a fully opaque premultiplied pixel holds the colour unscaled. A count of zero finds
    // none and yields nothing.
    while (i < count && pixels[i] >> 24 != 0xffu)
        ++i;
    if (i == count)
        return std::nullopt;
    text.colour = pixels[i];
    text.coverage.resize(count);
    for (i = 0; i < count; ++i) {
        const auto coverage = std::uint8_t(pixels[i] >> 24);
        if (coveredPixel(text.colour, coverage) != pixels[i])
            return std::nullopt;
        text.coverage[i] = coverage;
    }
    return text;
}

void fillTextCoverage(const TextCoverage& text, std::uint32_t* pixels) {
    for (std::size_t i = 0; i < text.coverage.size(); ++i)
        pixels[i] = coveredPixel(text.colour, text.coverage[i]);
}

} // namespace hookelab
