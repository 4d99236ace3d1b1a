// The photo windows' magnifier: held down on the photo it shows the photo around the pointer
// at three times its shown size, follows the mouse and the scrolled photo, stays whole inside
// the seen part of the photo, shows a set-up's pointer with the ruler's marks and their number,
// goes on release, and leaves the window's size, scrolling and controls as they were.

#include "LabFixture.h"
#include "PhotoScene.h"
#include "PhotoWindow.h"
#include "TestJpeg.h"
#include "Unit7.h"
#include "widgets/Magnifier.h"
#include "widgets/PageContainer.h"
#include "widgets/PictureStore.h"

#include <QBackingStore>
#include <QFile>
#include <QPaintEvent>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

using namespace hookelab;
using namespace hookelab::testing;

namespace {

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

Magnifier* lensOf(PhotoWindow* w) {
    return w->findChild<Magnifier*>(QStringLiteral("Magnifier"));
}

QPoint centreOf(QWidget* magnifier) {
    return magnifier->pos() + QPoint(magnifier->width() / 2, magnifier->height() / 2);
}

// Where the lens shows a point of the shown photo, in the lens's own coordinates.
QPointF inLens(Magnifier* lens, QPointF shown) {
    return (shown - (QPointF(lens->focus()) + QPointF(0.5, 0.5))) * Magnifier::kZoom +
           QPointF(lens->width() / 2.0, lens->height() / 2.0);
}

// The lens's inside, clear of its rim.
QPainterPath lensInside(QWidget* lens) {
    QPainterPath path;
    path.addRoundedRect(QRectF(lens->rect()).adjusted(4, 4, -4, -4), Magnifier::kCorner - 4,
                        Magnifier::kCorner - 4);
    return path;
}

QImage grabbed(QWidget* w) {
    QApplication::processEvents();
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The mean difference of two same-sized images over the magnifier's inside.
double discDifference(const QImage& a, const QImage& b) {
    // inside the rounded corners and the rim
    const QRect inner = a.rect().adjusted(16, 16, -16, -16);
    double sum = 0;
    int n = 0;
    for (int y = inner.top(); y <= inner.bottom(); ++y) {
        for (int x = inner.left(); x <= inner.right(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q));
            ++n;
        }
    }
    return sum / (3.0 * n);
}

// The photo around shown point `at` at `zoom` times its shown size, as large as the
// magnifier's lens, made here by plain smooth scaling of the whole photo.
QImage zoomed(const QImage& photo, QSize shown, QPoint at, double zoom) {
    const QSize big(qRound(shown.width() * zoom), qRound(shown.height() * zoom));
    const QImage scaled = photo.scaled(big, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                              .convertToFormat(QImage::Format_RGB32);
    const QSize lens(Magnifier::kWidth, Magnifier::kHeight);
    const QPoint centre(qRound((at.x() + 0.5) * zoom), qRound((at.y() + 0.5) * zoom));
    return scaled.copy(QRect(centre - QPoint(lens.width() / 2, lens.height() / 2), lens));
}

// The regions a widget's paint events are given.
class PaintRegions : public QObject {
public:
    explicit PaintRegions(QWidget* widget) { widget->installEventFilter(this); }
    QList<QRegion> regions;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            regions << static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

} // namespace

class MagnifierTest : public QObject {
    Q_OBJECT
private slots:
    void init() { startLab(); }
    void cleanup() { stopLab(); }

    // first: the picture store keeps what it has once been asked for
    // First: the lens's rim is made once in a process, with the first photo window shown.
    void makingTheRimLeavesNoFreeHeapResident();
    void drawsFromTheHighDensityRender();
    void pressShowsFollowsAndRelease_data();
    void pressShowsFollowsAndRelease();
    void releaseRepaintsThePhotoAsOneRectangle_data();
    void releaseRepaintsThePhotoAsOneRectangle();
    void showsThePhotoThreeTimesLarger();
    void worksInTheScrolledSizeableWindow();
    void followsTheScrolledPhotoUnderAHeldButton();
    void lensStaysWholeInsideThePhoto_data();
    void lensStaysWholeInsideThePhoto();
    void showsThePointerTheMarksAndTheirNumber_data();
    void showsThePointerTheMarksAndTheirNumber();
    void pressBesideThePhotoShowsNothing();
    void pressDecodesNothing();
    void drawsAlikeWholeInPartAndOnPremultipliedPixels();
    void rimTablesLayAsTheRimIsDrawn_data();
    void rimTablesLayAsTheRimIsDrawn();
};

void MagnifierTest::pressShowsFollowsAndRelease_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("form");
    for (const auto& row : kPhotoWindows)
        QTest::newRow(row[1]) << QString::fromLatin1(row[0]) << QString::fromLatin1(row[1]);
}

void MagnifierTest::pressShowsFollowsAndRelease() {
    QFETCH(QString, button);
    QFETCH(QString, form);
    PhotoWindow* w = openPhotoWindow(button.toLatin1().constData(), form);
    QVERIFY(w);
    QWidget* magnifier = magnifierOf(w);
    QVERIFY(magnifier);
    QCOMPARE(magnifier->parentWidget(), w);
    QVERIFY(magnifier->isHidden());
    const Geometry before = geometryOf(w);

    const QPoint at(180, 300); // on the photo in every window
    QTest::mousePress(w->Image1, Qt::LeftButton, {}, at);
    QVERIFY(magnifier->isVisible());
    QCOMPARE(magnifier->size(), QSize(Magnifier::kWidth, Magnifier::kHeight));
    QCOMPARE(centreOf(magnifier), w->Image1->mapTo(w, at));
    QCOMPARE(lensOf(w)->focus(), at);
    QCOMPARE(geometryOf(w), before);

    // near the left edge the lens stops there, and its view still follows
    const QPoint next(120, 420);
    QTest::mouseMove(w->Image1, next);
    QTRY_COMPARE(lensOf(w)->focus(), next);
    QVERIFY(lensOf(w)->visiblePhoto().contains(magnifier->geometry()));
    QVERIFY(magnifier->isVisible());
    QCOMPARE(geometryOf(w), before);

    QTRY_VERIFY(lensOf(w)->heldBytes() > 0);

    QTest::mouseRelease(w->Image1, Qt::LeftButton, {}, next);
    QVERIFY(magnifier->isHidden());
    QCOMPARE(geometryOf(w), before);
    // a released lens keeps nothing of its drawing: each open photo window has one
    QCOMPARE(lensOf(w)->heldBytes(), std::size_t(0));

    // without the button held, moving shows nothing
    QTest::mouseMove(w->Image1, at);
    QApplication::processEvents();
    QVERIFY(magnifier->isHidden());
}

void MagnifierTest::releaseRepaintsThePhotoAsOneRectangle_data() {
    pressShowsFollowsAndRelease_data();
}

// A window keeps the clip of its last paint; painted through the lens's rounded outline it
// would keep the outline's spans, row by row, for as long as it stays unpainted.
void MagnifierTest::releaseRepaintsThePhotoAsOneRectangle() {
    QFETCH(QString, button);
    QFETCH(QString, form);
    PhotoWindow* w = openPhotoWindow(button.toLatin1().constData(), form);
    QVERIFY(w);
    QWidget* magnifier = magnifierOf(w);
    const QPoint at(180, 300);
    QTest::mousePress(w->Image1, Qt::LeftButton, {}, at);
    QTest::mouseMove(w->Image1, at + QPoint(6, 6));
    QTRY_VERIFY(lensOf(w)->heldBytes() > 0);
    const QRect lens(w->Image1->mapFrom(w, magnifier->pos()), magnifier->size());

    PaintRegions painted(w->Image1);
    QTest::mouseRelease(w->Image1, Qt::LeftButton, {}, at + QPoint(6, 6));
    QVERIFY(magnifier->isHidden());
    QTRY_VERIFY(!painted.regions.isEmpty());
    QApplication::processEvents();
    for (const QRegion& region : painted.regions)
        QCOMPARE(region.rectCount(), 1);
    QVERIFY(painted.regions.last().contains(lens & w->Image1->rect()));
}

void MagnifierTest::showsThePhotoThreeTimesLarger() {
    PhotoWindow* w = openPhotoWindow("Button9", QStringLiteral("Form4"));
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
    PhotoWindow* w = openPhotoWindow("Button5", QStringLiteral("Form2"));
    QVERIFY(w);
    QTest::mousePress(w->Image1, Qt::LeftButton, {}, QPoint(100, 100));
    const QImage seen = grabbed(magnifierOf(w));
    const QRgb centre = seen.pixel(seen.width() / 2, seen.height() / 2);
    QVERIFY2(qGreen(centre) > 170 && qRed(centre) < 60, qPrintable(QString::number(centre, 16)));
    QTest::mouseRelease(w->Image1, Qt::LeftButton, {}, QPoint(100, 100));
}

void MagnifierTest::worksInTheScrolledSizeableWindow() {
    PhotoWindow* w = openPhotoWindow("Button12", QStringLiteral("Form7"));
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
    QCOMPARE(lensOf(w)->focus(), at);
    QTest::mouseMove(w->Image1, at + QPoint(20, 30));
    QTRY_COMPARE(lensOf(w)->focus(), at + QPoint(20, 30));
    // smaller than the lens, the viewport holds a lens of its own size
    const QRect viewport(area->viewport()->mapTo(w, QPoint(0, 0)), area->viewport()->size());
    QVERIFY(viewport.contains(magnifier->geometry()));
    QCOMPARE(geometryOf(w), before);
    QTest::mouseRelease(w->Image1, Qt::LeftButton, {}, at + QPoint(20, 30));
    QVERIFY(magnifier->isHidden());
    QCOMPARE(geometryOf(w), before);
}

void MagnifierTest::followsTheScrolledPhotoUnderAHeldButton() {
    PhotoWindow* w = openPhotoWindow("Button12", QStringLiteral("Form7"));
    QVERIFY(w);
    w->resize(300, 420);
    auto* area = w->findChild<QScrollArea*>();
    QTRY_VERIFY(area->verticalScrollBar()->isVisible() && area->horizontalScrollBar()->isVisible());
    area->verticalScrollBar()->setValue(100);
    QApplication::processEvents();
    Magnifier* lens = lensOf(w);
    const QRect viewport(area->viewport()->mapTo(w, QPoint(0, 0)), area->viewport()->size());
    const auto clearOfTheBars = [&] {
        for (QScrollBar* bar : {area->verticalScrollBar(), area->horizontalScrollBar()}) {
            const QRect barRect(bar->mapTo(w, QPoint(0, 0)), bar->size());
            if (barRect.intersects(lens->geometry()))
                return false;
        }
        return viewport.contains(lens->geometry());
    };

    const QPoint at(150, 260);
    QTest::mousePress(w->Image1, Qt::LeftButton, {}, at);
    QVERIFY(lens->isVisible());
    QCOMPARE(lens->focus(), at);
    QVERIFY(clearOfTheBars());
    const QRect placed = lens->geometry();

    // the wheel or the bar scrolls the photo under the resting mouse: the view follows
    area->verticalScrollBar()->setValue(160);
    QTRY_COMPARE(lens->focus(), at + QPoint(0, 60));
    QCOMPARE(lens->geometry(), placed);
    area->horizontalScrollBar()->setValue(30);
    QTRY_COMPARE(lens->focus(), at + QPoint(30, 60));
    QVERIFY(clearOfTheBars());

    // the mouse leaves the viewport over the scroll bar and beyond the window: the lens stays
    // inside, at the seen photo's edge
    const QPoint inWindow = w->Image1->mapTo(w, at + QPoint(30, 60));
    for (const QPoint out : {QPoint(w->width() - 3, inWindow.y()), QPoint(w->width() + 80, -40)}) {
        QTest::mouseMove(w->Image1, w->Image1->mapFrom(w, out));
        QTRY_VERIFY(lens->geometry() != placed || lens->focus() != at + QPoint(30, 60));
        QVERIFY(clearOfTheBars());
        QVERIFY(lens->visiblePhoto().contains(w->Image1->mapTo(w, lens->focus())));
    }
    QTest::mouseRelease(w->Image1, Qt::LeftButton, {}, at);
    QVERIFY(lens->isHidden());
}

void MagnifierTest::lensStaysWholeInsideThePhoto_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QPoint>("at");     // pressed here, in the photo control
    QTest::addColumn<QPoint>("toward"); // then moved this much further toward the edge
    QTest::newRow("Рис9, the ruler at the right edge")
        << "Button19"
        << "Form10" << QPoint(340, 300) << QPoint(25, 0);
    QTest::newRow("Рис1, top-left corner") << "Button5"
                                           << "Form2" << QPoint(12, 10) << QPoint(-10, -8);
    QTest::newRow("Рис3, bottom-right corner") << "Button9"
                                               << "Form4" << QPoint(350, 590) << QPoint(15, 14);
    QTest::newRow("Рис2, its photo cut on the left")
        << "Button8"
        << "Form3" << QPoint(30, 300) << QPoint(-12, 0);
    QTest::newRow("Рис5, narrower than its area") << "Button13"
                                                  << "Form6" << QPoint(340, 20) << QPoint(15, -16);
}

