#include "WindowFrame.h"

#include <QGuiApplication>
#include <QWidget>

#if HOOKELAB_HAVE_XCB
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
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
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection() || !window->testAttribute(Qt::WA_WState_Created))
        return {};
    xcb_connection_t* connection = x11->connection();
    static constexpr char kName[] = "_NET_FRAME_EXTENTS";
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, std::uint16_t(std::strlen(kName)), kName),
            nullptr),
        &std::free);
    if (!atom || atom->atom == XCB_ATOM_NONE)
        return {};
    const xcb_get_property_cookie_t cookie = xcb_get_property(
        connection, 0, xcb_window_t(window->winId()), atom->atom, XCB_ATOM_CARDINAL, 0, 4);
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection, cookie, nullptr), &std::free);
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16)
        return {};
    // left, right, top, bottom
    const auto* e = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return QSize(int(e[0] + e[1]), int(e[2] + e[3]));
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
