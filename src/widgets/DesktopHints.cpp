#include "DesktopHints.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <algorithm>

#if HOOKELAB_HAVE_XCB
#include "X11Properties.h"
#endif

namespace hookelab {

namespace {

#if HOOKELAB_HAVE_XCB

xcb_connection_t* x11Connection() {
    auto* x11App = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11App ? x11App->connection() : nullptr;
}

#endif

// The hidden window a photo window is owned by on Windows: one per window, going with it.
QWindow* hiddenOwner(QWidget* window) {
    const QString name = QStringLiteral("TaskBarOwner");
    for (QObject* child : window->children()) {
        if (auto* owner = qobject_cast<QWindow*>(child); owner && owner->objectName() == name)
            return owner;
    }
    auto* owner = new QWindow;
    owner->setObjectName(name);
    static_cast<QObject*>(owner)->setParent(window); // not a window parent: a QObject one
    owner->create();
    return owner;
}

} // namespace

void keepOffTaskBar(QWidget* window) {
    QWindow* handle = window->windowHandle();
    if (!handle)
        return;
    // Qt makes a top-level widget with a parent transient for the parent's window.
    if (QGuiApplication::platformName() == QLatin1String("windows"))
        handle->setTransientParent(hiddenOwner(window));
    else
        handle->setTransientParent(nullptr);
#if HOOKELAB_HAVE_XCB
    xcb_connection_t* connection = x11Connection();
    if (!connection)
        return;
    // Before the window is mapped, its state is a property the client writes; Qt adds its own
    // states to what it finds there when it maps the window.
    x11::addStates(connection, xcb_window_t(window->winId()),
                   {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"});
    xcb_flush(connection);
#endif
}

void labelTaskBarEntry(QWidget* window, const QString& label) {
    window->setWindowIconText(label); // Qt writes _NET_WM_ICON_NAME only
#if HOOKELAB_HAVE_XCB
    xcb_connection_t* connection = x11Connection();
    if (!connection)
        return;
    // The older property, read by task bars that know no other: Latin-1 text where the label
    // is that, else UTF-8 marked as such.
    const bool latin1 =
        std::all_of(label.begin(), label.end(), [](QChar c) { return c.unicode() < 0x100; });
    const xcb_atom_t type =
        latin1 ? xcb_atom_t(XCB_ATOM_STRING) : x11::internAtom(connection, "UTF8_STRING", false);
    const QByteArray text = latin1 ? label.toLatin1() : label.toUtf8();
    x11::setText(connection, xcb_window_t(window->winId()), XCB_ATOM_WM_ICON_NAME, type,
                 text.toStdString());
    xcb_flush(connection);
#endif
}

} // namespace hookelab
