// The lab on a real X desktop, started as the program starts it: checks, with the X server's own
// tools (xwininfo, xprop, xdotool), that the framed main window and each photo window lie inside
// the work area the window manager publishes, and that a real click on "Далее" turns the page.
// Run once per desktop by tests/x11/run.sh.
//
//   fit_check [--frame WxH] [--at X,Y] [--shrink-to WxH] [--shots DIR/NAME]
//
// --frame: the main window's frame must be exactly this size (device pixels).
// --at: and its top-left corner must be there.
// --shrink-to: at the end the screen is made this small (xrandr --fb), and the main window must
// then lie inside the new work area, or, where it is larger, have its top-left corner at the
// work area's.
// --shots: screenshots of the desktop with the main window, each photo window and every page,
// and of a table cell typed into and checked (to be looked at; nothing is compared).

#include "LabApplication.h"
#include "PhotoWindow.h"
#include "Unit1.h"
#include "Unit10.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"
#include "Unit7.h"
#include "Unit8.h"
#include "Unit9.h"
#include "widgets/ErrorGuard.h"
#include "widgets/PageContainer.h"
#include "widgets/StringGrid.h"

#include <QApplication>
#include <QProcess>
#include <QPushButton>
#include <QRect>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <QtCore/qtestsupport_core.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Long enough for a window manager on a loaded two-core machine; a wait ends as soon as what it
// waits for has come.
constexpr int kWindowManager = 30000;

int failures = 0;

void check(bool ok, const QString& what) {
    std::printf("%s %s\n", ok ? "ok  " : "FAIL", qPrintable(what));
    if (!ok)
        ++failures;
}

QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(kWindowManager) || process.exitCode() != 0) {
        std::fprintf(stderr, "fit_check: %s failed\n", qPrintable(program));
        std::exit(1);
    }
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

QList<int> cardinals(const QString& xpropOutput) {
    QList<int> values;
    const QString list = xpropOutput.section(QLatin1Char('='), 1);
    for (const QString& value : list.split(QLatin1Char(','), Qt::SkipEmptyParts))
        values << value.trimmed().toInt();
    return values;
}

QRect workArea() {
    const QList<int> area = cardinals(run(QStringLiteral("xprop"), {"-root", "_NET_WORKAREA"}));
    return area.size() >= 4 ? QRect(area[0], area[1], area[2], area[3]) : QRect();
}

int infoValue(const QString& info, const char* label) {
    const QRegularExpression pattern(QString::fromLatin1(label) + QStringLiteral(":\\s*(-?\\d+)"));
    return pattern.match(info).captured(1).toInt();
}

// The client area as the X server has it, device pixels on the root window.
QRect clientOnScreen(QWidget* window) {
    const QString info = run(QStringLiteral("xwininfo"), {"-id", QString::number(window->winId())});
    return {infoValue(info, "Absolute upper-left X"), infoValue(info, "Absolute upper-left Y"),
            infoValue(info, "Width"), infoValue(info, "Height")};
}

// The whole window with the window manager's frame, device pixels; empty until it is framed.
QRect frameOnScreen(QWidget* window) {
    const QList<int> extents = cardinals(run(
        QStringLiteral("xprop"), {"-id", QString::number(window->winId()), "_NET_FRAME_EXTENTS"}));
    if (extents.size() != 4)
        return {};
    return clientOnScreen(window).adjusted(-extents[0], -extents[2], extents[1], extents[3]);
}

// Returns once the window manager has handled everything the program asked of it so far: the
// program's pending requests go out first, and openbox handles requests in order and answers a
// new name of the window with the name it shows (_NET_WM_VISIBLE_NAME).
void syncWithWindowManager(QWidget* window) {
    QCoreApplication::processEvents();
    static int round = 0;
    const QString marker = QStringLiteral("fit_check %1").arg(++round);
    const QString id = QString::number(window->winId());
    run(QStringLiteral("xprop"),
        {"-id", id, "-f", "_NET_WM_NAME", "8u", "-set", "_NET_WM_NAME", marker});
    if (!QTest::qWaitFor(
            [&] {
                return run(QStringLiteral("xprop"), {"-id", id, "_NET_WM_VISIBLE_NAME"})
                    .contains(marker);
            },
            kWindowManager))
        std::printf("note: the window manager did not answer for %s\n",
                    qPrintable(window->objectName()));
    // The caption back as the program set it (Qt skips a title it already has), and shown so
    // before a screenshot can catch the marker.
    const QString title = window->windowTitle();
    window->setWindowTitle(QString());
    window->setWindowTitle(title);
    if (!QTest::qWaitFor(
            [&] {
                return !run(QStringLiteral("xprop"), {"-id", id, "_NET_WM_VISIBLE_NAME"})
                            .contains(marker);
            },
            kWindowManager))
        std::printf("note: %s kept the marker name\n", qPrintable(window->objectName()));
}

