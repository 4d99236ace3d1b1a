#include "Unit5.h"

TForm5* Form5 = nullptr;

namespace {

// fixed frame, client area 371 × 610, photo area at (0, 0).
constexpr hookelab::PhotoWindowSpec kSpec{
    "Form5",
    "Рис4",
    hookelab::PhotoFrame::Fixed,
    371,
    610,
    0,
    0,
    ":/photos/ris4.jpg",
    "Лабораторный штатив на столе; на его лапке висят две короткие пружины, одна под другой "
    "(последовательно), без груза. К стержню штатива прикреплена вертикальная деревянная линейка, "
    "оцифрованная сверху вниз в сантиметрах, с миллиметровыми делениями. Стрелка на нижнем конце "
    "нижней пружины указывает на отметку 12,0 см."};

} // namespace

TForm5::TForm5(QWidget* owner) : PhotoWindow(owner, kSpec) {}