void MagnifierTest::lensStaysWholeInsideThePhoto() {
    QFETCH(QString, button);
    QFETCH(QString, form);
    QFETCH(QPoint, at);
    QFETCH(QPoint, toward);
    PhotoWindow* w = openPhotoWindow(button.toLatin1().constData(), form);
    QVERIFY(w);
    Magnifier* lens = lensOf(w);
    QTest::mousePress(w->Image1, Qt::LeftButton, {}, at);
    QVERIFY(lens->isVisible());
    const QRect seen = lens->visiblePhoto();
    QVERIFY(w->rect().contains(seen));
    QVERIFY2(seen.contains(lens->geometry()), qPrintable(QStringLiteral("lens %1,%2 %3×%4")
                                                             .arg(lens->x())
                                                             .arg(lens->y())
                                                             .arg(lens->width())
                                                             .arg(lens->height())));
    QCOMPARE(lens->size(), QSize(Magnifier::kWidth, Magnifier::kHeight));
    QCOMPARE(lens->focus(), at);
    const QRect stopped = lens->geometry();
    // further on, the lens stays where the edge stopped it and the view goes on
    QTest::mouseMove(w->Image1, at + toward);
    QTRY_COMPARE(lens->focus(), at + toward);
    QCOMPARE(lens->geometry(), stopped);
    QTest::mouseRelease(w->Image1, Qt::LeftButton, {}, at + toward);
}

