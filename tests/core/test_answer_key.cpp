// The intended ruler readings of the nine set-up photos must give coefficients the result
// check accepts, also when a student misreads each reading by a millimetre or takes g = 10.
// They must also be what the set-ups' springs do: experiment I's spring has an initial
// tension, the others stretch in proportion to the load, and the dynamometers share it.

#include "core/AnswerKey.h"
#include "core/ResultCheck.h"

#include <QTest>

#include <array>
#include <cmath>
#include <iterator>

using hookelab::Experiment;
using hookelab::ExperimentValues;

namespace {

// The readings of one experiment by load: 0, 100 and 200 g.
std::array<double, 3> readingsOf(int experiment) {
    std::array<double, 3> readings{-1.0, -1.0, -1.0};
    for (const hookelab::PhotoKey& row : hookelab::kAnswerKey) {
        if (row.experiment == experiment && row.massG % 100 == 0 && row.massG <= 200)
            readings[static_cast<std::size_t>(row.massG / 100)] = row.readingCm;
    }
    return readings;
}

// k = m·g/Δl with Δl in metres from readings in centimetres.
double coefficient(double massKg, double g, double unloadedCm, double loadedCm) {
    return massKg * g / ((loadedCm - unloadedCm) / 100.0);
}

} // namespace

class TestAnswerKey : public QObject {
    Q_OBJECT

private slots:
    void coversEveryPhoto();
    void readingsGiveAcceptedCoefficients_data();
    void readingsGiveAcceptedCoefficients();
    void springsFollowTheirModel_data();
    void springsFollowTheirModel();
    void dynamometersEachCarryHalf();
};

void TestAnswerKey::coversEveryPhoto() {
    const auto& rows = hookelab::kAnswerKey;
    QCOMPARE(std::size(rows), std::size_t(9));
    const std::array<int, 3> masses{0, 100, 200};
    for (int i = 0; i < 9; ++i) {
        QCOMPARE(QString::fromUtf8(rows[i].photo.data(), qsizetype(rows[i].photo.size())),
                 QStringLiteral("ris%1").arg(i + 1));
        QCOMPARE(rows[i].experiment, i / 3 + 1);
        QCOMPARE(rows[i].massG, masses[static_cast<std::size_t>(i % 3)]);
    }
}

void TestAnswerKey::readingsGiveAcceptedCoefficients_data() {
    QTest::addColumn<int>("experiment");
    QTest::addColumn<double>("g");
    for (int experiment = 1; experiment <= 3; ++experiment) {
        for (double g : {9.8, 10.0}) {
            QTest::addRow("experiment %d, g = %.1f", experiment, g) << experiment << g;
        }
    }
}

void TestAnswerKey::readingsGiveAcceptedCoefficients() {
    QFETCH(int, experiment);
    QFETCH(double, g);
    const std::array<double, 3> r = readingsOf(experiment);
    QVERIFY(r[0] >= 0.0 && r[1] > r[0] && r[2] > r[1]);

    // Every reading off by −1, 0 or +1 mm, the unloaded one shared by both rows.
    const std::array<double, 3> offsets{-0.1, 0.0, 0.1};
    for (double d0 : offsets) {
        for (double d1 : offsets) {
            for (double d2 : offsets) {
                ExperimentValues values;
                values.Coefficient1 = coefficient(0.1, g, r[0] + d0, r[1] + d1);
                values.Coefficient2 = coefficient(0.2, g, r[0] + d0, r[2] + d2);
                const QByteArray what = QStringLiteral("offsets %1/%2/%3 cm: k1 = %4, k2 = %5")
                                            .arg(d0)
                                            .arg(d1)
                                            .arg(d2)
                                            .arg(values.Coefficient1, 0, 'f', 2)
                                            .arg(values.Coefficient2, 0, 'f', 2)
                                            .toUtf8();
                QVERIFY2(hookelab::resultsInRange(static_cast<Experiment>(experiment), values),
                         what.constData());
            }
        }
    }
}

void TestAnswerKey::springsFollowTheirModel_data() {
    QTest::addColumn<int>("experiment");
    QTest::addColumn<double>("stiffness");      // N/m
    QTest::addColumn<double>("initialTension"); // N
    QTest::newRow("experiment I: close-wound, initial tension") << 1 << 33.79 << 0.135;
    QTest::newRow("experiment II: linear") << 2 << 39.2 << 0.0;
    QTest::newRow("experiment III: linear") << 3 << 39.2 << 0.0;
}

// Above the initial tension F0 the elongation is (F - F0) / k; two loads fix both.
void TestAnswerKey::springsFollowTheirModel() {
    QFETCH(int, experiment);
    QFETCH(double, stiffness);
    QFETCH(double, initialTension);
    const std::array<double, 3> r = readingsOf(experiment);
    const double f1 = 0.1 * 9.8, f2 = 0.2 * 9.8;
    const double l1 = (r[1] - r[0]) / 100.0, l2 = (r[2] - r[0]) / 100.0;
    const double k = (f2 - f1) / (l2 - l1);
    const double f0 = f1 - k * l1;
    QVERIFY2(std::abs(k - stiffness) < 0.01, qPrintable(QString::number(k)));
    QVERIFY2(std::abs(f0 - initialTension) < 0.001, qPrintable(QString::number(f0)));
    // the 100 g load is past the initial tension, so the coils have opened in both photos
    QVERIFY(f0 < f1);
}

void TestAnswerKey::dynamometersEachCarryHalf() {
    for (const hookelab::PhotoKey& row : hookelab::kAnswerKey)
        QCOMPARE(row.dynamometerG, row.experiment == 3 ? row.massG / 2 : -1);
}

QTEST_APPLESS_MAIN(TestAnswerKey)
#include "test_answer_key.moc"
