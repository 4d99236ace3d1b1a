#include "WindowPlacement.h"

#include "Centring.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace hookelab {

void centreOnDesktop(QWidget* window) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QSize desktop = screen->virtualSize();
    const QSize outer = window->frameGeometry().size();
    const Point at =
        centredPosition(desktop.width(), desktop.height(), outer.width(), outer.height());
    window->move(at.x, at.y);
}

} // namespace hookelab