void MagnifierTest::showsThePointerTheMarksAndTheirNumber_data() {
    addPhotoRows(kPhotoWindows);
}

void MagnifierTest::showsThePointerTheMarksAndTheirNumber() {
    QFETCH(QString, button);
    QFETCH(QString, form);
    QFETCH(QString, photo);
    QFETCH(int, experiment);
    QFETCH(double, reading);
    PhotoWindow* w = openPhotoWindow(button.toLatin1().constData(), form);
    QVERIFY(w);
    const QImage& image =
        PictureStore::instance().image(QStringLiteral(":/photos/%1.jpg").arg(photo));
    const int baseWidth = image.width();
    const PhotoCamera camera = photoCamera(experiment, baseWidth, image.width());
    const QSize shown =
        w->Image1->width() * image.height() > w->Image1->height() * image.width()
            ? QSize(w->Image1->height() * image.width() / image.height(), w->Image1->height())
            : QSize(w->Image1->width(), w->Image1->width() * image.height() / image.width());
    const double toShown = double(shown.width()) / image.width();
    const auto shownAt = [&](double xCm, double readingCm) {
        return camera.pixelAt(xCm, readingCm) * toShown;
    };

    // the centimetre the reading lies in, and its number printed right of its mark: found as
    // the ink in the photo beyond the marks, within half a centimetre of the mark's row
    const double cm = std::floor(reading + 1e-9);
    QRectF number;
    {
        const QPointF from = camera.pixelAt(camera.edge + 0.85, cm - 0.5);
        const QPointF to = camera.pixelAt(camera.edge + 2.7, cm + 0.5);
        int inked = 0;
        for (int y = int(from.y()); y < int(to.y()); ++y) {
            for (int x = int(from.x()); x < int(to.x()); ++x) {
                if (qGray(image.pixel(x, y)) >= 110)
                    continue;
                number |= QRectF(x, y, 1, 1);
                ++inked;
            }
        }
        QVERIFY2(inked > 20, "no number beside the centimetre mark");
        number = QRectF(number.topLeft() * toShown, number.size() * toShown);
    }

    // the student holds the button on the pointer's tip
    const QPointF tip = shownAt(camera.edge - 0.03, reading);
    const QPoint at = tip.toPoint();
    QTest::mousePress(w->Image1, Qt::LeftButton, {}, at);
    Magnifier* lens = lensOf(w);
    QVERIFY(lens->isVisible());
    QVERIFY(lens->visiblePhoto().contains(lens->geometry()));
    const QPainterPath inside = lensInside(lens);
    const auto shows = [&](QPointF shownPoint) {
        return inside.contains(inLens(lens, shownPoint));
    };
    QVERIFY2(shows(tip) && shows(shownAt(camera.edge - 0.4, reading)),
             "the pointer is not in the lens");
    for (const double r : {cm, cm + 0.5, reading}) {
        QVERIFY2(shows(shownAt(camera.edge, r)) && shows(shownAt(camera.edge + 0.8, r)),
                 qPrintable(QStringLiteral("the marks at %1 cm are not in the lens").arg(r)));
    }
    for (const QPointF corner :
         {number.topLeft(), number.topRight(), number.bottomLeft(), number.bottomRight()}) {
        QVERIFY2(shows(corner),
                 qPrintable(QStringLiteral("the number %1 is not whole in the lens").arg(cm)));
    }
    // and drawn there: the lens shows the number's ink (unless the photo's high-density
    // render is the plain stand-in of the first case)
    const QImage& source = PictureStore::instance().image(
        PictureStore::doubleSizePath(QStringLiteral(":/photos/%1.jpg").arg(photo)));
    if (qRed(source.pixel(0, 0)) < 60 && qGreen(source.pixel(0, 0)) > 170) {
        QTest::mouseRelease(w->Image1, Qt::LeftButton, {}, at);
        return;
    }
    const QImage seen = grabbed(lens);
    const QRectF drawn(inLens(lens, number.topLeft()), inLens(lens, number.bottomRight()));
    int dark = 0;
    for (int y = int(drawn.top()); y <= int(drawn.bottom()); ++y) {
        for (int x = int(drawn.left()); x <= int(drawn.right()); ++x)
            dark += qGray(seen.pixel(x, y)) < 110;
    }
    QVERIFY2(dark > 40, qPrintable(QString::number(dark)));
    QTest::mouseRelease(w->Image1, Qt::LeftButton, {}, at);
}

