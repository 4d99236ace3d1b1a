#include "Unit3.h"

TForm3* Form3 = nullptr;

namespace {

// fixed frame, client area 353 × 610, photo area at (-16, 0).
constexpr hookelab::PhotoWindowSpec kSpec{
    "Form3",
    "Рис2",
    hookelab::PhotoFrame::Fixed,
    353,
    610,
    -16,
    0,
    ":/photos/ris2.jpg",
    "Та же пружина, что на «Рис1», с одним грузом 100 г; её витки немного разошлись. Стрелка на "
    "нижнем конце пружины указывает на отметку 15,5 см."};

} // namespace

TForm3::TForm3(QWidget* owner) : PhotoWindow(owner, kSpec) {}
