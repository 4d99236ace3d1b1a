#pragma once
// Drawing the windows at a scale below 1 where Qt's painter cannot.

class QApplication;
class QBrush;
class QPainter;
class QRegion;

namespace hookelab {

// A widget of the lab's own that paints a region of itself through any painter it is handed.
// Below ratio 1 it is handed the scaling painter directly: QWidget::render, the way every other
// widget is drawn there, first walks every widget beneath it, and beneath the main window and
// the page container lies the whole lab. Its paint events end at the application's filter
// there, before any event filter on the widget itself sees them.
class PaintsThroughPainter {
public:
    // `region` in the widget's own coordinates; the painter is set up on the widget as a paint
    // event's painter is, its clip that of the paint.
    virtual void paintThrough(QPainter& painter, const QRegion& region) = 0;

protected:
    ~PaintsThroughPainter() = default;
};

// Qt 6.4's painter takes any device pixel ratio below 1 as 1: a window at scale 0.9 would draw its
// contents at full size and show only their top-left part. Installed where the program runs below
// 1 and the painter cannot (paintsBelowRatioOne()), this draws every widget instead through a
// painter that scales it to the window's device pixels itself, its background included.
void drawBelowRatioOne(QApplication& app);

// Fills `region` of a widget, in its own coordinates, through the scaling painter as the layer
// above fills a widget's background: a solid brush in whole device pixels.
void fillScaledBackground(QPainter& painter, const QRegion& region, const QBrush& background);

} // namespace hookelab
