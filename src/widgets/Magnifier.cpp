#include "Magnifier.h"

#include "PaintedImageCopy.h"
#include "PictureStore.h"
#include "ScaledPictureControl.h"
#include "core/Lens.h"
#include "core/ScaleToFit.h"
#include "platform/Memory.h"

#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QSemaphore>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <utility>

namespace hookelab {

namespace {

QPainterPath lensOutline(const QRectF& area) {
    QPainterPath path;
    path.addRoundedRect(area, Magnifier::kCorner, Magnifier::kCorner);
    return path;
}

// The outline's rectangle: on the middle of the lens's edge pixels.
QRectF lensArea(const QRectF& lens) {
    return lens.adjusted(0.5, 0.5, -0.5, -0.5);
}

QRegion lensMask(QSize size) {
    return QRegion(lensOutline(QRectF(QPointF(0, 0), QSizeF(size))).toFillPolygon().toPolygon());
}

QPen outerRing() {
    return QPen(QColor(40, 40, 40, 200), 3);
}

QPen innerRing() {
    return QPen(QColor(255, 255, 255, 140), 1);
}

} // namespace

Magnifier::Magnifier(ScaledPictureControl* picture, QWidget* window)
    : QWidget(window), m_picture(picture) {
    setObjectName(QStringLiteral("Magnifier"));
    setAccessibleName(QStringLiteral("Лупа"));
    // Only looked through: the presses and moves stay with the photo.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    resize(kWidth, kHeight);
    hide();
    picture->installEventFilter(this);
    connect(picture, &ScaledPictureControl::photoDrawn, this, &Magnifier::prepare);
    // Whatever moves or cuts the photo in the window (a scrolled viewport) moves the lens too.
    for (QWidget* w = picture->parentWidget(); w && w != window; w = w->parentWidget())
        w->installEventFilter(this);
    window->installEventFilter(this);
}

const QImage* Magnifier::source() {
    const qreal ratio = devicePixelRatioF();
    if (ratio != m_sourceRatio) {
        m_sourceRatio = ratio;
        m_source = nullptr;
        m_sourceFailed = false;
    }
    if (m_source)
        return &m_source->image;
    if (m_sourceFailed || m_picture->picturePath().isEmpty())
        return nullptr;
    // The store's own pixels of the photo, the sharpest there are for this density. A photo
    // that does not decode is the picture control's to report; the magnifier then stays away.
    try {
        m_source = &PictureStore::instance().sharpest(m_picture->picturePath(), ratio);
        return &m_source->image;
    } catch (const std::exception&) {
        m_sourceFailed = true;
        return nullptr;
    }
}

void Magnifier::prepare() {
    // The photo is on view: its pixels and the rim for the lens are made now, not under a press.
    if (source())
        rimFor(size(), devicePixelRatioF());
}

QSize Magnifier::shownSize() const {
    // The shown size is that of the photo itself, whichever picture the magnifier draws from.
    const QSize photo = PictureStore::instance().headerSize(m_picture->picturePath());
    if (photo.isEmpty())
        return {};
    const Size fit =
        scaleToFit(photo.width(), photo.height(), m_picture->width(), m_picture->height());
    return {fit.width, fit.height};
}

QRect Magnifier::visiblePhoto() const {
    QRect seen(QPoint(0, 0), m_shown);
    for (const QWidget* w = m_picture; w && w != parentWidget(); w = w->parentWidget()) {
        seen &= w->rect();
        seen.translate(w->pos());
    }
    return seen & parentWidget()->rect();
}

bool Magnifier::follow() {
    m_shown = shownSize();
    const QRect seen = visiblePhoto();
    if (seen.isEmpty())
        return false;
    const LensPlace place = placeLens({m_pointer.x(), m_pointer.y()}, {kWidth, kHeight},
                                      {seen.x(), seen.y(), seen.width(), seen.height()});
    m_focus = m_picture->mapFrom(parentWidget(), QPoint(place.focus.x, place.focus.y));
    setGeometry(place.lens.x, place.lens.y, place.lens.width, place.lens.height);
    update();
    return true;
}

bool Magnifier::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_picture) {
        // the photo scrolled, or its window or viewport resized, under a held button
        if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && isVisible())
            follow();
        return QWidget::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton || !source())
            break;
        const QPoint at = mouse->position().toPoint();
        m_shown = shownSize();
        // only a press on the photo itself, not on the background beside it
        if (!QRect(QPoint(0, 0), m_shown).contains(at))
            break;
        m_pointer = m_picture->mapTo(parentWidget(), at);
        if (!follow())
            break;
        raise();
        show();
        break;
    }
    case QEvent::MouseMove:
        if (isVisible() && (static_cast<QMouseEvent*>(event)->buttons() & Qt::LeftButton)) {
            m_pointer = m_picture->mapTo(parentWidget(),
                                         static_cast<QMouseEvent*>(event)->position().toPoint());
            follow();
        }
        break;
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            hide();
        break;
    case QEvent::Hide:
        hide();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void Magnifier::resizeEvent(QResizeEvent* event) {
    setMask(lensMask(size()));
    QWidget::resizeEvent(event);
}

