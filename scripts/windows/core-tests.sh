#!/bin/sh
# The names of the core library's tests (tests/core/test_*.cpp), one per line.
here=$(cd "$(dirname "$0")" && pwd)
for f in "$here"/../../tests/core/test_*.cpp; do
    basename "$f" .cpp
done
