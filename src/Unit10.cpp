#include "Unit10.h"

TForm10* Form10 = nullptr;

namespace {

// fixed frame, client area 371 × 607, photo area at (0, -2).
constexpr hookelab::PhotoWindowSpec kSpec{"Form10", "Рис9", hookelab::PhotoFrame::Fixed, 371, 607,
                                          0,        -2,     ":/photos/ris9.jpg"};

} // namespace

TForm10::TForm10(QWidget* owner) : PhotoWindow(owner, kSpec) {}
