// Decoding: hookelab::decodeJpeg against a plain libjpeg-turbo decode of the same bytes with
// the same settings (BGRA output, the accurate integer transform, smooth chroma upsampling,
// full size) into an uninitialised buffer, the least a decoder can do with that library.
// Every JPEG under assets/ is timed on its own; the figure adds them all up.
// Cases are named <figure>/lab/<case> and <figure>/baseline/<case> so the script pairs them.

#include "core/JpegDecoder.h"
#include "core/JpegErrors.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

Bytes readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

bool plainDecodeInto(const Bytes& bytes, std::unique_ptr<std::uint32_t[]>& pixels,
                     hookelab::JpegErrors& errors) {
    jpeg_decompress_struct cinfo{};
    cinfo.err = hookelab::useJpegErrors(errors);
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = JCS_EXT_BGRA;
    cinfo.dct_method = JDCT_ISLOW;
    cinfo.do_fancy_upsampling = TRUE;
    jpeg_start_decompress(&cinfo);
    const std::size_t width = cinfo.output_width;
    pixels.reset(new std::uint32_t[width * cinfo.output_height]);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = reinterpret_cast<JSAMPROW>(pixels.get() + cinfo.output_scanline * width);
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

std::unique_ptr<std::uint32_t[]> plainDecode(const Bytes& bytes) {
    std::unique_ptr<std::uint32_t[]> pixels;
    hookelab::JpegErrors errors;
    if (!plainDecodeInto(bytes, pixels, errors)) {
        std::fprintf(stderr, "libjpeg: %s\n", errors.message);
        std::exit(1);
    }
    return pixels;
}

// Every picture file under assets/, whatever its folder or size, in a fixed order.
std::vector<std::pair<std::string, Bytes>> allPictures() {
    std::vector<std::pair<std::string, Bytes>> pictures;
    const std::filesystem::path root = std::filesystem::path(HOOKELAB_SOURCE_DIR) / "assets";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.is_regular_file() && entry.path().extension() == ".jpg")
            pictures.emplace_back(entry.path().lexically_relative(root).string(),
                                  readFile(entry.path()));
    }
    std::sort(pictures.begin(), pictures.end());
    return pictures;
}

template <class Decode> void registerCase(const std::string& name, Decode decode) {
    benchmark::RegisterBenchmark(name.c_str(), [decode](benchmark::State& state) {
        for (auto _ : state)
            decode();
    })->Unit(benchmark::kMicrosecond);
}

} // namespace

int main(int argc, char** argv) {
    // Each file on its own; the figure is the sum over all of them.
    static const std::vector<std::pair<std::string, Bytes>> pictures = allPictures();
    for (const auto& [name, bytes] : pictures) {
        if (bytes.empty()) {
            std::fprintf(stderr, "cannot read assets/%s\n", name.c_str());
            return 1;
        }
    }
    if (pictures.empty()) {
        std::fprintf(stderr, "no pictures under assets/\n");
        return 1;
    }
    for (const auto& picture : pictures) {
        const Bytes* bytes = &picture.second;
        registerCase("decode/lab/" + picture.first, [bytes] {
            benchmark::DoNotOptimize(hookelab::decodeJpeg(bytes->data(), bytes->size()));
        });
        registerCase("decode/baseline/" + picture.first,
                     [bytes] { benchmark::DoNotOptimize(plainDecode(*bytes)); });
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
