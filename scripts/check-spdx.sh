#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a source file, script, build file or template that git tracks
# does not name its licence in its first five lines:
# `SPDX-License-Identifier: GPL-3.0-or-later`, or CC0-1.0 for the
# software-centre description, which is metadata (see res/desktop/copyright).
# Without git, or outside a git checkout, there is nothing to list: it says so
# and ends with status 77, which ctest counts as skipped.
#     scripts/check-spdx.sh [source directory]   (default: this checkout)
set -euo pipefail

if ! command -v git >/dev/null; then
  echo "check-spdx.sh: git is not installed; no files checked"
  exit 77
fi
cd "${1:-$(dirname "$0")/..}"
if [ ! -e .git ]; then
  echo "check-spdx.sh: $PWD is not a git checkout; no files checked"
  exit 77
fi

licence_of() {
  case $1 in
    res/desktop/app.metainfo.xml.in) echo CC0-1.0 ;;
    *) echo GPL-3.0-or-later ;;
  esac
}

checked=0 missing=()
while IFS= read -r -d '' file; do
  [ -e "$file" ] || continue # deleted, not yet committed
  licence=$(licence_of "$file")
  if ! head -n 5 "$file" | grep -qE "SPDX-License-Identifier: ${licence//./\\.}( |$)"; then
    missing+=("$file (wants $licence)")
  fi
  checked=$((checked + 1))
done < <(git ls-files -z -- ':(glob)**/*.cpp' ':(glob)**/*.h' ':(glob)**/*.inc' ':(glob)**/*.py' \
  ':(glob)**/*.sh' ':(glob)**/*.cmake' ':(glob)**/CMakeLists.txt' ':(glob)**/*.supp' .ci/run \
  ':(glob)res/desktop/*.in' ':(exclude)res/desktop/changelog.in')

if [ "$checked" -eq 0 ]; then
  echo "check-spdx.sh: git lists none of the files to check in $PWD"
  exit 1
fi
if [ "${#missing[@]}" -gt 0 ]; then
  echo "${#missing[@]} of $checked files do not name their licence in their first lines:"
  printf '  %s\n' "${missing[@]}"
  exit 1
fi
echo "all $checked source, script, build and template files name their licence"
