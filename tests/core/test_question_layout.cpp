/*
 * Checks how answerRows divides a group box into equal rows for the answers, given the box size,
 * the line height of the font and the number of answers. Each data row holds the expected row
 * width, row height and list of tops, and one test function compares them with the rectangles
 * returned. The expected numbers agree with a caption of lineHeight + 1 pixels and 4 pixels kept
 * free at the bottom, with half of the remainder, rounded down, placed above the first row.
 */
#include "core/QuestionLayout.h"

#include <QList>
#include <QTest>

using hookelab::answerRows;

class TestQuestionLayout : public QObject {
    Q_OBJECT
private slots:
    void rows_data();
    void rows();
};

void TestQuestionLayout::rows_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("lineHeight");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("rowWidth");
    QTest::addColumn<int>("rowHeight");
    QTest::addColumn<QList<int>>("tops");

    // The test page's groups in the window font.
    QTest::newRow("five answers") << 497 << 150 << 13 << 5 << 487 << 26
                                  << QList<int>{15, 41, 67, 93, 119};
    // 150 - 14 - 4 leaves 132 pixels, which three rows of 44 use up exactly, so the first row
    // starts right under the caption.
    QTest::newRow("three answers") << 865 << 150 << 13 << 3 << 855 << 44 << QList<int>{14, 58, 102};
    // 133 px for five rows: 26 each, the 3 left over split 1 above and 2 below.
    QTest::newRow("remainder split")
        << 497 << 150 << 12 << 5 << 487 << 26 << QList<int>{14, 40, 66, 92, 118};
    QTest::newRow("one answer") << 100 << 50 << 13 << 1 << 90 << 32 << QList<int>{14};
    QTest::newRow("no answers") << 497 << 150 << 13 << 0 << 0 << 0 << QList<int>{};
    // A negative count must give an empty list, just like zero. The two size columns aren't
    // compared in that case.
    QTest::newRow("negative count") << 497 << 150 << 13 << -2 << 0 << 0 << QList<int>{};
    // Too small for the caption: empty rows under it, never negative sizes.
    QTest::newRow("height below caption")
        << 497 << 10 << 13 << 3 << 487 << 0 << QList<int>{14, 14, 14};
    QTest::newRow("height exactly caption")
        << 497 << 18 << 13 << 2 << 487 << 0 << QList<int>{14, 14};
    // 3 pixels for 5 rows give a height of 0. The remainder of 3 still moves the tops down by 1,
    // to 15.
    QTest::newRow("more answers than pixels")
        << 497 << 21 << 13 << 5 << 487 << 0 << QList<int>{15, 15, 15, 15, 15};
    // The width would be 6 - 10, so it is held at 0, while the heights are worked out as usual.
    QTest::newRow("narrow") << 6 << 150 << 13 << 2 << 0 << 66 << QList<int>{14, 80};
}

void TestQuestionLayout::rows() {
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, lineHeight);
    QFETCH(int, count);
    QFETCH(int, rowWidth);
    QFETCH(int, rowHeight);
    QFETCH(QList<int>, tops);

    const auto rows = answerRows(width, height, lineHeight, count);
    // The sizes are compared first because the loop indexes rows by the length of tops; a mismatch
    // ends the test before a read out of range.
    QCOMPARE(rows.size(), static_cast<std::size_t>(tops.size()));
    for (qsizetype i = 0; i < tops.size(); ++i) {
        const auto& row = rows[static_cast<std::size_t>(i)];
        QCOMPARE(row.x, 8);
        QCOMPARE(row.y, tops[i]);
        QCOMPARE(row.width, rowWidth);
        QCOMPARE(row.height, rowHeight);
    }
}

QTEST_APPLESS_MAIN(TestQuestionLayout)
#include "test_question_layout.moc"
