// The content pages: the title page's labels, every page's picture with its drawing rule,
// and the decode-once rule for the built-in pictures.

#include "LabFixture.h"
#include "Unit1Layout.h"
#include "widgets/PageContainer.h"
#include "widgets/PictureControl.h"
#include "widgets/PictureStore.h"

#include <QLabel>
#include <QPushButton>

using namespace hookelab;
using namespace hookelab::testing;

namespace {

// Shows the page, lets the pending events run, then grabs the page widget itself, so x and y in
// the tests count from the page's corner and not the window's. The conversion gives every grab one
// 32-bit format, whatever the platform grabs in.
QImage pageImage(int index) {
    Form1->PageControl1->setActivePageIndex(index);
    QApplication::processEvents();
    return Form1->PageControl1->page(index)->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Takes x and y in the picture's own pixels. A control placed at (-8, -2) therefore shows picture
// pixel (108, 2) at page pixel (100, 0).
QRgb pictureAt(const char* path, int x, int y) {
    return PictureStore::instance().image(QString::fromLatin1(path)).pixel(x, y);
}

} // namespace

// Each test gets a fresh window from init(), but the picture store and its decode counts live on
// between tests. Qt Test runs the slots in the order they are declared, so moving a slot can
// change what the counting tests see.
class ContentPages : public QObject {
    Q_OBJECT
private slots:
    void init() { startLab(); }
    void cleanup() { stopLab(); }

    // First: the store is shared by the whole process.
    void onlyWhatIsShownIsDecoded() {
        // Lets the window's queued events run, so that the first page's picture has been painted
        // before the counts are read.
        QApplication::processEvents();
        PictureStore& store = PictureStore::instance();
        QCOMPARE(store.decodeCount(QStringLiteral(":/pages/Image1.jpg")), 1);
        for (const char* other : {":/pages/Image2.jpg", ":/pages/Image4.jpg", ":/pages/Image9.jpg",
                                  ":/photos/ris1.jpg"})
            QCOMPARE(store.decodeCount(QString::fromLatin1(other)), 0);
    }

    void titleLabels_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QPoint>("at");
        // This is the font's pixel size. The label's own height is part of "measured": 76 for a
        // font of 67.
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QSize>("measured");
        QTest::newRow("Label9") << "Label9" << QPoint(356, 248) << 67 << "Тема:    Закон Гука."
                                << QSize(551, 76);
        QTest::newRow("Label2") << "Label2" << QPoint(244, 376) << 67 << "Лабораторная  работа № 1."
                                << QSize(769, 76);
        QTest::newRow("Label3") << "Label3" << QPoint(92, 472) << 53
                                << "Измерение  коэффициента упругости пружины " << QSize(1073, 61);
    }
    void titleLabels() {
        QFETCH(QString, name);
        QFETCH(QPoint, at);
        QFETCH(int, height);
        QFETCH(QString, text);
        QFETCH(QSize, measured);
        auto* label = find<QLabel>(name.toLatin1().constData());
        QCOMPARE(label->text(), text);
        QCOMPARE(label->pos(), at);
        QCOMPARE(label->font().pixelSize(), height);
        // family() gives the family asked for, even where the system has substituted another font.
        QCOMPARE(label->font().family(), QStringLiteral("Liberation Serif"));
        // Text extents vary a little with font rendering, so 6 pixels either way are allowed: 551
        // passes from 545 to 557. Position and font size must match exactly.
        QVERIFY2(std::abs(label->width() - measured.width()) <= 6,
                 qPrintable(QString::number(label->width())));
        QVERIFY2(std::abs(label->height() - measured.height()) <= 6,
                 qPrintable(QString::number(label->height())));
        // A filled label would cover the page's picture with a plain rectangle.
        QVERIFY(!label->autoFillBackground());
    }

    void creditLine() {
        auto* label = find<QLabel>("Label30");
        QCOMPARE(label->pos(), QPoint(12, 704));
        QCOMPARE(label->font().pixelSize(), 32);
        QVERIFY(!label->text().isEmpty());
        // right() is the label's last column, x + width - 1, so the two may touch but not overlap.
        QVERIFY(label->geometry().right() < Form1->Button6->x());
    }

