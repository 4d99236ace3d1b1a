#pragma once
// How the desktop's screen readers meet the test's question groups.

namespace hookelab {

// Qt 6.4's AT-SPI bridge presents a QAccessible::Grouping as a panel, so a screen reader would
// not announce a question as the group of its answers. Where the program is built with the
// private headers of the very Qt it runs on, this puts the bridge's entry for Grouping right
// (AT-SPI's grouping). With another bridge, no bridge, or one that already says grouping, it does
// nothing. Cheap enough to call whenever a group's role is asked for.
void presentGroupingsAsGroupings();

} // namespace hookelab
