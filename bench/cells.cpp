// A table cell holding a long paste, against one holding a character or nothing: the check that
// brings up the error box for it, from the press to the box closed, and a key typed into the
// open cell editor, from the press to the cell repainted. Cases are named
// <figure>/lab/<case> and <figure>/baseline/<case> so the script pairs them.

#include "LabApplication.h"
#include "Unit1.h"
#include "widgets/ErrorBox.h"
#include "widgets/PageContainer.h"
#include "widgets/StringGrid.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kMegabyte = 1 << 20;

// Experiment II's table with its four checked cells set, the first to `cell`.
hookelab::StringGrid* fillTable(const QString& cell) {
    Form1->PageControl1->setActivePageIndex(6);
    auto* grid = Form1->findChild<hookelab::StringGrid*>(QStringLiteral("StringGrid2"));
    grid->setCellText(6, 0, cell);
    grid->setCellText(6, 1, QStringLiteral("40"));
    grid->setCellText(7, 0, QStringLiteral("1"));
    grid->setCellText(7, 1, QStringLiteral("1"));
    return grid;
}

// Presses "Проверить" and closes the box it opens as soon as it is on the screen.
void checkAndCloseTheBox() {
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<hookelab::ErrorBox*>(w); box && box->isVisible())
                box->buttons()->button(QDialogButtonBox::Ok)->click();
        }
    });
    Form1->findChild<QPushButton*>(QStringLiteral("Button15"))->click();
}

void registerBox(const char* figure, const QString& cell) {
    benchmark::RegisterBenchmark(figure, [cell](benchmark::State& state) {
        fillTable(cell);
        for (auto _ : state)
            checkAndCloseTheBox();
    })->Unit(benchmark::kMicrosecond);
}

// A digit typed at the end of the cell's text and taken back with Backspace, each painted.
void registerKey(const char* figure, const QString& cell) {
    benchmark::RegisterBenchmark(figure, [cell](benchmark::State& state) {
        hookelab::StringGrid* grid = fillTable(QString());
        grid->setFocus();
        grid->setCurrentCell(0, 0);
        grid->setCellText(0, 0, cell);
        QTest::keyClick(grid, Qt::Key_F2);
        QTest::keyClick(grid->editor(), Qt::Key_End);
        QCoreApplication::processEvents();
        for (auto _ : state) {
            QTest::keyClick(grid->editor(), Qt::Key_1);
            grid->repaint();
            QTest::keyClick(grid->editor(), Qt::Key_Backspace);
            grid->repaint();
        }
        QTest::keyClick(grid, Qt::Key_Down);
        grid->setCellText(0, 0, QString());
    })->Unit(benchmark::kMicrosecond);
}

} // namespace

int main(int argc, char** argv) {
    hookelab::LabStartHooks hooks;
    hooks.run = [&](QApplication&) {
        QCoreApplication::processEvents();
        const QString paste = QString(kMegabyte - 1, QLatin1Char('1')) + QLatin1Char('x');
        registerBox("box/lab/1_MB_paste", paste);
        registerBox("box/baseline/1_MB_paste", QStringLiteral("x"));
        registerKey("key/lab/1_MB_cell", QString(kMegabyte, QLatin1Char('1')));
        registerKey("key/baseline/1_MB_cell", QString());
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        return 0;
    };
    return hookelab::startLab(argv, hooks);
}
