#!/usr/bin/env python3
"""Writes the third-party notices of the Windows hookelab.exe from its link map.

Every archive member and object file the linker took in is matched to the component it comes
from; a linked file that no component claims stops the build, so the notices cannot miss a
library. Versions come from the Debian source packages built (SOURCES/<name>.fetched) and from
the installed MinGW-w64 packages; notices and licence texts from the sources themselves.

    notices.py MAP SOURCES OUT
"""

import hashlib
import json
import os
import pathlib
import re
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
MINGW_LIB = "/usr/x86_64-w64-mingw32/lib/"
GCC_LIB = "/usr/lib/gcc/x86_64-w64-mingw32/"

# (component, archive or object pattern, member pattern or None). A file may match several
# rules; every linked file must match at least one.
RULES = [
    ("hookelab", r"^(src/|CMakeFiles/)", None),
    ("hookelab", r"/hookelab\.rc\.res$", None),
    ("fonts", r"qrc_hookelab_assets\.cpp\.obj$", None),
    ("qt", r"/qt6-base/.*lib(Qt6(Core|Gui|Widgets|EntryPoint)|qwindows)\.a$", None),
    ("qt", r"/qt6-base/(lib|plugins)/.*objects-Release/", None),
    ("doubleconversion", r"libQt6Core\.a$",
     r"^(bignum|bignum-dtoa|cached-powers|double-to-string|fast-dtoa|fixed-dtoa|"
     r"string-to-double|strtod)\.cc\.obj$"),
    ("md4c", r"libQt6Gui\.a$", r"^md4c\.c\.obj$"),
    ("easing", r"libQt6Core\.a$", r"^qeasingcurve\.cpp\.obj$"),
    ("sha1", r"libQt6Core\.a$", r"^qcryptographichash\.cpp\.obj$"),
    ("md5", r"libQt6Core\.a$", r"^qcryptographichash\.cpp\.obj$"),
    ("md4", r"libQt6Core\.a$", r"^qcryptographichash\.cpp\.obj$"),
    ("sha3_endian", r"libQt6Core\.a$", r"^qcryptographichash\.cpp\.obj$"),
    ("sha3_keccak", r"libQt6Core\.a$", r"^qcryptographichash\.cpp\.obj$"),
    ("rfc6234", r"libQt6Core\.a$", r"^qcryptographichash\.cpp\.obj$"),
    ("blake2", r"libQt6Core\.a$", r"^qcryptographichash\.cpp\.obj$"),
    ("tinycbor", r"libQt6Core\.a$", r"^qcborstream(reader|writer)\.cpp\.obj$"),
    ("unicode-character-database", r"libQt6Core\.a$", r"^(qstring|qunicodetools)\.cpp\.obj$"),
    ("unicode-cldr", r"libQt6Core\.a$", r"^(qlocale|qtimezoneprivate)\.cpp\.obj$"),
    ("siphash", r"libQt6Core\.a$", r"^qhash\.cpp\.obj$"),
    ("grayraster", r"libQt6Gui\.a$", r"^qgrayraster\.c\.obj$"),
    ("smooth-scaling-algorithm", r"libQt6Gui\.a$", r"^qimagescale\.cpp\.obj$"),
    ("xserverhelper", r"libQt6Gui\.a$", r"^qregion\.cpp\.obj$"),
    ("aglfn", r"libQt6Gui\.a$", r"^qfontsubset(_agl)?\.cpp\.obj$"),
    ("webgradients", r"libQt6Gui\.a$", r"^qbrush\.cpp\.obj$"),
    ("pixman", r"libQt6Gui\.a$", r"^qdrawhelper_neon\.cpp\.obj$"),
    ("icc-sRGB-color-profile", r"qrc_qpdf\.cpp\.obj$", None),
    ("harfbuzz-ng", r"libQt6BundledHarfbuzz\.a$", None),
    ("freetype", r"libQt6BundledFreetype\.a$", None),
    ("freetype-zlib", r"libQt6BundledFreetype\.a$", r"^ftgzip\.c\.obj$"),
    ("freetype-bdf", r"libQt6BundledFreetype\.a$", r"^bdf\.c\.obj$"),
    ("freetype-pcf", r"libQt6BundledFreetype\.a$", r"^pcf\.c\.obj$"),
    ("pcre2", r"libQt6BundledPcre2\.a$", None),
    ("pcre2-sljit", r"libQt6BundledPcre2\.a$", r"^pcre2_jit_compile\.c\.obj$"),
    ("libpng", r"libQt6BundledLibpng\.a$", None),
    ("zlib", r"libQt6BundledZLIB\.a$", None),
    ("libjpeg-turbo", r"/libjpeg-turbo/lib/lib(jpeg|turbojpeg)\.a$", None),
    ("winpthreads", r"^" + re.escape(MINGW_LIB) + r"lib(win)?pthread\.a$", None),
    ("mingw-w64", r"^" + re.escape(MINGW_LIB) + r"(?!lib(win)?pthread\.a$)[^/]+\.[ao]$", None),
    ("libgcc", r"^" + re.escape(GCC_LIB) + r"[^/]+/(libgcc(_eh)?\.a|crt(begin|end)\.o)$", None),
    ("libstdc++", r"^" + re.escape(GCC_LIB) + r"[^/]+/libstdc\+\+\.a$", None),
]


