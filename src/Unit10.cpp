/*
 * Gathers one photo window's frame, size, photo position, resource and description into a
 * compile-time table, which the constructor passes to the PhotoWindow base.
 */
#include "Unit10.h"

#include "core/AnswerKey.h"

// The constructor does not set this, so it stays null until the code that creates the window
// stores it.
TForm10* Form10 = nullptr;

namespace {

// fixed frame, client area 371 × 607, photo area at (0, -2).
constexpr hookelab::PhotoWindowDesign kDesign{"Form10",
                                              "Рис9",
                                              hookelab::PhotoFrame::Fixed,
                                              371,
                                              607,
                                              0,
                                              -2,
                                              ":/photos/ris9.jpg",
                                              hookelab::answerKeyOf("ris9").description};

} // namespace

TForm10::TForm10(QWidget* owner) : PhotoWindow(owner, kDesign) {}
