#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks of the installed program, each one a test: `cmake --install` into a
# private root, then what a desktop reads from there.
# Usage: check_install.sh CHECK BUILD_DIR ROOT PREFIX APP_ID VERSION
#   CHECK: tree | desktop_entry | metainfo | copyright | icons | man_page | window
# `tree` installs afresh; the other checks read what it installed.
set -euo pipefail

check=$1 build_dir=$2 root=$3 prefix=$4 app_id=$5 version=$6
installed=$root$prefix
entry=$installed/share/applications/$app_id.desktop
failures=0

fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

# The value of KEY in the [Desktop Entry] group of the installed entry.
entry_value() {
  sed -n '/^\[Desktop Entry\]/,/^\[/p' "$entry" | sed -n "s/^$1=//p" | head -n 1
}

expect_equal() { # what, expected, actual
  [ "$2" = "$3" ] || fail "$1: expected '$2', found '$3'"
}

check_tree() {
  rm -rf "$root"
  DESTDIR=$root cmake --install "$build_dir" --prefix "$prefix"
  local expected actual
  expected=$(
    {
      echo "bin/zawirak"
      echo "share/applications/$app_id.desktop"
      echo "share/metainfo/$app_id.metainfo.xml"
      for size in 16 32 48 64 128 256; do
        echo "share/icons/hicolor/${size}x${size}/apps/$app_id.png"
      done
      echo "share/icons/hicolor/scalable/apps/$app_id.svg"
      echo "share/man/man1/zawirak.1.gz"
      echo "share/doc/zawirak/copyright"
      echo "share/doc/zawirak/changelog.gz"
      echo "share/doc/zawirak/COPYING"
    } | LC_ALL=C sort
  )
  # Everything under the root must lie under the prefix.
  actual=$(cd "$root" && find . -type f -o -type l | sed "s|^\./${prefix#/}/||" | LC_ALL=C sort)
  [ "$expected" = "$actual" ] || fail "installed files differ from the expected list:
$(diff <(echo "$expected") <(echo "$actual") || true)"
  [ -x "$installed/bin/zawirak" ] || fail "bin/zawirak is not executable"
}

check_desktop_entry() {
  desktop-file-validate "$entry" || fail "desktop-file-validate rejects $entry"
  expect_equal Type Application "$(entry_value Type)"
  expect_equal Name Zawirak "$(entry_value Name)"
  expect_equal Exec zawirak "$(entry_value Exec)"
  expect_equal Icon "$app_id" "$(entry_value Icon)"
  expect_equal Terminal false "$(entry_value Terminal)"
  expect_equal Categories "AudioVideo;Audio;Music;" "$(entry_value Categories)"
  [ -n "$(entry_value StartupWMClass)" ] || fail "no StartupWMClass"
  local key
  for key in GenericName Comment 'GenericName\[en\]' 'Comment\[en\]'; do
    [ -n "$(entry_value "$key")" ] || fail "no $key"
  done
  local keywords word
  keywords=";$(entry_value Keywords)"
  for word in stroik gitara tuner guitar; do
    [[ $keywords == *";$word;"* ]] || fail "Keywords lack '$word': $keywords"
  done
  # The command the entry starts is the one installed beside it.
  [ -x "$installed/bin/$(entry_value Exec)" ] || fail "Exec names no installed program"
}

check_metainfo() {
  local file=$installed/share/metainfo/$app_id.metainfo.xml text
  appstreamcli validate --no-net "$file" || fail "appstreamcli rejects $file"
  text=$(cat "$file")
  [[ $text == *"<id>$app_id</id>"* ]] || fail "the component id is not $app_id"
  [[ $text == *"<launchable type=\"desktop-id\">$app_id.desktop</launchable>"* ]] ||
    fail "the launchable is not the installed entry $app_id.desktop"
  [[ $text == *"<release version=\"$version\" date=\""* ]] || fail "no release $version with a date"
  [[ $text == *'<content_rating type="oars-'* ]] || fail "no OARS content rating"
  [[ $text == *'<summary xml:lang="en">'* ]] || fail "no English summary"
  [[ $text == *'<p xml:lang="en">'* ]] || fail "no English description"
  [[ $text == *"<project_license>GPL-3.0-or-later</project_license>"* ]] ||
    fail "the project licence is not GPL-3.0-or-later"
  [[ $text == *"<metadata_license>CC0-1.0</metadata_license>"* ]] || fail "the metadata licence is not CC0-1.0"
  # The developer, known by the start of the application id, in AppStream's
  # developer block and again in developer_name for AppStream 0.16.
  local developer=${app_id%.*} pattern
  pattern="<developer id=\"${developer//./\\.}\">[[:space:]]*<name>([^<]+)</name>[[:space:]]*</developer>"
  if [[ $text =~ $pattern ]]; then
    expect_equal developer_name "<developer_name>${BASH_REMATCH[1]}</developer_name>" \
      "$(grep -o '<developer_name>.*</developer_name>' "$file" || true)"
  else
    fail "no <developer id=\"$developer\"> with a name"
  fi
}

