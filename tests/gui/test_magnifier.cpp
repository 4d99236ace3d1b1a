// The photo windows' magnifier: held down on the photo it shows the photo around the pointer
// at three times its shown size, follows the mouse, goes on release, and leaves the window's
// size, scrolling and controls as they were.

#include "LabFixture.h"
#include "PhotoWindow.h"
#include "TestJpeg.h"
#include "Unit7.h"
#include "widgets/Magnifier.h"
#include "widgets/PageContainer.h"
#include "widgets/PictureStore.h"

#include <QFile>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

using namespace hookelab;
using namespace hookelab::testing;

namespace {

PhotoWindow* openWindow(const char* button, const QString& form) {
    auto* load = find<QPushButton>(button);
    Form1->PageControl1->setActivePageIndex(load->parentWidget() == Form1->TabSheet6   ? 5
                                            : load->parentWidget() == Form1->TabSheet7 ? 6
                                                                                       : 7);
    QTest::mouseClick(load, Qt::LeftButton);
    auto* w = Form1->findChild<PhotoWindow*>(form, Qt::FindDirectChildrenOnly);
    if (w && !QTest::qWaitForWindowExposed(w))
        return nullptr;
    return w;
}

QWidget* magnifierOf(PhotoWindow* w) {
    return w->findChild<QWidget*>(QStringLiteral("Magnifier"));
}

// What the window and its photo look like from outside: nothing of it may change.
struct Geometry {
    QRect window, frame, image;
    QPoint scroll;
    bool operator==(const Geometry&) const = default;
};

Geometry geometryOf(PhotoWindow* w) {
    Geometry g{w->geometry(), w->frameGeometry(), w->Image1->geometry(), {}};
    if (auto* area = w->findChild<QScrollArea*>())
        g.scroll = {area->horizontalScrollBar()->value(), area->verticalScrollBar()->value()};
    return g;
}

QPoint centreOf(QWidget* magnifier) {
    return magnifier->pos() + QPoint(Magnifier::kDiameter / 2, Magnifier::kDiameter / 2);
}

QImage grabbed(QWidget* w) {
    QApplication::processEvents();
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The mean difference of two same-sized images over the magnifier's inner disc.
double discDifference(const QImage& a, const QImage& b) {
    const int r = Magnifier::kDiameter / 2 - 8;
    const QPoint c(Magnifier::kDiameter / 2, Magnifier::kDiameter / 2);
    double sum = 0;
    int n = 0;
    for (int y = -r; y <= r; ++y) {
        for (int x = -r; x <= r; ++x) {
            if (x * x + y * y > r * r)
                continue;
            const QRgb p = a.pixel(c.x() + x, c.y() + y), q = b.pixel(c.x() + x, c.y() + y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q));
            ++n;
        }
    }
    return sum / (3.0 * n);
}

// The photo around shown point `at` at `zoom` times its shown size, as the magnifier's
// square, made here by plain smooth scaling of the whole photo.
QImage zoomed(const QImage& photo, QSize shown, QPoint at, double zoom) {
    const QSize big(qRound(shown.width() * zoom), qRound(shown.height() * zoom));
    const QImage scaled = photo.scaled(big, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                              .convertToFormat(QImage::Format_RGB32);
    const int d = Magnifier::kDiameter;
    const QPoint centre(qRound((at.x() + 0.5) * zoom), qRound((at.y() + 0.5) * zoom));
    return scaled.copy(QRect(centre - QPoint(d / 2, d / 2), QSize(d, d)));
}

} // namespace

class MagnifierTest : public QObject {
    Q_OBJECT
private slots:
    void init() { startLab(); }
    void cleanup() { stopLab(); }

    // first: the picture store keeps what it has once been asked for
    void drawsFromTheHighDensityRender();
    void pressShowsFollowsAndRelease_data();
    void pressShowsFollowsAndRelease();
    void showsThePhotoThreeTimesLarger();
    void worksInTheScrolledSizeableWindow();
    void pressBesideThePhotoShowsNothing();
};

void MagnifierTest::pressShowsFollowsAndRelease_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("form");
    const char* const rows[][2] = {
        {"Button5", "Form2"},  {"Button8", "Form3"},  {"Button9", "Form4"},
        {"Button14", "Form5"}, {"Button13", "Form6"}, {"Button12", "Form7"},
        {"Button17", "Form8"}, {"Button18", "Form9"}, {"Button19", "Form10"}};
    for (const auto& row : rows)
        QTest::newRow(row[1]) << QString::fromLatin1(row[0]) << QString::fromLatin1(row[1]);
}

void MagnifierTest::pressShowsFollowsAndRelease() {
    QFETCH(QString, button);
    QFETCH(QString, form);
    PhotoWindow* w = openWindow(button.toLatin1().constData(), form);
    QVERIFY(w);
    QWidget* magnifier = magnifierOf(w);
    QVERIFY(magnifier);
    QCOMPARE(magnifier->parentWidget(), w);
    QVERIFY(magnifier->isHidden());
    const Geometry before = geometryOf(w);

    const QPoint at(180, 300); // on the photo in every window
    QTest::mousePress(w->Image1, Qt::LeftButton, {}, at);
    QVERIFY(magnifier->isVisible());
    QCOMPARE(magnifier->size(), QSize(Magnifier::kDiameter, Magnifier::kDiameter));
    QCOMPARE(centreOf(magnifier), w->Image1->mapTo(w, at));
    QCOMPARE(geometryOf(w), before);

    const QPoint next(120, 420);
    QTest::mouseMove(w->Image1, next);
    QTRY_COMPARE(centreOf(magnifier), w->Image1->mapTo(w, next));
    QVERIFY(magnifier->isVisible());
    QCOMPARE(geometryOf(w), before);

    QTest::mouseRelease(w->Image1, Qt::LeftButton, {}, next);
    QVERIFY(magnifier->isHidden());
    QCOMPARE(geometryOf(w), before);

    // without the button held, moving shows nothing
    QTest::mouseMove(w->Image1, at);
    QApplication::processEvents();
    QVERIFY(magnifier->isHidden());
}

