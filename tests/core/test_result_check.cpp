// The accepted ranges of the three experiments, bounds included.

#include "core/ResultCheck.h"

#include <QTest>

#include <mpfr.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

using namespace hookelab;

// The experiment is a column of the ranges table, so QTest needs it as a metatype.
Q_DECLARE_METATYPE(hookelab::Experiment)

// Worked by hand: 32.67 × 2^58 = 0x82ae147ae147ae14.7…, 39.93 × 2^58 = 0x9fb851eb851eb851.e…
static_assert(extendedBound("32.67") == ExtendedBound{0x82ae147ae147ae14ULL, 6});
// A bound stands for significand × 2^(exponent - 64), here × 2^-58. The cut-off part .e… is over
// one half, so the last digit goes up from 1 to 2, whereas .7… for 32.67 is under one half and is
// dropped.
static_assert(extendedBound("39.93") == ExtendedBound{0x9fb851eb851eb852ULL, 6});

namespace {

// A passing set of values for each experiment, varied one field at a time below.
ExperimentValues passing(Experiment e) {
    return {40.0, e == Experiment::One ? 36.3 : 40.0, 1.0, 1.0};
}

} // namespace

// The range checks are tested from two sides. The ranges slots drive resultsInRange with values at
// and right beside each limit, and the other slots check the conversion of decimal bounds and
// their comparison with doubles, on which the edge cases for 32.67 and 39.93 depend.
class ResultCheck : public QObject {
    Q_OBJECT
private slots:
    void ranges_data() {
        QTest::addColumn<Experiment>("experiment");
        QTest::addColumn<int>("field"); // 0 Coefficient1, 1 Coefficient2, 2 Error1, 3 Error2
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("accepted");
        // nextafter gives the neighbouring double, so the rows below show on which side of a limit
        // acceptance changes, with no gap between the tested values.
        const double below36 = std::nextafter(36.0, 0.0);
        const double above36 = std::nextafter(36.0, 100.0);
        const double below44 = std::nextafter(44.0, 0.0);
        for (Experiment e : {Experiment::One, Experiment::Two, Experiment::Three}) {
            const QByteArray n = QByteArray::number(static_cast<int>(e));
            QTest::newRow("exp " + n + " passing") << e << 0 << 40.0 << true;
            // The first coefficient has open limits at both ends: 36 and 44 fail, and their inner
            // neighbours pass.
            QTest::newRow("exp " + n + " row 1 at 36") << e << 0 << 36.0 << false;
            QTest::newRow("exp " + n + " row 1 just above 36") << e << 0 << above36 << true;
            QTest::newRow("exp " + n + " row 1 just below 36") << e << 0 << below36 << false;
            QTest::newRow("exp " + n + " row 1 at 44") << e << 0 << 44.0 << false;
            QTest::newRow("exp " + n + " row 1 just below 44") << e << 0 << below44 << true;
            QTest::newRow("exp " + n + " row 1 zero") << e << 0 << 0.0 << false;
            QTest::newRow("exp " + n + " row 1 negative") << e << 0 << -40.0 << false;
            QTest::newRow("exp " + n + " error 1 at 11") << e << 2 << 11.0 << false;
            QTest::newRow("exp " + n + " error 2 at 11") << e << 3 << 11.0 << false;
            QTest::newRow("exp " + n + " error just below 11")
                << e << 3 << std::nextafter(11.0, 0.0) << true;
            QTest::newRow("exp " + n + " error zero") << e << 2 << 0.0 << true;
            // Errors have only an upper limit, so even a huge negative value is accepted.
            QTest::newRow("exp " + n + " error negative") << e << 3 << -1e300 << true;
            // NaN compares false with any number, so a check that only rejected errors at or above
            // 11 would let it through.
            QTest::newRow("exp " + n + " error NaN")
                << e << 2 << std::numeric_limits<double>::quiet_NaN() << false;
        }
        // The second row: its own range in experiment I, the common one in II and III.
        QTest::newRow("exp 1 row 2 at 36") << Experiment::One << 1 << 36.0 << true;
        QTest::newRow("exp 1 row 2 at 44") << Experiment::One << 1 << 44.0 << false;
        // 40 passes as a second coefficient in experiments II and III but must fail here, which
        // shows that the row's own range is applied.
        QTest::newRow("exp 1 row 2 at 40") << Experiment::One << 1 << 40.0 << false;
        QTest::newRow("exp 1 row 2 at 33") << Experiment::One << 1 << 33.0 << true;
        // The nearest double to 32.67 lies slightly above the 64-bit bound and passes. The next
        // double down lies below the bound and fails.
        QTest::newRow("exp 1 row 2 at the double of 32.67")
            << Experiment::One << 1 << 32.67 << true;
        QTest::newRow("exp 1 row 2 below the double of 32.67")
            << Experiment::One << 1 << std::nextafter(32.67, 0.0) << false;
        // Here the nearest double lies slightly below the bound, so it is inside, and the next one
        // up is outside.
        QTest::newRow("exp 1 row 2 at the double of 39.93")
            << Experiment::One << 1 << 39.93 << true;
        QTest::newRow("exp 1 row 2 above the double of 39.93")
            << Experiment::One << 1 << std::nextafter(39.93, 100.0) << false;
        QTest::newRow("exp 1 row 2 infinite")
            << Experiment::One << 1 << std::numeric_limits<double>::infinity() << false;
        for (Experiment e : {Experiment::Two, Experiment::Three}) {
            const QByteArray n = QByteArray::number(static_cast<int>(e));
            QTest::newRow("exp " + n + " row 2 at 36") << e << 1 << 36.0 << false;
            QTest::newRow("exp " + n + " row 2 at 44") << e << 1 << 44.0 << false;
            QTest::newRow("exp " + n + " row 2 at 40") << e << 1 << 40.0 << true;
            QTest::newRow("exp " + n + " row 2 at 33") << e << 1 << 33.0 << false;
        }
    }
    void ranges() {
        QFETCH(Experiment, experiment);
        QFETCH(int, field);
        QFETCH(double, value);
        QFETCH(bool, accepted);
        ExperimentValues values = passing(experiment);
        // The order must follow the numbers of the field column, as the index picks the one value
        // to replace while the other three stay at passing values.
        double* fields[] = {&values.Coefficient1, &values.Coefficient2, &values.Error1,
                            &values.Error2};
        *fields[field] = value;
        QCOMPARE(resultsInRange(experiment, values), accepted);
    }

