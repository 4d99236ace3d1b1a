#pragma once
// The lab's windows go away together: where the main window is minimised, its open photo
// windows are hidden, and where it is restored they come back as they were. A photo window is
// not owned by the main window on the desktop (it could not go behind it otherwise), so no
// window manager does this for the lab.

#include <QList>

class QWidget;

namespace hookelab {

// From now on until `mainWindow` goes, `windows` follow its minimising and restoring.
void minimiseTogether(QWidget* mainWindow, const QList<QWidget*>& windows);

} // namespace hookelab
