#include "WindowFrame.h"

#include <QGuiApplication>
#include <QWidget>

#if HOOKELAB_HAVE_XCB
#include "X11Properties.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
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

class FrameWatch : public QObject, public QAbstractNativeEventFilter {
public:
    FrameWatch(QWidget* window, std::function<void()> changed, xcb_atom_t atom)
        : QObject(window), m_window(window), m_changed(std::move(changed)), m_atom(atom) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~FrameWatch() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto* change = static_cast<const xcb_property_notify_event_t*>(message);
        if (change->atom == m_atom && m_window->testAttribute(Qt::WA_WState_Created) &&
            change->window == xcb_window_t(m_window->internalWinId())) {
            // After Qt has handled the event itself, outside its event dispatch.
            QTimer::singleShot(0, this, [this] { m_changed(); });
        }
        return false;
    }

private:
    QWidget* m_window;
    std::function<void()> m_changed;
    xcb_atom_t m_atom;
};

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

void watchFrame(QWidget* window, std::function<void()> changed) {
#if HOOKELAB_HAVE_XCB
    auto* x11App = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11App || !x11App->connection())
        return;
    const xcb_atom_t atom = x11::internAtom(x11App->connection(), "_NET_FRAME_EXTENTS", false);
    if (atom != XCB_ATOM_NONE)
        new FrameWatch(window, std::move(changed), atom);
#else
    (void)window;
    (void)changed;
#endif
}

} // namespace hookelab
