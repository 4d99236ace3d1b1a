#pragma once
// A widget's paint that only fills with one colour or copies pixels one to one, written straight
// into the image Qt paints the widget on, without a painter: the main window's paint fills the
// column left of its pages, one pixel wide, and the page container copies its thin frame strip;
// a painter's set-up and clip for them cost more than the pixels.

#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QRgb>

class QBrush;
class QImage;
class QPaintDevice;

namespace hookelab {

// Inside a widget's paint event, given what its redirected() tells (the device and the offset of
// the widget's origin, at -offset on it): the image the widget is painted on where it may be
// written straight, a 32-bit image at a whole device pixel ratio of at least 1 that no painter is
// painting on; null otherwise, for the caller to paint the plain way.
class PaintedWidgetImage {
public:
    PaintedWidgetImage(QPaintDevice* device, QPoint offset);

    QImage* image() const { return m_image; }
    // Whether fill() can paint `brush`: there is an image, and the brush is one opaque colour.
    bool canFillWith(const QBrush& brush) const;
    // Fills `region` (the paint event's, in the widget's coordinates) with the opaque `colour`.
    void fill(const QRegion& region, QRgb colour) const;
    // Copies the opaque `pixels`, of the image's format and its device pixel ratio, whose
    // top-left pixel lies at `origin` in the widget's coordinates, onto the widget's `area`,
    // which they cover.
    void copy(const QImage& pixels, QPoint origin, const QRect& area) const;

private:
    QRect devicePixels(const QRect& logical) const;

    QImage* m_image = nullptr;
    QPoint m_offset;
    int m_ratio = 1;
};

} // namespace hookelab
