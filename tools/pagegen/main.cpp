// pagegen: draws the ten full-page pictures of the main window and writes them as JPEG files.
//
// Usage: pagegen <repo-root> [<output directory>]
//   Reads the fonts in assets/fonts/ and the text sources assets/pages/<Name>.txt, and writes
//   assets/pages/Image1.jpg ... Image9.jpg and img1.jpg (or the same files into the output
//   directory, where the test of fresh assets compares them with the committed ones). Image4.jpg is
//   Image1.jpg transcoded losslessly to a progressive JPEG. Each picture is also written at twice
//   its width and height as <Name>@2x.jpg (the same layout, for high-density screens). The output
//   is the same, byte for byte, on every run. Runs without a display (the offscreen platform is
//   chosen unless QT_QPA_PLATFORM says otherwise).
//
// Markup of the text sources (UTF-8; each source line is one paragraph, wrapped to the page):
//   # text     heading: bold, larger, centred
//   ## text    subheading: bold, left-aligned
//   = text     centred line in the body font
//   ! text     formula: centred, in a larger font
//   > text     line indented to the text of the list items (formulas, answer lines to fill in)
//   1. text    numbered item with a hanging indent; "– text" is a dash item
//   blank      a vertical gap of about half a line
//   other      a plain left-aligned paragraph
// A marker is the line's first token followed by one space. The same files serve as the
// pictures' accessible descriptions: dropping a leading "# ", "## ", "= ", "! " or "> " from each
// line (and trailing spaces) leaves the plain text; item numbers and dashes stay as written.
//
// Every text area is given in page coordinates (the page area the picture lies on). Text that
// would leave its area or the visible page, or lie under a control, is reported, and the tool
// then exits with status 1 (the pictures are still written, to be looked at).

#include "Background.h"
#include "JpegFiles.h"
#include "PageLayout.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>

#include <cstdio>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

using pagegen::PageFrame;
using pagegen::TextStyle;

// The visible page area and the controls that lie over the pictures.
const QRect kPage(0, 0, 1272, 758);
const QRect kNextButton(1095, 688, 169, 65);
const QRect kLoadButtons(15, 534, 305, 33);
const QRect kCheckButtons(1080, 472, 177, 105);
const QRect kTableAndHeaders(-10, 600, 1282, 158);
// img1 lies over the instrument list of Image2.
const QRect kListPicture(48, 240, 1177, 360);

// Family names of the bundled fonts; the bold faces are picked through QFont::setBold.
struct Fonts {
    QString sans;
    QString serif;
};

struct Picture {
    QString name;
    QSize size;
    QPoint origin;           // the picture control's position on its page
    QPoint backgroundOffset; // where the picture's pixel (0, 0) lies in the shared background
    const TextStyle* style;  // null: plain background
    PageFrame frame;
};

QString registerFont(const QString& path) {
    const int id = QFontDatabase::addApplicationFont(path);
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (id < 0 || families.isEmpty())
        throw std::runtime_error("cannot load font " + path.toStdString());
    return families.first();
}

Fonts loadFonts(const QDir& root) {
    const QString dir = root.filePath(QStringLiteral("assets/fonts/"));
    Fonts f;
    f.sans = registerFont(dir + QStringLiteral("LiberationSans-Regular.ttf"));
    registerFont(dir + QStringLiteral("LiberationSans-Bold.ttf"));
    f.serif = registerFont(dir + QStringLiteral("LiberationSerif-Regular.ttf"));
    registerFont(dir + QStringLiteral("LiberationSerif-Bold.ttf"));
    return f;
}

QRect visibleOn(const QPoint& origin, const QSize& size, int controlHeight = -1) {
    const QSize control(size.width(), controlHeight < 0 ? size.height() : controlHeight);
    return kPage.intersected(QRect(origin, control));
}

std::vector<Picture> pictures(const TextStyle& aim, const TextStyle& theory,
                              const TextStyle& denseTheory, const TextStyle& practice,
                              const TextStyle& closing) {
    const QSize full(1280, 800);
    const std::vector<QRect> experimentControls{kLoadButtons, kCheckButtons, kTableAndHeaders,
                                                kNextButton};
    const QRect listRegion(200, 256, 980, 328);
    const QRect experimentText(44, 14, 1188, 512);

    std::vector<Picture> list;
    auto add = [&](const char* name, QSize size, QPoint origin, const TextStyle* style,
                   std::vector<QRect> regions, std::vector<QRect> keepOut, bool centred = false,
                   QRect visible = {}) {
        Picture p{QString::fromLatin1(name), size, origin, {}, style, {}};
        p.frame.pictureOrigin = origin;
        p.frame.visible = visible.isNull() ? visibleOn(origin, size) : visible;
        p.frame.regions = std::move(regions);
        p.frame.keepOut = std::move(keepOut);
        p.frame.centreVertically = centred;
        list.push_back(p);
    };
    add("Image1", full, {-8, 0}, nullptr, {}, {});
    add("Image2", full, {-8, 0}, &aim, {QRect(40, 20, 1192, 212), listRegion}, {kNextButton}, true);
    add("img1", QSize(1179, 360), kListPicture.topLeft(), &aim, {listRegion}, {}, true,
        kPage.intersected(kListPicture));
    // img1 continues Image2's background: its pixel (0, 0) is Image2's pixel (56, 240).
    list.back().backgroundOffset = kListPicture.topLeft() - list.at(1).origin;
    add("Image3", full, {-8, 0}, &theory, {QRect(60, 28, 1152, 716)}, {kNextButton});
    add("Image6", full, {0, -26}, &denseTheory, {QRect(44, 16, 1184, 734)}, {kNextButton});
    add("Image5", full, {-16, -12}, &practice, {experimentText}, experimentControls);
    add("Image7", full, {-8, -16}, &practice, {experimentText}, experimentControls);
    add("Image8", full, {0, -10}, &practice, {experimentText}, experimentControls);
    add("Image9", full, {-8, -42}, &closing, {QRect(60, 24, 1152, 720)}, {kNextButton});
    return list;
}