void MagnifierTest::showsThePhotoThreeTimesLarger() {
    PhotoWindow* w = openWindow("Button9", QStringLiteral("Form4"));
    QVERIFY(w);
    // the best picture there is of the photo: its double-size render where there is one
    const QString twice = QStringLiteral(":/photos/ris3@2x.jpg");
    const QImage& photo = PictureStore::instance().image(
        QFile::exists(twice) ? twice : QStringLiteral(":/photos/ris3.jpg"));
    const QSize shown(369, 607);
    // the pointer of "Рис3" and the ruler beside it: marks, digits, wood and wall
    const QPoint at(250, 400);
    QTest::mousePress(w->Image1, Qt::LeftButton, {}, at);
    QWidget* magnifier = magnifierOf(w);
    QVERIFY(magnifier->isVisible());
    const QImage seen = grabbed(magnifier);
    const double atThree = discDifference(seen, zoomed(photo, shown, at, 3.0));
    const double atTwo = discDifference(seen, zoomed(photo, shown, at, 2.0));
    const double atFour = discDifference(seen, zoomed(photo, shown, at, 4.0));
    // smooth scaling by another road differs a little; the wrong zoom differs a lot
    QVERIFY2(atThree < 14.0, qPrintable(QString::number(atThree)));
    QVERIFY2(atTwo > 2.5 * atThree && atFour > 2.5 * atThree,
             qPrintable(QStringLiteral("%1 %2 %3").arg(atTwo).arg(atThree).arg(atFour)));
    QTest::mouseRelease(w->Image1, Qt::LeftButton, {}, at);
}

void MagnifierTest::drawsFromTheHighDensityRender() {
    // A plain green stand-in for "Рис1"'s twice-as-large render: the magnifier shows it.
    const int width = 964, height = 1586;
    testjpeg::Bytes samples(std::size_t(width) * height * 3);
    for (std::size_t i = 0; i < samples.size(); i += 3) {
        samples[i] = 20;
        samples[i + 1] = 200;
        samples[i + 2] = 40;
    }
    const testjpeg::Bytes jpeg = testjpeg::encode(samples, width, height);
    PictureStore::instance().registerBytes(
        QStringLiteral(":/photos/ris1@2x.jpg"),
        QByteArray(reinterpret_cast<const char*>(jpeg.data()), qsizetype(jpeg.size())));
    PhotoWindow* w = openWindow("Button5", QStringLiteral("Form2"));
    QVERIFY(w);
    QTest::mousePress(w->Image1, Qt::LeftButton, {}, QPoint(100, 100));
    const QImage seen = grabbed(magnifierOf(w));
    const QRgb centre = seen.pixel(Magnifier::kDiameter / 2, Magnifier::kDiameter / 2);
    QVERIFY2(qGreen(centre) > 170 && qRed(centre) < 60, qPrintable(QString::number(centre, 16)));
    QTest::mouseRelease(w->Image1, Qt::LeftButton, {}, QPoint(100, 100));
}

void MagnifierTest::worksInTheScrolledSizeableWindow() {
    PhotoWindow* w = openWindow("Button12", QStringLiteral("Form7"));
    QVERIFY(w);
    w->resize(250, 300);
    auto* area = w->findChild<QScrollArea*>();
    QVERIFY(area);
    QTRY_VERIFY(area->verticalScrollBar()->isVisible());
    area->horizontalScrollBar()->setValue(60);
    area->verticalScrollBar()->setValue(200);
    QApplication::processEvents();
    const Geometry before = geometryOf(w);
    QCOMPARE(before.scroll, QPoint(60, 200));

    // a point of the photo that the scrolled view shows
    const QPoint at(150, 320);
    QVERIFY(w->rect().contains(w->Image1->mapTo(w, at)));
    QTest::mousePress(w->Image1, Qt::LeftButton, {}, at);
    QWidget* magnifier = magnifierOf(w);
    QVERIFY(magnifier->isVisible());
    QCOMPARE(centreOf(magnifier), w->Image1->mapTo(w, at));
    QTest::mouseMove(w->Image1, at + QPoint(20, 30));
    QTRY_COMPARE(centreOf(magnifier), w->Image1->mapTo(w, at + QPoint(20, 30)));
    QCOMPARE(geometryOf(w), before);
    QTest::mouseRelease(w->Image1, Qt::LeftButton, {}, at + QPoint(20, 30));
    QVERIFY(magnifier->isHidden());
    QCOMPARE(geometryOf(w), before);
}

void MagnifierTest::pressBesideThePhotoShowsNothing() {
    // "Рис5" is drawn 358 px wide in its 369 px area: its right strip is background.
    PhotoWindow* w = openWindow("Button13", QStringLiteral("Form6"));
    QVERIFY(w);
    QTest::mousePress(w->Image1, Qt::LeftButton, {}, QPoint(364, 300));
    QVERIFY(magnifierOf(w)->isHidden());
    QTest::mouseRelease(w->Image1, Qt::LeftButton, {}, QPoint(364, 300));
    // and the right button does not magnify
    QTest::mousePress(w->Image1, Qt::RightButton, {}, QPoint(100, 300));
    QVERIFY(magnifierOf(w)->isHidden());
    QTest::mouseRelease(w->Image1, Qt::RightButton, {}, QPoint(100, 300));
}

QTEST_MAIN(MagnifierTest)
#include "test_magnifier.moc"
