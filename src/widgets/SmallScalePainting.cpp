#include "SmallScalePainting.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QSet>
#include <QTransform>
#include <QWidget>

namespace hookelab {

namespace {

// Each paint event of a widget below ratio 1 is taken over: a painter on the widget starts at the
// widget's logical offset in the window, counted as device pixels; it is moved to the window's
// origin, scaled by the ratio and moved back, so the widget's logical (0, 0) lands where its device
// pixels are. The widget then draws itself through that painter (QWidget::render hands it on to
// the widget's own paintEvent); its children get their own paint events.
class RescaledPainting : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        // Qt fills a widget's background before its paint event with a painter of its own, which
        // draws at ratio 1: the fill would land at the widget's logical place taken as device
        // pixels, over other widgets. The fill is left to the paint event below instead.
        if (event->type() == QEvent::Polish && widget->devicePixelRatioF() < 1)
            widget->setAttribute(Qt::WA_NoSystemBackground);
        if (event->type() != QEvent::Paint)
            return false;
        const qreal ratio = widget->devicePixelRatioF();
        if (ratio >= 1 || m_drawing.contains(widget))
            return false;
        const QRegion region = static_cast<QPaintEvent*>(event)->region();
        const QPoint offset = widget->mapTo(widget->window(), QPoint(0, 0));
        QPainter painter(widget);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.translate(-offset);
        painter.scale(ratio, ratio);
        painter.translate(offset);
        if ((widget->isWindow() || widget->autoFillBackground()) &&
            !widget->testAttribute(Qt::WA_OpaquePaintEvent)) {
            fillScaledBackground(painter, region,
                                 widget->palette().brush(widget->backgroundRole()));
        }
        if (auto* direct = dynamic_cast<PaintsThroughPainter*>(widget)) {
            direct->paintThrough(painter, region);
            return true;
        }
        m_drawing.insert(widget);
        // render() would otherwise take this for a repaint from inside the paint event.
        widget->setAttribute(Qt::WA_WState_InPaintEvent, false);
        // render() puts the region's top-left corner at the target offset: the region is drawn
        // where it lies in the widget, not moved to its (0, 0), also when only a part of the
        // widget is exposed (the table cut off by its page) or repainted (a blinking caret).
        widget->render(&painter, region.boundingRect().topLeft(), region, QWidget::RenderFlags());
        widget->setAttribute(Qt::WA_WState_InPaintEvent, true);
        m_drawing.remove(widget);
        return true;
    }

private:
    QSet<QWidget*> m_drawing;
};

} // namespace

void fillScaledBackground(QPainter& painter, const QRegion& region, const QBrush& background) {
    if (background.style() != Qt::SolidPattern) {
        for (const QRect& rect : region)
            painter.fillRect(rect, background);
        return;
    }
    // In device pixels, each edge where the scaled fill rounds it: the same pixels, without the
    // scaled fill's trip through the rasteriser.
    const QTransform device = painter.deviceTransform();
    const QTransform world = painter.worldTransform();
    painter.setWorldTransform(device.inverted() * world);
    for (const QRect& rect : region) {
        const QRectF mapped = device.mapRect(QRectF(rect));
        const QRect pixels(QPoint(qRound(mapped.left()), qRound(mapped.top())),
                           QPoint(qRound(mapped.right()) - 1, qRound(mapped.bottom()) - 1));
        painter.fillRect(pixels, background.color());
    }
    painter.setWorldTransform(world);
}

void drawBelowRatioOne(QApplication& app) {
    app.installEventFilter(new RescaledPainting(&app));
}

} // namespace hookelab
