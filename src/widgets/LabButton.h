#pragma once
// A push button that, like the lab's buttons everywhere, is also pressed by Enter while it has
// the keyboard focus (Qt's own buttons take Enter only inside dialogs).

#include "SmallScalePainting.h"

#include <QImage>
#include <QPushButton>
#include <QStyle>

namespace hookelab {

class LabButton : public QPushButton, public PaintsThroughPainter {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintThrough(QPainter& painter, const QRegion& region) override;

private:
    // Below ratio 1 the button is drawn through the scaling painter, its text rasterised from
    // the outlines at every repaint: the scaled look is kept, in device pixels, and made again
    // when anything it is drawn from changes.
    struct ScaledKey {
        QStyle::State state;
        int features = 0;
        QString text;
        QSize size;
        qint64 palette = 0;
        QString font;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        const QStyle* style = nullptr;
        qreal scaleX = 0;
        qreal scaleY = 0;
        QPointF within;
        int hints = 0;
        bool operator==(const ScaledKey&) const = default;
    };
    ScaledKey m_scaledKey;
    QImage m_scaled;
};

} // namespace hookelab
