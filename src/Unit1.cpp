#include "Unit1.h"

#include "FormLoader.h"
#include "Unit10.h"
#include "Unit1Layout.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"
#include "Unit7.h"
#include "Unit8.h"
#include "Unit9.h"
#include "core/NumberConversion.h"
#include "core/TestScore.h"
#include "widgets/AccessibleRoles.h"
#include "widgets/Announce.h"
#include "widgets/DesktopHints.h"
#include "widgets/ErrorGuard.h"
#include "widgets/LabFonts.h"
#include "widgets/PageContainer.h"
#include "widgets/PaintedImageCopy.h"
#include "widgets/PaintedWidgetImage.h"
#include "widgets/QuestionGroup.h"
#include "widgets/StringGrid.h"
#include "widgets/WindowPlacement.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLocale>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>

TForm1* Form1 = nullptr;

int CorrectCount = 0;
QChar DecimalSeparator = QLatin1Char(',');

hookelab::ExperimentValues Experiment1Values;
hookelab::ExperimentValues Experiment2Values;
hookelab::ExperimentValues Experiment3Values;

using namespace hookelab;

namespace {

constexpr char kCoefficientHeader[] = "Коэффициент \r\nУпругости, Н/м";
constexpr char kErrorHeader[] = "Погрешность \r\nИзмерений";

// The separator between a number's whole and fractional parts in the user's locale.
QChar localeDecimalSeparator() {
    const QString point = QLocale().decimalPoint();
    return point.isEmpty() ? QLatin1Char('.') : point.front();
}

double cellValue(const QString& text) {
    return textToDouble(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                            static_cast<std::size_t>(text.size())),
                        DecimalSeparator.unicode());
}

} // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent, layout::kFrameFlags) {
    setAccessibleRole(staticMetaObject, QAccessible::Window);
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Лабораторная работа"));
    setFixedSize(layout::kClientWidth, layout::kClientHeight);
    setFont(windowDefaultFont());
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    // The page container covers all but the leftmost column, and paints itself: the window
    // fills only what is left, once (Qt would fill a window twice, with two colour roles).
    // Below a device pixel ratio of 1, where the widgets are drawn through a scaling painter,
    // the container is not opaque and the window is filled as it comes.
    setAttribute(Qt::WA_OpaquePaintEvent, devicePixelRatioF() >= 1);
    // Visual styles are always on here; the object only keeps the window's set of parts whole.
    (new QObject(this))->setObjectName(QStringLiteral("XPManifest1"));

    PageControl1 = buildControls(this);
    applyTabOrders(this, PageControl1);
    findControls();
    connectHandlers();
    addPageShortcuts();
    addQuestionShortcuts();
    centreWhenFirstShown(this);
    PageControl1->setFocus(Qt::OtherFocusReason);
    DecimalSeparator = localeDecimalSeparator();
    setLabWindow(this);
    runGuarded([this] { FormCreate(this); });
    fitLabelsToTheirTexts(this);
}

template <class T> T* TForm1::control(const char* name) const {
    return findChild<T*>(QString::fromLatin1(name));
}

void TForm1::findControls() {
    QWidget** sheets[] = {&TabSheet1, &TabSheet2, &TabSheet3, &TabSheet4, &TabSheet5,
                          &TabSheet6, &TabSheet7, &TabSheet8, &TabSheet9};
    for (int i = 0; i < layout::kPageCount; ++i)
        *sheets[i] = PageControl1->page(i);
    Button6 = control<QPushButton>("Button6");
    Button2 = control<QPushButton>("Button2");
    Button1 = control<QPushButton>("Button1");
    Button7 = control<QPushButton>("Button7");
    Label5 = control<QLabel>("Label5");
    Button3 = control<QPushButton>("Button3");
    Button4 = control<QPushButton>("Button4");
    RadioGroup1 = control<QuestionGroup>("RadioGroup1");
    RadioGroup2 = control<QuestionGroup>("RadioGroup2");
    RadioGroup3 = control<QuestionGroup>("RadioGroup3");
    RadioGroup4 = control<QuestionGroup>("RadioGroup4");
    RadioGroup5 = control<QuestionGroup>("RadioGroup5");
    Button10 = control<QPushButton>("Button10");
    Button15 = control<QPushButton>("Button15");
    Button20 = control<QPushButton>("Button20");
    Button11 = control<QPushButton>("Button11");
    Button16 = control<QPushButton>("Button16");
    Button21 = control<QPushButton>("Button21");
    StringGrid1 = control<StringGrid>("StringGrid1");
    StringGrid2 = control<StringGrid>("StringGrid2");
    StringGrid3 = control<StringGrid>("StringGrid3");
    Label18 = control<QLabel>("Label18");
    Label19 = control<QLabel>("Label19");
    Label26 = control<QLabel>("Label26");
    Label27 = control<QLabel>("Label27");
    Label11 = control<QLabel>("Label11");
    Label10 = control<QLabel>("Label10");
}