def linked_files(map_path):
    """(file, member) pairs the linker took in: archive members, then plain objects."""
    text = map_path.read_text(errors="replace")
    head = text.split("\nDiscarded input sections", 1)[0]
    files = set()
    for m in re.finditer(r"^(\S[^\n(]*\.a)\(([^)\n]+)\)", head, re.M):
        files.add((m.group(1), m.group(2)))
    for m in re.finditer(r"^LOAD (\S+\.(?:o|obj|res))$", text, re.M):
        files.add((m.group(1), None))
    return files


def claimed(files):
    found = set()
    for path, member in files:
        norm = os.path.normpath(path)
        hit = False
        for component, file_re, member_re in RULES:
            if re.search(file_re, norm) and (member_re is None or (member and re.search(member_re, member))):
                if member_re is None:
                    hit = True
                found.add(component)
        if not hit:
            sys.exit(f"notices: {norm}{'(' + member + ')' if member else ''} is linked into "
                     "hookelab.exe, but no component in scripts/windows/notices.py claims it")
    return found


def load_attributions(qt_src):
    entries = {}
    for f in sorted(qt_src.glob("src/**/qt_attribution.json")) + sorted(qt_src.glob("util/**/qt_attribution.json")):
        data = json.loads(f.read_text(), strict=False)
        for e in data if isinstance(data, list) else [data]:
            e["_dir"] = f.parent
            entries[e["Id"]] = e
    return entries


def dpkg(fmt, package):
    return subprocess.run(["dpkg-query", "-W", "-f=" + fmt, package], check=True,
                          capture_output=True, text=True).stdout.strip()


def pool(source):
    prefix = source[:4] if source.startswith("lib") else source[0]
    return f"https://deb.debian.org/debian/pool/main/{prefix}/{source}/"


def asks(licence_ids):
    """What a licence asks of whoever passes the program on, in short."""
    ids = licence_ids.lower()
    if "gcc-exception" in ids:
        return ("nothing for a program compiled with GCC (the Runtime Library Exception); the "
                "notice is kept here all the same")
    if "lgpl" in ids:
        return ("this notice and the licence texts with every copy, the corresponding source of "
                "the library, and a way for the user to relink the program with a changed "
                "library (the program's own source serves)")
    if "gpl" in ids and "font exception" in ids:
        return ("the notice and the licence with every copy, and the corresponding source "
                "given or offered (for fonts: the font files themselves)")
    if "gpl" in ids and "ftl" not in ids:
        return "the notice and the licence with every copy, and the corresponding source given or offered"
    parts = []
    if re.search(r"mit|bsd|zlib|libpng|ijg|ftl|x11|hpnd|icc|unicode|imlib2|zpl|apache", ids):
        parts.append("the copyright notices and the licence text with every copy (given here)")
    if "ijg" in ids:
        parts.append("the statement that the software is based in part on the work of the "
                     "Independent JPEG Group")
    if "ftl" in ids:
        parts.append("the credit \"Portions of this software are copyright © The FreeType "
                     "Project (www.freetype.org). All rights reserved.\"")
    if not parts:
        return "nothing (public domain or CC0)"
    return "; ".join(parts)


def font_version(path):
    m = re.search(rb"Version (\d+(?:\.\d+)+)", path.read_bytes())
    return m.group(1).decode() if m else "unknown"


def debian_source(source, version):
    """Where a Debian source package's code lies: the archive's pool, and the snapshot archive."""
    return (f"Debian source package {source} {version}, {pool(source)} "
            f"(and https://snapshot.debian.org/package/{source}/{version}/)")


