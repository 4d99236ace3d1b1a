/*
 * Declares a photo window whose design is fixed in its constructor.
 */
#pragma once
// Photo window "Рис5".

#include "PhotoWindow.h"

class TForm6 : public hookelab::PhotoWindow {
    Q_OBJECT
public:
    explicit TForm6(QWidget* owner);
};

extern TForm6* Form6;
