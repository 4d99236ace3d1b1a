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
#include <QWindow>

namespace hookelab::testing {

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

namespace {

// The window with the frame its window manager gave it.
QRect frameOf(const QWidget* window) {
    const std::optional<FrameExtents> told = platform::toldFrame(*window);
    if (!told)
        return window->frameGeometry();
    const qreal ratio = window->devicePixelRatioF();
    return window->geometry().adjusted(-qRound(told->left / ratio), -qRound(told->top / ratio),
                                       qRound(told->right / ratio), qRound(told->bottom / ratio));
}

} // namespace

SeenBox answerBox(const std::function<void()>& action, bool copy) {
    SeenBox seen;
    QTimer poll;
    poll.setInterval(10);
    int framePolls = 0;
    QRect lastFrame;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        ErrorBox* box = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* candidate = qobject_cast<ErrorBox*>(w); candidate && w->isVisible())
                box = candidate;
        }
        if (!box)
            return;
        // A window manager frames and places the box a little after it is shown, in more than
        // one step, and later still on a busy machine: wait until the box is exposed, active
        // (which the window manager makes it last) and framed, with a frame that stayed put for a
        // poll, so that the frame read is the real one. The frame is the one the window manager
        // told where it did (Qt can learn it late, or report the new frame window at 1 × 1 for a
        // moment), else Qt's, which must hold the box. Offscreen there is no frame to wait for.
        // The bound (20 s) is only for a window manager that never frames it; the checks on what
        // is read then fail.
        const QRect frame = frameOf(box);
        const bool offscreen = QGuiApplication::platformName() == QLatin1String("offscreen");
        const bool framed =
            offscreen || (frame != box->geometry() && frame.contains(box->geometry()));
        const bool exposed = box->windowHandle() && box->windowHandle()->isExposed();
        const bool active = offscreen || box->isActiveWindow();
        const bool settled = exposed && active && framed && frame == lastFrame;
        lastFrame = frame;
        if (!settled && ++framePolls < 2000)
            return;
        seen.shown = true;
        seen.title = box->windowTitle();
        auto* text = box->findChild<BoxText*>(QStringLiteral("ErrorBoxText"));
        seen.text = text->text();
        seen.lines = text->visualLines();
        if (QAccessibleInterface* read = QAccessible::queryAccessibleInterface(text))
            seen.message = read->text(QAccessible::Name);
        seen.parent = box->parentWidget();
        seen.frame = frameOf(box);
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
