#pragma once
// A round magnifier over a photo: while the left button is held down on the photo it shows,
// centred on the mouse pointer, the photo around the pointer at three times the size it is
// shown at, drawn from the photo's high-density render where there is one. It follows the
// mouse and goes on release. It lies over the window as a child of its own, so the window's
// size, scrolling and controls stay as they are.

#include <QImage>
#include <QWidget>

namespace hookelab {

class ScaledPictureControl;

class Magnifier : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDiameter = 160;
    static constexpr int kZoom = 3;

    // Watches `picture`, somewhere inside `window`, and shows itself over `window`.
    Magnifier(ScaledPictureControl* picture, QWidget* window);

    // The point of the photo's shown picture under the magnifier's centre, in the picture
    // control's coordinates.
    QPoint focus() const { return m_focus; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool follow(const QPoint& inPicture);
    const QImage* source();

    ScaledPictureControl* m_picture;
    QPoint m_focus;
    QSize m_shown;                    // the size the photo is shown at
    const QImage* m_source = nullptr; // the best picture of the photo, once looked up
    bool m_sourceLooked = false;
};

} // namespace hookelab
