// The start-up floor for the title page's first frame in stock Qt: the same look (the bundled
// fonts, the Fusion style, its palette, the window font and icon) and one window of the main
// window's size and flags that shows the same frame: the title page's picture (its double-size
// file above a ratio of 1, as the lab shows it), decoded with QImage before the window is
// shown and drawn at its place, its three title labels and the credit line as QLabels and
// "Далее" as a QPushButton, at the same places and in the same fonts, taken from the lab's own
// layout table. Ends after its first paint, as the lab does.

#include "BenchSupport.h"
#include "Unit1Layout.h"
#include "widgets/LabFonts.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>
#include <QWidget>

namespace {

using namespace hookelab;

// Where the pages lie in the window's client area.
const QPoint kPageOrigin(layout::kContainerX + layout::kPageAreaX,
                         layout::kContainerY + layout::kPageAreaY);

// The picture as a stock program for dense screens holds it: above a ratio of 1 its
// double-size file, marked as such, which Qt scales to the screen as it draws.
QImage picture(const QString& path) {
    if (qApp->devicePixelRatio() <= 1)
        return QImage(path);
    QImage image(QString(path).replace(QLatin1String(".jpg"), QLatin1String("@2x.jpg")));
    image.setDevicePixelRatio(2);
    return image;
}

class TitleWindow : public QWidget {
public:
    TitleWindow()
        : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                               Qt::WindowCloseButtonHint) {
        setWindowTitle(QStringLiteral("Лабораторная работа"));
        setFixedSize(layout::kClientWidth, layout::kClientHeight);
        setBackgroundRole(QPalette::Button);
        // The picture covers the whole client area: nothing is filled beneath it.
        setAttribute(Qt::WA_OpaquePaintEvent);
        for (const layout::Control& row : layout::mainWindowControls()) {
            if (row.page != 0)
                continue;
            const QString text = QString::fromUtf8(row.text);
            const QFont font = row.font.pixelSize == 0
                                   ? windowDefaultFont()
                                   : labFont(row.font.family, row.font.pixelSize);
            const QPoint at = QPoint(row.x, row.y) + kPageOrigin;
            if (row.kind == layout::Kind::Picture) {
                m_picture = picture(text);
                m_pictureAt = at;
            } else if (row.kind == layout::Kind::Label) {
                auto* label = new QLabel(text, this);
                label->setFont(font);
                label->move(at);
                label->adjustSize();
            } else if (row.kind == layout::Kind::Button) {
                auto* button = new QPushButton(text, this);
                button->setFont(font);
                button->setGeometry(QRect(at, QSize(row.width, row.height)));
            }
        }
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).drawImage(m_pictureAt, m_picture);
        if (!m_painted) {
            m_painted = true;
            // After this paint pass (the labels, the button and the flush) the frame is shown.
            QTimer::singleShot(0, [] { bench::endNow(); });
        }
    }

private:
    QImage m_picture;
    QPoint m_pictureAt;
    bool m_painted = false;
};

} // namespace

int main(int argc, char** argv) {
    (void)argc;
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QApplication app(qtArgc, qtArgv);
    registerLabFonts();
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Fusion")))
        app.setStyle(style);
    app.setPalette(app.style()->standardPalette());
    app.setFont(windowDefaultFont());
    app.setWindowIcon(QIcon(QStringLiteral(":/icon/hookelab-32.png")));
    TitleWindow window;
    window.show();
    return app.exec();
}