void Magnifier::hideEvent(QHideEvent* event) {
    // A hidden lens holds no view and no notes of where it was painted: nine photo windows
    // would otherwise keep nine sets. The next press notes them again on its first paint.
    m_view = QImage();
    forgetPainted();
    // What the notes took is free now, between blocks that stay; it would stay resident until
    // the heap happened to reuse it, beside the photo's repaint beneath (0.2 ms).
    platform::releaseFreeHeap();
    // The photo beneath is repainted as the lens's whole rectangle, not its rounded outline:
    // a window's painter keeps the spans of its last clip until the window is painted again,
    // for the outline a span per piece and row (188 KB at 1, more on denser screens).
    if (parentWidget())
        m_picture->update(QRect(m_picture->mapFrom(parentWidget(), pos()), size()));
    QWidget::hideEvent(event);
}

namespace {

// Qt's thread pool takes any smooth drawing of 96 rows or more; a band of fewer rows, drawn
// under a clip of whole rows that leaves every row's sampling as it is, stays on its thread.
constexpr int kViewBand = 64;

// Where Qt's smooth scaling takes the view from in the photo and where it puts it in the view's
// device pixels; `beyond` where the view shows the background past the photo's edge.
struct ViewPlacement {
    QRectF source;
    QRectF target;
    bool beyond = false;
};

ViewPlacement placeView(QSize view, const QImage& photo, const ViewAxis& columns,
                        const ViewAxis& rows) {
    const QRectF wanted(columns.origin, rows.origin, view.width() * columns.step,
                        view.height() * rows.step);
    ViewPlacement place;
    place.source = wanted & QRectF(photo.rect());
    place.beyond = place.source != wanted;
    place.target = QRectF((place.source.x() - wanted.x()) / columns.step,
                          (place.source.y() - wanted.y()) / rows.step,
                          place.source.width() / columns.step, place.source.height() / rows.step);
    return place;
}

// Rows [top, bottom) of the view filled with the background, where the view shows it.
void fillBeyond(std::uint32_t* view, qsizetype stride, int width, const ViewPlacement& place,
                QRgb outside, int top, int bottom) {
    if (!place.beyond) // near the photo's edge the view shows its background beyond
        return;
    for (int y = top; y < bottom; ++y)
        std::fill_n(view + y * stride, width, outside);
}

// Rows [top, bottom) of the view drawn by Qt's smooth scaling with `painter` on it.
void drawViewRows(QPainter& painter, QSize view, const QImage& photo, const ViewPlacement& place,
                  int top, int bottom) {
    if (place.source.isEmpty())
        return;
    if (top > 0 || bottom < view.height())
        painter.setClipRect(QRect(0, top, view.width(), bottom - top));
    painter.drawImage(place.target, photo, place.source);
}

// The magnified view, in device pixels, drawn into `view`.
void drawView(QImage& view, const QImage& photo, const ViewAxis& columns, const ViewAxis& rows,
              qreal ratio, QRgb outside) {
    if (ratio == 1) {
        magnifyBilinear(reinterpret_cast<const std::uint32_t*>(photo.constBits()), photo.width(),
                        photo.height(), int(photo.bytesPerLine() / 4), columns, rows, outside,
                        reinterpret_cast<std::uint32_t*>(view.bits()), view.width(), view.height(),
                        int(view.bytesPerLine() / 4));
        return;
    }
    // At other densities the view has two to four times the pixels and no earlier look to
    // keep: Qt's smooth scaling, the same bilinear sampling in its vector code, draws it.
    const ViewPlacement place = placeView(view.size(), photo, columns, rows);
    fillBeyond(reinterpret_cast<std::uint32_t*>(view.bits()), view.bytesPerLine() / 4, view.width(),
               place, outside, 0, view.height());
    QPainter painter(&view);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (ratio > 1) {
        drawViewRows(painter, view.size(), photo, place, 0, view.height());
        return;
    }
    // Below 1 the view has fewer pixels than at 1, and Qt's thread pool costs more in waking
    // its threads than it saves: drawn in bands, it stays on this thread.
    for (int y = 0; y < view.height(); y += kViewBand)
        drawViewRows(painter, view.size(), photo, place, y, std::min(y + kViewBand, view.height()));
}

} // namespace