# The copyright file, and the licence's full text beside it.
check_copyright() {
  local doc=$installed/share/doc/zawirak
  cmp "$doc/COPYING" /usr/share/common-licenses/GPL-3 || fail "COPYING is not the text of the GPL version 3"
  bash "$(dirname "$0")/check_copyright.sh" "$doc/copyright" "$installed/share/metainfo/$app_id.metainfo.xml" ||
    fail "the copyright file"
}

# Width and height from a PNG's header (signature, then the IHDR chunk).
png_size() {
  local bytes
  bytes=$(od -An -tu1 -N24 "$1" | tr -s ' \n' ' ')
  read -r -a b <<<"$bytes"
  [ "${b[0]}:${b[1]}:${b[2]}:${b[3]}" = "137:80:78:71" ] || { echo "not-a-png"; return; }
  [ "${b[12]}${b[13]}${b[14]}${b[15]}" = "73726882" ] || { echo "no-IHDR"; return; }
  echo "$(((b[16] << 24) | (b[17] << 16) | (b[18] << 8) | b[19]))x$(((b[20] << 24) | (b[21] << 16) | (b[22] << 8) | b[23]))"
}

check_icons() {
  local size file
  for size in 16 32 48 64 128 256; do
    file=$installed/share/icons/hicolor/${size}x${size}/apps/$app_id.png
    expect_equal "$file" "${size}x${size}" "$(png_size "$file")"
  done
  file=$installed/share/icons/hicolor/scalable/apps/$app_id.svg
  grep -q '<svg xmlns="http://www.w3.org/2000/svg"' "$file" || fail "$file is not an SVG picture"
}

check_man_page() {
  local page=$installed/share/man/man1/zawirak.1.gz text warnings
  warnings=$(mktemp)
  text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>"$warnings") || fail "man cannot render $page"
  [ ! -s "$warnings" ] || fail "man warns: $(cat "$warnings")"
  rm -f "$warnings"
  local heading
  for heading in NAME SYNOPSIS DESCRIPTION MENUS "MOUSE AND KEYBOARD" "SOUND INPUT"; do
    grep -q "^$heading\$" <<<"$text" || fail "the manual page has no section $heading"
  done
  local menu
  for menu in "Rozpocznij strojenie" "Zatrzymaj strojenie" "Szybkie strojenie" "Wybór struny" Automatyczny \
    "Mouse wheel" "Right mouse button" PulseAudio; do
    grep -q "$menu" <<<"$text" || fail "the manual page does not mention '$menu'"
  done
  grep -q "Zawirak $version" <<<"$text" || fail "the manual page is not of version $version"
  # mandb's index of the page: name and one-line summary.
  lexgrog "$page" | grep -q '"zawirak - ' || fail "mandb cannot read the page's NAME line"
}

# Ends what the window check started, however it ends.
stop_window_check() {
  local pid
  for pid in "$program_pid" "$xvfb_pid"; do
    [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
  done
  [ -z "$work" ] || rm -rf "$work"
}

# Starts the installed program on a private X server, as a launcher would
# (no toolkit platform chosen, no sound server), and compares its window's
# X11 class with the entry's StartupWMClass.
check_window() {
  local display window properties class expected
  # Read again by stop_window_check, after this function has ended.
  work=$(mktemp -d) xvfb_pid="" program_pid=""
  trap stop_window_check EXIT
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 50); do
    [ -s "$work/display" ] && break
    sleep 0.1
  done
  [ -s "$work/display" ] || { fail "Xvfb did not start: $(cat "$work/xvfb.log")"; return; }
  display=:$(head -n 1 "$work/display")
  mkdir -m 700 "$work/runtime"
  env -i PATH=/usr/bin:/bin HOME="$work" LANG=C.UTF-8 DISPLAY="$display" XDG_RUNTIME_DIR="$work/runtime" \
    PULSE_SERVER="unix:$work/no-sound-server" timeout 60 "$installed/bin/zawirak" >"$work/program.log" 2>&1 &
  program_pid=$!
  window=$(DISPLAY=$display timeout 10 xdotool search --sync --onlyvisible --name '^ZaWiRaK$' | head -n 1) || true
  if [ -z "$window" ]; then
    fail "the installed program showed no window; its output: $(cat "$work/program.log")"
    return
  fi
  properties=$(DISPLAY=$display xprop -id "$window" WM_CLASS _NET_WM_ICON | head -n 2)
  # WM_CLASS(STRING) = "instance", "class"
  class=$(sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p' <<<"$properties")
  expected=$(entry_value StartupWMClass)
  expect_equal "the window's WM_CLASS class (StartupWMClass)" "$expected" "$class"
  grep -q '^_NET_WM_ICON(CARDINAL) = ' <<<"$properties" || fail "the window shows no icon"
}

case $check in
  tree | desktop_entry | metainfo | copyright | icons | man_page | window) "check_$check" ;;
  *)
    echo "unknown check: $check" >&2
    exit 2
    ;;
esac
if [ "$failures" -ne 0 ]; then
  echo "$failures problem(s) in the check '$check'" >&2
  exit 1
fi
echo "check '$check': all good"