void MagnifierTest::pressBesideThePhotoShowsNothing() {
    // "Рис5" is drawn 358 px wide in its 369 px area: its right strip is background.
    PhotoWindow* w = openPhotoWindow("Button13", QStringLiteral("Form6"));
    QVERIFY(w);
    QTest::mousePress(w->Image1, Qt::LeftButton, {}, QPoint(364, 300));
    QVERIFY(magnifierOf(w)->isHidden());
    QTest::mouseRelease(w->Image1, Qt::LeftButton, {}, QPoint(364, 300));
    // and the right button does not magnify
    QTest::mousePress(w->Image1, Qt::RightButton, {}, QPoint(100, 300));
    QVERIFY(magnifierOf(w)->isHidden());
    QTest::mouseRelease(w->Image1, Qt::RightButton, {}, QPoint(100, 300));
}

namespace {

// The main heap's resident kilobytes and the kilobytes of the blocks in use, or -1 where the
// system does not tell.
struct HeapUse {
    long resident = -1;
    long used = -1;
};

HeapUse heapUse() {
    HeapUse use;
#if defined(__GLIBC__)
    std::FILE* maps = std::fopen("/proc/self/smaps", "r");
    if (!maps)
        return use;
    char line[512];
    bool inHeap = false;
    while (std::fgets(line, sizeof line, maps)) {
        // A mapping's line begins with its address in lower-case hex, its fields with a name.
        if (std::isdigit(uchar(line[0])) || (line[0] >= 'a' && line[0] <= 'f'))
            inHeap = std::strstr(line, "[heap]") != nullptr;
        else if (inHeap && std::sscanf(line, "Rss: %ld kB", &use.resident) == 1)
            break;
    }
    std::fclose(maps);
    use.used = long(mallinfo2().uordblks / 1024);
#endif
    return use;
}

} // namespace

