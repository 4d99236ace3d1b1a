#include "Unit9.h"

TForm9* Form9 = nullptr;

namespace {

// fixed frame, client area 371 × 607, photo area at (0, -2).
constexpr hookelab::PhotoWindowSpec kSpec{
    "Form9",
    "Рис8",
    hookelab::PhotoFrame::Fixed,
    371,
    607,
    0,
    -2,
    ":/photos/ris8.jpg",
    "Установка «Рис7»: на середине перекладины висит груз 100 г. Каждый динамометр показывает 0,49 "
    "Н (50 г). Стрелка на перекладине указывает на отметку 30,5 см."};

} // namespace

TForm9::TForm9(QWidget* owner) : PhotoWindow(owner, kSpec) {}
