/*
 * Exercises QuestionGroup, a question with a column of radio buttons, through its public calls and
 * through simulated mouse and keyboard input. The layout cases build a group with makeGroup() and
 * compare button geometry with fixed figures or with answerRows() from the core. The choice cases
 * read itemIndex(), the checked buttons and the itemIndexChanged signal together, so the three
 * cannot drift apart. The focus cases first wait for an active window, since focusWidget() is
 * meaningful only then, and follow Tab and the arrow keys from one widget to the next. The cases
 * share only constants and helpers and build their own widgets.
 */
#include "widgets/QuestionGroup.h"

#include "core/QuestionLayout.h"
#include "widgets/LabFonts.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using hookelab::LabFamily;
using hookelab::QuestionGroup;

namespace {

QFont windowFont() {
    return hookelab::labFont(LabFamily::MsSansSerif, 11);
}

// The second answer ends in a space on purpose for comparison: texts must come back exactly as
// given, so trimming this list would make the page case weaker.
const QStringList kFiveAnswers{
    QStringLiteral("Относительным удлинением"), QStringLiteral("Абсолютным удлинением "),
    QStringLiteral("Удлинением"), QStringLiteral("Относительным растяжением"),
    QStringLiteral("Абсолютным растяжением")};

// Builds a parentless group, so it is a window of its own and the returned pointer is its sole
// owner. The font and texts are set before the size and the show, so the geometry is read from a
// group that already has its final content.
std::unique_ptr<QuestionGroup> makeGroup(const QString& question, const QStringList& answers,
                                         QSize size, const QFont& font) {
    auto group = std::make_unique<QuestionGroup>();
    group->setFont(font);
    group->setQuestion(question);
    group->setAnswers(answers);
    group->resize(size);
    group->show(); // a hidden window hears of its size only when shown
    return group;
}

// A choice made as the student makes it.
void clickAnswer(QuestionGroup& group, int index) {
    QRadioButton* button = group.optionButton(index);
    // The click lands 30 pixels from the left edge at half the row's height, so it hits the row
    // whatever height the layout gave it. The index must be a valid one, as the button is used
    // without a null check.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(30, button->height() / 2));
}

} // namespace

// Qt Test runs the private slots in the order they are declared, initTestCase() once before the
// rest. A slot ending in _data fills the table for the slot of the same name, which then runs once
// per row.
class TestQuestionGroup : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void lineHeight();
    void formulaFigures_data();
    void formulaFigures();
    void page_data();
    void page();
    void plainText();
    void wrapsLongAnswer();
    void clickSelects();
    void setItemIndex();
    void tabPassesUnanswered();
    void tabOrderChained();
    void arrowsMoveChoice();
};

void TestQuestionGroup::initTestCase() {
    // Must come before any font is made, because the line heights and text widths measured below
    // depend on which font files are available.
    hookelab::registerLabFonts();
}

void TestQuestionGroup::lineHeight() {
    // Two families are tried so that the default line height is shown to follow the group's own
    // font rather than a fixed number.
    for (const QFont& font : {windowFont(), hookelab::labFont(LabFamily::Arial, 11)}) {
        const int metric = QFontMetrics(font).height();
        qInfo("%s %d px: line height %d", qPrintable(font.family()), font.pixelSize(), metric);
        const auto group = makeGroup(QStringLiteral("?"), kFiveAnswers, {497, 150}, font);
        QCOMPARE(group->lineHeight(), metric);
        group->setLineHeight(20);
        QCOMPARE(group->lineHeight(), 20);
        // With a line height of 20, the rows share 150 - 20 - 5 = 125 pixels. Five rows of 25
        // leave no remainder, so half of it adds 0 and the first row starts at 21.
        QCOMPARE(group->optionButton(0)->y(), 21 + (150 - 20 - 5) % 5 / 2);
        // A value of -1 drops the fixed height and goes back to the one measured from the font.
        group->setLineHeight(-1);
        QCOMPARE(group->lineHeight(), metric);
    }
}

void TestQuestionGroup::formulaFigures_data() {
    QTest::addColumn<int>("answerCount");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QList<int>>("tops");
    QTest::addColumn<QSize>("rowSize");
    // At line height 13, 150 - 13 - 5 = 132 pixels are left for rows. Divided by 5 that is 26 with
    // 2 over; half the remainder moves the first top from 14 to 15, and the others follow 26
    // apart. The row is 10 narrower than the group: 497 - 10 = 487.
    QTest::newRow("five answers") << 5 << QSize(497, 150) << QList<int>{15, 41, 67, 93, 119}
                                  << QSize(487, 26);
    // Three rows divide 132 evenly into 44, so nothing is added and the tops are 14, 58 and 102.
    QTest::newRow("three answers")
        << 3 << QSize(865, 150) << QList<int>{14, 58, 102} << QSize(855, 44);
}

