#!/bin/sh
# Makes a throwaway code-signing certificate for one build, in DIR: test.pfx (its password in
# test.pass) and test.pem, the certificate the signatures are checked against. It is
# self-signed and trusted by no one: it shows that signing works, not who made the files.
#   test-certificate.sh DIR
set -eu
mkdir -p "$1"
dir=$(cd "$1" && pwd)
rm -f "$dir/test.key" "$dir/test.pem" "$dir/test.pfx" "$dir/test.pass"
head -c 24 /dev/urandom | base64 >"$dir/test.pass"
openssl req -x509 -newkey rsa:3072 -sha256 -days 2 -nodes -keyout "$dir/test.key" \
    -out "$dir/test.pem" -subj "/CN=Hookelab test signature (not trusted)/O=Hookelab developers" \
    -addext "keyUsage=critical,digitalSignature" -addext "extendedKeyUsage=codeSigning" \
    2>/dev/null
openssl pkcs12 -export -inkey "$dir/test.key" -in "$dir/test.pem" -out "$dir/test.pfx" \
    -passout "file:$dir/test.pass"
rm -f "$dir/test.key"
