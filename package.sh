#!/usr/bin/env bash
# Builds the Debian package movrant_<version>_<arch>.deb and puts it in the
# folder given as the first argument (default: the folder you call this from).
# It builds in its own folder build-package/ with Debian's hardening flags
# (dpkg-buildflags) and without the tests; install the result with
#   sudo apt install ./movrant_<version>_<arch>.deb
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
out=$(realpath "${1:-.}")
"$root/scripts/install-deps.sh"

# Debian's compiler and linker flags (fortified functions, stack protector,
# read-only relocations bound at start). CMake takes CXXFLAGS and LDFLAGS from
# the environment when the folder is first configured; it has no CPPFLAGS.
export DEB_BUILD_MAINT_OPTIONS=hardening=+bindnow
eval "$(dpkg-buildflags --export=sh)"
export CFLAGS="$CFLAGS $CPPFLAGS" CXXFLAGS="$CXXFLAGS $CPPFLAGS"

build=$root/build-package
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release \
      -DMOVRANT_BUILD_TESTS=OFF -DMOVRANT_BUILD_BENCHMARKS=OFF -DMOVRANT_HELPERS_FROM_BUILD_TREE=OFF >/dev/null
rm -f "$build"/movrant_*.deb
cmake --build "$build" --parallel "$(nproc)" --target package
for deb in "$build"/movrant_*.deb; do
  cp "$deb" "$out/"
  echo "Paket / package: $out/$(basename "$deb")"
done
