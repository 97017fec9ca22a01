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

# The Debian package and the sanitizer builds. They are made while the normal
# tests run, which spend most of their time waiting, in real time, for the
# sound servers, X servers and screen reader they start. The builds run in
# the idle scheduling class: they take only what the tests leave, and a test
# never waits for a core because of them.
build_beside_tests() {
  # Where the idle class is refused (some containers), the lowest priority.
  chrt --idle -p 0 "$BASHPID" > /dev/null 2>&1 || renice -n 19 -p "$BASHPID" > /dev/null
  bash scripts/package.sh
  cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DZAWIRAK_SANITIZE=address,undefined \
    -DZAWIRAK_END_TO_END=OFF -DZAWIRAK_BUILD_BENCH=OFF
  cmake --build build-asan -j"$jobs"
  cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=Debug -DZAWIRAK_SANITIZE=thread \
    -DZAWIRAK_BUILD_GUI=OFF -DZAWIRAK_BUILD_BENCH=OFF
  cmake --build build-tsan -j"$jobs"
}
rm -f dist/zawirak_*.deb
beside_log=$(mktemp)
build_beside_tests > "$beside_log" 2>&1 &
beside=$!

echo "== normal tests (the package and sanitizer builds beside them)"
tests_status=0
ctest --test-dir build -j"$jobs" || tests_status=$?
builds_status=0
wait "$beside" || builds_status=$?
echo "== package and sanitizer builds"
cat "$beside_log"
rm -f "$beside_log"
[ "$tests_status" -eq 0 ] || exit "$tests_status"
[ "$builds_status" -eq 0 ] || exit "$builds_status"

echo "== Debian package"
version=$(sed -n 's/^project(Zawirak VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
app_id=$(sed -n 's/^set(ZAWIRAK_APP_ID \(.*\))$/\1/p' CMakeLists.txt)
bash tests/install/check_package.sh "dist/zawirak_${version}_$(dpkg --print-architecture).deb" "$app_id" "$version"

echo "== AddressSanitizer and UndefinedBehaviorSanitizer"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0" \
  ctest --test-dir build-asan -j"$jobs" -L unit

echo "== ThreadSanitizer"
TSAN_OPTIONS="halt_on_error=1:suppressions=$PWD/tests/tsan.supp" \
  ctest --test-dir build-tsan -j"$jobs" -L sound

echo "== Fuzzing"
bash scripts/fuzz.sh