void TForm1::connectClick(QPushButton* button, Handler handler) {
    connect(button, &QPushButton::clicked, this,
            [this, button, handler] { runGuarded([&] { (this->*handler)(button); }); });
}

void TForm1::connectHandlers() {
    const struct {
        const char* button;
        Handler handler;
    } bindings[] = {
        {"Button6", &TForm1::Button1Click},   {"Button2", &TForm1::Button1Click},
        {"Button1", &TForm1::Button1Click},   {"Button7", &TForm1::Button1Click},
        {"Button3", &TForm1::Button3Click},   {"Button4", &TForm1::Button4Click},
        {"Button10", &TForm1::Button10Click}, {"Button15", &TForm1::Button15Click},
        {"Button20", &TForm1::Button20Click}, {"Button11", &TForm1::Button11Click},
        {"Button16", &TForm1::Button16Click}, {"Button21", &TForm1::Button16Click},
        {"Button5", &TForm1::Button5Click},   {"Button8", &TForm1::Button8Click},
        {"Button9", &TForm1::Button9Click},   {"Button14", &TForm1::Button14Click},
        {"Button13", &TForm1::Button13Click}, {"Button12", &TForm1::Button12Click},
        {"Button17", &TForm1::Button17Click}, {"Button18", &TForm1::Button18Click},
        {"Button19", &TForm1::Button19Click},
    };
    for (const auto& binding : bindings)
        connectClick(control<QPushButton>(binding.button), binding.handler);
    for (StringGrid* grid : {StringGrid1, StringGrid2, StringGrid3}) {
        grid->setKeyPressHandler([this](QObject* sender, QChar& key) {
            runGuarded([&] { StringGrid1KeyPress(sender, key); });
        });
    }
}

void TForm1::addPageShortcuts() {
    // The container's own keyboard paths from anywhere in the window; they ignore the gates.
    const struct {
        QKeySequence keys;
        bool forward;
    } paths[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_Tab), true},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), false},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), false},
    };
    for (const auto& path : paths) {
        auto* shortcut = new QShortcut(path.keys, this);
        shortcut->setContext(Qt::WindowShortcut);
        const bool forward = path.forward;
        connect(shortcut, &QShortcut::activated, this,
                [this, forward] { runGuarded([&] { PageControl1->selectNextPage(forward); }); });
    }
}

void TForm1::addQuestionShortcuts() {
    // Beside the tab order, which passes over unanswered questions: Alt+1 … Alt+5 reach every
    // question in the order the page shows them. They belong to the test page, so they act
    // only while it is shown.
    TabSheet5->setAccessibleName(QString::fromUtf8(layout::kTestPageName));
    TabSheet5->setAccessibleDescription(QString::fromUtf8(layout::kTestPageKeys));
    const auto order = layout::questionsInPageOrder();
    for (std::size_t i = 0; i < order.size(); ++i) {
        auto* group = control<QuestionGroup>(order[i]);
        const int number = static_cast<int>(i) + 1;
        group->setAccessibleDescription(
            QString::fromUtf8(layout::kQuestionKeys).arg(number).arg(order.size()));
        auto* shortcut =
            new QShortcut(QKeySequence(Qt::ALT | Qt::Key(Qt::Key_0 + number)), TabSheet5);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, group, &QuestionGroup::focusAnswer);
    }
}

void TForm1::changeEvent(QEvent* event) {
    // The system announced new settings: the tables and the check follow its separator.
    if (event->type() == QEvent::LocaleChange)
        DecimalSeparator = localeDecimalSeparator();
    QWidget::changeEvent(event);
}

void TForm1::showEvent(QShowEvent* event) {
    // The lab's one task-bar entry reads the application title, not the caption.
    labelTaskBarEntry(this, applicationTitleText());
    QWidget::showEvent(event);
}

void TForm1::paintEvent(QPaintEvent* event) {
    if (!testAttribute(Qt::WA_OpaquePaintEvent))
        return; // Qt has filled the background
    // The column left of the pages, hundreds of rows of one pixel, needs no painter.
    const QBrush& background = palette().brush(backgroundRole());
    QPoint offset;
    QPaintDevice* device = redirected(&offset);
    const PaintedWidgetImage painted(device, offset);
    if (painted.canFillWith(background)) {
        painted.fill(event->region(), background.color().rgba());
        return;
    }
    QPainter painter(this);
    paintThrough(painter, event->region());
}

