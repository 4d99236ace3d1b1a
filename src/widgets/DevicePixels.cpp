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

bool copyStraight(QPainter& painter, const QImage& pixels, const QRect& source, QPoint at) {
    return copyOntoPaintedImage(painter, pixels, source, at);
}

bool copyStraight(QPainter&, const QPixmap&, const QRect&, QPoint) {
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
void drawOneToOne(QPainter& painter, const Pixels& pixels, const QRect& covered) {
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
        drawPlain(painter, pixels, QRectF(covered), source);
        return;
    }
    const QPoint origin(snap(device.dx()), snap(device.dy()));
    const QRect target = QRect(QPoint(snap(device.dx() + covered.left() * ratio),
                                      snap(device.dy() + covered.top() * ratio)),
                               QPoint(snap(device.dx() + (covered.right() + 1) * ratio) - 1,
                                      snap(device.dy() + (covered.bottom() + 1) * ratio) - 1)) &
                         QRect(origin, pixels.size());
    if (target.isEmpty() ||
        copyStraight(painter, pixels, target.translated(-origin), target.topLeft()))
        return;
    // The world transform that undoes the painter's scale and offset: device coordinates. A
    // copy one to one wants no smoothing; with it on (the below-1 painting turns it on), Qt takes
    // the rounding left in the undone transform for a move by a fraction of a pixel and
    // resamples every pixel, in its thread pool.
    const QTransform world = painter.worldTransform();
    const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setWorldTransform(device.inverted() * world);
    drawPlain(painter, pixels, QRectF(target), QRectF(target.translated(-origin)));
    painter.setWorldTransform(world);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}

} // namespace

void drawDevicePixels(QPainter& painter, const QImage& pixels, const QRect& covered) {
    drawOneToOne(painter, pixels, covered);
}

void drawDevicePixels(QPainter& painter, const QPixmap& pixels, const QRect& covered) {
    drawOneToOne(painter, pixels, covered);
}

} // namespace hookelab
