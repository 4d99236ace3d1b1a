#pragma once
// Builds the main window from its layout tables: the page container with its nine pages, every
// control on them with its name, place, font, caption and state, and the one tab chain. The
// window finds its controls afterwards by name and binds its handlers to them.

#include "Unit1Layout.h"

#include <QFont>
#include <QString>

class QLabel;
class QWidget;

namespace hookelab {

class PageContainer;

// The font a layout row names: one of the lab's families at a pixel size, or the window's
// default font.
QFont fontFor(const layout::FamilyAndSize& font);

// Labels show a carriage return and line feed as one line break; the label fits its text.
void setLabelText(QLabel* label, const char* utf8);

// A page picture's text, for screen readers: the picture's own text source, built in beside it.
QString pictureDescription(const QString& picturePath);

// One control of a layout row, on its page. A label gets its text but is not yet fitted to it
// (fitLabelsToTheirTexts).
QWidget* createControl(const layout::Control& row, QWidget* page);

// Fits every label of the layout on `window` to its text, once the window's creation has set
// the texts: a label fitted to the text the layout gives it would lay out that text for nothing
// where the creation handler replaces it. A label already fitted keeps its measured size.
void fitLabelsToTheirTexts(QWidget* window);

// The page container on `window` with its pages, and every control of the layout on them.
PageContainer* buildControls(QWidget* window);

// One chain: the container first, then each page's controls in the page's own order.
void applyTabOrders(QWidget* window, PageContainer* container);

} // namespace hookelab
