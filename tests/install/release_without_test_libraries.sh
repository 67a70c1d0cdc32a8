#!/usr/bin/env bash
# A player's machine has neither GoogleTest nor Google Benchmark: the release preset must
# configure without them, and leave the tests and benchmarks out.
set -euo pipefail
src=$1
work=$(mktemp -d /tmp/kerbline-release-XXXXXX)
trap 'rm -rf "$work"' EXIT
cd "$src"
cmake --preset release -B "$work" -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >"$work.log" 2>&1 || { cat "$work.log"; rm -f "$work.log"; exit 1; }
rm -f "$work.log"
for dir in tests bench; do
  [ ! -d "$work/$dir" ] || { echo "configured $dir/ without its library"; exit 1; }
done
grep -q '^kerbline:' "$work/Makefile" || { echo "no kerbline target"; exit 1; }
echo "release configures without test libraries"