void Magnifier::paintEvent(QPaintEvent*) {
    const QImage* photo = source();
    if (!photo || m_shown.isEmpty() || width() <= 0 || height() <= 0)
        return;
    const qreal ratio = devicePixelRatioF();
    const QSize device(int(std::ceil(width() * ratio)), int(std::ceil(height() * ratio)));
    const QImage pixels = photo->format() == QImage::Format_RGB32
                              ? *photo
                              : photo->convertToFormat(QImage::Format_RGB32);
    // The middle of the shown pixel under the focus lies at the lens's centre; each shown
    // pixel spans kZoom logical pixels of the lens and photo width / shown width pixels of
    // the source.
    const double perShownX = double(pixels.width()) / m_shown.width();
    const double perShownY = double(pixels.height()) / m_shown.height();
    const ViewAxis columns{(m_focus.x() + 0.5 - width() / 2.0 / kZoom) * perShownX,
                           perShownX / (kZoom * ratio)};
    const ViewAxis rows{(m_focus.y() + 0.5 - height() / 2.0 / kZoom) * perShownY,
                        perShownY / (kZoom * ratio)};
    const QRgb outside = palette().color(QPalette::Button).rgb();
    QPainter painter(this);
    Target target;
    if (targetOf(painter, ratio, device, target) && target.opaque && !target.painted.isEmpty() &&
        target.bounds.contains(QRect(target.origin, device))) {
        m_view = QImage();
        drawOnTarget(target, pixels, columns, rows, outside);
        return;
    }
    if (m_view.size() != device)
        m_view = QImage(device, QImage::Format_RGB32);
    if (m_view.isNull())
        return;
    m_view.setDevicePixelRatio(1);
    drawView(m_view, pixels, columns, rows, ratio, outside);
    m_view.setDevicePixelRatio(ratio);
    if (!drawWithRim(painter))
        drawPlain(painter);
}

void Magnifier::drawPlain(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = lensArea(rect());
    painter.setClipPath(lensOutline(area));
    painter.drawImage(QPointF(0, 0), m_view);
    painter.setClipping(false);
    painter.setPen(outerRing());
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(lensOutline(area.adjusted(1, 1, -1, -1)));
    painter.setPen(innerRing());
    painter.drawPath(lensOutline(area.adjusted(3, 3, -3, -3)));
}

namespace {

std::uint32_t pixelAt(const QImage& image, int x, int y) {
    return reinterpret_cast<const std::uint32_t*>(image.constScanLine(y))[x];
}

template <class Draw>
QImage drawnOn(QSize device, qreal ratio, QImage::Format format, QRgb fill, const Draw& draw) {
    QImage image(device, format);
    image.fill(fill);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(ratio, ratio);
    draw(painter);
    return image;
}

// Greys a stroke is first drawn over, to tell one colour laid once from more.
constexpr int kProbeGreys[] = {0, 100, 255};

// What one stroke does to each pixel of the lens, found from Qt drawing it: where it is filled
// as an outline, it lays its colour once on every pixel, as drawn on a transparent image. A
// thin one is drawn line by line and lays its colour again where lines meet; there each
// pixel's curve is read off drawings over every grey (a third of them per drawing, one in each
// channel, the stroke being grey).
struct Stroke {
    QPen pen;
    QPainterPath path;
    QImage alone;
    bool curved = false; // read as curves

