/*
 * Describes one photo window as constant data and passes that data to PhotoWindow, so a layout
 * change is an edit to kDesign alone.
 */
#include "Unit4.h"

#include "core/AnswerKey.h"

// Creating a window does not assign this pointer here, so it stays null until other code does.
TForm4* Form4 = nullptr;

namespace {

// fixed frame, client area 371 × 610, photo area at (0, 0).
constexpr hookelab::PhotoWindowDesign kDesign{"Form4",
                                              "Рис3",
                                              hookelab::PhotoFrame::Fixed,
                                              371,
                                              610,
                                              0,
                                              0,
                                              ":/photos/ris3.jpg",
                                              hookelab::answerKeyOf("ris3").description};

} // namespace

TForm4::TForm4(QWidget* owner) : PhotoWindow(owner, kDesign) {}
