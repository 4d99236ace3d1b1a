/*
 * Ties one picture and its description to a fixed-size PhotoWindow through a constant design
 * record.
 */
#include "Unit5.h"

#include "core/AnswerKey.h"

// Begins as null and is not touched by the constructor below.
TForm5* Form5 = nullptr;

namespace {

// fixed frame, client area 371 × 610, photo area at (0, 0).
constexpr hookelab::PhotoWindowDesign kDesign{"Form5",
                                              "Рис4",
                                              hookelab::PhotoFrame::Fixed,
                                              371,
                                              610,
                                              0,
                                              0,
                                              ":/photos/ris4.jpg",
                                              hookelab::answerKeyOf("ris4").description};

} // namespace

// kDesign has static storage, so it outlives the window even if the base keeps a reference.
TForm5::TForm5(QWidget* owner) : PhotoWindow(owner, kDesign) {}
