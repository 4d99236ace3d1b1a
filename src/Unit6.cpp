/*
 * Gives PhotoWindow the constant layout, picture path and description for one window.
 */
#include "Unit6.h"

#include "core/AnswerKey.h"

// Null until assigned; the constructor below leaves it alone.
TForm6* Form6 = nullptr;

namespace {

// fixed frame, client area 371 × 607, photo area at (0, -2).
constexpr hookelab::PhotoWindowDesign kDesign{"Form6",
                                              "Рис5",
                                              hookelab::PhotoFrame::Fixed,
                                              371,
                                              607,
                                              0,
                                              -2,
                                              ":/photos/ris5.jpg",
                                              hookelab::answerKeyOf("ris5").description};

} // namespace

// The y of -2 in kDesign puts the top of the photo area 2 units above the client origin.
TForm6::TForm6(QWidget* owner) : PhotoWindow(owner, kDesign) {}
