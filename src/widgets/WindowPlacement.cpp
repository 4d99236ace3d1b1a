#include "WindowPlacement.h"

#include "WindowFrame.h"
#include "core/Centring.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace hookelab {

void centreOnDesktop(QWidget* window) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QSize desktop = screen->virtualSize();
    const QSize outer = outerSize(window);
    const Point centred =
        centredPosition(desktop.width(), desktop.height(), outer.width(), outer.height());
    // Centred on a desktop with a panel, a window can reach under the panel; it is kept out.
    const QRect available = screen->availableVirtualGeometry();
    const Point at =
        keptInWorkArea(centred, outer.width(), outer.height(),
                       {available.x(), available.y(), available.width(), available.height()});
    window->move(at.x, at.y);
}

namespace {

class FirstShowCentring : public QObject {
public:
    explicit FirstShowCentring(QWidget* window) : QObject(window), m_window(window) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_window)
            return false;
        switch (event->type()) {
        case QEvent::Show:
            if (!m_shown) {
                m_shown = true;
                centre();
            }
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowActivate:
        case QEvent::WindowStateChange:
            follow();
            break;
        default:
            break;
        }
        return false;
    }

    // Until settled, a change of the outer size centres the window again.
    void follow() {
        if (!m_shown || m_settled)
            return;
        // Maximised, minimised or full screen, the window is the window manager's to place; and
        // a move would make Qt take it for a normal window, so that a restore did nothing.
        if (m_window->windowState() &
            (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) {
            m_settled = true;
            return;
        }
        if (outerSize(m_window) != m_outer)
            centre();
        // Settled once active and framed, in whichever order the two come: activated before the
        // window manager has framed it, the window can still be placed by the window manager.
        if (m_window->isActiveWindow() && isFramed(m_window))
            m_settled = true;
    }

private:
    void centre() {
        m_outer = outerSize(m_window);
        centreOnDesktop(m_window);
    }

    QWidget* m_window;
    QSize m_outer;
    bool m_shown = false;
    bool m_settled = false;
};

} // namespace

void centreWhenFirstShown(QWidget* window) {
    auto* centring = new FirstShowCentring(window);
    window->installEventFilter(centring);
    // The frame may come after the window's last move, resize and activation.
    watchFrame(window, [centring] { centring->follow(); });
}

} // namespace hookelab
