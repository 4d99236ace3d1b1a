#include "LabButton.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QTransform>

namespace hookelab {

void LabButton::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void LabButton::paintThrough(QPainter& painter, const QRegion&) {
    QStyleOptionButton option;
    initStyleOption(&option);
    const QTransform device = painter.deviceTransform();
    if (device.type() > QTransform::TxScale || !option.icon.isNull()) {
        style()->drawControl(QStyle::CE_PushButton, &option, &painter, this);
        return;
    }
    const QRect pixelsAt = device.mapRect(QRectF(rect())).toAlignedRect();
    const ScaledKey key{option.state,
                        int(option.features),
                        option.text,
                        size(),
                        option.palette.cacheKey(),
                        font().key(),
                        option.direction,
                        style(),
                        device.m11(),
                        device.m22(),
                        QPointF(device.dx() - pixelsAt.x(), device.dy() - pixelsAt.y()),
                        int(painter.renderHints())};
    if (m_scaled.isNull() || !(key == m_scaledKey)) {
        // The same scaled drawing onto a transparent image moved by whole device pixels, at the
        // window's density (the style keeps its bevels by it): laid over what is beneath, its
        // pixels blend as the scaled drawing itself blends them.
        m_scaled = QImage(pixelsAt.size(), QImage::Format_ARGB32_Premultiplied);
        m_scaled.fill(Qt::transparent);
        m_scaled.setDevicePixelRatio(painter.device()->devicePixelRatioF());
        QPainter scaled(&m_scaled);
        scaled.setRenderHints(painter.renderHints());
        scaled.setFont(painter.font());
        scaled.setPen(painter.pen());
        scaled.setBrush(painter.brush());
        scaled.setBackground(painter.background());
        scaled.setLayoutDirection(painter.layoutDirection());
        scaled.setWorldTransform(device * QTransform::fromTranslate(-pixelsAt.x(), -pixelsAt.y()));
        style()->drawControl(QStyle::CE_PushButton, &option, &scaled, this);
        scaled.end();
        m_scaled.setDevicePixelRatio(1);
        m_scaledKey = key;
    }
    // In device coordinates, without smoothing: a copy one to one.
    const QTransform world = painter.worldTransform();
    const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setWorldTransform(device.inverted() * world);
    painter.drawImage(QRectF(pixelsAt), m_scaled, QRectF(m_scaled.rect()));
    painter.setWorldTransform(world);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}

} // namespace hookelab
