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
            if (m_shown && !m_settled && outerSize(m_window) != m_outer)
                centre();
            // Settled once active and framed: a window activated before the window manager has
            // framed it can still be placed by the window manager, and is centred again then.
            if (event->type() == QEvent::WindowActivate && m_shown && isFramed(m_window))
                m_settled = true;
            break;
        default:
            break;
        }
        return false;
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
    window->installEventFilter(new FirstShowCentring(window));
}

} // namespace hookelab
