/*
 * Checks that wholePagesWithin narrows a byte range to the memory pages lying wholly inside it,
 * with the start rounded up and the end rounded down to a page boundary. The data rows give an
 * address, a size and the expected bounds, where end is the first address past the last page. The
 * test passes them on with a page size of 4096.
 */
#include "core/PageSpan.h"

#include <QTest>

#include <cstdint>

using namespace hookelab;

class TestPageSpan : public QObject {
    Q_OBJECT
private slots:
    void wholePagesOnly_data();
    void wholePagesOnly();
};

void TestPageSpan::wholePagesOnly_data() {
    QTest::addColumn<quint64>("address");
    QTest::addColumn<quint64>("size");
    QTest::addColumn<quint64>("begin");
    QTest::addColumn<quint64>("end");
    // Pages of 4096 bytes; begin == end == 0 where no page lies wholly inside.
    QTest::newRow("exactly one page")
        << quint64(0x1000) << quint64(0x1000) << quint64(0x1000) << quint64(0x2000);
    QTest::newRow("starts inside a page: that page is left out")
        << quint64(0x1001) << quint64(0x2000) << quint64(0x2000) << quint64(0x3000);
    QTest::newRow("ends inside a page: that page is left out")
        << quint64(0x1000) << quint64(0x1fff) << quint64(0x1000) << quint64(0x2000);
    // The range ends at 0x4800, so 0x1800 goes up to 0x2000 and 0x4800 down to 0x4000: two pages.
    QTest::newRow("both ends inside pages")
        << quint64(0x1800) << quint64(0x3000) << quint64(0x2000) << quint64(0x4000);
    // Both ends round to 0x2000; the meeting point is expected as 0 and 0, not as an empty span
    // there.
    QTest::newRow("a page's length, not on a boundary")
        << quint64(0x1001) << quint64(0x1000) << quint64(0) << quint64(0);
    QTest::newRow("a byte beyond each end of one page")
        << quint64(0x1fff) << quint64(0x1002) << quint64(0x2000) << quint64(0x3000);
    // Here rounding crosses over: 0x1100 goes up to 0x2000, 0x1200 down to 0x1000.
    QTest::newRow("inside one page")
        << quint64(0x1100) << quint64(0x100) << quint64(0) << quint64(0);
    QTest::newRow("across one boundary, no whole page")
        << quint64(0x1800) << quint64(0x1000) << quint64(0) << quint64(0);
    QTest::newRow("empty") << quint64(0x1000) << quint64(0) << quint64(0) << quint64(0);
    // Address plus size wraps round to 0x2000, below the start, so a plain sum would give a false
    // end.
    QTest::newRow("would run past the address space")
        << quint64(UINTPTR_MAX - 0x1fff) << quint64(0x4000) << quint64(0) << quint64(0);
}

void TestPageSpan::wholePagesOnly() {
    QFETCH(quint64, address);
    QFETCH(quint64, size);
    QFETCH(quint64, begin);
    QFETCH(quint64, end);
    const PageSpan span = wholePagesWithin(std::uintptr_t(address), std::size_t(size), 4096);
    QCOMPARE(quint64(span.begin), begin);
    QCOMPARE(quint64(span.end), end);
}

QTEST_APPLESS_MAIN(TestPageSpan)
#include "test_page_span.moc"