// The page's figures, with the line height of the original window font.
void TestQuestionGroup::formulaFigures() {
    QFETCH(int, answerCount);
    QFETCH(QSize, size);
    QFETCH(QList<int>, tops);
    QFETCH(QSize, rowSize);
    const auto group =
        makeGroup(QStringLiteral("?"), kFiveAnswers.first(answerCount), size, windowFont());
    // Fixing the height makes the expected figures independent of the font metrics on the machine
    // that runs the test.
    group->setLineHeight(13);
    for (int i = 0; i < answerCount; ++i)
        QCOMPARE(group->optionButton(i)->geometry(), QRect(QPoint(8, tops[i]), rowSize));
}

void TestQuestionGroup::page_data() {
    QTest::addColumn<QString>("question");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QFont>("font");

    const QSize half(497, 150);
    QTest::newRow("RadioGroup1") << QStringLiteral("Чем характеризуется деформация тела?")
                                 << kFiveAnswers << half << windowFont();
    // This group has Arial while the other rows use the window font, so the layout is also checked
    // with a second font's metrics.
    QTest::newRow("RadioGroup2") << QStringLiteral(
                                        "Найти математическое выражение по нахождению напряжения?")
                                 << QStringList{QStringLiteral("F=k*Δl"), QStringLiteral("δ=F/S"),
                                                QStringLiteral("ε=Δl/l0"),
                                                QStringLiteral("δ=F*k/S"), QStringLiteral("δ=S*F")}
                                 << half << hookelab::labFont(LabFamily::Arial, 11);
    QTest::newRow("RadioGroup3")
        << QStringLiteral(
               "Предельная величина деформации, до которой тело сохраняет упругие свойства это?")
        << QStringList{QStringLiteral("Напряжением сжатия"), QStringLiteral("Упругостью"),
                       QStringLiteral("Пределом упругости"), QStringLiteral("Пределом сжатия"),
                       QStringLiteral("Пределом растяжения.")}
        << half << windowFont();
    QTest::newRow("RadioGroup4")
        << QStringLiteral("Найти формулировку закона Гука.")
        << QStringList{QStringLiteral(
                           "упругая деформация изменяется пропорционально действующий силе, "
                           "вызывающий  эту деформацию, т.е. пропорционально напряжению."),
                       QStringLiteral(
                           "Способность деформированного тела восстанавливать свою первоначальную "
                           "форму и размеры после прекращения действия деформирующий силы"),
                       QStringLiteral("Сумма всех сил действующих на пружину")}
        << QSize(865, 150) << windowFont();
    QTest::newRow("RadioGroup5")
        << QStringLiteral("Какие тела называют пластичными?")
        << QStringList{QStringLiteral("Тела имеющие весьма малые пределы упругости"),
                       QStringLiteral("Тела имеющие весьма большие пределы упругости"),
                       QStringLiteral("Тела имеющие средние пределы упругости"),
                       QStringLiteral("Тела не имеющие пределы упругости"),
                       QStringLiteral("Тела не имеющие предел сжатия")}
        << half << windowFont();
}

// Each group of the test page: texts as given, rows by the layout rule with the group's own
// font, every answer readable in full inside its row and the question inside the frame.
void TestQuestionGroup::page() {
    QFETCH(QString, question);
    QFETCH(QStringList, answers);
    QFETCH(QSize, size);
    QFETCH(QFont, font);
    const auto group = makeGroup(question, answers, size, font);

    QCOMPARE(group->question(), question);
    QCOMPARE(group->count(), answers.size());
    // Filling in the answers must not choose one: -1 means no answer yet.
    QCOMPARE(group->itemIndex(), -1);
    const QFontMetrics metrics(font);
    // The question starts 8 pixels in and must end at least 2 before the right edge, measured as a
    // single line.
    QVERIFY(8 + metrics.horizontalAdvance(question) <= size.width() - 2);
    const auto rows =
        hookelab::answerRows(size.width(), size.height(), metrics.height(), group->count());
    for (int i = 0; i < group->count(); ++i) {
        QRadioButton* button = group->optionButton(i);
        QCOMPARE(button->text(), answers[i]);
        const auto& row = rows[static_cast<std::size_t>(i)];
        QCOMPARE(button->geometry(), QRect(row.x, row.y, row.width, row.height));
        // The height the text needs at the row's width, wrapping included, must fit the row;
        // otherwise part of the answer would be cut off.
        QVERIFY2(button->heightForWidth(row.width) <= row.height, qPrintable(answers[i]));
    }
    // An index equal to the count is one past the last answer and yields a null pointer instead of
    // a button.
    QVERIFY(!group->optionButton(group->count()));
}

