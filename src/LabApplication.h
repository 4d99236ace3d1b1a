#pragma once
// Bringing the lab up and down: the application's look, the ten windows, the event loop.

class QApplication;

namespace hookelab {

// The lab's own look, the same on every machine: the bundled fonts and one style and palette.
void setUpApplication(QApplication& app);

// Creates the ten windows in their order, the main window first, into Form1 … Form10; the
// photo windows stay hidden. destroyLabWindows() ends them all and clears the references.
void createLabWindows();
void destroyLabWindows();

// The whole program: set up, create the windows, show the main window, run the event loop.
int runLab(QApplication& app);

} // namespace hookelab
