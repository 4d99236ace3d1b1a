#include "PictureStore.h"

#include "core/LabError.h"
#include "platform/Memory.h"

#include <QResource>

namespace hookelab {

namespace {

// The size in a file's header, or an empty size where it has none that can be read.
Size readHeaderSize(const unsigned char* data, std::size_t size) {
    try {
        return readJpegSize(data, size);
    } catch (const LabError&) {
        return {};
    }
}

} // namespace

PictureStore& PictureStore::instance() {
    static PictureStore store;
    return store;
}

const QImage& PictureStore::image(const QString& path) {
    return picture(path, 1).image;
}

const StoredPicture& PictureStore::picture(const QString& path, double ratio) {
    ratio = usableRatio(ratio); // every ratio the rules treat as 1 shares the one picture
    auto it = m_entries.find({path, ratio});
    Entry& entry = it != m_entries.end() ? it->second : make(path, ratio);
    if (!entry.error.isEmpty())
        throw LabError(entry.error.toStdString());
    return entry.picture;
}

const StoredPicture& PictureStore::sharpest(const QString& path, double ratio) {
    ratio = usableRatio(ratio);
    if (ratio > 1)
        return picture(path, ratio);
    const QSize own = headerSize(path);
    const QSize twice = headerSize(doubleSizePath(path));
    if (!own.isEmpty() && twice == own * 2)
        return picture(path, 2);
    return picture(path, 1);
}

QSize PictureStore::headerSize(const QString& path) {
    const auto it = m_headerSizes.find(path);
    if (it != m_headerSizes.end())
        return it->second;
    Bytes bytes;
    QSize size;
    if (fileBytes(path, bytes)) {
        const Size header = readHeaderSize(bytes.data, bytes.size);
        size = QSize(header.width, header.height);
        // Reading the header brought in the block around it; the size is kept, the bytes are
        // read again only to decode.
        if (bytes.owner.isNull())
            releaseBuiltInBytes(path);
    }
    m_headerSizes[path] = size;
    return size;
}

qint64 PictureStore::keptBytes() const {
    qint64 bytes = 0;
    for (const auto& [key, entry] : m_entries)
        if (entry.error.isEmpty())
            bytes += entry.picture.image.sizeInBytes();
    return bytes;
}

int PictureStore::decodeCount(const QString& path) const {
    const auto it = m_decodes.find(path);
    return it == m_decodes.end() ? 0 : it->second;
}

QString PictureStore::doubleSizePath(const QString& path) {
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (dot <= slash + 1)
        return path + QStringLiteral("@2x");
    return path.left(dot) + QStringLiteral("@2x") + path.mid(dot);
}

void PictureStore::registerBytes(const QString& key, const QByteArray& jpeg) {
    m_registered[key] = jpeg;
    m_headerSizes.erase(key);
}

bool PictureStore::fileBytes(const QString& path, Bytes& bytes) const {
    if (const auto reg = m_registered.find(path); reg != m_registered.end()) {
        bytes.owner = reg->second;
    } else {
        // The assets are built in uncompressed, so the resource's data is the file itself and
        // needs no copy; a compressed one is expanded first.
        const QResource resource(path);
        if (!resource.isValid())
            return false;
        if (resource.compressionAlgorithm() == QResource::NoCompression) {
            bytes.data = resource.data(); // stays mapped for the program's lifetime
            bytes.size = std::size_t(resource.size());
            return true;
        }
        bytes.owner = resource.uncompressedData();
    }
    bytes.data = reinterpret_cast<const unsigned char*>(bytes.owner.constData());
    bytes.size = std::size_t(bytes.owner.size());
    return true;
}

void PictureStore::prepare(const QString& path, double ratio) {
    ratio = usableRatio(ratio);
    if (m_entries.count({path, ratio}) || m_pending.count(path))
        return;
    Job job;
    try {
        job = plan(path, ratio);
    } catch (const LabError&) {
        return;
    }
    Pending& pending = m_pending[path];
    pending.ratio = ratio;
    pending.plan = job.plan;
    pending.made = std::async(std::launch::async, [job = std::move(job)] { return decode(job); });
}

PictureStore::Entry& PictureStore::make(const QString& path, double ratio) {
    const std::pair key{path, ratio};
    Entry& entry = m_entries[key];
    try {
        const Job job = plan(path, ratio);
        ++m_decodes[job.file];
        // A picture being made for a ratio that decodes the same way is the same pixels.
        const auto pending = m_pending.find(path);
        if (pending != m_pending.end() && pending->second.made.valid() &&
            pending->second.plan == job.plan && (pending->second.ratio == 1) == (ratio == 1)) {
            static_cast<Made&>(entry) = pending->second.made.get();
            entry.picture.image.setDevicePixelRatio(ratio);
        } else {
            static_cast<Made&>(entry) = decode(job);
        }
        releaseBuiltInBytes(path);
    } catch (const LabError& e) {
        entry.error = QString::fromStdString(e.message());
    } catch (...) {
        // Out of memory is not a property of the picture: forget the attempt.
        m_entries.erase(key);
        throw;
    }
    return entry;
}

void PictureStore::releaseBuiltInBytes(const QString& path) {
    for (const QString& file : {path, doubleSizePath(path)}) {
        Bytes bytes;
        if (!fileBytes(file, bytes) || !bytes.owner.isNull())
            continue;
        if (!m_builtInBegin || bytes.data < m_builtInBegin)
            m_builtInBegin = bytes.data;
        if (bytes.data + bytes.size > m_builtInEnd)
            m_builtInEnd = bytes.data + bytes.size;
    }
    // The system maps a file's pages in blocks of up to some hundred kilobytes as they are
    // read: decoding one picture brings in parts of its neighbours, which are pictures too,
    // a double-size file that is never decoded on this screen among them.
    if (m_builtInBegin)
        platform::releaseReadOnlyFileBytes(m_builtInBegin,
                                           std::size_t(m_builtInEnd - m_builtInBegin));
}

PictureStore::Job PictureStore::plan(const QString& path, double ratio) const {
    Job job;
    Bytes own;
    if (!fileBytes(path, own))
        throw LabError(QStringLiteral("Picture %1 is missing").arg(path).toStdString());

    // At ratio 1 the picture's own file at full size, exactly as on any ordinary screen; no
    // other file is looked at.
    Bytes twice;
    if (ratio != 1) {
        job.natural = readHeaderSize(own.data, own.size);
        // A double-size file serves only where it really is twice the picture.
        const bool haveDouble = job.natural.width > 0 && fileBytes(doubleSizePath(path), twice) &&
                                readHeaderSize(twice.data, twice.size) ==
                                    Size{job.natural.width * 2, job.natural.height * 2};
        job.plan = pictureDecoding(job.natural, ratio, haveDouble);
    }
    job.ratio = ratio;
    job.file = job.plan.doubleSource ? doubleSizePath(path) : path;
    job.source = job.plan.doubleSource ? twice : own;
    return job;
}

PictureStore::Made PictureStore::decode(const Job& job) {
    Made made;
    made.decoded = std::make_unique<DecodedImage>(
        decodeJpeg(job.source.data, job.source.size, job.plan.eighths));
    // Decoded, a built-in file's bytes are not read again; they need not stay resident.
    if (job.source.owner.isNull())
        platform::releaseReadOnlyFileBytes(job.source.data, job.source.size);

    const DecodedImage& p = *made.decoded;
    const Size natural = job.ratio == 1 ? Size{p.width, p.height} : job.natural;
    made.picture.size = QSize(natural.width, natural.height);
    // The const-data constructor shares the kept buffer; QImage never writes into it.
    QImage image(reinterpret_cast<const uchar*>(p.pixels.data()), p.width, p.height, p.stride,
                 QImage::Format_RGB32);
    if (job.ratio != 1 && job.plan.resampled()) {
        // Between the decoder's scales: resampled with averaging, then the decoded pixels go.
        image = image.scaled(job.plan.device.width, job.plan.device.height, Qt::IgnoreAspectRatio,
                             Qt::SmoothTransformation);
        made.decoded.reset();
        // The decoded pixels were larger than what is kept; their pages need not stay.
        platform::releaseFreeHeap();
    }
    image.setDevicePixelRatio(job.ratio);
    made.picture.image = image;
    return made;
}

} // namespace hookelab
