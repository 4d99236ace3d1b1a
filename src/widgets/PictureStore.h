#pragma once
// The program's decoded pictures: each built-in JPEG is decoded the first time it is asked
// for and kept, with its pixels, for the program's lifetime.

#include "JpegDecoder.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <map>
#include <memory>

namespace hookelab {

class PictureStore {
public:
    // The one store the windows draw from.
    static PictureStore& instance();

    // The decoded picture of a Qt resource path such as ":/pages/Image1.jpg", or of bytes
    // registered under that key. Decodes on the first call and returns the same image (an
    // RGB32 view of the kept pixels) on every later one. A picture that is missing or does
    // not decode throws LabError, now and on every later call, without being decoded again.
    const QImage& image(const QString& path);

    // How many times the picture of this path has been decoded (0 or 1).
    int decodeCount(const QString& path) const;

    // Serves the given JPEG bytes under key instead of a resource (used by the tests); takes
    // effect if key has not been asked for yet.
    void registerBytes(const QString& key, const QByteArray& jpeg);

private:
    struct Entry {
        std::unique_ptr<DecodedImage> pixels; // the QImage points into these
        QImage image;
        QString error; // non-empty once decoding has failed
        int decodeCount = 0;
    };

    Entry& decode(const QString& path);

    std::map<QString, Entry> m_entries; // node-based: references stay valid
    std::map<QString, QByteArray> m_registered;
};

} // namespace hookelab
