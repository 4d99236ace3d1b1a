// icongen: draws the program icon (a coil spring hanging from a bracket, a load on its hook and
// a ruler beside it) and writes every icon file the program and its packages use:
//
//   <out>/hookelab-32.png                        the built-in window icon: 32 x 32, 16 colours
//   <out>/hicolor/<N>x<N>/apps/hookelab.png      the desktop theme sizes, full colour
//   <out>/hicolor/scalable/apps/hookelab.svg     the same shapes as a scalable picture
//   <out>/hookelab.ico                           Windows: 16, 32, 48 and 256 px (PNG entries)
//   <out>/hookelab.icns                          macOS: 16 ... 512 px (PNG entries)
//
// Everything is drawn from one set of shapes in a 32 x 32 design grid, so every size shows the
// same picture; the small sizes drop the finer details. No text, no fonts and no dithering are
// involved, so the output depends on nothing but this file: running twice gives identical files.

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QTextStream>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

// The classic 16 VGA colours, in their usual order: the only colours of the built-in icon.
constexpr std::array<QRgb, 16> kVgaPalette = {
    0xff000000, 0xff0000aa, 0xff00aa00, 0xff00aaaa, 0xffaa0000, 0xffaa00aa, 0xffaa5500, 0xffaaaaaa,
    0xff555555, 0xff5555ff, 0xff55ff55, 0xff55ffff, 0xffff5555, 0xffff55ff, 0xffffff55, 0xffffffff,
};

QColor vga(int index) {
    return QColor::fromRgb(kVgaPalette[static_cast<std::size_t>(index)]);
}

const QColor kBlack = vga(0);
const QColor kBlue = vga(1);
const QColor kRed = vga(4);
const QColor kLightGrey = vga(7);
const QColor kDarkGrey = vga(8);
const QColor kLightBlue = vga(9);
const QColor kLightRed = vga(12);
const QColor kYellow = vga(14);
const QColor kWhite = vga(15);

// The drawing surface. Shapes are given in the 32 x 32 design grid and their edges are rounded
// to whole pixels at every size, so they stay sharp; outlines are one design unit wide, but at
// least one pixel.
class Canvas {
public:
    Canvas(QImage& image, bool smooth)
        : m_painter(&image), m_scale(image.width() / 32.0),
          m_line(std::max(1, static_cast<int>(std::lround(m_scale)))) {
        m_painter.setRenderHint(QPainter::Antialiasing, smooth);
    }

    QPainter& painter() { return m_painter; }
    double scale() const { return m_scale; }
    int line() const { return m_line; }
    // Below 32 px there is no room for the finer details.
    bool small() const { return m_scale < 1; }

    int px(double v) const { return static_cast<int>(std::lround(v * m_scale)); }
    QRect cell(double x0, double y0, double x1, double y1) const {
        return {px(x0), px(y0), px(x1) - px(x0), px(y1) - px(y0)};
    }

    void fill(const QRect& r, const QColor& colour) {
        if (r.isValid())
            m_painter.fillRect(r, colour);
    }
    void fill(double x0, double y0, double x1, double y1, const QColor& colour) {
        fill(cell(x0, y0, x1, y1), colour);
    }
    // A rectangle with a black outline; returns its inside.
    QRect outlined(double x0, double y0, double x1, double y1, const QColor& inside) {
        const QRect r = cell(x0, y0, x1, y1);
        fill(r, kBlack);
        const QRect in = r.adjusted(m_line, m_line, -m_line, -m_line);
        fill(in, inside);
        return in;
    }

private:
    QPainter m_painter;
    double m_scale;
    int m_line;
};

void drawBracket(Canvas& c) {
    // A beam across the top, lit from above: a white band, light grey, a dark grey band.
    const QRect in = c.outlined(2, 0, 30, 6, kLightGrey);
    const int band = in.height() / 3;
    c.fill(QRect(in.left(), in.top(), in.width(), band), kWhite);
    c.fill(QRect(in.left(), in.bottom() + 1 - band, in.width(), band), kDarkGrey);
    // The short rod the spring hangs from.
    c.fill(12, 6, 14, 8, kBlack);
}

