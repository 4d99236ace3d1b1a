#include "Magnifier.h"

#include "PictureStore.h"
#include "ScaledPictureControl.h"
#include "core/Lens.h"
#include "core/ScaleToFit.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace hookelab {

namespace {

QPainterPath lensOutline(const QRectF& area) {
    QPainterPath path;
    path.addRoundedRect(area, Magnifier::kCorner, Magnifier::kCorner);
    return path;
}

} // namespace

Magnifier::Magnifier(ScaledPictureControl* picture, QWidget* window)
    : QWidget(window), m_picture(picture) {
    setObjectName(QStringLiteral("Magnifier"));
    setAccessibleName(QStringLiteral("Лупа"));
    // Only looked through: the presses and moves stay with the photo.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    resize(kWidth, kHeight);
    hide();
    picture->installEventFilter(this);
    // Whatever moves or cuts the photo in the window (a scrolled viewport) moves the lens too.
    for (QWidget* w = picture->parentWidget(); w && w != window; w = w->parentWidget())
        w->installEventFilter(this);
    window->installEventFilter(this);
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

QSize Magnifier::shownSize() const {
    // The shown size is that of the photo itself, whichever picture the magnifier draws from.
    try {
        const QSize photo = PictureStore::instance().image(m_picture->picturePath()).size();
        const Size fit =
            scaleToFit(photo.width(), photo.height(), m_picture->width(), m_picture->height());
        return {fit.width, fit.height};
    } catch (const std::exception&) {
        return {};
    }
}

QRect Magnifier::visiblePhoto() const {
    QRect seen(QPoint(0, 0), m_shown);
    for (const QWidget* w = m_picture; w && w != parentWidget(); w = w->parentWidget()) {
        seen &= w->rect();
        seen.translate(w->pos());
    }
    return seen & parentWidget()->rect();
}

bool Magnifier::follow() {
    m_shown = shownSize();
    const QRect seen = visiblePhoto();
    if (seen.isEmpty())
        return false;
    const LensPlace place = placeLens({m_pointer.x(), m_pointer.y()}, {kWidth, kHeight},
                                      {seen.x(), seen.y(), seen.width(), seen.height()});
    m_focus = m_picture->mapFrom(parentWidget(), QPoint(place.focus.x, place.focus.y));
    setGeometry(place.lens.x, place.lens.y, place.lens.width, place.lens.height);
    update();
    return true;
}

bool Magnifier::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_picture) {
        // the photo scrolled, or its window or viewport resized, under a held button
        if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && isVisible())
            follow();
        return QWidget::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton || !source())
            break;
        const QPoint at = mouse->position().toPoint();
        m_shown = shownSize();
        // only a press on the photo itself, not on the background beside it
        if (!QRect(QPoint(0, 0), m_shown).contains(at))
            break;
        m_pointer = m_picture->mapTo(parentWidget(), at);
        if (!follow())
            break;
        raise();
        show();
        break;
    }
    case QEvent::MouseMove:
        if (isVisible() && (static_cast<QMouseEvent*>(event)->buttons() & Qt::LeftButton)) {
            m_pointer = m_picture->mapTo(parentWidget(),
                                         static_cast<QMouseEvent*>(event)->position().toPoint());
            follow();
        }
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

void Magnifier::resizeEvent(QResizeEvent* event) {
    setMask(QRegion(lensOutline(QRectF(rect())).toFillPolygon().toPolygon()));
    QWidget::resizeEvent(event);
}

void Magnifier::paintEvent(QPaintEvent*) {
    const QImage* photo = source();
    if (!photo || m_shown.isEmpty() || width() <= 0 || height() <= 0)
        return;
    const qreal ratio = devicePixelRatioF();
    const QSize device(int(std::ceil(width() * ratio)), int(std::ceil(height() * ratio)));
    if (m_view.size() != device)
        m_view = QImage(device, QImage::Format_RGB32);
    if (m_view.isNull())
        return;
    const QImage pixels = photo->format() == QImage::Format_RGB32
                              ? *photo
                              : photo->convertToFormat(QImage::Format_RGB32);
    // The middle of the shown pixel under the focus lies at the lens's centre; each shown
    // pixel spans kZoom logical pixels of the lens and photo width / shown width pixels of
    // the source.
    const double perShownX = double(pixels.width()) / m_shown.width();
    const double perShownY = double(pixels.height()) / m_shown.height();
    const ViewAxis columns{(m_focus.x() + 0.5 - width() / 2.0 / kZoom) * perShownX,
                           perShownX / (kZoom * ratio)};
    const ViewAxis rows{(m_focus.y() + 0.5 - height() / 2.0 / kZoom) * perShownY,
                        perShownY / (kZoom * ratio)};
    magnifyBilinear(reinterpret_cast<const std::uint32_t*>(pixels.constBits()), pixels.width(),
                    pixels.height(), int(pixels.bytesPerLine() / 4), columns, rows,
                    palette().color(QPalette::Button).rgb(),
                    reinterpret_cast<std::uint32_t*>(m_view.bits()), m_view.width(),
                    m_view.height(), int(m_view.bytesPerLine() / 4));
    m_view.setDevicePixelRatio(ratio);

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area(0.5, 0.5, width() - 1.0, height() - 1.0);
    painter.setClipPath(lensOutline(area));
    painter.drawImage(QPointF(0, 0), m_view);
    painter.setClipping(false);
    painter.setPen(QPen(QColor(40, 40, 40, 200), 3));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(lensOutline(area.adjusted(1, 1, -1, -1)));
    painter.setPen(QPen(QColor(255, 255, 255, 140), 1));
    painter.drawPath(lensOutline(area.adjusted(3, 3, -3, -3)));
}

} // namespace hookelab
