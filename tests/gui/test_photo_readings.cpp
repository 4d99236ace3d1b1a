// The readings the built-in photos show must be the answer key's. Each photo is decoded the
// way the program decodes it; the pointer's tip and the ruler's marks are found from the
// pixels, and the tip's row is turned into centimetres from the marks around it. What is
// taken from the scenes is only where the ruler stands and the camera's scale, never a
// reading. The dynamometers of experiment III are read the same way against their gram
// scales.

#include "PhotoScene.h"
#include "widgets/PictureStore.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

using hookelab::PictureStore;
using namespace hookelab::testing;

namespace {

// The photo as the scene's camera took it: centimetres on the ruler's face to pixels.
struct Camera {
    double pxPerCm = 0.0;    // at this photo's pixel size
    double left = 0.0;       // x of the left edge, cm
    double top = 0.0;        // reading at the top edge, cm
    double pixelScale = 1.0; // 1 for the photo, 2 for its high-density render

    int column(double xCm) const { return int(std::floor((xCm - left) * pxPerCm)); }
    double readingOf(double row) const { return top + (row + 0.5) / pxPerCm; }
};

Camera cameraFor(const QHash<QString, double>& scene, const QImage& photo, int baseWidth) {
    const double scale = double(photo.width()) / baseWidth;
    Camera c;
    c.pixelScale = scale;
    c.pxPerCm = scene.value(QStringLiteral("PxPerCm")) * scale;
    const bool narrow = baseWidth < 482 && scene.contains(QStringLiteral("CameraXNarrow"));
    const double centreX =
        scene.value(narrow ? QStringLiteral("CameraXNarrow") : QStringLiteral("CameraX"));
    c.left = centreX - photo.width() / c.pxPerCm / 2;
    // the scenes centre marks on the 1× photo's pixel rows
    c.top = scene.value(QStringLiteral("CameraTop")) - 0.5 / scene.value(QStringLiteral("PxPerCm"));
    return c;
}

double lightness(const QImage& photo, int x, int y) {
    return qGray(photo.pixel(x, y));
}

// A dark (or, with `match`, a coloured) stripe across one column: its rows and its centre,
// weighted by how much darker than its surroundings each row is.
struct Stripe {
    int first = 0;
    int last = 0;
    double centre = 0.0;
    int length() const { return last - first + 1; }
};

template <class Match>
std::vector<Stripe> stripes(const QImage& photo, int x, int fromRow, int toRow, Match match,
                            double (*strength)(const QImage&, int, int)) {
    std::vector<Stripe> found;
    fromRow = std::max(fromRow, 0);
    toRow = std::min(toRow, photo.height() - 1);
    for (int y = fromRow; y <= toRow; ++y) {
        if (!match(photo, x, y))
            continue;
        Stripe s{y, y, 0.0};
        while (s.last + 1 <= toRow && match(photo, x, s.last + 1))
            ++s.last;
        y = s.last;
        // the surroundings: a few rows either side, clear of the stripe's blurred edges
        double around = 0.0;
        int n = 0;
        for (int d = 2; d <= 3; ++d) {
            for (int r : {s.first - d, s.last + d}) {
                if (r >= 0 && r < photo.height()) {
                    around += strength(photo, x, r);
                    ++n;
                }
            }
        }
        around = n ? around / n : 0.0;
        double sum = 0.0, weighted = 0.0;
        for (int r = s.first - 1; r <= s.last + 1; ++r) {
            if (r < 0 || r >= photo.height())
                continue;
            const double w = std::max(0.0, strength(photo, x, r) - around);
            sum += w;
            weighted += w * (r + 0.5);
        }
        s.centre = sum > 0 ? weighted / sum - 0.5 : (s.first + s.last) / 2.0;
        found.push_back(s);
    }
    return found;
}

double darkness(const QImage& photo, int x, int y) {
    return 255.0 - lightness(photo, x, y);
}

double redness(const QImage& photo, int x, int y) {
    const QRgb p = photo.pixel(x, y);
    return std::max(0, qRed(p) - (qGreen(p) + qBlue(p)) / 2);
}

bool isInk(const QImage& photo, int x, int y) {
    return lightness(photo, x, y) < 120;
}

// A ruler mark: printed at its true place, a thin mark lands between two rows and is grey on
// both, lighter than the pointer's solid ink.
bool isMark(const QImage& photo, int x, int y) {
    return lightness(photo, x, y) < 170;
}

bool isRed(const QImage& photo, int x, int y) {
    return redness(photo, x, y) > 60;
}

// The straight line value = a + b · row through (row, value) points, evaluated at `row`.
double fitAt(const std::vector<std::pair<double, double>>& points, double row) {
    double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (const auto& [x, y] : points) {
        n += 1;
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
    }
    const double b = (n * sxy - sx * sy) / (n * sxx - sx * sx);
    const double a = (sy - b * sx) / n;
    return a + b * row;
}

// The pointer's tip just left of the ruler's marked edge: a dark stripe across the
// arrowhead that narrows towards the tip and is taller than the pointer's shaft behind it,
// which tells it from the clamps and bars, of even height.
std::optional<double> pointerRow(const QImage& photo, const Camera& camera, double edgeCm) {
    const auto across = [&](double xCm) {
        return stripes(photo, camera.column(xCm), 0, photo.height() - 1, isInk, darkness);
    };
    const auto tip = across(edgeCm - 0.12);
    const auto shaft = across(edgeCm - 0.6);
    const auto thinnerWithin = [](const std::vector<Stripe>& in, const Stripe& s) {
        return std::any_of(in.begin(), in.end(), [&](const Stripe& t) {
            return t.first >= s.first && t.last <= s.last && t.length() < s.length() - 1;
        });
    };
    std::optional<double> row;
    for (const Stripe& s : across(edgeCm - 0.28)) {
        if (s.length() < 4 * camera.pixelScale || s.length() > 16 * camera.pixelScale)
            continue;
        if (!thinnerWithin(tip, s) || !thinnerWithin(shaft, s))
            continue;
        if (row)
            return std::nullopt; // two candidates: the photo is not what the test expects
        row = s.centre;
    }
    return row;
}

// The reading at `row` from the ruler's half-centimetre and centimetre marks within 2 cm of
// it: each mark's row found in a column that only those marks reach, its value the nearest
// half centimetre to where the camera puts it, and a straight line through them.
std::optional<double> rulerReading(const QImage& photo, const Camera& camera, double edgeCm,
                                   double row) {
    const int markColumn = camera.column(edgeCm + 0.55);
    const double span = 2.0 * camera.pxPerCm;
    std::vector<std::pair<double, double>> marks;
    for (const Stripe& s :
         stripes(photo, markColumn, int(row - span), int(row + span), isMark, darkness)) {
        if (s.length() > 0.15 * camera.pxPerCm)
            continue; // not a mark: the clamp or a digit
        const double value = std::round(camera.readingOf(s.centre) * 2) / 2;
        marks.emplace_back(s.centre, value);
    }
    if (marks.size() < 5)
        return std::nullopt;
    return fitAt(marks, row);
}

// A dynamometer at x = xCm: its red pointer against the gram marks right of the slot, which
// are 10 g and half a centimetre apart from 0 g at the topmost.
std::optional<double> dynamometerGrams(const QImage& photo, const Camera& camera, double xCm) {
    const int markColumn = camera.column(xCm + 0.47);
    const int pointerColumn = camera.column(xCm + 0.2);
    const int plateColumn = camera.column(xCm + 0.95);
    // the white scale plate: the longest light run down its column
    int plateTop = -1, plateBottom = -1;
    for (int y = 0; y < photo.height(); ++y) {
        if (lightness(photo, plateColumn, y) <= 170)
            continue;
        int end = y;
        while (end + 1 < photo.height() && lightness(photo, plateColumn, end + 1) > 170)
            ++end;
        if (end - y > plateBottom - plateTop) {
            plateTop = y;
            plateBottom = end;
        }
        y = end;
    }
    if (plateTop < 0)
        return std::nullopt;
    // the marks, half a centimetre apart down the plate from the first
    const double spacing = 0.5 * camera.pxPerCm;
    std::vector<double> markRows;
    for (const Stripe& s :
         stripes(photo, markColumn, plateTop + 2, plateBottom - 2, isInk, darkness)) {
        const double gap = markRows.empty() ? spacing : s.centre - markRows.back();
        if (std::abs(gap - spacing) < 0.3 * spacing)
            markRows.push_back(s.centre);
    }
    const auto red = stripes(photo, pointerColumn, plateTop, plateBottom, isRed, redness);
    if (markRows.size() != 41 || red.size() != 1)
        return std::nullopt;
    std::vector<std::pair<double, double>> points;
    for (std::size_t i = 0; i < markRows.size(); ++i) {
        if (std::abs(markRows[i] - red[0].centre) < 2.2 * camera.pxPerCm)
            points.emplace_back(markRows[i], 10.0 * double(i));
    }
    if (points.size() < 3)
        return std::nullopt;
    return fitAt(points, red[0].centre);
}

} // namespace

