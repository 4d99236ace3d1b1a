/*
 * Declares a PhotoWindow subclass whose constructor takes only the owner.
 */
#pragma once
// Photo window "Рис1".

#include "PhotoWindow.h"

class TForm2 : public hookelab::PhotoWindow {
    Q_OBJECT
public:
    explicit TForm2(QWidget* owner);
};

extern TForm2* Form2;
