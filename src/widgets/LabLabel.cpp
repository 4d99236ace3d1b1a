#include "LabLabel.h"

#include "DevicePixels.h"

#include <QDataStream>
#include <QEvent>
#include <QFontInfo>
#include <QIODevice>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>

#include <algorithm>
#include <cstdint>
#include <optional>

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
    const QSize pixels = size() * ratio;
    if (m_rendered.isNull() && !m_hiddenText.coverage.empty() && m_renderedText == text() &&
        m_hiddenText.coverage.size() ==
            std::size_t(pixels.width()) * std::size_t(pixels.height())) {
        QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
        fillTextCoverage(m_hiddenText, reinterpret_cast<std::uint32_t*>(image.bits()));
        image.setDevicePixelRatio(ratio);
        m_rendered = QPixmap::fromImage(std::move(image));
    }
    m_hiddenText = {};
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
    QByteArray look;
    QDataStream(&look, QIODevice::WriteOnly) << m_rendered.cacheKey();
    m_scaledDown.draw(painter, rect(), look,
                      [&](QPainter& scaled) { scaled.drawPixmap(0, 0, m_rendered); });
}

void LabLabel::changeEvent(QEvent* event) {
    // A new font, palette or enabled state draws differently: render again.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange ||
        event->type() == QEvent::EnabledChange || event->type() == QEvent::StyleChange)
        letTheRenderingGo();
    QLabel::changeEvent(event);
}

void LabLabel::resizeEvent(QResizeEvent* event) {
    letTheRenderingGo();
    QLabel::resizeEvent(event);
}

void LabLabel::hideEvent(QHideEvent* event) {
    // Hidden with its page, it needs no rendered text until it is painted again. Texts of 64
    // device pixels and more Qt rasterises from their outlines rather than from its glyph
    // cache, and rendering the title page's again would take its page switch from 2 to 14 ms
    // at 2: those keep their coverage, a quarter of the bytes, where it gives the same pixels.
    // Below ratio 1 the scaled-down look goes with the rendering: it is keyed by the rendering,
    // and scaling the one made again is quick.
    const qreal ratio = std::max(devicePixelRatioF(), qreal(1));
    if (QFontInfo(font()).pixelSize() * ratio < 64) {
        letTheRenderingGo();
    } else if (!m_rendered.isNull()) {
        const QImage image =
            m_rendered.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        std::optional<TextCoverage> coverage =
            splitTextCoverage(reinterpret_cast<const std::uint32_t*>(image.constBits()),
                              std::size_t(image.width()) * std::size_t(image.height()));
        if (coverage) {
            m_hiddenText = std::move(*coverage);
            m_rendered = QPixmap();
            m_scaledDown.release();
        }
    }
    QLabel::hideEvent(event);
}

void LabLabel::letTheRenderingGo() {
    m_rendered = QPixmap();
    m_renderedText.clear();
    m_hiddenText = {};
    m_scaledDown.release();
}

qsizetype LabLabel::keptBytes() const {
    return qsizetype(m_rendered.width()) * m_rendered.height() * m_rendered.depth() / 8 +
           qsizetype(m_hiddenText.coverage.size()) + m_scaledDown.keptBytes();
}

} // namespace hookelab
