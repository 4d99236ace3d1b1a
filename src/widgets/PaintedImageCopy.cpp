/*
 * Pixels and flat colours are written here directly into the QImage behind a raster painter. The
 * copies and the fill first check the painter, the image and the source, and refuse before any
 * pixel has changed, so a caller can still draw the same thing with QPainter. A large copy is cut
 * into bands that pool threads and the calling thread take from one SharedCopy; strips and fills
 * stay on the calling thread and go through the system clip rectangle by rectangle. fillRegion()
 * joins the mapping to device pixels with the fill and does its own falling back.
 */
#include "PaintedImageCopy.h"

#include "core/PixelCopy.h"

#include <QBrush>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QSemaphore>
#include <QThreadPool>
#include <QTransform>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <new>
#include <vector>

namespace hookelab {

namespace {

// Below this a copy stays with QPainter: the wake-up of a worker costs tens of microseconds,
// and smaller copies stay in the cache between repaints.
constexpr std::size_t kLargeCopy = std::size_t(6) << 20;
// The least a worker is handed.
constexpr std::size_t kBandBytes = std::size_t(2) << 20;

struct Part {
    // Both pointers already stand at the rectangle's top-left pixel, so rows count from 0 within
    // it.
    PixelRows rows;
};

// One copy shared out in bands; whoever is free takes the next band, the painting thread too,
// so a copy never waits for a worker that has not started.
struct SharedCopy {
    // Filled before the first worker starts and only read from then on, which is why no lock
    // guards it.
    std::vector<Part> parts;
    int bands = 1;
    bool opaque = false;
    // Runs past `bands`, as each thread that finds nothing left has still added one.
    std::atomic<int> next{0};
    std::atomic<int> done{0};
    QSemaphore finished;

    // A band is the same fraction of every part, not a part of its own, so one tall rectangle is
    // shared out as well as many small ones.
    void run() {
        for (int band = next++; band < bands; band = next++) {
            for (const Part& part : parts) {
                // `last` is exclusive and equals the next band's `first`, so no row is missed or
                // copied twice: 10 rows in 3 bands give 0 to 3, 3 to 6 and 6 to 10. The product is
                // taken in 64 bits so that it cannot overflow before the division.
                const int first = int(qint64(part.rows.height) * band / bands);
                const int last = int(qint64(part.rows.height) * (band + 1) / bands);
                copyPixelRows(part.rows, first, last, PixelStores::BypassCache, opaque);
            }
            // The atomic increment gives each thread a different count, so exactly one of them
            // sees the last band done and releases the semaphore once.
            if (++done == bands)
                finished.release();
        }
    }
};

// The painter's image where it may be written straight: nothing that would change how the
// written pixels come out, and a system clip to keep the writes inside.
QImage* plainPaintedImage(QPainter& painter) {
    // The activity test has to come first: an inactive painter has no paint engine, and the clip
    // is asked of the engine below.
    if (!painter.isActive() || painter.hasClipping() || painter.opacity() != 1)
        return nullptr;
    // For opaque pixels both modes simply replace the target, which is what a plain store does.
    // The callers check the opacity themselves.
    const QPainter::CompositionMode mode = painter.compositionMode();
    if (mode != QPainter::CompositionMode_SourceOver && mode != QPainter::CompositionMode_Source)
        return nullptr;
    // With an empty clip the callers' loops would visit no rectangle and still report success,
    // leaving the area unpainted.
    if (painter.paintEngine()->systemClip().isEmpty())
        return nullptr;
    return paintedImage(painter);
}

} // namespace

QImage* paintedImage(QPainter& painter) {
    QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster)
        return nullptr;
    // The engine is asked rather than the painter: for a widget, QPainter::device() gives the
    // widget, while the engine holds the image its pixels really go to.
    QPaintDevice* device = engine->paintDevice();
    if (!device || device->devType() != QInternal::Image)
        return nullptr;
    auto* image = static_cast<QImage*>(device);
    // Both formats keep a pixel in one 32-bit word, which the callers rely on when they divide
    // bytesPerLine() by 4 to get a stride in pixels.
    if (image->format() != QImage::Format_RGB32 &&
        image->format() != QImage::Format_ARGB32_Premultiplied)
        return nullptr;
    return image;
}

