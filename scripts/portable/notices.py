#!/usr/bin/env python3
"""Writes the third-party notices of the portable Linux program.

Every library shipped beside the program is matched to its component: Qt's own libraries
(with the parts Qt carries inside them), or the Debian package it was taken from in the build
root (with that package's copyright file); a shipped library no component claims stops the
build. The program itself carries the Liberation fonts. Shares its licence summaries with the
Windows notices (scripts/windows/notices.py).

    notices.py BUNDLED COPYRIGHT_DIR SOURCES OUT
"""

import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "windows"))
import notices as common  # noqa: E402


# The parts Qt's base module carries inside the libraries built here: its own copies of zlib,
# libpng, PCRE2, HarfBuzz and double-conversion, XInput2's protocol code, and the smaller
# pieces of Core and Gui (FreeType is the system's).
QT_PARTS = [
    "aglfn", "blake2", "doubleconversion", "easing", "forkfd", "grayraster", "harfbuzz-ng",
    "icc-sRGB-color-profile", "libdbus-1-headers", "libpng", "md4", "md4c", "md5", "pcre2",
    "pcre2-sljit", "pixman", "rfc6234", "sha1", "sha3_endian", "sha3_keccak", "siphash",
    "smooth-scaling-algorithm", "tinycbor", "unicode-character-database", "unicode-cldr",
    "xcb-xinput", "xserverhelper", "zlib",
]

# The Debian source packages the shipped system libraries may come from, with their licences.
SOURCES = {
    "gcc-10": ("GCC's run-time libraries (libstdc++, libgcc_s)",
               "GPL-3.0-or-later WITH GCC-exception-3.1"),
    "libjpeg-turbo": ("libjpeg-turbo", "IJG AND BSD-3-Clause AND Zlib"),
    "libxcb": ("libxcb's extension libraries", "MIT"),
    "xcb-util": ("xcb-util", "MIT"),
    "xcb-util-wm": ("xcb-util-wm (ICCCM)", "MIT"),
    "xcb-util-image": ("xcb-util-image", "MIT"),
    "xcb-util-keysyms": ("xcb-util-keysyms", "MIT"),
    "xcb-util-renderutil": ("xcb-util-renderutil", "MIT"),
}


def main():
    bundled, copyrights, sources, out = (pathlib.Path(a) for a in sys.argv[1:5])
    qt_src = next(sources.glob("qt6-base-*/"))
    qt_version = (sources / "qt6-base.fetched").read_text().strip()
    attributions = common.load_attributions(qt_src)

    notices = common.Notices()
    licence, section = notices.licence, notices.section

    qt_libs, packages = [], {}
    for line in bundled.read_text().splitlines():
        soname, package, source, version = line.split("\t")
        if package == "qt6-base":
            qt_libs.append(soname)
            continue
        if source not in SOURCES:
            sys.exit(f"notices: lib/{soname} comes from {package} (source {source}), which no "
                     "component in scripts/portable/notices.py claims")
        packages.setdefault((source, version), []).append((soname, package))

    qt_source = common.debian_source("qt6-base", qt_version)
    lic = qt_src / "LICENSES"
    section("Qt (Qt Core, Qt GUI, Qt Widgets, Qt D-Bus and the xcb platform plugin)", qt_version,
            "LGPL-3.0-only OR GPL-2.0-only OR GPL-3.0-only; used here under the LGPL 3.0",
            "Copyright (C) The Qt Company Ltd. and other contributors", qt_source,
            "Files: " + ", ".join(f"lib/{n}" for n in sorted(qt_libs)) +
            ", plugins/platforms/libqxcb.so. Qt is linked dynamically: these files may be "
            "replaced by a modified build of the same Qt version.",
            [licence("GNU Lesser General Public License 3.0", (lic / "LGPL-3.0-only.txt").read_text()),
             licence("GNU General Public License 3.0", (lic / "GPL-3.0-only.txt").read_text())])
    for key in QT_PARTS:
        if key not in attributions:
            sys.exit(f"notices: no attribution {key} in {qt_src}")
        e = attributions[key]
        texts = []
        for name in str(e.get("LicenseFile", "")).split():
            p = e["_dir"] / name
            if p.is_file():
                texts.append(licence(e.get("LicenseId") or e.get("License", ""),
                                     p.read_text(errors="replace")))
        section(f"{e['Name']} (part of Qt)", e.get("Version", "as bundled with Qt " + qt_version),
                e.get("LicenseId") or e.get("License", ""), e.get("Copyright", ""),
                qt_source + ", in " + str(e["_dir"].relative_to(qt_src)), None, texts)

    for (source, version), libs in sorted(packages.items()):
        name, ids = SOURCES[source]
        names = sorted({p for _, p in libs})
        note = ("Files: " + ", ".join(f"lib/{s}" for s, _ in sorted(libs)) + ", from Debian 11's "
                + ", ".join(names) + ".")
        if source == "libjpeg-turbo":
            note += " This software is based in part on the work of the Independent JPEG Group."
        if source == "gcc-10":
            note += (" The GCC Runtime Library Exception lets programs compiled with GCC carry "
                     "these parts under terms of their own choice.")
        texts = [licence(f"Debian copyright file of {p}", (copyrights / p).read_text(errors="replace"))
                 for p in names]
        section(name, version, ids, "as given in the Debian copyright file, reproduced below",
                common.debian_source(source, version), note, texts)

    notices.fonts()

    head = """Hookelab: сведения о сторонних компонентах / third-party notices
================================================================

Переносная версия программы hookelab для Linux содержит перечисленные ниже компоненты
других авторов: библиотеки в папках lib и plugins и шрифты внутри самой программы. Для
каждого указаны версия, лицензия, авторские права и место, где лежит соответствующий
исходный код. Тексты лицензий приведены в конце файла.

The portable Linux hookelab carries the components below: the libraries in lib/ and
plugins/, and the fonts built into the program. For each: the version built, its licence, its
copyright notices and where its corresponding source code is. The licence texts follow at the
end.

Hookelab itself is free software under the GNU General Public License, version 2 or later
(LICENSE.txt). Its complete corresponding source code, with the build scripts that made this
program from the Debian source and binary packages named below, is available from the
distributor of this copy. For three years from the date of distribution the Hookelab
developers (hookelab@example.org) send on request a copy of the complete corresponding source
code of this program and of every component below, on a medium customarily used for software
interchange, for no more than the cost of making the copy. Whoever passes the program on
passes this file and LICENSE.txt on with it and, as the GPL and the LGPL ask, gives or offers
the corresponding source: Hookelab's source and the Debian source packages named below.
"""
    out.write_text(notices.text(head), encoding="utf-8")

if __name__ == "__main__":
    main()
