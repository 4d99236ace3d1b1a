#pragma once
// Where things stand on the built-in photos, from the scenes they are rendered from and the
// answer key: the camera's place, turn and scale, the ruler's marked edge, the pointer's
// readings. Only these plain numbers are taken from the scenes, never a reading.

#include "core/AnswerKey.h"

#include <QFile>
#include <QHash>
#include <QList>
#include <QPointF>
#include <QRegularExpression>
#include <QSize>
#include <QString>
#include <QTest>
#include <QtMath>

#include <array>
#include <cmath>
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

// The plain number declarations `#declare Name = 1.65;` of the scenes' shared file and of an
// experiment's scene file (the scene's own win), and the lens's distortion from finish.py.
inline QHash<QString, double> sceneNumbers(int experiment) {
    static const char* const scenes[] = {"", "spring.pov", "series.pov", "parallel.pov"};
    QHash<QString, double> numbers;
    if (experiment < 1 || experiment > 3)
        return numbers;
    static const QRegularExpression declaration(
        QStringLiteral(R"(^#declare\s+(\w+)\s*=\s*(-?[0-9]+(?:\.[0-9]+)?)\s*;)"),
        QRegularExpression::MultilineOption);
    for (const char* name : {"lab.inc", scenes[experiment]}) {
        QFile file(kPhotoToolDir + QLatin1String(name));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return {};
        auto it = declaration.globalMatch(QString::fromUtf8(file.readAll()));
        while (it.hasNext()) {
            const auto m = it.next();
            numbers.insert(m.captured(1), m.captured(2).toDouble());
        }
    }
    QFile finish(kPhotoToolDir + QLatin1String("finish.py"));
    if (finish.open(QIODevice::ReadOnly | QIODevice::Text)) {
        static const QRegularExpression k1(QStringLiteral(R"(^K1 = ([0-9.]+)$)"),
                                           QRegularExpression::MultilineOption);
        const auto m = k1.match(QString::fromUtf8(finish.readAll()));
        if (m.hasMatch())
            numbers.insert(QStringLiteral("K1"), m.captured(1).toDouble());
    }
    return numbers;
}

// A photo as its scene's camera took it, at its own pixel size: a pinhole a metre in front
// of the ruler, turned down and to the right as the scene says (the ruler's face then seen in
// perspective), and then the lens's slight barrel distortion.
struct PhotoCamera {
    using Vec = std::array<double, 3>;
    double pxPerCm = 0.0; // on the ruler's face, about, at the picture's middle
    double edge = 0.0;    // x of the ruler's marked edge, cm
    QSize size;
    Vec eye{}, dir{}, right{}, up{}; // the frame's middle is eye + dir, its sides right, up
    double k1 = 0.0;

    // The photo's pixel coordinates (pixel k spans k … k + 1) of the point at x = xCm and
    // reading readingCm, z centimetres behind the ruler's face.
    QPointF pixelAt(double xCm, double readingCm, double z = 0.0) const {
        const Vec v{xCm - eye[0], -readingCm - eye[1], z - eye[2]};
        // v = k · dir + a · right + b · up, by Cramer's rule
        const auto det = [](const Vec& c0, const Vec& c1, const Vec& c2) {
            return c0[0] * (c1[1] * c2[2] - c1[2] * c2[1]) -
                   c1[0] * (c0[1] * c2[2] - c0[2] * c2[1]) +
                   c2[0] * (c0[1] * c1[2] - c0[2] * c1[1]);
        };
        const double d = det(dir, right, up);
        const double k = det(v, right, up) / d;
        const double a = det(dir, v, up) / d / k;
        const double b = det(dir, right, v) / d / k;
        const QPointF centre(size.width() / 2.0, size.height() / 2.0);
        const QPointF seen((a + 0.5) * size.width(), (0.5 - b) * size.height());
        // the lens: what the render has at c + (p − c)(1 + K1 r²) lands on p
        const double half = std::hypot(centre.x(), centre.y());
        QPointF p = seen;
        for (int i = 0; i < 4; ++i) {
            const QPointF q = (p - centre) / half;
            p = centre + (seen - centre) / (1 + k1 * QPointF::dotProduct(q, q));
        }
        return p;
    }

    // The reading whose point on x = xCm (z behind the face) is drawn on `row`.
    double readingAt(double xCm, double row, double z = 0.0) const {
        double lo = -50, hi = 100; // the readings grow downwards in every photo
        for (int i = 0; i < 60; ++i) {
            const double mid = (lo + hi) / 2;
            (pixelAt(xCm, mid, z).y() < row ? lo : hi) = mid;
        }
        return (lo + hi) / 2;
    }

    // The pixel column that the line x = xCm (z behind the face) crosses on `row`.
    int columnAt(double xCm, double row, double z = 0.0) const {
        return int(std::floor(pixelAt(xCm, readingAt(xCm, row, z), z).x()));
    }
};

// The photos' sizes at 1×: "Рис5" is narrower.
inline QSize basePhotoSize(int baseWidth) {
    return baseWidth == 419 ? QSize(419, 712) : QSize(482, 793);
}

// The camera of an experiment's photo of base width `baseWidth`, for that photo scaled to
// `photoWidth` pixels, built as the scenes' camera macro builds it.
inline PhotoCamera photoCamera(int experiment, int baseWidth, int photoWidth) {
    const QHash<QString, double> scene = sceneNumbers(experiment);
    const QSize base = basePhotoSize(baseWidth);
    const double scale = double(photoWidth) / baseWidth;
    const double ppc = scene.value(QStringLiteral("PxPerCm"));
    PhotoCamera c;
    c.pxPerCm = ppc * scale;
    c.edge = scene.value(QStringLiteral("RulerEdge"));
    c.size = QSize(photoWidth, int(std::lround(base.height() * scale)));
    c.k1 = scene.value(QStringLiteral("K1"));
    const bool narrow = baseWidth < 482 && scene.contains(QStringLiteral("CameraXNarrow"));
    const double centreX =
        scene.value(narrow ? QStringLiteral("CameraXNarrow") : QStringLiteral("CameraX"));
    const double w = base.width() / ppc, h = base.height() / ppc;
    const double top = scene.value(QStringLiteral("CameraTop")) - 0.5 / ppc;
    c.eye = {centreX - scene.value(QStringLiteral("EyeLeft")),
             -scene.value(QStringLiteral("CameraEye")),
             -scene.value(QStringLiteral("LabDistance"))};
    c.dir = {centreX - c.eye[0], -top - h / 2 - c.eye[1], -c.eye[2]};
    // turned down about x, then right about y, as the scenes' rotations do
    const double pitch = qDegreesToRadians(scene.value(QStringLiteral("CameraPitch")));
    const double yaw = qDegreesToRadians(scene.value(QStringLiteral("CameraYaw")));
    const auto turn = [&](PhotoCamera::Vec v) {
        v = {v[0], v[1] * std::cos(pitch) - v[2] * std::sin(pitch),
             v[1] * std::sin(pitch) + v[2] * std::cos(pitch)};
        return PhotoCamera::Vec{v[0] * std::cos(yaw) + v[2] * std::sin(yaw), v[1],
                                -v[0] * std::sin(yaw) + v[2] * std::cos(yaw)};
    };
    c.right = turn({w, 0, 0});
    c.up = turn({0, h, 0});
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
