#pragma once
// Hookelab: a laboratory work on Hooke's law (measuring the elasticity coefficient of a spring).
//
// TForm1 is the main window. It holds the nine pages in a fixed order, one at a time: the title
// page, the aim and equipment, two pages of theory, a five-question test, three virtual
// experiments and the conclusions. The controls are declared as data in Unit1Layout and built
// by the form loader (FormLoader); TForm1 holds its members, binds its handlers to the
// controls and holds the handlers. All of the program's behaviour lives in those handlers, run
// one at a time on the event loop, each under the error guard. The photo windows TForm2 …
// TForm10 (Unit2 … Unit10) only show their pictures. The pure rules (number conversion, ranges,
// the test and its score, layout formulas, the title and message texts) live in the Qt-free
// core library.

#include "core/ResultCheck.h"
#include "widgets/SmallScalePainting.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace hookelab {
class PageContainer;
class QuestionGroup;
class StringGrid;
} // namespace hookelab

class TForm1 : public QWidget, public hookelab::PaintsThroughPainter {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);

    // The window's controls, named as everywhere in the lab (also their objectNames).
    hookelab::PageContainer* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* TabSheet2 = nullptr;
    QWidget* TabSheet3 = nullptr;
    QWidget* TabSheet4 = nullptr;
    QWidget* TabSheet5 = nullptr;
    QWidget* TabSheet6 = nullptr;
    QWidget* TabSheet7 = nullptr;
    QWidget* TabSheet8 = nullptr;
    QWidget* TabSheet9 = nullptr;

    QPushButton* Button6 = nullptr; // "Далее" on each of the first four pages
    QPushButton* Button2 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button7 = nullptr;

    hookelab::QuestionGroup* RadioGroup1 = nullptr; // the test's five questions
    hookelab::QuestionGroup* RadioGroup2 = nullptr;
    hookelab::QuestionGroup* RadioGroup3 = nullptr;
    hookelab::QuestionGroup* RadioGroup4 = nullptr;
    hookelab::QuestionGroup* RadioGroup5 = nullptr;
    QLabel* Label5 = nullptr;       // the test's result
    QPushButton* Button3 = nullptr; // "Проверить" of the test
    QPushButton* Button4 = nullptr; // "Продолжить" of the test

    QPushButton* Button10 = nullptr; // "Проверить" of experiments I, II, III
    QPushButton* Button15 = nullptr;
    QPushButton* Button20 = nullptr;
    QPushButton* Button11 = nullptr; // continue buttons of experiments I, II, III
    QPushButton* Button16 = nullptr;
    QPushButton* Button21 = nullptr;

    hookelab::StringGrid* StringGrid1 = nullptr; // measurement tables of experiments I, II, III
    hookelab::StringGrid* StringGrid2 = nullptr;
    hookelab::StringGrid* StringGrid3 = nullptr;

    QLabel* Label18 = nullptr; // two-line column headers, set by FormCreate
    QLabel* Label19 = nullptr;
    QLabel* Label26 = nullptr;
    QLabel* Label27 = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* Label10 = nullptr;

    // Handlers. Each takes the control that raised it and ignores it.
    void FormCreate(QObject* Sender);
    void Button1Click(QObject* Sender);
    void Button3Click(QObject* Sender);
    void Button4Click(QObject* Sender);
    void Button11Click(QObject* Sender);
    void Button16Click(QObject* Sender);
    void Button10Click(QObject* Sender);
    void Button15Click(QObject* Sender);
    void Button20Click(QObject* Sender);
    // Typed-character handler of the three tables; may set Key to 0 to drop it.
    void StringGrid1KeyPress(QObject* Sender, QChar& Key);
    void Button5Click(QObject* Sender);
    void Button8Click(QObject* Sender);
    void Button9Click(QObject* Sender);
    void Button14Click(QObject* Sender);
    void Button13Click(QObject* Sender);
    void Button12Click(QObject* Sender);
    void Button17Click(QObject* Sender);
    void Button18Click(QObject* Sender);
    void Button19Click(QObject* Sender);

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void paintThrough(QPainter& painter, const QRegion& region) override;

private:
    using Handler = void (TForm1::*)(QObject*);
    // The loaded controls into the members, by name.
    void findControls();
    void connectHandlers();
    void addPageShortcuts();
    void addQuestionShortcuts();
    void connectClick(QPushButton* button, Handler handler);
    template <class T> T* control(const char* name) const;
    // The check behind each experiment's "Проверить".
    void checkResults(hookelab::StringGrid* grid, hookelab::ExperimentValues& values,
                      hookelab::Experiment experiment, QPushButton* continueButton);
};

// The program-wide reference to the main window, valid from its creation to the program's end.
extern TForm1* Form1;

// The number of right answers found by the last press of the test's "Проверить".
extern int CorrectCount;

// The user's decimal separator, read at start and whenever the system's settings change.
extern QChar DecimalSeparator;

// Program-wide results of the experiments' checks.
extern hookelab::ExperimentValues Experiment1Values;
extern hookelab::ExperimentValues Experiment2Values;
extern hookelab::ExperimentValues Experiment3Values;
