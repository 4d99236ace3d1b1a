#pragma once
// The photo windows' picture control: its photo scaled to fit the control with the aspect
// ratio kept, drawn from the top-left corner. Every repaint scales the decoded photo again,
// repeating or dropping rows and columns without averaging. Nothing is painted where the
// photo does not reach, so the window's background shows.

#include <QString>
#include <QWidget>

namespace hookelab {

class ScaledPictureControl : public QWidget {
    Q_OBJECT
public:
    explicit ScaledPictureControl(QWidget* parent = nullptr);
    ScaledPictureControl(const QString& picturePath, QWidget* parent = nullptr);

    // A resource path of PictureStore; the photo is decoded when first painted.
    void setPicturePath(const QString& path);
    QString picturePath() const { return m_path; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_path;
    bool m_failed = false; // a photo that does not decode is reported once, then left blank
};

} // namespace hookelab