QStringList readSource(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    QString text = QString::fromUtf8(file.readAll());
    text.remove(QLatin1Char('\r'));
    QStringList lines = text.split(QLatin1Char('\n'));
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    return lines;
}

void writeFile(const QString& path, const QByteArray& data) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(data) != data.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

int run(const QDir& root, const QString& outDir) {
    const Fonts fonts = loadFonts(root);
    const QColor ink(0x1a, 0x26, 0x36);
    const QColor navy(0x12, 0x33, 0x66);

    TextStyle aim;
    aim.bodyFamily = fonts.serif;
    aim.headingFamily = fonts.serif;
    aim.formulaFamily = fonts.serif;
    aim.bodyBold = true;
    aim.bodySize = 36;
    aim.subheadingSize = 38;
    aim.lineFactor = 1.12;
    aim.bodyColour = navy;
    aim.headingColour = navy;

    TextStyle theory;
    theory.bodyFamily = fonts.sans;
    theory.headingFamily = fonts.serif;
    theory.formulaFamily = fonts.serif;
    theory.bodySize = 27;
    theory.headingSize = 40;
    theory.formulaSize = 38;
    theory.lineFactor = 1.12;
    theory.gapFactor = 0.6;
    theory.bodyColour = ink;
    theory.headingColour = navy;

    TextStyle denseTheory = theory;
    denseTheory.bodySize = 25;
    denseTheory.formulaSize = 40;
    denseTheory.lineFactor = 1.05;
    denseTheory.gapFactor = 0.5;

    TextStyle practice = theory;
    practice.bodySize = 25;
    practice.headingSize = 28;
    practice.lineFactor = 1.1;
    practice.itemGapFactor = 0.3;

    TextStyle closing = theory;
    closing.bodySize = 28;
    closing.headingSize = 38;
    closing.lineFactor = 1.15;
    closing.gapFactor = 0.7;

    const QString pagesDir = root.filePath(QStringLiteral("assets/pages/"));
    std::vector<std::pair<Picture, pagegen::Layout>> laidOut;
    bool ok = true;
    for (const Picture& p : pictures(aim, theory, denseTheory, practice, closing)) {
        pagegen::Layout layout;
        if (p.style) {
            layout = pagegen::layOut(readSource(pagesDir + p.name + QStringLiteral(".txt")),
                                     *p.style, p.frame);
            for (const QString& problem : layout.problems) {
                std::fprintf(stderr, "pagegen: %s: %s\n", qPrintable(p.name), qPrintable(problem));
                ok = false;
            }
        }
        laidOut.emplace_back(p, std::move(layout));
    }

    // The same layout at each density: 1 for the pictures, 2 for their double-size forms.
    for (const int density : {1, 2}) {
        const QString suffix = density == 1 ? QString() : QStringLiteral("@%1x").arg(density);
        const QImage background = pagegen::renderBackground(density);
        QByteArray plainBackground;
        for (const auto& [p, layout] : laidOut) {
            QImage picture = background.copy(QRect(p.backgroundOffset * density, p.size * density));
            if (p.style)
                pagegen::paint(picture, layout, p.frame, density);
            const QByteArray jpeg = pagegen::encodeBaseline(picture);
            if (!p.style)
                plainBackground = jpeg;
            writeFile(outDir + p.name + suffix + QStringLiteral(".jpg"), jpeg);
        }
        // The test page shows the plain background too, stored as a progressive JPEG.
        writeFile(outDir + QStringLiteral("Image4") + suffix + QStringLiteral(".jpg"),
                  pagegen::transcodeProgressive(plainBackground));
    }
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: pagegen <repo-root> [<output directory>]\n");
        return 2;
    }
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QGuiApplication app(qtArgc, qtArgv);
    try {
        const QDir root(QString::fromLocal8Bit(argv[1]));
        const QString outDir = argc == 3 ? QString::fromLocal8Bit(argv[2]) + QLatin1Char('/')
                                         : root.filePath(QStringLiteral("assets/pages/"));
        return run(root, outDir);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pagegen: %s\n", e.what());
        return 1;
    }
}
