#pragma once
// The light-blue page background that every full-page picture of the main window shares.

#include <QImage>

namespace pagegen {

inline constexpr int kBackgroundWidth = 1280;
inline constexpr int kBackgroundHeight = 800;

// The whole 1280 x 800 background, with density x density image pixels for each picture pixel
// (1 for the pictures themselves, 2 for their double-size forms). It is a closed formula of the
// pixel position (no randomness), so every run gives the same pixels.
QImage renderBackground(int density = 1);

} // namespace pagegen