    // Every bound of the table against MPFR's nearest value with a 64-bit significand.
    void tableBoundsAreTheNearestExtendedValues() {
        mpfr_t b;
        // 64 bits match the significand of ExtendedBound, so MPFR's rounding to nearest can be
        // compared bit for bit.
        mpfr_init2(b, 64);
        for (const ExperimentRanges& r : kRanges) {
            for (const RangeText& range : {r.coefficient1, r.coefficient2, r.error1, r.error2}) {
                for (std::string_view text : {range.low, range.high}) {
                    // An empty text holds no number, and mpfr_set_str would report it as an error.
                    if (text.empty())
                        continue;
                    // The text is a string_view, which needn't end in a null character, so it is
                    // copied into a string for the C function. A result of 0 means the whole text
                    // was read as a decimal number.
                    QCOMPARE(mpfr_set_str(b, std::string(text).c_str(), 10, MPFR_RNDN), 0);
                    mpz_t m;
                    mpz_init(m);
                    // This splits b exactly into an integer m and a power of two, b = m × 2^e.
                    const long e = mpfr_get_z_2exp(m, b);
                    std::uint64_t significand = 0;
                    // m fits in one 8-byte word, written in the machine's own byte order with no
                    // bits skipped.
                    mpz_export(&significand, nullptr, 1, sizeof significand, 0, 0, m);
                    // ExtendedBound counts its exponent from above the top bit, MPFR from below
                    // the lowest, hence the 64. For 32.67, e is -58 and the exponent is 6.
                    const ExtendedBound expected{significand, int(e + 64)};
                    mpz_clear(m);
                    const ExtendedBound got = extendedBound(text);
                    QVERIFY2(got == expected, std::string(text).c_str());
                }
            }
        }
        mpfr_clear(b);
        // 0.1 is 0.8 × 2^-3, and its repeating c digits round up to a final d. Likewise 1 is 0.5 ×
        // 2^1, so only the top bit is set.
        QCOMPARE(extendedBound("0.1"), (ExtendedBound{0xcccccccccccccccdULL, -3}));
        QCOMPARE(extendedBound("1"), (ExtendedBound{0x8000000000000000ULL, 1}));
    }

    void zerosFailEverywhere() {
        // An error of 0 is acceptable by itself, so it is the coefficients that must make these
        // values fail.
        for (Experiment e : {Experiment::One, Experiment::Two, Experiment::Three})
            QVERIFY(!resultsInRange(e, ExperimentValues{}));
    }

    void extendedBoundsCompareExactly() {
        // The doubles nearest to 32.67 and 39.93 lie just above and just below the bounds.
        QCOMPARE(compareWithBound(32.67, kBound32_67), 1);
        QCOMPARE(compareWithBound(std::nextafter(32.67, 0.0), kBound32_67), -1);
        QCOMPARE(compareWithBound(39.93, kBound39_93), -1);
        QCOMPARE(compareWithBound(std::nextafter(39.93, 100.0), kBound39_93), 1);
        // 32 has the same exponent as the bound, so the significands decide: 0x80… is less than
        // 0x82….
        QCOMPARE(compareWithBound(32.0, kBound32_67), -1);
        // 64 has the significand 0x80… too, smaller than the bound's, but a higher exponent.
        // Comparing significands before exponents would give the wrong sign.
        QCOMPARE(compareWithBound(64.0, kBound32_67), 1);
        // 1e-310 is a subnormal double with no implicit leading bit, so it tests that unpacking a
        // double handles that form too.
        QCOMPARE(compareWithBound(1e-310, kBound32_67), -1);
        // A bound exactly representable as a double compares equal to it.
        QCOMPARE(compareWithBound(36.0, ExtendedBound{0x9000000000000000ULL, 6}), 0);
    }
};

QTEST_APPLESS_MAIN(ResultCheck)
#include "test_result_check.moc"
