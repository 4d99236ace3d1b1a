#include "Unit7.h"

TForm7* Form7 = nullptr;

namespace {

// sizeable frame, outer size 387 × 645, photo area at (0, -2).
constexpr hookelab::PhotoWindowSpec kSpec{
    "Form7",
    "Рис6",
    hookelab::PhotoFrame::Sizeable,
    387,
    645,
    0,
    -2,
    ":/photos/ris6.jpg",
    "Те же две пружины, что на «Рис4», с двумя грузами по 100 г (всего 200 г). Стрелка на нижнем "
    "конце нижней пружины указывает на отметку 17,0 см."};

} // namespace

TForm7::TForm7(QWidget* owner) : PhotoWindow(owner, kSpec) {}
