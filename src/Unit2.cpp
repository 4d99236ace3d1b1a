/*
 * Builds one photo window by handing a compile-time record of frame, sizes, photo position, image
 * resource and description to the shared PhotoWindow base.
 */
#include "Unit2.h"

#include "core/AnswerKey.h"

// Starts null, and the constructor below does not set it.
TForm2* Form2 = nullptr;

namespace {

// fixed frame, client area 371 × 607, photo area at (0, 0).
constexpr hookelab::PhotoWindowDesign kDesign{"Form2",
                                              "Рис1",
                                              hookelab::PhotoFrame::Fixed,
                                              371,
                                              607,
                                              0,
                                              0,
                                              ":/photos/ris1.jpg",
                                              hookelab::answerKeyOf("ris1").description};

} // namespace

TForm2::TForm2(QWidget* owner) : PhotoWindow(owner, kDesign) {}