void MagnifierTest::makingTheRimLeavesNoFreeHeapResident() {
    // The rim is found from many drawings and lists that grow; once it is made, what they took
    // must not stay resident between the blocks that stay.
    const HeapUse before = heapUse();
    if (before.resident < 0 || before.used < 0)
        QSKIP("the system does not tell the heap's resident memory");
    PhotoWindow* w = openPhotoWindow("Button8", QStringLiteral("Form3"));
    QVERIFY(w);
    QApplication::processEvents();
    const HeapUse after = heapUse();
    const long grown = (after.resident - before.resident) - (after.used - before.used);
    QVERIFY2(grown < 256,
             qPrintable(QStringLiteral("%1 KiB more resident than in use").arg(grown)));
}

void MagnifierTest::pressDecodesNothing() {
    // The photo's pixels for the lens are made when the photo is shown; the press, and the
    // moves after it, only draw.
    PhotoWindow* w = openPhotoWindow("Button8", QStringLiteral("Form3"));
    QVERIFY(w);
    QApplication::processEvents();
    const QString photo = QStringLiteral(":/photos/ris2.jpg");
    const QString twice = PictureStore::doubleSizePath(photo);
    PictureStore& store = PictureStore::instance();
    const int own = store.decodeCount(photo), dense = store.decodeCount(twice);
    QCOMPARE(own, 1);
    QTest::mousePress(w->Image1, Qt::LeftButton, {}, QPoint(180, 300));
    QVERIFY(magnifierOf(w)->isVisible());
    QTest::mouseMove(w->Image1, QPoint(190, 320));
    QApplication::processEvents();
    QCOMPARE(store.decodeCount(photo), own);
    QCOMPARE(store.decodeCount(twice), dense);
    QTest::mouseRelease(w->Image1, Qt::LeftButton, {}, QPoint(190, 320));
}

