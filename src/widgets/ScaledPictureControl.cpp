#include "ScaledPictureControl.h"

#include "ScaleToFit.h"

#include <QPainter>

namespace hookelab {

QSize ScaledPictureControl::drawnSize(const QImage& photo) const {
    const Size fit = scaleToFit(photo.width(), photo.height(), width(), height());
    return {fit.width, fit.height};
}

void ScaledPictureControl::drawPicture(QPainter& painter, const QImage& photo, const QRect& area) {
    const Size fit = scaleToFit(photo.width(), photo.height(), width(), height());
    const QRect covered = QRect(0, 0, fit.width, fit.height) & area;
    if (covered.isEmpty())
        return;

    // Our own nearest-neighbour mapping rather than QPainter's unsmoothed scaling, whose
    // choice of rows and columns is not specified.
    QImage scaled(fit.width, fit.height, QImage::Format_RGB32);
    if (scaled.isNull())
        return;
    scaleNearest(reinterpret_cast<const std::uint32_t*>(photo.constBits()), photo.width(),
                 photo.height(), int(photo.bytesPerLine() / 4),
                 reinterpret_cast<std::uint32_t*>(scaled.bits()), fit.width, fit.height,
                 int(scaled.bytesPerLine() / 4));
    painter.drawImage(covered.topLeft(), scaled, covered);
}

} // namespace hookelab
