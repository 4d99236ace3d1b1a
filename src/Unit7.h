/*
 * Declares a PhotoWindow subclass; its constructor alone supplies the design.
 */
#pragma once
// Photo window "Рис6".

#include "PhotoWindow.h"

class TForm7 : public hookelab::PhotoWindow {
    Q_OBJECT
public:
    explicit TForm7(QWidget* owner);
};

extern TForm7* Form7;
