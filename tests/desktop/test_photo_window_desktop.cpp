// The photo windows on a real X11 desktop (Xvfb and openbox, started by
// scripts/with-desktop.sh): they are windows of the lab, not of the main window, with no task-bar
// entries, stacked freely against the main window, hidden while it is minimised; "Рис6" alone
// is sized, maximised and minimised on its own and cannot be made larger than the desktop's work
// area. Read back as the window manager and other X clients see it: xprop and xdotool. Every
// check waits for the window manager's answer, never for a time.

#include "LabFixture.h"
#include "PhotoWindow.h"
#include "Unit2.h"
#include "Unit7.h"
#include "widgets/ErrorGuard.h"
#include "widgets/PageContainer.h"
#include "widgets/WindowFrame.h"

#include <QGuiApplication>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QWindow>

using namespace hookelab;
using namespace hookelab::testing;

namespace {

// Long enough for a window manager on a loaded two-core machine; a check that passes returns
// as soon as the window manager has answered.
constexpr int kWindowManager = 30000;

QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(kWindowManager) || p.exitStatus() != QProcess::NormalExit ||
        p.exitCode() != 0)
        qWarning("%s %s failed: %s", qPrintable(program), qPrintable(args.join(' ')),
                 p.readAllStandardError().constData());
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString id(QWidget* w) {
    return QString::number(w->winId());
}

// One property of a client window as xprop prints it.
QString windowProperty(QWidget* w, const char* name) {
    return run(QStringLiteral("xprop"), {"-id", id(w), QString::fromLatin1(name)});
}

// The first window id in xprop's answer for the property (for WM_HINTS, the group leader's); 0
// where it has none.
WId windowIn(const QString& answer) {
    const QRegularExpression pattern(answer.contains(QStringLiteral("group leader"))
                                         ? QStringLiteral("group leader: (0x[0-9a-f]+)")
                                         : QStringLiteral("window id # (0x[0-9a-f]+)"));
    const QRegularExpressionMatch m = pattern.match(answer);
    return m.hasMatch() ? m.captured(1).toULongLong(nullptr, 16) : 0;
}

bool hasState(QWidget* w, const char* state) {
    return windowProperty(w, "_NET_WM_STATE").contains(QString::fromLatin1(state));
}

bool allows(QWidget* w, const char* action) {
    return windowProperty(w, "_NET_WM_ALLOWED_ACTIONS").contains(QString::fromLatin1(action));
}

// The client windows bottom to top, as the window manager stacks them.
QList<WId> stacking() {
    const QString out = run(QStringLiteral("xprop"), {"-root", "_NET_CLIENT_LIST_STACKING"});
    QList<WId> ids;
    QRegularExpressionMatchIterator it =
        QRegularExpression(QStringLiteral("0x[0-9a-f]+")).globalMatch(out.section('#', 1));
    while (it.hasNext())
        ids << it.next().captured(0).toULongLong(nullptr, 16);
    return ids;
}

bool isAbove(QWidget* upper, QWidget* lower) {
    const QList<WId> ids = stacking();
    const auto u = ids.indexOf(upper->winId());
    const auto l = ids.indexOf(lower->winId());
    return u >= 0 && l >= 0 && u > l;
}

// Returns once the window manager has handled everything the lab asked of it so far: it
// handles requests in order, and answers a new name with the name it shows.
void syncWithWindowManager() {
    static int round = 0;
    const QString marker = QStringLiteral("sync %1").arg(++round);
    run(QStringLiteral("xprop"),
        {"-id", id(Form1), "-f", "_NET_WM_NAME", "8u", "-set", "_NET_WM_NAME", marker});
    QTRY_VERIFY_WITH_TIMEOUT(windowProperty(Form1, "_NET_WM_VISIBLE_NAME").contains(marker),
                             kWindowManager);
    Form1->setWindowTitle(QString());
    Form1->setWindowTitle(QStringLiteral("Лабораторная работа"));
}

// The client size as xdotool sees it.
QSize clientSizeSeen(QWidget* w) {
    const QString out = run(QStringLiteral("xdotool"), {"getwindowgeometry", id(w)});
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Geometry: (\\d+)x(\\d+)")).match(out);
    return m.hasMatch() ? QSize(m.captured(1).toInt(), m.captured(2).toInt()) : QSize();
}

