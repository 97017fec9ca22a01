#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the dependencies, builds Zawirak and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZAWIRAK_BUILD_TESTS=OFF -DZAWIRAK_BUILD_BENCH=OFF
cmake --build build -j"$(nproc)" --target zawirak
exec ./build/app/zawirak
