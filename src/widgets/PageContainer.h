#pragma once
// The lab's page container: a tabbed page control whose tab row lies above the window's client
// area, so only the page itself and a thin frame strip are seen. It holds the pages, knows the
// active page index and moves the keyboard focus on a page change the way the lab expects.

#include <QImage>
#include <QList>
#include <QRect>
#include <QRegion>
#include <QStyle>
#include <QTransform>
#include <QWidget>

#include "SmallScalePainting.h"

class QStackedWidget;

namespace hookelab {

class PageContainer : public QWidget, public PaintsThroughPainter {
    Q_OBJECT
public:
    // pageArea: where the pages lie, in the container's own coordinates.
    PageContainer(QWidget* parent, const QRect& pageArea);

    // Adds a page; pages are indexed from 0 in the order added.
    QWidget* addPage(const QString& objectName);
    QWidget* page(int index) const;
    int pageCount() const;

    int activePageIndex() const;
    // Shows the page at `index` (out-of-range indices are ignored). When the focus was on a
    // control of the page being left, it moves to the new page's first focusable control in
    // tab order, or to the page itself when it has none; when it was on the container, it
    // stays there.
    void setActivePageIndex(int index);

    // Ctrl+Tab and Ctrl+Shift+Tab: next and previous page, wrapping at both ends.
    void selectNextPage(bool forward);

signals:
    void activePageChanged(int index);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void paintThrough(QPainter& painter, const QRegion& region) override;
    void changeEvent(QEvent* event) override;

private:
    QWidget* firstFocusableOn(QWidget* page) const;

    // What the rendered strip depends on: the target, the look and the strip itself.
    struct StripKey {
        QImage::Format format = QImage::Format_Invalid;
        qreal ratio = 1;
        // At a fractional ratio, where the container lies in device pixels: the rendered pixels
        // are those of the device pixels it is drawn on.
        QPointF offset;
        QStyle::State state;
        qint64 palette = 0;
        QRgb beneath = 0;
        QRegion strip;
        bool operator==(const StripKey&) const = default;
    };
    struct StripPart {
        QRect rect;    // in the container's coordinates
        QPoint origin; // where `pixels` begin, a little before `rect`
        QImage pixels;
        QRect device; // at a fractional ratio, the device pixels `pixels` are for
    };
    // The part of the container inside its parent, and the part of that its pages leave visible.
    QRect visibleRect() const;
    QRegion frameStrip() const;
    // The frame over the background beneath, in the container's coordinates; or the frame alone.
    void drawFrame(QPainter& painter) const;
    void drawFrameOnly(QPainter& painter) const;
    // Drawing the whole frame on every repaint would rasterise its long lines under the pages;
    // the visible parts are rendered once instead. At a fractional ratio the strip's edges fall
    // inside device pixels: given `device`, the parts are rendered in device pixels as it draws
    // them, and drawn back in device coordinates.
    void renderFrameStrip(const StripKey& key, const QTransform* device);
    void drawStripInDevicePixels(QPainter& painter, const QRegion& region);
    // The paint of the strip alone at a whole ratio, without a painter; false where it cannot
    // be, having painted nothing.
    bool copyStripStraight(const QRegion& region);

    struct FrameStripOf {
        QRect visible;
        QRect pages;
        QRegion strip;
    };
    mutable FrameStripOf m_frameStripOf; // the last strip worked out, and what it was for

    QStackedWidget* m_stack;
    StripKey m_stripKey;
    QList<StripPart> m_strip; // empty until first painted and after a change of look
};

} // namespace hookelab
