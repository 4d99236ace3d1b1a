#include "LabFixture.h"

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
        // one step: wait (up to half a second) until it has a frame that stayed put for a
        // poll, so that the frame read is the real one.
        const QRect frame = box->frameGeometry();
        const bool settled = frame != box->geometry() && frame == lastFrame;
        lastFrame = frame;
        if (!settled && ++framePolls < 50)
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
