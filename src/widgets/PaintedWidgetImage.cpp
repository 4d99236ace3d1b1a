/*
 * Fills and copies given in a widget's coordinates are mapped to device pixels and stored in the
 * image beneath it. The constructor decides once whether that image can be written and otherwise
 * leaves m_image null; fill() and copy() use it untested, so a caller checks canFillWith() or
 * image() first. Both cut to the image's bounds but know no clip, so they must be given only what
 * the paint event asks for.
 */
#include "PaintedWidgetImage.h"

#include "core/PixelCopy.h"

#include <QBrush>
#include <QImage>

#include <cmath>

namespace hookelab {

PaintedWidgetImage::PaintedWidgetImage(QPaintDevice* device, QPoint offset) : m_offset(offset) {
    // A painter already on the device (a render() through one) has a transform and clip of its
    // own, which the widget's painting goes through.
    if (!device || device->devType() != QInternal::Image || device->paintingActive())
        return;
    auto* image = static_cast<QImage*>(device);
    if (image->format() != QImage::Format_RGB32 &&
        image->format() != QImage::Format_ARGB32_Premultiplied)
        return;
    const qreal ratio = image->devicePixelRatio();
    if (ratio < 1 || ratio != std::floor(ratio))
        return;
    m_image = image;
    m_ratio = int(ratio);
}

QRect PaintedWidgetImage::devicePixels(const QRect& logical) const {
    // With offset (-20, -10) and ratio 2, the logical rectangle at (1, 2) sized 3 x 4 moves to
    // (21, 12) and becomes (42, 24) sized 6 x 8.
    const QRect on = logical.translated(-m_offset);
    return QRect(on.x() * m_ratio, on.y() * m_ratio, on.width() * m_ratio, on.height() * m_ratio);
}

bool PaintedWidgetImage::canFillWith(const QBrush& brush) const {
    // A translucent colour is turned down because fill() overwrites and never blends.
    return m_image && brush.style() == Qt::SolidPattern && brush.color().alpha() == 255;
}

void PaintedWidgetImage::fill(const QRegion& region, QRgb colour) const {
    // bits() would detach a shared image; Qt paints into these same pixels.
    auto* pixels = reinterpret_cast<std::uint32_t*>(const_cast<uchar*>(m_image->constBits()));
    const qsizetype stride = m_image->bytesPerLine() / 4;
    for (const QRect& area : region) {
        const QRect part = devicePixels(area) & m_image->rect();
        if (!part.isEmpty())
            fillPixelRows(pixels + part.top() * stride + part.left(), stride, part.width(),
                          part.height(), colour);
    }
}

void PaintedWidgetImage::copy(const QImage& pixels, QPoint origin, const QRect& area) const {
    const QRect whole = devicePixels(area);
    const QRect part = whole & m_image->rect();
    // What the image's edge cuts off is skipped in the source too: area (5, 5), origin (3, 3) and
    // ratio 2 give (4, 4), and if 6 columns fall left of the image, (10, 4).
    const QPoint from = (area.topLeft() - origin) * m_ratio + (part.topLeft() - whole.topLeft());
    if (part.isEmpty() || !pixels.rect().contains(QRect(from, part.size())))
        return;
    PixelRows rows;
    rows.fromStride = pixels.bytesPerLine() / 4;
    rows.from = reinterpret_cast<const std::uint32_t*>(pixels.constBits()) +
                from.y() * rows.fromStride + from.x();
    rows.toStride = m_image->bytesPerLine() / 4;
    rows.to = reinterpret_cast<std::uint32_t*>(const_cast<uchar*>(m_image->constBits())) +
              part.top() * rows.toStride + part.left();
    rows.width = part.width();
    rows.height = part.height();
    copyPixelRows(rows, 0, rows.height, PixelStores::Cached);
}

} // namespace hookelab