void TestQuestionGroup::plainText() {
    const auto group =
        makeGroup(QStringLiteral("A & B"), {QStringLiteral("&Да  "), QStringLiteral("Нет")},
                  {200, 80}, windowFont());
    QCOMPARE(group->optionButton(0)->text(), QStringLiteral("&Да  "));
    // Qt normally takes an ampersand in a button's text as the mark of a shortcut key. Here it is
    // plain text, so no shortcut may arise, while text() still returns the string with its
    // ampersand and trailing spaces.
    QVERIFY(group->optionButton(0)->shortcut().isEmpty());
}

// A row too narrow for its answer on one line shows it on several.
void TestQuestionGroup::wrapsLongAnswer() {
    const auto group =
        makeGroup(QStringLiteral("?"),
                  {QStringLiteral("Способность деформированного тела восстанавливать свою "
                                  "первоначальную форму"),
                   QStringLiteral("Сумма всех сил")},
                  {300, 150}, windowFont());
    QRadioButton* button = group->optionButton(0);
    // Two line heights or more prove that the text really wrapped; the next check proves that the
    // wrapped text still fits its row.
    QVERIFY(button->heightForWidth(button->width()) >= 2 * QFontMetrics(windowFont()).height());
    QVERIFY(button->heightForWidth(button->width()) <= button->height());
}

void TestQuestionGroup::clickSelects() {
    const auto group = makeGroup(QStringLiteral("?"), kFiveAnswers, {497, 150}, windowFont());
    QVERIFY(QTest::qWaitForWindowExposed(group.get()));
    QSignalSpy spy(group.get(), &QuestionGroup::itemIndexChanged);

    clickAnswer(*group, 2);
    QCOMPARE(group->itemIndex(), 2);
    QCOMPARE(spy.count(), 1);
    // takeFirst() also empties the spy, so the counts after it include only later signals.
    QCOMPARE(spy.takeFirst().at(0).toInt(), 2);

    // Clicking the chosen answer again keeps it.
    clickAnswer(*group, 2);
    QCOMPARE(group->itemIndex(), 2);
    QCOMPARE(spy.count(), 0);

    // The whole row is the button, far right of its text too.
    QRadioButton* first = group->optionButton(0);
    // A standard radio button reacts only on its indicator and label, so a click 2 pixels from the
    // bottom right corner would miss a short answer there.
    QTest::mouseClick(first, Qt::LeftButton, {}, QPoint(first->width() - 2, first->height() - 2));
    QCOMPARE(group->itemIndex(), 0);
    QVERIFY(!group->optionButton(2)->isChecked());
    QCOMPARE(spy.count(), 1);
}

void TestQuestionGroup::setItemIndex() {
    const auto group = makeGroup(QStringLiteral("?"), kFiveAnswers, {497, 150}, windowFont());
    QSignalSpy spy(group.get(), &QuestionGroup::itemIndexChanged);

    group->setItemIndex(3);
    QCOMPARE(group->itemIndex(), 3);
    QVERIFY(group->optionButton(3)->isChecked());
    group->setItemIndex(-1);
    QCOMPARE(group->itemIndex(), -1);
    for (int i = 0; i < group->count(); ++i)
        QVERIFY(!group->optionButton(i)->isChecked());
    // Indexes out of range are clamped, not refused: 9 becomes 4, the last of five answers, and -7
    // becomes -1.
    group->setItemIndex(9);
    QCOMPARE(group->itemIndex(), 4);
    group->setItemIndex(-7);
    QCOMPARE(group->itemIndex(), -1);
    // The four calls moved the index from -1 to 3, -1, 4 and -1, and each of these changes sent
    // one signal, including those made from code.
    QCOMPARE(spy.count(), 4);

    // New answers start with nothing chosen.
    group->setItemIndex(1);
    group->setAnswers({QStringLiteral("x"), QStringLiteral("y")});
    QCOMPARE(group->itemIndex(), -1);
    // Replacing the answers while one is chosen also reports the loss of the choice, so listeners
    // do not keep the old index.
    QCOMPARE(spy.last().at(0).toInt(), -1);
}

