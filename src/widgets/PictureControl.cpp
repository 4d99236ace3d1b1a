#include "PictureControl.h"

#include "AccessibleRoles.h"
#include "ErrorGuard.h"
#include "PictureStore.h"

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

QSize PictureControl::drawnSize(const QImage& picture) const {
    return picture.size();
}

void PictureControl::updateOpacity() {
    // Where the picture covers the whole control, nothing beneath shows: marked opaque, the
    // control spares every repaint the fill of the page and window under it.
    bool covers = false;
    if (m_picture && !m_failed) {
        const QSize drawn = drawnSize(*m_picture);
        covers = drawn.width() >= width() && drawn.height() >= height();
    }
    if (testAttribute(Qt::WA_OpaquePaintEvent) != covers)
        setAttribute(Qt::WA_OpaquePaintEvent, covers);
}

void PictureControl::resizeEvent(QResizeEvent* event) {
    updateOpacity();
    QWidget::resizeEvent(event);
}

void PictureControl::paintEvent(QPaintEvent* event) {
    if (m_path.isEmpty() || m_failed)
        return;
    const QImage* image = nullptr;
    try {
        image = &PictureStore::instance().image(m_path);
    } catch (const std::exception& error) {
        // Once only, or every repaint (even one under the error box) would report it again.
        // A paint is no place for a modal box, so it comes up once the event is done.
        m_failed = true;
        updateOpacity();
        reportErrorLater(QString::fromUtf8(error.what()));
        return;
    }
    if (m_picture != image) {
        m_picture = image; // the store keeps it for the program's lifetime
        updateOpacity();   // from the next repaint on; this one has had its background already
    }
    QPainter painter(this);
    drawPicture(painter, *image, event->rect());
}

void PictureControl::drawPicture(QPainter& painter, const QImage& picture, const QRect& area) {
    const QRect covered = QRect(QPoint(0, 0), picture.size()) & rect() & area;
    if (!covered.isEmpty())
        painter.drawImage(covered.topLeft(), picture, covered);
}

} // namespace hookelab
