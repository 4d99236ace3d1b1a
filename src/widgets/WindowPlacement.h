#pragma once

class QWidget;

namespace hookelab {

// Moves a top-level window so that its outer frame is centred on the desktop (the bounding box
// of all screens, origin taken as 0, 0), clamped at the desktop's top-left corner, and kept
// inside the work area where it would reach under a panel.
void centreOnDesktop(QWidget* window);

// Centres the window when it is first shown, and only then. The window manager may add its
// frame only after the window appears; until the window is both active and framed, a change of
// the outer size centres it again, so the whole frame ends up centred. A window maximised,
// minimised or made full screen before that is left where the window manager puts it.
void centreWhenFirstShown(QWidget* window);

} // namespace hookelab
