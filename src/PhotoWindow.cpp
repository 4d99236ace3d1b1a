#include "PhotoWindow.h"

#include "core/Centring.h"
#include "widgets/AccessibleRoles.h"
#include "widgets/DesktopHints.h"
#include "widgets/LabFonts.h"
#include "widgets/Magnifier.h"
#include "widgets/PaintedImageCopy.h"
#include "widgets/PaintedWidgetImage.h"
#include "widgets/PhotoScrollArea.h"
#include "widgets/ScaledPictureControl.h"
#include "widgets/WindowFrame.h"
#include "widgets/WindowPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>

namespace hookelab {

namespace {

// Every photo window is a top-level window of the lab's own, not a dialog of the main window: a
// dialog is held above the main window, and an X window manager minimises the two together.
// It is still the main window's child, so it goes when the main window goes.
Qt::WindowFlags flagsFor(PhotoFrame frame) {
    const Qt::WindowFlags common = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (frame == PhotoFrame::Sizeable) // sized, maximised and minimised on its own
        return common | Qt::WindowMinMaxButtonsHint;
    // The fixed frame: close button only, and a thin border on Windows (no resize grip).
    return common | Qt::MSWindowsFixedSizeDialogHint;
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
    setBackgroundRole(QPalette::Button);
    if (design.frame == PhotoFrame::Fixed)
        setAttribute(Qt::WA_OpaquePaintEvent);
    else
        setAutoFillBackground(true);
    centreWhenFirstShown(this);

    QWidget* imageParent = this;
    if (design.frame == PhotoFrame::Sizeable) {
        // Scrolls over the photo area's right and bottom edges once the window is smaller.
        m_frame = QSize(kSizeableFrameWidth, kSizeableFrameHeight);
        resize(design.width - m_frame.width(), design.height - m_frame.height());
        auto* scroll = new PhotoScrollArea(this);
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
        // The frame may come after the window's last move, resize and activation.
        watchFrame(this, [this] { followFrame(); });
    } else {
        setFixedSize(design.width, design.height);
    }
    auto* photo = new ScaledPictureControl(QString::fromLatin1(design.photo), imageParent);
    photo->leaveBackgroundToWindow();
    if (m_scroll)
        m_scroll->setPhoto(photo);
    Image1 = photo;
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAccessibleName(QStringLiteral("Фотография установки: %1").arg(windowTitle()));
    Image1->setGeometry(design.imageX, design.imageY, kPhotoAreaWidth, kPhotoAreaHeight);
    Image1->setAccessibleDescription(QString::fromUtf8(design.description));
    new Magnifier(photo, this);
}

void PhotoWindow::showPhoto() {
    if (isHidden())
        show();
    raise();
    if (!isMinimized())
        activateWindow();
}

void PhotoWindow::boundToDesktop() {
    if (m_design.frame != PhotoFrame::Sizeable || isMinimized())
        return;
    const QScreen* desktop = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!desktop)
        return;
    const QSize available = desktop->availableVirtualSize();
    const Size largest = largestOuterSize({available.width(), available.height()},
                                          {m_design.width, m_design.height});
    // Maximised, the window manager fits the window to the work area with a frame of its
    // choosing (often a thinner one); only the client area is then bound.
    if (isMaximized()) {
        setMaximumSize(largest.width, largest.height);
        return;
    }
    const QSize bound = QSize(largest.width, largest.height) - m_frame;
    // Just restored from maximised, the window keeps its maximised size until the window
    // manager's restored size comes; a bound set before that would resize it to the bound.
    if (m_restoring && (width() > bound.width() || height() > bound.height()))
        return;
    m_restoring = false;
    setMaximumSize(bound);
}

bool PhotoWindow::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::Show:
        keepOffTaskBar(this); // before Qt maps the window
        break;
    case QEvent::Resize:
        if (m_restoring) { // the window manager's restored size has come
            m_restoring = false;
            boundToDesktop();
        }
        [[fallthrough]];
    case QEvent::Move:
    case QEvent::WindowActivate:
        if (m_design.frame == PhotoFrame::Sizeable)
            followFrame(event->type() == QEvent::Resize && event->spontaneous());
        break;
    case QEvent::WindowStateChange:
        if (m_design.frame == PhotoFrame::Sizeable) {
            const auto* change = static_cast<QWindowStateChangeEvent*>(event);
            m_restoring = (change->oldState() & Qt::WindowMaximized) && !isMaximized();
            boundToDesktop();
        }
        // A fixed window has no minimise button, but some window managers (openbox) draw one
        // anyway; minimised there, it would be out of reach, with no task-bar entry.
        if (m_design.frame == PhotoFrame::Fixed && isMinimized())
            QMetaObject::invokeMethod(
                this, [this] { setWindowState(windowState() & ~Qt::WindowMinimized); },
                Qt::QueuedConnection);
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void PhotoWindow::followFrame(bool fromWindowSystem) {
    if (isMaximized() || isMinimized())
        return;
    const QSize frame = frameExtents(this);
    // Once the window manager has framed the window, its outer size is made exact. Framing and
    // the first activation come in either order.
    if (!m_outerSizeFixed) {
        if (frame.isEmpty())
            return;
        m_outerSizeFixed = true;
        m_frame = frame;
        boundToDesktop();
        m_firstGuess = size();
        resize(m_design.width - frame.width(), m_design.height - frame.height());
        centreOnDesktop(this); // still its first showing
        return;
    }
    // A resize asked for while the window manager is still taking the window on can be lost:
    // the window manager then reports the first size again. Asked again, a few times at most.
    if (m_resizeRetries > 0 && size() == m_firstGuess) {
        --m_resizeRetries;
        resize(m_design.width - m_frame.width(), m_design.height - m_frame.height());
        centreOnDesktop(this);
        return;
    }
    // Only the window system's own report counts: Qt takes the size asked for at once, before
    // the window manager has carried it out or lost it.
    if (fromWindowSystem && size() == QSize(m_design.width, m_design.height) - m_frame)
        m_resizeRetries = 0; // the designed size has come
    // The window manager may change the frame later; the bound follows the normal window's.
    if (!frame.isEmpty() && frame != m_frame) {
        m_frame = frame;
        boundToDesktop();
    }
}

const QRegion& PhotoWindow::aroundPhoto() {
    const QRect photo =
        static_cast<const ScaledPictureControl*>(Image1)->photoArea().translated(Image1->pos());
    return m_aroundPhoto.of(rect(), photo);
}

void PhotoWindow::paintEvent(QPaintEvent* event) {
    if (m_design.frame != PhotoFrame::Fixed)
        return;
    const QRegion& region = event->region();
    auto* photo = static_cast<ScaledPictureControl*>(Image1);
    const QBrush& background = palette().brush(backgroundRole());
    // At a whole ratio, once the photo is scaled, a repaint is a copy and a fill: written
    // straight into the painted image, without a painter's set-up.
    QPoint offset;
    const PaintedWidgetImage painted(redirected(&offset), offset);
    QRect shown;
    if (painted.canFillWith(background) &&
        (!photo->isVisible() || photo->drawStraight(painted, this, region, shown))) {
        painted.fill(region & aroundPhoto(), background.color().rgba());
        return;
    }
    QPainter painter(this);
    // The photo first: the first paint learns from it where the photo lies.
    if (photo->isVisible())
        photo->drawThrough(painter, this, region);
    // Written straight where the margins lie on whole device pixels: Qt's fill sets up each of
    // their hundreds of rows apart.
    fillRegion(painter, region & aroundPhoto(), background);
}

void PhotoWindow::paintThrough(QPainter& painter, const QRegion& region) {
    // Below 1 a sizeable window's background is filled before, as any widget's.
    if (m_design.frame == PhotoFrame::Fixed)
        fillScaledBackground(painter, region & aroundPhoto(), palette().brush(backgroundRole()));
}

void PhotoWindow::resizeEvent(QResizeEvent* event) {
    if (m_scroll)
        m_scroll->setGeometry(rect());
    QWidget::resizeEvent(event);
}

} // namespace hookelab
