#pragma once
// The photo windows' picture control: its photo scaled to fit the control with the aspect
// ratio kept, drawn from the top-left corner. Every repaint scales the decoded photo again,
// repeating or dropping rows and columns without averaging. Nothing is painted where the
// photo does not reach, so the window's background shows.

#include "PictureControl.h"

namespace hookelab {

class ScaledPictureControl : public PictureControl {
    Q_OBJECT
public:
    using PictureControl::PictureControl;

protected:
    void drawPicture(QPainter& painter, const QImage& photo, const QRect& area) override;
    QSize drawnSize(const QImage& photo) const override;
};

} // namespace hookelab