bool copyOntoPaintedImage(QPainter& painter, const QImage& pixels, const QRect& source, QPoint at,
                          const QRegion& skipped) {
    // An RGB32 source has no transparency, so copying it equals blending it. The size test is a
    // cheap first sieve: 1280 x 1024 pixels are 5,242,880 bytes and stay with QPainter, 1600 x
    // 1000 are 6,400,000 and go on.
    if (std::size_t(source.width()) * std::size_t(source.height()) * 4 < kLargeCopy ||
        !painter.isActive() || painter.hasClipping() || painter.opacity() != 1 ||
        pixels.format() != QImage::Format_RGB32 || !pixels.rect().contains(source))
        return false;
    const QPainter::CompositionMode mode = painter.compositionMode();
    if (mode != QPainter::CompositionMode_SourceOver && mode != QPainter::CompositionMode_Source)
        return false;
    QImage* image = paintedImage(painter);
    if (!image)
        return false;
    // RGB32 gives its top byte no meaning, but a premultiplied target reads it as alpha, so the
    // copy is told which kind it writes to.
    const bool opaque = image->format() == QImage::Format_ARGB32_Premultiplied;
    QPaintEngine* engine = painter.paintEngine();
    // What the painter may paint: a widget's paint has its region there. Without one the
    // painter's own rules apply.
    const QRegion clip = engine->systemClip();
    if (clip.isEmpty())
        return false;
    const QRegion asked = clip & image->rect() & QRect(at, source.size());
    const auto bytesOf = [](const QRegion& region) {
        std::size_t bytes = 0;
        for (const QRect& part : region)
            bytes += std::size_t(part.width()) * std::size_t(part.height()) * 4;
        return bytes;
    };
    // The clip may leave little of a large picture: 1600 x 100 pixels of it are only 640,000
    // bytes. What is skipped still counts here, being taken off afterwards.
    if (bytesOf(asked) < kLargeCopy)
        return false;
    const QRegion painted = asked - skipped;
    const std::size_t bytes = bytesOf(painted);

    // A paint must not throw: without memory for the bands, Qt draws it the plain way.
    std::shared_ptr<SharedCopy> copy;
    try {
        copy = std::make_shared<SharedCopy>();
        // Room for every rectangle is made inside the try block, so the push_back() calls below
        // never allocate and cannot throw.
        copy->parts.reserve(std::size_t(painted.rectCount()));
    } catch (const std::bad_alloc&) {
        return false;
    }
    copy->opaque = opaque;
    // bits() would detach a shared image; the painter writes into these same pixels.
    auto* target = reinterpret_cast<std::uint32_t*>(const_cast<uchar*>(image->constBits()));
    const auto* from = reinterpret_cast<const std::uint32_t*>(pixels.constBits());
    const qsizetype targetStride = image->bytesPerLine() / 4;
    const qsizetype fromStride = pixels.bytesPerLine() / 4;
    // Added to a target position, this gives the source position: with source at (10, 0) and `at`
    // (100, 50) it is (-90, -50), so target pixel (120, 60) reads source pixel (30, 10).
    const QPoint shift = source.topLeft() - at;
    for (const QRect& part : painted) {
        PixelRows rows;
        rows.from = from + (part.top() + shift.y()) * fromStride + (part.left() + shift.x());
        rows.fromStride = fromStride;
        rows.to = target + part.top() * targetStride + part.left();
        rows.toStride = targetStride;
        rows.width = part.width();
        rows.height = part.height();
        copy->parts.push_back({rows});
    }
    QThreadPool* pool = QThreadPool::globalInstance();
    // Must be set before the first start(), since workers read it without a lock.
    copy->bands = pixelCopyBands(bytes, source.height(), pool->maxThreadCount(), kBandBytes);
    // Counts from 1 because the calling thread is itself one of the takers.
    for (int i = 1; i < copy->bands; ++i) {
        try {
            // The lambda holds its own reference, as a worker may start only after this function
            // has returned. It then finds no band left and touches neither image.
            pool->start([copy] { copy->run(); });
        } catch (const std::bad_alloc&) {
            break; // the painting thread takes the bands no worker does
        }
    }
    copy->run();
    // Workers may still be copying when no band is left to take; returning earlier would let the
    // caller paint over, or free, pixels in use.
    copy->finished.acquire();
    return true;
}

