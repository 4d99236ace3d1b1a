// Rendered text kept as coverage bytes: taken only where the pixels come back exactly.

#include "core/TextCoverage.h"

#include <QTest>

#include <vector>

using namespace hookelab;

using Pixels = std::vector<std::uint32_t>;
// Each row pairs a pixel list with whether splitTextCoverage should accept it. A refused list ends
// the test there. An accepted one must hold one coverage entry per pixel, and fillTextCoverage
// must then rebuild the list exactly.
Q_DECLARE_METATYPE(Pixels)

class TestTextCoverage : public QObject {
    Q_OBJECT
private slots:
    void split_data();
    void split();
};

void TestTextCoverage::split_data() {
    QTest::addColumn<Pixels>("pixels");
    QTest::addColumn<bool>("taken");
    const std::uint32_t red = 0xffc01020u;
    QTest::newRow("nothing") << Pixels{} << false;
    QTest::newRow("all transparent") << Pixels{0, 0, 0} << false;
    QTest::newRow("one colour, every coverage")
        << Pixels{0, coveredPixel(red, 1), coveredPixel(red, 128), coveredPixel(red, 254), red}
        << true;
    QTest::newRow("black") << Pixels{0xff000000u, 0x80000000u, 0x01000000u} << true;
    // Coverage 200 at most: with no pixel of full coverage in the list, the split has to refuse
    // it.
    QTest::newRow("no pixel fully covered") << Pixels{coveredPixel(red, 200), 0} << false;
    QTest::newRow("two colours") << Pixels{red, coveredPixel(0xff2010c0u, 100)} << false;
    QTest::newRow("two colours, both opaque") << Pixels{red, 0xff000000u} << false;
    // One added to the lowest byte gives a value that differs from red at coverage 100.
    QTest::newRow("a blend of two coverages")
        << Pixels{red, coveredPixel(red, 100) + 0x01u} << false;
}

void TestTextCoverage::split() {
    QFETCH(Pixels, pixels);
    QFETCH(bool, taken);
    const std::optional<TextCoverage> text = splitTextCoverage(pixels.data(), pixels.size());
    QCOMPARE(text.has_value(), taken);
    if (!text)
        return;
    QCOMPARE(text->coverage.size(), pixels.size());
    // Prefilled with a value no accepted row contains, so a pixel left unwritten fails the
    // comparison.
    Pixels again(pixels.size(), 0x12345678u);
    fillTextCoverage(*text, again.data());
    QCOMPARE(again, pixels);
}

QTEST_MAIN(TestTextCoverage)
#include "test_text_coverage.moc"
