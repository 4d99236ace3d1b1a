#include "Unit4.h"

TForm4* Form4 = nullptr;

namespace {

// fixed frame, client area 371 × 610, photo area at (0, 0).
constexpr hookelab::PhotoWindowSpec kSpec{"Form4", "Рис3", hookelab::PhotoFrame::Fixed, 371, 610,
                                          0,       0,      ":/photos/ris3.jpg"};

} // namespace

TForm4::TForm4(QWidget* owner) : PhotoWindow(owner, kSpec) {}
