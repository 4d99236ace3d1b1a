#pragma once
// Bringing the lab up and down: the application's look, the ten windows, the event loop.

#include <functional>

class QApplication;

namespace hookelab {

// The lab's own look, the same on every machine: the bundled fonts and one style and palette.
void setUpApplication(QApplication& app);

// Creates the ten windows in their order, the main window first, into Form1 … Form10; the
// photo windows stay hidden. destroyLabWindows() ends them all and clears the references.
void createLabWindows();
void destroyLabWindows();

// What the benchmarks and the desktop test add to the program's own start-up.
struct LabStartHooks {
    // After each step, by name: "QApplication", "look set up", "ten windows created",
    // "main window shown".
    std::function<void(const char* step)> afterStep;
    // Runs in place of the event loop once the main window is shown; its result is the exit code.
    std::function<int(QApplication& app)> run;
};

// The whole program: picks the desktop's buses, makes the application object (at a lower scale
// where the main window would not fit the screen's work area), sets up the look, creates the
// windows, shows the main window, runs the event loop and ends the windows. Only the program's
// name, argv[0], reaches Qt: no argument changes what the lab does.
int startLab(char** argv, const LabStartHooks& hooks = {});

} // namespace hookelab
