#include "PictureControl.h"

#include "AccessibleRoles.h"
#include "DevicePixels.h"
#include "ErrorGuard.h"
#include "PictureStore.h"
#include "core/LabError.h"

#include <QPaintEvent>
#include <QPainter>

namespace hookelab {

PictureControl::PictureControl(QWidget* parent) : QWidget(parent) {
    setAccessibleRole(staticMetaObject, QAccessible::Graphic);
    // Not opaque and no background fill: the uncovered part must show what lies beneath.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setAutoFillBackground(false);
}

PictureControl::PictureControl(const QString& picturePath, QWidget* parent)
    : PictureControl(parent) {
    m_path = picturePath;
}

void PictureControl::setPicturePath(const QString& path) {
    if (path == m_path)
        return;
    m_path = path;
    m_failed = false;
    m_picture = nullptr;
    updateOpacity();
    update();
}

QSize PictureControl::drawnSize(const StoredPicture& picture) const {
    return picture.size;
}

void PictureControl::updateOpacity() {
    // Where the picture covers the whole control, nothing beneath shows: marked opaque, the
    // control spares every repaint the fill of the page and window under it.
    bool covers = false;
    if (m_picture && !m_failed) {
        const QSize drawn = drawnSize(*m_picture);
        covers = fillsItsArea() || (drawn.width() >= width() && drawn.height() >= height());
    }
    if (testAttribute(Qt::WA_OpaquePaintEvent) != covers)
        setAttribute(Qt::WA_OpaquePaintEvent, covers);
}

void PictureControl::resizeEvent(QResizeEvent* event) {
    updateOpacity();
    QWidget::resizeEvent(event);
}

void PictureControl::paintEvent(QPaintEvent* event) {
    // Called outside a paint, as a test may, the picture is only looked up.
    if (!testAttribute(Qt::WA_WState_InPaintEvent)) {
        lookUp(devicePixelRatioF());
        return;
    }
    QPainter painter(this);
    paintThrough(painter, event->region());
}

void PictureControl::paintThrough(QPainter& painter, const QRegion& region) {
    // The density the painter really draws at: the screen's, or that of the image a render()
    // fills. (Qt scales painters only for densities above 1; below, they draw as at 1, and
    // so does the picture.)
    const bool active = painter.isActive();
    const StoredPicture* picture =
        lookUp(active ? painter.deviceTransform().m11() : devicePixelRatioF());
    if (picture && active)
        drawPicture(painter, *picture, region.boundingRect());
}

const StoredPicture* PictureControl::lookUp(double ratio) {
    if (m_path.isEmpty() || m_failed)
        return nullptr;
    const StoredPicture* picture = nullptr;
    // Once only, or every repaint (even one under the error box) would report it again. A
    // paint is no place for a modal box, so it comes up once the event is done.
    const auto fail = [this](const LabError& error) {
        m_failed = true;
        updateOpacity();
        reportErrorLater(error);
    };
    try {
        picture = &PictureStore::instance().picture(m_path, ratio);
    } catch (const LabError& error) {
        fail(error);
        return nullptr;
    } catch (const std::exception& error) {
        fail(LabError(error.what()));
        return nullptr;
    }
    if (m_picture != picture) {
        m_picture = picture; // the store keeps it for the program's lifetime
        updateOpacity();     // from the next repaint on; this one has had its background already
    }
    return picture;
}

void PictureControl::drawPicture(QPainter& painter, const StoredPicture& picture,
                                 const QRect& area) {
    drawOneToOne(painter, picture.image, QRect(QPoint(0, 0), picture.size) & rect() & area);
}

void PictureControl::drawOneToOne(QPainter& painter, const QImage& image, const QRect& covered) {
    if (covered.isEmpty())
        return;
    if (image.devicePixelRatio() == 1) {
        painter.drawImage(covered.topLeft(), image, covered);
        return;
    }
    drawDevicePixels(painter, image, covered);
}

} // namespace hookelab
