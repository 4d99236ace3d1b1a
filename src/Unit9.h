/*
 * Declares a PhotoWindow subclass with no state of its own.
 */
#pragma once
// Photo window "Рис8".

#include "PhotoWindow.h"

class TForm9 : public hookelab::PhotoWindow {
    Q_OBJECT
public:
    explicit TForm9(QWidget* owner);
};

extern TForm9* Form9;
