// The sizeable photo window "Рис6" on a real X11 desktop (Xvfb and openbox, started by
// scripts/with-desktop.sh): it belongs to the main window, goes with it when the main window is
// minimised, has no task-bar entry, yet is sized, maximised and minimised on its own, and cannot
// be made larger than the desktop's work area. Read back as the window manager and other X
// clients see it: xprop and xdotool.

#include "LabFixture.h"
#include "PhotoWindow.h"
#include "Unit7.h"
#include "widgets/PageContainer.h"

#include <QGuiApplication>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QWindow>

using namespace hookelab;
using namespace hookelab::testing;

namespace {

QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(10000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        qWarning("%s %s failed: %s", qPrintable(program), qPrintable(args.join(' ')),
                 p.readAllStandardError().constData());
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

QString id(QWidget* w) {
    return QString::number(w->winId());
}

// One property of a client window as xprop prints it, after the "=" or ":".
QString windowProperty(QWidget* w, const char* name) {
    return run(QStringLiteral("xprop"), {"-id", id(w), QString::fromLatin1(name)});
}

WId transientFor(QWidget* w) {
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("window id # (0x[0-9a-f]+)"))
            .match(windowProperty(w, "WM_TRANSIENT_FOR"));
    return m.hasMatch() ? m.captured(1).toULongLong(nullptr, 16) : 0;
}

bool hasState(QWidget* w, const char* state) {
    return windowProperty(w, "_NET_WM_STATE").contains(QString::fromLatin1(state));
}

bool allows(QWidget* w, const char* action) {
    return windowProperty(w, "_NET_WM_ALLOWED_ACTIONS").contains(QString::fromLatin1(action));
}

// The outer size as xdotool sees it: the client window's geometry, without the frame.
QSize clientSizeSeen(QWidget* w) {
    const QString out = run(QStringLiteral("xdotool"), {"getwindowgeometry", id(w)});
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Geometry: (\\d+)x(\\d+)")).match(out);
    return m.hasMatch() ? QSize(m.captured(1).toInt(), m.captured(2).toInt()) : QSize();
}

// The largest outer size "Рис6" may take: the desktop's work area, never below its designed
// outer size of 387 × 645.
QSize outerBound() {
    const QSize area = QGuiApplication::primaryScreen()->availableVirtualGeometry().size();
    return area.expandedTo(QSize(387, 645));
}

void openForm7() {
    Form1->PageControl1->setActivePageIndex(6); // experiment II
    QTest::mouseClick(find<QPushButton>("Button12"), Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowExposed(Form7));
    QVERIFY(QTest::qWaitForWindowActive(Form7));
    // Once framed, the lab sizes the window to its designed outer size. A test's own resize must
    // come after the window manager has carried that out, or the lab's request, still on its way,
    // undoes it.
    QTRY_COMPARE(Form7->frameGeometry().size(), QSize(387, 645));
    QTRY_COMPARE(clientSizeSeen(Form7), Form7->size());
}

} // namespace

