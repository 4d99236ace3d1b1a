#pragma once
// Where things stand on the built-in photos, from the scenes they are rendered from and the
// answer key: the camera's scale and place, the ruler's marked edge, the pointer's readings.
// Only these plain numbers are taken from the scenes, never a reading.

#include "core/AnswerKey.h"

#include <QFile>
#include <QHash>
#include <QList>
#include <QPointF>
#include <QRegularExpression>
#include <QSize>
#include <QString>
#include <QTest>

#include <optional>

namespace hookelab::testing {

inline const QString kPhotoToolDir = QStringLiteral(HOOKELAB_SOURCE_DIR "/tools/photos/");

struct KeyRow {
    QString photo;
    int experiment = 0;
    double readingCm = 0.0;
    std::optional<double> dynamometerG;
};

// The answer key's rows, as the build made them from answer_key.tsv.
inline QList<KeyRow> readAnswerKey() {
    QList<KeyRow> rows;
    for (const PhotoKey& key : kAnswerKey) {
        rows.append(
            {QString::fromLatin1(key.photo.data(), qsizetype(key.photo.size())), key.experiment,
             key.readingCm,
             key.dynamometerG >= 0 ? std::optional<double>(key.dynamometerG) : std::nullopt});
    }
    return rows;
}

// The plain number declarations of an experiment's scene file: `#declare Name = 1.65;`.
inline QHash<QString, double> sceneNumbers(int experiment) {
    static const char* const scenes[] = {"", "spring.pov", "series.pov", "parallel.pov"};
    QHash<QString, double> numbers;
    if (experiment < 1 || experiment > 3)
        return numbers;
    QFile file(kPhotoToolDir + QLatin1String(scenes[experiment]));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return numbers;
    static const QRegularExpression declaration(
        QStringLiteral(R"(^#declare\s+(\w+)\s*=\s*(-?[0-9]+(?:\.[0-9]+)?)\s*;)"),
        QRegularExpression::MultilineOption);
    auto it = declaration.globalMatch(QString::fromUtf8(file.readAll()));
    while (it.hasNext()) {
        const auto m = it.next();
        numbers.insert(m.captured(1), m.captured(2).toDouble());
    }
    return numbers;
}

// A photo as its scene's camera took it, at its own pixel size.
struct PhotoCamera {
    double pxPerCm = 0.0; // on the ruler's face
    double left = 0.0;    // x of the left edge, cm
    double top = 0.0;     // reading at the top edge, cm
    double edge = 0.0;    // x of the ruler's marked edge, cm

    // The photo's pixel coordinates (pixel k spans k … k + 1) of a point of the ruler's face.
    QPointF pixelAt(double xCm, double readingCm) const {
        return {(xCm - left) * pxPerCm, (readingCm - top) * pxPerCm};
    }
};

// The camera of an experiment's photo of base width `baseWidth` ("Рис5" is narrower), for
// that photo scaled to `photoWidth` pixels.
inline PhotoCamera photoCamera(int experiment, int baseWidth, int photoWidth) {
    const QHash<QString, double> scene = sceneNumbers(experiment);
    const double scale = double(photoWidth) / baseWidth;
    PhotoCamera c;
    c.pxPerCm = scene.value(QStringLiteral("PxPerCm")) * scale;
    const bool narrow = baseWidth < 482 && scene.contains(QStringLiteral("CameraXNarrow"));
    const double centreX =
        scene.value(narrow ? QStringLiteral("CameraXNarrow") : QStringLiteral("CameraX"));
    c.left = centreX - photoWidth / c.pxPerCm / 2;
    // the scenes centre marks on the photo's pixel rows
    c.top = scene.value(QStringLiteral("CameraTop")) - 0.5 / scene.value(QStringLiteral("PxPerCm"));
    c.edge = scene.value(QStringLiteral("RulerEdge"));
    return c;
}

// One row for each photo window, given its load button and window (in the answer key's order):
// the button, the window, and the key's photo, experiment and reading.
inline void addPhotoRows(const char* const (&windows)[9][2]) {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("photo");
    QTest::addColumn<int>("experiment");
    QTest::addColumn<double>("reading");
    const QList<KeyRow> key = readAnswerKey();
    QCOMPARE(key.size(), 9);
    for (int i = 0; i < 9; ++i)
        QTest::newRow(windows[i][1])
            << QString::fromLatin1(windows[i][0]) << QString::fromLatin1(windows[i][1])
            << key[i].photo << key[i].experiment << key[i].readingCm;
}

} // namespace hookelab::testing
