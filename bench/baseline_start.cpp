// The start-up and memory baseline: the least a Qt Widgets program does to show the title
// page's picture. One window of the main window's size with Image1.jpg, built in as a resource
// the same way, decoded once before the window is shown and drawn as it stands.
//
// Decoded with QImage (Qt's JPEG plugin). Built twice: bench_start_baseline, and
// bench_memory_baseline, which also opens one plain window of each further size it is given
// ("371x607 …", as many top-level windows as the lab has) and prints its peak resident memory
// once every window has painted its first frame, with the bytes of the picture it holds (the
// 1× file at every scale, which the lab's figure leaves out of the pictures it counts).

#include "BenchSupport.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kWidth = 1277; // the main window's client size
constexpr int kHeight = 760;
const char kPicture[] = ":/pages/Image1.jpg";

QImage decodePicture() {
    return QImage(QString::fromLatin1(kPicture));
}

int g_unpainted = 0; // windows still to paint their first frame
[[maybe_unused]] long long g_pictureBytes = 0;

class PictureWindow : public QWidget {
public:
    PictureWindow(QImage image, QSize size) : m_image(std::move(image)) {
        setFixedSize(size);
        ++g_unpainted;
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        if (m_image.isNull())
            painter.fillRect(rect(), palette().window());
        else
            painter.drawImage(QPoint(-8, 0), m_image);
        if (!m_painted) {
            m_painted = true;
            // After this paint pass, its flush included, the frame is on the screen.
            if (--g_unpainted == 0) {
                QTimer::singleShot(0, [] {
#ifdef BASELINE_MEMORY
                    std::printf("peak_kib %ld picture_bytes %lld\n", bench::statusKiB("VmHWM"),
                                g_pictureBytes);
#endif
                    bench::endNow();
                });
            }
        }
    }

private:
    QImage m_image;
    bool m_painted = false;
};

} // namespace

int main(int argc, char** argv) {
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QApplication app(qtArgc, qtArgv);
    std::vector<std::unique_ptr<PictureWindow>> windows;
    QImage picture = decodePicture();
    g_pictureBytes = picture.sizeInBytes();
    windows.push_back(std::make_unique<PictureWindow>(std::move(picture), QSize(kWidth, kHeight)));
    for (int i = 1; i < argc; ++i) {
        int width = 0, height = 0;
        if (std::sscanf(argv[i], "%dx%d", &width, &height) != 2)
            return 2;
        windows.push_back(std::make_unique<PictureWindow>(QImage(), QSize(width, height)));
    }
    for (auto& window : windows)
        window->show();
    return app.exec();
}
