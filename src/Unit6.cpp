#include "Unit6.h"

TForm6* Form6 = nullptr;

namespace {

// fixed frame, client area 371 × 607, photo area at (0, -2).
constexpr hookelab::PhotoWindowSpec kSpec{
    "Form6",
    "Рис5",
    hookelab::PhotoFrame::Fixed,
    371,
    607,
    0,
    -2,
    ":/photos/ris5.jpg",
    "Те же две пружины, что на «Рис4», с одним грузом 100 г. Стрелка на нижнем конце нижней "
    "пружины указывает на отметку 14,5 см."};

} // namespace

TForm6::TForm6(QWidget* owner) : PhotoWindow(owner, kSpec) {}
