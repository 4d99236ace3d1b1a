#pragma once
// Turns a page's marked-up text into positioned lines and draws them (the markup is described
// in main.cpp).

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <vector>

namespace pagegen {

// Font sizes are character heights in pixels.
struct TextStyle {
    QString bodyFamily;
    QString headingFamily;
    QString formulaFamily;
    bool bodyBold = false;
    int bodySize = 26;
    int headingSize = 34;
    int subheadingSize = 30;
    int formulaSize = 36;
    double lineFactor = 1.0;    // line pitch as a multiple of the font's line spacing
    double gapFactor = 0.45;    // height of a blank source line, in body line pitches
    double formulaFactor = 1.4; // line pitch of a formula, as a multiple of its line spacing
    double itemGapFactor = 0.0; // extra space before a list item that follows other text
    int minHeadingSize = 24;    // a centred heading shrinks down to this to stay on one line
    QColor bodyColour;
    QColor headingColour;
};

// Rectangles are in page coordinates, the coordinates of the page area the picture lies on.
struct PageFrame {
    QPoint pictureOrigin;          // where the picture's top-left pixel lies on the page
    QRect visible;                 // the part of the page where the picture can be seen
    std::vector<QRect> regions;    // text areas; each heading after the first starts the next
    std::vector<QRect> keepOut;    // controls lying over the picture
    bool centreVertically = false; // each block centred in its region instead of top-aligned
};

struct PlacedText {
    QFont font;
    QColor colour;
    QString text;
    QPointF baseline; // page coordinates
    QRectF ink;       // page coordinates, tight bounds of the drawn glyphs
};

struct Layout {
    std::vector<PlacedText> items;
    QStringList problems; // text that leaves its region, the visible page, or meets a control
};

Layout layOut(const QStringList& source, const TextStyle& style, const PageFrame& frame);

// Draws the laid-out text onto the picture (whose pixel (0, 0) is frame.pictureOrigin on the page),
// with density x density picture pixels for each page pixel.
void paint(QImage& picture, const Layout& layout, const PageFrame& frame, int density = 1);

} // namespace pagegen
