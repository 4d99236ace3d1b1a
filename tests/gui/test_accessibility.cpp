// What a screen reader finds on every page: a name for everything that takes the focus, the
// pictures' texts, the photos' set-ups and readings, table cells with their column headers,
// and the results announced.

#include "LabFixture.h"
#include "PhotoWindow.h"
#include "Unit2.h"
#include "Unit7.h"
#include "core/AnswerKey.h"
#include "widgets/Announce.h"
#include "widgets/PageContainer.h"
#include "widgets/QuestionGroup.h"
#include "widgets/StringGrid.h"

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace hookelab;
using namespace hookelab::testing;

namespace {

// Qt Test drives these checks against Form1, and init and cleanup give every test function and
// every data row its own startLab and stopLab. Some checks read the widgets' accessible names and
// descriptions directly, others ask the QAccessible interfaces for the same facts, the way a
// screen reader does. The broadest check shows a page, walks the tree below Form1 and fails if a
// focusable node has no name. Announcements take a path of their own: an observer installed once
// adds object names to this list, and the test then looks for the names it expects.
QStringList g_changedNames;

// Keeps the object's name rather than its pointer, so the list stays readable after the control is
// gone.
void recordAnnouncement(QObject* control) {
    g_changedNames << control->objectName();
}

// Walks the visible part of the tree; `lines` gets what a reader would hear, one per node.
void walk(QAccessibleInterface* node, int depth, QStringList& lines, QStringList& unnamed) {
    // An invisible node ends the walk for its whole subtree, so a page has to be showing for its
    // controls to be checked. Depths 0 to 12 are visited; a control nested deeper is neither
    // listed nor checked.
    if (!node || node->state().invisible || depth > 12)
        return;
    const QString name = node->text(QAccessible::Name);
    // A name of nothing but spaces counts as missing. Nodes without a QObject behind them are
    // passed over, as there would be no object name to report. The class name after the slash
    // still identifies a control whose object name is empty.
    if (node->state().focusable && name.trimmed().isEmpty() && node->object())
        unnamed << node->object()->objectName() + QLatin1Char('/') +
                       QString::fromLatin1(node->object()->metaObject()->className());
    if (!name.isEmpty())
        lines << QString(depth * 2, QLatin1Char(' ')) + name.left(80);
    // Children are visited even when their parent has no name, so an unnamed container does not
    // hide what it holds.
    for (int i = 0; i < node->childCount(); ++i)
        walk(node->child(i), depth + 1, lines, unnamed);
}

// Qt makes a new header-cell interface on every call that nothing owns and nothing can free (its
// destructor is Qt's). The one call is made here alone, so that the leak check's suppression can
// name this frame and nothing else (tests/lsan.supp).
[[gnu::noinline]] QList<QAccessibleInterface*> qtColumnHeaderCells(QAccessibleInterface* cell) {
    // The caller has to check tableCellInterface() first, since a null one would be dereferenced
    // here. Without noinline the compiler could fold this call into the test, and the suppression
    // would no longer find the frame by name.
    return cell->tableCellInterface()->columnHeaderCells();
}

} // namespace

