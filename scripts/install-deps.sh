#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs everything Zawirak needs to build, run and test on Debian 12.
# Works as root and, for other users, through sudo.
# Usage: scripts/install-deps.sh [--bench]
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-qpa-plugins libgl-dev libxcb1-dev
  libpulse-dev pulseaudio pulseaudio-utils
  libgtest-dev libgmock-dev googletest libbenchmark-dev libfftw3-dev
  fonts-liberation fontconfig
  xvfb xdotool x11-utils libxcb-damage0-dev
  dbus-daemon at-spi2-core python3-pyatspi orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng
  clang libclang-rt-14-dev
  dpkg-dev file desktop-file-utils appstream man-db lintian
)

# --bench: also another tuner to compare the CPU use with (bench/cpu_use.sh).
if [ "${1:-}" = "--bench" ]; then
  packages+=(lingot)
fi

if [ "$(id -u)" -eq 0 ]; then
  sudo_cmd=()
else
  sudo_cmd=(sudo)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ "${#missing[@]}" -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
