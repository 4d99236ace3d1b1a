#include "PhotoScrollArea.h"

#include "PaintedImageCopy.h"
#include "PaintedWidgetImage.h"
#include "ScaledPictureControl.h"
#include "SmallScalePainting.h"

#include <QPaintEvent>
#include <QPainter>

namespace hookelab {

namespace {

// A stock viewport that tells the scroll area what it is painted on.
class Viewport : public QWidget {
public:
    PaintedWidgetImage paintedImage() const {
        QPoint offset;
        QPaintDevice* device = redirected(&offset);
        return PaintedWidgetImage(device, offset);
    }
};

} // namespace

PhotoScrollArea::PhotoScrollArea(QWidget* parent) : QScrollArea(parent) {
    setViewport(new Viewport);
    // Opaque: its paint below covers all of it that it is asked to.
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
}

void PhotoScrollArea::setPhoto(ScaledPictureControl* photo) {
    m_photo = photo;
    // The scrolled widget, which a scroll area fills, is filled by the viewport too.
    if (widget())
        widget()->setAutoFillBackground(false);
    viewport()->update();
}

const QRegion& PhotoScrollArea::aroundPhoto(const QRect& photo) {
    return m_aroundPhoto.of(QRect(QPoint(0, 0), viewport()->size()), photo);
}

bool PhotoScrollArea::viewportEvent(QEvent* event) {
    if (event->type() != QEvent::Paint)
        return QScrollArea::viewportEvent(event);
    QWidget* area = viewport();
    const QRegion& region = static_cast<QPaintEvent*>(event)->region();
    const QBrush& background = area->palette().brush(area->backgroundRole());
    const bool shown = m_photo && m_photo->isVisible();
    // At a whole ratio, once the photo is scaled, a repaint is a copy and a fill: written
    // straight into the painted image, without a painter's set-up.
    const PaintedWidgetImage painted = static_cast<const Viewport*>(area)->paintedImage();
    QRect seen;
    if (painted.canFillWith(background) &&
        (!shown || m_photo->drawStraight(painted, area, region, seen))) {
        painted.fill(region & aroundPhoto(seen), background.color().rgba());
        return true;
    }
    QPainter painter(area);
    // Below 1 the photo paints itself through the scaling painter, and the fill is that of
    // every other widget's background there.
    if (painter.deviceTransform().m11() < 1) {
        const QRegion fill = shown ? region & aroundPhoto(m_photo->shownIn(area)) : region;
        fillScaledBackground(painter, fill, background);
        return true;
    }
    // The photo first: the first paint learns from it where the photo lies.
    const QRect photo = shown ? m_photo->drawThrough(painter, area, region) : QRect();
    fillRegion(painter, region & aroundPhoto(photo), background);
    return true;
}

} // namespace hookelab
