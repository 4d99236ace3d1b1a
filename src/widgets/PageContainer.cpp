#include "PageContainer.h"

#include "PaintedImageCopy.h"
#include "PaintedWidgetImage.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QStyleOption>

#include <cmath>

namespace hookelab {

PageContainer::PageContainer(QWidget* parent, const QRect& pageArea)
    : QWidget(parent), m_stack(new QStackedWidget(this)) {
    // Reached by Tab, never by a click on a page: its tab row is hidden, so it draws no focus
    // mark either.
    setFocusPolicy(Qt::TabFocus);
    // Below a device pixel ratio of 1 the lab's widgets are drawn through a painter that scales
    // them, where what Qt takes to cover what is not what is drawn: there the strip is drawn
    // over the window's background, and the container is not opaque.
    setAttribute(Qt::WA_OpaquePaintEvent, devicePixelRatioF() >= 1);
    m_stack->setGeometry(pageArea);
    m_stack->setFocusPolicy(Qt::NoFocus);
}

QWidget* PageContainer::addPage(const QString& objectName) {
    auto* page = new QWidget(m_stack);
    page->setObjectName(objectName);
    page->setAutoFillBackground(true);
    m_stack->addWidget(page);
    return page;
}

QWidget* PageContainer::page(int index) const {
    return m_stack->widget(index);
}

int PageContainer::pageCount() const {
    return m_stack->count();
}

int PageContainer::activePageIndex() const {
    return m_stack->currentIndex();
}

QWidget* PageContainer::firstFocusableOn(QWidget* page) const {
    // The window's focus chain starts at the container and runs through the pages in tab order.
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if (page->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() &&
            w->isVisibleTo(page) && !w->focusProxy())
            return w;
    }
    return nullptr;
}

void PageContainer::setActivePageIndex(int index) {
    if (index < 0 || index >= pageCount() || index == activePageIndex())
        return;
    QWidget* oldPage = m_stack->currentWidget();
    QWidget* focused = window()->focusWidget();
    const bool focusOnOldPage = oldPage && focused && oldPage->isAncestorOf(focused);
    const bool focusOnContainer = focused == this;

    m_stack->setCurrentIndex(index);
    setAccessibleDescription(QStringLiteral("Страница %1 из %2").arg(index + 1).arg(pageCount()));

    QWidget* newPage = m_stack->currentWidget();
    if (focusOnOldPage) {
        QWidget* target = firstFocusableOn(newPage);
        (target ? target : newPage)->setFocus(Qt::OtherFocusReason);
    } else if (focusOnContainer) {
        setFocus(Qt::OtherFocusReason);
    }
    emit activePageChanged(index);
}

void PageContainer::selectNextPage(bool forward) {
    const int count = pageCount();
    if (count == 0)
        return;
    setActivePageIndex((activePageIndex() + (forward ? 1 : count - 1)) % count);
}

