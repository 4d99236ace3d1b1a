#include "PictureStore.h"

#include "LabError.h"

#include <QResource>

namespace hookelab {

PictureStore& PictureStore::instance() {
    static PictureStore store;
    return store;
}

const QImage& PictureStore::image(const QString& path) {
    auto it = m_entries.find(path);
    Entry& entry = it != m_entries.end() ? it->second : decode(path);
    if (!entry.error.isEmpty())
        throw LabError(entry.error.toStdString());
    return entry.image;
}

int PictureStore::decodeCount(const QString& path) const {
    const auto it = m_entries.find(path);
    return it == m_entries.end() ? 0 : it->second.decodeCount;
}

void PictureStore::registerBytes(const QString& key, const QByteArray& jpeg) {
    m_registered[key] = jpeg;
}

PictureStore::Entry& PictureStore::decode(const QString& path) {
    Entry& entry = m_entries[path];
    ++entry.decodeCount;

    // The assets are built in uncompressed, so the resource's data is the file itself and
    // needs no copy; a compressed one is expanded first.
    QByteArray bytes;
    const unsigned char* data = nullptr;
    std::size_t size = 0;
    if (const auto reg = m_registered.find(path); reg != m_registered.end()) {
        bytes = reg->second;
    } else {
        const QResource resource(path);
        if (!resource.isValid()) {
            entry.error = QStringLiteral("Picture %1 is missing").arg(path);
            return entry;
        }
        if (resource.compressionAlgorithm() == QResource::NoCompression) {
            data = resource.data(); // stays mapped for the program's lifetime
            size = std::size_t(resource.size());
        } else {
            bytes = resource.uncompressedData();
        }
    }
    if (data == nullptr) {
        data = reinterpret_cast<const unsigned char*>(bytes.constData());
        size = std::size_t(bytes.size());
    }

    try {
        entry.pixels = std::make_unique<DecodedImage>(decodeJpeg(data, size));
    } catch (const LabError& e) {
        entry.error = QString::fromStdString(e.message());
        return entry;
    } catch (...) {
        // Out of memory is not a property of the picture: forget the attempt.
        m_entries.erase(path);
        throw;
    }
    const DecodedImage& p = *entry.pixels;
    // The const-data constructor shares the kept buffer; QImage never writes into it.
    entry.image = QImage(reinterpret_cast<const uchar*>(p.pixels.data()), p.width, p.height,
                         p.stride, QImage::Format_RGB32);
    return entry;
}

} // namespace hookelab