bool copyStripOntoPaintedImage(QPainter& painter, const QImage& pixels, const QRect& source,
                               QPoint at) {
    QImage* image = plainPaintedImage(painter);
    if (!image || pixels.format() != image->format() || !pixels.rect().contains(source))
        return false;
    // The whole source is scanned before the first write, so a translucent pixel anywhere in it
    // refuses the copy with the target untouched.
    if (pixels.format() == QImage::Format_ARGB32_Premultiplied) {
        // Qt blends what is not opaque; a copy would not.
        for (int y = source.top(); y <= source.bottom(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
            for (int x = source.left(); x <= source.right(); ++x)
                if (qAlpha(row[x]) != 255)
                    return false;
        }
    }
    auto* target = reinterpret_cast<std::uint32_t*>(const_cast<uchar*>(image->constBits()));
    const qsizetype targetStride = image->bytesPerLine() / 4;
    const qsizetype fromStride = pixels.bytesPerLine() / 4;
    const auto* from = reinterpret_cast<const std::uint32_t*>(pixels.constBits());
    const QPoint shift = source.topLeft() - at;
    // Cutting to the image as well as to the clip keeps every write inside its memory.
    const QRect bounds = image->rect() & QRect(at, source.size());
    for (const QRect& clip : painter.paintEngine()->systemClip()) {
        const QRect part = clip & bounds;
        if (part.isEmpty())
            continue;
        PixelRows rows;
        rows.from = from + (part.top() + shift.y()) * fromStride + part.left() + shift.x();
        rows.fromStride = fromStride;
        rows.to = target + part.top() * targetStride + part.left();
        rows.toStride = targetStride;
        rows.width = part.width();
        rows.height = part.height();
        copyPixelRows(rows, 0, rows.height, PixelStores::Cached);
    }
    return true;
}

QRect wholeDevicePixels(const QPainter& painter, const QRect& logical) {
    const QTransform device = painter.deviceTransform();
    const qreal ratio = device.m11();
    const auto whole = [](qreal v) { return v == std::floor(v); };
    // Types above TxScale turn, shear or project. At ratio 2 and offset (10, 0), the logical
    // rectangle at (3, 4) sized 5 x 6 becomes (16, 8) sized 10 x 12; a ratio of 1.5 gives the
    // empty rectangle.
    if (device.type() > QTransform::TxScale || device.m22() != ratio || ratio < 1 ||
        !whole(ratio) || !whole(device.dx()) || !whole(device.dy()))
        return {};
    const int r = int(ratio);
    return QRect(int(device.dx()) + logical.x() * r, int(device.dy()) + logical.y() * r,
                 logical.width() * r, logical.height() * r);
}

bool fillOnPaintedImage(QPainter& painter, const QRect& target, QRgb colour) {
    QImage* image = plainPaintedImage(painter);
    // An opaque colour is its own premultiplied form, so one word serves both image formats.
    if (!image || qAlpha(colour) != 255)
        return false;
    auto* pixels = reinterpret_cast<QRgb*>(const_cast<uchar*>(image->constBits()));
    const qsizetype stride = image->bytesPerLine() / 4;
    const QRect bounds = image->rect() & target;
    for (const QRect& clip : painter.paintEngine()->systemClip()) {
        const QRect part = clip & bounds;
        if (part.isEmpty())
            continue;
        QRgb* out = pixels + part.top() * stride + part.left();
        if (part.width() == 1) {
            for (int y = 0; y < part.height(); ++y, out += stride)
                *out = colour;
        } else {
            fillPixelRows(out, stride, part.width(), part.height(), colour);
        }
    }
    return true;
}

void fillRegion(QPainter& painter, const QRegion& region, const QBrush& brush) {
    const bool solid = brush.style() == Qt::SolidPattern;
    for (const QRect& area : region) {
        // Each rectangle is decided separately. A patterned brush gets an empty rectangle here and
        // a translucent one is refused by the fill, so both end up blended by fillRect().
        const QRect device = solid ? wholeDevicePixels(painter, area) : QRect();
        if (device.isEmpty() || !fillOnPaintedImage(painter, device, brush.color().rgba()))
            painter.fillRect(area, brush);
    }
}

} // namespace hookelab