class PhotoReadings : public QObject {
    Q_OBJECT
private slots:
    void pointerShowsTheKeysReading_data();
    void pointerShowsTheKeysReading();
};

void PhotoReadings::pointerShowsTheKeysReading_data() {
    QTest::addColumn<QString>("resource");
    QTest::addColumn<int>("experiment");
    QTest::addColumn<int>("baseWidth");
    QTest::addColumn<double>("reading");
    QTest::addColumn<double>("dynamometer"); // grams, or −1 without dynamometers
    const QList<KeyRow> key = readAnswerKey();
    QCOMPARE(key.size(), 9);
    for (const KeyRow& row : key) {
        const int baseWidth = row.photo == QLatin1String("ris5") ? 419 : 482;
        // the photo, and its high-density render where there is one
        for (const QString& suffix : {QString(), QStringLiteral("@2x")}) {
            const QString resource = QStringLiteral(":/photos/%1%2.jpg").arg(row.photo, suffix);
            if (!suffix.isEmpty() && !QFile::exists(resource))
                continue;
            QTest::newRow(qPrintable(row.photo + suffix))
                << resource << row.experiment << baseWidth << row.readingCm
                << row.dynamometerG.value_or(-1.0);
        }
    }
}

void PhotoReadings::pointerShowsTheKeysReading() {
    QFETCH(QString, resource);
    QFETCH(int, experiment);
    QFETCH(int, baseWidth);
    QFETCH(double, reading);
    QFETCH(double, dynamometer);
    const QImage& photo = PictureStore::instance().image(resource);
    const QHash<QString, double> scene = sceneNumbers(experiment);
    QVERIFY(scene.contains(QStringLiteral("PxPerCm")) &&
            scene.contains(QStringLiteral("RulerEdge")));
    const Camera camera = cameraFor(scene, photo, baseWidth);
    const double edge = scene.value(QStringLiteral("RulerEdge"));

    const std::optional<double> tip = pointerRow(photo, camera, edge);
    QVERIFY2(tip, "no single pointer tip at the ruler's edge");
    const std::optional<double> seen = rulerReading(photo, camera, edge, *tip);
    QVERIFY2(seen, "too few ruler marks around the pointer");
    QVERIFY2(std::abs(*seen - reading) <= 0.03,
             qPrintable(QStringLiteral("the pointer shows %1 cm, the key says %2 cm")
                            .arg(*seen, 0, 'f', 3)
                            .arg(reading)));

    if (dynamometer < 0)
        return;
    // both dynamometers carry half the load each and show the same; 0.3 mm is 0.6 g
    const double xDyn = scene.value(QStringLiteral("XDyn"));
    QVERIFY(xDyn > 0);
    for (const double x : {-xDyn, xDyn}) {
        const std::optional<double> grams = dynamometerGrams(photo, camera, x);
        QVERIFY2(grams, "the dynamometer's pointer or marks were not found");
        QVERIFY2(std::abs(*grams - dynamometer) <= 0.6,
                 qPrintable(QStringLiteral("the dynamometer at x = %1 cm shows %2 g, the key "
                                           "says %3 g")
                                .arg(x)
                                .arg(*grams, 0, 'f', 2)
                                .arg(dynamometer)));
    }
}

QTEST_MAIN(PhotoReadings)
#include "test_photo_readings.moc"
