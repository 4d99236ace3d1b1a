// Decoding: hookelab::decodeJpeg against a plain libjpeg-turbo decode of the same bytes with
// the same settings (BGRA output, the accurate integer transform, smooth chroma upsampling,
// full size) into an uninitialised buffer, the least a decoder can do with that library.
// Cases are named <figure>/lab/<case> and <figure>/baseline/<case> so the script pairs them.

#include "JpegDecoder.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace {

using Bytes = std::vector<unsigned char>;

Bytes readAsset(const std::string& relative) {
    std::ifstream in(std::string(HOOKELAB_SOURCE_DIR) + "/assets/" + relative, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

std::unique_ptr<std::uint32_t[]> plainDecode(const Bytes& bytes) {
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = JCS_EXT_BGRA;
    cinfo.dct_method = JDCT_ISLOW;
    cinfo.do_fancy_upsampling = TRUE;
    jpeg_start_decompress(&cinfo);
    const std::size_t width = cinfo.output_width;
    std::unique_ptr<std::uint32_t[]> pixels(new std::uint32_t[width * cinfo.output_height]);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = reinterpret_cast<JSAMPROW>(pixels.get() + cinfo.output_scanline * width);
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return pixels;
}

} // namespace

int main(int argc, char** argv) {
    // A page picture and a photo: the two sizes the lab decodes.
    static const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {{"Image1.jpg", readAsset("pages/Image1.jpg")},
                 {"ris1.jpg", readAsset("photos/ris1.jpg")}};
    for (const auto& c : cases) {
        if (c.bytes.empty()) {
            std::fprintf(stderr, "missing asset %s\n", c.name);
            return 1;
        }
        const Bytes* bytes = &c.bytes;
        benchmark::RegisterBenchmark(
            (std::string("decode/lab/") + c.name).c_str(),
            [bytes](benchmark::State& state) {
                for (auto _ : state)
                    benchmark::DoNotOptimize(hookelab::decodeJpeg(bytes->data(), bytes->size()));
            })
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((std::string("decode/baseline/") + c.name).c_str(),
                                     [bytes](benchmark::State& state) {
                                         for (auto _ : state)
                                             benchmark::DoNotOptimize(plainDecode(*bytes));
                                     })
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
