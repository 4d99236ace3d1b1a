# Qt's base module: static, release, Core, Gui, Widgets and Test with the windows and offscreen
# platform plugins; no image-format or style plugins, since the lab decodes its JPEGs with
# libjpeg-turbo, reads only PNG (built into Qt Gui) and draws in the Fusion style. Qt's own
# copies of zlib, libpng, PCRE2, HarfBuzz, FreeType and double-conversion; Qt's libjpeg is left
# out so that its symbols do not clash with libjpeg-turbo's in the one executable. Debian's
# source drops the Wintab headers, so tablet events go too.

# Debian's own patches stay, but for the ones about its Linux packaging: they expect a Debian
# build tree and the system's shared zstd.
if [ ! -f "$src/.windows-unpatched" ]; then
    for p in force_shared_libzstd.patch cross.patch build_path_embedded_qtbuildinternalsextra_cmake.patch; do
        patch -d "$src" -R -p1 -s <"$src/debian/patches/$p"
    done
    touch "$src/.windows-unpatched"
fi
mkdir -p "$work"
cd "$work"
"$src/configure" -prefix "$prefix" \
    -xplatform win32-g++ -device-option CROSS_COMPILE=x86_64-w64-mingw32- \
    -static -release -qt-host-path /usr -nomake examples -nomake tests \
    -qt-zlib -qt-libpng -no-libjpeg -qt-pcre -qt-harfbuzz -qt-freetype -qt-doubleconversion \
    -no-feature-tabletevent -no-feature-sql -no-feature-network -no-feature-printsupport \
    -no-feature-dbus -no-opengl -no-feature-vulkan -no-pkg-config -no-icu -no-glib \
    -no-fontconfig -no-feature-zstd -no-feature-concurrent -no-feature-xml \
    -no-feature-windeployqt -no-feature-androiddeployqt \
    -no-feature-gif -no-feature-ico -no-feature-style-windowsvista \
    -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
cmake --build . -j "$jobs"
cmake --install .
