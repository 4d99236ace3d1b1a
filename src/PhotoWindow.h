#pragma once
// The photo windows: each shows one photo of an experiment's set-up beside a centimetre ruler.
// One implementation; each of Unit2 … Unit10 only declares its window's design.

#include "widgets/RegionAround.h"
#include "widgets/SmallScalePainting.h"

#include <QRegion>
#include <QWidget>

namespace hookelab {

class PhotoScrollArea;

enum class PhotoFrame { Fixed, Sizeable };

struct PhotoWindowDesign {
    const char* objectName;
    const char* caption;
    PhotoFrame frame;
    int width, height;  // the client area for a fixed frame, the outer size for a sizeable one
    int imageX, imageY; // where the photo's 369 × 609 area starts in the client area
    const char* photo;  // resource path of the photo
    // For a student who cannot see the photo: the set-up, its load, where the pointer stands
    // (from the answer key).
    const char* description;
};

class PhotoWindow : public QWidget, public PaintsThroughPainter {
    Q_OBJECT
public:
    PhotoWindow(QWidget* owner, const PhotoWindowDesign& design);

    // Shows the window without blocking the main window: visible if hidden, then brought to the
    // front and activated. A minimised window stays minimised and is only raised.
    void showPhoto();

    const PhotoWindowDesign& design() const { return m_design; }

    QWidget* Image1 = nullptr;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // A fixed window fills its background around the photo itself and draws the photo, in one
    // pass with one painter and a plain clip.
    // A sizeable one is covered by its scroll area, whose viewport does the same.
    void paintEvent(QPaintEvent* event) override;
    void paintThrough(QPainter& painter, const QRegion& region) override;

private:
    // The sizeable window's largest size: the desktop's available area, never below its
    // designed outer size.
    void boundToDesktop();
    // Follows the window manager's frame around the normal sizeable window.
    // fromWindowSystem: called for a size the window system reports, not for one asked for here.
    void followFrame(bool fromWindowSystem = false);
    // What the fixed window fills: all of it but the photo as last drawn.
    const QRegion& aroundPhoto();

    PhotoScrollArea* m_scroll = nullptr;
    bool m_outerSizeFixed = false;
    QSize m_firstGuess;       // the client size before the frame was known
    int m_resizeRetries = 3;  // for that size, should the window manager lose it
    bool m_restoring = false; // leaving the maximised state
    QSize m_frame; // around the client area: as the window manager drew it, or a usual one
    RegionAround m_aroundPhoto;
    const PhotoWindowDesign& m_design;
};

// The photo area, the same in every window.
inline constexpr int kPhotoAreaWidth = 369;
inline constexpr int kPhotoAreaHeight = 609;

} // namespace hookelab