void PageContainer::keyPressEvent(QKeyEvent* event) {
    // Only while the container itself has the focus; the arrows stop at the first and last page.
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        if (event->key() == Qt::Key_Right) {
            setActivePageIndex(activePageIndex() + 1);
            return;
        }
        if (event->key() == Qt::Key_Left) {
            setActivePageIndex(activePageIndex() - 1);
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

namespace {

// What shows beneath the container: the background of the nearest ancestor that paints one.
QBrush backgroundBeneath(const QWidget* widget) {
    for (const QWidget* w = widget->parentWidget(); w; w = w->parentWidget()) {
        if (w->autoFillBackground() || w->isWindow())
            return w->palette().brush(
                w->isWindow() && !w->autoFillBackground() ? QPalette::Window : w->backgroundRole());
    }
    return widget->palette().brush(QPalette::Window);
}

QImage::Format targetFormat(const QPainter& painter) {
    const QPaintDevice* device = painter.paintEngine()->paintDevice();
    if (device && device->devType() == QInternal::Image)
        return static_cast<const QImage*>(device)->format();
    return QImage::Format_ARGB32_Premultiplied;
}

} // namespace

QRect PageContainer::visibleRect() const {
    // The part of the container inside its parent.
    QRect visible = rect();
    if (const QWidget* parent = parentWidget())
        visible &= parent->rect().translated(-pos());
    return visible;
}

QRegion PageContainer::frameStrip() const {
    // Asked on every repaint; a region is worked out in memory of its own each time.
    const QRect visible = visibleRect();
    const QRect pages = m_stack->geometry();
    if (visible != m_frameStripOf.visible || pages != m_frameStripOf.pages)
        m_frameStripOf = {visible, pages, QRegion(visible) - pages};
    return m_frameStripOf.strip;
}

void PageContainer::drawFrame(QPainter& painter) const {
    // The parent's background, then the frame around the page area over it.
    painter.setPen(palette().color(foregroundRole()));
    painter.setFont(font());
    painter.fillRect(rect(), backgroundBeneath(this));
    drawFrameOnly(painter);
}

void PageContainer::drawFrameOnly(QPainter& painter) const {
    QStyleOptionTabWidgetFrame option;
    option.initFrom(this);
    option.rect = m_stack->geometry().adjusted(-2, -2, 2, 2);
    option.shape = QTabBar::RoundedNorth;
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &option, &painter, this);
}

void PageContainer::renderFrameStrip(const StripKey& key, const QTransform* device) {
    // Each part is rendered with a margin, cut only where the parent ends, so that the lines and
    // corners running across its edges come out as they do when the frame is drawn whole.
    constexpr int kMargin = 8;
    m_strip.clear();
    m_stripKey = key;
    const QRect visible = visibleRect();
    for (const QRect& part : key.strip) {
        const QRect canvas = part.adjusted(-kMargin, -kMargin, kMargin, kMargin) & visible;
        QRect pixelsAt; // the device pixels the part is drawn back onto, where rendered in them
        QImage pixels;
        if (device) {
            pixelsAt = device->mapRect(QRectF(canvas)).toAlignedRect();
            pixels = QImage(pixelsAt.size(), key.format);
            // Device pixels the container only touches get the background beneath it too.
            pixels.fill(key.beneath);
        } else {
            pixels = QImage(canvas.size() * key.ratio, key.format);
            pixels.setDevicePixelRatio(key.ratio);
        }
        QPainter painter(&pixels);
        // In device pixels: the container's own mapping onto the device, moved by whole pixels,
        // so every device pixel comes out as drawing the frame there directly gives it.
        if (device)
            painter.setWorldTransform(*device *
                                      QTransform::fromTranslate(-pixelsAt.x(), -pixelsAt.y()));
        else
            painter.translate(-canvas.topLeft());
        drawFrame(painter);
        painter.end();
        m_strip.append({part, canvas.topLeft(), std::move(pixels), pixelsAt});
    }
}

void PageContainer::drawStripInDevicePixels(QPainter& painter, const QRegion& region) {
    const QTransform device = painter.deviceTransform();
    const QTransform world = painter.worldTransform();
    // A copy one to one: with smoothing on (the below-1 painting turns it on), Qt takes the
    // rounding in the undone transform for a fraction of a pixel and resamples, in its threads.
    const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setWorldTransform(device.inverted() * world);
    // The paint's own clip, in device pixels: cut to it beforehand, each piece is one rectangle
    // that Qt copies; left to intersect with a clip of several, it is drawn span by span.
    const QRegion given = painter.paintEngine()->systemClip();
    for (const QRect& area : region) {
        for (const StripPart& part : std::as_const(m_strip)) {
            const QRect logical = area & part.rect;
            if (logical.isEmpty())
                continue;
            // Every device pixel the logical rectangle touches that the paint's clip keeps.
            const QRect touched = device.mapRect(QRectF(logical)).toAlignedRect() & part.device;
            const QRegion pieces = given.isEmpty() ? QRegion(touched) : given & touched;
            for (const QRect& drawn : pieces) {
                painter.setClipRect(drawn);
                painter.drawImage(QRectF(drawn), part.pixels,
                                  QRectF(drawn.translated(-part.device.topLeft())));
            }
        }
    }
    painter.setClipping(false);
    painter.setWorldTransform(world);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}

void PageContainer::paintEvent(QPaintEvent* event) {
    if (copyStripStraight(event->region()))
        return;
    QPainter painter(this);
    paintThrough(painter, event->region());
}

bool PageContainer::copyStripStraight(const QRegion& region) {
    // Opaque at a whole ratio, asked for its strip only: the strip's rendered pixels are copied
    // into the painted image without a painter.
    if (!testAttribute(Qt::WA_OpaquePaintEvent))
        return false;
    QPoint offset;
    QPaintDevice* device = redirected(&offset);
    const PaintedWidgetImage painted(device, offset);
    const QImage* image = painted.image();
    if (!image || image->devicePixelRatio() != devicePixelRatioF())
        return false;
    const QRegion& strip = frameStrip();
    if (region != strip && !(region - strip).isEmpty())
        return false;
    QStyleOption state;
    state.initFrom(this);
    const StripKey key{image->format(),
                       image->devicePixelRatio(),
                       QPointF(),
                       state.state,
                       palette().cacheKey(),
                       backgroundBeneath(this).color().rgba(),
                       strip};
    // Rendered over an opaque background, every pixel of the strip is opaque.
    if (qAlpha(key.beneath) != 255)
        return false;
    if (m_strip.isEmpty() || !(key == m_stripKey))
        renderFrameStrip(key, nullptr);
    for (const QRect& area : region) {
        for (const StripPart& part : std::as_const(m_strip)) {
            const QRect drawn = area & part.rect;
            if (!drawn.isEmpty())
                painted.copy(part.pixels, part.origin, drawn);
        }
    }
    return true;
}

void PageContainer::paintThrough(QPainter& painter, const QRegion& region) {
    // Opaque: the container paints all of itself that its pages leave visible, so the window
    // paints nothing beneath it. That strip is drawn from pixels rendered once; each part is
    // drawn under a clip of one rectangle, which Qt copies without splitting it into spans.
    // Below a ratio of 1, where the container is not opaque, the same pixels go over the
    // window's background, which is the colour they were rendered on.
    const bool opaque = testAttribute(Qt::WA_OpaquePaintEvent);
    const qreal ratio = devicePixelRatioF();
    const QTransform device = painter.deviceTransform();
    const bool fractional = ratio != std::floor(ratio);
    const bool scalesByRatio = device.type() <= QTransform::TxScale &&
                               std::abs(device.m11() - ratio) < 1e-9 &&
                               std::abs(device.m22() - ratio) < 1e-9;
    if (fractional && !scalesByRatio) {
        if (opaque)
            drawFrame(painter);
        else
            drawFrameOnly(painter);
        return;
    }
    QStyleOption state;
    state.initFrom(this);
    const StripKey key{targetFormat(painter),
                       ratio,
                       fractional ? QPointF(device.dx(), device.dy()) : QPointF(),
                       state.state,
                       palette().cacheKey(),
                       backgroundBeneath(this).color().rgba(),
                       frameStrip()};
    if (m_strip.isEmpty() || !(key == m_stripKey)) {
        renderFrameStrip(key, fractional ? &device : nullptr);
    }
    if (fractional) {
        drawStripInDevicePixels(painter, region);
    } else {
        for (const QRect& area : region) {
            for (const StripPart& part : std::as_const(m_strip)) {
                const QRect drawn = area & part.rect;
                if (drawn.isEmpty())
                    continue;
                const QPointF from = QPointF(drawn.topLeft() - part.origin) * key.ratio;
                const QRect device = wholeDevicePixels(painter, drawn);
                if (!device.isEmpty() &&
                    copyStripOntoPaintedImage(painter, part.pixels,
                                              QRect(from.toPoint(), device.size()),
                                              device.topLeft()))
                    continue;
                painter.setClipRect(drawn);
                painter.drawImage(QRectF(drawn), part.pixels,
                                  QRectF(from, QSizeF(drawn.size()) * key.ratio));
            }
        }
    }
    // Anything else asked for (a page that does not fill itself) is drawn the plain way.
    const QRegion rest = region == key.strip ? QRegion() : region - key.strip;
    if (!rest.isEmpty()) {
        painter.setClipRegion(rest);
        if (opaque)
            drawFrame(painter);
        else
            drawFrameOnly(painter);
    }
}

void PageContainer::changeEvent(QEvent* event) {
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
        m_strip.clear();
    QWidget::changeEvent(event);
}

} // namespace hookelab
