#include "PageContainer.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QStyleOption>

namespace hookelab {

PageContainer::PageContainer(QWidget* parent, const QRect& pageArea)
    : QWidget(parent), m_stack(new QStackedWidget(this)) {
    // Reached by Tab, never by a click on a page: its tab row is hidden, so it draws no focus
    // mark either.
    setFocusPolicy(Qt::TabFocus);
    m_stack->setGeometry(pageArea);
    m_stack->setFocusPolicy(Qt::NoFocus);
}

QWidget* PageContainer::addPage(const QString& objectName) {
    auto* page = new QWidget(m_stack);
    page->setObjectName(objectName);
    page->setAutoFillBackground(true);
    m_stack->addWidget(page);
    return page;
}

QWidget* PageContainer::page(int index) const {
    return m_stack->widget(index);
}

int PageContainer::pageCount() const {
    return m_stack->count();
}

int PageContainer::activePageIndex() const {
    return m_stack->currentIndex();
}

QWidget* PageContainer::firstFocusableOn(QWidget* page) const {
    // The window's focus chain starts at the container and runs through the pages in tab order.
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if (page->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() &&
            w->isVisibleTo(page) && !w->focusProxy())
            return w;
    }
    return nullptr;
}

void PageContainer::setActivePageIndex(int index) {
    if (index < 0 || index >= pageCount() || index == activePageIndex())
        return;
    QWidget* oldPage = m_stack->currentWidget();
    QWidget* focused = window()->focusWidget();
    const bool focusOnOldPage = oldPage && focused && oldPage->isAncestorOf(focused);
    const bool focusOnContainer = focused == this;

    m_stack->setCurrentIndex(index);
    setAccessibleDescription(QStringLiteral("Страница %1 из %2").arg(index + 1).arg(pageCount()));

    QWidget* newPage = m_stack->currentWidget();
    if (focusOnOldPage) {
        QWidget* target = firstFocusableOn(newPage);
        (target ? target : newPage)->setFocus(Qt::OtherFocusReason);
    } else if (focusOnContainer) {
        setFocus(Qt::OtherFocusReason);
    }
    emit activePageChanged(index);
}

void PageContainer::selectNextPage(bool forward) {
    const int count = pageCount();
    if (count == 0)
        return;
    setActivePageIndex((activePageIndex() + (forward ? 1 : count - 1)) % count);
}

void PageContainer::keyPressEvent(QKeyEvent* event) {
    // Only while the container itself has the focus; the arrows stop at the first and last page.
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        if (event->key() == Qt::Key_Right) {
            setActivePageIndex(activePageIndex() + 1);
            return;
        }
        if (event->key() == Qt::Key_Left) {
            setActivePageIndex(activePageIndex() - 1);
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

void PageContainer::paintEvent(QPaintEvent*) {
    // The frame around the page area; the strip of it left and below the pages stays visible.
    QPainter painter(this);
    QStyleOptionTabWidgetFrame option;
    option.initFrom(this);
    option.rect = m_stack->geometry().adjusted(-2, -2, 2, 2);
    option.shape = QTabBar::RoundedNorth;
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &option, &painter, this);
}

} // namespace hookelab
