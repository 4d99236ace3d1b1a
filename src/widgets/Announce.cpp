/*
 * Passes each announcement to the observer, if one is set, and then to Qt as a name change, unless
 * accessibility is inactive.
 */
#include "Announce.h"

#include <QAccessible>

namespace hookelab {

namespace {
AnnounceObserver g_observer = nullptr;
}

void setAnnounceObserver(AnnounceObserver observer) {
    g_observer = observer;
}

void announceTextChange(QObject* control) {
    if (g_observer)
        g_observer(control);
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent changed(control, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

} // namespace hookelab