class PhotoWindowOnDesktop : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs the xcb platform on an X server (scripts/with-desktop.sh)");
    }
    void init() { startLab(); }
    void cleanup() { stopLab(); }

    // Every photo window is the main window's: transient for it, with no task-bar entry.
    void belongsToTheMainWindow_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("page");
        const struct {
            const char* button;
            int page;
        } rows[] = {{"Button5", 5},  {"Button8", 5},  {"Button9", 5},
                    {"Button14", 6}, {"Button13", 6}, {"Button12", 6},
                    {"Button17", 7}, {"Button18", 7}, {"Button19", 7}};
        for (const auto& row : rows)
            QTest::newRow(row.button) << QString::fromLatin1(row.button) << row.page;
    }
    void belongsToTheMainWindow() {
        QFETCH(QString, button);
        QFETCH(int, page);
        Form1->PageControl1->setActivePageIndex(page);
        QTest::mouseClick(find<QPushButton>(button.toLatin1().constData()), Qt::LeftButton);
        PhotoWindow* photo = nullptr;
        QTRY_VERIFY((photo = qobject_cast<PhotoWindow*>(QApplication::activeWindow())));
        QVERIFY(QTest::qWaitForWindowExposed(photo));
        QCOMPARE(transientFor(photo), Form1->winId());
        QVERIFY(hasState(photo, "_NET_WM_STATE_SKIP_TASKBAR"));
        QVERIFY(!hasState(Form1, "_NET_WM_STATE_SKIP_TASKBAR"));
        // Hidden and shown again, it asks for the same.
        photo->close();
        QTRY_VERIFY(!photo->windowHandle()->isExposed());
        QTest::mouseClick(find<QPushButton>(button.toLatin1().constData()), Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowExposed(photo));
        QTRY_VERIFY(hasState(photo, "_NET_WM_STATE_SKIP_TASKBAR"));
    }

    void goesWithTheMainWindowWhenMinimised() {
        openForm7();
        run(QStringLiteral("xdotool"), {"windowminimize", "--sync", id(Form1)});
        QTRY_VERIFY(hasState(Form1, "_NET_WM_STATE_HIDDEN"));
        QTRY_VERIFY(hasState(Form7, "_NET_WM_STATE_HIDDEN"));
        QTRY_VERIFY(!Form7->windowHandle()->isExposed());

        run(QStringLiteral("xdotool"), {"windowactivate", "--sync", id(Form1)});
        QTRY_VERIFY(!hasState(Form1, "_NET_WM_STATE_HIDDEN"));
        QTRY_VERIFY(!hasState(Form7, "_NET_WM_STATE_HIDDEN"));
        QTRY_VERIFY(Form7->windowHandle()->isExposed());
    }

    void isSizedMaximisedAndMinimisedOnItsOwn() {
        openForm7();
        for (const char* action : {"_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ",
                                   "_NET_WM_ACTION_MAXIMIZE_VERT", "_NET_WM_ACTION_MINIMIZE"})
            QVERIFY2(allows(Form7, action), action);

        run(QStringLiteral("xdotool"), {"windowsize", "--sync", id(Form7), "300", "400"});
        QTRY_COMPARE(Form7->size(), QSize(300, 400));

        Form7->showMaximized();
        QTRY_VERIFY(hasState(Form7, "_NET_WM_STATE_MAXIMIZED_VERT"));
        QTRY_VERIFY(hasState(Form7, "_NET_WM_STATE_MAXIMIZED_HORZ"));
        const QRect area = QGuiApplication::primaryScreen()->availableVirtualGeometry();
        QTRY_COMPARE(Form7->frameGeometry(), area);
        Form7->showNormal();
        QTRY_VERIFY(!hasState(Form7, "_NET_WM_STATE_MAXIMIZED_VERT"));

        run(QStringLiteral("xdotool"), {"windowminimize", "--sync", id(Form7)});
        QTRY_VERIFY(hasState(Form7, "_NET_WM_STATE_HIDDEN"));
        QTRY_VERIFY(Form7->isMinimized());
    }

    void cannotGrowPastTheWorkArea() {
        openForm7();
        const QSize bound = outerBound();
        // The window manager clamps a resize to the hints it has, so wait until it has the bound.
        QTRY_VERIFY(Form7->maximumWidth() > 387);
        QTRY_VERIFY(windowProperty(Form7, "WM_NORMAL_HINTS")
                        .contains(QStringLiteral("program specified maximum size: %1 by %2")
                                      .arg(Form7->maximumWidth())
                                      .arg(Form7->maximumHeight())));
        run(QStringLiteral("xdotool"), {"windowsize", id(Form7), "32767", "32767"});
        // Grown, not refused; on a busy machine (the sanitizer build) the new size comes late.
        QTRY_VERIFY(Form7->width() > 387);
        QTest::qWait(300);
        QApplication::processEvents();
        QVERIFY(Form7->frameGeometry().width() <= bound.width());
        QVERIFY(Form7->frameGeometry().height() <= bound.height());
        const QSize seen = clientSizeSeen(Form7);
        QVERIFY2(seen.isValid() && seen.width() <= bound.width() && seen.height() <= bound.height(),
                 qPrintable(QStringLiteral("%1x%2").arg(seen.width()).arg(seen.height())));
    }

    // The bound is the work area, but on a work area smaller than the window's designed size
    // the window may still be as large as designed (the suite runs on such a screen too).
    void isBoundByTheWorkAreaNotBelowItsDesignedSize() {
        openForm7();
        // The frame as the window manager gives it: left, right, top, bottom.
        const auto frame = [] {
            const QRegularExpressionMatch m =
                QRegularExpression(QStringLiteral("= (\\d+), (\\d+), (\\d+), (\\d+)"))
                    .match(windowProperty(Form7, "_NET_FRAME_EXTENTS"));
            return m.hasMatch() ? QSize(m.captured(1).toInt() + m.captured(2).toInt(),
                                        m.captured(3).toInt() + m.captured(4).toInt())
                                : QSize();
        };
        QTRY_VERIFY(!frame().isEmpty());
        QTRY_COMPARE(Form7->maximumSize(), outerBound() - frame());
        const QString hint = QStringLiteral("program specified maximum size: %1 by %2")
                                 .arg(Form7->maximumWidth())
                                 .arg(Form7->maximumHeight());
        QTRY_VERIFY2(windowProperty(Form7, "WM_NORMAL_HINTS").contains(hint), qPrintable(hint));
    }
};

QTEST_MAIN(PhotoWindowOnDesktop)
#include "test_photo_window_desktop.moc"
