#pragma once
// The program's decoded pictures: each built-in JPEG is decoded the first time it is asked
// for and kept, with its pixels, for the program's lifetime. A screen with more device pixels
// than logical ones gets the picture at its own density, from the double-size file
// "<name>@2x.jpg" beside the picture where there is one.

#include "core/JpegDecoder.h"
#include "core/PictureDensity.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <future>
#include <map>
#include <memory>
#include <utility>

namespace hookelab {

// A picture ready to draw at one device pixel ratio.
struct StoredPicture {
    QImage image; // device pixels; its devicePixelRatio is the ratio it was made for
    QSize size;   // the picture's own size in logical pixels, whatever the ratio
};

class PictureStore {
public:
    // The one store the windows draw from.
    static PictureStore& instance();

    // The decoded picture of a Qt resource path such as ":/pages/Image1.jpg", or of bytes
    // registered under that key, at its own size. Decodes on the first call and returns the
    // same image (an RGB32 view of the kept pixels) on every later one. A picture that is
    // missing or does not decode throws LabError, now and on every later call, without being
    // decoded again.
    const QImage& image(const QString& path);

    // The same picture for `ratio` device pixels per logical pixel, covering the picture's
    // logical size. At a ratio of 1 this is image(path), and nothing else is read. Otherwise
    // the file and the decoder's scale follow pictureDecoding(); where no scale of the decoder
    // gives the size, the decoded pixels are resampled smoothly (never by dropping rows).
    // Each ratio's picture is made once and kept.
    const StoredPicture& picture(const QString& path, double ratio);

    // Starts making picture(path, ratio) on another thread, so that the first call for it (or
    // for a ratio that decodes the same way) finds it made or waits only for the rest: for the
    // picture on view at start-up, while the windows are being made. Nothing is kept or counted
    // until that call. A path already made at that ratio or being made, or one that is
    // missing, is left alone (the first call reports it).
    void prepare(const QString& path, double ratio);

    // The picture a magnifier samples from at `ratio`: above 1 the very picture drawn at that
    // ratio, so its pixels are decoded once and shared; at 1 and below, where the picture's own
    // file is drawn, the double-size file at its own size if there is one, else the picture.
    const StoredPicture& sharpest(const QString& path, double ratio);

    // The picture's size in its file's header, read without decoding and kept; an empty size
    // where the file is missing or its header does not read.
    QSize headerSize(const QString& path);

    // The bytes of every decoded picture kept, at every ratio.
    qint64 keptBytes() const;

    // How many times the file of this path has been decoded (0 or 1), at whatever ratio.
    int decodeCount(const QString& path) const;

    // The path of the double-size file of a picture: "@2x" before the extension.
    static QString doubleSizePath(const QString& path);

    // Serves the given JPEG bytes under key instead of a resource (used by the tests); takes
    // effect if key has not been asked for or prepared yet.
    void registerBytes(const QString& key, const QByteArray& jpeg);

private:
    struct Made {
        std::unique_ptr<DecodedImage> decoded; // the image points into its pixels unless resampled
        StoredPicture picture;
    };
    struct Entry : Made {
        QString error; // non-empty once decoding has failed
    };
    // A file's bytes: a view of the built-in resource, or a copy held in `owner`.
    struct Bytes {
        const unsigned char* data = nullptr;
        std::size_t size = 0;
        QByteArray owner;
    };

    // What one decoding needs, read on the store's thread; decoding it touches nothing else.
    struct Job {
        QString file; // the file decoded, as decodeCount() counts it
        Bytes source;
        double ratio = 1;
        PictureDecoding plan;
        Size natural; // the picture's logical size; at ratio 1 the decoder's output
    };
    // A picture being made on another thread; once taken, `made` is no longer valid. One that
    // is never taken is waited for when the store goes.
    struct Pending {
        double ratio = 1;
        PictureDecoding plan;
        std::future<Made> made;
    };

    Entry& make(const QString& path, double ratio);
    void releaseBuiltInBytes(const QString& path);
    Job plan(const QString& path, double ratio) const;
    static Made decode(const Job& job);
    bool fileBytes(const QString& path, Bytes& bytes) const;

    std::map<std::pair<QString, double>, Entry> m_entries; // node-based: references stay valid
    std::map<QString, Pending> m_pending;
    std::map<QString, int> m_decodes;
    std::map<QString, QSize> m_headerSizes;
    std::map<QString, QByteArray> m_registered;
    // The built-in files' bytes from the first looked up to the last, each with its double-size
    // file: read once by their decoding, they need not stay resident.
    const unsigned char* m_builtInBegin = nullptr;
    const unsigned char* m_builtInEnd = nullptr;
};

} // namespace hookelab
