#include "ScreenFit.h"

#include "Unit1Layout.h"
#include "core/Centring.h"
#include "core/WorkAreaFit.h"
#include "platform/Desktop.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <optional>
#include <vector>

// How the program fits a small work area.
//
// Qt fixes a program's scale when the application object is made: it reads QT_SCALE_FACTOR then,
// and offers no public way to change the scale of a running program. So the application is made
// once and looks at the screen before any window of the lab exists. Where the framed main window
// fits, which is the usual case, that application is the program's and nothing changes. Where it
// does not, the application is ended again, before anything was shown, and made anew with
// QT_SCALE_FACTOR lowered to the fitting factor. Qt then scales every window, picture and font of
// the program by that one factor, while all logical positions, sizes and fonts stay as designed.
//
// The work area is QScreen::availableGeometry(), which each platform fills from its own notion:
// the window manager's _NET_WORKAREA on X11, the work area on Windows, the visible frame on
// macOS; a Wayland compositor tells clients no work area, so there it is the whole output. The
// frame is the one the main window would get: where the platform knows it as soon as the native
// window exists (Windows, macOS), from an unshown probe window of the same flags and size; on X11
// asked of the window manager with _NET_REQUEST_FRAME_EXTENTS for that probe; where neither
// tells (Wayland), a typical title bar and border.
//
// A scale below 1 needs a painter that draws at device pixel ratios below 1. Qt 6.4's does not (it
// takes any ratio below 1 as 1); there the widgets are drawn through a painter that scales them
// itself (widgets/SmallScalePainting).

namespace hookelab {

namespace {

// An estimate of a title bar and border, in logical pixels, where the platform tells no frame.
constexpr FrameExtents kTypicalFrame{4, 32, 4, 4};

bool hasRealScreen() {
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

// The frame, in device pixels, the main window would have at the screen's own scale.
FrameExtents mainWindowFrame(double scale) {
    QWidget probe(nullptr, layout::kFrameFlags);
    probe.setFixedSize(layout::kClientWidth, layout::kClientHeight);
    probe.winId(); // the native window, never shown
    if (const std::optional<FrameExtents> frame = platform::requestFrame(probe))
        return *frame;
    QMargins margins;
    if (QWindow* window = probe.windowHandle())
        margins = window->frameMargins();
    FrameExtents frame = kTypicalFrame;
    if (!margins.isNull())
        frame = {margins.left(), margins.top(), margins.right(), margins.bottom()};
    return {deviceLength(frame.left, scale), deviceLength(frame.top, scale),
            deviceLength(frame.right, scale), deviceLength(frame.bottom, scale)};
}

} // namespace

// Whether this Qt's painter draws at a device pixel ratio below 1: a 2 × 2 logical square on an
// image of ratio 1/2 covers one device pixel there, four where the ratio is taken as 1.
bool paintsBelowRatioOne() {
    QImage image(2, 2, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setDevicePixelRatio(0.5);
    QPainter(&image).fillRect(QRectF(0, 0, 2, 2), Qt::black);
    return qAlpha(image.pixel(1, 1)) == 0;
}

QScreen* screenTheMainWindowLandsOn() {
    QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary)
        return nullptr;
    // The main window is centred on the bounding box of all monitors, so it lands on the one
    // that holds the box's centre, whichever is the primary.
    const QList<QScreen*> screens = primary->virtualSiblings();
    std::vector<Rect> monitors;
    for (const QScreen* screen : screens) {
        const QRect g = screen->geometry();
        monitors.push_back({g.x(), g.y(), g.width(), g.height()});
    }
    const QSize desktop = primary->virtualSize();
    if (const auto at = monitorAtDesktopCentre({desktop.width(), desktop.height()}, monitors))
        return screens.at(qsizetype(*at));
    return primary;
}

double scaleFactorToFitWorkArea() {
    if (!hasRealScreen())
        return 0;
    const QScreen* screen = screenTheMainWindowLandsOn();
    if (!screen)
        return 0;
    const double screenScale = screen->devicePixelRatio();
    const QRect available = screen->availableGeometry();
    const Size workArea{deviceLength(available.width(), screenScale),
                        deviceLength(available.height(), screenScale)};
    const double scale = scaleToFitWorkArea(workArea, {layout::kClientWidth, layout::kClientHeight},
                                            mainWindowFrame(screenScale), screenScale);
    if (scale == screenScale)
        return 0;
    // The screen's scale is Qt's program-wide factor times the screen's own factor; only the
    // program-wide one can be set.
    const double programFactor =
        requestedScaleFactor(qgetenv("QT_SCALE_FACTOR").toStdString()).value_or(1);
    return programFactor * scale / screenScale;
}

namespace {

class WorkAreaKeeper : public QObject {
public:
    explicit WorkAreaKeeper(QWidget* window) : QObject(window), m_window(window) {
        for (QScreen* screen : QGuiApplication::screens())
            watch(screen);
        connect(qApp, &QGuiApplication::screenAdded, this, &WorkAreaKeeper::watch);
        connect(qApp, &QGuiApplication::screenRemoved, this, &WorkAreaKeeper::keepInside);
    }

private:
    void watch(QScreen* screen) {
        connect(screen, &QScreen::geometryChanged, this, &WorkAreaKeeper::keepInside);
        connect(screen, &QScreen::availableGeometryChanged, this, &WorkAreaKeeper::keepInside);
    }

    void keepInside() {
        // A minimised or maximised window is the window manager's to place.
        if (!m_window->isVisible() || (m_window->windowState() & ~Qt::WindowActive) != 0)
            return;
        const QRect frame = m_window->frameGeometry();
        const QScreen* screen = QGuiApplication::screenAt(frame.center());
        if (!screen)
            screen = m_window->screen();
        if (!screen)
            return;
        const QRect area = screen->availableGeometry();
        const Point at = keptInWorkArea({frame.x(), frame.y()}, frame.width(), frame.height(),
                                        {area.x(), area.y(), area.width(), area.height()});
        if (at != Point{frame.x(), frame.y()})
            m_window->move(at.x, at.y);
    }

    QWidget* m_window;
};

} // namespace

void keepInsideWorkAreaOnScreenChanges(QWidget* window) {
    new WorkAreaKeeper(window);
}

std::unique_ptr<QApplication> createFittedApplication(int& argc, char** argv) {
    // Qt takes 0 or a negative factor as it comes and makes every window 1 × 1; such a value is
    // no scale at all, and is dropped.
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR") &&
        !requestedScaleFactor(qgetenv("QT_SCALE_FACTOR").toStdString()))
        qunsetenv("QT_SCALE_FACTOR");
    auto app = std::make_unique<QApplication>(argc, argv);
    const double factor = scaleFactorToFitWorkArea();
    if (factor > 0) {
        app.reset();
        qputenv("QT_SCALE_FACTOR", QByteArray::number(factor, 'g', 6));
        app = std::make_unique<QApplication>(argc, argv);
    }
    return app;
}

} // namespace hookelab
