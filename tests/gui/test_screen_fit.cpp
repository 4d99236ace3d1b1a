// On a platform without a real screen the lab takes no look at it and keeps its scale; below a
// scale of 1 it paints through its own layer only while Qt cannot.

#include "ScreenFit.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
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

    // The probe must tell what the painter does, or a window below 1 would be drawn twice
    // scaled (the lab's layer over a painter that scales) or cut off (neither scaling).
    void probeTellsWhetherThePainterScalesBelowOne() {
        QImage image(4, 4, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(0.75);
        const double painterScale = QPainter(&image).deviceTransform().m11();
        QCOMPARE(hookelab::paintsBelowRatioOne(), painterScale != 1);
    }
};

QTEST_MAIN(ScreenFit)
#include "test_screen_fit.moc"
