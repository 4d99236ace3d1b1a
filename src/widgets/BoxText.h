#pragma once
// The text of the lab's error box. Unlike a label it always reads left to right, whatever the
// text holds (a quote of right-to-left letters, pasted bidi controls, several lines of them),
// and it wraps a run with no break chance anywhere it must instead of clipping it. The text
// itself is shown, read out and copied exactly as given; only its layout sees the line breaks
// and bidi controls as boxLayoutText() maps them.

#include <QString>
#include <QStringList>
#include <QTextLayout>
#include <QWidget>

namespace hookelab {

class BoxText : public QWidget {
    Q_OBJECT
public:
    explicit BoxText(QWidget* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);

    // The width lines wrap at; the text takes no more than it needs up to there.
    int wrapWidth() const { return m_wrapWidth; }
    void setWrapWidth(int width);

    // The size of `text` laid out as this widget lays out its own, wrapped at `wrapWidth`.
    QSize sizeFor(const QString& text, int wrapWidth) const;

    // The lines as they are drawn, each read from its left edge to its right one.
    QStringList visualLines() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Lays out `layout` at `wrapWidth` and returns the size it takes.
    QSize layOut(QTextLayout& layout, int wrapWidth) const;
    void relayout();

    QString m_text;
    int m_wrapWidth = QWIDGETSIZE_MAX;
    QTextLayout m_layout;
    QSize m_size;
};

} // namespace hookelab