void MagnifierTest::drawsAlikeWholeInPartAndOnPremultipliedPixels() {
    // The lens is drawn straight into the window's pixels (above 1 in bands of rows, each with
    // its rim); a repaint of a part of it (across its corner, rim and the photo beside it) and
    // a rendering onto premultiplied pixels, which takes the painter's road in one piece, show
    // the same, in device pixels.
    PhotoWindow* w = openPhotoWindow("Button9", QStringLiteral("Form4"));
    QVERIFY(w);
    QTest::mousePress(w->Image1, Qt::LeftButton, {}, QPoint(250, 400));
    Magnifier* lens = lensOf(w);
    QVERIFY(lens->isVisible());
    QApplication::processEvents();
    const qreal ratio = w->devicePixelRatioF();
    const QRect logical = lens->geometry().adjusted(-6, -6, 6, 6);
    const QRect around(
        QPoint(int(std::floor(logical.left() * ratio)), int(std::floor(logical.top() * ratio))),
        QPoint(int(std::ceil((logical.right() + 1) * ratio)) - 1,
               int(std::ceil((logical.bottom() + 1) * ratio)) - 1));
    // The window's own pixels: a grab of it gives only its logical size's worth above 1.
    const auto shown = [&] {
        QPaintDevice* pixels = w->backingStore()->paintDevice();
        if (!pixels || pixels->devType() != QInternal::Image)
            return QImage();
        return static_cast<QImage*>(pixels)->convertToFormat(QImage::Format_RGB32).copy(around);
    };
    w->repaint();
    const QImage whole = shown();
    QCOMPARE(whole.size(), around.size());
    w->repaint(QRect(lens->pos() - QPoint(10, 10), QSize(70, 50)));
    QCOMPARE(shown(), whole);
    w->repaint(QRect(lens->pos() + QPoint(100, 60), QSize(80, 40))); // inside the view only
    QCOMPARE(shown(), whole);
    QImage premultiplied(
        QSize(int(std::ceil(w->width() * ratio)), int(std::ceil(w->height() * ratio))),
        QImage::Format_ARGB32_Premultiplied);
    premultiplied.setDevicePixelRatio(ratio);
    premultiplied.fill(Qt::transparent);
    w->render(&premultiplied);
    QCOMPARE(premultiplied.convertToFormat(QImage::Format_RGB32).copy(around), whole);
    // a lens that let go of its notes on release draws the same on the next press
    QTest::mouseRelease(w->Image1, Qt::LeftButton, {}, QPoint(250, 400));
    QTest::mousePress(w->Image1, Qt::LeftButton, {}, QPoint(250, 400));
    QVERIFY(lens->isVisible());
    w->repaint();
    QCOMPARE(shown(), whole);
    QTest::mouseRelease(w->Image1, Qt::LeftButton, {}, QPoint(250, 400));
}