// Waits until the window is active and framed and the window manager has placed it: two answers
// of the window manager in a row find the frame in the same place (the program may centre the
// window again when the frame comes).
QRect settledFrame(QWidget* window) {
    if (!QTest::qWaitFor([&] { return window->isActiveWindow(); }, kWindowManager))
        std::printf("note: %s was not activated\n", qPrintable(window->objectName()));
    if (!QTest::qWaitFor([&] { return !frameOnScreen(window).isEmpty(); }, kWindowManager))
        std::printf("note: %s was not framed\n", qPrintable(window->objectName()));
    syncWithWindowManager(window);
    QRect frame = frameOnScreen(window);
    for (int round = 0; round < 20; ++round) {
        syncWithWindowManager(window);
        const QRect now = frameOnScreen(window);
        if (now == frame)
            break;
        frame = now;
    }
    return frame;
}

QString text(const QRect& r) {
    return QStringLiteral("%1x%2 at (%3, %4)").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

void shoot(const QString& shots, const QString& name) {
    if (!shots.isEmpty())
        run(QStringLiteral("import"),
            {"-window", "root", shots + QLatin1Char('-') + name + ".png"});
}

} // namespace

namespace {

struct Expected {
    QString frame;
    QString at;
    QString shrinkTo;
    QString shots;
};

// Everything checked once the main window is shown; the exit code.
int checkOnDesktop(const Expected& expected) {
    const QString& expectedFrame = expected.frame;
    const QString& expectedAt = expected.at;
    const QString& shrinkTo = expected.shrinkTo;
    const QString& shots = expected.shots;
    const QRect area = workArea();
    const double ratio = Form1->devicePixelRatioF();
    std::printf("work area %s, scale %g\n", qPrintable(text(area)), ratio);
    const QRect frame = settledFrame(Form1);
    check(area.contains(frame), "main window frame " + text(frame) + " inside the work area");
    if (!expectedFrame.isEmpty())
        check(QStringLiteral("%1x%2").arg(frame.width()).arg(frame.height()) == expectedFrame,
              "main window frame is exactly " + expectedFrame);
    if (!expectedAt.isEmpty())
        check(QStringLiteral("%1,%2").arg(frame.x()).arg(frame.y()) == expectedAt,
              "main window frame at " + expectedAt);
    shoot(shots, QStringLiteral("main"));

    hookelab::PhotoWindow* photos[] = {Form2, Form3, Form4, Form5, Form6,
                                       Form7, Form8, Form9, Form10};
    for (hookelab::PhotoWindow* photo : photos) {
        photo->showPhoto();
        const QRect photoFrame = settledFrame(photo);
        check(area.contains(photoFrame),
              photo->objectName() + " frame " + text(photoFrame) + " inside the work area");
        if (!area.contains(photoFrame)) {
            syncWithWindowManager(photo);
            std::printf("     once the window manager answered again: %s; Qt has %s\n",
                        qPrintable(text(frameOnScreen(photo))),
                        qPrintable(text(photo->frameGeometry())));
        }
        check(qFuzzyCompare(photo->devicePixelRatioF(), ratio),
              photo->objectName() + " at the main window's scale");
        shoot(shots, photo->objectName());
        photo->close();
        // Gone from the screen before the next one comes.
        if (!QTest::qWaitFor([&] { return !photo->windowHandle()->isExposed(); }, kWindowManager))
            std::printf("note: %s still on the screen\n", qPrintable(photo->objectName()));
    }

    // A real click, through the X server, in the middle of "Далее" where it is on the screen.
    Form1->activateWindow();
    check(QTest::qWaitFor([] { return Form1->isActiveWindow(); }, kWindowManager),
          "main window active again");
    const QRect client = clientOnScreen(Form1);
    const QPoint centre = Form1->Button6->mapTo(Form1, Form1->Button6->rect().center());
    const int x = client.x() + qRound(centre.x() * ratio);
    const int y = client.y() + qRound(centre.y() * ratio);
    run(QStringLiteral("xdotool"),
        {"mousemove", QString::number(x), QString::number(y), "click", "1"});
    check(
        QTest::qWaitFor([] { return Form1->PageControl1->activePageIndex() == 1; }, kWindowManager),
        QStringLiteral("a click at (%1, %2) on \"Далее\" turns the page").arg(x).arg(y));
    if (!shots.isEmpty()) {
        // The waits below only let the screen repaint before a screenshot is taken; nothing is
        // checked on them.
        QTest::qWait(200);
        shoot(shots, QStringLiteral("page2"));
        // Every other page too, to be looked at, and a photo window over an experiment.
        for (int page = 2; page < 9; ++page) {
            Form1->PageControl1->setActivePageIndex(page);
            QTest::qWait(200);
            shoot(shots, QStringLiteral("page%1").arg(page + 1));
        }
        Form1->PageControl1->setActivePageIndex(5);
        Form4->showPhoto();
        settledFrame(Form4);
        shoot(shots, QStringLiteral("page6-Form4"));
        Form4->close();
        // A cell typed into and a check that brings up the error box.
        const auto clickAt = [&](QWidget* widget, QPoint at) {
            const QPoint inWindow = widget->mapTo(Form1, at);
            run(QStringLiteral("xdotool"),
                {"mousemove", QString::number(client.x() + qRound(inWindow.x() * ratio)),
                 QString::number(client.y() + qRound(inWindow.y() * ratio)), "click", "1"});
            QTest::qWait(300);
        };
        clickAt(Form1->StringGrid1, QPoint(75, 60));
        run(QStringLiteral("xdotool"), {"type", "--delay", "50", "1,,2"});
        QTest::qWait(300);
        shoot(shots, QStringLiteral("page6-typed"));
        clickAt(Form1->Button10, Form1->Button10->rect().center());
        QTest::qWait(500);
        shoot(shots, QStringLiteral("page6-error"));
        run(QStringLiteral("xdotool"), {"key", "Return"});
        QTest::qWait(200);
        // The error box as a failed conversion brings it up; it is modal, so it is looked at and
        // answered from a timer.
        QTimer::singleShot(800, [&] {
            shoot(shots, QStringLiteral("error-box"));
            run(QStringLiteral("xdotool"), {"key", "Return"});
        });
        hookelab::reportErrorLater(QStringLiteral("'1,,2' is not a valid floating point value"));
        QTest::qWait(1500);
    }

    if (!shrinkTo.isEmpty()) {
        // xrandr makes the screen smaller and then complains that its one output no longer fits;
        // the screen is what counts.
        QProcess::execute(QStringLiteral("sh"),
                          {"-c", "xrandr --fb " + shrinkTo + " >/dev/null 2>&1; true"});
        const auto shrunk = [&] {
            const QRect now = workArea();
            return QStringLiteral("%1x%2").arg(now.width()).arg(now.height()) == shrinkTo;
        };
        check(QTest::qWaitFor(shrunk, kWindowManager), "the work area is now " + shrinkTo);
        const QRect small = workArea();
        const auto keptIn = [&] {
            const QRect now = frameOnScreen(Form1);
            if (now.width() > small.width() || now.height() > small.height())
                return now.topLeft() == small.topLeft();
            return small.contains(now);
        };
        const bool kept = QTest::qWaitFor(keptIn, kWindowManager);
        check(kept, "after the screen shrank, the main window frame " + text(frameOnScreen(Form1)) +
                        " is back inside the work area " + text(small) +
                        " (its top-left corner, where it is larger)");
        if (!shots.isEmpty()) {
            QTest::qWait(500); // the newly shown parts repainted
            shoot(shots, QStringLiteral("shrunk"));
        }
    }

    return failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    Expected expected;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (qstrcmp(argv[i], "--frame") == 0)
            expected.frame = QString::fromLocal8Bit(argv[i + 1]);
        else if (qstrcmp(argv[i], "--at") == 0)
            expected.at = QString::fromLocal8Bit(argv[i + 1]);
        else if (qstrcmp(argv[i], "--shrink-to") == 0)
            expected.shrinkTo = QString::fromLocal8Bit(argv[i + 1]);
        else if (qstrcmp(argv[i], "--shots") == 0)
            expected.shots = QString::fromLocal8Bit(argv[i + 1]);
    }
    hookelab::LabStartHooks hooks;
    hooks.run = [&](QApplication&) { return checkOnDesktop(expected); };
    return hookelab::startLab(argv, hooks);
}