// The client window's place and size on the screen as the X server has them; Qt's own idea of
// the place can lag behind the window manager's last move.
QRect clientRectSeen(QWidget* w) {
    const QString out = run(QStringLiteral("xdotool"), {"getwindowgeometry", id(w)});
    const QRegularExpressionMatch at =
        QRegularExpression(QStringLiteral("Position: (-?\\d+),(-?\\d+)")).match(out);
    return at.hasMatch()
               ? QRect(QPoint(at.captured(1).toInt(), at.captured(2).toInt()), clientSizeSeen(w))
               : QRect();
}

// The largest outer size "Рис6" may take: the desktop's work area, never below its designed
// outer size of 387 × 645.
QSize outerBound() {
    const QSize area = QGuiApplication::primaryScreen()->availableVirtualGeometry().size();
    return area.expandedTo(QSize(387, 645));
}

struct Load {
    const char* button;
    int page;
    const char* form;
};

constexpr Load kLoads[] = {
    {"Button5", 5, "Form2"},  {"Button8", 5, "Form3"},  {"Button9", 5, "Form4"},
    {"Button14", 6, "Form5"}, {"Button13", 6, "Form6"}, {"Button12", 6, "Form7"},
    {"Button17", 7, "Form8"}, {"Button18", 7, "Form9"}, {"Button19", 7, "Form10"}};

void addLoadRows(bool fixedOnly) {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("form");
    for (const Load& load : kLoads) {
        if (!fixedOnly || QLatin1String(load.form) != QLatin1String("Form7"))
            QTest::newRow(load.form)
                << QString::fromLatin1(load.button) << load.page << QString::fromLatin1(load.form);
    }
}

void press(const QString& button) {
    QTest::mouseClick(find<QPushButton>(button.toLatin1().constData()), Qt::LeftButton);
}

// Opens a photo window by its button and waits until the window manager has it on screen.
PhotoWindow* open(const QString& button, int page, const QString& form) {
    Form1->PageControl1->setActivePageIndex(page);
    press(button);
    auto* photo = Form1->findChild<PhotoWindow*>(form, Qt::FindDirectChildrenOnly);
    if (!photo)
        qFatal("no photo window %s", qPrintable(form));
    if (!QTest::qWaitForWindowExposed(photo, kWindowManager))
        qWarning("%s not exposed", qPrintable(form));
    return photo;
}

void openForm7() {
    open(QStringLiteral("Button12"), 6, QStringLiteral("Form7"));
    QVERIFY(QTest::qWaitForWindowActive(Form7, kWindowManager));
    // Once framed, the lab sizes the window to its designed outer size. A test's own resize must
    // come after the window manager has carried that out, or the lab's request, still on its way,
    // undoes it.
    QTRY_COMPARE_WITH_TIMEOUT(Form7->frameGeometry().size(), QSize(387, 645), kWindowManager);
    QTRY_COMPARE_WITH_TIMEOUT(clientSizeSeen(Form7), Form7->size(), kWindowManager);
    if (QTest::currentTestFailed())
        qWarning() << "Form7" << Form7->geometry() << Form7->frameGeometry() << Form7->maximumSize()
                   << windowProperty(Form7, "_NET_FRAME_EXTENTS");
}

// Opens "Рис6" and activates it before the window manager has framed it, as a loaded machine
// can.
void openForm7ActivatedBeforeBeingFramed() {
    Form1->PageControl1->setActivePageIndex(6);
    press(QStringLiteral("Button12"));
    QVERIFY(!isFramed(Form7));
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(Form7, &activate);
    QVERIFY(QTest::qWaitForWindowActive(Form7, kWindowManager));
}

// Maximises the window and waits until the window manager has it filling the work area.
void maximiseAndWait(QWidget* w) {
    w->showMaximized();
    QTRY_VERIFY_WITH_TIMEOUT(hasState(w, "_NET_WM_STATE_MAXIMIZED_VERT") &&
                                 hasState(w, "_NET_WM_STATE_MAXIMIZED_HORZ"),
                             kWindowManager);
    const QRect area = QGuiApplication::primaryScreen()->availableVirtualGeometry();
    QTRY_COMPARE_WITH_TIMEOUT(w->frameGeometry(), area, kWindowManager);
}

