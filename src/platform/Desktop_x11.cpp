// The desktop on X11: the window manager is asked and told through window properties, over Qt's
// own connection to the X server once the application exists, over one of its own before.

#include "platform/Desktop.h"

#include "core/BusAddress.h"
#include "platform/X11Properties.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QString>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace hookelab::platform {

namespace {

// Qt's connection to the X server; none on another Qt platform (offscreen, Wayland).
xcb_connection_t* qtConnection() {
    auto* x11App = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11App ? x11App->connection() : nullptr;
}

// _NET_FRAME_EXTENTS holds left, right, top, bottom.
FrameExtents fromProperty(const std::array<std::uint32_t, 4>& frame) {
    return {int(frame[0]), int(frame[2]), int(frame[1]), int(frame[3])};
}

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

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string machineId() {
    // Where the D-Bus library looks, in its order.
    for (const char* file : {"/var/lib/dbus/machine-id", "/etc/machine-id"}) {
        std::ifstream in(file);
        std::string id;
        if (in >> id && !id.empty())
            return id;
    }
    return {};
}

} // namespace

// The window manager answers by setting _NET_FRAME_EXTENTS on the window, where it says it
// answers such a request.
std::optional<FrameExtents> requestFrame(QWidget& window) {
    xcb_connection_t* connection = qtConnection();
    if (!connection)
        return {};
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_atom_t supported = x11::internAtom(connection, "_NET_SUPPORTED", true);
    const xcb_atom_t request = x11::internAtom(connection, "_NET_REQUEST_FRAME_EXTENTS", true);
    // The answer comes as _NET_FRAME_EXTENTS; a server that has never heard of it has no such
    // window manager.
    const xcb_atom_t extents = x11::internAtom(connection, "_NET_FRAME_EXTENTS", true);
    if (supported == XCB_ATOM_NONE || request == XCB_ATOM_NONE || extents == XCB_ATOM_NONE)
        return {};
    const std::vector<uint32_t> answers =
        x11::propertyValues(connection, root, supported, XCB_ATOM_ATOM);
    if (std::find(answers.begin(), answers.end(), request) == answers.end())
        return {};

    const auto id = static_cast<xcb_window_t>(window.winId());
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = request;
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
    // The window manager answers at once; a busy one is given half a second.
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (const auto frame = x11::frameExtents(connection, id))
            return fromProperty(*frame);
        QThread::msleep(5);
    }
    return {};
}

std::optional<FrameExtents> toldFrame(const QWidget& window) {
    xcb_connection_t* connection = qtConnection();
    if (!connection || !window.testAttribute(Qt::WA_WState_Created))
        return {};
    if (const auto frame = x11::frameExtents(connection, xcb_window_t(window.winId())))
        return fromProperty(*frame);
    return {};
}

// Qt tells the window nothing when the frame changes: its own idea of the frame is brought up to
// date only by the window's next move or resize, which may never come.
void watchFrame(QWidget* window, std::function<void()> changed) {
    xcb_connection_t* connection = qtConnection();
    if (!connection)
        return;
    const xcb_atom_t atom = x11::internAtom(connection, "_NET_FRAME_EXTENTS", false);
    if (atom != XCB_ATOM_NONE)
        new FrameWatch(window, std::move(changed), atom);
}

// No WM_TRANSIENT_FOR: a transient is held above its main window and minimised with it. Qt
// already puts every window of the lab in one window group under one client leader.
QWindow* taskBarOwner(QWidget*) {
    return nullptr;
}

void skipTaskBar(QWidget* window) {
    xcb_connection_t* connection = qtConnection();
    if (!connection)
        return;
    // Before the window is mapped, its state is a property the client writes; Qt adds its own
    // states to what it finds there when it maps the window.
    x11::addStates(connection, xcb_window_t(window->winId()),
                   {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"});
    xcb_flush(connection);
}

void setLegacyIconName(QWidget* window, const QString& label) {
    xcb_connection_t* connection = qtConnection();
    if (!connection)
        return;
    // Read by task bars that know no newer property: Latin-1 text where the label is that, else
    // UTF-8 marked as such.
    const bool latin1 =
        std::all_of(label.begin(), label.end(), [](QChar c) { return c.unicode() < 0x100; });
    const xcb_atom_t type =
        latin1 ? xcb_atom_t(XCB_ATOM_STRING) : x11::internAtom(connection, "UTF8_STRING", false);
    const QByteArray text = latin1 ? label.toLatin1() : label.toUtf8();
    x11::setText(connection, xcb_window_t(window->winId()), XCB_ATOM_WM_ICON_NAME, type,
                 text.toStdString());
    xcb_flush(connection);
}

bool messageBoxesCopyText() {
    return false;
}

DisplayBuses busesOnDisplay() {
    DisplayBuses buses;
    // Only where Qt will use this display itself.
    const std::string platform = environment("QT_QPA_PLATFORM");
    if (environment("DISPLAY").empty() || (!platform.empty() && platform.rfind("xcb", 0) != 0))
        return buses;
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) == 0) {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        const passwd* user = ::getpwuid(::getuid());
        const std::string id = machineId();
        if (user && user->pw_name && !id.empty()) {
            const std::string selection = autolaunchSelectionName(user->pw_name, id);
            const xcb_atom_t atom = x11::internAtom(connection, selection.c_str(), true);
            const xcb_atom_t addressAtom =
                x11::internAtom(connection, "_DBUS_SESSION_BUS_ADDRESS", true);
            if (atom != XCB_ATOM_NONE && addressAtom != XCB_ATOM_NONE) {
                if (const xcb_window_t owner = x11::selectionOwner(connection, atom))
                    buses.autolaunchedSession =
                        x11::propertyText(connection, owner, addressAtom, XCB_ATOM_STRING);
            }
        }
        const xcb_atom_t atSpi = x11::internAtom(connection, "AT_SPI_BUS", true);
        if (atSpi != XCB_ATOM_NONE)
            buses.accessibility = x11::propertyText(connection, root, atSpi, XCB_ATOM_STRING);
    }
    xcb_disconnect(connection);
    return buses;
}

} // namespace hookelab::platform
