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
                w->hide(); // a minimised "Рис6" keeps its state and comes back minimised
            }
        }
    }

    void showHiddenWindows() {
        const QList<QPointer<QWidget>> hidden = std::exchange(m_hidden, {});
        for (const QPointer<QWidget>& w : hidden) {
            if (!w || !w->isHidden())
                continue;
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
};

} // namespace

void minimiseTogether(QWidget* mainWindow, const QList<QWidget*>& windows) {
    new MinimisedTogether(mainWindow, windows);
}

} // namespace hookelab
