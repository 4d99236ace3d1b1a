/*
 * Supplies the constant design for one photo window; the behaviour comes from the PhotoWindow base
 * that receives it.
 */
#include "Unit3.h"

#include "core/AnswerKey.h"

// Null at start; constructing a TForm3 does not fill it in here.
TForm3* Form3 = nullptr;

namespace {

// fixed frame, client area 353 × 610, photo area at (-16, 0).
constexpr hookelab::PhotoWindowDesign kDesign{"Form3",
                                              "Рис2",
                                              hookelab::PhotoFrame::Fixed,
                                              353,
                                              610,
                                              -16,
                                              0,
                                              ":/photos/ris2.jpg",
                                              hookelab::answerKeyOf("ris2").description};

} // namespace

// The negative x in kDesign starts the photo area 16 units left of the client origin.
TForm3::TForm3(QWidget* owner) : PhotoWindow(owner, kDesign) {}
