#pragma once
// The main window's picture control: its picture at natural size from the control's top-left
// corner, clipped to the control. Where the control is larger than the picture nothing is
// painted, so whatever lies beneath shows through.

#include <QString>
#include <QWidget>

namespace hookelab {

class PictureControl : public QWidget {
    Q_OBJECT
public:
    explicit PictureControl(QWidget* parent = nullptr);
    PictureControl(const QString& picturePath, QWidget* parent = nullptr);

    // A resource path of PictureStore; the picture is decoded when first painted.
    void setPicturePath(const QString& path);
    QString picturePath() const { return m_path; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_path;
    bool m_failed = false; // a picture that does not decode is reported once, then left blank
};

} // namespace hookelab
