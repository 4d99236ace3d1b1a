// The lab's labels keep their rendered text; whatever changes how they look renders it again.

#include "widgets/LabFonts.h"
#include "widgets/LabLabel.h"

#include <QStackedWidget>
#include <QTest>

using namespace hookelab;

namespace {

// Both sides of each comparison go through the same pixel format, since QImage's equality also
// depends on the format.
QImage shown(QWidget& w) {
    return w.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// The reference picture: a new label is given its final font, text and state before it is first
// shown, so it has no older rendering to reuse. The label is declared after its parent and so is
// destroyed first, which keeps the parent from deleting it.
QImage freshLabel(const QString& text, const QFont& font, bool enabled = true) {
    QWidget parent;
    LabLabel label(&parent);
    label.setFont(font);
    label.setText(text);
    label.setEnabled(enabled);
    label.adjustSize();
    parent.resize(label.size());
    parent.show();
    return shown(parent);
}

} // namespace

class LabLabelTest : public QObject {
    Q_OBJECT
private slots:
    // Changes one label's text, font and enabled state in turn while it is on view. After each
    // change it must match a fresh label pixel for pixel, so a rendering left over from the step
    // before fails.
    void drawsWhatItHoldsNow() {
        QWidget parent;
        LabLabel label(&parent);
        const QFont big = labFont(LabFamily::TimesNewRoman, 67);
        label.setFont(big);
        label.setText(QStringLiteral("Правильно - 3"));
        label.adjustSize();
        parent.resize(label.size());
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        const QImage three = shown(parent);
        QCOMPARE(three, freshLabel(QStringLiteral("Правильно - 3"), big));

        label.setText(QStringLiteral("Правильно - 5"));
        label.adjustSize(); // as the handlers do
        parent.resize(label.size());
        QCOMPARE(shown(parent), freshLabel(QStringLiteral("Правильно - 5"), big));
        // Guards the comparisons themselves: if both pictures were blank they would match their
        // references, but they could not differ from each other.
        QVERIFY(shown(parent) != three);

        const QFont small = labFont(LabFamily::Arial, 20);
        label.setFont(small);
        label.adjustSize();
        parent.resize(label.size());
        QCOMPARE(shown(parent), freshLabel(QStringLiteral("Правильно - 5"), small));

        label.setEnabled(false);
        QCOMPARE(shown(parent), freshLabel(QStringLiteral("Правильно - 5"), small, false));
    }

    // A label on a page not on view keeps no rendered text, unless rendering it again would be
    // slow (a text too large for Qt's glyph cache): then only its coverage, a byte a pixel. It
    // draws the same when its page is shown again.
    void hiddenPageKeepsNoText_data() {
        // The expectation goes by device pixels. At a ratio of 1 the coverage is dropped for 20
        // and 53 px and kept for 67 px; at 2 the 20 px text, now 40, is still dropped, while the
        // 53 px text, now 106, is kept.
        QTest::addColumn<QFont>("font");
        QTest::addColumn<bool>("coverageKeptAt1");
        QTest::addColumn<bool>("coverageKeptAt2");
        QTest::newRow("20 px") << labFont(LabFamily::Arial, 20) << false << false;
        QTest::newRow("53 px") << labFont(LabFamily::TimesNewRoman, 53) << false << true;
        QTest::newRow("67 px") << labFont(LabFamily::TimesNewRoman, 67) << true << true;
    }

    void hiddenPageKeepsNoText() {
        QFETCH(QFont, font);
        QFETCH(bool, coverageKeptAt1);
        QFETCH(bool, coverageKeptAt2);
        const bool coverageKept = qApp->devicePixelRatio() > 1 ? coverageKeptAt2 : coverageKeptAt1;
        QStackedWidget pages;
        auto* page = new QWidget;
        auto* label = new LabLabel(page);
        label->setFont(font);
        label->setText(QStringLiteral("Закон Гука"));
        label->adjustSize();
        pages.addWidget(page);
        pages.addWidget(new QWidget);
        pages.resize(label->size());
        pages.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pages));
        const QImage before = shown(pages);
        // Read after the first drawing, because the full rendering is the measure for both checks
        // below.
        const qsizetype bytes = label->keptBytes();
        QVERIFY(bytes > 0);

        pages.setCurrentIndex(1);
        // The full rendering takes four bytes a pixel and the coverage one, hence a quarter;
        // otherwise nothing at all may remain.
        QCOMPARE(label->keptBytes(), coverageKept ? bytes / 4 : 0);
        pages.setCurrentIndex(0);
        QCOMPARE(shown(pages), before);
        QCOMPARE(label->keptBytes(), bytes);
    }

    void keepsTheTextExactly() {
        LabLabel label;
        // The run of four spaces is the point: rendered as rich text it would shrink to one.
        label.setText(QStringLiteral("Тема:    Закон Гука."));
        QCOMPARE(label.text(), QStringLiteral("Тема:    Закон Гука."));
        QCOMPARE(label.textFormat(), Qt::PlainText);
        QVERIFY(!label.autoFillBackground());
    }
};

QTEST_MAIN(LabLabelTest)
#include "test_lab_label.moc"
