#pragma once
// Drawing the windows at a scale below 1 where Qt's painter cannot.

class QApplication;

namespace hookelab {

// Qt 6.4's painter takes any device pixel ratio below 1 as 1: a window at scale 0.9 would draw its
// contents at full size and show only their top-left part. Installed where the program runs below
// 1 and the painter cannot (paintsBelowRatioOne()), this draws every widget instead through a
// painter that scales it to the window's device pixels itself, its background included.
void drawBelowRatioOne(QApplication& app);

} // namespace hookelab
