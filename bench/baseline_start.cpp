// The start-up and memory baseline: the least a Qt Widgets program does to show the title
// page's picture. One window of the main window's size with Image1.jpg, built in as a resource
// the same way, decoded once before the window is shown and drawn as it stands.
//
// Built three ways: bench_start_baseline decodes with QImage (Qt's JPEG plugin),
// bench_start_baseline_libjpeg with a plain libjpeg-turbo decode, and bench_memory_baseline
// (QImage) prints its peak resident memory once the frame is painted.

#include "BenchSupport.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QResource>
#include <QTimer>
#include <QWidget>

#ifdef BASELINE_LIBJPEG
#include <cstdio>
#include <jpeglib.h>
#endif

namespace {

constexpr int kWidth = 1277; // the main window's client size
constexpr int kHeight = 760;
const char kPicture[] = ":/pages/Image1.jpg";

QImage decodePicture() {
#ifdef BASELINE_LIBJPEG
    const QResource resource(QString::fromLatin1(kPicture));
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, resource.data(), static_cast<unsigned long>(resource.size()));
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = JCS_EXT_BGRX;
    jpeg_start_decompress(&cinfo);
    QImage image(int(cinfo.output_width), int(cinfo.output_height), QImage::Format_RGB32);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = image.scanLine(int(cinfo.output_scanline));
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return image;
#else
    return QImage(QString::fromLatin1(kPicture));
#endif
}

class PictureWindow : public QWidget {
public:
    explicit PictureWindow(QImage image) : m_image(std::move(image)) {
        setFixedSize(kWidth, kHeight);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawImage(QPoint(-8, 0), m_image);
        if (!m_painted) {
            m_painted = true;
            // After this paint pass, its flush included, the frame is on the screen.
            QTimer::singleShot(0, [] {
#ifdef BASELINE_MEMORY
                bench::printPeakMemory(0);
#endif
                bench::endNow();
            });
        }
    }

private:
    QImage m_image;
    bool m_painted = false;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    PictureWindow window(decodePicture());
    window.show();
    return app.exec();
}
