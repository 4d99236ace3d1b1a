#pragma once
// The main window's picture control: its picture at natural size from the control's top-left
// corner, clipped to the control. Where the control is larger than the picture nothing is
// painted, so whatever lies beneath shows through; once the picture is known to cover the
// whole control, the control is opaque. On a screen with more device pixels than logical
// ones the picture comes at the screen's density and fills the same logical rectangle. The
// photo windows' scaled control draws the same decoded pictures its own way.

#include "SmallScalePainting.h"

#include <QImage>
#include <QRegion>
#include <QString>
#include <QWidget>

namespace hookelab {

struct StoredPicture;

class PictureControl : public QWidget, public PaintsThroughPainter {
    Q_OBJECT
public:
    explicit PictureControl(QWidget* parent = nullptr);
    PictureControl(const QString& picturePath, QWidget* parent = nullptr);

    // A resource path of PictureStore; the picture is decoded when first painted.
    void setPicturePath(const QString& path);
    QString picturePath() const { return m_path; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void paintThrough(QPainter& painter, const QRegion& region) override;
    void resizeEvent(QResizeEvent* event) override;
    // Draws the decoded picture for a paint of `area`; here at natural size, clipped.
    virtual void drawPicture(QPainter& painter, const StoredPicture& picture, const QRect& area);
    // The logical size drawPicture draws the picture at, from the control's top-left corner.
    virtual QSize drawnSize(const StoredPicture& picture) const;
    // True where drawPicture also fills what the picture leaves of the control, so that the
    // control is opaque as soon as it has its picture.
    virtual bool fillsItsArea() const { return false; }

    // Draws the part of `image` that lies under the logical rectangle `covered`, the image's
    // top-left corner at the control's: its device pixels one to one onto the screen's.
    // `skipped`, logical, is left undrawn.
    static void drawOneToOne(QPainter& painter, const QImage& image, const QRect& covered,
                             const QRegion& skipped = QRegion());
    // What pictures above this one in the same parent surely cover of it, in its coordinates,
    // where this paint is one of the window's own, which paints them over it next; else none.
    QRegion coveredFromAbove(QPainter& painter) const;

private:
    void updateOpacity();
    // The decoded picture for a painter at `ratio`, or none where there is none to draw; a
    // failure is reported once.
    const StoredPicture* lookUp(double ratio);

    QString m_path;
    const StoredPicture* m_picture = nullptr; // the decoded picture last painted
    bool m_failed = false; // a picture that does not decode is reported once, then left blank
};

} // namespace hookelab
