#pragma once
// The three font families the lab's layout names, served by fonts built into the program so
// that every text measures the same on every machine.

#include <QFont>
#include <QString>
#include <QStringList>

namespace hookelab {

enum class LabFamily { MsSansSerif, TimesNewRoman, Arial };

// Registers the bundled fonts once; later calls do nothing.
void registerLabFonts();

// The bundled fonts' resource paths.
QStringList bundledFontFiles();

// A font of the given family with the given character height in pixels.
QFont labFont(LabFamily family, int pixelSize, bool bold = false);

// The window default: "MS Sans Serif", 11 px.
QFont windowDefaultFont();

} // namespace hookelab
