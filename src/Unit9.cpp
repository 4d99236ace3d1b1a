/*
 * Defines one fixed-frame photo window as a constant design record that the PhotoWindow base
 * receives on construction.
 */
#include "Unit9.h"

#include "core/AnswerKey.h"

// Starts null; the constructor below does not store the new window here.
TForm9* Form9 = nullptr;

namespace {

// fixed frame, client area 371 × 607, photo area at (0, -2).
constexpr hookelab::PhotoWindowDesign kDesign{"Form9",
                                              "Рис8",
                                              hookelab::PhotoFrame::Fixed,
                                              371,
                                              607,
                                              0,
                                              -2,
                                              ":/photos/ris8.jpg",
                                              hookelab::answerKeyOf("ris8").description};

} // namespace

// kDesign is constexpr, so it is ready before any window can be built.
TForm9::TForm9(QWidget* owner) : PhotoWindow(owner, kDesign) {}