void drawSpring(Canvas& c) {
    constexpr double left = 8, right = 19, top = 8, bottom = 22;
    int end = c.px(bottom);
    if (c.small()) {
        // Too few pixels for ellipses: each turn is a short dark line (its far half) over a
        // full-width light one (its near half).
        const int x0 = c.px(left), x1 = c.px(right);
        int y = c.px(top);
        for (; y + 1 < end; y += 2) {
            c.fill(QRect(x0 + 1, y, x1 - x0 - 2, 1), kBlue);
            c.fill(QRect(x0, y + 1, x1 - x0, 1), kLightBlue);
        }
        end = y;
    } else {
        // Each turn is an ellipse seen from slightly above: its far half (the upper arc, dark)
        // is drawn first and its near half (the lower arc, light) over it. The wire's middle
        // runs on pixel centres, so a one-pixel wire falls on whole pixels.
        constexpr int turns = 4;
        constexpr double turnHeight = 4, width = right - left - 1;
        constexpr double pitch = (bottom - 1 - top - turnHeight) / (turns - 1);
        QPainter& p = c.painter();
        p.save();
        p.scale(c.scale(), c.scale());
        p.setBrush(Qt::NoBrush);
        const bool pixelArt = !p.testRenderHint(QPainter::Antialiasing);
        for (int half = 0; half < 2; ++half) {
            const bool nearHalf = half == 1;
            p.setPen(QPen(nearHalf ? kLightBlue : kBlue, pixelArt ? 0 : c.line() / c.scale()));
            for (int k = 0; k < turns; ++k) {
                const QRectF turn(left + 0.5, top + k * pitch + 0.5, width, turnHeight);
                p.drawArc(turn, nearHalf ? 180 * 16 : 0, 180 * 16);
            }
        }
        p.restore();
    }
    // The hook the load hangs on.
    c.fill(QRect(c.px(12), end, c.px(14) - c.px(12), c.px(24) - end), kBlack);
}

void drawLoad(Canvas& c) {
    // Two slotted masses stacked on the hook, lit from the left.
    const QRect in = c.outlined(6, 24, 20, 31, kRed);
    c.fill(QRect(in.left(), in.top(), c.px(9) - in.left(), in.height()), kLightRed);
    c.fill(QRect(in.left(), c.px(27), in.width(), c.px(28) - c.px(27)), kBlack);
}

void drawRuler(Canvas& c) {
    const QRect in = c.outlined(22, 6, 28, 31, kYellow);
    // Marks from the left edge into the ruler, every second one long, never across it; the small
    // sizes space them wider so that yellow stays between them.
    const double step = c.scale() <= 0.5 ? 6 : c.small() ? 4 : 2;
    const int thickness = std::max(1, static_cast<int>(std::lround(c.scale() * 0.75)));
    const int longMark = std::max(1, in.width() - std::max(1, in.width() / 4));
    const int shortMark = std::max(1, in.width() / 2);
    int n = 0;
    for (double y = 8; y <= 28; y += step, ++n)
        c.fill(QRect(in.left(), c.px(y), n % 2 == 0 ? longMark : shortMark, thickness), kBlack);
}

// The icon at size x size pixels. Up to 32 px it is drawn without antialiasing, so that every
// pixel has one of the shapes' colours; larger sizes smooth the spring's curves.
QImage drawIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        Canvas c(image, size > 32);
        drawBracket(c);
        drawSpring(c);
        drawLoad(c);
        drawRuler(c);
    }
    return image.convertToFormat(QImage::Format_ARGB32);
}

