/*
 * Sets lightly marked-up text into page regions and draws the result. layOut parses the source
 * lines into elements, splits them into one block per region and has a Placer wrap each block into
 * positioned lines. It then checks the ink of each line against the region, the visible page and
 * the controls, and records what it finds as problems while still returning the items. paint draws
 * the stored fonts, colours and baselines without measuring again, so both steps share page
 * coordinates.
 */
#include "PageLayout.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace pagegen {

namespace {

enum class Kind { Gap, Heading, Subheading, Centred, Formula, Indented, Item, Paragraph };

struct Element {
    Kind kind = Kind::Paragraph;
    QString marker; // the number or dash of a list item
    QString text;
};

constexpr QChar kNoBreakSpace(0x00A0);
constexpr int kKeepOutMargin = 20;

// Each source line becomes exactly one element; neighbouring lines are not joined. A prefix counts
// only with its space, so "#Title" stays a paragraph.
std::vector<Element> parse(const QStringList& lines) {
    // "12. Text" gives the marker "12." and the text "Text", while "3.5 mm" stays a paragraph
    // because no space follows the dot.
    static const QRegularExpression item(QStringLiteral(R"(^(\d+\.|–)\s+(.*)$)"));
    static const std::pair<QString, Kind> markers[] = {
        {QStringLiteral("## "), Kind::Subheading}, {QStringLiteral("# "), Kind::Heading},
        {QStringLiteral("= "), Kind::Centred},     {QStringLiteral("! "), Kind::Formula},
        {QStringLiteral("> "), Kind::Indented},
    };
    std::vector<Element> elements;
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty()) {
            elements.push_back({Kind::Gap, {}, {}});
            continue;
        }
        Element e;
        e.text = line;
        for (const auto& [prefix, kind] : markers) {
            if (line.startsWith(prefix)) {
                e.kind = kind;
                e.text = line.mid(prefix.size()).trimmed();
                break;
            }
        }
        // Only lines without a prefix are tested, so "> 1. text" stays indented and keeps its
        // number in the text.
        if (e.kind == Kind::Paragraph) {
            const QRegularExpressionMatch m = item.match(line);
            if (m.hasMatch()) {
                e.kind = Kind::Item;
                e.marker = m.captured(1);
                e.text = m.captured(2);
            }
        }
        elements.push_back(e);
    }
    return elements;
}

// Unbreakable units for wrapping: a dash stays on the line of the word before it, and a word of
// one or two letters (a preposition or conjunction) stays with the word after it.
QStringList units(const QString& text) {
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList out;
    bool glueNext = false;
    for (const QString& w : words) {
        const bool dash = w == QStringLiteral("—") || w == QStringLiteral("–");
        // "a walk — to the sea" becomes three units: "a walk —", "to the" and "sea". A dash that
        // opens the text has no word to join and stands alone.
        if ((dash || glueNext) && !out.isEmpty())
            out.last() += kNoBreakSpace + w;
        else
            out.push_back(w);
        // Short words chain, so "in a box" is one unit. Digits and punctuation don't count as
        // letters: "a," is not glued to what follows.
        glueNext =
            w.size() <= 2 && std::all_of(w.begin(), w.end(), [](QChar c) { return c.isLetter(); });
    }
    return out;
}

// The size is in pixels, so it does not depend on the image's resolution setting. Without hinting,
// the widths measured here also hold when paint scales the text.
QFont makeFont(const QString& family, int size, bool bold) {
    QFont font(family);
    font.setPixelSize(size);
    font.setBold(bold);
    font.setKerning(true);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(
        QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias));
    return font;
}

// Works as a cursor moving down a region: m_y is the top of the next line box, m_bottom the bottom
// of the last one placed. place resets this state, so one Placer serves many blocks. It keeps
// references to the style and frame, which must outlive it.
class Placer {
public:
    Placer(const TextStyle& style, const PageFrame& frame) : m_style(style), m_frame(frame) {}

