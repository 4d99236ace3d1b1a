#include "LabButton.h"

#include <QDataStream>
#include <QIODevice>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QStyleOptionButton>

namespace hookelab {

void LabButton::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void LabButton::paintThrough(QPainter& painter, const QRegion&) {
    QStyleOptionButton option;
    initStyleOption(&option);
    if (!option.icon.isNull()) {
        style()->drawControl(QStyle::CE_PushButton, &option, &painter, this);
        return;
    }
    QByteArray look;
    QDataStream(&look, QIODevice::WriteOnly)
        << int(option.state) << int(option.features) << option.text << size()
        << option.palette.cacheKey() << font().key() << int(option.direction) << quintptr(style());
    m_scaled.draw(painter, rect(), look, [&](QPainter& scaled) {
        style()->drawControl(QStyle::CE_PushButton, &option, &scaled, this);
    });
}

void LabButton::hideEvent(QHideEvent* event) {
    m_scaled.release(); // drawn again when it is painted next
    // The style keeps each button's panel in Qt's pixmap cache by size and state for as long as
    // the cache has room, so a page once shown kept its buttons' panels after it was hidden.
    // Those on view are drawn again once, on their next paint.
    QPixmapCache::clear();
    QPushButton::hideEvent(event);
}

} // namespace hookelab
