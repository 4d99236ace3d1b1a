#include "PhotoWindow.h"

#include "core/Centring.h"
#include "widgets/AccessibleRoles.h"
#include "widgets/DesktopHints.h"
#include "widgets/LabFonts.h"
#include "widgets/Magnifier.h"
#include "widgets/ScaledPictureControl.h"
#include "widgets/WindowFrame.h"
#include "widgets/WindowPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>

namespace hookelab {

namespace {

// Every photo window is a dialog of the main window: owned by it (WM_TRANSIENT_FOR on X11), so
// it goes with the main window when that is minimised and has no task-bar entry.
Qt::WindowFlags flagsFor(PhotoFrame frame) {
    if (frame == PhotoFrame::Sizeable) // yet sized, maximised and minimised on its own
        return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
               Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
    // The fixed frame: close button only.
    return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
           Qt::WindowCloseButtonHint;
}

// The frame a sizeable window's outer size includes, border and caption, until the window
// manager tells the real one.
constexpr int kSizeableFrameWidth = 16;
constexpr int kSizeableFrameHeight = 38;

} // namespace

PhotoWindow::PhotoWindow(QWidget* owner, const PhotoWindowDesign& design)
    : QWidget(owner, flagsFor(design.frame)), m_design(design) {
    setAccessibleRole(staticMetaObject, QAccessible::Window);
    setObjectName(QString::fromLatin1(design.objectName));
    setWindowTitle(QString::fromUtf8(design.caption));
    setFont(windowDefaultFont());
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    centreWhenFirstShown(this);

    QWidget* imageParent = this;
    if (design.frame == PhotoFrame::Sizeable) {
        // Scrolls over the photo area's right and bottom edges once the window is smaller.
        m_frame = QSize(kSizeableFrameWidth, kSizeableFrameHeight);
        resize(design.width - m_frame.width(), design.height - m_frame.height());
        auto* scroll = new QScrollArea(this);
        scroll->setObjectName(QStringLiteral("ScrollBox"));
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setBackgroundRole(QPalette::Button);
        auto* content = new QWidget;
        content->setFixedSize(design.imageX + kPhotoAreaWidth, design.imageY + kPhotoAreaHeight);
        scroll->setWidget(content);
        scroll->setGeometry(rect());
        imageParent = content;
        scroll->setWidgetResizable(false);
        scroll->setFocusPolicy(Qt::NoFocus);
        m_scroll = scroll;
        boundToDesktop();
        // The bound follows the desktop: screens come and go, panels take their strips.
        const auto watch = [this](QScreen* screen) {
            connect(screen, &QScreen::availableGeometryChanged, this, &PhotoWindow::boundToDesktop);
            connect(screen, &QScreen::virtualGeometryChanged, this, &PhotoWindow::boundToDesktop);
        };
        for (QScreen* screen : QGuiApplication::screens())
            watch(screen);
        connect(qGuiApp, &QGuiApplication::screenAdded, this, [this, watch](QScreen* screen) {
            watch(screen);
            boundToDesktop();
        });
        connect(qGuiApp, &QGuiApplication::screenRemoved, this, &PhotoWindow::boundToDesktop,
                Qt::QueuedConnection);
    } else {
        setFixedSize(design.width, design.height);
    }
    Image1 = new ScaledPictureControl(QString::fromLatin1(design.photo), imageParent);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAccessibleName(QStringLiteral("Фотография установки: %1").arg(windowTitle()));
    Image1->setGeometry(design.imageX, design.imageY, kPhotoAreaWidth, kPhotoAreaHeight);
    Image1->setAccessibleDescription(QString::fromUtf8(design.description));
    new Magnifier(static_cast<ScaledPictureControl*>(Image1), this);
}

void PhotoWindow::showPhoto() {
    if (isHidden())
        show();
    raise();
    if (!isMinimized())
        activateWindow();
}

void PhotoWindow::boundToDesktop() {
    if (m_design.frame != PhotoFrame::Sizeable)
        return;
    const QScreen* desktop = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!desktop)
        return;
    const QSize available = desktop->availableVirtualSize();
    const Size largest = largestOuterSize({available.width(), available.height()},
                                          {m_design.width, m_design.height});
    // Maximised, the window manager fits the window to the work area with a frame of its
    // choosing (often a thinner one); only the client area is then bound.
    const QSize frame = isMaximized() ? QSize() : m_frame;
    setMaximumSize(QSize(largest.width, largest.height) - frame);
}

bool PhotoWindow::event(QEvent* event) {
    if (event->type() == QEvent::Show)
        keepOffTaskBar(this); // before Qt maps the window
    // Once the window manager has framed the sizeable window, its outer size is made exact.
    if (event->type() == QEvent::WindowActivate && !m_outerSizeFixed &&
        m_design.frame == PhotoFrame::Sizeable) {
        m_outerSizeFixed = true;
        const QSize frame = frameExtents(this);
        if (isFramed(this) && !frame.isEmpty() && !isMaximized() && !isMinimized()) {
            m_frame = frame;
            boundToDesktop();
            resize(m_design.width - frame.width(), m_design.height - frame.height());
            centreOnDesktop(this); // still its first showing
        }
    }
    // The window manager may tell the frame only after the window is first activated, and may
    // change it; the bound follows whenever the normal window shows a new one.
    if ((event->type() == QEvent::Move || event->type() == QEvent::Resize ||
         event->type() == QEvent::WindowActivate) &&
        m_outerSizeFixed && !isMaximized() && !isMinimized()) {
        const QSize frame = frameExtents(this);
        if (!frame.isEmpty() && frame != m_frame) {
            m_frame = frame;
            boundToDesktop();
        }
    }
    if (event->type() == QEvent::WindowStateChange)
        boundToDesktop();
    return QWidget::event(event);
}

void PhotoWindow::resizeEvent(QResizeEvent* event) {
    if (m_scroll)
        m_scroll->setGeometry(rect());
    QWidget::resizeEvent(event);
}

} // namespace hookelab
