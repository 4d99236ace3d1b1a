#include "PictureControl.h"

#include "AccessibleRoles.h"
#include "DevicePixels.h"
#include "ErrorGuard.h"
#include "PaintedImageCopy.h"
#include "PictureStore.h"
#include "core/LabError.h"

#include <QBackingStore>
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
    drawOneToOne(painter, picture.image, QRect(QPoint(0, 0), picture.size) & rect() & area,
                 coveredFromAbove(painter));
}

QRegion PictureControl::coveredFromAbove(QPainter& painter) const {
    // Only in a repaint of the window's own backing store: there Qt paints every sibling above
    // over the same region next. A grab or render of this control alone paints no siblings.
    QWidget* parent = parentWidget();
    const QImage* painted = paintedImage(painter);
    if (!parent || isWindow() || !painted || devicePixelRatioF() < 1)
        return {};
    // A window made but not yet shown has a backing store without pixels, whose device Qt does
    // not give on every platform (xcb at a ratio above 1 fails on it).
    QBackingStore* store = window()->backingStore();
    if (!store || store->size().isEmpty() || painted != store->paintDevice())
        return {};
    const qreal ratio = painter.deviceTransform().m11();
    QRegion covered;
    bool above = false;
    for (QObject* child : parent->children()) {
        if (child == this) {
            above = true;
            continue;
        }
        // A plain picture control (its subclasses draw their own way) whose picture, opaque
        // and at this painter's density, it has drawn before and will draw again.
        const auto* picture = qobject_cast<const PictureControl*>(child);
        if (!above || !picture || picture->metaObject() != &staticMetaObject ||
            picture->isWindow() || !picture->isVisible() || !picture->m_picture ||
            picture->m_failed || picture->m_picture->image.hasAlphaChannel() ||
            picture->m_picture->image.devicePixelRatio() != ratio)
            continue;
        // A logical pixel in from every edge: where its edges fall inside device pixels, those
        // are drawn here too, and it draws over them.
        const QRect drawn = QRect(QPoint(0, 0), picture->m_picture->size) & picture->rect();
        covered += drawn.adjusted(1, 1, -1, -1).translated(picture->pos() - pos());
    }
    return covered & rect();
}

void PictureControl::drawOneToOne(QPainter& painter, const QImage& image, const QRect& covered,
                                  const QRegion& skipped) {
    if (covered.isEmpty())
        return;
    if (image.devicePixelRatio() == 1) {
        if (skipped.isEmpty()) {
            painter.drawImage(covered.topLeft(), image, covered);
            return;
        }
        for (const QRect& part : QRegion(covered) - skipped)
            painter.drawImage(part.topLeft(), image, part);
        return;
    }
    drawDevicePixels(painter, image, covered, skipped);
}

} // namespace hookelab
