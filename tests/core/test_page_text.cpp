// The plain texts screen readers get from the page pictures' sources.

#include "PageText.h"

#include <QTest>

#include <string>

// The rows expect the text to be cut at the line that equals the cover's first line, with the line
// breaks before the cut removed. Later cover lines need not match: the first row's cover goes on
// to an item the text does not have.
class TestPageText : public QObject {
    Q_OBJECT
private slots:
    void notRepeated_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("cover");
        QTest::addColumn<QString>("kept");
        const QString page =
            "I. Цель работы\nопределить коэффициент.\n\nРекомендуемые приборы:\n1. Лента";
        QTest::newRow("cover repeats the second section")
            << page << "Рекомендуемые приборы:\n1. Лента\n2. Штатив"
            << "I. Цель работы\nопределить коэффициент.";
        QTest::newRow("cover opens with the first line") << page << "I. Цель работы"
                                                         << "";
        QTest::newRow("cover says something else") << page << "Другой текст" << page;
        // The word begins a line of the page but is not the entire line, so nothing is cut.
        QTest::newRow("only a whole line matches") << page << "Рекомендуемые" << page;
        // The page contains a blank line, which an empty first cover line must not match.
        QTest::newRow("empty cover") << page << "" << page;
        QTest::newRow("empty text") << ""
                                    << "Рекомендуемые приборы:"
                                    << "";
        // Guards the end of the text, where no line break closes the matching line.
        QTest::newRow("match on the last line without a line break") << "Цель\n\n\nИтог"
                                                                     << "Итог\nподробно"
                                                                     << "Цель";
    }
    void notRepeated() {
        QFETCH(QString, text);
        QFETCH(QString, cover);
        QFETCH(QString, kept);
        QCOMPARE(QString::fromStdString(
                     hookelab::textNotRepeatedBy(text.toStdString(), cover.toStdString())),
                 kept);
    }
};

QTEST_APPLESS_MAIN(TestPageText)
#include "test_page_text.moc"
