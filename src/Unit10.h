/*
 * Adds only a constructor to the PhotoWindow base.
 */
#pragma once
// Photo window "Рис9".

#include "PhotoWindow.h"

class TForm10 : public hookelab::PhotoWindow {
    Q_OBJECT
public:
    explicit TForm10(QWidget* owner);
};

extern TForm10* Form10;