class Notices:
    """The sections of a notices file, and the licence texts they name, each text written once."""

    def __init__(self):
        self.licences = {}  # text digest -> (title, text)
        self.sections = []

    def licence(self, title, text):
        digest = hashlib.sha256(text.encode()).hexdigest()[:12]
        self.licences.setdefault(digest, (title, text))
        return f"[{digest}] {title}"

    def section(self, name, version, licence_ids, copyright_text, source, note=None, texts=()):
        lines = [name, "=" * len(name), f"Version: {version}", f"Licence: {licence_ids}",
                 f"The licence asks: {asks(licence_ids)}"]
        if copyright_text:
            lines += ["Copyright:"] + ["  " + c for c in copyright_text.strip().splitlines()]
        if note:
            lines += [note]
        lines += [f"Corresponding source: {source}"]
        lines += ["Licence text: " + t for t in texts]
        self.sections.append("\n".join(lines))

    def fonts(self):
        """The Liberation fonts built into the program."""
        fonts = ROOT / "assets" / "fonts"
        versions = sorted({font_version(f) for f in fonts.glob("*.ttf")})
        self.section("Liberation fonts (Sans and Serif, regular and bold), built into the program",
                     ", ".join(versions), "GPL-2.0 with the font exception",
                     "Copyright (C) 2007 Red Hat, Inc. LIBERATION is a trademark of Red Hat, Inc.",
                     f"the font files themselves (assets/fonts in Hookelab's source), taken from "
                     f"Debian's fonts-liberation {versions[0]}, {pool('fonts-liberation')}", None,
                     [self.licence("Liberation fonts licence", (fonts / "LICENSE").read_text()),
                      self.licence("GNU General Public License 2.0",
                                   pathlib.Path("/usr/share/common-licenses/GPL-2").read_text())])

    def text(self, head):
        """The whole file, with line feeds only."""
        body = head + "\n\n" + "\n\n\n".join(self.sections) + "\n\n\nLicence texts\n=============\n"
        for digest, (title, text) in self.licences.items():
            body += f"\n\n[{digest}] {title}\n{'-' * (len(title) + 15)}\n\n{text.rstrip()}\n"
        return body.replace("\r\n", "\n")


