#!/bin/sh
# Fetches the Debian source packages the Windows build compiles (Qt's base module and
# libjpeg-turbo) into DIR with apt-get source. Where the machine's apt has no source entries,
# a temporary source list is derived from its own entries (the same archive and the
# distribution's suites) and used through apt options only: the lists, caches and the
# downloaded sources all stay in DIR, and nothing of the machine's configuration changes.
# Prints the unpacked directories, one per line, on stdout; apt's own output goes to
# DIR/fetch.log and is shown only when it fails.
#   fetch-sources.sh DIR PACKAGE...
set -eu
dir=$1
shift
mkdir -p "$dir/apt/lists/partial" "$dir/apt/cache/archives/partial" "$dir/apt/sources.list.d"
dir=$(cd "$dir" && pwd)
apt_dir=$dir/apt
log=$dir/fetch.log
: >"$log"
# quietly COMMAND...: runs it with its output in the log, shown if it fails.
quietly() {
    if ! "$@" >>"$log" 2>&1; then
        cat "$log" >&2
        exit 1
    fi
}

. /etc/os-release
codename=${VERSION_CODENAME:-}

# The machine's own entries, turned into source entries. Only suites of this distribution are
# kept: third-party archives often publish no sources.
derive() {
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$f" ] || continue
        sed -n "s/^[[:space:]]*deb[[:space:]]\+\(\[[^]]*\][[:space:]]\+\)\?\([^[:space:]]\+\)[[:space:]]\+\($codename[^[:space:]]*\)[[:space:]]\+\(.*\)$/deb-src \1\2 \3 \4/p" "$f"
    done >"$apt_dir/sources.list"
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        awk -v codename="$codename" '
            function flush() {
                if (types ~ /(^|[ \t])deb([ \t]|$)/ && keep && !off) {
                    printf "Types: deb-src\n%s\n\n", body
                }
                types = ""; body = ""; keep = 0; off = 0
            }
            /^[ \t]*$/ { flush(); next }
            /^#/ { next }
            /^Types:/ { types = $0; sub(/^Types:/, "", types); next }
            /^Suites:/ {
                n = split($0, s, /[ \t]+/)
                line = "Suites:"
                for (i = 2; i <= n; i++) if (s[i] ~ ("^" codename)) { line = line " " s[i]; keep = 1 }
                body = body (body == "" ? "" : "\n") line
                next
            }
            /^Enabled:[ \t]*[Nn]o/ { off = 1; next }
            { body = body (body == "" ? "" : "\n") $0 }
            END { flush() }
        ' "$f"
    done >"$apt_dir/sources.list.d/derived.sources"
}

apt_opts() {
    printf '%s\n' -o "Dir::Etc::SourceList=$apt_dir/sources.list" \
        -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d" \
        -o "Dir::State::Lists=$apt_dir/lists" \
        -o "Dir::Cache=$apt_dir/cache" \
        -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache=" \
        -o "APT::Sandbox::User=root"
}

# The lists are fetched again after a week, as the archive moves on.
if [ -z "$(find "$apt_dir/updated" -mtime -7 2>/dev/null)" ]; then
    derive
    if [ ! -s "$apt_dir/sources.list" ] && ! grep -q '^Types: deb-src' "$apt_dir/sources.list.d/derived.sources"; then
        echo "fetch-sources: found no apt entries of this distribution to fetch sources from" >&2
        exit 1
    fi
    # shellcheck disable=SC2046
    quietly apt-get -q $(apt_opts) update
    touch "$apt_dir/updated"
fi

cd "$dir"
for pkg in "$@"; do
    # shellcheck disable=SC2046
    version=$(apt-cache $(apt_opts) showsrc "$pkg" | sed -n 's/^Version: //p' | sort -V | tail -n 1)
    if [ -z "$version" ]; then
        echo "fetch-sources: no source package $pkg in this distribution's archive" >&2
        exit 1
    fi
    srcdir=$(ls -d "$dir/$pkg-"*/ 2>/dev/null | head -n 1 || true)
    if [ ! -f "$dir/$pkg.fetched" ] || [ "$(cat "$dir/$pkg.fetched")" != "$version" ]; then
        rm -rf "$dir/$pkg-"* "$dir/${pkg}_"*
        # shellcheck disable=SC2046
        (cd "$dir" && quietly apt-get -q $(apt_opts) source "$pkg=$version")
        echo "$version" >"$dir/$pkg.fetched"
        srcdir=$(ls -d "$dir/$pkg-"*/ | head -n 1)
    fi
    echo "${srcdir%/}"
done