    void draw(QPainter& painter) const {
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
    }
};

Stroke sampleStroke(QSize device, qreal ratio, const QPen& pen, const QPainterPath& path) {
    Stroke stroke{pen, path, {}, false};
    const auto draw = [&](QPainter& painter) { stroke.draw(painter); };
    stroke.alone = drawnOn(device, ratio, QImage::Format_ARGB32_Premultiplied, 0, draw);
    bool once = true;
    for (const int grey : kProbeGreys) {
        const QImage over =
            drawnOn(device, ratio, QImage::Format_RGB32, qRgb(grey, grey, grey), draw);
        const std::uint32_t below = qRgb(grey, grey, grey);
        for (int y = 0; y < device.height() && once; ++y) {
            for (int x = 0; x < device.width(); ++x) {
                const std::uint32_t laid = pixelAt(stroke.alone, x, y);
                if (laid != 0 && ((layOver(laid, below) ^ pixelAt(over, x, y)) & 0xFFFFFFu)) {
                    once = false;
                    break;
                }
            }
        }
    }
    const QColor colour = pen.color();
    stroke.curved = !once && colour.red() == colour.green() && colour.green() == colour.blue();
    return stroke;
}

// Notes how the stroke changes pixel (x, y): a layer, or a curve to be read (its room made).
void strokeAt(const Stroke& stroke, int x, int y, int which, RimPixel& rim,
              std::vector<std::uint8_t>& curves) {
    const std::uint32_t laid = pixelAt(stroke.alone, x, y);
    if (laid == 0)
        return;
    if (!stroke.curved) {
        rim.layers[which] = laid;
        return;
    }
    rim.curves[which] = int(curves.size() / 256);
    curves.resize(curves.size() + 256);
}

// Reads the stroke's curves: drawing k over red k, green k + 86 and blue k + 172 gives three
// values of each curve. One drawing is held at a time.
void readCurves(const Stroke& stroke, QSize device, qreal ratio, int which,
                const std::vector<RimPixel>& pixels, std::vector<std::uint8_t>& curves) {
    if (!stroke.curved)
        return;
    const auto draw = [&](QPainter& painter) { stroke.draw(painter); };
    for (int k = 0; k < 86; ++k) {
        const QImage drawn = drawnOn(device, ratio, QImage::Format_RGB32,
                                     qRgb(k, k + 86, std::min(k + 172, 255)), draw);
        for (const RimPixel& rim : pixels) {
            if (rim.curves[which] < 0)
                continue;
            std::uint8_t* curve = curves.data() + std::size_t(rim.curves[which]) * 256;
            const std::uint32_t value = pixelAt(drawn, rim.x, rim.y);
            curve[k] = std::uint8_t(value >> 16);
            curve[k + 86] = std::uint8_t(value >> 8);
            if (k + 172 <= 255)
                curve[k + 172] = std::uint8_t(value);
        }
    }
}

} // namespace

Magnifier::SampledRim Magnifier::sampleRim(QSize logical, qreal ratio) {
    SampledRim rim;
    const QSize device(int(std::ceil(logical.width() * ratio)),
                       int(std::ceil(logical.height() * ratio)));
    rim.device = device;
    // Each part drawn by Qt the way drawPlain() draws it over the photo, on images of the
    // view's device size: what the clip lets through, and each stroke.
    const QRectF lens(QPointF(0, 0), QSizeF(logical));
    const QRectF area = lensArea(lens);
    const QImage cover =
        drawnOn(device, ratio, QImage::Format_ARGB32_Premultiplied, 0, [&](QPainter& painter) {
            painter.setClipPath(lensOutline(area));
            painter.fillRect(lens, Qt::white);
        });
    const Stroke outer =
        sampleStroke(device, ratio, outerRing(), lensOutline(area.adjusted(1, 1, -1, -1)));
    const Stroke inner =
        sampleStroke(device, ratio, innerRing(), lensOutline(area.adjusted(3, 3, -3, -3)));
    const QRegion shown = lensMask(logical);
    for (int y = 0; y < device.height(); ++y) {
        for (int x = 0; x < device.width(); ++x) {
            const auto coverage = std::uint8_t(pixelAt(cover, x, y) >> 24);
            const bool stroked = pixelAt(outer.alone, x, y) != 0 || pixelAt(inner.alone, x, y) != 0;
            if (coverage == 255 && !stroked)
                continue; // the view itself
            // Outside the lens's mask nothing of it is seen.
            if (coverage == 0 && !stroked &&
                !shown.intersects(QRect(int(x / ratio) - 1, int(y / ratio) - 1, 3, 3)))
                continue;
            RimPixel edge;
            edge.x = x;
            edge.y = y;
            edge.cover = coverage;
            strokeAt(outer, x, y, 0, edge, rim.curves);
            strokeAt(inner, x, y, 1, edge, rim.curves);
            rim.pixels.push_back(edge);
        }
    }
    readCurves(outer, device, ratio, 0, rim.pixels, rim.curves);
    readCurves(inner, device, ratio, 1, rim.pixels, rim.curves);
    return rim;
}

