#include "WindowFrame.h"

#include <QGuiApplication>
#include <QWidget>

#if HOOKELAB_HAVE_XCB
#include "X11Properties.h"
#endif

namespace hookelab {

namespace {

// The frame as Qt sees it. While the window manager frames a window, Qt can briefly report a
// 1 × 1 frame (the new frame window before it has its size); a frame is never smaller than the
// window it holds, so that reads as no frame.
QSize qtFrame(const QWidget* window) {
    return (window->frameGeometry().size() - window->size()).expandedTo(QSize(0, 0));
}

#if HOOKELAB_HAVE_XCB

// The frame the X window manager last set on the window, or an empty size where it has not.
QSize windowManagerFrame(const QWidget* window) {
    auto* x11App = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11App || !x11App->connection() || !window->testAttribute(Qt::WA_WState_Created))
        return {};
    const auto frame =
        x11::frameExtents(x11App->connection(), xcb_window_t(window->winId())); // l, r, t, b
    return frame ? QSize(int((*frame)[0] + (*frame)[1]), int((*frame)[2] + (*frame)[3])) : QSize();
}

#else

QSize windowManagerFrame(const QWidget*) {
    return {};
}

#endif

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

} // namespace hookelab
