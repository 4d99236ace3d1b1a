#pragma once
// Drawing kept pixels that were made at the screen's density: each device pixel of the picture
// lands on one device pixel of the screen. Handed a logical rectangle and a scaling painter, Qt
// resamples every pixel (about fifty times the cost of a copy at 1.5 and 2), although source and
// target have the same device size; drawn in device coordinates, it copies them.

#include <QRect>
#include <QRegion>

class QImage;
class QPainter;
class QPixmap;

namespace hookelab {

// Draws the part of `pixels` under the logical rectangle `covered`, the pixels' top-left corner
// at the painter's logical origin and their devicePixelRatio their density. Where the painter
// scales by that density, the device pixels Qt's own scaled drawing would cover are copied,
// each from the pixel it would take, with the picture's origin on the device pixel nearest to
// its place; any other painter draws the plain way.
// `skipped`, logical, is left undrawn: what a picture above covers.
void drawDevicePixels(QPainter& painter, const QImage& pixels, const QRect& covered,
                      const QRegion& skipped = QRegion());
void drawDevicePixels(QPainter& painter, const QPixmap& pixels, const QRect& covered);

} // namespace hookelab