void TForm1::paintThrough(QPainter& painter, const QRegion& region) {
    if (!testAttribute(Qt::WA_OpaquePaintEvent))
        return; // the background is filled already
    // The column left of the pages is hundreds of rows of one pixel.
    fillRegion(painter, region, palette().brush(backgroundRole()));
}

void TForm1::closeEvent(QCloseEvent* event) {
    // Closing the main window ends the lab, whatever photo windows are open.
    event->accept();
    QCoreApplication::quit();
}

void TForm1::FormCreate(QObject*) {
    PageControl1->setActivePageIndex(0);
    for (QLabel* label : {Label18, Label26, Label11})
        setLabelText(label, kCoefficientHeader);
    for (QLabel* label : {Label19, Label27, Label10})
        setLabelText(label, kErrorHeader);
    // Screen readers announce each cell with its column's header.
    for (const layout::TableHeaders& headers : layout::tableHeaders()) {
        QStringList titles;
        for (const char* name : headers.labels)
            titles << control<QLabel>(name)->text().simplified();
        control<StringGrid>(headers.grid)->setColumnTitles(titles);
    }
}

void TForm1::Button1Click(QObject*) {
    PageControl1->setActivePageIndex(PageControl1->activePageIndex() + 1);
}

void TForm1::Button3Click(QObject*) {
    CorrectCount =
        correctCount({RadioGroup1->itemIndex(), RadioGroup2->itemIndex(), RadioGroup3->itemIndex(),
                      RadioGroup4->itemIndex(), RadioGroup5->itemIndex()});
    Label5->setText(QString::fromStdString(resultText(CorrectCount)));
    Label5->adjustSize();
    Button4->setEnabled(testPassed(CorrectCount));
    announceTextChange(Label5);
}

void TForm1::Button4Click(QObject*) {
    PageControl1->setActivePageIndex(5);
}

void TForm1::Button11Click(QObject*) {
    PageControl1->setActivePageIndex(PageControl1->activePageIndex() + 1);
}

void TForm1::Button16Click(QObject*) {
    PageControl1->setActivePageIndex(PageControl1->activePageIndex() + 1);
}

void TForm1::Button5Click(QObject*) {
    Form2->showPhoto();
}
void TForm1::Button8Click(QObject*) {
    Form3->showPhoto();
}
void TForm1::Button9Click(QObject*) {
    Form4->showPhoto();
}
void TForm1::Button14Click(QObject*) {
    Form5->showPhoto();
}
void TForm1::Button13Click(QObject*) {
    Form6->showPhoto();
}
void TForm1::Button12Click(QObject*) {
    Form7->showPhoto();
}
void TForm1::Button17Click(QObject*) {
    Form8->showPhoto();
}
void TForm1::Button18Click(QObject*) {
    Form9->showPhoto();
}
void TForm1::Button19Click(QObject*) {
    Form10->showPhoto();
}

void TForm1::StringGrid1KeyPress(QObject*, QChar& Key) {
    // Digits, the separator and Backspace; everything else is dropped without a sound.
    const bool allowed = Key == QChar(8) || (Key >= QLatin1Char('0') && Key <= QLatin1Char('9')) ||
                         Key == DecimalSeparator;
    if (!allowed)
        Key = QChar(0);
}

void TForm1::checkResults(StringGrid* grid, hookelab::ExperimentValues& values,
                          hookelab::Experiment experiment, QPushButton* continueButton) {
    const QString coefficient1 = grid->cellText(6, 0);
    const QString coefficient2 = grid->cellText(6, 1);
    const QString error1 = grid->cellText(7, 0);
    const QString error2 = grid->cellText(7, 1);
    if (!coefficient1.isEmpty() && !coefficient2.isEmpty() && !error1.isEmpty() &&
        !error2.isEmpty()) {
        // Each value is kept as soon as it is converted; a failure stops the press there.
        values.Coefficient1 = cellValue(coefficient1);
        values.Coefficient2 = cellValue(coefficient2);
        values.Error1 = cellValue(error1);
        values.Error2 = cellValue(error2);
    }
    const bool passed = resultsInRange(experiment, values);
    continueButton->setText(QString::fromUtf8(passed ? layout::kGatePassed : layout::kGateFailed));
    continueButton->setEnabled(passed);
    announceTextChange(continueButton);
}

void TForm1::Button10Click(QObject*) {
    checkResults(StringGrid1, Experiment1Values, Experiment::One, Button11);
}

void TForm1::Button15Click(QObject*) {
    checkResults(StringGrid2, Experiment2Values, Experiment::Two, Button16);
}

void TForm1::Button20Click(QObject*) {
    checkResults(StringGrid3, Experiment3Values, Experiment::Three, Button21);
}
