# MPFR, the tests' reference for number conversion: the library only.
mkdir -p "$work"
cd "$work"
"$src/configure" --host=x86_64-w64-mingw32 CC=x86_64-w64-mingw32-gcc-posix \
    --enable-static --disable-shared --with-gmp="$deps/gmp" --prefix="$prefix"
make -C src -j "$jobs"
make -C src install