    // Places one block of elements in a region from the given top; returns the bottom of the
    // last line box.
    double place(const std::vector<Element>& block, const QRect& region, double top,
                 std::vector<PlacedText>& out) {
        m_region = region;
        m_y = top;
        m_bottom = top;
        m_out = &out;
        const QFont body = bodyFont();
        const double bodyPitch = QFontMetricsF(body).lineSpacing() * m_style.lineFactor;
        // Room for a one-digit marker plus a space: a 20 px body font adds 12 px to the width of
        // "9.". A wider marker such as "10." eats into that space, as the text does not move.
        const double indent = std::round(
            QFontMetricsF(body).horizontalAdvance(QStringLiteral("9.")) + 0.6 * body.pixelSize());
        // Starting as Gap keeps an item that opens the block at the very top, without the extra
        // item spacing.
        Kind previous = Kind::Gap;
        for (const Element& e : block) {
            if (e.kind == Kind::Item && previous != Kind::Gap && previous != Kind::Heading &&
                previous != Kind::Subheading)
                m_y += std::round(bodyPitch * m_style.itemGapFactor);
            previous = e.kind;
            switch (e.kind) {
            case Kind::Gap:
                // Moves m_y but not m_bottom, so blank lines at the end of a block don't count
                // towards its height when it is centred.
                m_y += bodyPitch * m_style.gapFactor;
                break;
            case Kind::Heading:
                wrapped(e.text, fittingHeading(e.text), m_style.headingColour, 0, true);
                break;
            case Kind::Subheading:
                wrapped(e.text, headingFont(m_style.subheadingSize), m_style.headingColour, 0,
                        false);
                break;
            case Kind::Centred:
                wrapped(e.text, body, m_style.bodyColour, 0, true);
                break;
            case Kind::Formula:
                wrapped(e.text,
                        makeFont(m_style.formulaFamily, m_style.formulaSize, m_style.bodyBold),
                        m_style.bodyColour, 0, true, m_style.formulaFactor);
                break;
            case Kind::Indented:
                wrapped(e.text, body, m_style.bodyColour, indent, false);
                break;
            case Kind::Item: {
                // The marker goes first because wrapped moves m_y on. Using the same font and
                // factor puts it on the baseline of the item's first line.
                const double baseline = m_y + lineOffset(body, m_style.lineFactor);
                add(e.marker, body, m_style.bodyColour, m_region.left(), baseline);
                wrapped(e.text, body, m_style.bodyColour, indent, false);
                break;
            }
            case Kind::Paragraph:
                wrapped(e.text, body, m_style.bodyColour, 0, false);
                break;
            }
        }
        return m_bottom;
    }

private:
    QFont bodyFont() const {
        return makeFont(m_style.bodyFamily, m_style.bodySize, m_style.bodyBold);
    }
    QFont headingFont(int size) const { return makeFont(m_style.headingFamily, size, true); }

    // Shrinks a heading one pixel at a time until it fits the region's width on one line. With
    // sizes 40 and 30 it measures 40 down to 31, then returns 30 unmeasured, and wrapped may break
    // that heading into several lines.
    QFont fittingHeading(const QString& text) const {
        for (int size = m_style.headingSize; size > m_style.minHeadingSize; --size) {
            const QFont font = headingFont(size);
            if (QFontMetricsF(font).horizontalAdvance(text) <= m_region.width())
                return font;
        }
        return headingFont(m_style.minHeadingSize);
    }

    static double pitch(const QFont& font, double factor) {
        return std::round(QFontMetricsF(font).lineSpacing() * factor);
    }
    // From the top of a line box to its baseline, with any extra pitch split above and below.
    static double lineOffset(const QFont& font, double factor) {
        // With ascent 20, height 25 and pitch 31, the 6 px of extra pitch puts 3 above the text,
        // so the baseline is 23 below the top.
        const QFontMetricsF fm(font);
        return std::round(fm.ascent() + (pitch(font, factor) - fm.height()) / 2);
    }

    // The right edge available to a line box: the region's, or short of a control beside it.
    double rightLimit(double top, double bottom, double left) const {
        // QRect::right() is one less than x + width, so the edge is computed by hand.
        double right = m_region.x() + m_region.width();
        for (const QRect& k : m_frame.keepOut) {
            const QRect zone =
                k.adjusted(-kKeepOutMargin, -kKeepOutMargin, kKeepOutMargin, kKeepOutMargin);
            // A control at x 900, y 100, 40 high, has a zone from x 880 and y 80 to 160. A line
            // box from 150 to 180 must end at 880; one starting at 160 keeps the full width. A
            // zone that starts at or before the text's left edge does not shorten the line.
            const bool overlaps = top < zone.y() + zone.height() && bottom > zone.y();
            if (overlaps && zone.x() > left && zone.x() < right)
                right = zone.x();
        }
        return right;
    }

    void wrapped(const QString& text, const QFont& font, const QColor& colour, double indent,
                 bool centred, double factor = 0) {
        // 0 stands for the style's own line factor.
        if (factor == 0)
            factor = m_style.lineFactor;
        const QFontMetricsF fm(font);
        const double left = m_region.left() + indent;
        QStringList rest = units(text);
        while (!rest.isEmpty()) {
            const double linePitch = pitch(font, factor);
            // Asked anew for each line, so text narrows beside a control and widens again below
            // it.
            const double right = rightLimit(m_y, m_y + linePitch, left);
            // The first unit is taken unmeasured, so the loop always moves on; a unit wider than
            // the line overruns it rather than being cut.
            QString line = rest.takeFirst();
            while (!rest.isEmpty()) {
                const QString longer = line + QLatin1Char(' ') + rest.first();
                if (fm.horizontalAdvance(longer) > right - left)
                    break;
                line = longer;
                rest.removeFirst();
            }
            double x = left;
            if (centred) {
                // The middle of the whole region, even when a control shortens the line, so
                // centred lines share one axis.
                const double centre = m_region.x() + m_region.width() / 2.0;
                x = std::round(centre - fm.horizontalAdvance(line) / 2);
            }
            add(line, font, colour, x, m_y + lineOffset(font, factor));
            m_y += linePitch;
            m_bottom = m_y;
        }
    }

