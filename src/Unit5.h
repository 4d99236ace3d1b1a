/*
 * Declares a thin PhotoWindow subclass that is built from its owner.
 */
#pragma once
// Photo window "Рис4".

#include "PhotoWindow.h"

class TForm5 : public hookelab::PhotoWindow {
    Q_OBJECT
public:
    explicit TForm5(QWidget* owner);
};

extern TForm5* Form5;