const Magnifier::Rim& Magnifier::rimFor(QSize logical, qreal ratio) {
    // The same for every lens of that size and density: made once, for the program's lifetime.
    static std::map<std::pair<std::pair<int, int>, qreal>, Rim> made;
    const auto key = std::make_pair(std::make_pair(logical.width(), logical.height()), ratio);
    if (const auto it = made.find(key); it != made.end())
        return it->second;
    Rim& rim = made[key];
    {
        const SampledRim sampled = sampleRim(logical, ratio);
        rim.device = sampled.device;
        rim.laid = tabulateRim(sampled.pixels, sampled.curves.data());
    }
    // Kept for the program's lifetime: without the room their growth left.
    rim.laid.spots.shrink_to_fit();
    rim.laid.tables.shrink_to_fit();
    rim.laid.others.shrink_to_fit();
    rim.laid.curves.shrink_to_fit();
    // What the drawings and the lists' growth took is free now, between blocks that stay; it
    // would stay resident until the heap happened to reuse it.
    platform::releaseFreeHeap();
    return rim;
}

bool Magnifier::targetOf(QPainter& painter, qreal ratio, QSize device, Target& target) const {
    // The rim needs the pixels the lens lies over: those of the image being painted on.
    const QTransform transform = painter.deviceTransform();
    if (transform.type() > QTransform::TxScale || std::abs(transform.m11() - ratio) > 1e-9 ||
        std::abs(transform.m22() - ratio) > 1e-9 || painter.hasClipping())
        return false;
    QImage* image = paintedImage(painter);
    if (!image)
        return false;
    target.opaque = image->format() == QImage::Format_RGB32;
    target.rim = &rimFor(size(), ratio);
    if (target.rim->device != device)
        return false;
    // The view's origin on the device pixel nearest to the lens's place, as a copy puts it.
    target.origin =
        QPoint(int(std::floor(transform.dx() + 0.5)), int(std::floor(transform.dy() + 0.5)));
    // bits() would detach a shared image; the painter writes into these same pixels.
    target.pixels = reinterpret_cast<std::uint32_t*>(const_cast<uchar*>(image->constBits()));
    target.stride = image->bytesPerLine() / 4;
    target.bounds = image->rect();
    target.painted = painter.paintEngine()->systemClip() & target.bounds;
    return true;
}

void Magnifier::notePainted(const Target& target) {
    const QRegion painted = target.painted.translated(-target.origin);
    if (m_paintedRim == target.rim && m_paintedStride == target.stride && m_paintedFor == painted)
        return;
    const QSize device = target.rim->device;
    const auto width = std::size_t(device.width());
    // Where the lens lies at a fraction of a device pixel (below 1, at 1.5) the painted region
    // changes with the position and is noted anew on most moves: a byte a pixel, filled by rows.
    m_inside.assign(width * std::size_t(device.height()), 0);
    for (const QRect& part : painted& QRect(QPoint(0, 0), device))
        for (int y = part.top(); y <= part.bottom(); ++y)
            std::fill_n(m_inside.begin() + qsizetype(y) * qsizetype(width) + part.left(),
                        part.width(), 1);
    m_covered.clear();
    m_edge.clear();
    m_others.clear();
    const TabledRim& laid = target.rim->laid;
    for (const RimSpot& spot : laid.spots) {
        if (!m_inside[std::size_t(spot.y) * width + spot.x])
            continue;
        const RimAt at{std::uint32_t(spot.y * target.stride + spot.x), spot.table, spot.cover};
        (spot.cover == 255 ? m_covered : m_edge).push_back(at);
    }
    for (const RimPixel& other : laid.others)
        if (m_inside[std::size_t(other.y) * width + std::size_t(other.x)])
            m_others.emplace_back(other.y * target.stride + other.x, &other);
    m_unpainted = QRegion(QRect(QPoint(0, 0), device)) - painted;
    // The lists are in memory order: each band's pixels follow the band before's.
    m_bands.clear();
    m_unpaintedParts.clear();
    const auto firstFrom = [&](const std::vector<RimAt>& list, int row) {
        const auto offset = std::uint32_t(row * target.stride);
        return std::size_t(
            std::partition_point(list.begin(), list.end(),
                                 [&](const RimAt& at) { return at.offset < offset; }) -
            list.begin());
    };
    std::size_t kept = 0;
    for (int top = 0; top < device.height(); top += kViewBand) {
        Band band;
        band.top = top;
        band.bottom = std::min(top + kViewBand, device.height());
        band.covered = firstFrom(m_covered, top);
        band.edge = firstFrom(m_edge, top);
        band.kept = kept;
        band.part = m_unpaintedParts.size();
        const QRect rows(0, top, device.width(), band.bottom - top);
        for (const QRect& part : m_unpainted) {
            const QRect cut = part & rows;
            if (cut.isEmpty())
                continue;
            m_unpaintedParts.push_back(cut);
            kept += std::size_t(cut.width()) * std::size_t(cut.height());
        }
        m_bands.push_back(band);
    }
    Band end;
    end.top = end.bottom = device.height();
    end.covered = m_covered.size();
    end.edge = m_edge.size();
    end.kept = kept;
    end.part = m_unpaintedParts.size();
    m_bands.push_back(end);
    m_paintedFor = painted;
    m_paintedRim = target.rim;
    m_paintedStride = target.stride;
}

