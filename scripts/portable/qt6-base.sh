# Qt's base module for the portable build, run inside the Debian 11 build root by
# scripts/portable/qt.sh with $src, $prefix, $work and $jobs set: shared, release, only what the
# lab uses. Core, Gui, Widgets and D-Bus (the screen readers' AT-SPI bridge) with the xcb
# platform plugin and Qt's own XInput2 code; Qt's own zlib, libpng, PCRE2, HarfBuzz and
# double-conversion, the system's FreeType and fontconfig. No OpenGL, so no libGL is needed;
# Qt's libjpeg is left out, the lab decodes its JPEGs with libjpeg-turbo. evdev stays on though
# nothing shipped uses it: without it Qt's input-support module has no sources of its own, and
# Debian 11's CMake 3.18 then writes no rule for its precompiled header, which the module's moc
# file still asks for. Debian's patches stay.
mkdir -p "$work"
cd "$work"
"$src/configure" -prefix "$prefix" -release -shared -nomake examples -nomake tests \
    -qt-zlib -qt-libpng -no-libjpeg -qt-pcre -qt-harfbuzz -qt-doubleconversion \
    -system-freetype -fontconfig -xcb -bundled-xcb-xinput -dbus-linked \
    -no-opengl -no-feature-vulkan -no-icu -no-glib -no-feature-zstd -no-gtk \
    -no-feature-sql -no-feature-network -no-feature-printsupport -no-feature-testlib \
    -no-feature-concurrent -no-feature-xml -no-feature-gif -no-feature-ico \
    -no-libudev -no-libinput -no-mtdev -no-tslib -no-linuxfb \
    -no-feature-sessionmanager -no-feature-androiddeployqt \
    -- -G Ninja
cmake --build . -j "$jobs"
cmake --install .
