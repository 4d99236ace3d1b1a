/*
 * Passes one window's constant design to PhotoWindow, with the description looked up from the
 * answer key at compile time.
 */
#include "Unit8.h"

#include "core/AnswerKey.h"

// Holds null until other code stores a window in it.
TForm8* Form8 = nullptr;

namespace {

// fixed frame, client area 371 × 607, photo area at (0, -2).
constexpr hookelab::PhotoWindowDesign kDesign{"Form8",
                                              "Рис7",
                                              hookelab::PhotoFrame::Fixed,
                                              371,
                                              607,
                                              0,
                                              -2,
                                              ":/photos/ris7.jpg",
                                              hookelab::answerKeyOf("ris7").description};

} // namespace

// The key given to answerKeyOf and the picture path are separate strings, so change them together.
TForm8::TForm8(QWidget* owner) : PhotoWindow(owner, kDesign) {}
