#include "DevicePixels.h"

#include "PaintedImageCopy.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTransform>

#include <cmath>

namespace hookelab {

namespace {

// Where Qt's scaled drawing puts an edge that falls inside a device pixel: halves go up.
int snap(qreal v) {
    return int(std::floor(v + 0.5));
}

bool copyStraight(QPainter& painter, const QImage& pixels, const QRect& source, QPoint at,
                  const QRegion& skipped) {
    return copyOntoPaintedImage(painter, pixels, source, at, skipped);
}

bool copyStraight(QPainter&, const QPixmap&, const QRect&, QPoint, const QRegion&) {
    return false;
}

void drawPlain(QPainter& painter, const QImage& pixels, const QRectF& target,
               const QRectF& source) {
    painter.drawImage(target, pixels, source);
}

void drawPlain(QPainter& painter, const QPixmap& pixels, const QRectF& target,
               const QRectF& source) {
    painter.drawPixmap(target, pixels, source);
}

template <class Pixels>
void drawOneToOne(QPainter& painter, const Pixels& pixels, const QRect& covered,
                  const QRegion& skipped = QRegion()) {
    if (covered.isEmpty())
        return;
    const qreal ratio = pixels.devicePixelRatio();
    const QRectF source(covered.x() * ratio, covered.y() * ratio, covered.width() * ratio,
                        covered.height() * ratio);
    const QTransform device = painter.deviceTransform();
    const bool scalesByRatio = device.type() <= QTransform::TxScale &&
                               std::abs(device.m11() - ratio) < 1e-9 &&
                               std::abs(device.m22() - ratio) < 1e-9;
    if (ratio == 1 || !scalesByRatio) {
        if (skipped.isEmpty()) {
            drawPlain(painter, pixels, QRectF(covered), source);
            return;
        }
        for (const QRect& part : QRegion(covered) - skipped)
            drawPlain(painter, pixels, QRectF(part),
                      QRectF(part.x() * ratio, part.y() * ratio, part.width() * ratio,
                             part.height() * ratio));
        return;
    }
    // The device pixels a logical rectangle's edges fall on, as Qt's scaled drawing puts them.
    const auto onDevice = [&](const QRect& logical) {
        return QRect(QPoint(snap(device.dx() + logical.left() * ratio),
                            snap(device.dy() + logical.top() * ratio)),
                     QPoint(snap(device.dx() + (logical.right() + 1) * ratio) - 1,
                            snap(device.dy() + (logical.bottom() + 1) * ratio) - 1));
    };
    const QPoint origin(snap(device.dx()), snap(device.dy()));
    const QRect target = onDevice(covered) & QRect(origin, pixels.size());
    QRegion skippedPixels;
    for (const QRect& part : skipped)
        skippedPixels += onDevice(part);
    if (target.isEmpty() ||
        copyStraight(painter, pixels, target.translated(-origin), target.topLeft(), skippedPixels))
        return;
    // The world transform that undoes the painter's scale and offset: device coordinates. A
    // copy one to one wants no smoothing; with it on (the below-1 painting turns it on), Qt takes
    // the rounding left in the undone transform for a move by a fraction of a pixel and
    // resamples every pixel, in its thread pool.
    const QTransform world = painter.worldTransform();
    const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setWorldTransform(device.inverted() * world);
    for (const QRect& part : QRegion(target) - skippedPixels)
        drawPlain(painter, pixels, QRectF(part), QRectF(part.translated(-origin)));
    painter.setWorldTransform(world);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}

} // namespace

void drawDevicePixels(QPainter& painter, const QImage& pixels, const QRect& covered,
                      const QRegion& skipped) {
    drawOneToOne(painter, pixels, covered, skipped);
}

void drawDevicePixels(QPainter& painter, const QPixmap& pixels, const QRect& covered) {
    drawOneToOne(painter, pixels, covered);
}

} // namespace hookelab