// The same shapes as drawIcon's large sizes, in the 32 x 32 design grid as SVG user units: the
// outlines one unit wide, the ruler's marks three quarters of one.
QByteArray svgIcon() {
    QByteArray bytes;
    QTextStream out(&bytes);
    const auto colour = [](const QColor& c) { return c.name(QColor::HexRgb); };
    const auto rect = [&](double x0, double y0, double x1, double y1, const QColor& c) {
        out << QStringLiteral(
                   "  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"%5\"/>\n")
                   .arg(x0)
                   .arg(y0)
                   .arg(x1 - x0)
                   .arg(y1 - y0)
                   .arg(colour(c));
    };
    // A rectangle with a black outline, as Canvas::outlined.
    const auto outlined = [&](double x0, double y0, double x1, double y1, const QColor& inside) {
        rect(x0, y0, x1, y1, kBlack);
        rect(x0 + 1, y0 + 1, x1 - 1, y1 - 1, inside);
    };
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" "
           "viewBox=\"0 0 32 32\">\n"
        << "  <title>Hookelab</title>\n";
    // The bracket: a beam lit from above, and the rod.
    outlined(2, 0, 30, 6, kLightGrey);
    const double band = 4.0 / 3.0;
    rect(3, 1, 29, 1 + band, kWhite);
    rect(3, 5 - band, 29, 5, kDarkGrey);
    rect(12, 6, 14, 8, kBlack);
    // The spring: four turns, each its far (upper) half dark and its near (lower) half light.
    for (const QColor& c : {kBlue, kLightBlue}) {
        out << QStringLiteral("  <path fill=\"none\" stroke=\"%1\" stroke-width=\"1\" d=\"")
                   .arg(colour(c));
        for (int k = 0; k < 4; ++k) {
            const double y = 10.5 + 3 * k;
            const bool nearHalf = c == kLightBlue;
            out << QStringLiteral("M%1 %2A5 2 0 0 0 %3 %2")
                       .arg(nearHalf ? 8.5 : 18.5)
                       .arg(y)
                       .arg(nearHalf ? 18.5 : 8.5);
        }
        out << "\"/>\n";
    }
    rect(12, 22, 14, 24, kBlack); // the hook
    // The load: two slotted masses lit from the left.
    outlined(6, 24, 20, 31, kRed);
    rect(7, 25, 9, 30, kLightRed);
    rect(7, 27, 19, 28, kBlack);
    // The ruler with its marks, every second one long.
    outlined(22, 6, 28, 31, kYellow);
    for (int n = 0, y = 8; y <= 28; y += 2, ++n)
        rect(23, y, n % 2 == 0 ? 26 : 25, y + 0.75, kBlack);
    out << "</svg>\n";
    out.flush();
    return bytes;
}

int squaredDistance(QRgb a, QRgb b) {
    const int dr = qRed(a) - qRed(b), dg = qGreen(a) - qGreen(b), db = qBlue(a) - qBlue(b);
    return dr * dr + dg * dg + db * db;
}

// Maps every pixel to the nearest VGA colour (or to full transparency below half alpha), without
// dithering. The colour table holds transparency first, then the colours used in VGA order.
QImage quantiseToVga(const QImage& source) {
    std::vector<int> nearest(static_cast<std::size_t>(source.width() * source.height()), -1);
    std::array<bool, 16> used{};
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            const QRgb c = source.pixel(x, y);
            if (qAlpha(c) < 128)
                continue;
            int best = 0;
            for (int i = 1; i < 16; ++i)
                if (squaredDistance(c, kVgaPalette[i]) < squaredDistance(c, kVgaPalette[best]))
                    best = i;
            nearest[static_cast<std::size_t>(y * source.width() + x)] = best;
            used[static_cast<std::size_t>(best)] = true;
        }
    }
    QList<QRgb> table{qRgba(0, 0, 0, 0)};
    std::array<int, 16> slot{};
    for (int i = 0; i < 16; ++i) {
        if (used[static_cast<std::size_t>(i)]) {
            slot[static_cast<std::size_t>(i)] = static_cast<int>(table.size());
            table.append(kVgaPalette[static_cast<std::size_t>(i)]);
        }
    }
    QImage out(source.size(), QImage::Format_Indexed8);
    out.setColorTable(table);
    for (int y = 0; y < out.height(); ++y) {
        uchar* line = out.scanLine(y);
        for (int x = 0; x < out.width(); ++x) {
            const int v = nearest[static_cast<std::size_t>(y * out.width() + x)];
            line[x] = static_cast<uchar>(v < 0 ? 0 : slot[static_cast<std::size_t>(v)]);
        }
    }
    return out;
}

