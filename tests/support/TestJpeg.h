#pragma once
// Small JPEG pictures made by the tests themselves with libjpeg. Header-only, so that core and
// GUI tests can both use it.

#include "core/JpegErrors.h"

#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace hookelab::testjpeg {

using Bytes = std::vector<unsigned char>;

struct Options {
    int components = 3; // 1 grey, 3 colour (YCbCr, chroma 2 × 2), 4 CMYK
    int quality = 90;
    bool progressive = false;
    bool exifOrientation = false; // an APP1 Exif block asking for a quarter turn
};

namespace detail {

// The output of jpeg_mem_dest, which the caller frees.
struct Buffer {
    unsigned char* data = nullptr;
    unsigned long size = 0;
    ~Buffer() { std::free(data); }
    Bytes bytes() const { return Bytes(data, data + size); }
};

// Our test data is always valid, so a libjpeg error only ever meets a bug; it fails the test
// with libjpeg's message.
[[noreturn]] inline void fail(const char* what, const JpegErrors& errors) {
    throw std::runtime_error(std::string(what) + ": " + errors.message);
}

inline long findMarker(const Bytes& jpeg, unsigned char code) {
    // Walks the marker segments up to the first scan.
    std::size_t i = 2;
    while (i + 4 <= jpeg.size() && jpeg[i] == 0xFF) {
        const unsigned char m = jpeg[i + 1];
        const std::size_t length = std::size_t(jpeg[i + 2]) << 8 | jpeg[i + 3];
        if (m == code)
            return long(i + 4);
        if (m == 0xDA)
            return -1;
        i += 2 + length;
    }
    return -1;
}

} // namespace detail

// Interleaved samples, `components` (1, 3 or 4) per pixel: smooth gradients with a little
// deterministic noise, so that every pixel differs from its neighbours.
inline Bytes pattern(int width, int height, int components, std::uint32_t seed = 1) {
    Bytes samples(std::size_t(width) * std::size_t(height) * std::size_t(components));
    std::uint32_t state = seed;
    std::size_t i = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < components; ++c) {
                state = state * 1664525u + 1013904223u;
                const int base = (c == 0   ? x * 255 / width
                                  : c == 1 ? y * 255 / height
                                           : (x + y) * 127 / (width + height));
                const int noise = int(state >> 28) - 8;
                const int v = base + noise;
                samples[i++] = static_cast<unsigned char>(v < 0 ? 0 : v > 255 ? 255 : v);
            }
        }
    }
    return samples;
}

namespace detail {

inline bool encodeInto(const Bytes& samples, int width, int height, const Options& options,
                       Buffer& out, JpegErrors& errors) {
    jpeg_compress_struct cinfo{};
    cinfo.err = useJpegErrors(errors);
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, &out.data, &out.size);
    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    cinfo.input_components = options.components;
    cinfo.in_color_space = options.components == 1   ? JCS_GRAYSCALE
                           : options.components == 4 ? JCS_CMYK
                                                     : JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, options.quality, TRUE);
    if (options.progressive)
        jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    if (options.exifOrientation) {
        // "Exif\0\0", a little-endian TIFF header and one IFD entry: Orientation (0x0112),
        // SHORT, count 1, value 6 (rotate 90° clockwise to view).
        // clang-format off
        static const unsigned char exif[] = {
            'E', 'x', 'i', 'f', 0, 0,
            'I', 'I', 42, 0, 8, 0, 0, 0,       // byte order, magic, offset of the IFD
            1, 0,                              // one entry
            0x12, 0x01, 3, 0, 1, 0, 0, 0, 6, 0, 0, 0,
            0, 0, 0, 0};                       // no next IFD
        // clang-format on
        jpeg_write_marker(&cinfo, JPEG_APP0 + 1, exif, sizeof exif);
    }
    const int rowBytes = width * options.components;
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(samples.data() + std::size_t(cinfo.next_scanline) *
                                                                 std::size_t(rowBytes));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

inline bool toProgressiveInto(const Bytes& jpeg, Buffer& out, JpegErrors& errors) {
    jpeg_decompress_struct src{};
    jpeg_compress_struct dst{};
    src.err = useJpegErrors(errors);
    dst.err = &errors.pub;
    if (setjmp(errors.jump)) {
        // Destroying a struct that was never created is a no-op: its memory manager is null.
        jpeg_destroy_compress(&dst);
        jpeg_destroy_decompress(&src);
        return false;
    }
    jpeg_create_decompress(&src);
    jpeg_create_compress(&dst);
    jpeg_mem_src(&src, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
    jpeg_read_header(&src, TRUE);
    jvirt_barray_ptr* coefficients = jpeg_read_coefficients(&src);
    jpeg_copy_critical_parameters(&src, &dst);
    jpeg_simple_progression(&dst);
    jpeg_mem_dest(&dst, &out.data, &out.size);
    jpeg_write_coefficients(&dst, coefficients);
    jpeg_finish_compress(&dst);
    jpeg_finish_decompress(&src);
    jpeg_destroy_compress(&dst);
    jpeg_destroy_decompress(&src);
    return true;
}

} // namespace detail

// A JPEG of the samples (components as in options).
inline Bytes encode(const Bytes& samples, int width, int height, const Options& options = {}) {
    detail::Buffer out;
    JpegErrors errors;
    if (!detail::encodeInto(samples, width, height, options, out, errors))
        detail::fail("test JPEG encoding failed", errors);
    return out.bytes();
}

// The same coefficients rewritten as a progressive file (lossless, like jpegtran -progressive).
inline Bytes toProgressive(const Bytes& jpeg) {
    detail::Buffer out;
    JpegErrors errors;
    if (!detail::toProgressiveInto(jpeg, out, errors))
        detail::fail("test JPEG transcoding failed", errors);
    return out.bytes();
}

// True when the data holds a progressive frame header (SOF2).
inline bool isProgressive(const Bytes& jpeg) {
    return detail::findMarker(jpeg, 0xC2) >= 0;
}

// Offset of the first byte after the first frame header's length field, or -1.
inline long frameHeaderOffset(const Bytes& jpeg) {
    const long baseline = detail::findMarker(jpeg, 0xC0);
    return baseline >= 0 ? baseline : detail::findMarker(jpeg, 0xC2);
}

// Offset of the first entropy-coded byte (after the first SOS header), or -1.
inline long scanDataOffset(const Bytes& jpeg) {
    std::size_t i = 2;
    while (i + 4 <= jpeg.size() && jpeg[i] == 0xFF) {
        const std::size_t length = std::size_t(jpeg[i + 2]) << 8 | jpeg[i + 3];
        if (jpeg[i + 1] == 0xDA)
            return long(i + 2 + length);
        i += 2 + length;
    }
    return -1;
}

} // namespace hookelab::testjpeg
