#pragma once
// What a control's style draws through the scaling painter below ratio 1, kept in device
// pixels: drawn again on every repaint, its texts would be rasterised from their outlines each
// time.

#include <QByteArray>
#include <QImage>
#include <QRect>

#include <functional>

class QPainter;

namespace hookelab {

class KeptScaledLook {
public:
    // Draws through `painter` what `draw` draws of the logical rectangle `area`, from the pixels
    // the last drawing left where `look` (all the drawing depends on but the painter) and the
    // painter's scale, offset within a device pixel and hints are the same.
    void draw(QPainter& painter, const QRect& area, const QByteArray& look,
              const std::function<void(QPainter&)>& draw);
    // Lets the kept pixels go (a control not on view needs none); the next draw makes them again.
    void release();
    qsizetype keptBytes() const { return m_pixels.sizeInBytes(); }

private:
    QByteArray m_key;
    QImage m_pixels;
};

} // namespace hookelab
