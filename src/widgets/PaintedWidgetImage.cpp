#include "PaintedWidgetImage.h"

#include "core/PixelCopy.h"

#include <QImage>
#include <QPoint>

#include <cmath>

namespace hookelab {

bool fillPaintedWidget(QPaintDevice* device, QPoint offset, const QRegion& region, QRgb colour) {
    // The widget's origin lies at -offset on the device, in logical pixels.
    if (!device || device->devType() != QInternal::Image || qAlpha(colour) != 255)
        return false;
    // A painter already on the device (a render() through one) has a transform and clip of its
    // own, which the widget's painting goes through.
    if (device->paintingActive())
        return false;
    auto* image = static_cast<QImage*>(device);
    if (image->format() != QImage::Format_RGB32 &&
        image->format() != QImage::Format_ARGB32_Premultiplied)
        return false;
    const qreal ratio = image->devicePixelRatio();
    if (ratio < 1 || ratio != std::floor(ratio))
        return false;
    const int r = int(ratio);
    // bits() would detach a shared image; Qt paints into these same pixels.
    auto* pixels = reinterpret_cast<std::uint32_t*>(const_cast<uchar*>(image->constBits()));
    const qsizetype stride = image->bytesPerLine() / 4;
    const QRect bounds = image->rect();
    for (const QRect& area : region) {
        const QRect logical = area.translated(-offset);
        const QRect part =
            QRect(logical.x() * r, logical.y() * r, logical.width() * r, logical.height() * r) &
            bounds;
        if (!part.isEmpty())
            fillPixelRows(pixels + part.top() * stride + part.left(), stride, part.width(),
                          part.height(), colour);
    }
    return true;
}

} // namespace hookelab
