#include "ScaledPictureControl.h"

#include "ErrorGuard.h"
#include "PictureStore.h"
#include "ScaleToFit.h"

#include <QPaintEvent>
#include <QPainter>

namespace hookelab {

ScaledPictureControl::ScaledPictureControl(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setAutoFillBackground(false);
}

ScaledPictureControl::ScaledPictureControl(const QString& picturePath, QWidget* parent)
    : ScaledPictureControl(parent) {
    m_path = picturePath;
}

void ScaledPictureControl::setPicturePath(const QString& path) {
    if (path == m_path)
        return;
    m_path = path;
    m_failed = false;
    update();
}

void ScaledPictureControl::paintEvent(QPaintEvent* event) {
    if (m_path.isEmpty() || m_failed)
        return;
    const QImage* photo = nullptr;
    try {
        photo = &PictureStore::instance().image(m_path);
    } catch (const std::exception& error) {
        // Once only, or every repaint (even one under the error box) would report it again.
        // A paint is no place for a modal box, so it comes up once the event is done.
        m_failed = true;
        reportErrorLater(QString::fromUtf8(error.what()));
        return;
    }
    const Size fit = scaleToFit(photo->width(), photo->height(), width(), height());
    const QRect covered = QRect(0, 0, fit.width, fit.height) & event->rect();
    if (covered.isEmpty())
        return;

    // Our own nearest-neighbour mapping rather than QPainter's unsmoothed scaling, whose
    // choice of rows and columns is not specified.
    QImage scaled(fit.width, fit.height, QImage::Format_RGB32);
    if (scaled.isNull())
        return;
    scaleNearest(reinterpret_cast<const std::uint32_t*>(photo->constBits()), photo->width(),
                 photo->height(), int(photo->bytesPerLine() / 4),
                 reinterpret_cast<std::uint32_t*>(scaled.bits()), fit.width, fit.height,
                 int(scaled.bytesPerLine() / 4));
    QPainter painter(this);
    painter.drawImage(covered.topLeft(), scaled, covered);
}

} // namespace hookelab