void Magnifier::forgetPainted() {
    std::vector<RimAt>().swap(m_covered);
    std::vector<RimAt>().swap(m_edge);
    std::vector<std::pair<qsizetype, const RimPixel*>>().swap(m_others);
    std::vector<unsigned char>().swap(m_inside);
    std::vector<std::uint32_t>().swap(m_under);
    std::vector<std::uint32_t>().swap(m_kept);
    m_unpainted = QRegion();
    std::vector<Band>().swap(m_bands);
    std::vector<QRect>().swap(m_unpaintedParts);
    m_shared.reset();
    m_paintedFor = QRegion();
    m_paintedRim = nullptr;
    m_paintedStride = 0;
}

std::size_t Magnifier::heldBytes() const {
    return m_view.sizeInBytes() + (m_covered.capacity() + m_edge.capacity()) * sizeof(RimAt) +
           m_others.capacity() * sizeof(m_others[0]) + m_inside.capacity() +
           m_bands.capacity() * sizeof(Band) + m_unpaintedParts.capacity() * sizeof(QRect) +
           (m_under.capacity() + m_kept.capacity()) * sizeof(std::uint32_t);
}

void Magnifier::drawOnTarget(const Target& target, const QImage& photo, const ViewAxis& columns,
                             const ViewAxis& rows, QRgb outside) {
    // The view is drawn straight into the lens's rectangle of the image being painted on, as
    // into an image of its own; the pixels of that rectangle outside the painted region (the
    // rounded corners) are kept and put back, and the rim is laid over what lay beneath it.
    notePainted(target);
    if (devicePixelRatioF() >= 1) {
        drawBands(target, photo, columns, rows, outside);
        return;
    }
    const Rim& rim = *target.rim;
    std::uint32_t* lens = target.pixels + target.origin.y() * target.stride + target.origin.x();
    const auto at = [&](int x, int y) -> std::uint32_t& { return lens[y * target.stride + x]; };
    m_kept.clear();
    for (const QRect& part : m_unpainted)
        for (int y = part.top(); y <= part.bottom(); ++y)
            m_kept.insert(m_kept.end(), &at(part.left(), y), &at(part.left(), y) + part.width());
    // What lies beneath shows through the outline's edge.
    m_under.resize(m_edge.size() + m_others.size());
    for (std::size_t i = 0; i < m_edge.size(); ++i)
        m_under[i] = lens[m_edge[i].offset] | 0xFF000000u;
    for (std::size_t i = 0; i < m_others.size(); ++i)
        m_under[m_edge.size() + i] = lens[m_others[i].first] | 0xFF000000u;

    QImage view(reinterpret_cast<uchar*>(lens), rim.device.width(), rim.device.height(),
                target.stride * 4, QImage::Format_RGB32);
    drawView(view, photo, columns, rows, devicePixelRatioF(), outside);

    const std::uint8_t* tables = rim.laid.tables.data();
    layCovered(lens, m_covered.data(), m_covered.size(), tables);
    layEdge(lens, m_edge.data(), m_under.data(), m_edge.size(), tables);
    for (std::size_t i = 0; i < m_others.size(); ++i) {
        std::uint32_t& pixel = lens[m_others[i].first];
        pixel =
            rimOver(pixel, m_under[m_edge.size() + i], *m_others[i].second, rim.laid.curves.data());
    }
    const std::uint32_t* kept = m_kept.data();
    for (const QRect& part : m_unpainted) {
        for (int y = part.top(); y <= part.bottom(); ++y) {
            std::copy_n(kept, part.width(), &at(part.left(), y));
            kept += part.width();
        }
    }
}