    void everyPageHasItsPicture_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("page");
        QTest::addColumn<QRect>("control");
        QTest::addColumn<QSize>("picture");
        // The rows come from the layout table itself, so a picture added there is tested without a
        // change here, provided it is 1280 by 800.
        for (const layout::Control& row : layout::mainWindowControls()) {
            if (row.kind != layout::Kind::Picture)
                continue;
            QTest::newRow(row.name)
                << QString::fromLatin1(row.name) << row.page
                << QRect(row.x, row.y, row.width, row.height)
                << (qstrcmp(row.name, "img1") == 0 ? QSize(1179, 360) : QSize(1280, 800));
        }
    }
    void everyPageHasItsPicture() {
        QFETCH(QString, name);
        QFETCH(int, page);
        QFETCH(QRect, control);
        QFETCH(QSize, picture);
        auto* image = find<PictureControl>(name.toLatin1().constData());
        QCOMPARE(image->geometry(), control);
        QCOMPARE(PictureStore::instance().image(image->picturePath()).size(), picture);
        QVERIFY(!image->accessibleDescription().isEmpty() || name == "Image1" || name == "Image4");
        // A widget's children are listed from the bottom of the stack to the top, so the first
        // child is the one painted beneath the others. img1 is exempt because it lies over Image2.
        if (name != "img1") // the full-page picture lies under everything on its page
            QCOMPARE(Form1->PageControl1->page(page)->children().first(), image);
    }

    void theTestPageHidesThePicturesBottomRows() {
        const QImage page = pageImage(4);
        const QColor background = Form1->PageControl1->page(4)->palette().color(QPalette::Window);
        // Image4 at (−8, −2), 755 rows of its 800 shown: page rows up to 752 show the picture.
        QCOMPARE(page.pixel(100, 752), pictureAt(":/pages/Image4.jpg", 108, 754));
        QCOMPARE(page.pixel(100, 0), pictureAt(":/pages/Image4.jpg", 108, 2));
        // The control ends at -2 + 755 = 753, so this is the first row below it.
        for (int y = 753; y < page.height(); ++y)
            QCOMPARE(QColor(page.pixel(100, y)), background);
    }

    void theUnpunctuatedListLiesOverThePunctuatedOne() {
        const QImage page = pageImage(1);
        // img1 at (48, 240) shows its own 360 rows; below them Image2 shows through.
        QCOMPARE(page.pixel(100, 300), pictureAt(":/pages/img1.jpg", 52, 60));
        // The last row of img1: 599 - 240 = 359, and column 60 - 48 = 12.
        QCOMPARE(page.pixel(60, 599), pictureAt(":/pages/img1.jpg", 12, 359));
        // One row further down img1 has ended. Image2 starts 8 pixels left of the page, so column
        // 60 shows its column 68.
        QCOMPARE(page.pixel(60, 600), pictureAt(":/pages/Image2.jpg", 68, 600));
        // Column 20 is left of img1, which starts at 48.
        QCOMPARE(page.pixel(20, 300), pictureAt(":/pages/Image2.jpg", 28, 300));
    }

    void negativeOffsetsCutThePicturesEdges() {
        const QImage page = pageImage(8); // Image9 at (−8, −42)
        QCOMPARE(page.pixel(0, 0), pictureAt(":/pages/Image9.jpg", 8, 42));
        QCOMPARE(page.pixel(500, 400), pictureAt(":/pages/Image9.jpg", 508, 442));
    }

    void eachPictureIsDecodedOnce() {
        // The later rounds must draw from what the store kept. The counts also include the
        // decodings of earlier tests, so 1 means that a new window reuses them too.
        for (int round = 0; round < 3; ++round) {
            for (int i = 0; i < Form1->PageControl1->pageCount(); ++i)
                pageImage(i);
        }
        // An ordinary screen reads no double-size file.
        for (PictureControl* picture : Form1->PageControl1->findChildren<PictureControl*>()) {
            QCOMPARE(PictureStore::instance().decodeCount(picture->picturePath()), 1);
            QCOMPARE(PictureStore::instance().decodeCount(
                         PictureStore::doubleSizePath(picture->picturePath())),
                     0);
        }
    }

    void theBackgroundsAreTheSamePixels() {
        const QImage& baseline =
            PictureStore::instance().image(QStringLiteral(":/pages/Image1.jpg"));
        const QImage& progressive =
            PictureStore::instance().image(QStringLiteral(":/pages/Image4.jpg"));
        // Compares size and every pixel with no tolerance, so both files must decode to identical
        // colours.
        QCOMPARE(progressive, baseline);
    }
};

QTEST_MAIN(ContentPages)
#include "test_content_pages.moc"
