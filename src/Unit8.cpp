#include "Unit8.h"

TForm8* Form8 = nullptr;

namespace {

// fixed frame, client area 371 × 607, photo area at (0, -2).
constexpr hookelab::PhotoWindowSpec kSpec{
    "Form8",
    "Рис7",
    hookelab::PhotoFrame::Fixed,
    371,
    607,
    0,
    -2,
    ":/photos/ris7.jpg",
    "Два динамометра рядом висят на штанге штатива; их крючки соединены проволочной перекладиной, "
    "груза нет. Оба динамометра показывают 0 Н (0 г). Справа вертикальная линейка, оцифрованная "
    "сверху вниз в сантиметрах, с полусантиметровыми делениями. Стрелка на перекладине указывает "
    "на отметку 28,0 см."};

} // namespace

TForm8::TForm8(QWidget* owner) : PhotoWindow(owner, kSpec) {}
