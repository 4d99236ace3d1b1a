// The experiment pages: their controls, the tables' input filter in both kinds of locale, and
// the result check with its captions, conversion order and error boxes.

#include "LabFixture.h"
#include "widgets/PageContainer.h"
#include "widgets/StringGrid.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace hookelab;
using namespace hookelab::testing;

namespace {

// Drives the lab's three experiment pages with simulated keys, clicks and pastes, then reads the
// outcome from the cells, the next button's caption and state, the stored experiment values and
// the error box. Helpers take an experiment number, look up its row in kPages and find the widgets
// by object name. Qt Test runs init and cleanup around each data row, so a row begins with a lab
// from startLab under the Russian locale. Most check tests go the same way: fill or paste the
// cells, press check, compare. A press that may open an error box runs inside answerBox, which
// returns what the box showed.
struct Page {
    int index;
    const char* grid;
    const char* check;
    const char* next;
    ExperimentValues* values;
};

// The order matters: page() finds an entry by its position, so experiment 1 must come first. The
// index is the page's place in PageControl1, so experiment 2 is page 6.
const Page kPages[] = {
    {5, "StringGrid1", "Button10", "Button11", &Experiment1Values},
    {6, "StringGrid2", "Button15", "Button16", &Experiment2Values},
    {7, "StringGrid3", "Button20", "Button21", &Experiment3Values},
};

// The number counts from 1, so page(2) is kPages[1]. Callers must keep it within 1 to 3, as
// nothing checks it.
const Page& page(int experiment) {
    return kPages[experiment - 1];
}

// Looked up by name on each call and never stored, so no pointer is carried over from one test's
// window to the next.
StringGrid* grid(int experiment) {
    return find<StringGrid>(page(experiment).grid);
}
QPushButton* checkButton(int e) {
    return find<QPushButton>(page(e).check);
}
QPushButton* nextButton(int e) {
    return find<QPushButton>(page(e).next);
}

// QLocale::setDefault tells no widget about the change, so the event is delivered to the form by
// hand. sendEvent returns after the form has handled it, which lets a test read DecimalSeparator
// straight away.
void useLocale(QLocale::Language language) {
    QLocale::setDefault(QLocale(language));
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(Form1, &change);
}

// Fills the four cells the check reads: coefficients in column 6, errors in column 7.
void fill(int e, const QString& k1, const QString& k2, const QString& e1 = "1",
          const QString& e2 = "1") {
    // The arguments are column, then row. Text set this way does not pass the key filter, so tests
    // can put "abc" or "1,2,3" in a cell and make the conversion fail.
    grid(e)->setCellText(6, 0, k1);
    grid(e)->setCellText(6, 1, k2);
    grid(e)->setCellText(7, 0, e1);
    grid(e)->setCellText(7, 1, e2);
}

// Types as a student does: each key goes to whatever has the focus (the cell editor once open).
void type(const QString& text) {
    for (const QChar c : text)
        QTest::keyClicks(focused(), QString(c));
}

// The click is handled before this returns, so the caption, the button state and the stored values
// can be compared on the next line.
void pressCheck(int e) {
    QTest::mouseClick(checkButton(e), Qt::LeftButton);
}

// Pastes into a cell as a student does: the cell made current, its editor opened with F2, and
// Shift+Insert.
void paste(int e, int col, int row, const QString& text) {
    StringGrid* table = grid(e);
    // The page has to be in front before setFocus, because a widget that is not visible does not
    // take the focus.
    Form1->PageControl1->setActivePageIndex(page(e).index);
    table->setFocus();
    table->setCurrentCell(col, row);
    QTest::keyClick(table, Qt::Key_F2);
    // QVERIFY returns from this helper only. If no editor opens, the failure is recorded but the
    // calling test still runs on.
    QVERIFY(table->editor());
    QGuiApplication::clipboard()->setText(text);
    // Ctrl+V would not do here: the cell editor ignores it, as controlCharactersDoNothing checks.
    QTest::keyClick(table->editor(), Qt::Key_Insert, Qt::ShiftModifier);
}

// Where each character of a box's text lands on screen, left to right: the label draws its
// plain text in one left-to-right paragraph, a line break as a line separator.
QString passingSecond(int e) {
    // A second coefficient that passes. Experiment 1 needs its own value because 40, good for
    // experiments 2 and 3, fails there. The comma suits the Russian locale that init sets.
    return e == 1 ? "36,3" : "40";
}

} // namespace

