// On a platform without a real screen the lab takes no look at it and keeps its scale.

#include "ScreenFit.h"

#include <QApplication>
#include <QScreen>
#include <QTest>

class ScreenFit : public QObject {
    Q_OBJECT
private slots:
    void headlessPlatformKeepsItsScale() {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("offscreen"));
        QCOMPARE(hookelab::scaleFactorToFitWorkArea(), 0.0);
        QVERIFY(!qEnvironmentVariableIsSet("QT_SCALE_FACTOR"));
        QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), 1.0);
    }
};

QTEST_MAIN(ScreenFit)
#include "test_screen_fit.moc"
