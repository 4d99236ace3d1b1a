#pragma once
// A widget's paint that only fills with one colour, written straight into the image Qt paints the
// widget on, without a painter: the main window's paint fills the column left of its pages, one
// pixel wide, and a painter's set-up and clip for it cost more than the pixels.

#include <QRegion>
#include <QRgb>

class QPaintDevice;
class QPoint;

namespace hookelab {

// Inside a widget's paint event, given what its redirected() tells (the device and offset):
// fills `region` (the event's, in the widget's coordinates) with the opaque `colour` in the image
// the widget is painted on, where that is a 32-bit image at a whole device pixel ratio of at
// least 1 that no painter is painting on; returns false having filled nothing otherwise, for the
// caller to paint the plain way.
bool fillPaintedWidget(QPaintDevice* device, QPoint offset, const QRegion& region, QRgb colour);

} // namespace hookelab
