#include "LabLabel.h"

#include "DevicePixels.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace hookelab {

LabLabel::LabLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
}

void LabLabel::paintEvent(QPaintEvent*) {
    // Below ratio 1 the text is kept at full size: a painter draws nothing smaller than that.
    const qreal ratio = std::max(devicePixelRatioF(), qreal(1));
    if (m_rendered.isNull() || m_renderedText != text() || m_rendered.devicePixelRatio() != ratio) {
        m_rendered = QPixmap(size() * ratio);
        m_rendered.setDevicePixelRatio(ratio);
        m_rendered.fill(Qt::transparent);
        QPainter painter(&m_rendered);
        painter.setFont(font());
        style()->drawItemText(&painter, contentsRect(), int(alignment()), palette(), isEnabled(),
                              text(), foregroundRole());
        m_renderedText = text();
    }
    QPainter painter(this);
    if (ratio == 1)
        painter.drawPixmap(0, 0, m_rendered);
    else
        drawDevicePixels(painter, m_rendered, rect());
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
