// The main window as a student meets it: start-up state, the walk through the pages, the
// keyboard paths of the page container, the photo windows' ownership, and the error guard.

#include "LabFixture.h"
#include "Unit2.h"
#include "Unit7.h"
#include "core/LabError.h"
#include "core/QuestionLayout.h"
#include "widgets/ErrorGuard.h"
#include "widgets/PageContainer.h"
#include "widgets/QuestionGroup.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPixmapCache>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTimer>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

using namespace hookelab;
using namespace hookelab::testing;

namespace {

// The focused widget is looked up again for each key, so a run of presses follows the focus from
// page to page. With no focus anywhere the key goes to the main window instead of to a null
// widget.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(focused() ? focused() : Form1, key, modifiers);
}

// Looks up Form2 to Form10 among Form1's direct children, so entry i is Form(i + 2). A window that
// is not found goes in as a null pointer: the list has nine entries either way, and the caller
// must check each one before using it.
QList<QWidget*> photoWindows() {
    QList<QWidget*> windows;
    for (int i = 2; i <= 10; ++i)
        windows << Form1->findChild<QWidget*>(QStringLiteral("Form%1").arg(i),
                                              Qt::FindDirectChildrenOnly);
    return windows;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, with init() and cleanup() around
// each test and around each row of a data-driven one. A slot ending in _data fills the table for
// the test of the same name. New tests go below the icon test, which depends on running first.
class MainWindow : public QObject {
    Q_OBJECT
private slots:
    void init() { startLab(); }
    void cleanup() { stopLab(); }

    // First: the window icon is read as the application is set up, before any other test here
    // reads a picture.
    void windowIconIsThePngAloneRead() {
#ifdef Q_OS_LINUX
        // No plugin for another format was loaded to tell what the file is.
        QFile maps(QStringLiteral("/proc/self/maps"));
        // The file lists what is mapped into this process. A plugin is a shared library, so once
        // loaded its path appears here. The check has to come before the QImage below reads a
        // file.
        QVERIFY(maps.open(QIODevice::ReadOnly));
        QVERIFY2(!maps.readAll().contains("/imageformats/"), "an image format plugin is loaded");
#endif
        const QImage icon = qApp->windowIcon().pixmap(QSize(32, 32)).toImage();
        const QImage file(QStringLiteral(":/icon/hookelab-32.png"));
        QVERIFY(!icon.isNull());
        // QImage equality takes the pixel format into account, and the trip through a pixmap may
        // change it, so both sides are brought to one format first.
        QCOMPARE(icon.convertToFormat(QImage::Format_ARGB32),
                 file.convertToFormat(QImage::Format_ARGB32));
    }

    // The style keeps button panels in Qt's pixmap cache; a page not on view keeps none there:
    // clearing the cache once another page is shown frees no more than that page's own.
    void hiddenPagesLeaveNoButtonPanelsCached() {
#if defined(__GLIBC__)
        // Adds the bytes in ordinary heap blocks to those in blocks that malloc maps separately,
        // as it does for large requests; pixel buffers can be of either kind. The sum is signed so
        // that a difference of two readings may be negative.
        const auto inUse = [] {
            const struct mallinfo2 info = mallinfo2();
            return qint64(info.uordblks + info.hblkhd);
        };
        // Measuring empties the cache as a side effect, so the next measurement counts just what
        // was painted since this one.
        const auto freedByClearing = [&] {
            const qint64 before = inUse();
            QPixmapCache::clear();
            return before - inUse();
        };
        // The page must really be painted, since it is drawing that fills the cache: repaint()
        // draws at once, and processEvents() then delivers whatever the page change left queued.
        const auto show = [](int index) {
            Form1->PageControl1->setActivePageIndex(index);
            Form1->repaint();
            QApplication::processEvents();
        };
        show(1);
        // The baseline: what the cache gives back with the page at index 1 on view. It also leaves
        // the cache empty for the second round.
        const qint64 ownPanels = freedByClearing();
        show(1);
        for (int page = 5; page <= 7; ++page)
            show(page);
        // The second round ends on the same page as the baseline, so both readings include that
        // page's panels. Anything pages 5 to 7 had left behind would come on top: with a baseline
        // of 200000 bytes, up to 216384 may be freed.
        show(1);
        const qint64 freed = freedByClearing();
        // (a little room for what the heap's bookkeeping moves)
        QVERIFY2(
            freed <= ownPanels + 16384,
            qPrintable(
                QStringLiteral("%1 bytes freed, %2 of page 2's own").arg(freed).arg(ownPanels)));
#else
        QSKIP("the heap's use is not told here");
#endif
    }

    void startsOnTheTitlePageWithItsFrame() {
        QCOMPARE(Form1->objectName(), QStringLiteral("Form1"));
        QCOMPARE(Form1->windowTitle(), QStringLiteral("Лабораторная работа"));
        QCOMPARE(Form1->size(), QSize(1277, 760));
        // Minimum and maximum equal to the size itself mean that the window cannot be resized.
        QCOMPARE(Form1->minimumSize(), QSize(1277, 760));
        QCOMPARE(Form1->maximumSize(), QSize(1277, 760));
        const Qt::WindowFlags flags = Form1->windowFlags();
        QVERIFY(flags & Qt::WindowMinimizeButtonHint);
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QCOMPARE(Form1->font().pixelSize(), 11);
        QCOMPARE(pageIndex(), 0);
        QCOMPARE(Form1->PageControl1->pageCount(), 9);
        for (int i = 0; i < 9; ++i)
            QCOMPARE(Form1->PageControl1->page(i)->objectName(),
                     QStringLiteral("TabSheet%1").arg(i + 1));
        QVERIFY(Form1->TabSheet1->isVisible());
        // The focus starts on the container and not on a button; the keyboard tests below start
        // from this state.
        QCOMPARE(focused(), static_cast<QWidget*>(Form1->PageControl1));
    }

    // A handful of controls with their page, place, font and caption as they are meant to be.
    // A size left empty is a control that fits its text.
    void controlsStandWhereTheyBelong_data() {
        // Each row must stream its values in the order and with the types of these columns. The
        // test fetches them by column name.
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("page");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<QString>("caption");
        const QString serif = QStringLiteral("Liberation Serif");
        const QString sans = QStringLiteral("Liberation Sans");
        QTest::newRow("Button6") << "Button6" << 0 << QPoint(1095, 688) << QSize(169, 65) << serif
                                 << 27 << "Далее";
        // A default QSize is -1 by -1, which is not valid, so the test leaves out the size
        // comparison for this row.
        QTest::newRow("Label4") << "Label4" << 4 << QPoint(589, 16) << QSize() << sans << 67
                                << "Тест";
        QTest::newRow("RadioGroup2")
            << "RadioGroup2" << 4 << QPoint(135, 280) << QSize(497, 150) << sans << 11
            << "Найти математическое выражение по нахождению напряжения?";
        QTest::newRow("RadioGroup4") << "RadioGroup4" << 4 << QPoint(199, 120) << QSize(865, 150)
                                     << sans << 11 << "Найти формулировку закона Гука.";
        QTest::newRow("Button3") << "Button3" << 4 << QPoint(455, 672) << QSize(169, 65) << serif
                                 << 27 << "Проверить";
        QTest::newRow("Label5") << "Label5" << 4 << QPoint(546, 624) << QSize() << sans << 27 << "";
        QTest::newRow("Button13") << "Button13" << 6 << QPoint(119, 534) << QSize(97, 33) << sans
                                  << 11 << "Масса 100г";
        // The grid is neither a button, a label nor a question group, so no caption is read from
        // it and the empty string here matches the untouched one in the test.
        QTest::newRow("StringGrid3")
            << "StringGrid3" << 7 << QPoint(-10, 653) << QSize(1282, 105) << serif << 20 << "";
    }
    void controlsStandWhereTheyBelong() {
        QFETCH(QString, name);
        QFETCH(int, page);
        QFETCH(QPoint, at);
        QFETCH(QSize, size);
        QFETCH(QString, family);
        QFETCH(int, pixelSize);
        QFETCH(QString, caption);
        QWidget* widget = find(name.toLatin1().constData());
        // Being a direct child of the page matters for the next check too: pos() is relative to
        // the parent, so the places in the table are page coordinates.
        QCOMPARE(widget->parentWidget(), Form1->PageControl1->page(page));
        QCOMPARE(widget->pos(), at);
        if (size.isValid())
            QCOMPARE(widget->size(), size);
        QCOMPARE(widget->font().family(), family);
        QCOMPARE(widget->font().pixelSize(), pixelSize);
        // The caption is read in a different way for each kind of control. A kind not handled
        // below leaves this empty, so a row for one must expect an empty caption.
        QString shown;
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            shown = button->text();
        else if (auto* label = qobject_cast<QLabel*>(widget))
            shown = label->text();
        else if (auto* group = qobject_cast<QuestionGroup*>(widget))
            shown = group->question();
        QCOMPARE(shown, caption);
    }

    void gateButtonsStartDisabled_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::newRow("test") << "Button4"
                              << "Продолжить";
        QTest::newRow("experiment I") << "Button11"
                                      << "Введите данные";
        QTest::newRow("experiment II") << "Button16"
                                       << "Введите данные";
        QTest::newRow("experiment III") << "Button21"
                                        << "Введите данные";
    }
    void gateButtonsStartDisabled() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        // The lookup is by object name, and the Latin-1 bytes live until the end of this
        // statement, long enough for the call.
        auto* button = find<QPushButton>(name.toLatin1().constData());
        QVERIFY(!button->isEnabled());
        QCOMPARE(button->text(), caption);
    }

    void photoWindowsAreHiddenAndOwned() {
        const QList<QWidget*> windows = photoWindows();
        QCOMPARE(windows.size(), 9);
        for (int i = 0; i < windows.size(); ++i) {
            // A window that was not found is null here, so this check must come before the ones
            // that use the pointer.
            QVERIFY(windows[i]);
            QVERIFY(windows[i]->isWindow());
            QVERIFY(windows[i]->isHidden());
            // A window of its own that still has Form1 as parent: it stands apart on the screen,
            // yet Qt destroys it along with the main window.
            QCOMPARE(windows[i]->parentWidget(), static_cast<QWidget*>(Form1));
            // Captions count from 1 while form names count from 2: entry 0 is Form2, titled Рис1.
            QCOMPARE(windows[i]->windowTitle(), QStringLiteral("Рис%1").arg(i + 1));
        }
        QCOMPARE(static_cast<QWidget*>(Form2), windows.first());
    }

    void centredOnTheDesktop() {
        const QSize desktop = Form1->screen()->virtualSize();
        const QRect frame = Form1->frameGeometry();
        // Centring uses the frame, title bar and borders included, over the whole virtual desktop.
        // The lower bound of 0 keeps the top left corner reachable: a frame 1277 wide stands at
        // 321 on a desktop of 1920, but on one of 800 the sum gives -238 and the window goes to 0.
        QCOMPARE(frame.x(), std::max(0, (desktop.width() - frame.width()) / 2));
        QCOMPARE(frame.y(), std::max(0, (desktop.height() - frame.height()) / 2));
    }

    // The keys go to the container, which holds the focus at the start. They must neither set off
    // a button on the page nor move the focus.
    void enterAndSpaceAtStartPressNothing() {
        press(Qt::Key_Return);
        press(Qt::Key_Enter);
        press(Qt::Key_Space);
        QCOMPARE(pageIndex(), 0);
        QCOMPARE(focused(), static_cast<QWidget*>(Form1->PageControl1));
    }

    void tabReachesTheNextButtonAndEnterWalksOn() {
        press(Qt::Key_Tab);
        QCOMPARE(focused(), static_cast<QWidget*>(Form1->Button6));
        // The button expected to have the focus after each step. Enter on Button6 leads to page 1
        // and Button2, and so on until Button7 leads to page 4 and Button3. Since press() sends to
        // the focused widget, a wrong focus at one step breaks the next.
        const char* expected[] = {"Button2", "Button1", "Button7", "Button3"};
        for (int i = 0; i < 4; ++i) {
            press(Qt::Key_Return);
            QCOMPARE(pageIndex(), i + 1);
            QCOMPARE(focused()->objectName(), QString::fromLatin1(expected[i]));
        }
        // On the test page Enter on "Проверить" does not lead on.
        QCOMPARE(pageIndex(), 4);
    }

    void clicksWalkToTheTestPage() {
        // The spy must exist before the first click. Four clicks have to give exactly four
        // signals, so a page change announced twice would fail too.
        QSignalSpy pages(Form1->PageControl1, &PageContainer::activePageChanged);
        for (const char* name : {"Button6", "Button2", "Button1", "Button7"})
            QTest::mouseClick(find(name), Qt::LeftButton);
        QCOMPARE(pageIndex(), 4);
        QCOMPARE(pages.count(), 4);
        QCOMPARE(focused(), static_cast<QWidget*>(Form1->Button3));
        QTest::mouseClick(Form1->Button4, Qt::LeftButton); // disabled: stays
        QCOMPARE(pageIndex(), 4);
    }

    void handlersLeaveTheFocusOnTheContainer() {
        // The handlers are called directly, so no button takes the focus as it would on a click,
        // and the container still has it after each change.
        Form1->Button1Click(Form1->Button6);
        QCOMPARE(pageIndex(), 1);
        QCOMPARE(focused(), static_cast<QWidget*>(Form1->PageControl1));
        Form1->Button4Click(nullptr);
        // The page was 1 before this call, so the handler goes to its own fixed target and not
        // simply one page on from the current one.
        QCOMPARE(pageIndex(), 5);
        Form1->Button11Click(nullptr);
        QCOMPARE(pageIndex(), 6);
        QCOMPARE(focused(), static_cast<QWidget*>(Form1->PageControl1));
    }

    void pageChangeFocusGoesToTheFirstControl_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("focusedBefore");
        QTest::addColumn<QString>("expected");
        QTest::newRow("test to experiment I") << 4 << "Button3"
                                              << "StringGrid1";
        QTest::newRow("experiment I to II") << 5 << "Button10"
                                            << "StringGrid2";
        QTest::newRow("experiment II to III") << 6 << "Button15"
                                              << "Button17";
        // The page itself is expected to take the focus here, not a control on it.
        QTest::newRow("experiment III to the final page") << 7 << "Button20"
                                                          << "TabSheet9";
    }
    void pageChangeFocusGoesToTheFirstControl() {
        QFETCH(int, from);
        QFETCH(QString, focusedBefore);
        QFETCH(QString, expected);
        Form1->PageControl1->setActivePageIndex(from);
        // The focus is put inside the page about to be hidden, after that page is shown, because a
        // hidden widget cannot take it. When the page goes, the focus has to move to the next one;
        // had the container held it, it would have stayed there.
        find(focusedBefore.toLatin1().constData())->setFocus();
        Form1->PageControl1->setActivePageIndex(from + 1);
        QCOMPARE(focused()->objectName(), expected);
    }

    void bothGatedHandlersLeadToThePageAfterTheirOwn() {
        Form1->PageControl1->setActivePageIndex(6);
        // One handler serves both buttons and is called here with each as the sender: from page 6
        // to 7 with Button16, then from 7 to 8 with Button21.
        Form1->Button16Click(Form1->Button16);
        QCOMPARE(pageIndex(), 7);
        Form1->Button16Click(Form1->Button21);
        QCOMPARE(pageIndex(), 8);
    }

    void doubleClickOnNextAdvancesTwoPages() {
        // Through the window, as a real mouse: the second press lands on the next page's button.
        const QPoint at = Form1->Button6->mapTo(Form1, Form1->Button6->rect().center());
        // The events go to the native window at a fixed point, so Qt picks the widget under it
        // anew for each press. Sent to Button6 itself, both presses would reach that button. The
        // point is worked out beforehand, while Button6 is still on view.
        QTest::mouseDClick(Form1->windowHandle(), Qt::LeftButton, {}, at);
        QCOMPARE(pageIndex(), 2);
    }

    void ctrlTabWrapsAroundBothWays() {
        press(Qt::Key_Tab); // from anywhere in the window, here a button
        // Eight steps reach the last page, index 8; the ninth, after the loop, wraps to 0.
        for (int i = 1; i <= 8; ++i) {
            press(Qt::Key_Tab, Qt::ControlModifier);
            QCOMPARE(pageIndex(), i);
        }
        press(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(pageIndex(), 0);
        // Shift with Tab usually arrives as Backtab, but can also come as Tab with the Shift
        // modifier. Both must go backwards: the first wraps from 0 to 8, the second goes on to 7.
        press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(pageIndex(), 8);
        press(Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(pageIndex(), 7);
    }

    void arrowsOnTheContainerStopAtTheEnds() {
        press(Qt::Key_Left);
        QCOMPARE(pageIndex(), 0);
        // Ten presses for eight possible moves: the last two must do nothing. The single Left
        // afterwards gives 7, which shows that the surplus presses were not stored up.
        for (int i = 1; i <= 10; ++i)
            press(Qt::Key_Right);
        QCOMPARE(pageIndex(), 8);
        QCOMPARE(focused(), static_cast<QWidget*>(Form1->PageControl1));
        press(Qt::Key_Left);
        QCOMPARE(pageIndex(), 7);
    }

    void arrowsOnAButtonDoNotChangeThePage() {
        press(Qt::Key_Tab);
        press(Qt::Key_Right);
        QCOMPARE(pageIndex(), 0);
    }

    void closingAPhotoWindowOnlyHidesIt() {
        Form1->Button5Click(nullptr);
        // Closing waits until the window is really on the screen, so that the test covers closing
        // an open window and not one still being shown.
        QVERIFY(QTest::qWaitForWindowExposed(Form2));
        Form2->close();
        QVERIFY(Form2->isHidden());
        QVERIFY(Form1->isVisible());
        QVERIFY(Form2 != nullptr);
    }

    void errorGuardShowsTheBoxAndCarriesOn() {
        const SeenBox box = answerBox(
            [] {
                // The exception must end inside runGuarded(): if it got out, the click at the end
                // of this test would not be reached.
                runGuarded([] {
                    throw ConversionError("'", "12", "' is not a valid floating point value");
                });
            },
            true);
        QVERIFY(box.shown);
        // The three parts of the exception joined together, with a full stop that the thrown text
        // does not have.
        const QString message = QStringLiteral("'12' is not a valid floating point value.");
        QCOMPARE(box.message, message);
        QCOMPARE(box.text, message);
#if defined(Q_OS_WIN)
        // Ctrl+C copies the box as Windows' own message boxes do, the message as it reads.
        QCOMPARE(box.copied, QStringLiteral("---------------------------\n"
                                            "test_main_window\n"
                                            "---------------------------\n") +
                                 message +
                                 QStringLiteral("\n---------------------------\n"
                                                "OK   \n"
                                                "---------------------------\n"));
#else
        QCOMPARE(box.copied, QString());
#endif
        QCOMPARE(box.title, QStringLiteral("test_main_window"));
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        // The lab goes on.
        QTest::mouseClick(Form1->Button6, Qt::LeftButton);
        QCOMPARE(pageIndex(), 1);
    }

    void errorGuardShortensAnOverlongQuote() {
        const QString cell(20000, QLatin1Char('1'));
        // The full text is 20039 characters: the opening quote, 20000 digits and 38 for the rest.
        const QString message = "'" + cell + "' is not a valid floating point value.";
        const SeenBox box = answerBox([&] {
            runGuarded([&] {
                throw ConversionError("'", cell.toStdString(),
                                      "' is not a valid floating point value");
            });
        });
        QVERIFY(box.shown);
        // The whole frame has to fit in the screen's work area, which is why the text on show must
        // be cut.
        QVERIFY(box.workArea.contains(box.frame));
        const QString shown = box.text;
        QVERIFY(shown.size() < message.size());
        QVERIFY(shown.startsWith(QStringLiteral("'111")));
        // The cut falls inside the number: the opening quote with the first digits and the last
        // digit with the reason both survive, so the message still tells what went wrong.
        QVERIFY(shown.endsWith(QStringLiteral("1' is not a valid floating point value.")));
        // The shortening affects the display alone; the message kept with the box is whole.
        QCOMPARE(box.message, message);
    }

    // With no lab window active (an error reported from the event loop after painting, say),
    // the box still opens over the lab's own window, never on its own behind it.
    void theErrorBoxAlwaysHasTheLabWindowAsItsParent() {
        // Qt has no other call that leaves no window active; deprecated from Qt 6.5 on.
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        QApplication::setActiveWindow(nullptr);
        QT_WARNING_POP
        QCOMPARE(QApplication::activeWindow(), nullptr);
        const SeenBox box = answerBox([] {
            reportErrorLater(QStringLiteral("Picture data is damaged"));
            // The report is only queued by the call before; handling the events here is what opens
            // the box, while answerBox() is still there to answer it.
            QCoreApplication::processEvents();
        });
        QVERIFY(box.shown);
        QCOMPARE(box.parent, static_cast<QWidget*>(Form1));
    }

    // The test's answers are in their rows from the start, not only once the page is shown:
    // screen readers and tools read their rectangles before that.
    void answerRowsArePlacedBeforeTheTestPageIsShown() {
        QCOMPARE(pageIndex(), 0);
        for (int n = 1; n <= 5; ++n) {
            auto* group =
                find<QuestionGroup>(QStringLiteral("RadioGroup%1").arg(n).toLatin1().constData());
            // Checked first because showing the page could itself lay out the rows and hide a
            // missing early placement.
            QVERIFY(!group->isVisible());
            // The expected rows are computed afresh from the group's own measurements, so the test
            // follows the layout function and holds no coordinates of its own.
            const auto rows =
                answerRows(group->width(), group->height(), group->lineHeight(), group->count());
            for (int i = 0; i < group->count(); ++i) {
                const RowRect& row = rows[std::size_t(i)];
                QCOMPARE(group->optionButton(i)->geometry(),
                         QRect(row.x, row.y, row.width, row.height));
                // Equal rectangles alone would also pass if both were collapsed, so each row must
                // have a usable height as well.
                QVERIFY(row.height > group->lineHeight() / 2);
            }
        }
    }
};

// Creates one application object for the whole program, so all the tests share one process; what
// an earlier test loads or caches is still there for later ones.
QTEST_MAIN(MainWindow)
#include "test_main_window.moc"