void MagnifierTest::rimTablesLayAsTheRimIsDrawn_data() {
    QTest::addColumn<qreal>("ratio");
    for (const qreal ratio : {0.9, 1.0, 1.25, 1.5, 2.0})
        QTest::addRow("at %g", ratio) << ratio;
}

void MagnifierTest::rimTablesLayAsTheRimIsDrawn() {
    // Every pixel of the rim as Qt draws it, over many views and what lies beneath, comes out
    // of its table as rimOver() makes it; the ring's grey strokes all get tables, and the kept
    // rim takes no more room than the pixels it is made from.
    QFETCH(qreal, ratio);
    const Magnifier::SampledRim sampled =
        Magnifier::sampleRim(QSize(Magnifier::kWidth, Magnifier::kHeight), ratio);
    const TabledRim laid = tabulateRim(sampled.pixels, sampled.curves.data());
    QVERIFY(laid.others.empty());
    QCOMPARE(laid.spots.size(), sampled.pixels.size());
    QVERIFY(laid.spots.size() * sizeof(RimSpot) + laid.tables.size() <=
            sampled.pixels.size() * sizeof(RimPixel) + sampled.curves.size());
    std::uint32_t seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return 0xff000000u | seed >> 8;
    };
    for (std::size_t i = 0; i < sampled.pixels.size(); ++i) {
        const RimPixel& pixel = sampled.pixels[i];
        const RimSpot& spot = laid.spots[i];
        QCOMPARE(std::pair(int(spot.x), int(spot.y)), std::pair(pixel.x, pixel.y));
        QCOMPARE(spot.cover, pixel.cover);
        const std::uint8_t* table = laid.tables.data() + std::size_t(spot.table) * 256;
        for (int k = 0; k < 48; ++k) {
            const std::uint32_t view = k == 0 ? 0xff000000u : k == 1 ? 0xffffffffu : next();
            const std::uint32_t beneath = k == 0 ? 0xffffffffu : k == 1 ? 0xff000000u : next();
            const std::uint32_t expected = rimOver(view, beneath, pixel, sampled.curves.data());
            const std::uint32_t got = spotOver(view, beneath, spot.cover, table);
            if (got != expected)
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) over %3 and %4: %5, not %6")
                                     .arg(pixel.x)
                                     .arg(pixel.y)
                                     .arg(view, 8, 16)
                                     .arg(beneath, 8, 16)
                                     .arg(got, 8, 16)
                                     .arg(expected, 8, 16)));
        }
    }
}

QTEST_MAIN(MagnifierTest)
#include "test_magnifier.moc"
