#pragma once
// The program's decoded pictures: each built-in JPEG is decoded the first time it is asked
// for and kept, with its pixels, for the program's lifetime. A screen with more device pixels
// than logical ones gets the picture at its own density, from the double-size file
// "<name>@2x.jpg" beside the picture where there is one.

#include "core/JpegDecoder.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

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
    // effect if key has not been asked for yet.
    void registerBytes(const QString& key, const QByteArray& jpeg);

private:
    struct Entry {
        std::unique_ptr<DecodedImage> decoded; // the image points into its pixels unless resampled
        StoredPicture picture;
        QString error; // non-empty once decoding has failed
    };
    // A file's bytes: a view of the built-in resource, or a copy held in `owner`.
    struct Bytes {
        const unsigned char* data = nullptr;
        std::size_t size = 0;
        QByteArray owner;
    };

    Entry& make(const QString& path, double ratio);
    void decodeInto(Entry& entry, const QString& path, double ratio);
    bool fileBytes(const QString& path, Bytes& bytes) const;

    std::map<std::pair<QString, double>, Entry> m_entries; // node-based: references stay valid
    std::map<QString, int> m_decodes;
    std::map<QString, QSize> m_headerSizes;
    std::map<QString, QByteArray> m_registered;
};

} // namespace hookelab