    void add(const QString& text, const QFont& font, const QColor& colour, double x,
             double baseline) {
        const QPointF at(x, baseline);
        // The tight rectangle is relative to the baseline origin, hence the shift. It bounds the
        // drawn glyphs rather than the line box, so spacing alone never counts as a problem.
        const QRectF ink = QFontMetricsF(font).tightBoundingRect(text).translated(at);
        m_out->push_back({font, colour, text, at, ink});
    }

    const TextStyle& m_style;
    const PageFrame& m_frame;
    QRect m_region;
    double m_y = 0;
    double m_bottom = 0;
    std::vector<PlacedText>* m_out = nullptr;
};

// A heading that is not the first element begins the next block, while regions are left.
std::vector<std::vector<Element>> splitBlocks(const std::vector<Element>& elements,
                                              std::size_t regionCount) {
    // Starts with one block, so even empty source needs a region. With two regions and headings A,
    // B and C, the second block holds both B and C. A blank line before the first heading already
    // fills the first block, so that heading opens the second.
    std::vector<std::vector<Element>> blocks(1);
    for (const Element& e : elements) {
        const bool heading = e.kind == Kind::Heading || e.kind == Kind::Subheading;
        if (heading && !blocks.back().empty() && blocks.size() < regionCount)
            blocks.emplace_back();
        blocks.back().push_back(e);
    }
    return blocks;
}

// Touching the border counts as inside.
bool inside(const QRectF& inner, const QRect& outer) {
    return inner.left() >= outer.x() && inner.top() >= outer.y() &&
           inner.right() <= outer.x() + outer.width() &&
           inner.bottom() <= outer.y() + outer.height();
}

QString describe(const PlacedText& t) {
    return QStringLiteral("\"%1\" at (%2, %3)-(%4, %5)")
        .arg(t.text)
        .arg(t.ink.left())
        .arg(t.ink.top())
        .arg(t.ink.right())
        .arg(t.ink.bottom());
}

} // namespace

Layout layOut(const QStringList& source, const TextStyle& style, const PageFrame& frame) {
    Layout layout;
    const auto blocks = splitBlocks(parse(source), frame.regions.size());
    Placer placer(style, frame);
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const QRect& region = frame.regions.at(i);
        std::vector<PlacedText> items;
        double top = region.y();
        const double bottom = placer.place(blocks[i], region, top, items);
        // The first pass only measures the height. The second wraps afresh, because the lines now
        // stand elsewhere relative to the controls; without the clear, the text would appear
        // twice.
        if (frame.centreVertically) {
            items.clear();
            // A region at y 100, 600 high, with a block ending at 400 gives 100 + (600 - 300) / 2
            // = 250. A block taller than its region starts above it.
            top = std::round(region.y() + (region.height() - (bottom - region.y())) / 2);
            placer.place(blocks[i], region, top, items);
        }
        for (const PlacedText& t : items) {
            if (!inside(t.ink, region))
                layout.problems << QStringLiteral("outside its text area: ") + describe(t);
            if (!inside(t.ink, frame.visible))
                layout.problems << QStringLiteral("outside the visible page: ") + describe(t);
            for (const QRect& k : frame.keepOut) {
                // Tests the bare control, without the margin used in wrapping, so ink within the
                // margin is accepted.
                if (t.ink.intersects(QRectF(k)))
                    layout.problems << QStringLiteral("under a control: ") + describe(t);
            }
        }
        layout.items.insert(layout.items.end(), items.begin(), items.end());
    }
    return layout;
}

void paint(QImage& picture, const Layout& layout, const PageFrame& frame, int density) {
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Unhinted glyphs scale exactly, so a denser picture shows the same lines at the same places.
    painter.scale(density, density);
    // Coming after the scale, this shift is in page pixels: with density 2 and origin (100, 50),
    // page point (300, 200) lands on image pixel (400, 300).
    painter.translate(-frame.pictureOrigin);
    for (const PlacedText& t : layout.items) {
        painter.setFont(t.font);
        painter.setPen(t.colour);
        painter.drawText(t.baseline, t.text);
    }
}

} // namespace pagegen
