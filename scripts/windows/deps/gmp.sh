# GMP, for MPFR (the tests' reference for number conversion): the libraries only. Debian's
# source leaves out the manual, which configure still expects a makefile for.
[ -f "$src/doc/Makefile.in" ] || { mkdir -p "$src/doc" && printf 'all install check clean distclean:\n' >"$src/doc/Makefile.in"; }
mkdir -p "$work"
cd "$work"
"$src/configure" --host=x86_64-w64-mingw32 CC=x86_64-w64-mingw32-gcc-posix \
    --enable-static --disable-shared --prefix="$prefix"
dirs="mpn mpz mpq mpf printf scanf rand"
make -j "$jobs" SUBDIRS="$dirs"
make install SUBDIRS="$dirs"
