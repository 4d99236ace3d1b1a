#include "LabLabel.h"

#include "DevicePixels.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QTransform>

#include <algorithm>

namespace hookelab {

LabLabel::LabLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
}

void LabLabel::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    paintThrough(painter, event->region());
}

void LabLabel::paintThrough(QPainter& painter, const QRegion&) {
    // Below ratio 1 the text is kept at full size: a painter draws nothing smaller than that.
    const qreal ratio = std::max(devicePixelRatioF(), qreal(1));
    if (m_rendered.isNull() || m_renderedText != text() || m_rendered.devicePixelRatio() != ratio) {
        m_rendered = QPixmap(size() * ratio);
        m_rendered.setDevicePixelRatio(ratio);
        m_rendered.fill(Qt::transparent);
        QPainter rendering(&m_rendered);
        rendering.setFont(font());
        style()->drawItemText(&rendering, contentsRect(), int(alignment()), palette(), isEnabled(),
                              text(), foregroundRole());
        m_renderedText = text();
    }
    if (devicePixelRatioF() < 1)
        drawScaledDown(painter);
    else if (ratio == 1)
        painter.drawPixmap(0, 0, m_rendered);
    else
        drawDevicePixels(painter, m_rendered, rect());
}

void LabLabel::drawScaledDown(QPainter& painter) {
    const QTransform device = painter.deviceTransform();
    if (device.type() > QTransform::TxScale) {
        painter.drawPixmap(0, 0, m_rendered);
        return;
    }
    const QRect pixelsAt = device.mapRect(QRectF(rect())).toAlignedRect();
    const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
    const ScaledKey key{m_rendered.cacheKey(), device.m11(), device.m22(),
                        QPointF(device.dx() - pixelsAt.x(), device.dy() - pixelsAt.y()), smooth};
    if (m_scaled.isNull() || !(key == m_scaledKey)) {
        // The same scaled drawing onto a transparent image moved by whole device pixels: laid
        // over what is beneath, its pixels blend as the scaled drawing itself blends them.
        m_scaled = QImage(pixelsAt.size(), QImage::Format_ARGB32_Premultiplied);
        m_scaled.fill(Qt::transparent);
        QPainter scaled(&m_scaled);
        scaled.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
        scaled.setWorldTransform(device * QTransform::fromTranslate(-pixelsAt.x(), -pixelsAt.y()));
        scaled.drawPixmap(0, 0, m_rendered);
        scaled.end();
        m_scaledKey = key;
    }
    // In device coordinates, without smoothing: a copy one to one.
    const QTransform world = painter.worldTransform();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setWorldTransform(device.inverted() * world);
    painter.drawImage(QRectF(pixelsAt), m_scaled, QRectF(m_scaled.rect()));
    painter.setWorldTransform(world);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}

void LabLabel::changeEvent(QEvent* event) {
    // A new font, palette or enabled state draws differently: render again.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange ||
        event->type() == QEvent::EnabledChange || event->type() == QEvent::StyleChange)
        m_rendered = QPixmap();
    QLabel::changeEvent(event);
}

void LabLabel::resizeEvent(QResizeEvent* event) {
    m_rendered = QPixmap();
    QLabel::resizeEvent(event);
}

} // namespace hookelab