// Bands of a view's rows taken in turn by the painting thread and the pool's threads, each
// thread drawing with one painter of its own; the last thread to find none left may come after
// the painting thread has gone on.
struct Magnifier::SharedBands {
    std::atomic<int> next{0};
    int count = 0;
    QSemaphore done;
    uchar* pixels = nullptr; // the view's, written only inside each band taken
    QSize size;
    qsizetype bytesPerLine = 0;
    bool smooth = true; // drawn by Qt's smooth scaling, with a painter; else sampled by the lab
    void (*draw)(void* context, int band, QPainter* painter) = nullptr; // only for a band taken
    void* context = nullptr;

    void run() {
        int band = next.fetch_add(1);
        if (band >= count)
            return;
        std::optional<QImage> view;
        std::optional<QPainter> painter;
        if (smooth) {
            view.emplace(pixels, size.width(), size.height(), bytesPerLine, QImage::Format_RGB32);
            painter.emplace(&*view);
            painter->setRenderHint(QPainter::SmoothPixmapTransform);
        }
        for (; band < count; band = next.fetch_add(1)) {
            draw(context, band, painter ? &*painter : nullptr);
            done.release();
        }
    }
};

void Magnifier::drawBands(const Target& target, const QImage& photo, const ViewAxis& columns,
                          const ViewAxis& rows, QRgb outside) {
    // Above 1 Qt would share the view's smooth drawing among its threads and the rim's pixels
    // would then be fetched from their cores: each thread here draws a band of the view, under
    // a clip of whole rows, and lays that band's rim while its pixels are in its own cache. At
    // 1 the lab's own sampling is shared the same way, each band's rows as the whole view has
    // them.
    const Rim& rim = *target.rim;
    const QSize device = rim.device;
    std::uint32_t* lens = target.pixels + target.origin.y() * target.stride + target.origin.x();
    const qsizetype stride = target.stride;
    m_kept.resize(m_bands.back().kept);
    m_under.resize(m_edge.size() + m_others.size());
    for (std::size_t i = 0; i < m_others.size(); ++i)
        m_under[m_edge.size() + i] = lens[m_others[i].first] | 0xFF000000u;
    const ViewPlacement place = placeView(device, photo, columns, rows);
    const std::uint8_t* tables = rim.laid.tables.data();
    const bool smooth = devicePixelRatioF() != 1;
    const auto drawBand = [&](int index, QPainter* painter) {
        const Band& band = m_bands[std::size_t(index)];
        const Band& next = m_bands[std::size_t(index) + 1];
        const auto at = [&](int x, int y) { return lens + y * stride + x; };
        const QRect* parts = m_unpaintedParts.data() + band.part;
        const QRect* partsEnd = m_unpaintedParts.data() + next.part;
        std::uint32_t* kept = m_kept.data() + band.kept;
        for (const QRect* part = parts; part != partsEnd; ++part)
            for (int y = part->top(); y <= part->bottom(); ++y, kept += part->width())
                std::copy_n(at(part->left(), y), part->width(), kept);
        for (std::size_t i = band.edge; i < next.edge; ++i)
            m_under[i] = lens[m_edge[i].offset] | 0xFF000000u;
        if (painter) {
            fillBeyond(lens, stride, device.width(), place, outside, band.top, band.bottom);
            drawViewRows(*painter, device, photo, place, band.top, band.bottom);
        } else {
            magnifyBilinearRows(reinterpret_cast<const std::uint32_t*>(photo.constBits()),
                                photo.width(), photo.height(), int(photo.bytesPerLine() / 4),
                                columns, rows, outside, lens, device.width(), device.height(),
                                int(stride), band.top, band.bottom);
        }
        layCovered(lens, m_covered.data() + band.covered, next.covered - band.covered, tables);
        layEdge(lens, m_edge.data() + band.edge, m_under.data() + band.edge, next.edge - band.edge,
                tables);
        kept = m_kept.data() + band.kept;
        for (const QRect* part = parts; part != partsEnd; ++part)
            for (int y = part->top(); y <= part->bottom(); ++y, kept += part->width())
                std::copy_n(kept, part->width(), at(part->left(), y));
    };
    const int count = int(m_bands.size()) - 1;
    // Made once per lens and kept: a thread that still holds the last move's (finding no band
    // left) would read it while it is set.
    if (!m_shared || m_shared.use_count() > 1) {
        try {
            m_shared = std::make_shared<SharedBands>();
        } catch (const std::bad_alloc&) {
            m_shared.reset();
        }
    }
    if (m_shared) {
        SharedBands& bands = *m_shared;
        bands.next = 0;
        bands.count = count;
        bands.pixels = reinterpret_cast<uchar*>(lens);
        bands.size = device;
        bands.bytesPerLine = stride * 4;
        bands.smooth = smooth;
        bands.context = const_cast<void*>(static_cast<const void*>(&drawBand));
        bands.draw = [](void* context, int band, QPainter* painter) {
            (*static_cast<decltype(drawBand)*>(context))(band, painter);
        };
        QThreadPool* pool = QThreadPool::globalInstance();
        const int helpers = std::min(count - 1, pool->maxThreadCount());
        for (int i = 0; i < helpers; ++i) {
            try {
                pool->start([shared = m_shared] { shared->run(); });
            } catch (const std::bad_alloc&) {
                break; // the painting thread takes the bands no worker does
            }
        }
        bands.run();
        bands.done.acquire(count);
    } else {
        QImage view(reinterpret_cast<uchar*>(lens), device.width(), device.height(), stride * 4,
                    QImage::Format_RGB32);
        std::optional<QPainter> painter;
        if (smooth) {
            painter.emplace(&view);
            painter->setRenderHint(QPainter::SmoothPixmapTransform);
        }
        for (int i = 0; i < count; ++i)
            drawBand(i, painter ? &*painter : nullptr);
    }
    for (std::size_t i = 0; i < m_others.size(); ++i) {
        std::uint32_t& pixel = lens[m_others[i].first];
        pixel =
            rimOver(pixel, m_under[m_edge.size() + i], *m_others[i].second, rim.laid.curves.data());
    }
}

