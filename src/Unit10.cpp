#include "Unit10.h"

TForm10* Form10 = nullptr;

namespace {

// fixed frame, client area 371 × 607, photo area at (0, -2).
constexpr hookelab::PhotoWindowSpec kSpec{
    "Form10",
    "Рис9",
    hookelab::PhotoFrame::Fixed,
    371,
    607,
    0,
    -2,
    ":/photos/ris9.jpg",
    "Установка «Рис7»: на середине перекладины висят три груза, один под другим: 100 г, 50 г и 50 "
    "г (всего 200 г). Каждый динамометр показывает 0,98 Н (100 г). Стрелка на перекладине "
    "указывает на отметку 33,0 см."};

} // namespace

TForm10::TForm10(QWidget* owner) : PhotoWindow(owner, kSpec) {}
