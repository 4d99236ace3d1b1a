#pragma once
// A magnifier over a photo: while the left button is held down on the photo it shows the photo
// around the mouse pointer at three times the size it is shown at, sampled smoothly from the
// photo's high-density render where there is one. Its lens is wide enough to hold a set-up's
// pointer, the ruler's marks beside it and their centimetre number at once. It follows the
// mouse, and the photo scrolling beneath it, and goes on release. It stays whole inside the
// part of the photo that is seen: near an edge it stops there while the view inside it goes on
// following the mouse. It lies over the window as a child of its own, so the window's size,
// scrolling and controls stay as they are.

#include "core/Lens.h"

#include <QImage>
#include <QRegion>
#include <QWidget>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace hookelab {

class ScaledPictureControl;
struct StoredPicture;

class Magnifier : public QWidget {
    Q_OBJECT
public:
    // The lens at its largest, where the seen part of the photo leaves room for it.
    static constexpr int kWidth = 300;
    static constexpr int kHeight = 190;
    static constexpr int kCorner = 44; // the radius of its rounded corners
    static constexpr int kZoom = 3;

    // Watches `picture`, somewhere inside `window`, and shows itself over `window`.
    Magnifier(ScaledPictureControl* picture, QWidget* window);

    // The point of the photo's shown picture at the lens's centre, in the picture control's
    // coordinates.
    QPoint focus() const { return m_focus; }

    // The part of the shown photo that is seen, in the window's coordinates: the photo as
    // drawn, cut by every widget it lies in (a scrolled window's viewport).
    QRect visiblePhoto() const;

    // The bytes this lens holds for drawing itself, beyond the photo it draws from and the rim
    // it shares with every lens of its size.
    std::size_t heldBytes() const;

    // The outline's edge and the ring of a lens of one size and density as Qt draws them:
    // every device pixel that is not simply the view, and how it is made.
    struct SampledRim {
        QSize device;
        std::vector<RimPixel> pixels;
        std::vector<std::uint8_t> curves; // 256 values per curve of `pixels`
    };
    static SampledRim sampleRim(QSize logical, qreal ratio);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    bool follow();
    void prepare();
    const QImage* source();
    QSize shownSize() const;
    // The rim of a lens of one size and density, sampled once and kept as tables.
    struct Rim {
        QSize device;
        TabledRim laid;
    };
    static const Rim& rimFor(QSize logical, qreal ratio);
    // The image a painter paints the lens on, in device pixels, where the rim can be laid on
    // it directly.
    struct Target {
        std::uint32_t* pixels = nullptr;
        qsizetype stride = 0; // in pixels
        QRect bounds;
        QPoint origin; // the lens's top-left pixel
        bool opaque = true;
        QRegion painted; // the pixels being painted; empty where the painter does not say
        const Rim* rim = nullptr;
    };
    bool targetOf(QPainter& painter, qreal ratio, QSize device, Target& target) const;
    // Which of the rim's pixels lie in the painted region and which parts of the lens's
    // rectangle do not, from the lens's origin; kept while the region is the same.
    void notePainted(const Target& target);
    void forgetPainted();
    void drawOnTarget(const Target& target, const QImage& photo, const ViewAxis& columns,
                      const ViewAxis& rows, QRgb outside);
    // A band of the lens's rows and where its pixels lie in the lists noted for the painted
    // region: each band's view is drawn and its rim laid on one thread.
    struct Band {
        int top = 0;
        int bottom = 0;
        std::size_t covered = 0; // its first covered rim pixel in m_covered
        std::size_t edge = 0;    // its first edge pixel in m_edge and m_under
        std::size_t kept = 0;    // its first unpainted pixel in m_kept
        std::size_t part = 0;    // its first part of m_unpaintedParts
    };
    struct SharedBands;
    void drawBands(const Target& target, const QImage& photo, const ViewAxis& columns,
                   const ViewAxis& rows, QRgb outside);
    bool drawWithRim(QPainter& painter);
    void drawPlain(QPainter& painter);

    ScaledPictureControl* m_picture;
    QPoint m_pointer; // the mouse, in the window's coordinates
    QPoint m_focus;
    QSize m_shown;                           // the size the photo is shown at
    const StoredPicture* m_source = nullptr; // the picture sampled from, once looked up
    qreal m_sourceRatio = 0;                 // the density it was looked up for
    bool m_sourceFailed = false;
    QImage m_view;        // the magnified view as last drawn, in device pixels
    QRegion m_paintedFor; // the painted region noted, from the lens's origin
    const Rim* m_paintedRim = nullptr;
    qsizetype m_paintedStride = 0;
    // The rim's pixels in the painted region, by their offsets from the lens's origin in the
    // image painted on: those the outline covers, those at its edge and those without a table.
    std::vector<RimAt> m_covered;
    std::vector<RimAt> m_edge;
    std::vector<std::pair<qsizetype, const RimPixel*>> m_others;
    std::vector<unsigned char> m_inside; // which of the lens's pixels are painted, while noting
    QRegion m_unpainted;                 // the lens's pixels outside the painted region
    std::vector<Band> m_bands;           // the lens's rows in bands, with their end at the back
    std::vector<QRect> m_unpaintedParts; // m_unpainted cut into the bands, band by band
    std::shared_ptr<SharedBands>
        m_shared;                       // the bands' work, made again only while a thread holds it
    std::vector<std::uint32_t> m_under; // what lay beneath the edge's painted pixels
    std::vector<std::uint32_t> m_kept;  // the unpainted pixels, put back after the view
};

} // namespace hookelab
