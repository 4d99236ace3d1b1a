#include "MinimisedTogether.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace hookelab {

namespace {

class MinimisedTogether : public QObject {
public:
    MinimisedTogether(QWidget* mainWindow, const QList<QWidget*>& windows)
        : QObject(mainWindow), m_main(mainWindow) {
        for (QWidget* w : windows)
            m_windows.append(w);
        mainWindow->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_main && event->type() == QEvent::WindowStateChange) {
            if (m_main->isMinimized())
                hideOpenWindows();
            else
                showHiddenWindows();
        }
        return false;
    }

private:
    void hideOpenWindows() {
        for (const QPointer<QWidget>& w : m_windows) {
            if (w && w->isVisible() && !m_hidden.contains(w)) {
                m_hidden.append(w);
                m_places.append(w->geometry());
                w->hide(); // a minimised "Рис6" keeps its state and comes back minimised
            }
        }
    }

    void showHiddenWindows() {
        const QList<QPointer<QWidget>> hidden = std::exchange(m_hidden, {});
        const QList<QRect> places = std::exchange(m_places, {});
        for (qsizetype i = 0; i < hidden.size(); ++i) {
            const QPointer<QWidget>& w = hidden[i];
            if (!w || !w->isHidden())
                continue;
            // Mapped again, a window can be placed anew by the window manager, a frame's height
            // lower: it comes back where it was.
            w->setGeometry(places[i]);
            // Back without taking the focus from the main window the student has just restored.
            QWindow* handle = w->windowHandle();
            if (handle)
                handle->setProperty("_q_showWithoutActivating", true); // what Qt's platforms read
            w->show();
            if (handle)
                handle->setProperty("_q_showWithoutActivating", false);
        }
    }

    QWidget* m_main;
    QList<QPointer<QWidget>> m_windows;
    QList<QPointer<QWidget>> m_hidden;
    QList<QRect> m_places; // where each hidden window was, beside it in m_hidden
};

} // namespace

void minimiseTogether(QWidget* mainWindow, const QList<QWidget*>& windows) {
    new MinimisedTogether(mainWindow, windows);
}

} // namespace hookelab
