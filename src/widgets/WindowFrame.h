#pragma once
// The window manager's frame around a top-level window, read afresh each time it is asked.

#include <QSize>

#include <functional>

class QWidget;

namespace hookelab {

// Whether the window manager has framed the window yet, as Qt sees it: Qt places a window by
// its outer size, so a window counts as framed only once that is larger than the window.
bool isFramed(const QWidget* window);

// The window's outer size as Qt places it, frame included; the window's own size while it is
// not framed.
QSize outerSize(const QWidget* window);

// The size the frame adds to the window, border and caption: as the window manager tells it
// (_NET_FRAME_EXTENTS on X11), else as Qt sees it; an empty size while neither knows a frame.
// Qt's own idea of the frame may be from before the window was framed.
QSize frameExtents(const QWidget* window);

// Calls `changed` whenever the window manager sets a new frame on the window
// (_NET_FRAME_EXTENTS on X11), until the window goes. Qt tells the window nothing then: its own
// idea of the frame is brought up to date only by the window's next move or resize, which may
// never come. Does nothing where the platform tells the frame with the window's geometry.
void watchFrame(QWidget* window, std::function<void()> changed);

} // namespace hookelab
