#include "LabFonts.h"

#include <QByteArray>
#include <QFontDatabase>
#include <QResource>

namespace hookelab {

namespace {

// The bundled metric-compatible families. "MS Sans Serif" has no free twin with Cyrillic;
// Liberation Sans at the same pixel size is the closest in width.
QString bundledFamily(LabFamily family) {
    switch (family) {
    case LabFamily::TimesNewRoman:
        return QStringLiteral("Liberation Serif");
    case LabFamily::Arial:
    case LabFamily::MsSansSerif:
        break;
    }
    return QStringLiteral("Liberation Sans");
}

} // namespace

QStringList bundledFontFiles() {
    return {QStringLiteral(":/fonts/LiberationSans-Regular.ttf"),
            QStringLiteral(":/fonts/LiberationSans-Bold.ttf"),
            QStringLiteral(":/fonts/LiberationSerif-Regular.ttf"),
            QStringLiteral(":/fonts/LiberationSerif-Bold.ttf")};
}

void registerLabFonts() {
    static const bool registered = [] {
        for (const QString& file : bundledFontFiles()) {
            // Given the built-in bytes themselves, Qt reads the font from them: given the file,
            // it reads the file into a copy of its own, and again for each face it opens.
            const QResource font(file);
            if (font.isValid() && font.compressionAlgorithm() == QResource::NoCompression)
                QFontDatabase::addApplicationFontFromData(QByteArray::fromRawData(
                    reinterpret_cast<const char*>(font.data()), font.size()));
            else
                QFontDatabase::addApplicationFont(file);
        }
        return true;
    }();
    (void)registered;
}

QFont labFont(LabFamily family, int pixelSize, bool bold) {
    registerLabFonts();
    QFont font(bundledFamily(family));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferDefault);
    return font;
}

QFont windowDefaultFont() {
    return labFont(LabFamily::MsSansSerif, 11);
}

} // namespace hookelab
