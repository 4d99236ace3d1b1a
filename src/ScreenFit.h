#pragma once
// Fitting the whole program to the work area of the screen it opens on.

#include <memory>

class QApplication;

namespace hookelab {

// The program-wide scale factor (the value of QT_SCALE_FACTOR) at which the framed main window
// fits inside the work area of the screen it opens on; 0 where it fits at the screen's own scale
// already, or where the platform has no real screen (offscreen, minimal).
double scaleFactorToFitWorkArea();

// Whether this Qt's painter draws at device pixel ratios below 1; where it does not, the program
// draws its widgets below 1 through a painter that scales them itself.
bool paintsBelowRatioOne();

// Makes the application object, at a lower scale where the main window would not fit. Call it
// before any window exists.
std::unique_ptr<QApplication> createFittedApplication(int& argc, char** argv);

} // namespace hookelab
