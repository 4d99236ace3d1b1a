/*
 * Declares a PhotoWindow subclass and the global pointer for it.
 */
#pragma once
// Photo window "Рис3".

#include "PhotoWindow.h"

class TForm4 : public hookelab::PhotoWindow {
    Q_OBJECT
public:
    explicit TForm4(QWidget* owner);
};

extern TForm4* Form4;
