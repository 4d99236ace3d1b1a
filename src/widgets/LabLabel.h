#pragma once
// The lab's labels: plain text drawn over the page pictures with no background. The title
// page's large texts are beyond Qt's glyph cache and would be rasterised from outlines on every
// repaint, so each label keeps its rendered text and only draws it again.

#include <QLabel>
#include <QPixmap>

namespace hookelab {

class LabLabel : public QLabel {
    Q_OBJECT
public:
    explicit LabLabel(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QPixmap m_rendered;
    QString m_renderedText;
};

} // namespace hookelab
