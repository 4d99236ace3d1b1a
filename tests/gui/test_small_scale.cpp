// The lab at a scale below 1, as a small screen's fitted scale makes it: every widget is drawn
// through the scaling painter, also where only a part of it is exposed, and lands on the device
// pixels its logical place maps to. Runs at QT_SCALE_FACTOR=0.89 (set in main).

#include "LabFixture.h"
#include "ScreenFit.h"
#include "widgets/LabButton.h"
#include "widgets/LabLabel.h"
#include "widgets/PageContainer.h"
#include "widgets/StringGrid.h"

#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include <cmath>

using namespace hookelab;
using namespace hookelab::testing;

namespace {

QImage screenShot() {
    return Form1->screen()->grabWindow(Form1->winId()).toImage();
}

// Where a widget's logical point lies in the window's device pixels.
QPointF devicePoint(const QWidget* widget, QPoint at) {
    return QPointF(widget->mapTo(Form1, at)) * Form1->devicePixelRatioF();
}

// Whether a grid line is drawn within a device pixel of x on row y.
bool lineNear(const QImage& shot, double x, int y, const QWidget* widget) {
    const QColor base = widget->palette().color(QPalette::Base);
    for (int dx = -1; dx <= 1; ++dx) {
        if (shot.pixelColor(int(std::lround(x)) + dx, y) != base)
            return true;
    }
    return false;
}

// The device pixels around a widget, once what was asked for has been painted.
QImage shotAround(const QWidget* widget) {
    const QRect at =
        QRectF(
            QRectF(widget->rect().translated(widget->mapTo(Form1, QPoint())).adjusted(-2, -2, 2, 2))
                    .topLeft() *
                Form1->devicePixelRatioF(),
            QSizeF(widget->size() + QSize(4, 4)) * Form1->devicePixelRatioF())
            .toAlignedRect();
    QTest::qWait(50);
    return screenShot().copy(at);
}

} // namespace

class SmallScale : public QObject {
    Q_OBJECT
private slots:
    void init() { startLab(); }
    void cleanup() { stopLab(); }

    // The table sticks out of its page on the left, so only the part of it right of the page's
    // edge is ever exposed; its cells still land under their columns, and the open editor's
    // selected text sits where the cell's text is drawn, with the grid lines around it intact
    // (no background filled at the editor's logical place taken as device pixels).
    void tableAndEditorLandOnTheirCells() {
        QVERIFY(Form1->devicePixelRatioF() < 1);
        Form1->PageControl1->setActivePageIndex(5);
        auto* table = find<StringGrid>("StringGrid1");
        table->setFocus();
        table->setCellText(6, 0, QStringLiteral("40,8"));
        table->setCurrentCell(6, 0);
        QTest::keyClick(table, Qt::Key_F2);
        QVERIFY(table->editor());
        QCOMPARE(table->editor()->selectedText(), QStringLiteral("40,8"));
        QTest::qWait(50);
        const QImage shot = screenShot();
        QWidget* viewport = table->viewport();
        for (int row = 0; row < table->rowCount(); ++row) {
            const int y = int(devicePoint(viewport, {0, table->rowViewportPosition(row) +
                                                            table->cellHeight(row) - 4})
                                  .y());
            for (int col = 1; col < table->colCount(); ++col) {
                const double x =
                    devicePoint(viewport, {table->columnViewportPosition(col) - 1, 0}).x();
                QVERIFY2(lineNear(shot, x, y, viewport),
                         qPrintable(QStringLiteral("row %1, column %2").arg(row).arg(col)));
            }
        }
        const QRect cell = table->visualRect(table->model()->index(0, 6));
        const QColor highlight = table->palette().color(QPalette::Highlight);
        const int textY = int(devicePoint(viewport, {0, cell.top() + 12}).y());
        int x = int(std::floor(devicePoint(viewport, cell.topLeft()).x()));
        while (x < shot.width() && shot.pixelColor(x, textY) != highlight)
            ++x;
        QVERIFY(std::abs(x - devicePoint(viewport, {cell.left() + 2, 0}).x()) <= 1.5);
    }

