#pragma once
// The photo windows' picture control: its photo scaled to fit the control with the aspect
// ratio kept, drawn from the top-left corner, repeating or dropping rows and columns without
// averaging. The scaled photo is kept and drawn again until the control's size, the screen's
// density or the photo changes, the window is closed, or another photo window scales its own:
// only the photo last scaled is kept, as a student works on one photo at a time and a kept
// copy is up to 3.6 MB at a scale of 2. Where the photo does not reach, the
// control fills the background its window would show, so that it is opaque and a repaint
// spares the window's own fill beneath it; or, in a window that fills around the photo
// itself, it leaves that to the window and draws only the photo, or lets the window draw it.

#include "PictureControl.h"

#include <QRegion>

namespace hookelab {

class PaintedWidgetImage;

class ScaledPictureControl : public PictureControl {
    Q_OBJECT
public:
    using PictureControl::PictureControl;
    ~ScaledPictureControl() override;

    // From now on the widget beneath (its window, or the viewport it is scrolled in) fills what
    // the photo leaves of the control (around photoArea()); the control draws only the photo
    // and is never opaque.
    void leaveBackgroundToWindow();
    // The part of the control its last paint drew the photo on; empty before the first paint
    // and where the photo does not decode.
    QRect photoArea() const { return m_photoArea; }
    // Draws the part of the photo under `region`, in the coordinates of `painted`, the control's
    // parent or another widget it lies in, through that widget's painter in its own paint event,
    // so that a repaint there is one pass with one painter; the control's own paint event that
    // follows in the same pass onto the same device then paints nothing where the photo is
    // drawn. Returns where the photo was drawn, in those coordinates: the photo as last drawn,
    // cut by every widget the control lies in. For a widget that fills around the photo.
    QRect drawThrough(QPainter& painter, const QWidget* painted, const QRegion& region);
    // The same without a painter: the kept scaled photo's pixels copied one to one into
    // `target`, the image `painted` is painted on, where the photo kept is the one last drawn
    // for this size at the image's density. False where it is not (nothing drawn then), for the
    // caller to draw through its painter; `shown` is set as drawThrough() returns.
    bool drawStraight(const PaintedWidgetImage& target, const QWidget* painted,
                      const QRegion& region, QRect& shown);
    // Where the photo as last drawn is seen in `painted`, in its coordinates (as above).
    QRect shownIn(const QWidget* painted) const;

signals:
    // The photo has been drawn on view, at every scale (below 1 no paint event reaches the
    // control's event filters).
    void photoDrawn();

protected:
    void drawPicture(QPainter& painter, const StoredPicture& photo, const QRect& area) override;
    QSize drawnSize(const StoredPicture& photo) const override;
    bool fillsItsArea() const override { return !m_backgroundLeftToWindow; }
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // The photo as last drawn (null before the first paint).
    const QImage& scaledPhoto() const { return m_scaled; }

private:
    void dropScaled();

    QImage m_scaled;                             // the photo as last drawn, in device pixels
    const StoredPicture* m_scaledFrom = nullptr; // the decoded photo it was scaled from
    QSize m_scaledFor;                           // the control's size it was fitted to
    QString m_scaledPath;                        // the photo's path it was scaled from
    QRect m_photoArea;
    bool m_backgroundLeftToWindow = false;
    // What another widget's paint event has just drawn of the control, and onto which device.
    const QPaintDevice* m_drawnOn = nullptr;
    QRegion m_drawnThrough;
};

} // namespace hookelab