// Qt Test finds the slots by name: a slot ending in _data supplies the rows for the slot without
// that ending, while initTestCase, init and cleanup are hooks. Renaming one of them changes when
// or whether it runs.
class Accessibility : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { setAnnounceObserver(recordAnnouncement); }
    void init() {
        startLab();
        // Cleared after startLab, so anything announced during the start is dropped along with the
        // previous test's names.
        g_changedNames.clear();
    }
    void cleanup() { stopLab(); }

    void everyFocusableControlHasAName_data() {
        QTest::addColumn<int>("page");
        for (int i = 0; i < 9; ++i)
            QTest::newRow(qPrintable(QStringLiteral("page %1").arg(i))) << i;
    }
    void everyFocusableControlHasAName() {
        QFETCH(int, page);
        Form1->PageControl1->setActivePageIndex(page);
        if (page == 4) { // answered groups put their chosen answer into the tab order
            find<QuestionGroup>("RadioGroup1")->setItemIndex(0);
            find<QuestionGroup>("RadioGroup4")->setItemIndex(2);
        }
        // F2 opens the editor in the page's grid. The isEditing check matters because without an
        // open editor the walk would simply not meet it, and the test would pass without having
        // checked it.
        if (page >= 5 && page <= 7) { // an open cell editor is focusable too
            auto* grid = Form1->PageControl1->page(page)->findChild<StringGrid*>();
            grid->setFocus();
            QTest::keyClick(grid, Qt::Key_F2);
            QVERIFY(grid->isEditing());
        }
        QStringList lines;
        QStringList unnamed;
        walk(QAccessible::queryAccessibleInterface(Form1), 0, lines, unnamed);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
        // If the walk stopped at the root, the list of unnamed controls would be empty too. Asking
        // for at least three lines keeps such a run from passing.
        QVERIFY(lines.size() > 2);
        if (qEnvironmentVariableIsSet("HOOKELAB_PRINT_ACCESSIBILITY"))
            qInfo().noquote() << lines.join(QLatin1Char('\n'));
    }

    // The texts are checked by fragments, so the wording around a formula can change freely while
    // the formula itself has to stay.
    void picturesCarryTheirPagesText() {
        auto* theory = find("Image3");
        QVERIFY(theory->accessibleDescription().contains(QStringLiteral("ε=Δl/l0")));
        QVERIFY(theory->accessibleDescription().contains(QStringLiteral("δ=F/S")));
        QVERIFY(!theory->accessibleName().isEmpty());
        QVERIFY(find("Image6")->accessibleDescription().contains(QStringLiteral("F=k*Δl")));
        QVERIFY(find("Image9")->accessibleDescription().contains(QStringLiteral("IIII")));
        QVERIFY(!find("Image2")->accessibleDescription().contains(QStringLiteral("##")));
    }

    // A student who cannot see a photo hears its set-up, its load and the answer key's
    // reading, written the Russian way.
    void photosTellTheirSetUpLoadAndReading() {
        int checked = 0;
        // The photo's name is built from a pointer and a length, so it does not need a terminating
        // zero.
        for (const PhotoKey& row : kAnswerKey) {
            const QString photo =
                QString::fromLatin1(row.photo.data(), qsizetype(row.photo.size()));
            // "ris3" loses its first three characters, leaving 3, and 3 + 1 gives Form4. The
            // window has to be a direct child of Form1 to be found.
            const int number = photo.mid(3).toInt(); // ris3 → "Рис3" in Form4
            auto* w = Form1->findChild<PhotoWindow*>(QStringLiteral("Form%1").arg(number + 1),
                                                     Qt::FindDirectChildrenOnly);
            QVERIFY(w);
            const QString text = w->Image1->accessibleDescription();
            // One decimal is always written: 12.5 becomes "12,5" and 12 becomes "12,0".
            // QString::number writes a point whatever the locale, so replacing it is enough.
            const QString reading =
                QString::number(row.readingCm, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(','));
            QVERIFY2(text.contains(QStringLiteral("указывает на")) &&
                         text.contains(reading + QStringLiteral(" см")),
                     qPrintable(photo + QStringLiteral(": ") + text));
            // Any positive mass in the key is expected to read as 100 г, so a row with another
            // load needs this check changed as well.
            if (row.massG > 0)
                QVERIFY2(text.contains(QStringLiteral("100 г")), qPrintable(text));
            else
                QVERIFY2(text.contains(QStringLiteral("без груза")) ||
                             text.contains(QStringLiteral("груза нет")),
                         qPrintable(text));
            // A negative value means the row has no dynamometer reading to look for; zero is still
            // checked, as "(0 г)".
            if (row.dynamometerG >= 0)
                QVERIFY2(text.contains(QStringLiteral("(%1 г)").arg(row.dynamometerG)),
                         qPrintable(text));
            ++checked;
        }
        // A failed check leaves the function early, so this line catches the other case, a key
        // that has lost or gained rows.
        QCOMPARE(checked, 9);
    }

    void cellsAreAnnouncedWithTheirColumnHeaders() {
        auto* grid = find<StringGrid>("StringGrid1");
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid);
        QVERIFY(table && table->tableInterface());
        // cellAt takes the row first, while cellName and setCurrentCell take the column first. Row
        // 1, column 6 here is therefore cellName(6, 1), and its zero-based row is spoken as
        // "строка 2".
        QAccessibleInterface* cell = table->tableInterface()->cellAt(1, 6);
        QVERIFY(cell && cell->tableCellInterface());
        const QList<QAccessibleInterface*> headers = qtColumnHeaderCells(cell);
        QVERIFY(!headers.isEmpty());
        QCOMPARE(headers.first()->text(QAccessible::Name),
                 QStringLiteral("Коэффициент Упругости, Н/м"));
        QCOMPARE(grid->cellName(6, 1), QStringLiteral("Коэффициент Упругости, Н/м, строка 2"));
        grid->setFocus();
        grid->setCurrentCell(7, 0);
        QTest::keyClick(grid, Qt::Key_F2);
        QCOMPARE(grid->editor()->accessibleName(),
                 QStringLiteral("Погрешность Измерений, строка 1"));
    }

    void controlsCarryTheirRoles_data() {
        QTest::addColumn<QString>("control");
        // Roles travel as int, so the column needs no metatype for the enum, and a mismatch prints
        // as two numbers.
        QTest::addColumn<int>("role");
        QTest::newRow("main window") << "Form1" << int(QAccessible::Window);
        QTest::newRow("page picture") << "Image3" << int(QAccessible::Graphic);
        QTest::newRow("picture over a picture") << "img1" << int(QAccessible::Graphic);
        QTest::newRow("question") << "RadioGroup4" << int(QAccessible::Grouping);
        QTest::newRow("table") << "StringGrid2" << int(QAccessible::Table);
    }
    void controlsCarryTheirRoles() {
        QFETCH(QString, control);
        QFETCH(int, role);
        // The cast gives both branches of the conditional a common type; the main window comes
        // from its own pointer instead of a search by name.
        QObject* object = control == QLatin1String("Form1") ? static_cast<QObject*>(Form1)
                                                            : find(control.toLatin1().constData());
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(object);
        QVERIFY(node);
        QCOMPARE(int(node->role()), role);
    }

    void questionsAreNamedByTheirQuestion() {
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(Form1->RadioGroup3);
        QCOMPARE(node->text(QAccessible::Name),
                 QStringLiteral("Предельная величина деформации, до которой тело сохраняет "
                                "упругие свойства это?"));
        QCOMPARE(node->childCount(), 5);
    }

    // Both kinds of photo window: a fixed one and a sizeable one with its scroll box.
    void photoWindowsAreFramesWithAnImage_data() {
        QTest::addColumn<int>("form");
        QTest::newRow("Form2") << 2;
        QTest::newRow("Form7") << 7;
    }
    void photoWindowsAreFramesWithAnImage() {
        QFETCH(int, form);
        // Form2 and Form7 are brought to their shared base here, so the checks below run unchanged
        // for both.
        PhotoWindow* photo = form == 2 ? static_cast<PhotoWindow*>(Form2) : Form7;
        photo->showPhoto();
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(photo);
        QCOMPARE(window->role(), QAccessible::Window);
        QCOMPARE(window->text(QAccessible::Name), photo->windowTitle());
        QAccessibleInterface* image = QAccessible::queryAccessibleInterface(photo->Image1);
        QCOMPARE(image->role(), QAccessible::Graphic);
        QVERIFY(!image->text(QAccessible::Name).isEmpty());
        QVERIFY(image->imageInterface());
        QCOMPARE(image->imageInterface()->imageDescription(),
                 photo->Image1->accessibleDescription());
        photo->close();
    }

    void picturesAreImagesWithTheirTextAsDescription() {
        QAccessibleInterface* theory = QAccessible::queryAccessibleInterface(find("Image3"));
        QVERIFY(theory->imageInterface());
        QVERIFY(theory->imageInterface()->imageDescription().contains(QStringLiteral("δ=F/S")));
        QCOMPARE(theory->text(QAccessible::Description), find("Image3")->accessibleDescription());
    }

    void theEquipmentListIsHeardOnce() {
        const QString equipment = QStringLiteral("Измерительная лента");
        int heard = 0;
        for (const char* name : {"Image2", "img1"})
            heard += int(find(name)->accessibleDescription().count(equipment));
        // The count is summed over both pictures, so a total of 1 together with the next check
        // places the list in img1 and leaves none in Image2.
        QCOMPARE(heard, 1);
        QVERIFY(find("img1")->accessibleDescription().contains(equipment));
        QCOMPARE(find("Image2")->accessibleDescription(),
                 QStringLiteral("I. Цель работы: познакомиться с законом Гука;\n"
                                "определить коэффициент упругости пружин."));
    }

    void emptyCellsAreNamedByTheirPlace_data() {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("name");
        QTest::newRow("coefficient, first row")
            << "StringGrid1" << 6 << 0 << "Коэффициент Упругости, Н/м, строка 1";
        QTest::newRow("error, second row")
            << "StringGrid3" << 7 << 1 << "Погрешность Измерений, строка 2";
        QTest::newRow("first column") << "StringGrid2" << 0 << 1 << "№ п/п, строка 2";
        QTest::newRow("mass, two spaces kept to one")
            << "StringGrid1" << 1 << 0 << "Масса груза, кг, строка 1";
    }
    void emptyCellsAreNamedByTheirPlace() {
        QFETCH(QString, grid);
        QFETCH(int, col);
        QFETCH(int, row);
        QFETCH(QString, name);
        auto* table = find<StringGrid>(grid.toLatin1().constData());
        QAccessibleInterface* cell =
            QAccessible::queryAccessibleInterface(table)->tableInterface()->cellAt(row, col);
        QVERIFY(cell);
        QCOMPARE(cell->text(QAccessible::Name), name);
        // With no text to read, the place serves as both name and description: column 6, row 0
        // gives "Коэффициент Упругости, Н/м, строка 1".
        QCOMPARE(cell->text(QAccessible::Description), name);
        // A filled cell is named by its text, and still tells its place.
        table->setCellText(col, row, QStringLiteral("0,98"));
        // The cell is asked for again after the change, so the test does not rely on the earlier
        // interface still being valid.
        cell = QAccessible::queryAccessibleInterface(table)->tableInterface()->cellAt(row, col);
        QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("0,98"));
        QCOMPARE(cell->text(QAccessible::Description), name);
    }

    // Both buttons are clicked without the test filling anything in. The list is not cleared in
    // between, which does no harm because each check looks for a different name.
    void resultsAreAnnounced() {
        Form1->PageControl1->setActivePageIndex(4);
        QTest::mouseClick(Form1->Button3, Qt::LeftButton);
        QVERIFY(g_changedNames.contains(QStringLiteral("Label5")));
        Form1->PageControl1->setActivePageIndex(5);
        QTest::mouseClick(Form1->Button10, Qt::LeftButton);
        QVERIFY(g_changedNames.contains(QStringLiteral("Button11")));
        QCOMPARE(QAccessible::queryAccessibleInterface(Form1->Button11)->text(QAccessible::Name),
                 QStringLiteral("Где-то ошибка"));
    }

    void thePageContainerSaysWhereTheStudentIs() {
        QCOMPARE(Form1->PageControl1->accessibleName(),
                 QStringLiteral("Страницы лабораторной работы"));
        QTest::mouseClick(Form1->Button6, Qt::LeftButton);
        // The spoken page number counts from 1, unlike setActivePageIndex, and the total matches
        // the nine pages walked above. A page added to the lab changes both places.
        QCOMPARE(Form1->PageControl1->accessibleDescription(), QStringLiteral("Страница 2 из 9"));
    }
};

QTEST_MAIN(Accessibility)
#include "test_accessibility.moc"
