// The photo windows: which button opens which, their frames and photos, showing again, and the
// one sizeable window's scrolling and minimising.

#include "LabFixture.h"
#include "PhotoWindow.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit6.h"
#include "Unit7.h"
#include "core/ScaleToFit.h"
#include "widgets/PageContainer.h"
#include "widgets/PictureStore.h"
#include "widgets/ScaledPictureControl.h"

#include <QBackingStore>
#include <QFile>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>

using namespace hookelab;
using namespace hookelab::testing;

namespace {

// The photo windows are direct children of Form1 in the object tree although they show as windows
// of their own, so the search stops at the first level. An unknown name gives null, and the tests
// use the result without checking it.
PhotoWindow* window(const QString& name) {
    return Form1->findChild<PhotoWindow*>(name, Qt::FindDirectChildrenOnly);
}

void open(const QString& button) {
    // The byte array made by toLatin1() lives until the end of this statement, long enough for
    // find() to read the name.
    auto* load = find<QPushButton>(button.toLatin1().constData());
    // The button's page must be the active one for the click to reach a button on view. The page
    // is worked out from the button's parent, and a parent other than TabSheet6 or TabSheet7 is
    // taken to be page 7.
    Form1->PageControl1->setActivePageIndex(load->parentWidget() == Form1->TabSheet6   ? 5
                                            : load->parentWidget() == Form1->TabSheet7 ? 6
                                                                                       : 7);
    QTest::mouseClick(load, Qt::LeftButton);
}

// Pending layout and paint events run first, so the grab shows the settled window. RGB32 gives
// every pixel the same opaque alpha, which lets pixels be compared as plain numbers.
QImage shown(QWidget* w) {
    QApplication::processEvents();
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

// QtTest runs each private slot as a test. A slot whose name ends in _data fills the rows for the
// slot it is named after, which then runs once a row.
class PhotoWindows : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls init() before and cleanup() after each test function, and for each row of a
    // test with data, so no row depends on a window that an earlier one opened.
    void init() { startLab(); }
    void cleanup() { stopLab(); }

    void eachButtonOpensItsWindow_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QSize>("client");
        QTest::addColumn<QPoint>("imageAt");
        QTest::addColumn<QString>("photo");
        QTest::addColumn<QSize>("photoSize");
        const QSize large(482, 793);
        QTest::newRow("Button5") << "Button5"
                                 << "Form2"
                                 << "Рис1" << QSize(371, 607) << QPoint(0, 0) << "ris1" << large;
        // At -16 the 369 px wide photo control ends at 353, exactly the window's width: the left
        // 16 columns are cut and no strip is left on the right.
        QTest::newRow("Button8") << "Button8"
                                 << "Form3"
                                 << "Рис2" << QSize(353, 610) << QPoint(-16, 0) << "ris2" << large;
        QTest::newRow("Button9") << "Button9"
                                 << "Form4"
                                 << "Рис3" << QSize(371, 610) << QPoint(0, 0) << "ris3" << large;
        QTest::newRow("Button14") << "Button14"
                                  << "Form5"
                                  << "Рис4" << QSize(371, 610) << QPoint(0, 0) << "ris4" << large;
        // This photo has other proportions: 712 rows fitted to 609 leave it about 358 px wide, so
        // a strip shows beside it. Starting at -2 it ends at row 607, the window's height, with no
        // strip below.
        QTest::newRow("Button13") << "Button13"
                                  << "Form6"
                                  << "Рис5" << QSize(371, 607) << QPoint(0, -2) << "ris5"
                                  << QSize(419, 712);
        // The sizeable window's size is its outer size, frame included.
        QTest::newRow("Button12") << "Button12"
                                  << "Form7"
                                  << "Рис6" << QSize(387, 645) << QPoint(0, -2) << "ris6" << large;
        // A large photo fits to 369 x 607. Drawn from -2 it ends at 605, so the last two of the
        // window's 607 rows show the button face.
        QTest::newRow("Button17") << "Button17"
                                  << "Form8"
                                  << "Рис7" << QSize(371, 607) << QPoint(0, -2) << "ris7" << large;
        QTest::newRow("Button18") << "Button18"
                                  << "Form9"
                                  << "Рис8" << QSize(371, 607) << QPoint(0, -2) << "ris8" << large;
        QTest::newRow("Button19") << "Button19"
                                  << "Form10"
                                  << "Рис9" << QSize(371, 607) << QPoint(0, -2) << "ris9" << large;
    }
    void eachButtonOpensItsWindow() {
        QFETCH(QString, button);
        QFETCH(QString, form);
        QFETCH(QString, caption);
        QFETCH(QSize, client);
        QFETCH(QPoint, imageAt);
        QFETCH(QString, photo);
        QFETCH(QSize, photoSize);
        PhotoWindow* w = window(form);
        // The window exists before its button is pressed; being hidden here proves that the click
        // below is what shows it.
        QVERIFY(w->isHidden());
        open(button);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCOMPARE(w->windowTitle(), caption);
        // size() leaves the frame out, so the sizeable window is measured by its frame geometry.
        // The frame is dependable only once the window is exposed, hence the wait above.
        QCOMPARE(form == "Form7" ? w->frameGeometry().size() : w->size(), client);
        QCOMPARE(w->Image1->pos(), imageAt);
        QCOMPARE(w->Image1->size(), QSize(369, 609));
        auto* picture = qobject_cast<ScaledPictureControl*>(w->Image1);
        QVERIFY(picture);
        QCOMPARE(picture->picturePath(), QStringLiteral(":/photos/%1.jpg").arg(photo));
        const QImage& decoded = PictureStore::instance().image(picture->picturePath());
        QCOMPARE(decoded.size(), photoSize);

        // The photo's scaled size, drawn from the area's corner without averaging.
        const Size fitted = scaleToFit(photoSize.width(), photoSize.height(), 369, 609);
        const QImage screen = shown(w);
        const QPoint origin = w->Image1->mapTo(w, QPoint(0, 0));
        // One point near each end of the photo and one inside it. The points are used directly as
        // image pixels, which holds at a scale of 1.
        for (const QPoint p :
             {QPoint(5, 5), QPoint(fitted.width - 1, fitted.height - 3), QPoint(200, 300)}) {
            const QPoint at = origin + p;
            // Part of a photo may lie outside its window: in Form3 the point (5, 5) falls at x = 5
            // - 16 = -11 and has no pixel to compare.
            if (!screen.rect().contains(at))
                continue;
            // Each screen pixel must equal one single source pixel, chosen separately across and
            // down. Smoothing while scaling would mix neighbours and fail the comparison.
            const int sx = nearestSourceIndex(p.x(), fitted.width, photoSize.width());
            const int sy = nearestSourceIndex(p.y(), fitted.height, photoSize.height());
            QCOMPARE(screen.pixel(at), decoded.pixel(sx, sy));
        }
        // Where the photo does not reach, the window's button face shows.
        const QColor face = w->palette().color(QPalette::Button);
        // The first column past the photo. In Form2 it is 369 of 371 and gets checked; in Form3 it
        // is -16 + 369 = 353, just outside the window, and is skipped.
        const QPoint right = origin + QPoint(fitted.width, 10);
        if (right.x() < screen.width())
            QCOMPARE(QColor(screen.pixel(right)), face);
        const int bottom = origin.y() + fitted.height;
        // Form4 has rows 607 to 609 free below the photo and is checked, while in Form2 the photo
        // reaches the window's last row and the check is skipped.
        if (bottom < screen.height())
            QCOMPARE(QColor(screen.pixel(10, bottom)), face);

        const Qt::WindowFlags flags = w->windowFlags();
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        // Masking gives a flags value, so bool() is needed to compare it with the result of the
        // name test.
        QCOMPARE(bool(flags & Qt::WindowMinimizeButtonHint), form == "Form7");
        QCOMPARE(bool(flags & Qt::WindowMaximizeButtonHint), form == "Form7");
        // Equal minimum and maximum sizes are what keep a window from being resized; only Form7
        // may have them differ.
        QCOMPARE(w->minimumSize() == w->maximumSize(), form != "Form7");
        QVERIFY(Form1->isVisible());
    }

