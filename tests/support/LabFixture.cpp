#include "LabFixture.h"

#include "widgets/PageContainer.h"

#include <QAbstractButton>
#include <QLabel>
#include <QScreen>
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

SeenBox answerBox(const std::function<void()>& action) {
    SeenBox seen;
    QTimer poll;
    poll.setInterval(10);
    int framePolls = 0;
    QRect lastFrame;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QMessageBox* box = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* candidate = qobject_cast<QMessageBox*>(w); candidate && w->isVisible())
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
        seen.text = box->text();
        if (const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
            seen.message = label->accessibleName();
        seen.parent = box->parentWidget();
        seen.frame = box->frameGeometry();
        seen.workArea = box->screen()->availableGeometry();
        seen.icon = box->icon();
        seen.buttons = box->standardButtons();
        box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok)->click() : box->reject();
    });
    poll.start();
    action();
    poll.stop();
    return seen;
}

QString withoutLayoutMarks(const QString& shown) {
    QString plain = shown;
    plain.remove(QChar(0x2068)).remove(QChar(0x2069)).remove(QChar(0x200B));
    return plain;
}

} // namespace hookelab::testing
