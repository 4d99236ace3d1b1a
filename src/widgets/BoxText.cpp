/*
 * Wraps a text within a given width and paints it in a widget of fixed size. A change of text,
 * wrap width or font goes through relayout, which renews m_layout and m_size together; sizeHint,
 * paintEvent and visualLines read that result. sizeFor runs the same layOut on a temporary layout,
 * so it measures another text without touching what is shown.
 */
#include "BoxText.h"

#include "AccessibleRoles.h"
#include "core/MessageText.h"

#include <QEvent>
#include <QPainter>
#include <QTextLine>

#include <algorithm>
#include <cmath>
#include <map>

namespace hookelab {

namespace {

QString layoutText(const QString& text) {
    const std::u16string mapped = boxLayoutText(std::u16string_view(
        reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())));
    return QString::fromUtf16(mapped.data(), static_cast<qsizetype>(mapped.size()));
}

} // namespace

BoxText::BoxText(QWidget* parent) : QWidget(parent) {
    setAccessibleRole(staticMetaObject, QAccessible::StaticText);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Gives m_size a valid value before any text is set.
    relayout();
}

void BoxText::setText(const QString& text) {
    m_text = text;
    setAccessibleName(text);
    relayout();
}

void BoxText::setWrapWidth(int width) {
    m_wrapWidth = std::max(width, 1);
    relayout();
}

QSize BoxText::layOut(QTextLayout& layout, int wrapWidth) const {
    QTextOption option;
    // A word longer than the line is broken inside rather than running past the edge.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Set, not taken from the text's first letter: the sentence reads left to right.
    option.setTextDirection(Qt::LeftToRight);
    option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    layout.setTextOption(option);
    layout.setFont(font());
    layout.setCacheEnabled(true);
    const QFontMetrics metrics(font());
    qreal y = 0;
    qreal width = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(wrapWidth);
        line.setPosition(QPointF(0, y));
        // Lines advance by the font's own spacing, not by each line's height, so the pitch stays
        // even: three lines at a spacing of 20 are 60 high.
        y += metrics.lineSpacing();
        width = std::max(width, line.naturalTextWidth());
    }
    layout.endLayout();
    // Rounded up so no fraction is cut off: 80.3 gives 81, but never more than wrapWidth. The
    // height is at least that of one line.
    return {std::min(static_cast<int>(std::ceil(width)), wrapWidth),
            std::max(static_cast<int>(std::ceil(y)), metrics.height())};
}

QSize BoxText::sizeFor(const QString& text, int wrapWidth) const {
    QTextLayout layout(layoutText(text));
    return layOut(layout, std::max(wrapWidth, 1));
}

void BoxText::relayout() {
    m_layout.setText(layoutText(m_text));
    m_size = layOut(m_layout, m_wrapWidth);
    // The size policy is fixed, so the parent's layout must be told to ask for sizeHint again.
    updateGeometry();
    update();
}

QStringList BoxText::visualLines() const {
    const QString shown = m_layout.text();
    QStringList lines;
    for (int i = 0; i < m_layout.lineCount(); ++i) {
        const QTextLine line = m_layout.lineAt(i);
        // Every character of the line by where its left edge is drawn; what takes no room
        // (the marks the layout puts for breaks and controls) is left out.
        std::multimap<qreal, QChar> byX;
        for (int k = line.textStart(); k < line.textStart() + line.textLength(); ++k) {
            const QChar c = shown.at(k);
            if (c == QChar(0x2028) || c == QChar(0x2060))
                continue;
            const qreal a = line.cursorToX(k);
            const qreal b = line.cursorToX(k + 1);
            // In right-to-left text the next cursor position lies to the left: with a = 30 and b =
            // 22 the left edge is 22. The index k comes from the laid-out text, so boxLayoutText
            // must keep every character at its place in m_text.
            byX.emplace(std::min(a, b), m_text.at(k));
        }
        QString visual;
        for (const auto& [x, c] : byX)
            visual += c;
        lines << visual;
    }
    return lines;
}

QSize BoxText::sizeHint() const {
    return m_size;
}

void BoxText::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    m_layout.draw(&painter, QPointF(0, 0));
}

void BoxText::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        relayout();
}

} // namespace hookelab
