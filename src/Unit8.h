/*
 * Declares a photo window that takes nothing but its owner.
 */
#pragma once
// Photo window "Рис7".

#include "PhotoWindow.h"

class TForm8 : public hookelab::PhotoWindow {
    Q_OBJECT
public:
    explicit TForm8(QWidget* owner);
};

extern TForm8* Form8;
