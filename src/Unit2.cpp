#include "Unit2.h"

TForm2* Form2 = nullptr;

namespace {

// fixed frame, client area 371 × 607, photo area at (0, 0).
constexpr hookelab::PhotoWindowSpec kSpec{
    "Form2",
    "Рис1",
    hookelab::PhotoFrame::Fixed,
    371,
    607,
    0,
    0,
    ":/photos/ris1.jpg",
    "Лабораторный штатив на столе; на его лапке висит одна длинная пружина без груза, её витки "
    "сомкнуты. К стержню штатива прикреплена вертикальная деревянная линейка, оцифрованная сверху "
    "вниз в сантиметрах, с миллиметровыми делениями. Стрелка на нижнем конце пружины указывает на "
    "отметку 13,0 см."};

} // namespace

TForm2::TForm2(QWidget* owner) : PhotoWindow(owner, kSpec) {}
