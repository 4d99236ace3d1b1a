#pragma once
// The lab's labels: plain text drawn over the page pictures with no background. The title
// page's large texts are beyond Qt's glyph cache and would be rasterised from outlines on every
// repaint, so each label keeps its rendered text and only draws it again.

#include "SmallScalePainting.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>

namespace hookelab {

class LabLabel : public QLabel, public PaintsThroughPainter {
    Q_OBJECT
public:
    explicit LabLabel(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void paintThrough(QPainter& painter, const QRegion& region) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Below ratio 1 the painter scales the full-size text smoothly: done on every repaint, that
    // resampling is most of the label's time, so its result is kept, in device pixels.
    void drawScaledDown(QPainter& painter);

    QPixmap m_rendered;
    QString m_renderedText;
    // What the kept scaled-down text was made from: the text's pixels, the painter's scale
    // and its offset within the first device pixel, its smoothing.
    struct ScaledKey {
        qint64 rendered = 0;
        qreal scaleX = 0;
        qreal scaleY = 0;
        QPointF within;
        bool smooth = false;
        bool operator==(const ScaledKey&) const = default;
    };
    ScaledKey m_scaledKey;
    QImage m_scaled;
};

} // namespace hookelab
