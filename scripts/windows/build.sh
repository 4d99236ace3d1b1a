#!/bin/sh
# The Windows build, cross-compiled on Debian: hookelab.exe (static, one file) with its tests,
# and its packages in build/windows/: the installer hookelab-<version>-setup.exe, the MSI
# hookelab-<version>.msi and the portable hookelab-<version>-portable.zip, signed as
# installer.sh describes.
#   build.sh [JOBS]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
jobs=${1:-$(nproc)}
top=$root/build/windows

sh "$root/scripts/setup-deps.sh" $(cat "$here/packages")
deps=$(sh "$here/build-deps.sh" "$jobs")

# configure DIR [CMAKE ARG...]: the project for Windows against the cached libraries.
configure() {
    dir=$1
    shift
    # A build made against other library builds starts again from scratch.
    stamp=$(for d in "$deps"/*; do readlink "$d"; done)
    if [ "$(cat "$dir/.deps" 2>/dev/null || true)" != "$stamp" ]; then
        rm -rf "$dir"
        mkdir -p "$dir"
        echo "$stamp" >"$dir/.deps"
    fi
    prefixes="$deps/qt6-base;$deps/libjpeg-turbo;$deps/mpfr4;$deps/gmp"
    cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$here/mingw-w64.cmake" \
        -DCMAKE_PREFIX_PATH="$prefixes" -DCMAKE_FIND_ROOT_PATH="$prefixes" \
        -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_EXE_LINKER_FLAGS=-static \
        -DCMAKE_CXX_STANDARD_INCLUDE_DIRECTORIES="$deps/gmp/include" \
        -DCMAKE_CROSSCOMPILING_EMULATOR="$here/wine-run.sh" \
        -DCMAKE_CXX_COMPILER_LAUNCHER="${HOOKELAB_COMPILER_LAUNCHER:-}" \
        -DHOOKELAB_WERROR=ON -DHOOKELAB_TOOLS=OFF "$@" >/dev/null
}

configure "$top/app"
cmake --build "$top/app" -j "$jobs"

# The same core with a 64-bit long double, as MSVC has it: the number conversion must not
# depend on it.
echo 'static_assert(sizeof(long double) == 8 && __LDBL_MANT_DIG__ == 53);' |
    x86_64-w64-mingw32-g++-posix -mlong-double-64 -x c++ -fsyntax-only -
configure "$top/ld64" -DCMAKE_CXX_FLAGS=-mlong-double-64
# shellcheck disable=SC2046
cmake --build "$top/ld64" -j "$jobs" --target $(sh "$here/core-tests.sh")

sh "$here/installer.sh" "$top/app" "$top"
