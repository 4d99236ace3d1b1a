#pragma once
// Fitting the whole program to the work area of the screen the main window lands on.

#include <memory>

class QApplication;
class QScreen;
class QWidget;

namespace hookelab {

// The screen the main window lands on when it is centred on the desktop: the one holding the
// centre of the bounding box of all screens; the primary screen where none does.
QScreen* screenTheMainWindowLandsOn();

// The program-wide scale factor (the value of QT_SCALE_FACTOR) at which the framed main window
// fits inside the work area of the screen it lands on; 0 where it fits at the screen's own scale
// already, or where the platform has no real screen (offscreen, minimal).
double scaleFactorToFitWorkArea();

// Whether this Qt's painter draws at device pixel ratios below 1; where it does not, the program
// draws its widgets below 1 through a painter that scales them itself.
bool paintsBelowRatioOne();

// Keeps the window inside the work area when the screens change while it is open (a screen made
// smaller, a monitor removed): where its frame no longer lies inside the work area of the screen
// it is on, it is moved the least way back in, its top-left corner in view where it is larger.
void keepInsideWorkAreaOnScreenChanges(QWidget* window);

// Makes the application object, at a lower scale where the main window would not fit. Call it
// before any window exists.
std::unique_ptr<QApplication> createFittedApplication(int& argc, char** argv);

} // namespace hookelab