    // A label keeps its scaled-down text between repaints: a new text or a disabled look shows
    // at once, and the old one comes back pixel for pixel.
    void labelShowsEachChange() {
        auto* label = find<QLabel>("Label30");
        const QString text = label->text();
        const auto shot = [&] { return shotAround(label); };
        const QImage before = shot();
        label->setText(QStringLiteral("Другая строка"));
        const QImage changed = shot();
        QVERIFY(changed != before);
        label->setEnabled(false);
        const QImage disabled = shot();
        QVERIFY(disabled != changed);
        label->setEnabled(true);
        QCOMPARE(shot(), changed);
        label->setText(text);
        QCOMPARE(shot(), before);
    }

    // A page not on view keeps none of its labels' and buttons' scaled-down looks; shown again,
    // it draws them pixel for pixel as before.
    void hiddenPageKeepsNoLooks() {
        Form1->PageControl1->setActivePageIndex(5);
        QWidget* experiment = Form1->PageControl1->page(5);
        const QList<LabLabel*> labels = experiment->findChildren<LabLabel*>();
        const QList<LabButton*> buttons = experiment->findChildren<LabButton*>();
        QVERIFY(!labels.isEmpty());
        QVERIFY(!buttons.isEmpty());
        QTest::qWait(50);
        const QImage before = screenShot();
        for (const LabLabel* label : labels)
            QVERIFY2(label->keptBytes() > 0, qPrintable(label->objectName()));
        // A button keeps a look only where the lab draws below 1 itself; a Qt whose painter
        // draws there has the button draw as any other.
        const bool buttonsKeepLooks = !paintsBelowRatioOne();
        for (const LabButton* button : buttons)
            QVERIFY2((button->keptBytes() > 0) == buttonsKeepLooks,
                     qPrintable(button->objectName()));
        Form1->PageControl1->setActivePageIndex(6);
        QTest::qWait(50);
        for (const LabLabel* label : labels)
            QVERIFY2(label->keptBytes() == 0, qPrintable(label->objectName()));
        for (const LabButton* button : buttons)
            QVERIFY2(button->keptBytes() == 0, qPrintable(button->objectName()));
        Form1->PageControl1->setActivePageIndex(5);
        QTest::qWait(50);
        QCOMPARE(screenShot(), before);
    }

    // The title page's large texts, which Qt draws from their outlines, keep only their
    // coverage while another page is on view (a byte a pixel of the full-size rendering), and
    // the page comes back pixel for pixel.
    void hiddenTitlePageKeepsItsTextsAsCoverage() {
        QTest::qWait(50);
        const QImage before = screenShot();
        QWidget* title = Form1->PageControl1->page(0);
        QList<LabLabel*> large;
        for (LabLabel* label : title->findChildren<LabLabel*>())
            if (QFontInfo(label->font()).pixelSize() >= 64)
                large << label;
        QVERIFY(!large.isEmpty());
        Form1->PageControl1->setActivePageIndex(1);
        QTest::qWait(50);
        for (const LabLabel* label : large)
            QVERIFY2(label->keptBytes() <= qsizetype(label->width()) * label->height(),
                     qPrintable(QStringLiteral("%1 keeps %2 bytes")
                                    .arg(label->objectName())
                                    .arg(label->keptBytes())));
        Form1->PageControl1->setActivePageIndex(0);
        QTest::qWait(50);
        QCOMPARE(screenShot(), before);
    }

    // A button keeps its scaled-down look between repaints too: each change of its text, its
    // enabled state or its pressed look shows at once, and the old look comes back
    // pixel for pixel.
    void buttonShowsEachChange() {
        auto* button = find<QPushButton>("Button6");
        const QString text = button->text();
        const auto shot = [&] { return shotAround(button); };
        const QImage before = shot();
        button->setText(QStringLiteral("Назад"));
        const QImage changed = shot();
        QVERIFY(changed != before);
        button->setEnabled(false);
        QVERIFY(shot() != changed);
        button->setEnabled(true);
        QCOMPARE(shot(), changed);
        button->setText(text);
        QCOMPARE(shot(), before);
        button->setDown(true);
        QVERIFY(shot() != before);
        button->setDown(false);
        QCOMPARE(shot(), before);
    }
};

int main(int argc, char** argv) {
    qputenv("QT_SCALE_FACTOR", "0.89");
    QApplication app(argc, argv);
    SmallScale test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_small_scale.moc"