// Restores a maximised window and waits until the window manager has taken both states off.
void restoreAndWait(QWidget* w) {
    w->showNormal();
    QTRY_VERIFY_WITH_TIMEOUT(!hasState(w, "_NET_WM_STATE_MAXIMIZED_VERT") &&
                                 !hasState(w, "_NET_WM_STATE_MAXIMIZED_HORZ"),
                             kWindowManager);
    syncWithWindowManager();
}

// Resizes the client window as a user's drag does, and waits until the window manager and the
// lab agree on the new size.
void resizeByHand(QWidget* w, int width, int height) {
    run(QStringLiteral("xdotool"),
        {"windowsize", "--sync", id(w), QString::number(width), QString::number(height)});
    syncWithWindowManager();
    QTRY_COMPARE_WITH_TIMEOUT(clientSizeSeen(w), w->size(), kWindowManager);
}

// Keeps the window system's activations from a window, so that the only one it meets is one
// sent before the window manager frames it, as on a loaded machine.
class NoActivationFromTheWindowSystem : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* event) override {
        return event->type() == QEvent::WindowActivate && event->spontaneous();
    }
};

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

    // Every photo window is the lab's: in the main window's group under its client leader, but
    // transient for nothing, with no task-bar or pager entry.
    void isTheLabsWindowWithNoTaskBarEntry_data() { addLoadRows(false); }
    void isTheLabsWindowWithNoTaskBarEntry() {
        QFETCH(QString, button);
        QFETCH(int, page);
        QFETCH(QString, form);
        PhotoWindow* photo = open(button, page, form);
        QCOMPARE(windowIn(windowProperty(photo, "WM_TRANSIENT_FOR")), WId(0));
        const WId group = windowIn(windowProperty(Form1, "WM_HINTS"));
        QVERIFY(group != 0);
        QCOMPARE(windowIn(windowProperty(photo, "WM_HINTS")), group);
        const WId leader = windowIn(windowProperty(Form1, "WM_CLIENT_LEADER"));
        QVERIFY(leader != 0);
        QCOMPARE(windowIn(windowProperty(photo, "WM_CLIENT_LEADER")), leader);
        QTRY_VERIFY_WITH_TIMEOUT(hasState(photo, "_NET_WM_STATE_SKIP_TASKBAR"), kWindowManager);
        QVERIFY(hasState(photo, "_NET_WM_STATE_SKIP_PAGER"));
        QVERIFY(!hasState(Form1, "_NET_WM_STATE_SKIP_TASKBAR"));
        // Hidden and shown again, it asks for the same.
        photo->close();
        QTRY_VERIFY_WITH_TIMEOUT(!photo->windowHandle()->isExposed(), kWindowManager);
        press(button);
        QVERIFY(QTest::qWaitForWindowExposed(photo, kWindowManager));
        QTRY_VERIFY_WITH_TIMEOUT(hasState(photo, "_NET_WM_STATE_SKIP_TASKBAR"), kWindowManager);
        QVERIFY(hasState(photo, "_NET_WM_STATE_SKIP_PAGER"));
    }

    // A click on the main window brings it over the photo; the photo's load button brings the
    // photo to the front again.
    void goesBehindTheMainWindowAndComesBackByItsButton_data() { addLoadRows(false); }
    void goesBehindTheMainWindowAndComesBackByItsButton() {
        QFETCH(QString, button);
        QFETCH(int, page);
        QFETCH(QString, form);
        PhotoWindow* photo = open(button, page, form);
        QVERIFY(QTest::qWaitForWindowActive(photo, kWindowManager));
        QTRY_VERIFY_WITH_TIMEOUT(isAbove(photo, Form1), kWindowManager);
        // A real click on a part of the main window the photo does not cover (its left edge).
        const QPoint spot = Form1->mapToGlobal(QPoint(3, Form1->height() / 2));
        QVERIFY(!photo->frameGeometry().contains(spot));
        run(QStringLiteral("xdotool"),
            {"mousemove", QString::number(spot.x()), QString::number(spot.y()), "click", "1"});
        QTRY_VERIFY_WITH_TIMEOUT(isAbove(Form1, photo), kWindowManager);
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), static_cast<QWidget*>(Form1),
                                  kWindowManager);
        QVERIFY(photo->windowHandle()->isExposed());

        press(button);
        QTRY_VERIFY_WITH_TIMEOUT(isAbove(photo, Form1), kWindowManager);
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), static_cast<QWidget*>(photo),
                                  kWindowManager);
    }

    // The fixed windows ask for no minimise or maximise button. A window manager that offers
    // one anyway (openbox does) cannot take the window off the screen.
    void fixedWindowsCannotBeMinimised_data() { addLoadRows(true); }
    void fixedWindowsCannotBeMinimised() {
        QFETCH(QString, button);
        QFETCH(int, page);
        QFETCH(QString, form);
        PhotoWindow* photo = open(button, page, form);
        // _MOTIF_WM_HINTS: flags, functions, decorations.
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("= (0x[0-9a-f]+), (0x[0-9a-f]+), (0x[0-9a-f]+)"))
                .match(windowProperty(photo, "_MOTIF_WM_HINTS"));
        QVERIFY(m.hasMatch());
        const unsigned functions = m.captured(2).toUInt(nullptr, 16);
        const unsigned decorations = m.captured(3).toUInt(nullptr, 16);
        QVERIFY(m.captured(1).toUInt(nullptr, 16) & 1u); // the functions are given
        QCOMPARE(functions & (0x08u | 0x10u), 0u);       // no minimise, no maximise
        QCOMPARE(decorations & (0x20u | 0x40u), 0u);     // nor their buttons
        QTRY_VERIFY_WITH_TIMEOUT(!allows(photo, "_NET_WM_ACTION_MAXIMIZE_HORZ") &&
                                     !allows(photo, "_NET_WM_ACTION_RESIZE"),
                                 kWindowManager);

        run(QStringLiteral("xdotool"), {"windowminimize", id(photo)});
        // Minimised for a moment at most: it comes back by itself and stays.
        syncWithWindowManager();
        QTRY_VERIFY_WITH_TIMEOUT(!photo->isMinimized() && !hasState(photo, "_NET_WM_STATE_HIDDEN"),
                                 kWindowManager);
        QTRY_VERIFY_WITH_TIMEOUT(photo->windowHandle()->isExposed(), kWindowManager);
        syncWithWindowManager();
        QVERIFY(!hasState(photo, "_NET_WM_STATE_HIDDEN"));
        QVERIFY(!hasState(Form1, "_NET_WM_STATE_HIDDEN"));
    }

    // Minimising the main window hides every open photo window; restoring it brings them back
    // where they were, "Рис6" in the state it had, and the main window keeps the focus.
    void goWithTheMainWindowWhenMinimised_data() {
        QTest::addColumn<bool>("form7Minimised");
        QTest::newRow("Рис6 normal") << false;
        QTest::newRow("Рис6 minimised") << true;
    }
    void goWithTheMainWindowWhenMinimised() {
        QFETCH(bool, form7Minimised);
        openForm7();
        PhotoWindow* one = open(QStringLiteral("Button5"), 5, QStringLiteral("Form2"));
        QVERIFY(QTest::qWaitForWindowActive(one, kWindowManager));
        if (form7Minimised) {
            run(QStringLiteral("xdotool"), {"windowminimize", id(Form7)});
            QTRY_VERIFY_WITH_TIMEOUT(Form7->isMinimized(), kWindowManager);
        }
        syncWithWindowManager();
        const QRect oneAt = one->frameGeometry();
        const QRect sevenAt = clientRectSeen(Form7);

        run(QStringLiteral("xdotool"), {"windowminimize", id(Form1)});
        QTRY_VERIFY_WITH_TIMEOUT(hasState(Form1, "_NET_WM_STATE_HIDDEN"), kWindowManager);
        QTRY_VERIFY_WITH_TIMEOUT(!one->windowHandle()->isExposed(), kWindowManager);
        QTRY_VERIFY_WITH_TIMEOUT(!Form7->windowHandle()->isExposed(), kWindowManager);
        QTRY_VERIFY_WITH_TIMEOUT(!stacking().contains(one->winId()), kWindowManager);
        QTRY_VERIFY_WITH_TIMEOUT(!stacking().contains(Form7->winId()), kWindowManager);

        run(QStringLiteral("xdotool"), {"windowactivate", id(Form1)});
        QTRY_VERIFY_WITH_TIMEOUT(!hasState(Form1, "_NET_WM_STATE_HIDDEN"), kWindowManager);
        QTRY_VERIFY_WITH_TIMEOUT(one->windowHandle()->isExposed(), kWindowManager);
        QTRY_VERIFY_WITH_TIMEOUT(stacking().contains(Form7->winId()), kWindowManager);
        syncWithWindowManager();
        QTRY_COMPARE_WITH_TIMEOUT(one->frameGeometry(), oneAt, kWindowManager);
        QCOMPARE(Form7->isMinimized(), form7Minimised);
        QCOMPARE(hasState(Form7, "_NET_WM_STATE_HIDDEN"), form7Minimised);
        if (!form7Minimised) {
            QTRY_VERIFY_WITH_TIMEOUT(Form7->windowHandle()->isExposed(), kWindowManager);
            QTRY_COMPARE_WITH_TIMEOUT(clientRectSeen(Form7), sevenAt, kWindowManager);
        }
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), static_cast<QWidget*>(Form1),
                                  kWindowManager);
    }

    // "Рис6" minimises alone, and its button then leaves it minimised.
    void sizeableWindowMinimisesAlone() {
        openForm7();
        QVERIFY(allows(Form7, "_NET_WM_ACTION_MINIMIZE"));
        run(QStringLiteral("xdotool"), {"windowminimize", id(Form7)});
        QTRY_VERIFY_WITH_TIMEOUT(hasState(Form7, "_NET_WM_STATE_HIDDEN"), kWindowManager);
        QTRY_VERIFY_WITH_TIMEOUT(Form7->isMinimized(), kWindowManager);
        syncWithWindowManager();
        QVERIFY(!hasState(Form1, "_NET_WM_STATE_HIDDEN"));
        QVERIFY(Form1->windowHandle()->isExposed());

        press(QStringLiteral("Button12"));
        syncWithWindowManager();
        QVERIFY(Form7->isMinimized());
        QVERIFY(hasState(Form7, "_NET_WM_STATE_HIDDEN"));
        QVERIFY(!Form7->windowHandle()->isExposed());
    }

    // Resized by hand, maximised to fill the work area, and restored to the size it had.
    void sizeableWindowRestoresItsSizeAfterMaximising() {
        openForm7();
        for (const char* action : {"_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ",
                                   "_NET_WM_ACTION_MAXIMIZE_VERT"})
            QVERIFY2(allows(Form7, action), action);
        resizeByHand(Form7, 300, 400);
        QCOMPARE(Form7->size(), QSize(300, 400));
        const QRect normal = Form7->geometry();

        maximiseAndWait(Form7);
        restoreAndWait(Form7);
        QTRY_COMPARE_WITH_TIMEOUT(clientSizeSeen(Form7), QSize(300, 400), kWindowManager);
        QTRY_COMPARE_WITH_TIMEOUT(Form7->geometry(), normal, kWindowManager);
        // And again from its designed size, the way a student meets it.
        resizeByHand(Form7, 387 - (Form7->frameGeometry().width() - Form7->width()),
                     645 - (Form7->frameGeometry().height() - Form7->height()));
        const QSize designed = Form7->frameGeometry().size();
        maximiseAndWait(Form7);
        QTRY_VERIFY_WITH_TIMEOUT(Form7->isMaximized(), kWindowManager);
        restoreAndWait(Form7);
        QTRY_COMPARE_WITH_TIMEOUT(Form7->frameGeometry().size(), designed, kWindowManager);
    }

    // The window manager may frame "Рис6" only after it is first activated (a loaded machine);
    // it still takes its designed outer size once framed.
    void takesItsDesignedSizeWhenActivatedBeforeBeingFramed() {
        openForm7ActivatedBeforeBeingFramed();
        if (QTest::currentTestFailed())
            return;
        if (!QTest::qWaitFor([] { return Form7->frameGeometry().size() == QSize(387, 645); },
                             kWindowManager))
            qWarning() << "Form7" << Form7->geometry() << Form7->frameGeometry()
                       << clientSizeSeen(Form7) << windowProperty(Form7, "_NET_FRAME_EXTENTS")
                       << windowProperty(Form7, "WM_NORMAL_HINTS");
        syncWithWindowManager();
        QTRY_COMPARE_WITH_TIMEOUT(clientSizeSeen(Form7), Form7->size(), kWindowManager);
        QCOMPARE(Form7->frameGeometry().size(), QSize(387, 645));
    }

    // Maximised before it has settled in its first place (its only activation came before the
    // window manager framed it, as on a loaded machine), "Рис6" is still restored by showNormal.
    void isRestoredWhenMaximisedBeforeItSettled() {
        Form7->installEventFilter(new NoActivationFromTheWindowSystem(Form7));
        openForm7ActivatedBeforeBeingFramed();
        if (QTest::currentTestFailed())
            return;
        QTRY_COMPARE_WITH_TIMEOUT(Form7->frameGeometry().size(), QSize(387, 645), kWindowManager);
        syncWithWindowManager();
        QTRY_COMPARE_WITH_TIMEOUT(clientSizeSeen(Form7), Form7->size(), kWindowManager);
        const QSize normal = Form7->size();

        maximiseAndWait(Form7);
        syncWithWindowManager();
        QVERIFY(Form7->isMaximized());
        restoreAndWait(Form7);
        QTRY_COMPARE_WITH_TIMEOUT(clientSizeSeen(Form7), normal, kWindowManager);
    }

    void cannotGrowPastTheWorkArea() {
        openForm7();
        const QSize bound = outerBound();
        // The window manager clamps a resize to the hints it has, so wait until it has the bound.
        QTRY_VERIFY_WITH_TIMEOUT(Form7->maximumWidth() > 387, kWindowManager);
        QTRY_VERIFY_WITH_TIMEOUT(
            windowProperty(Form7, "WM_NORMAL_HINTS")
                .contains(QStringLiteral("program specified maximum size: %1 by %2")
                              .arg(Form7->maximumWidth())
                              .arg(Form7->maximumHeight())),
            kWindowManager);
        run(QStringLiteral("xdotool"), {"windowsize", id(Form7), "32767", "32767"});
        // Grown, not refused; the window manager has settled it once it answers.
        QTRY_VERIFY_WITH_TIMEOUT(Form7->width() > 387, kWindowManager);
        syncWithWindowManager();
        QTRY_COMPARE_WITH_TIMEOUT(clientSizeSeen(Form7), Form7->size(), kWindowManager);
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
        QTRY_VERIFY_WITH_TIMEOUT(!frame().isEmpty(), kWindowManager);
        QTRY_COMPARE_WITH_TIMEOUT(Form7->maximumSize(), outerBound() - frame(), kWindowManager);
        const QString hint = QStringLiteral("program specified maximum size: %1 by %2")
                                 .arg(Form7->maximumWidth())
                                 .arg(Form7->maximumHeight());
        QTRY_VERIFY2_WITH_TIMEOUT(windowProperty(Form7, "WM_NORMAL_HINTS").contains(hint),
                                  qPrintable(hint), kWindowManager);
    }

    // The task bar labels the lab's one entry with the application title; the caption stays.
    void theTaskBarEntryReadsTheApplicationTitle() {
        const QString title = applicationTitleText();
        QVERIFY(!title.isEmpty());
        QCOMPARE(windowProperty(Form1, "_NET_WM_ICON_NAME").section('=', 1).trimmed(),
                 QStringLiteral("\"%1\"").arg(title));
        QCOMPARE(windowProperty(Form1, "WM_ICON_NAME").section('=', 1).trimmed(),
                 QStringLiteral("\"%1\"").arg(title));
        QCOMPARE(windowProperty(Form1, "_NET_WM_NAME").section('=', 1).trimmed(),
                 QStringLiteral("\"Лабораторная работа\""));
    }
};

QTEST_MAIN(PhotoWindowOnDesktop)
#include "test_photo_window_desktop.moc"
