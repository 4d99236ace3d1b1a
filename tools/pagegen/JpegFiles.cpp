/*
 * Turns a picture into JPEG bytes in memory and rewrites such bytes as a progressive JPEG. Each
 * public function sets up a JpegErrors and an Output, then runs a helper that holds the libjpeg
 * calls. A libjpeg error jumps back to the helper's setjmp, which destroys the libjpeg structs and
 * returns false; the public function turns that into a std::runtime_error.
 */
#include "JpegFiles.h"

#include "core/JpegErrors.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace pagegen {

using hookelab::JpegErrors;

namespace {

constexpr int kQuality = 92;

// The memory destination's buffer lives outside the functions that call setjmp, so its value is
// still valid after a jump.
struct Output {
    // Null and 0 make jpeg_mem_dest allocate the buffer itself with malloc, which is why the
    // destructor uses std::free. Pass an Output by reference, since a copy would free the same
    // buffer again.
    unsigned char* data = nullptr;
    unsigned long size = 0;

    ~Output() { std::free(data); }
    QByteArray bytes() const {
        return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    }
};

bool compress(const QImage& rgb, Output& output, JpegErrors& errors) {
    jpeg_compress_struct info{};
    info.err = &errors.pub;
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &output.data, &output.size);
    info.image_width = static_cast<JDIMENSION>(rgb.width());
    info.image_height = static_cast<JDIMENSION>(rgb.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // Reads in_color_space and resets the coding options, so it comes after the input fields and
    // before the settings below.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, kQuality, TRUE);
    info.dct_method = JDCT_ISLOW;
    info.optimize_coding = TRUE;
    // Luma at full resolution, both chroma planes halved in each direction.
    info.comp_info[0].h_samp_factor = 2;
    info.comp_info[0].v_samp_factor = 2;
    // Each 16 x 16 pixel unit thus gives four luma blocks and one block per chroma plane; 1280 x
    // 800 pixels make 80 x 50 units.
    for (int c = 1; c < 3; ++c) {
        info.comp_info[c].h_samp_factor = 1;
        info.comp_info[c].v_samp_factor = 1;
    }
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        const uchar* line = rgb.constScanLine(static_cast<int>(info.next_scanline));
        JSAMPROW rows[1] = {const_cast<JSAMPLE*>(line)};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

bool transcode(const QByteArray& baseline, Output& output, JpegErrors& errors) {
    jpeg_decompress_struct in{};
    jpeg_compress_struct out{};
    in.err = &errors.pub;
    out.err = &errors.pub;
    if (setjmp(errors.jump)) {
        // Destroying a struct that was never created is a no-op: its memory manager is null.
        jpeg_destroy_compress(&out);
        jpeg_destroy_decompress(&in);
        return false;
    }
    jpeg_create_decompress(&in);
    jpeg_create_compress(&out);
    jpeg_mem_src(&in, reinterpret_cast<const unsigned char*>(baseline.constData()),
                 static_cast<unsigned long>(baseline.size()));
    jpeg_read_header(&in, TRUE);
    // These arrays belong to the decompressor and are read out during jpeg_finish_compress, so the
    // decompressor must stay alive until then.
    jvirt_barray_ptr* coefficients = jpeg_read_coefficients(&in);
    jpeg_copy_critical_parameters(&in, &out);
    jpeg_simple_progression(&out);
    out.optimize_coding = TRUE;
    jpeg_mem_dest(&out, &output.data, &output.size);
    jpeg_write_coefficients(&out, coefficients);
    jpeg_finish_compress(&out);
    jpeg_finish_decompress(&in);
    jpeg_destroy_compress(&out);
    jpeg_destroy_decompress(&in);
    return true;
}

} // namespace

QByteArray encodeBaseline(const QImage& image) {
    // compress feeds rows to libjpeg as they are, three bytes per pixel in R, G, B order.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    JpegErrors errors;
    hookelab::useJpegErrors(errors);
    Output output;
    if (!compress(rgb, output, errors))
        throw std::runtime_error(std::string("JPEG encoding failed: ") + errors.message);
    return output.bytes();
}

QByteArray transcodeProgressive(const QByteArray& baseline) {
    JpegErrors errors;
    hookelab::useJpegErrors(errors);
    Output output;
    if (!transcode(baseline, output, errors))
        throw std::runtime_error(std::string("JPEG transcoding failed: ") + errors.message);
    return output.bytes();
}

} // namespace pagegen
