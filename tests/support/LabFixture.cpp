#include "LabFixture.h"

#include "platform/Desktop.h"
#include "widgets/BoxText.h"
#include "widgets/ErrorBox.h"
#include "widgets/PageContainer.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>

namespace hookelab::testing {

namespace {

// Whether the window manager has told the window's frame and Qt places the window with it.
bool hasTheWindowManagersFrame(const QWidget* window) {
    const std::optional<FrameExtents> told = platform::toldFrame(*window); // device pixels
    const QSize frame =
        (window->frameGeometry().size() - window->size()) * window->devicePixelRatio();
    return told && frame == QSize(told->left + told->right, told->top + told->bottom);
}

} // namespace

void startLab() {
    static bool setUp = false;
    if (!setUp) {
        setUp = true;
        setUpApplication(*qApp);
    }
    createLabWindows();
    Form1->show();
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
}

void stopLab() {
    destroyLabWindows();
    QApplication::processEvents();
}

int pageIndex() {
    return Form1->PageControl1->activePageIndex();
}

QWidget* focused() {
    return QApplication::focusWidget();
}

SeenBox answerBox(const std::function<void()>& action, bool copy) {
    SeenBox seen;
    QTimer poll;
    poll.setInterval(10);
    int framePolls = 0;
    // Offscreen no window manager frames the box.
    const bool onDesktop = QGuiApplication::platformName() == QLatin1String("xcb");
    QObject::connect(&poll, &QTimer::timeout, [&] {
        ErrorBox* box = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* candidate = qobject_cast<ErrorBox*>(w); candidate && w->isVisible())
                box = candidate;
        }
        if (!box)
            return;
        // A window manager frames and places the box a little after it is shown, in more than
        // one step: the frame is read once the window manager has framed the box
        // (_NET_FRAME_EXTENTS), Qt's frame is that one, and the box is on the screen and active,
        // which the window manager makes it last. 30 s at most, then it is read as it is.
        if (onDesktop &&
            !(box->windowHandle()->isExposed() && box->isActiveWindow() &&
              hasTheWindowManagersFrame(box)) &&
            ++framePolls < 3000)
            return;
        seen.shown = true;
        seen.title = box->windowTitle();
        auto* text = box->findChild<BoxText*>(QStringLiteral("ErrorBoxText"));
        seen.text = text->text();
        seen.lines = text->visualLines();
        if (QAccessibleInterface* read = QAccessible::queryAccessibleInterface(text))
            seen.message = read->text(QAccessible::Name);
        seen.parent = box->parentWidget();
        seen.frame = box->frameGeometry();
        seen.workArea = box->screen()->availableGeometry();
        const int iconSize = box->style()->pixelMetric(QStyle::PM_MessageBoxIconSize);
        const QImage stop = box->style()
                                ->standardIcon(QStyle::SP_MessageBoxCritical)
                                .pixmap(QSize(iconSize, iconSize), box->devicePixelRatio())
                                .toImage();
        if (const auto* icon = box->findChild<QLabel*>(QStringLiteral("ErrorBoxIcon"));
            icon && !stop.isNull() && icon->pixmap().toImage() == stop)
            seen.icon = QMessageBox::Critical;
        auto* buttons = box->findChild<QDialogButtonBox*>(QStringLiteral("ErrorBoxButtons"));
        seen.buttons = QMessageBox::StandardButtons(buttons->standardButtons().toInt());
        if (copy) {
            QGuiApplication::clipboard()->clear();
            QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
            seen.copied = QGuiApplication::clipboard()->text();
        }
        buttons->button(QDialogButtonBox::Ok) ? buttons->button(QDialogButtonBox::Ok)->click()
                                              : box->reject();
    });
    poll.start();
    action();
    poll.stop();
    return seen;
}

PhotoWindow* openPhotoWindow(const char* button, const QString& form) {
    auto* load = find<QPushButton>(button);
    Form1->PageControl1->setActivePageIndex(load->parentWidget() == Form1->TabSheet6   ? 5
                                            : load->parentWidget() == Form1->TabSheet7 ? 6
                                                                                       : 7);
    QTest::mouseClick(load, Qt::LeftButton);
    auto* w = Form1->findChild<PhotoWindow*>(form, Qt::FindDirectChildrenOnly);
    if (w && !QTest::qWaitForWindowExposed(w))
        return nullptr;
    return w;
}

} // namespace hookelab::testing
