#pragma once

class QObject;

namespace hookelab {

// Tells screen readers that a control's text has changed (a test result, a gate's caption),
// so the change is announced even though the focus is elsewhere.
void announceTextChange(QObject* control);

// Called for every announcement, whether or not a screen reader listens (tests watch it).
using AnnounceObserver = void (*)(QObject* control);
void setAnnounceObserver(AnnounceObserver observer);

} // namespace hookelab
