#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the dependencies, builds Zawirak and runs every test:
#  1. the normal build: unit, window, display, end-to-end, soak and install tests;
#  2. the Debian package: built by scripts/package.sh, then checked;
#  3. the unit tests again under AddressSanitizer and UndefinedBehaviorSanitizer;
#  4. the sound-capture tests under ThreadSanitizer;
#  5. the fuzz targets, 30 s each from their seeds (scripts/fuzz.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

jobs=$(nproc)
export CTEST_OUTPUT_ON_FAILURE=1

echo "== normal build"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZAWIRAK_BUILD_TESTS=ON -DZAWIRAK_BUILD_BENCH=ON \
  -DZAWIRAK_BUILD_GUI=ON -DZAWIRAK_END_TO_END=ON
cmake --build build -j"$jobs"
ctest --test-dir build -j"$jobs"

echo "== Debian package"
version=$(sed -n 's/^project(Zawirak VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
app_id=$(sed -n 's/^set(ZAWIRAK_APP_ID \(.*\))$/\1/p' CMakeLists.txt)
rm -f dist/zawirak_*.deb
bash scripts/package.sh
bash tests/install/check_package.sh "dist/zawirak_${version}_$(dpkg --print-architecture).deb" "$app_id" "$version"

echo "== AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DZAWIRAK_SANITIZE=address,undefined \
  -DZAWIRAK_END_TO_END=OFF -DZAWIRAK_BUILD_BENCH=OFF
cmake --build build-asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0" \
  ctest --test-dir build-asan -j"$jobs" -L unit

echo "== ThreadSanitizer"
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=Debug -DZAWIRAK_SANITIZE=thread \
  -DZAWIRAK_BUILD_GUI=OFF -DZAWIRAK_BUILD_BENCH=OFF
cmake --build build-tsan -j"$jobs"
TSAN_OPTIONS="halt_on_error=1:suppressions=$PWD/tests/tsan.supp" \
  ctest --test-dir build-tsan -j"$jobs" -L sound

echo "== Fuzzing"
bash scripts/fuzz.sh