class Experiments : public QObject {
    Q_OBJECT
private slots:
    void init() {
        QLocale::setDefault(QLocale(QLocale::Russian)); // read when the window is made
        startLab();
    }
    // The default locale belongs to the whole process, so it is put back to C, and only after the
    // lab that used it has been stopped.
    void cleanup() {
        stopLab();
        QLocale::setDefault(QLocale::c());
    }

    // Both name lists run from left to right on the page, not by number, since the test works out
    // each position from the place in the list. On page II the leftmost load button is therefore
    // Button14.
    void pagesCarryTheirControls_data() {
        QTest::addColumn<int>("e");
        QTest::addColumn<QPoint>("gridAt");
        QTest::addColumn<QStringList>("loads");
        QTest::addColumn<QStringList>("headers");
        QTest::newRow("I") << 1 << QPoint(-9, 656) << QStringList{"Button5", "Button8", "Button9"}
                           << QStringList{"Label6",  "Label7",  "Label8",  "Label15",
                                          "Label16", "Label17", "Label18", "Label19"};
        QTest::newRow("II") << 2 << QPoint(-10, 653)
                            << QStringList{"Button14", "Button13", "Button12"}
                            << QStringList{"Label1",  "Label21", "Label22", "Label23",
                                           "Label24", "Label25", "Label26", "Label27"};
        QTest::newRow("III") << 3 << QPoint(-10, 653)
                             << QStringList{"Button17", "Button18", "Button19"}
                             << QStringList{"Label29", "Label28", "Label20", "Label14",
                                            "Label13", "Label12", "Label11", "Label10"};
    }
    void pagesCarryTheirControls() {
        QFETCH(int, e);
        QFETCH(QPoint, gridAt);
        QFETCH(QStringList, loads);
        QFETCH(QStringList, headers);
        QCOMPARE(grid(e)->geometry(), QRect(gridAt, QSize(1282, 105)));
        QCOMPARE(grid(e)->colCount(), 8);
        QCOMPARE(grid(e)->rowCount(), 2);
        QCOMPARE(grid(e)->currentColumn(), 0);
        QCOMPARE(grid(e)->currentRow(), 0);
        const char* captions[] = {"Масса 0г", "Масса 100г", "Масса 200г"};
        for (int i = 0; i < 3; ++i) {
            auto* load = find<QPushButton>(loads[i].toLatin1().constData());
            QCOMPARE(load->text(), QString::fromUtf8(captions[i]));
            // The three buttons stand at x = 15, 119 and 223. Each is 97 wide, which leaves a gap
            // of 7 between neighbours.
            QCOMPARE(load->geometry(), QRect(15 + 104 * i, 534, 97, 33));
        }
        QCOMPARE(checkButton(e)->geometry(), QRect(1080, 472, 177, 49));
        QCOMPARE(nextButton(e)->geometry(), QRect(1080, 528, 177, 49));
        const char* texts[] = {"№ п/п",
                               "Масса груза,  кг",
                               "Сила тяжести, H",
                               "Х0, м",
                               "Х1, м",
                               "X2-X1,м",
                               "Коэффициент \nУпругости, Н/м",
                               "Погрешность \nИзмерений"};
        const int xs[] = {36, 153, 307, 523, 667, 827, 945, 1107};
        for (int i = 0; i < 8; ++i) {
            auto* label = find<QLabel>(headers[i].toLatin1().constData());
            QCOMPARE(label->text(), QString::fromUtf8(texts[i]));
            // The last two captions hold a line break and start higher, at y = 600. The six before
            // them have one line and start at 624.
            QCOMPARE(label->pos(), QPoint(xs[i], i < 6 ? 624 : 600));
        }
        // The Latin letters where the headers have them, Cyrillic elsewhere.
        QCOMPARE(find<QLabel>(headers[5].toLatin1().constData())->text().at(0), QChar(u'X'));
        // Latin and Cyrillic letters can look the same on screen but are different characters, so
        // retyping one of these literals on the other keyboard layout makes the test fail.
        QCOMPARE(find<QLabel>(headers[3].toLatin1().constData())->text().at(0), QChar(u'Х'));
        QCOMPARE(find<QLabel>(headers[2].toLatin1().constData())->text().back(), QChar(u'H'));
    }

