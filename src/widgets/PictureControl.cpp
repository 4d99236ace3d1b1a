#include "PictureControl.h"

#include "ErrorGuard.h"
#include "PictureStore.h"

#include <QPaintEvent>
#include <QPainter>

namespace hookelab {

PictureControl::PictureControl(QWidget* parent) : QWidget(parent) {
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
    update();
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
        reportErrorLater(QString::fromUtf8(error.what()));
        return;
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
