#!/bin/sh
# Signs Windows files in place with osslsigncode (Authenticode, SHA-256).
#   sign.sh FILE...
# The certificate: HOOKELAB_SIGN_PFX (a PKCS#12 file) with its password in the file
# HOOKELAB_SIGN_PASSWORD_FILE (none for a PFX without one). A timestamp is asked of
# HOOKELAB_SIGN_TIMESTAMP (an RFC 3161 server's URL) when it is set; when the server cannot be
# reached the file is signed without one, with a warning, so that a build without network
# access still signs.
set -eu
: "${HOOKELAB_SIGN_PFX:?sign.sh: HOOKELAB_SIGN_PFX names no certificate}"
for f in "$@"; do
    set -- -pkcs12 "$HOOKELAB_SIGN_PFX" -h sha256 -n "Лабораторная работа: закон Гука" \
        -i https://example.org/hookelab
    [ -n "${HOOKELAB_SIGN_PASSWORD_FILE:-}" ] && set -- "$@" -readpass "$HOOKELAB_SIGN_PASSWORD_FILE"
    rm -f "$f.signed"
    if [ -n "${HOOKELAB_SIGN_TIMESTAMP:-}" ]; then
        if osslsigncode sign "$@" -ts "$HOOKELAB_SIGN_TIMESTAMP" -in "$f" -out "$f.signed" >"$f.sign.log" 2>&1; then
            mv "$f.signed" "$f"
            rm -f "$f.sign.log"
            continue
        fi
        echo "sign: no timestamp from $HOOKELAB_SIGN_TIMESTAMP; $(basename "$f") is signed without one" >&2
        rm -f "$f.signed"
    fi
    if ! osslsigncode sign "$@" -in "$f" -out "$f.signed" >"$f.sign.log" 2>&1; then
        cat "$f.sign.log" >&2
        rm -f "$f.signed"
        exit 1
    fi
    mv "$f.signed" "$f"
    rm -f "$f.sign.log"
done