QByteArray pngBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return {};
    return bytes;
}

void putLe16(QByteArray& out, int v) {
    out.append(static_cast<char>(v & 0xff));
    out.append(static_cast<char>((v >> 8) & 0xff));
}

void putLe32(QByteArray& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.append(static_cast<char>((v >> (8 * i)) & 0xff));
}

void putBe32(QByteArray& out, std::uint32_t v) {
    for (int i = 3; i >= 0; --i)
        out.append(static_cast<char>((v >> (8 * i)) & 0xff));
}

struct Entry {
    int size;
    QByteArray png;
};

// ICO: a 6-byte header, one 16-byte directory record per image, then the images. Each image is
// a whole PNG file (read by Windows Vista and later); sizes of 256 are written as 0.
QByteArray icoFile(const std::vector<Entry>& entries) {
    QByteArray out;
    putLe16(out, 0); // reserved
    putLe16(out, 1); // type: icon
    putLe16(out, static_cast<int>(entries.size()));
    std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(entries.size());
    for (const Entry& e : entries) {
        out.append(static_cast<char>(e.size >= 256 ? 0 : e.size)); // width
        out.append(static_cast<char>(e.size >= 256 ? 0 : e.size)); // height
        out.append('\0');                                          // colours: not paletted
        out.append('\0');                                          // reserved
        putLe16(out, 1);                                           // planes
        putLe16(out, 32);                                          // bits per pixel
        putLe32(out, static_cast<std::uint32_t>(e.png.size()));
        putLe32(out, offset);
        offset += static_cast<std::uint32_t>(e.png.size());
    }
    for (const Entry& e : entries)
        out.append(e.png);
    return out;
}

// ICNS: "icns" and the file length, then per image a four-letter type, its record length and
// the PNG file.
QByteArray icnsFile(const std::vector<Entry>& entries) {
    QByteArray body;
    for (const Entry& e : entries) {
        const char* type = e.size == 16    ? "icp4"
                           : e.size == 32  ? "icp5"
                           : e.size == 64  ? "icp6"
                           : e.size == 128 ? "ic07"
                           : e.size == 256 ? "ic08"
                                           : "ic09";
        body.append(type, 4);
        putBe32(body, static_cast<std::uint32_t>(8 + e.png.size()));
        body.append(e.png);
    }
    QByteArray out("icns");
    putBe32(out, static_cast<std::uint32_t>(8 + body.size()));
    out.append(body);
    return out;
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (bytes.isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "icongen: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: icongen <output directory, normally assets/icon>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    bool ok = out.mkpath(QStringLiteral("."));

    const QImage builtIn = quantiseToVga(drawIcon(32));
    ok &= writeFile(out.filePath(QStringLiteral("hookelab-32.png")), pngBytes(builtIn));

    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString dir = QStringLiteral("hicolor/%1x%1/apps").arg(size);
        ok &= out.mkpath(dir);
        ok &= writeFile(out.filePath(dir + QStringLiteral("/hookelab.png")),
                        pngBytes(drawIcon(size)));
    }

    ok &= out.mkpath(QStringLiteral("hicolor/scalable/apps"));
    ok &= writeFile(out.filePath(QStringLiteral("hicolor/scalable/apps/hookelab.svg")), svgIcon());

    // Windows shows the 32 px entry in title bars and the task bar: the same 16-colour picture
    // as the built-in icon, stored as 32-bit pixels like the others.
    const std::vector<Entry> ico = {
        {16, pngBytes(drawIcon(16))},
        {32, pngBytes(builtIn.convertToFormat(QImage::Format_ARGB32))},
        {48, pngBytes(drawIcon(48))},
        {256, pngBytes(drawIcon(256))},
    };
    ok &= writeFile(out.filePath(QStringLiteral("hookelab.ico")), icoFile(ico));

    std::vector<Entry> icns;
    for (int size : {16, 32, 64, 128, 256, 512})
        icns.push_back({size, pngBytes(drawIcon(size))});
    ok &= writeFile(out.filePath(QStringLiteral("hookelab.icns")), icnsFile(icns));

    return ok ? 0 : 1;
}