    // Tab does not simply follow the screen. On page II it visits the load buttons from right to
    // left, 12, 13, 14, and on page III the table comes last instead of first.
    void tabOrderOnEachPage_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("I") << 5
                           << QStringList{"StringGrid1", "Button5", "Button8", "Button9",
                                          "Button10"};
        QTest::newRow("II") << 6
                            << QStringList{"StringGrid2", "Button12", "Button13", "Button14",
                                           "Button15"};
        QTest::newRow("III") << 7
                             << QStringList{"Button17", "Button18", "Button19", "Button20",
                                            "StringGrid3"};
    }
    void tabOrderOnEachPage() {
        QFETCH(int, index);
        QFETCH(QStringList, order);
        Form1->PageControl1->setActivePageIndex(index);
        for (const QString& name : order) {
            // The key goes to whichever widget has the focus at that moment, so each Tab continues
            // from the stop just checked. The first one starts from where the focus lies once the
            // page is shown.
            QTest::keyClick(focused(), Qt::Key_Tab);
            QCOMPARE(focused()->objectName(), name);
        }
    }

    // The wrong separator is dropped, not converted: "12.5" typed under the Russian locale leaves
    // "125". In "-4a 0b" the minus, both letters and the space go, which leaves "40".
    void filterKeepsDigitsAndTheSeparator_data() {
        QTest::addColumn<QLocale::Language>("language");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("comma locale") << QLocale::Russian << "12,5"
                                      << "12,5";
        QTest::newRow("comma locale drops the full stop") << QLocale::Russian << "12.5"
                                                          << "125";
        QTest::newRow("letters, space and minus dropped") << QLocale::Russian << "-4a 0b"
                                                          << "40";
        // The filter judges one character at a time and not the number as a whole, so "1,2,3" gets
        // into the cell. It is the check that refuses it later.
        QTest::newRow("several separators allowed") << QLocale::Russian << "1,2,3"
                                                    << "1,2,3";
        QTest::newRow("full-stop locale") << QLocale::English << "12.5"
                                          << "12.5";
        QTest::newRow("full-stop locale drops the comma") << QLocale::English << "12,5"
                                                          << "125";
        QTest::newRow("exponent letter dropped") << QLocale::English << "1e5"
                                                 << "15";
    }
    void filterKeepsDigitsAndTheSeparator() {
        QFETCH(QLocale::Language, language);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        useLocale(language);
        Form1->PageControl1->setActivePageIndex(5);
        StringGrid* table = grid(1);
        table->setFocus();
        type(typed);
        QCOMPARE(table->cellText(0, 0), kept);
        // Backspace goes to the open editor if there is one. It must work although it is neither a
        // digit nor a separator, and cellText has to follow the edit while the editor is still
        // open: "12,5" becomes "12,".
        QTest::keyClick(table->editor() ? static_cast<QWidget*>(table->editor()) : table,
                        Qt::Key_Backspace);
        QCOMPARE(table->cellText(0, 0), kept.chopped(1));
    }

    void controlCharactersDoNothing() {
        Form1->PageControl1->setActivePageIndex(5);
        StringGrid* table = grid(1);
        table->setFocus();
        type(QStringLiteral("36"));
        // The clipboard gets letters so that a Ctrl+V that had any effect would show in the cell.
        // The same text then serves for Shift+Insert, which does paste and is not filtered.
        QGuiApplication::clipboard()->setText(QStringLiteral("abc"));
        QWidget* editor = table->editor();
        QVERIFY(editor);
        for (Qt::Key key : {Qt::Key_V, Qt::Key_C, Qt::Key_X, Qt::Key_Z})
            QTest::keyClick(editor, key, Qt::ControlModifier);
        // Neither Return nor Escape may close the editor, undo the typing or leave the page; the
        // comparisons that follow cover all three.
        QTest::keyClick(editor, Qt::Key_Return);
        QTest::keyClick(editor, Qt::Key_Escape);
        QCOMPARE(table->cellText(0, 0), QStringLiteral("36"));
        QVERIFY(table->isEditing());
        // Shift+Insert pastes whatever the clipboard holds.
        QTest::keyClick(table->editor(), Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(table->cellText(0, 0), QStringLiteral("36abc"));
        QCOMPARE(pageIndex(), 5);
    }

    // The letter is dropped by the filter but still opens the editor. The old "7" stays and is
    // fully selected, so a digit typed next would replace it.
    void aLetterOutsideEditingOpensTheEditorOnly() {
        Form1->PageControl1->setActivePageIndex(5);
        StringGrid* table = grid(1);
        table->setCellText(0, 0, QStringLiteral("7"));
        table->setFocus();
        QVERIFY(!table->isEditing());
        QTest::keyClick(table, Qt::Key_Q);
        QVERIFY(table->isEditing());
        QCOMPARE(table->cellText(0, 0), QStringLiteral("7"));
        QCOMPARE(table->editor()->selectedText(), QStringLiteral("7"));
    }

    void theSeparatorFollowsALocaleChange() {
        useLocale(QLocale::English);
        QCOMPARE(DecimalSeparator, QLatin1Char('.'));
        // These cells are not filled again after the second locale change. The same "40.5" passes
        // while the separator is a full stop and fails once it is a comma, so the separator counts
        // at the moment of the press.
        fill(2, "40.5", "39.5");
        pressCheck(2);
        QCOMPARE(nextButton(2)->text(), QStringLiteral("Продолжить"));
        useLocale(QLocale::Russian);
        QCOMPARE(DecimalSeparator, QLatin1Char(','));
        const SeenBox box = answerBox([] { pressCheck(2); });
        QCOMPARE(box.message, QStringLiteral("'40.5' is not a valid floating point value."));
    }

    // The ranges themselves are the core's (test_result_check); here, that each page's check
    // reads its own table with its own experiment's ranges: one pass and one fail each, the
    // fail in the second coefficient, where the three experiments differ.
    void check_data() {
        QTest::addColumn<int>("e");
        QTest::addColumn<QStringList>("cells"); // (6,0) (6,1) (7,0) (7,1)
        QTest::addColumn<bool>("passes");
        // Experiment 1 gets 40 and 36,3, the other two get 40 and 40, all with errors of 2,5 and
        // 3.
        for (int e = 1; e <= 3; ++e) {
            const QByteArray n = "exp " + QByteArray::number(e) + ": ";
            QTest::newRow(n + "honest values")
                << e << QStringList{"40", passingSecond(e), "2,5", "3"} << true;
        }
        // The same 40 passes in the second row of experiments 2 and 3, so experiment 1's page
        // would be caught here if it judged by their ranges.
        QTest::newRow("exp 1: row 2 at 40") << 1 << QStringList{"40", "40", "1", "1"} << false;
        QTest::newRow("exp 2: row 2 at 33") << 2 << QStringList{"40", "33", "1", "1"} << false;
        QTest::newRow("exp 3: row 2 at 36") << 3 << QStringList{"40", "36", "1", "1"} << false;
    }
    void check() {
        QFETCH(int, e);
        QFETCH(QStringList, cells);
        QFETCH(bool, passes);
        Form1->PageControl1->setActivePageIndex(page(e).index);
        fill(e, cells[0], cells[1], cells[2], cells[3]);
        // No box is expected, but the press still goes through answerBox so that a stray one is
        // reported as box.shown. A wrong result is told only by the caption and the disabled
        // button.
        const SeenBox box = answerBox([&] { pressCheck(e); });
        QVERIFY(!box.shown);
        QCOMPARE(nextButton(e)->text(),
                 passes ? QStringLiteral("Продолжить") : QStringLiteral("Где-то ошибка"));
        QCOMPARE(nextButton(e)->isEnabled(), passes);
    }

    void anEmptyCellJudgesTheKeptValues() {
        // First press with a cell empty: zeros are judged.
        fill(1, "40", "36,3", "1", "");
        pressCheck(1);
        QCOMPARE(nextButton(1)->text(), QStringLiteral("Где-то ошибка"));
        // Coefficient1 is still zero although its cell held 40: one empty cell, here the last,
        // keeps all four from being stored.
        QCOMPARE(Experiment1Values.Coefficient1, 0.0);
        // After a pass, emptying a cell judges the previous values and passes again.
        fill(1, "40", "36,3", "1", "1");
        pressCheck(1);
        QVERIFY(nextButton(1)->isEnabled());
        grid(1)->setCellText(6, 0, QString());
        // The 99 must not be taken over. With the first coefficient's cell empty no cell is read,
        // so Error2 keeps the 1 from the press before and the check passes again.
        grid(1)->setCellText(7, 1, QStringLiteral("99"));
        pressCheck(1);
        QVERIFY(nextButton(1)->isEnabled());
        QCOMPARE(Experiment1Values.Error2, 1.0);
    }

    // The cells are converted in the order of the kept list, and each value is stored as soon as
    // it converts. A failure therefore leaves new values before the bad cell and old ones from it
    // onwards.
    void aFailedConversionStopsThePressWhereItFails_data() {
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QList<double>>("kept"); // Coefficient1, Coefficient2, Error1, Error2
        // What the first, passing press in the test body stores. The two must be changed together.
        const QList<double> old{41, 42, 3, 4};
        // The 40 is stored, "1,2,3" fails, and the other three values stay at 42, 3 and 4.
        QTest::newRow("second cell")
            << QStringList{"40", "1,2,3", "1", "1"}
            << "'1,2,3' is not a valid floating point value." << QList<double>{40, 42, 3, 4};
        // Spaces do not count as an empty cell. They reach the conversion and fail there with an
        // error box, whereas an empty cell opens none.
        QTest::newRow("first cell, spaces only")
            << QStringList{"   ", "40", "1", "1"} << "'   ' is not a valid floating point value."
            << old;
        QTest::newRow("last cell")
            << QStringList{"39", "38", "2", "x"} << "'x' is not a valid floating point value."
            << QList<double>{39, 38, 2, 4};
        // The NUL is added as a QChar because a plain C string would end at it. The message must
        // carry it and the 0 that follows.
        QTest::newRow("a pasted NUL is quoted with the rest")
            << QStringList{"39", QStringLiteral("4") + QChar(0) + QStringLiteral("0"), "1", "1"}
            << QStringLiteral("'4") + QChar(0) +
                   QStringLiteral("0' is not a valid floating point value.")
            << QList<double>{39, 42, 3, 4};
        // 310 nines are more than the largest double, about 1.8e308. The text is a well-formed
        // number, so the message differs and quotes nothing.
        QTest::newRow("overflow in the third cell")
            << QStringList{"39", "38", QString(310, QLatin1Char('9')), "1"}
            << "Floating point overflow." << QList<double>{39, 38, 3, 4};
    }
    void aFailedConversionStopsThePressWhereItFails() {
        QFETCH(QStringList, cells);
        QFETCH(QString, message);
        QFETCH(QList<double>, kept);
        Form1->PageControl1->setActivePageIndex(6);
        // This first press must pass: it sets the four old values, the caption and the enabled
        // button that the failing press is then compared with.
        fill(2, "41", "42", "3", "4");
        pressCheck(2);
        QCOMPARE(nextButton(2)->text(), QStringLiteral("Продолжить"));
        fill(2, cells[0], cells[1], cells[2], cells[3]);
        const SeenBox box = answerBox([] { pressCheck(2); });
        QVERIFY(box.shown);
        QCOMPARE(box.message, message);
        QCOMPARE(box.text, message); // short enough to be shown whole
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(Experiment2Values.Coefficient1, kept[0]);
        QCOMPARE(Experiment2Values.Coefficient2, kept[1]);
        QCOMPARE(Experiment2Values.Error1, kept[2]);
        QCOMPARE(Experiment2Values.Error2, kept[3]);
        // The continue button keeps the last completed check's caption and state.
        QCOMPARE(nextButton(2)->text(), QStringLiteral("Продолжить"));
        QVERIFY(nextButton(2)->isEnabled());
    }

    // A cell holds all that is pasted, and the check judges all of it.
    void aLongPasteIsKeptAndJudgedWhole_data() {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<bool>("converts");
        QTest::addColumn<bool>("passes");
        // The x at the very end decides this row: were the text cut anywhere before it, the rest
        // would convert to 40 and no box would open.
        QTest::newRow("40, 40 000 spaces, x")
            << QStringLiteral("40") + QString(40000, QLatin1Char(' ')) + QStringLiteral("x")
            << false << false;
        QTest::newRow("100 000 zeros, then 40")
            << QString(100000, QLatin1Char('0')) + QStringLiteral("40") << true << true;
        QTest::newRow("40 000 spaces, then 40")
            << QString(40000, QLatin1Char(' ')) + QStringLiteral("40") << true << true;
    }
    void aLongPasteIsKeptAndJudgedWhole() {
        QFETCH(QString, pasted);
        QFETCH(bool, converts);
        QFETCH(bool, passes);
        // The target cell is emptied first, so that afterwards it holds the pasted text and
        // nothing else.
        fill(1, "", "36,3", "1", "1");
        paste(1, 6, 0, pasted);
        // The sizes are compared first, so a paste that was cut short fails with two numbers and
        // not with two huge strings.
        QCOMPARE(grid(1)->cellText(6, 0).size(), pasted.size());
        QCOMPARE(grid(1)->cellText(6, 0), pasted);
        const SeenBox box = answerBox([] { pressCheck(1); });
        QCOMPARE(box.shown, !converts);
        if (!converts) {
            QCOMPARE(box.message, "'" + pasted + "' is not a valid floating point value.");
            // The caption is still the starting one, as no check has been completed in this
            // window.
            QCOMPARE(nextButton(1)->text(), QStringLiteral("Введите данные"));
            return;
        }
        QCOMPARE(nextButton(1)->text(),
                 passes ? QStringLiteral("Продолжить") : QStringLiteral("Где-то ошибка"));
    }

    // The box shows the whole message whenever it fits the screen's work area, and else
    // shortens the quote in its middle just enough; screen readers always get it whole.
    void theErrorBoxFitsTheScreen_data() {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<bool>("whole");
        QString typeable;
        // Builds "0123,4567,8901,…", a comma after every fourth digit, up to exactly 300
        // characters. Each of them could be typed, yet the many commas keep it from converting.
        for (int i = 0; typeable.size() < 300; ++i)
            typeable += QString::number(i % 10) + (i % 4 == 3 ? QStringLiteral(",") : QString());
        QTest::newRow("300 typeable characters") << typeable << true;
        QTest::newRow("a paragraph of words")
            << QStringLiteral(" слово и ещё").repeated(20) << true;
        // Few characters but many lines: this row and the next test the height of the box, where
        // the rows of long text without breaks test the amount of text.
        QTest::newRow("300 line breaks") << QString(300, QLatin1Char('\n')) << false;
        QTest::newRow("300 CR LF") << QStringLiteral("\r\n").repeated(300) << false;
        QTest::newRow("10 000 typeable characters") << QStringLiteral("1,").repeated(5000) << false;
        QTest::newRow("40 000 characters, a line break in every 50")
            << (QString(49, QLatin1Char('7')) + QLatin1Char('\n')).repeated(800) << false;
        QTest::newRow("tabs") << QString(1000, QLatin1Char('\t')) << false;
        QTest::newRow("a million ones and an x")
            << QString(1000000, QLatin1Char('1')) + QLatin1Char('x') << false;
    }
    void theErrorBoxFitsTheScreen() {
        QFETCH(QString, pasted);
        QFETCH(bool, whole);
        fill(2, "40", "40", "1", "1");
        // The first three cells are valid, so the conversion reaches this one. It already holds
        // "1", yet the expected message quotes the paste alone, so opening the editor must leave
        // the old text selected for the paste to replace.
        paste(2, 7, 1, pasted);
        const SeenBox box = answerBox([] { pressCheck(2); });
        QVERIFY(box.shown);
        const QString message = "'" + pasted + "' is not a valid floating point value.";
        QCOMPARE(box.message, message);
        QVERIFY2(box.workArea.contains(box.frame),
                 qPrintable(QStringLiteral("box %1 × %2 at (%3, %4) on a work area of %5 × %6")
                                .arg(box.frame.width())
                                .arg(box.frame.height())
                                .arg(box.frame.x())
                                .arg(box.frame.y())
                                .arg(box.workArea.width())
                                .arg(box.workArea.height())));
        const QString shown = box.text;
        if (whole) {
            QCOMPARE(shown, message);
            return;
        }
        // Cut in the middle of the quote, marked, both ends kept.
        QVERIFY(shown.size() < message.size());
        QVERIFY(shown.contains(QChar(0x2026)));
        // Only one character is asked for at each end, because how much of the quote survives
        // depends on the size of the screen.
        QVERIFY(shown.startsWith("'" + pasted.left(1)));
        QVERIFY(shown.endsWith(pasted.right(1) + "' is not a valid floating point value."));
        // Only as far as needed: the box still uses most of the screen's height.
        QVERIFY2(box.frame.height() > box.workArea.height() / 2,
                 qPrintable(QString::number(box.frame.height())));
    }

    // Nothing pasted into a cell can reorder the message around its quote, and the box shows
    // the message exactly: as drawn, its first line starts with the opening quote mark and its
    // last one ends with the rest of the sentence, left to right.
    void theQuoteCannotTurnTheMessageAround_data() {
        QTest::addColumn<QString>("pasted");
        QTest::newRow("Hebrew first") << QStringLiteral("שלום");
        QTest::newRow("Hebrew and digits") << QStringLiteral("שלום 40");
        QTest::newRow("digit, then Arabic") << QStringLiteral("1 سلام");
        QTest::newRow("Arabic, then digits") << QStringLiteral("سلام 40");
        QTest::newRow("Hebrew on a second line") << QStringLiteral("12\nשלום");
        QTest::newRow("Hebrew on every line") << QStringLiteral("א\nב\r\nג");
        // U+202E forces what follows to run from right to left, so if it took effect "04" would be
        // drawn as "40" and the sentence after it would turn round too.
        QTest::newRow("right-to-left override") << QStringLiteral("\u202E04");
        // U+2069 closes an isolate, so a pasted one could end an isolate opened before the quote
        // and let the override after it act on the rest of the message.
        QTest::newRow("override after a closing isolate") << QStringLiteral("\u2069\u202E04");
        QTest::newRow("override after a line break") << QStringLiteral("1\n\u202E04");
        // A paragraph separator ends all open embeddings and isolates, so protection set up once
        // before the quote would not reach the text after it.
        QTest::newRow("override after a paragraph separator") << QStringLiteral("1\u2029\u202E04");
        QTest::newRow("embedding left open") << QStringLiteral("\u202B04");
        QTest::newRow("right-to-left isolate left open") << QStringLiteral("\u2067שלום");
        QTest::newRow("pasted isolates around Hebrew") << QStringLiteral("\u2068שלום\u2069");
        QTest::newRow("right-to-left mark") << QStringLiteral("\u200F12");
    }
    void theQuoteCannotTurnTheMessageAround() {
        QFETCH(QString, pasted);
        fill(3, "40", "40", "1", "1");
        paste(3, 6, 0, pasted);
        const SeenBox box = answerBox([] { pressCheck(3); });
        QVERIFY(box.shown);
        const QString message = "'" + pasted + "' is not a valid floating point value.";
        QCOMPARE(box.message, message);
        QCOMPARE(box.text, message);
        // constFirst and constLast need a list that is not empty.
        QVERIFY(!box.lines.isEmpty());
        QVERIFY2(box.lines.constFirst().startsWith(QLatin1Char('\'')),
                 qPrintable(box.lines.constFirst()));
        QVERIFY2(box.lines.constLast().endsWith(QStringLiteral("value.")),
                 qPrintable(box.lines.constLast()));
        // The closing sentence may be wrapped over several drawn lines, so they are joined before
        // the comparison. On failure they are printed with a bar at each break.
        QVERIFY2(box.lines.join(QString()).endsWith(
                     QStringLiteral("' is not a valid floating point value.")),
                 qPrintable(box.lines.join(QLatin1Char('|'))));
    }

    // Each line break the box counts when it fits its text is one it draws.
    void theBoxBreaksItsLinesWhereItCountsThem_data() {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QStringList>("lines");
        const QString rest = QStringLiteral("' is not a valid floating point value.");
        // CR LF must count as one break: there is no empty line between "2" and "3".
        QTest::newRow("LF, CR LF, CR")
            << QStringLiteral("1\n2\r\n3\r4") << QStringList{"'1", "2", "3", "4" + rest};
        QTest::newRow("NEL") << QStringLiteral("1\u00852") << QStringList{"'1", "2" + rest};
        QTest::newRow("line and paragraph separators")
            << QStringLiteral("1\u20282\u20293") << QStringList{"'1", "2", "3" + rest};
    }
    void theBoxBreaksItsLinesWhereItCountsThem() {
        QFETCH(QString, pasted);
        QFETCH(QStringList, lines);
        fill(3, "40", "40", "1", "1");
        paste(3, 6, 0, pasted);
        const SeenBox box = answerBox([] { pressCheck(3); });
        QVERIFY(box.shown);
        QCOMPARE(box.text, "'" + pasted + "' is not a valid floating point value.");
        // The whole list is compared, so a break too many fails as well as one too few. The pasted
        // texts are short enough to need no wrapping.
        QCOMPARE(box.lines, lines);
    }

    void aFailureBeforeAnyPassLeavesTheFirstCaption() {
        fill(3, "abc", "40");
        const SeenBox box = answerBox([] { pressCheck(3); });
        QVERIFY(box.shown);
        QCOMPARE(nextButton(3)->text(), QStringLiteral("Введите данные"));
        QVERIFY(!nextButton(3)->isEnabled());
    }

    // A failed check leaves the next button disabled and the click without effect, so the page
    // comparison at the start of the next round, or the one after the loop, notices it.
    void theWholeLabWalksToTheFinalPage() {
        Form1->PageControl1->setActivePageIndex(5);
        for (int e = 1; e <= 3; ++e) {
            QCOMPARE(pageIndex(), page(e).index);
            fill(e, "40,8", passingSecond(e), "2", "2");
            pressCheck(e);
            QTest::mouseClick(nextButton(e), Qt::LeftButton);
        }
        QCOMPARE(pageIndex(), 8);
        // What the pages hold survives leaving them.
        QCOMPARE(grid(1)->cellText(6, 0), QStringLiteral("40,8"));
        QCOMPARE(nextButton(3)->text(), QStringLiteral("Продолжить"));
    }
};

QTEST_MAIN(Experiments)
#include "test_experiments.moc"
