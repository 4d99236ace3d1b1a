#include "ScaledPictureControl.h"

#include "PaintedWidgetImage.h"
#include "PictureStore.h"
#include "core/PictureDensity.h"
#include "core/ScaleToFit.h"

#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

#include <utility>

namespace hookelab {

namespace {

// The one control whose scaled photo is kept (GUI thread only).
ScaledPictureControl* g_keeper = nullptr;

} // namespace

ScaledPictureControl::~ScaledPictureControl() {
    dropScaled();
}

void ScaledPictureControl::dropScaled() {
    m_scaled = QImage();
    m_scaledFrom = nullptr;
    if (g_keeper == this)
        g_keeper = nullptr;
}

void ScaledPictureControl::leaveBackgroundToWindow() {
    m_backgroundLeftToWindow = true;
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

QSize ScaledPictureControl::drawnSize(const StoredPicture& photo) const {
    const Size fit = scaleToFit(photo.size.width(), photo.size.height(), width(), height());
    return {fit.width, fit.height};
}

void ScaledPictureControl::hideEvent(QHideEvent* event) {
    // A closed photo window holds no scaled copy; showing it again scales the photo once.
    dropScaled();
    PictureControl::hideEvent(event);
}

namespace {

// The part of `control` seen in `painted`, in the control's coordinates, and the control's
// offset there.
QRect seenIn(const QWidget* control, const QWidget* painted, QPoint& offset) {
    QRect seen = control->rect();
    offset = QPoint(0, 0);
    for (const QWidget* w = control; w != painted; w = w->parentWidget()) {
        offset += w->pos();
        seen &= w->parentWidget()->rect().translated(-offset);
    }
    return seen;
}

} // namespace

QRect ScaledPictureControl::shownIn(const QWidget* painted) const {
    QPoint offset;
    return (m_photoArea & seenIn(this, painted, offset)).translated(offset);
}

QRect ScaledPictureControl::drawThrough(QPainter& painter, const QWidget* painted,
                                        const QRegion& region) {
    QPoint offset;
    const QRect seen = seenIn(this, painted, offset);
    const QRegion mine = region.translated(-offset) & seen;
    if (!mine.isEmpty()) {
        painter.translate(offset);
        paintThrough(painter, mine);
        painter.translate(-offset);
        // Only a paint into the same device in the same pass is spared; rendered on its own (a
        // grab of the control) the control draws itself.
        m_drawnOn = painter.paintEngine()->paintDevice();
        m_drawnThrough = mine;
    }
    return (m_photoArea & seen).translated(offset);
}

bool ScaledPictureControl::drawStraight(const PaintedWidgetImage& target, const QWidget* painted,
                                        const QRegion& region, QRect& shown) {
    QImage* image = target.image();
    // Only the photo as last drawn, whose drawing has told the magnifier it is on view: a new
    // size, density or photo is scaled through the painter.
    if (!image || m_scaled.isNull() || m_scaledFor != size() ||
        m_scaled.devicePixelRatio() != image->devicePixelRatio() || m_scaledPath != picturePath())
        return false;
    QPoint offset;
    const QRect seen = seenIn(this, painted, offset);
    const QRegion mine = region.translated(-offset) & seen;
    if (!mine.isEmpty()) {
        for (const QRect& area : mine) {
            const QRect drawn = area & m_photoArea;
            if (!drawn.isEmpty())
                target.copy(m_scaled, offset, drawn.translated(offset));
        }
        m_drawnOn = image;
        m_drawnThrough = mine;
    }
    shown = (m_photoArea & seen).translated(offset);
    return true;
}

void ScaledPictureControl::paintEvent(QPaintEvent* event) {
    const QPaintDevice* drawnOn = std::exchange(m_drawnOn, nullptr);
    if (drawnOn && drawnOn == redirected(nullptr) && (event->region() - m_drawnThrough).isEmpty())
        return;
    PictureControl::paintEvent(event);
}

void ScaledPictureControl::drawPicture(QPainter& painter, const StoredPicture& photo,
                                       const QRect& area) {
    const QSize fit = drawnSize(photo);
    const QRect covered = QRect(QPoint(0, 0), fit) & area;
    if (!m_backgroundLeftToWindow) {
        // The strip beside or below the photo, in the background it would show through to.
        const QRegion uncovered = QRegion(area) - covered;
        if (!uncovered.isEmpty()) {
            const QBrush background = palette().brush(backgroundRole());
            for (const QRect& strip : uncovered)
                painter.fillRect(strip, background);
        }
    }
    if (covered.isEmpty())
        return;

    // The store gives each density its own decoded photo, so a new density is a new source.
    if (m_scaledFrom != &photo || m_scaledFor != size()) {
        // The other control's copy goes before this one is made, so two are never held.
        if (g_keeper)
            g_keeper->dropScaled();
        dropScaled();
        const QImage& source = photo.image;
        const double ratio = source.devicePixelRatio();
        const Size device = deviceSize({fit.width(), fit.height()}, ratio);
        // Our own nearest-neighbour mapping rather than QPainter's unsmoothed scaling, whose
        // choice of rows and columns is not specified. On a denser screen the same rows and
        // columns are kept as on an ordinary one, each with the finer detail of the source.
        QImage scaled(device.width, device.height, QImage::Format_RGB32);
        if (scaled.isNull())
            return;
        scaleNearestDense(reinterpret_cast<const std::uint32_t*>(source.constBits()),
                          int(source.bytesPerLine() / 4),
                          {photo.size.width(), fit.width(), ratio, source.width()},
                          {photo.size.height(), fit.height(), ratio, source.height()},
                          reinterpret_cast<std::uint32_t*>(scaled.bits()), device.width,
                          device.height, int(scaled.bytesPerLine() / 4));
        scaled.setDevicePixelRatio(ratio);
        m_scaled = scaled;
        m_scaledFrom = &photo;
        m_scaledFor = size();
        m_scaledPath = picturePath();
        g_keeper = this;
    }
    m_photoArea = QRect(QPoint(0, 0), fit) & rect();
    drawOneToOne(painter, m_scaled, covered);
    emit photoDrawn();
}

} // namespace hookelab
