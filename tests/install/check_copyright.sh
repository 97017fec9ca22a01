#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the copyright file that the program installs: Debian's
# machine-readable format 1.0, every file under GPL-3+ with the licence's
# notice and the pointer to Debian's copy of its text, and the
# software-centre description under the licence it names as its
# metadata_license.
# Usage: check_copyright.sh COPYRIGHT METAINFO
set -euo pipefail

copyright=$1 metainfo=$2
format=https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
failures=0

fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

# The file's fields, one a line: paragraph number, name, the value's first
# line, and its continuation lines joined by single spaces (a lone "." is an
# empty line). A line that is neither a field nor a continuation is named "!".
fields=$(awk '
  function flush() { if (name != "") { gsub(/ +/, " ", rest); print par "\t" name "\t" first "\t" rest }; name = "" }
  /^$/ { flush(); if (seen) { par++; seen = 0 }; next }
  /^[ \t]/ {
    if (name == "") { print par "\t!\t" $0; next }
    line = $0; sub(/^[ \t]+/, "", line); rest = rest " " (line == "." ? "" : line); next
  }
  /^[A-Za-z0-9][A-Za-z0-9-]*:/ {
    flush(); seen = 1
    name = $0; sub(/:.*/, "", name); first = $0; sub(/^[^:]*:[ \t]*/, "", first); rest = ""; next
  }
  { flush(); seen = 1; print par "\t!\t" $0 }
  END { flush() }
' par=1 "$copyright")

field() { # paragraph, name: the value's first line
  awk -F'\t' -v p="$1" -v n="$2" '$1 == p && $2 == n { print $3 }' <<<"$fields"
}
continuation() { # paragraph, name: the value's further lines, joined
  awk -F'\t' -v p="$1" -v n="$2" '$1 == p && $2 == n { sub(/^ /, "", $4); print $4 }' <<<"$fields"
}
# The number of the first Files paragraph that names PATH.
files_paragraph() {
  awk -F'\t' -v f="$1" '$2 == "Files" && index(" " $3 " " $4 " ", " " f " ") { print $1; exit }' <<<"$fields"
}
# The text of the licence NAME: its stand-alone License paragraph's.
licence_text() {
  awk -F'\t' -v n="$1" '$2 == "Files" { files[$1] = 1 } $2 == "License" && $3 == n { text[$1] = $4 }
    END { for (p in text) if (!(p in files)) { sub(/^ /, "", text[p]); print text[p]; exit } }' <<<"$fields"
}

malformed=$(awk -F'\t' '$2 == "!" { print "paragraph " $1 ": " $3 }' <<<"$fields")
[ -z "$malformed" ] || fail "lines that are neither a field nor its continuation:
$malformed"
repeated=$(awk -F'\t' '$2 != "!" { print "paragraph " $1 ": " $2 }' <<<"$fields" | sort | uniq -d)
[ -z "$repeated" ] || fail "fields given twice: $repeated"
found_format=$(field 1 Format)
[ "$found_format" = "$format" ] || fail "the first paragraph's Format is '$found_format', not $format"

# Every paragraph after the first: files with their copyright and licence,
# or a licence's text on its own. A licence a Files paragraph names without
# its text must have such a paragraph.
while read -r paragraph; do
  [ "$paragraph" -gt 1 ] || continue
  licence=$(field "$paragraph" License)
  if [ -z "$licence" ]; then
    fail "paragraph $paragraph has no License"
  elif [ -n "$(field "$paragraph" Files)" ]; then
    [ -n "$(field "$paragraph" Copyright)" ] || fail "paragraph $paragraph (Files) has no Copyright"
    if [ -z "$(continuation "$paragraph" License)" ]; then
      for name in $licence; do
        name=${name%,}
        case $name in or | and) continue ;; esac
        [ -n "$(licence_text "$name")" ] || fail "licence $name of paragraph $paragraph has no text"
      done
    fi
  elif [ -z "$(continuation "$paragraph" License)" ]; then
    fail "paragraph $paragraph names licence $licence without its text"
  fi
done < <(cut -f1 <<<"$fields" | sort -nu)

# Every file is under GPL-3+. The last paragraph that matches a file counts,
# so "Files: *" comes first, before the exceptions.
all=$(files_paragraph '*')
first_files=$(awk -F'\t' '$2 == "Files" { print $1; exit }' <<<"$fields")
if [ -z "$all" ]; then
  fail "no 'Files: *' paragraph"
else
  [ "$all" = "$first_files" ] || fail "'Files: *' is not the first Files paragraph: it would override the others"
  [ "$(field "$all" License)" = "GPL-3+" ] || fail "'Files: *' is under '$(field "$all" License)', not GPL-3+"
fi
gpl=$(licence_text GPL-3+)
for phrase in "under the terms of the GNU General Public License as published by the Free Software Foundation," \
  "either version 3 of the License, or (at your option) any later version." "WITHOUT ANY WARRANTY" \
  "On Debian systems, the complete text of the GNU General Public License version 3 can be found in \
/usr/share/common-licenses/GPL-3."; do
  [[ $gpl == *"$phrase"* ]] || fail "the text of GPL-3+ lacks '$phrase'"
done

# The software-centre description: the licence of its metadata in both.
metadata_licence=$(sed -n 's|.*<metadata_license>\(.*\)</metadata_license>.*|\1|p' "$metainfo")
described=$(files_paragraph res/desktop/app.metainfo.xml.in)
if [ -z "$described" ]; then
  fail "no Files paragraph for res/desktop/app.metainfo.xml.in"
else
  [ "$(field "$described" License)" = "$metadata_licence" ] ||
    fail "res/desktop/app.metainfo.xml.in is under '$(field "$described" License)' here but" \
      "'$metadata_licence' in its metadata_license"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures problem(s) in $copyright" >&2
  exit 1
fi
echo "$copyright: all good"
