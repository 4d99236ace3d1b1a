#pragma once
// Large one-to-one copies of a picture onto the image a painter paints on, written straight into
// that image's pixels. QPainter copies on one thread through the cache; one core cannot reach the
// memory's speed, and a copy larger than the cache reads every line of the target before it
// overwrites it. Here a large copy is shared among Qt's worker threads in bands of rows and its
// stores bypass the cache. The pixels are the same as QPainter's copy.

#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QRgb>

class QBrush;
class QImage;
class QPainter;

namespace hookelab {

// The 32-bit image (RGB32 or premultiplied ARGB32) that a raster painter paints on, whose pixels
// may be written straight; null for any other device.
QImage* paintedImage(QPainter& painter);

// Copies the rectangle `source` of `pixels` one to one onto the painter's device pixels from
// `at` on, inside what the painter may paint (its system clip). Only where the copy is large
// enough to pay for it and the painter is one whose pixels can be written so (a raster painter on
// a 32-bit image, no clip of its own, full opacity, drawing over); returns false having drawn
// nothing otherwise, for the caller to draw the plain way.
// `skipped` (device pixels) is left as it is: what a picture above will cover.
bool copyOntoPaintedImage(QPainter& painter, const QImage& pixels, const QRect& source, QPoint at,
                          const QRegion& skipped = QRegion());

// Thin strips along the window's edges, hundreds of rows of a few pixels each: QPainter sets up
// and copies or fills each row apart, which costs more than the pixels. Both write straight into
// the painter's image, inside its system clip, the same pixels QPainter would, where the painter
// draws over at full opacity without a clip of its own onto a 32-bit image; they return false
// having drawn nothing otherwise, for the caller to draw the plain way. `target` is in device
// pixels. The copy takes only `pixels` of the target's format that are all opaque; the fill only
// an opaque colour.
bool copyStripOntoPaintedImage(QPainter& painter, const QImage& pixels, const QRect& source,
                               QPoint at);
bool fillOnPaintedImage(QPainter& painter, const QRect& target, QRgb colour);
// The device pixels the logical rectangle `logical` covers where the painter maps it onto whole
// ones (a whole ratio, whole offsets, no turn); an empty rectangle otherwise.
QRect wholeDevicePixels(const QPainter& painter, const QRect& logical);
// Fills `region` (logical) with `brush`, each of its rectangles straight into the painted image
// where a solid brush meets whole device pixels (fillOnPaintedImage), the plain way otherwise.
void fillRegion(QPainter& painter, const QRegion& region, const QBrush& brush);

} // namespace hookelab
