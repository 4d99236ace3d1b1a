#pragma once
// The sizeable photo window's scroll area. Its viewport's own paint draws the photo scrolled in
// it and fills what the photo leaves of the viewport (the strip beside it), in one pass with one
// painter, the fill written straight into the painted image where it can be: Qt would fill the
// viewport's background with a painter of its own, setting up each of the strip's hundreds of
// short rows apart, and paint the photo with another. It scrolls, sizes and looks as a stock
// scroll area.

#include "RegionAround.h"

#include <QRect>
#include <QRegion>
#include <QScrollArea>

namespace hookelab {

class ScaledPictureControl;

class PhotoScrollArea : public QScrollArea {
    Q_OBJECT
public:
    explicit PhotoScrollArea(QWidget* parent = nullptr);

    // The photo inside the scrolled widget (set before), left to the viewport to fill around
    // (ScaledPictureControl::leaveBackgroundToWindow()).
    void setPhoto(ScaledPictureControl* photo);

protected:
    bool viewportEvent(QEvent* event) override;

private:
    const QRegion& aroundPhoto(const QRect& photo);

    ScaledPictureControl* m_photo = nullptr;
    RegionAround m_aroundPhoto; // the viewport but the photo where it was seen
};

} // namespace hookelab