def main():
    map_path, sources, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3])
    found = claimed(linked_files(map_path))
    qt_src = next(sources.glob("qt6-base-*/"))
    jpeg_src = next(sources.glob("libjpeg-turbo-*/"))
    qt_version = (sources / "qt6-base.fetched").read_text().strip()
    jpeg_version = (sources / "libjpeg-turbo.fetched").read_text().strip()
    attributions = load_attributions(qt_src)

    notices = Notices()
    licence, section = notices.licence, notices.section

    qt_source = debian_source("qt6-base", qt_version)
    lic = qt_src / "LICENSES"
    section("Qt (Qt Core, Qt GUI, Qt Widgets and the windows platform plugin)", qt_version,
            "LGPL-3.0-only OR GPL-2.0-only OR GPL-3.0-only; used here under the LGPL 3.0",
            "Copyright (C) The Qt Company Ltd. and other contributors", qt_source,
            "Qt is linked statically. The complete source code of Hookelab is available "
            "(see above), so the program can be relinked with a modified Qt, as the LGPL asks.",
            [licence("GNU Lesser General Public License 3.0", (lic / "LGPL-3.0-only.txt").read_text()),
             licence("GNU General Public License 3.0", (lic / "GPL-3.0-only.txt").read_text())])

    for key in sorted(k for k in found if k in attributions):
        e = attributions[key]
        texts = []
        for name in str(e.get("LicenseFile", "")).split():
            p = e["_dir"] / name
            if p.is_file():
                texts.append(licence(e.get("LicenseId") or e.get("License", ""), p.read_text(errors="replace")))
        section(f"{e['Name']} (part of Qt)", e.get("Version", "as bundled with Qt " + qt_version),
                e.get("LicenseId") or e.get("License", ""), e.get("Copyright", ""),
                qt_source + ", in " + str(e["_dir"].relative_to(qt_src)), None, texts)
    unknown = [k for k in found if k not in attributions and k not in
               ("hookelab", "fonts", "qt", "libjpeg-turbo", "mingw-w64", "winpthreads", "libgcc", "libstdc++")]
    if unknown:
        sys.exit(f"notices: no attribution for {', '.join(sorted(unknown))} in {qt_src}")

    if "libjpeg-turbo" in found:
        section("libjpeg-turbo", jpeg_version, "IJG AND BSD-3-Clause AND Zlib",
                "as given in its LICENSE.md and README.ijg, reproduced below",
                f"Debian source package libjpeg-turbo {jpeg_version}, {pool('libjpeg-turbo')}",
                "This software is based in part on the work of the Independent JPEG Group.",
                [licence("libjpeg-turbo licences", (jpeg_src / "LICENSE.md").read_text()),
                 licence("IJG README (licence terms)", (jpeg_src / "README.ijg").read_text())])

    mingw = "mingw-w64-x86-64-dev"
    mingw_src = f"{dpkg('${source:Package}', mingw)} {dpkg('${source:Version}', mingw)}"
    mingw_copyright = pathlib.Path("/usr/share/doc/mingw-w64-common/copyright").read_text()
    if "mingw-w64" in found:
        section("MinGW-w64 runtime (start-up code, C run-time and Windows import libraries)",
                dpkg("${Version}", mingw), "ZPL-2.1, public domain, and the MIT and BSD "
                "licences listed in its copyright file", "", f"Debian source package {mingw_src}, "
                f"{pool('mingw-w64')}", None, [licence("MinGW-w64 copyright file", mingw_copyright)])
    if "winpthreads" in found:
        section("winpthreads (MinGW-w64's POSIX threads)", dpkg("${Version}", mingw),
                "MIT AND BSD-3-Clause", "Copyright (c) 2011 mingw-w64 project; "
                "Copyright (c) 2010-2011 Kai Tietz; and others, see its copyright file",
                f"Debian source package {mingw_src}, {pool('mingw-w64')}, in "
                "mingw-w64-libraries/winpthreads", None,
                [licence("MinGW-w64 copyright file", mingw_copyright)])
    gcc = "gcc-mingw-w64-x86-64-posix"
    gcc_built = dpkg("${Built-Using}", gcc)
    gcc_copyright = pathlib.Path("/usr/share/doc/gcc-mingw-w64-base/copyright").read_text()
    gpl3 = pathlib.Path("/usr/share/common-licenses/GPL-3").read_text()
    for key, name in (("libgcc", "libgcc (GCC's low-level run-time library)"),
                      ("libstdc++", "libstdc++ (GCC's C++ standard library)")):
        if key in found:
            section(name, f"{dpkg('${Version}', gcc)} (GCC, from {gcc_built})",
                    "GPL-3.0-or-later WITH GCC-exception-3.1",
                    "Copyright (C) Free Software Foundation, Inc.",
                    f"Debian source packages gcc-mingw-w64 {dpkg('${source:Version}', gcc)}, "
                    f"{pool('gcc-mingw-w64')}, and {gcc_built.replace(' (= ', ' ').rstrip(')')}, "
                    f"{pool('gcc-12')}",
                    "The GCC Runtime Library Exception lets programs compiled with GCC carry "
                    "these parts under terms of their own choice.",
                    [licence("GCC copyright file (with the GCC Runtime Library Exception)", gcc_copyright),
                     licence("GNU General Public License 3.0", gpl3)])

    if "fonts" in found:
        notices.fonts()

    head = """Hookelab: сведения о сторонних компонентах / third-party notices
================================================================

Программа hookelab.exe содержит перечисленные ниже компоненты других авторов, связанные с ней
статически. Для каждого указаны версия, лицензия, авторские права и место, где лежит
соответствующий исходный код. Тексты лицензий приведены в конце файла.

hookelab.exe contains the components below, linked statically. For each: the version built,
its licence, its copyright notices and where its corresponding source code is. The licence
texts follow at the end.

Hookelab itself is free software under the GNU General Public License, version 2 or later
(LICENSE.txt). Its complete corresponding source code, with the build scripts that made this
program from the Debian source packages named below, is available from the distributor of this
copy. For three years from the date of distribution the Hookelab developers
(hookelab@example.org) send on request a copy of the complete corresponding source code of
this program and of every component below, on a medium customarily used for software
interchange, for no more than the cost of making the copy. Whoever passes the program on
passes this file and LICENSE.txt on with it and, as the GPL and the LGPL ask, gives or offers
the corresponding source: Hookelab's source and the Debian source packages named below.
"""
    out.write_bytes(notices.text(head).replace("\n", "\r\n").encode("utf-8"))

if __name__ == "__main__":
    main()
