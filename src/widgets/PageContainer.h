#pragma once
// The lab's page container: a tabbed page control whose tab row lies above the window's client
// area, so only the page itself and a thin frame strip are seen. It holds the pages, knows the
// active page index and moves the keyboard focus on a page change the way the lab expects.

#include <QRect>
#include <QWidget>

class QStackedWidget;

namespace hookelab {

class PageContainer : public QWidget {
    Q_OBJECT
public:
    // pageArea: where the pages lie, in the container's own coordinates.
    PageContainer(QWidget* parent, const QRect& pageArea);

    // Adds a page; pages are indexed from 0 in the order added.
    QWidget* addPage(const QString& objectName);
    QWidget* page(int index) const;
    int pageCount() const;

    int activePageIndex() const;
    // Shows the page at `index` (out-of-range indices are ignored). When the focus was on a
    // control of the page being left, it moves to the new page's first focusable control in
    // tab order, or to the page itself when it has none; when it was on the container, it
    // stays there.
    void setActivePageIndex(int index);

    // Ctrl+Tab and Ctrl+Shift+Tab: next and previous page, wrapping at both ends.
    void selectNextPage(bool forward);

signals:
    void activePageChanged(int index);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* firstFocusableOn(QWidget* page) const;

    QStackedWidget* m_stack;
};

} // namespace hookelab
