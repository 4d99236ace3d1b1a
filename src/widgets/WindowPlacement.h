#pragma once

class QWidget;

namespace hookelab {

// Moves a top-level window so that its outer frame is centred on the desktop (the bounding box
// of all screens, origin taken as 0, 0), clamped at the desktop's top-left corner.
void centreOnDesktop(QWidget* window);

} // namespace hookelab
