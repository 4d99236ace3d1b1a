// The committed pictures are what their generators make now: the page pictures are drawn again
// from assets/pages/*.txt by pagegen, and the icon by icongen, into a temporary folder, and
// every file is compared with its committed form, pixel for pixel. An edit of a page's text
// without a run of pagegen fails here.

#include "core/JpegDecoder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool sameJpegPixels(const QByteArray& a, const QByteArray& b) {
    const auto decode = [](const QByteArray& bytes) {
        return hookelab::decodeJpeg(reinterpret_cast<const unsigned char*>(bytes.constData()),
                                    std::size_t(bytes.size()));
    };
    const hookelab::DecodedImage x = decode(a);
    const hookelab::DecodedImage y = decode(b);
    return x.width == y.width && x.height == y.height && x.pixels == y.pixels;
}

bool samePngPixels(const QByteArray& a, const QByteArray& b) {
    const QImage x = QImage::fromData(a, "PNG").convertToFormat(QImage::Format_ARGB32);
    const QImage y = QImage::fromData(b, "PNG").convertToFormat(QImage::Format_ARGB32);
    return !x.isNull() && x == y;
}

// Runs a generator and compares every file it wrote with the committed file of the same name.
void compareGenerated(const QString& program, const QStringList& arguments,
                      const QString& generated, const QString& committed) {
    QProcess run;
    run.setProcessChannelMode(QProcess::ForwardedChannels);
    run.start(program, arguments);
    QVERIFY2(run.waitForFinished(120000), qPrintable(program));
    QCOMPARE(run.exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.exitCode(), 0);
    int files = 0;
    QDirIterator it(generated, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = QDir(generated).relativeFilePath(path);
        const QByteArray made = readAll(path);
        const QByteArray kept = readAll(committed + QLatin1Char('/') + name);
        QVERIFY2(!kept.isEmpty(), qPrintable(name + QStringLiteral(" is not committed")));
        bool same = made == kept;
        if (!same && name.endsWith(QLatin1String(".jpg")))
            same = sameJpegPixels(made, kept);
        else if (!same && name.endsWith(QLatin1String(".png")))
            same = samePngPixels(made, kept);
        QVERIFY2(same, qPrintable(name + QStringLiteral(" differs from what its generator makes "
                                                        "now: run the generator and commit it")));
        ++files;
    }
    QVERIFY(files > 0);
}

} // namespace

class AssetsFresh : public QObject {
    Q_OBJECT
private slots:
    void pagePictures() {
        QTemporaryDir out;
        QVERIFY(out.isValid());
        compareGenerated(QStringLiteral(HOOKELAB_PAGEGEN),
                         {QStringLiteral(HOOKELAB_SOURCE_DIR), out.path()}, out.path(),
                         QStringLiteral(HOOKELAB_SOURCE_DIR "/assets/pages"));
    }
    void icon() {
        QTemporaryDir out;
        QVERIFY(out.isValid());
        compareGenerated(QStringLiteral(HOOKELAB_ICONGEN), {out.path()}, out.path(),
                         QStringLiteral(HOOKELAB_SOURCE_DIR "/assets/icon"));
    }
};

QTEST_GUILESS_MAIN(AssetsFresh)
#include "test_assets_fresh.moc"
