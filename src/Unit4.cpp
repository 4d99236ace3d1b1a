#include "Unit4.h"

TForm4* Form4 = nullptr;

namespace {

// fixed frame, client area 371 × 610, photo area at (0, 0).
constexpr hookelab::PhotoWindowSpec kSpec{
    "Form4",
    "Рис3",
    hookelab::PhotoFrame::Fixed,
    371,
    610,
    0,
    0,
    ":/photos/ris3.jpg",
    "Та же пружина, что на «Рис1», с двумя грузами по 100 г (всего 200 г); её витки разошлись "
    "сильнее. Стрелка на нижнем конце пружины указывает на 18,4 см: на 4 мм ниже отметки 18 см."};

} // namespace

TForm4::TForm4(QWidget* owner) : PhotoWindow(owner, kSpec) {}