    void theUncoveredStripsAreTheOnesExpected() {
        // Form2: the photo fills all but the right 2 px; Form3 cuts the photo's left 16 px.
        open(QStringLiteral("Button5"));
        const QImage two = shown(Form2);
        const QColor face = Form2->palette().color(QPalette::Button);
        QCOMPARE(QColor(two.pixel(369, 300)), face);
        QCOMPARE(QColor(two.pixel(370, 606)), face);
        // Column 368 is the photo's last. This holds because the photo's own colour there differs
        // from the button face.
        QVERIFY(QColor(two.pixel(368, 300)) != face);
        open(QStringLiteral("Button8"));
        const QImage three = shown(Form3);
        const QImage& photo = PictureStore::instance().image(QStringLiteral(":/photos/ris2.jpg"));
        // Window column 0 shows column 16 of the fitted photo, so the source pixel is looked up
        // from 16 of 369 columns and 100 of 607 rows.
        QCOMPARE(three.pixel(0, 100),
                 photo.pixel(nearestSourceIndex(16, 369, 482), nearestSourceIndex(100, 607, 793)));
        QCOMPARE(QColor(three.pixel(100, 607)), Form3->palette().color(QPalette::Button));
    }

    void aRepaintedPartIsDrawnWhole_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("form");
        QTest::newRow("Form2, the photo to the right margin") << "Button5"
                                                              << "Form2";
        QTest::newRow("Form3, the photo cut on the left") << "Button8"
                                                          << "Form3";
        QTest::newRow("Form6, a strip beside the photo") << "Button13"
                                                         << "Form6";
        QTest::newRow("Form7, in its scroll area") << "Button12"
                                                   << "Form7";
    }

    // Whatever part of a window is repainted (the photo alone, as where the magnifier was, a
    // band across its edges, as where another window lay, or all of it), every pixel of it is
    // drawn again: nothing that lay over it stays.
    void aRepaintedPartIsDrawnWhole() {
        QFETCH(QString, button);
        QFETCH(QString, form);
        PhotoWindow* w = window(form);
        open(button);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const QImage expected = shown(w);
        // A raster backing store paints into a QImage, which can be read and overwritten directly.
        // With another kind of paint device the cast gives null and the test stops at the next
        // line.
        auto* store = dynamic_cast<QImage*>(w->backingStore()->paintDevice());
        QVERIFY(store);
        QCOMPARE(store->size(), expected.size());
        // Clipped to the window, since the control may reach beyond it: in Form3 only columns 0 to
        // 352 of it remain.
        const QRect photo = QRect(w->Image1->mapTo(w, QPoint(0, 0)), w->Image1->size()) & w->rect();
        // QRect::bottom() is the last row inside, so the band straddles the edge. In Form2 that
        // row is 606 and the band runs from 598 to 613, partly outside the window.
        const QRect bottom(0, photo.bottom() - 8, w->width(), 16);
        const QRect right(photo.right() - 8, 0, 16, w->height());
        // findChildren() goes through every level, so a scroll area's viewport and contents are
        // included, but not the window itself, which is added separately.
        QList<QWidget*> widgets = w->findChildren<QWidget*>();
        widgets << w;
        for (const QRect& part : {photo, bottom, right, w->rect()}) {
            // Red marks what the repaint misses: a pixel not drawn again stays red and differs
            // from the picture grabbed beforehand.
            store->fill(Qt::red);
            for (QWidget* widget : widgets) {
                if (widget->isVisible())
                    widget->update(QRect(widget->mapFrom(w, part.topLeft()), part.size()));
            }
            // update() only marks areas as needing paint; the painting itself happens here, once
            // the parts of every visible widget are marked.
            QApplication::processEvents();
            const QRect seen = part & w->rect();
            // The loops include the last row and column, because bottom() and right() lie inside
            // the rectangle.
            for (int y = seen.top(); y <= seen.bottom(); ++y) {
                for (int x = seen.left(); x <= seen.right(); ++x) {
                    if (store->pixel(x, y) != expected.pixel(x, y))
                        QFAIL(qPrintable(QStringLiteral("(%1, %2) of a repaint of %3, %4 %5 x %6")
                                             .arg(x)
                                             .arg(y)
                                             .arg(part.x())
                                             .arg(part.y())
                                             .arg(part.width())
                                             .arg(part.height())));
                }
            }
        }
    }

    void aWholeRepaintIsTheWindowAsGrabbed_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("form");
        QTest::newRow("Form2, the photo to the right margin") << "Button5"
                                                              << "Form2";
        QTest::newRow("Form3, the photo cut on the left") << "Button8"
                                                          << "Form3";
        QTest::newRow("Form7, in its scroll area") << "Button12"
                                                   << "Form7";
    }

    // A whole repaint of the window, at any scale (CTest runs this at 1 and at 2), puts into
    // its backing store, first painted over in red, what a grab of the window shows: a grab
    // paints onto a pixmap through painters, the repaint straight into the store's image.
    void aWholeRepaintIsTheWindowAsGrabbed() {
        QFETCH(QString, button);
        QFETCH(QString, form);
        PhotoWindow* w = window(form);
        open(button);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const QImage expected = shown(w);
        // Above 1 the painted image is one over the store's pixels, made again as a paint begins.
        const auto store = [w] { return dynamic_cast<QImage*>(w->backingStore()->paintDevice()); };
        QVERIFY(store());
        // Both sizes are in device pixels, so at a scale of 2 each is twice the window's size and
        // the loops below visit every device pixel.
        QCOMPARE(store()->size(), expected.size());
        // Twice: the first repaint after the showing may still scale the photo.
        for (int round = 0; round < 2; ++round) {
            store()->fill(Qt::red);
            for (QWidget* widget : w->findChildren<QWidget*>()) {
                if (widget->isVisible())
                    widget->update();
            }
            // repaint() paints before it returns, so the store can be read at once. The updates
            // above make the children part of the same pass.
            w->repaint();
            const QImage repainted = store()->convertToFormat(QImage::Format_RGB32);
            for (int y = 0; y < repainted.height(); ++y) {
                for (int x = 0; x < repainted.width(); ++x) {
                    if (repainted.pixel(x, y) != expected.pixel(x, y))
                        QFAIL(qPrintable(QStringLiteral("device pixel (%1, %2), round %3")
                                             .arg(x)
                                             .arg(y)
                                             .arg(round)));
                }
            }
        }
    }

    void aWindowDrawsItsPhotoOnce_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("form");
        QTest::newRow("Form2, the photo to the right margin") << "Button5"
                                                              << "Form2";
        QTest::newRow("Form6, a strip beside the photo") << "Button13"
                                                         << "Form6";
        QTest::newRow("Form7, in its scroll area") << "Button12"
                                                   << "Form7";
    }

    // A window draws its photo in its own paint (a fixed window) or its scroll area's viewport's
    // (the sizeable one), and the photo control then paints nothing more in that pass; rendered
    // alone, after such a pass, the control draws the photo itself.
    void aWindowDrawsItsPhotoOnce() {
        QFETCH(QString, button);
        QFETCH(QString, form);
        PhotoWindow* w = window(form);
        open(button);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        auto* photo = static_cast<ScaledPictureControl*>(w->Image1);
        const QImage whole = shown(w);
        // The spy starts after the window's first paints, so it counts only the drawings caused
        // below.
        QSignalSpy drawn(photo, &ScaledPictureControl::photoDrawn);
        photo->update();
        w->repaint();
        // Once at most: the photo on view as last drawn need not be told of again.
        QVERIFY(drawn.count() <= 1);
        const int inPass = int(drawn.count());
        const QImage alone = photo->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Counted from the pass before, since that pass may have told of a drawing or not. The
        // grab of the control alone must add exactly one.
        QCOMPARE(drawn.count(), inPass + 1);
        const QPoint at = photo->mapTo(w, QPoint(0, 0));
        // photoArea() is in the control's coordinates. It is moved into the window's and clipped
        // there, then moved back by -at below to cut the same pixels from both grabs.
        const QRect seen = photo->photoArea().translated(at) & w->rect();
        QVERIFY(!seen.isEmpty());
        QCOMPARE(alone.copy(seen.translated(-at)), whole.copy(seen));
    }

    void showingAgainRaisesTheSameWindowWhereItWasLeft() {
        open(QStringLiteral("Button5"));
        QVERIFY(QTest::qWaitForWindowExposed(Form2));
        const QSize desktop = Form2->screen()->virtualSize();
        const QRect frame = Form2->frameGeometry();
        // The window is centred but never placed above or left of the desktop. A 371 x 607 frame
        // on an 800 x 600 desktop would go to (214, 0), as (600 - 607) / 2 is negative.
        QCOMPARE(frame.topLeft(), QPoint(std::max(0, (desktop.width() - frame.width()) / 2),
                                         std::max(0, (desktop.height() - frame.height()) / 2)));
        const int windows = QApplication::topLevelWidgets().size();
        open(QStringLiteral("Button5"));
        // A second click must reuse the window; making another would raise the number of top-level
        // widgets.
        QCOMPARE(QApplication::topLevelWidgets().size(), windows);
        Form2->move(40, 30);
        Form2->close();
        QVERIFY(Form2->isHidden());
        Form1->PageControl1->setActivePageIndex(7); // another page meanwhile
        // The handler is called directly because open() would first switch back to the button's
        // own page. The position checked below shows that centring is not repeated.
        Form1->Button5Click(nullptr);
        QVERIFY(Form2->isVisible());
        QCOMPARE(Form2->pos(), QPoint(40, 30));
    }

    void severalStayOpenAcrossPages() {
        open(QStringLiteral("Button9"));
        open(QStringLiteral("Button13"));
        open(QStringLiteral("Button19"));
        Form1->PageControl1->setActivePageIndex(8);
        QVERIFY(window("Form4")->isVisible());
        QVERIFY(Form6->isVisible());
        QVERIFY(window("Form10")->isVisible());
    }

    void theSizeableWindowScrollsOverItsPhoto() {
        open(QStringLiteral("Button12"));
        QVERIFY(QTest::qWaitForWindowExposed(Form7));
        auto* scroll = Form7->findChild<QScrollArea*>();
        QVERIFY(scroll);
        QVERIFY(!scroll->horizontalScrollBar()->isVisible());
        QVERIFY(!scroll->verticalScrollBar()->isVisible());
        // The photo control is 609 high and starts at -2, so the scrolled contents end at 607 and
        // the bars have no empty rows to reach.
        QCOMPARE(scroll->widget()->size(), QSize(369, 607));

        Form7->resize(250, 300);
        QApplication::processEvents();
        QVERIFY(scroll->horizontalScrollBar()->isVisible());
        QVERIFY(scroll->verticalScrollBar()->isVisible());
        QCOMPARE(Form7->Image1->geometry(), QRect(0, -2, 369, 609));
        // Scrolled to the end so that the enlarging below starts from a moved photo and must bring
        // it back to the corner.
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        QVERIFY(scroll->verticalScrollBar()->maximum() > 0);

        Form7->resize(700, 900); // maximised or just larger: the photo stays in the corner
        QApplication::processEvents();
        QVERIFY(!scroll->verticalScrollBar()->isVisible());
        // mapTo() includes the scroll offset, unlike geometry() above, which is relative to the
        // contents and stays the same while scrolling.
        QCOMPARE(Form7->Image1->mapTo(Form7, QPoint(0, 0)), QPoint(0, -2));
    }

    void aMinimisedSizeableWindowStaysMinimised() {
        open(QStringLiteral("Button12"));
        QVERIFY(QTest::qWaitForWindowExposed(Form7));
        Form7->showMinimized();
        QApplication::processEvents();
        Form1->Button12Click(nullptr);
        // Pressing the button again must not restore the window. Qt counts a minimised window as
        // visible, so both checks hold together.
        QVERIFY(Form7->isMinimized());
        QVERIFY(Form7->isVisible());
    }

    void photosAreUpright() {
        // "Рис1" carries an orientation tag asking for a quarter turn; it is drawn as stored.
        QFile file(QStringLiteral(":/photos/ris1.jpg"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Makes sure the file still has its Exif block near the start; without one, the size check
        // would prove nothing about the orientation tag. A quarter turn would give 793 x 482.
        QVERIFY(file.read(256).contains("Exif"));
        QCOMPARE(PictureStore::instance().image(QStringLiteral(":/photos/ris1.jpg")).size(),
                 QSize(482, 793));
    }
};

// Makes the application object and runs the slots. The moc file is included below because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(PhotoWindows)
#include "test_photo_windows.moc"
