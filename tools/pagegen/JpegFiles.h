#pragma once
// JPEG output through libjpeg with fixed settings, so regenerated files are byte-identical.

#include <QByteArray>
#include <QImage>

namespace pagegen {

// Baseline JPEG: 8-bit YCbCr, chroma subsampled 2 x 2, quality 92, optimised Huffman tables,
// no markers beyond the JFIF header. Throws std::runtime_error on a libjpeg failure.
QByteArray encodeBaseline(const QImage& image);

// The same picture as a progressive JPEG, made by lossless transcoding of the DCT coefficients,
// so it decodes to exactly the pixels of the input. Only the JFIF header is kept.
QByteArray transcodeProgressive(const QByteArray& baseline);

} // namespace pagegen
