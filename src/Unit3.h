/*
 * Declares a photo window that adds no members beyond its constructor.
 */
#pragma once
// Photo window "Рис2".

#include "PhotoWindow.h"

class TForm3 : public hookelab::PhotoWindow {
    Q_OBJECT
public:
    explicit TForm3(QWidget* owner);
};

extern TForm3* Form3;
