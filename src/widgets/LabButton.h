#pragma once
// A push button that, like the lab's buttons everywhere, is also pressed by Enter while it has
// the keyboard focus (Qt's own buttons take Enter only inside dialogs).

#include "KeptScaledLook.h"
#include "SmallScalePainting.h"

#include <QPushButton>

namespace hookelab {

class LabButton : public QPushButton, public PaintsThroughPainter {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

    // The bytes of the look it keeps below ratio 1: none while it is hidden.
    qsizetype keptBytes() const { return m_scaled.keptBytes(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintThrough(QPainter& painter, const QRegion& region) override;
    void hideEvent(QHideEvent* event) override;

private:
    KeptScaledLook m_scaled; // below ratio 1
};

} // namespace hookelab
