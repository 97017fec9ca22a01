#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the dependencies and builds the Debian package
# dist/zawirak_<version>_<arch>.deb: an optimised, stripped build of the
# program alone (no tests, no benchmarks) in a build directory of its own,
# with Debian's hardening flags, packed by CPack.
# Usage: scripts/package.sh [build directory]   (default: build-package)
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${1:-build-package}
bash scripts/install-deps.sh
jobs=$(nproc)

# Debian's compiler and linker flags: optimisation, stack protector, fortified
# functions, read-only relocations, immediate binding.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
export CXXFLAGS LDFLAGS

cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DZAWIRAK_BUILD_TESTS=OFF -DZAWIRAK_BUILD_BENCH=OFF \
  -DZAWIRAK_BUILD_GUI=ON -DCMAKE_INSTALL_PREFIX=/usr
cmake --build "$build_dir" -j"$jobs" --target zawirak
rm -f "$build_dir"/package/zawirak_*.deb
(cd "$build_dir" && cpack -G DEB)

mkdir -p dist
deb=$(find "$build_dir/package" -maxdepth 1 -name 'zawirak_*.deb' | head -n 1)
if [ -z "$deb" ]; then
  echo "package.sh: CPack made no package" >&2
  exit 1
fi
cp "$deb" dist/
echo "dist/$(basename "$deb")"
