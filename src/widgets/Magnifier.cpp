#include "Magnifier.h"

#include "PictureStore.h"
#include "ScaleToFit.h"
#include "ScaledPictureControl.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace hookelab {

Magnifier::Magnifier(ScaledPictureControl* picture, QWidget* window)
    : QWidget(window), m_picture(picture) {
    setObjectName(QStringLiteral("Magnifier"));
    setAccessibleName(QStringLiteral("Лупа"));
    // Only looked through: the presses and moves stay with the photo.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setMask(QRegion(0, 0, kDiameter, kDiameter, QRegion::Ellipse));
    resize(kDiameter, kDiameter);
    hide();
    picture->installEventFilter(this);
}

const QImage* Magnifier::source() {
    if (m_sourceLooked)
        return m_source;
    m_sourceLooked = true;
    // The high-density render if the program has one, else the photo itself. A photo that
    // does not decode is the picture control's to report; the magnifier then stays away.
    for (const QString& path :
         {PictureStore::doubleSizePath(m_picture->picturePath()), m_picture->picturePath()}) {
        if (path.isEmpty())
            continue;
        try {
            m_source = &PictureStore::instance().image(path);
            return m_source;
        } catch (const std::exception&) {
        }
    }
    return nullptr;
}

bool Magnifier::follow(const QPoint& inPicture) {
    const QImage* photo = source();
    if (!photo)
        return false;
    // The shown size is that of the photo itself, whichever picture the magnifier draws from.
    QSize photoSize = photo->size();
    try {
        photoSize = PictureStore::instance().image(m_picture->picturePath()).size();
    } catch (const std::exception&) {
        return false;
    }
    const Size fit =
        scaleToFit(photoSize.width(), photoSize.height(), m_picture->width(), m_picture->height());
    m_shown = QSize(fit.width, fit.height);
    const QRect shown(QPoint(0, 0), m_shown);
    m_focus = QPoint(std::clamp(inPicture.x(), 0, shown.right()),
                     std::clamp(inPicture.y(), 0, shown.bottom()));
    const QPoint centre = m_picture->mapTo(parentWidget(), m_focus);
    move(centre - QPoint(kDiameter / 2, kDiameter / 2));
    update();
    return true;
}

bool Magnifier::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_picture)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            break;
        const QPoint at = mouse->position().toPoint();
        if (!source())
            break;
        follow(at);
        // only a press on the photo itself, not on the background beside it
        if (!QRect(QPoint(0, 0), m_shown).contains(at))
            break;
        raise();
        show();
        break;
    }
    case QEvent::MouseMove:
        if (isVisible() && (static_cast<QMouseEvent*>(event)->buttons() & Qt::LeftButton))
            follow(static_cast<QMouseEvent*>(event)->position().toPoint());
        break;
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            hide();
        break;
    case QEvent::Hide:
        hide();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void Magnifier::paintEvent(QPaintEvent*) {
    const QImage* photo = source();
    if (!photo || m_shown.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF circle(0.5, 0.5, kDiameter - 1.0, kDiameter - 1.0);
    QPainterPath inside;
    inside.addEllipse(circle);
    painter.setClipPath(inside);
    painter.fillRect(rect(), palette().button());

    // Shown pixel x covers the photo's columns [x, x + 1) · photo width / shown width; the
    // magnifier's centre is the middle of the shown pixel under the pointer.
    const double perShownX = double(photo->width()) / m_shown.width();
    const double perShownY = double(photo->height()) / m_shown.height();
    const QPointF centre((m_focus.x() + 0.5) * perShownX, (m_focus.y() + 0.5) * perShownY);
    const QSizeF span(kDiameter * perShownX / kZoom, kDiameter * perShownY / kZoom);
    QRectF from(centre - QPointF(span.width() / 2, span.height() / 2), span);
    QRectF to(0, 0, kDiameter, kDiameter);
    // Only the part of the photo that is there; beyond its edges the background shows.
    const QRectF inPhoto = from & QRectF(photo->rect());
    if (!inPhoto.isEmpty()) {
        const double sx = kDiameter / span.width(), sy = kDiameter / span.height();
        to = QRectF((inPhoto.left() - from.left()) * sx, (inPhoto.top() - from.top()) * sy,
                    inPhoto.width() * sx, inPhoto.height() * sy);
        painter.drawImage(to, *photo, inPhoto);
    }

    painter.setClipping(false);
    painter.setPen(QPen(QColor(40, 40, 40, 200), 3));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(circle.adjusted(1, 1, -1, -1));
    painter.setPen(QPen(QColor(255, 255, 255, 140), 1));
    painter.drawEllipse(circle.adjusted(3, 3, -3, -3));
}

} // namespace hookelab
