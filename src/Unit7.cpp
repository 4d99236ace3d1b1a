/*
 * Sets up a photo window with a sizeable frame by passing a constant design record to PhotoWindow.
 */
#include "Unit7.h"

#include "core/AnswerKey.h"

// Null at start, and not set by the constructor below.
TForm7* Form7 = nullptr;

namespace {

// sizeable frame, outer size 387 × 645, photo area at (0, -2).
constexpr hookelab::PhotoWindowDesign kDesign{"Form7",
                                              "Рис6",
                                              hookelab::PhotoFrame::Sizeable,
                                              387,
                                              645,
                                              0,
                                              -2,
                                              ":/photos/ris6.jpg",
                                              hookelab::answerKeyOf("ris6").description};

} // namespace

// With the sizeable frame, the 387 and 645 in kDesign include the window frame, so they are not
// client sizes.
TForm7::TForm7(QWidget* owner) : PhotoWindow(owner, kDesign) {}
