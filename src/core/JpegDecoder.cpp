#include "JpegDecoder.h"

#include "JpegErrors.h"
#include "LabError.h"

#include <bit>
#include <cstdio>
#include <cstring>
#include <string>

// After jpeglib.h (through JpegErrors.h): its message list depends on that header's settings.
#include <jerror.h>

// Each function that calls setjmp holds no object with a destructor and nothing it reads after
// the jump; all C++ objects live in decodeJpeg, outside every setjmp scope.

namespace hookelab {
namespace {

// A progressive file may hold any number of scans; far more than any encoder writes means a
// damaged or hostile file that would only burn time.
constexpr int kMaxScans = 500;

// Warnings that mean the data is damaged end the decoding: otherwise libjpeg would fill the
// rest of a truncated or broken picture with grey and carry on. Other warnings (an unknown
// JFIF revision, an odd Adobe transform code, a bad ICC marker) and trace messages are
// harmless and dropped.
void onEmitMessage(j_common_ptr cinfo, int msgLevel) {
    if (msgLevel >= 0)
        return;
    switch (cinfo->err->msg_code) {
    case JWRN_JPEG_EOF:
    case JWRN_HIT_MARKER:
    case JWRN_MUST_RESYNC:
    case JWRN_EXTRANEOUS_DATA:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_ARITH_BAD_CODE:
    case JWRN_BOGUS_PROGRESSION:
    case JWRN_NOT_SEQUENTIAL:
        jumpWithJpegMessage(cinfo);
    default:
        break;
    }
}

void onProgress(j_common_ptr cinfo) {
    if (!cinfo->is_decompressor)
        return;
    if (reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > kMaxScans) {
        char text[64];
        std::snprintf(text, sizeof text, "more than %d scans", kMaxScans);
        jumpWithMessage(cinfo, text);
    }
}

struct Session {
    jpeg_decompress_struct cinfo;
    JpegErrors err;
    jpeg_progress_mgr progress;

    Session() {
        std::memset(&cinfo, 0, sizeof cinfo);
        std::memset(&err, 0, sizeof err);
        std::memset(&progress, 0, sizeof progress);
    }
    // Safe whatever phase failed: libjpeg frees nothing when creation never got as far.
    ~Session() { jpeg_destroy_decompress(&cinfo); }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
};

// Qt's RGB32 word 0xFFRRGGBB in memory order; the alpha variants guarantee the 0xFF byte.
constexpr J_COLOR_SPACE kOutputSpace =
    std::endian::native == std::endian::little ? JCS_EXT_BGRA : JCS_EXT_ARGB;

// Phase 1: set up the decompressor, read the header and work out the output size at the given
// scale. False on error (message in s.err).
bool readHeader(Session& s, const unsigned char* data, std::size_t size, int eighths) {
    s.cinfo.err = useJpegErrors(s.err);
    s.err.pub.emit_message = onEmitMessage;
    if (setjmp(s.err.jump))
        return false;
    jpeg_create_decompress(&s.cinfo);
    s.progress.progress_monitor = onProgress;
    s.cinfo.progress = &s.progress;
    jpeg_mem_src(&s.cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(&s.cinfo, TRUE);
    s.cinfo.out_color_space = kOutputSpace;
    s.cinfo.scale_num = static_cast<unsigned int>(eighths);
    s.cinfo.scale_denom = 8;
    s.cinfo.dct_method = JDCT_ISLOW;
    s.cinfo.do_fancy_upsampling = TRUE;
    s.cinfo.buffered_image = FALSE;
    s.cinfo.quantize_colors = FALSE;
    jpeg_calc_output_dimensions(&s.cinfo);
    return true;
}

// Phase 2: decode every row into the buffer. False on error (message in s.err).
bool readPixels(Session& s, std::uint32_t* pixels, std::size_t stridePixels) {
    if (setjmp(s.err.jump))
        return false;
    jpeg_start_decompress(&s.cinfo);
    while (s.cinfo.output_scanline < s.cinfo.output_height) {
        JSAMPROW row = reinterpret_cast<JSAMPROW>(pixels + std::size_t(s.cinfo.output_scanline) *
                                                               stridePixels);
        jpeg_read_scanlines(&s.cinfo, &row, 1);
    }
    jpeg_finish_decompress(&s.cinfo);
    return true;
}

[[noreturn]] void throwDamaged(const Session& s) {
    throw LabError(std::string("Picture data is damaged: ") + s.err.message);
}

} // namespace

DecodedImage decodeJpeg(const unsigned char* data, std::size_t size) {
    return decodeJpeg(data, size, 8);
}

Size readJpegSize(const unsigned char* data, std::size_t size) {
    if (data == nullptr || size == 0)
        throw LabError("Picture data is empty");
    if (size > 0xFFFFFFFFu)
        throw LabError("Picture data is too large");
    Session s;
    if (!readHeader(s, data, size, 8))
        throwDamaged(s);
    return {static_cast<int>(s.cinfo.image_width), static_cast<int>(s.cinfo.image_height)};
}

DecodedImage decodeJpeg(const unsigned char* data, std::size_t size, int eighths) {
    if (data == nullptr || size == 0)
        throw LabError("Picture data is empty");
    if (size > 0xFFFFFFFFu)
        throw LabError("Picture data is too large");
    if (eighths < 1 || eighths > 16)
        throw LabError("Picture scale " + std::to_string(eighths) + "/8 is not supported");

    Session s;
    if (!readHeader(s, data, size, eighths))
        throwDamaged(s);

    const J_COLOR_SPACE space = s.cinfo.jpeg_color_space;
    if (!(space == JCS_YCbCr || space == JCS_RGB || space == JCS_GRAYSCALE))
        throw LabError("Picture has an unsupported colour format");
    const long long w = s.cinfo.image_width;
    const long long h = s.cinfo.image_height;
    if (w > kMaxPictureSide || h > kMaxPictureSide || w * h > kMaxPicturePixels)
        throw LabError("Picture is too large: " + std::to_string(w) + " × " + std::to_string(h));
    // Scaled up, a picture within the limits may still give more pixels than they allow.
    const long long ow = s.cinfo.output_width;
    const long long oh = s.cinfo.output_height;
    if (ow > kMaxPictureSide || oh > kMaxPictureSide || ow * oh > kMaxPicturePixels)
        throw LabError("Picture is too large: " + std::to_string(ow) + " × " + std::to_string(oh));

    DecodedImage image;
    image.width = static_cast<int>(ow);
    image.height = static_cast<int>(oh);
    image.stride = image.width * 4;
    image.pixels.resize(std::size_t(ow) * std::size_t(oh));
    if (!readPixels(s, image.pixels.data(), std::size_t(ow)))
        throwDamaged(s);
    return image;
}

} // namespace hookelab
