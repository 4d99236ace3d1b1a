// The readings the built-in photos show must be the answer key's. Each photo is decoded the
// way the program decodes it; the pointer's tip and the ruler's marks are found from the
// pixels, and the tip's row is turned into centimetres from the marks around it. A scene may
// turn its camera, so that the ruler is seen in perspective: the marks' rows are fitted with
// the projective map a pinhole makes of a straight scale. What is taken from the scenes is
// only where the ruler stands and where the camera stands and looks, to know which columns
// to look down and which half centimetre a mark is; never a reading. The dynamometers of
// experiment III are read the same way against their gram scales.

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

double lightness(const QImage& photo, int x, int y) {
    return qGray(photo.pixel(x, y));
}

// A dark (or, with `match`, a coloured) stripe across a line down the photo: its rows and
// its centre, weighted by how much darker than its surroundings each row is.
struct Stripe {
    int first = 0;
    int last = 0;
    double centre = 0.0;
    int length() const { return last - first + 1; }
};

// The line x = xCm, z behind the ruler's face, as the camera draws it: a column for each row.
struct Line {
    std::vector<int> columns;
    Line(const PhotoCamera& camera, double xCm, double z) : columns(camera.size.height()) {
        for (int y = 0; y < camera.size.height(); ++y)
            columns[y] = camera.columnAt(xCm, y + 0.5, z);
    }
    int operator()(int y) const { return columns[y]; }
};