bool Magnifier::drawWithRim(QPainter& painter) {
    Target target;
    if (!targetOf(painter, m_view.devicePixelRatio(), m_view.size(), target))
        return false;
    const Rim& rim = *target.rim;
    const QPoint origin = target.origin;
    const bool whole = target.bounds.contains(QRect(origin, m_view.size()));
    auto* view = reinterpret_cast<std::uint32_t*>(m_view.bits());
    const qsizetype viewStride = m_view.bytesPerLine() / 4;
    std::uint32_t* under = target.pixels;
    const qsizetype underStride = target.stride;
    const std::uint8_t* tables = rim.laid.tables.data();
    for (const RimSpot& spot : rim.laid.spots) {
        const int x = origin.x() + spot.x;
        const int y = origin.y() + spot.y;
        if (!whole && !target.bounds.contains(x, y))
            continue;
        std::uint32_t& pixel = view[spot.y * viewStride + spot.x];
        pixel = spotOver(pixel, under[y * underStride + x] | 0xFF000000u, spot.cover,
                         tables + std::size_t(spot.table) * 256);
    }
    for (const RimPixel& edge : rim.laid.others) {
        const int x = origin.x() + edge.x;
        const int y = origin.y() + edge.y;
        if (!whole && !target.bounds.contains(x, y))
            continue;
        std::uint32_t& pixel = view[edge.y * viewStride + edge.x];
        pixel =
            rimOver(pixel, under[y * underStride + x] | 0xFF000000u, edge, rim.laid.curves.data());
    }
    const QRect lens(origin, m_view.size());
    if (target.painted.isEmpty()) {
        // Copied in device coordinates, one pixel onto one.
        const QTransform world = painter.worldTransform();
        painter.setWorldTransform(painter.deviceTransform().inverted() * world);
        painter.drawImage(QRectF(lens), m_view, QRectF(m_view.rect()));
        painter.setWorldTransform(world);
        return true;
    }
    // Copied row by row inside the region being painted (the lens's mask), as the painter's
    // blit would copy it but without its spans and threads.
    for (const QRect& part : target.painted& lens) {
        const int columns = part.width();
        for (int y = part.top(); y <= part.bottom(); ++y) {
            const std::uint32_t* from =
                view + (y - origin.y()) * viewStride + (part.left() - origin.x());
            std::uint32_t* to = under + y * underStride + part.left();
            if (target.opaque)
                std::memcpy(to, from, std::size_t(columns) * 4);
            else
                for (int x = 0; x < columns; ++x)
                    to[x] = from[x] | 0xFF000000u;
        }
    }
    return true;
}

} // namespace hookelab
