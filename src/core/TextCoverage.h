#pragma once
// Text rendered in one colour onto transparent pixels, kept as one coverage byte a pixel instead
// of four bytes: each premultiplied pixel is the opaque colour times its coverage, as the
// painter blends a glyph's coverage onto a transparent pixel. A split is taken only where the
// pixels come back exactly.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace hookelab {

struct TextCoverage {
    std::uint32_t colour = 0; // opaque ARGB
    std::vector<std::uint8_t> coverage;
};

// The opaque colour times the coverage, per channel rounded as the painter rounds.
std::uint32_t coveredPixel(std::uint32_t colour, std::uint8_t coverage);

// The coverage of premultiplied ARGB pixels of one colour, or nothing where they are not
// exactly that (several colours, no fully covered pixel, pixels blended over one another).
std::optional<TextCoverage> splitTextCoverage(const std::uint32_t* pixels, std::size_t count);

// The premultiplied pixels again; `pixels` holds as many as the coverage.
void fillTextCoverage(const TextCoverage& text, std::uint32_t* pixels);

} // namespace hookelab
