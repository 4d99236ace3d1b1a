#pragma once
// Roles for the lab's own widget classes. Qt presents a plain QWidget subclass as a filler,
// so without this a screen reader would meet the windows, the pictures and the test's
// questions as anonymous panes.

#include <QAccessible>

struct QMetaObject;

namespace hookelab {

// Every widget of `type` (and of its subclasses) is presented in `role`. Called from the
// class's constructor, before the first instance can be asked for. A Graphic also offers its
// description as the image's description.
void setAccessibleRole(const QMetaObject& type, QAccessible::Role role);

} // namespace hookelab