// A, an unanswered group, an answered group, B: Tab visits A, the chosen answer, B.
void TestQuestionGroup::tabPassesUnanswered() {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* a = new QPushButton(QStringLiteral("A"));
    layout->addWidget(a);
    QuestionGroup* groups[2];
    // The loop variable is a reference to the pointer, so the new group is stored in the array.
    // The window's layout makes the group a child of the window, which deletes it.
    for (QuestionGroup*& group : groups) {
        group = new QuestionGroup;
        group->setAnswers(kFiveAnswers);
        group->setMinimumSize(497, 150);
        layout->addWidget(group);
    }
    auto* b = new QPushButton(QStringLiteral("B"));
    layout->addWidget(b);
    groups[1]->setItemIndex(3);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    a->setFocus();
    // The key goes to whichever widget holds the focus at that moment, as real typing would, so
    // the target is looked up again before each press.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), groups[1]->optionButton(3));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), b);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), groups[1]->optionButton(3));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), a);

    // Answering the first group makes it a stop; clearing it takes the stop away again.
    clickAnswer(*groups[0], 1);
    // The click moved the focus into the group, so it is put back on A before Tab is tried again.
    a->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), groups[0]->optionButton(1));
    groups[0]->setItemIndex(-1);
    a->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), groups[1]->optionButton(3));
}

// Answers added after the rest of the window go where insertInTabOrderAfter() puts them.
void TestQuestionGroup::tabOrderChained() {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* a = new QPushButton(QStringLiteral("A"));
    auto* b = new QPushButton(QStringLiteral("B"));
    auto* first = new QuestionGroup;
    auto* second = new QuestionGroup;
    for (QWidget* w : {static_cast<QWidget*>(a), static_cast<QWidget*>(b),
                       static_cast<QWidget*>(first), static_cast<QWidget*>(second)})
        layout->addWidget(w);
    first->setAnswers(kFiveAnswers);
    second->setAnswers(kFiveAnswers);
    first->setItemIndex(0);
    second->setItemIndex(4);
    // The inner call runs first, and the widget it returns is the anchor for the second group; the
    // last result is then linked to B. Without this chain B would come straight after A, as it was
    // added to the window before the groups.
    QWidget::setTabOrder(second->insertInTabOrderAfter(first->insertInTabOrderAfter(a)), b);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    a->setFocus();
    for (QWidget* expected :
         {static_cast<QWidget*>(first->optionButton(0)),
          static_cast<QWidget*>(second->optionButton(4)), static_cast<QWidget*>(b)}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), expected);
    }
}

void TestQuestionGroup::arrowsMoveChoice() {
    const auto group = makeGroup(QStringLiteral("?"), kFiveAnswers, {497, 150}, windowFont());
    group->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(group.get()));
    clickAnswer(*group, 3);
    QCOMPARE(QApplication::focusWidget(), group->optionButton(3));

    // The steps start from index 3 and cross both ends: Down from 4 wraps to 0, and Left from 0
    // wraps to 4. Right acts like Down and Left like Up.
    const struct {
        Qt::Key key;
        int index;
    } steps[] = {{Qt::Key_Down, 4}, {Qt::Key_Down, 0}, {Qt::Key_Right, 1},
                 {Qt::Key_Up, 0},   {Qt::Key_Left, 4}, {Qt::Key_Up, 3}};
    for (const auto& step : steps) {
        QTest::keyClick(QApplication::focusWidget(), step.key);
        QCOMPARE(group->itemIndex(), step.index);
        QCOMPARE(QApplication::focusWidget(), group->optionButton(step.index));
        // The Tab stop has to travel with the choice, or Tab could no longer return to the group's
        // chosen answer.
        QVERIFY(group->optionButton(step.index)->focusPolicy() & Qt::TabFocus);
    }
    // The steps end where they began, at 3, and no button passed on the way may remain checked.
    for (int i = 0; i < group->count(); ++i)
        QCOMPARE(group->optionButton(i)->isChecked(), i == 3);
}

// Supplies a main() that creates the QApplication these widgets need and runs the slots. The moc
// output is included after it because the Q_OBJECT class is defined in this source file, not in a
// header.
QTEST_MAIN(TestQuestionGroup)
#include "test_question_group.moc"
