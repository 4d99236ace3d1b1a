#pragma once
// A push button that, like the lab's buttons everywhere, is also pressed by Enter while it has
// the keyboard focus (Qt's own buttons take Enter only inside dialogs).

#include <QPushButton>

namespace hookelab {

class LabButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace hookelab