template <class Match>
std::vector<Stripe> stripes(const QImage& photo, const Line& line, int fromRow, int toRow,
                            Match match, double (*strength)(const QImage&, int, int)) {
    std::vector<Stripe> found;
    fromRow = std::max(fromRow, 0);
    toRow = std::min(toRow, photo.height() - 1);
    const auto at = [&](int y) { return match(photo, line(y), y); };
    const auto strengthAt = [&](int y) { return strength(photo, line(y), y); };
    for (int y = fromRow; y <= toRow; ++y) {
        if (!at(y))
            continue;
        Stripe s{y, y, 0.0};
        while (s.last + 1 <= toRow && at(s.last + 1))
            ++s.last;
        y = s.last;
        // the surroundings: a few rows either side, clear of the stripe's blurred edges
        double around = 0.0;
        int n = 0;
        for (int d = 2; d <= 3; ++d) {
            for (int r : {s.first - d, s.last + d}) {
                if (r >= 0 && r < photo.height()) {
                    around += strengthAt(r);
                    ++n;
                }
            }
        }
        around = n ? around / n : 0.0;
        double sum = 0.0, weighted = 0.0;
        for (int r = s.first - 1; r <= s.last + 1; ++r) {
            if (r < 0 || r >= photo.height())
                continue;
            const double w = std::max(0.0, strengthAt(r) - around);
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

// The value at `row` of a straight scale seen by a pinhole camera: a projective map
// value = (a + b t) / (1 + c t) of t = row − `row`, fitted to (row, value) points by least
// squares on value (1 + c t) = a + b t. At t = 0 it is a.
std::optional<double> projectiveAt(const std::vector<std::pair<double, double>>& points,
                                   double row) {
    // the normal equations of the unknowns (a, b, c), rows scaled to keep them well apart
    double m[3][4] = {};
    for (const auto& [r, value] : points) {
        const double t = (r - row) / 100.0;
        const double basis[3] = {1.0, t, -value * t};
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j)
                m[i][j] += basis[i] * basis[j];
            m[i][3] += basis[i] * value;
        }
    }
    for (int i = 0; i < 3; ++i) {
        int pivot = i;
        for (int k = i + 1; k < 3; ++k) {
            if (std::abs(m[k][i]) > std::abs(m[pivot][i]))
                pivot = k;
        }
        std::swap(m[i], m[pivot]);
        if (std::abs(m[i][i]) < 1e-12)
            return std::nullopt;
        for (int k = 0; k < 3; ++k) {
            if (k == i)
                continue;
            const double f = m[k][i] / m[i][i];
            for (int j = i; j < 4; ++j)
                m[k][j] -= f * m[i][j];
        }
    }
    return m[0][3] / m[0][0];
}

// The pointer's tip just left of the ruler's marked edge: a dark stripe across the
// arrowhead that narrows towards the tip and is at least twice as tall as the pointer's shaft
// behind it, both on its middle, which tells it from the clamps and bars, of even height, and
// from a weight's rim, whose own edge is a sliver there.
std::optional<double> pointerRow(const QImage& photo, const PhotoCamera& camera, double edgeCm,
                                 double pixelScale) {
    const auto across = [&](double xCm) {
        return stripes(photo, Line(camera, xCm, -0.02), 0, photo.height() - 1, isInk, darkness);
    };
    const auto tip = across(edgeCm - 0.12);
    const auto shaft = across(edgeCm - 0.6);
    // a stripe of `in` inside s, at most 1 / `times` of its height and at least `least` rows,
    // on its middle; with `alone`, the only one of `in` that meets s
    const auto centredWithin = [](const std::vector<Stripe>& in, const Stripe& s, int times,
                                  double least, bool alone) {
        int meeting = 0;
        bool centred = false;
        for (const Stripe& t : in) {
            if (t.last < s.first || t.first > s.last)
                continue;
            ++meeting;
            centred =
                centred || (t.first >= s.first && t.last <= s.last && t.length() < s.length() - 1 &&
                            t.length() * times <= s.length() && t.length() >= least &&
                            std::abs(t.centre - s.centre) <= 0.2 * s.length());
        }
        return centred && (!alone || meeting == 1);
    };
    std::optional<double> row;
    for (const Stripe& s : across(edgeCm - 0.28)) {
        if (s.length() < 4 * pixelScale || s.length() > 16 * pixelScale)
            continue;
        if (!centredWithin(tip, s, 1, 1, false) ||
            !centredWithin(shaft, s, 2, 1.5 * pixelScale, true))
            continue;
        if (row)
            return std::nullopt; // two candidates: the photo is not what the test expects
        row = s.centre;
    }
    return row;
}

// The reading at `row` from the ruler's half-centimetre and centimetre marks within 2 cm of
// it: each mark's row found down a line that only those marks reach, its value the nearest
// half centimetre to where the camera puts it, and the projective map through them.
std::optional<double> rulerReading(const QImage& photo, const PhotoCamera& camera, double edgeCm,
                                   double row) {
    const double markX = edgeCm + 0.55;
    const double span = 2.0 * camera.pxPerCm;
    std::vector<std::pair<double, double>> marks;
    for (const Stripe& s : stripes(photo, Line(camera, markX, 0.0), int(row - span),
                                   int(row + span), isMark, darkness)) {
        if (s.length() > 0.15 * camera.pxPerCm)
            continue; // not a mark: the clamp or a digit
        const double value = std::round(camera.readingAt(markX, s.centre + 0.5) * 2) / 2;
        marks.emplace_back(s.centre, value);
    }
    if (marks.size() < 5)
        return std::nullopt;
    return projectiveAt(marks, row);
}

// A dynamometer at x = xCm: its red pointer against the gram marks right of the slot, which
// are 10 g and half a centimetre apart from 0 g at the topmost, on a plate a little behind
// the ruler's face.
std::optional<double> dynamometerGrams(const QImage& photo, const PhotoCamera& camera, double xCm) {
    const double plateZ = 0.275;
    const Line marksLine(camera, xCm + 0.53, plateZ);
    const Line pointerLine(camera, xCm + 0.2, plateZ);
    const Line plateLine(camera, xCm + 0.95, plateZ);
    // the white scale plate: the longest light run down its line
    int plateTop = -1, plateBottom = -1;
    for (int y = 0; y < photo.height(); ++y) {
        if (lightness(photo, plateLine(y), y) <= 170)
            continue;
        int end = y;
        while (end + 1 < photo.height() && lightness(photo, plateLine(end + 1), end + 1) > 170)
            ++end;
        if (end - y > plateBottom - plateTop) {
            plateTop = y;
            plateBottom = end;
        }
        y = end;
    }
    if (plateTop < 0)
        return std::nullopt;
    // the 41 marks, half a centimetre apart down the plate from the first (grey where the
    // cover mirrors the window over them; above the first, the plate's edge, below the last,
    // the spring's guide)
    const double spacing = 0.5 * camera.pxPerCm;
    std::vector<Stripe> markRows;
    for (const Stripe& s :
         stripes(photo, marksLine, plateTop + 2, plateBottom - 2, isMark, darkness)) {
        const double gap = markRows.empty() ? spacing : s.centre - markRows.back().centre;
        if (std::abs(gap - spacing) < 0.3 * spacing && markRows.size() < 41)
            markRows.push_back(s);
        else if (markRows.size() < 3)
            markRows = {s}; // what came before was not the scale: the plate's edge, a screw
    }
    const auto red = stripes(photo, pointerLine, plateTop, plateBottom, isRed, redness);
    if (markRows.size() != 41 || red.size() != 1)
        return std::nullopt;
    std::vector<std::pair<double, double>> points;
    // a mark run together with the pointer or the spring counts, but its centre is not its own
    const int markHeight = int(std::ceil(0.4 * spacing));
    for (std::size_t i = 0; i < markRows.size(); ++i) {
        if (std::abs(markRows[i].centre - red[0].centre) < 2.2 * camera.pxPerCm &&
            markRows[i].length() <= markHeight)
            points.emplace_back(markRows[i].centre, 10.0 * double(i));
    }
    if (points.size() < 4)
        return std::nullopt;
    return projectiveAt(points, red[0].centre);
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
            scene.contains(QStringLiteral("RulerEdge")) &&
            scene.contains(QStringLiteral("CameraPitch")));
    const PhotoCamera camera = photoCamera(experiment, baseWidth, photo.width());
    QCOMPARE(camera.size, photo.size());
    const double edge = camera.edge;

    const std::optional<double> tip =
        pointerRow(photo, camera, edge, double(photo.width()) / baseWidth);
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
