#include "PhotoWindow.h"

#include "widgets/AccessibleRoles.h"
#include "widgets/LabFonts.h"
#include "widgets/Magnifier.h"
#include "widgets/ScaledPictureControl.h"
#include "widgets/WindowPlacement.h"

#include <QEvent>
#include <QScrollArea>

namespace hookelab {

namespace {

Qt::WindowFlags flagsFor(PhotoFrame frame) {
    if (frame == PhotoFrame::Sizeable)
        return Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
               Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
    // A dialog frame: owned by the main window, no task-bar entry, close button only.
    return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
           Qt::WindowCloseButtonHint;
}

// The frame a sizeable window's outer size includes, border and caption, until the window
// manager tells the real one.
constexpr int kSizeableFrameWidth = 16;
constexpr int kSizeableFrameHeight = 38;

} // namespace

PhotoWindow::PhotoWindow(QWidget* owner, const PhotoWindowSpec& data)
    : QWidget(owner, flagsFor(data.frame)), m_data(data) {
    setAccessibleRole(staticMetaObject, QAccessible::Window);
    setObjectName(QString::fromLatin1(data.objectName));
    setWindowTitle(QString::fromUtf8(data.caption));
    setFont(windowDefaultFont());
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    centreWhenFirstShown(this);

    QWidget* imageParent = this;
    if (data.frame == PhotoFrame::Sizeable) {
        // Scrolls over the photo area's right and bottom edges once the window is smaller.
        resize(data.width - kSizeableFrameWidth, data.height - kSizeableFrameHeight);
        auto* scroll = new QScrollArea(this);
        scroll->setObjectName(QStringLiteral("ScrollBox"));
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setBackgroundRole(QPalette::Button);
        auto* content = new QWidget;
        content->setFixedSize(data.imageX + kPhotoAreaWidth, data.imageY + kPhotoAreaHeight);
        scroll->setWidget(content);
        scroll->setGeometry(rect());
        imageParent = content;
        scroll->setWidgetResizable(false);
        scroll->setFocusPolicy(Qt::NoFocus);
        m_scroll = scroll;
    } else {
        setFixedSize(data.width, data.height);
    }
    Image1 = new ScaledPictureControl(QString::fromLatin1(data.photo), imageParent);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAccessibleName(QStringLiteral("Фотография установки: %1").arg(windowTitle()));
    Image1->setGeometry(data.imageX, data.imageY, kPhotoAreaWidth, kPhotoAreaHeight);
    Image1->setAccessibleDescription(QString::fromUtf8(data.description));
    new Magnifier(static_cast<ScaledPictureControl*>(Image1), this);
}

void PhotoWindow::showPhoto() {
    if (isHidden())
        show();
    raise();
    if (!isMinimized())
        activateWindow();
}

bool PhotoWindow::event(QEvent* event) {
    // Once the window manager has framed the sizeable window, its outer size is made exact.
    if (event->type() == QEvent::WindowActivate && !m_outerSizeFixed &&
        m_data.frame == PhotoFrame::Sizeable) {
        m_outerSizeFixed = true;
        const QSize frame = frameGeometry().size() - size();
        if (!frame.isEmpty() && !isMaximized() && !isMinimized()) {
            resize(m_data.width - frame.width(), m_data.height - frame.height());
            centreOnDesktop(this); // still its first showing
        }
    }
    return QWidget::event(event);
}

void PhotoWindow::resizeEvent(QResizeEvent* event) {
    if (m_scroll)
        m_scroll->setGeometry(rect());
    QWidget::resizeEvent(event);
}

} // namespace hookelab
