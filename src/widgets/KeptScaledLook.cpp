#include "KeptScaledLook.h"

#include <QDataStream>
#include <QIODevice>
#include <QPaintDevice>
#include <QPainter>
#include <QTransform>

namespace hookelab {

void KeptScaledLook::draw(QPainter& painter, const QRect& area, const QByteArray& look,
                          const std::function<void(QPainter&)>& draw) {
    const QTransform device = painter.deviceTransform();
    if (device.type() > QTransform::TxScale) {
        draw(painter);
        return;
    }
    const QRect pixelsAt = device.mapRect(QRectF(area)).toAlignedRect();
    QByteArray key = look;
    {
        QDataStream out(&key, QIODevice::Append);
        out << device.m11() << device.m22() << device.dx() - pixelsAt.x()
            << device.dy() - pixelsAt.y() << int(painter.renderHints()) << area;
    }
    if (m_pixels.isNull() || key != m_key) {
        // The same scaled drawing onto a transparent image moved by whole device pixels, at the
        // window's density (the style keeps its bevels by it): laid over what is beneath, its
        // pixels blend as the scaled drawing itself blends them.
        m_pixels = QImage(pixelsAt.size(), QImage::Format_ARGB32_Premultiplied);
        m_pixels.fill(Qt::transparent);
        m_pixels.setDevicePixelRatio(painter.device()->devicePixelRatioF());
        QPainter scaled(&m_pixels);
        scaled.setRenderHints(painter.renderHints());
        scaled.setFont(painter.font());
        scaled.setPen(painter.pen());
        scaled.setBrush(painter.brush());
        scaled.setBackground(painter.background());
        scaled.setLayoutDirection(painter.layoutDirection());
        scaled.setWorldTransform(device * QTransform::fromTranslate(-pixelsAt.x(), -pixelsAt.y()));
        draw(scaled);
        scaled.end();
        m_pixels.setDevicePixelRatio(1);
        m_key = key;
    }
    // In device coordinates, without smoothing: a copy one to one.
    const QTransform world = painter.worldTransform();
    const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setWorldTransform(device.inverted() * world);
    painter.drawImage(QRectF(pixelsAt), m_pixels, QRectF(m_pixels.rect()));
    painter.setWorldTransform(world);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}

void KeptScaledLook::release() {
    m_pixels = QImage();
    m_key.clear();
}

} // namespace hookelab
