#pragma once
// The lab's labels: plain text drawn over the page pictures with no background. The title
// page's large texts are beyond Qt's glyph cache and would be rasterised from outlines on every
// repaint, so each label keeps its rendered text and only draws it again.

#include "KeptScaledLook.h"
#include "SmallScalePainting.h"
#include "core/TextCoverage.h"

#include <QLabel>
#include <QPixmap>

namespace hookelab {

class LabLabel : public QLabel, public PaintsThroughPainter {
    Q_OBJECT
public:
    explicit LabLabel(QWidget* parent = nullptr);

    // The bytes of the rendered text it keeps: while it is hidden none, or a large text's coverage.
    qsizetype keptBytes() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void paintThrough(QPainter& painter, const QRegion& region) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // Below ratio 1 the painter scales the full-size text smoothly: done on every repaint, that
    // resampling is most of the label's time, so its result is kept, in device pixels.
    void drawScaledDown(QPainter& painter);

    void letTheRenderingGo();

    QPixmap m_rendered;
    QString m_renderedText;
    // A large text while hidden, a byte a pixel (at ratio 1 and above); m_rendered is made from
    // it again on the next paint.
    TextCoverage m_hiddenText;
    KeptScaledLook m_scaledDown;
};

} // namespace hookelab
