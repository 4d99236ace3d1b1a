#include "WindowFrame.h"

#include "platform/Desktop.h"

#include <QWidget>

namespace hookelab {

namespace {

// The frame as Qt sees it. While the window manager frames a window, Qt can briefly report a
// 1 × 1 frame (the new frame window before it has its size); a frame is never smaller than the
// window it holds, so that reads as no frame.
QSize qtFrame(const QWidget* window) {
    return (window->frameGeometry().size() - window->size()).expandedTo(QSize(0, 0));
}

// The frame the window manager last told on the window, or an empty size where it has not.
QSize windowManagerFrame(const QWidget* window) {
    const std::optional<FrameExtents> frame = platform::toldFrame(*window);
    return frame ? QSize(frame->left + frame->right, frame->top + frame->bottom) : QSize();
}

} // namespace

bool isFramed(const QWidget* window) {
    return !qtFrame(window).isNull();
}

QSize outerSize(const QWidget* window) {
    return window->size() + qtFrame(window);
}

QSize frameExtents(const QWidget* window) {
    const QSize told = windowManagerFrame(window);
    return told.isEmpty() ? qtFrame(window) : told;
}

void watchFrame(QWidget* window, std::function<void()> changed) {
    platform::watchFrame(window, std::move(changed));
}

} // namespace hookelab
