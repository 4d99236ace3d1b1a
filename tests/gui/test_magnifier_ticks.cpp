// The ruler's millimetres read true in the magnifier: every gap between two millimetre marks,
// as the screen shows them inside the lens, is within 15 % of their mean, at whatever scale the
// lab runs (the test is run at QT_SCALE_FACTOR 0.9, 1, 1.5 and 2), on every photo.

#include "LabFixture.h"
#include "PhotoScene.h"
#include "PhotoWindow.h"
#include "widgets/Magnifier.h"
#include "widgets/PageContainer.h"
#include "widgets/PictureStore.h"

#include <QPainterPath>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

using namespace hookelab;
using namespace hookelab::testing;

namespace {

// The centres of the dark marks down a lightness profile whose marks are about `pitch` apart:
// each row darker than every other within 0.4 pitch either side and darker than the lightest
// of them by `contrast`, centred by how much darker than that its neighbours within 0.3 pitch
// are.
std::vector<double> markCentres(const std::vector<double>& lightness, double pitch,
                                double contrast) {
    const int n = int(lightness.size());
    const int reach = std::max(1, int(0.4 * pitch));
    const int half = std::max(1, int(0.3 * pitch));
    std::vector<double> centres;
    for (int y = reach; y + reach < n; ++y) {
        double lightest = 0;
        bool darkest = true;
        for (int d = -reach; d <= reach && darkest; ++d) {
            if (d == 0)
                continue;
            const double v = lightness[std::size_t(y + d)];
            darkest = v > lightness[std::size_t(y)] || (v == lightness[std::size_t(y)] && d > 0);
            lightest = std::max(lightest, v);
        }
        if (!darkest || lightest - lightness[std::size_t(y)] < contrast)
            continue;
        double sum = 0, weighted = 0;
        for (int d = -half; d <= half; ++d) {
            const double w = std::max(0.0, lightest - lightness[std::size_t(y + d)]);
            sum += w;
            weighted += w * (y + d + 0.5);
        }
        centres.push_back(weighted / sum);
    }
    return centres;
}

} // namespace

class MagnifierTicks : public QObject {
    Q_OBJECT
private slots:
    void init() { startLab(); }
    void cleanup() { stopLab(); }
    void millimetresReadTrue_data();
    void millimetresReadTrue();
};

void MagnifierTicks::millimetresReadTrue_data() {
    addPhotoRows(kPhotoWindows);
}

void MagnifierTicks::millimetresReadTrue() {
    QFETCH(QString, button);
    QFETCH(QString, form);
    QFETCH(QString, photo);
    QFETCH(int, experiment);
    QFETCH(double, reading);
    PhotoWindow* w = openPhotoWindow(button.toLatin1().constData(), form);
    QVERIFY(w);
    const QImage& image =
        PictureStore::instance().image(QStringLiteral(":/photos/%1.jpg").arg(photo));
    const PhotoCamera camera = photoCamera(experiment, image.width(), image.width());
    const QSize area = w->Image1->size();
    const double toShown =
        std::min(double(area.width()) / image.width(), double(area.height()) / image.height());
    const auto shownAt = [&](double xCm, double readingCm) {
        return camera.pixelAt(xCm, readingCm) * toShown;
    };

    // held on the pointer's tip, the lens shows the marks around the reading
    const QPoint at = shownAt(camera.edge - 0.03, reading).toPoint();
    QTest::mousePress(w->Image1, Qt::LeftButton, {}, at);
    auto* lens = w->findChild<Magnifier*>(QStringLiteral("Magnifier"));
    QVERIFY(lens && lens->isVisible());
    QTest::qWait(50); // for the lens's first paint to reach the window's pixels
    const qreal ratio = w->devicePixelRatioF();
    // The window's device pixels: below 1 only the screen has them, the lab drawing every
    // widget through its own scaling; at 1 and above the window renders itself at its ratio.
    const QImage shot =
        ratio < 1 ? w->screen()->grabWindow(w->winId()).toImage() : w->grab().toImage();
    QCOMPARE(shot.width(), int(std::ceil(w->width() * ratio - 0.01)));

    // down a column across all the marks, short ones too, inside the lens clear of its rim
    const QPointF focusCentre = QPointF(lens->focus()) + QPointF(0.5, 0.5);
    const double lensX =
        (shownAt(camera.edge + 0.2, reading).x() - focusCentre.x()) * Magnifier::kZoom +
        lens->width() / 2.0;
    QPainterPath inside;
    inside.addRoundedRect(QRectF(lens->rect()).adjusted(8, 8, -8, -8), Magnifier::kCorner - 8,
                          Magnifier::kCorner - 8);
    const int x = int(std::floor((lens->x() + lensX) * ratio));
    std::vector<double> lightness;
    const int top = int(std::ceil(lens->y() * ratio)),
              bottom = int((lens->y() + lens->height()) * ratio);
    for (int y = top; y < bottom; ++y) {
        if (inside.contains(QPointF(lensX, y / ratio - lens->y())))
            lightness.push_back(qGray(shot.pixel(x, y)));
    }
    QVERIFY(lightness.size() > 20);
    const double millimetre = camera.pxPerCm / 10 * toShown * Magnifier::kZoom * ratio;
    const std::vector<double> centres = markCentres(lightness, millimetre, 20);
    QVERIFY2(centres.size() >= 8, qPrintable(QString::number(centres.size())));
    std::vector<double> gaps;
    for (std::size_t i = 1; i < centres.size(); ++i)
        gaps.push_back(centres[i] - centres[i - 1]);
    // the marks the lens cuts at its ends are not whole; their centres are not where they are
    gaps.erase(gaps.begin());
    gaps.pop_back();
    const double mean = std::accumulate(gaps.begin(), gaps.end(), 0.0) / double(gaps.size());
    QVERIFY2(
        std::abs(mean - millimetre) < 0.05 * millimetre,
        qPrintable(
            QStringLiteral("mean gap %1 px, a millimetre is %2 px").arg(mean).arg(millimetre)));
    QString all;
    for (const double g : gaps)
        all += QStringLiteral(" %1").arg(g, 0, 'f', 2);
    for (const double g : gaps) {
        QVERIFY2(std::abs(g - mean) <= 0.15 * mean,
                 qPrintable(QStringLiteral("gaps (device px):%1; mean %2").arg(all).arg(mean)));
    }
    QTest::mouseRelease(w->Image1, Qt::LeftButton, {}, at);
}

QTEST_MAIN(MagnifierTicks)
#include "test_magnifier_ticks.moc"
