#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the Debian package that scripts/package.sh built: its name, its
# control fields, its file list with owners and modes, the program in it,
# its dependencies (also on what the program loads at run time and no
# library analysis sees) and lintian's verdict.
# Usage: check_package.sh DEB APP_ID VERSION
set -euo pipefail

deb=$1 app_id=$2 version=$3
arch=$(dpkg --print-architecture)
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
failures=0

fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

expect_equal() { # what, expected, actual
  [ "$2" = "$3" ] || fail "$1: expected '$2', found '$3'"
}

expect_equal "package file name" "zawirak_${version}_${arch}.deb" "$(basename "$deb")"
expect_equal Package zawirak "$(dpkg-deb -f "$deb" Package)"
expect_equal Version "$version" "$(dpkg-deb -f "$deb" Version)"
expect_equal Architecture "$arch" "$(dpkg-deb -f "$deb" Architecture)"
expect_equal Section sound "$(dpkg-deb -f "$deb" Section)"
# Maintainer: "name <address>", at none of the domains kept for examples and
# tests (RFC 2606, RFC 6761).
maintainer=$(dpkg-deb -f "$deb" Maintainer)
name_and_address='^([^<>]*[^<> ]) <[^<>@ ]+@([^<>@ ]+\.[^<>@ ]+)>$'
if [[ $maintainer =~ $name_and_address ]]; then
  maintainer_name=${BASH_REMATCH[1]}
  case ${BASH_REMATCH[2],,} in
    example.com | example.net | example.org | *.example.com | *.example.net | *.example.org | *.example | \
      *.invalid | *.test | *.localhost | localhost.*) fail "the Maintainer's address is a placeholder: $maintainer" ;;
  esac
else
  fail "the Maintainer is not a name and an address: '$maintainer'"
fi

# Files: exactly these, owned by root, the program executable, the rest not.
expected=$(
  {
    echo "-rwxr-xr-x root/root ./usr/bin/zawirak"
    echo "-rw-r--r-- root/root ./usr/share/applications/$app_id.desktop"
    echo "-rw-r--r-- root/root ./usr/share/metainfo/$app_id.metainfo.xml"
    for size in 16 32 48 64 128 256; do
      echo "-rw-r--r-- root/root ./usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
    done
    echo "-rw-r--r-- root/root ./usr/share/icons/hicolor/scalable/apps/$app_id.svg"
    echo "-rw-r--r-- root/root ./usr/share/man/man1/zawirak.1.gz"
    echo "-rw-r--r-- root/root ./usr/share/doc/zawirak/copyright"
    echo "-rw-r--r-- root/root ./usr/share/doc/zawirak/changelog.gz"
  } | LC_ALL=C sort -k3
)
listing=$(dpkg-deb -c "$deb")
actual=$(awk '$1 !~ /^d/ { print $1, $2, $6 }' <<<"$listing" | LC_ALL=C sort -k3)
[ "$expected" = "$actual" ] || fail "the package's files differ from the expected list:
$(diff <(echo "$expected") <(echo "$actual") || true)"
bad_dirs=$(awk '$1 ~ /^d/ && ($1 != "drwxr-xr-x" || $2 != "root/root") { print }' <<<"$listing")
[ -z "$bad_dirs" ] || fail "directories with other modes or owners:
$bad_dirs"

# The program: stripped, no run path of the build's.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg-deb -x "$deb" "$work"
program=$work/usr/bin/zawirak
file -b "$program" | grep -q ', stripped' || fail "the program is not stripped: $(file -b "$program")"
if readelf -d "$program" | grep -qE 'R(UN)?PATH'; then
  fail "the program has a run path: $(readelf -d "$program" | grep -E 'R(UN)?PATH')"
fi

# The package's maintainer is the developer the software-centre description
# names, and wrote its change log.
developer=$(sed -n 's|^ *<developer_name>\(.*\)</developer_name>$|\1|p' \
  "$work/usr/share/metainfo/$app_id.metainfo.xml")
expect_equal "the Maintainer's name (the description's developer)" "$developer" "${maintainer_name-}"
signed=$(gzip -dc "$work/usr/share/doc/zawirak/changelog.gz" | sed -n 's/^ -- \(.*>\)  .*$/\1/p' | head -n 1)
expect_equal "the change log's author" "$maintainer" "$signed"
bash "$(dirname "$0")/check_copyright.sh" "$work/usr/share/doc/zawirak/copyright" \
  "$work/usr/share/metainfo/$app_id.metainfo.xml" || fail "the copyright file"

# Depends: the libraries the program links, and the packages of what it
# loads by name at run time, found on this machine.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
depends_on() {
  local entry
  IFS=',' read -r -a entries <<<"$depends"
  for entry in "${entries[@]}"; do
    entry=${entry# }
    [ "${entry%% *}" = "$1" ] && return 0
  done
  return 1
}
for package in libc6 libstdc++6 libpulse0 libqt6core6 libqt6gui6 libqt6widgets6 fonts-liberation; do
  depends_on "$package" || fail "Depends lacks $package"
done
font=$(fc-match -f '%{file}' 'Liberation Sans')
for loaded in "/usr/lib/$multiarch/qt6/plugins/platforms/libqxcb.so" \
  "/usr/lib/$multiarch/qt6/plugins/imageformats/libqico.so" "$font"; do
  owner=$(dpkg -S "$loaded" 2>/dev/null | head -n 1 | cut -d: -f1) || true
  if [ -z "$owner" ]; then
    fail "no installed package holds $loaded"
  elif ! depends_on "$owner"; then
    fail "the program loads $loaded from $owner, which Depends does not name"
  fi
done

# lintian: no errors (warnings and notes are printed, not failed on).
lintian_output=$(lintian --fail-on none "$deb" 2>&1 | grep -v 'running with root privileges' || true)
[ -z "$lintian_output" ] || echo "lintian: $lintian_output"
if grep -q '^E: ' <<<"$lintian_output"; then
  fail "lintian reports errors"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures problem(s) in $deb" >&2
  exit 1
fi
echo "package $(basename "$deb"): all good ($(stat -c %s "$deb") bytes)"
