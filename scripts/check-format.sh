#!/usr/bin/env bash
# Checks that C++ files keep the layout of .clang-format, and shows what
# clang-format would change in those that do not.
#   scripts/check-format.sh           the files of the last commit
#   scripts/check-format.sh BASE      the files changed since BASE (a branch,
#                                     a commit), committed or not
#   scripts/check-format.sh --all     every C++ file of the tree
# Exits 0 when nothing would change, 1 when something would, 2 on misuse.
# CLANG_FORMAT names another clang-format; the one meant is the one Debian
# ships, 14 or later: .clang-format uses no option that 14 lacks.
set -euo pipefail
export LC_ALL=C
cd "$(git -C "$(dirname "$0")" rev-parse --show-toplevel)"
clang_format=${CLANG_FORMAT:-clang-format}
usage="usage: scripts/check-format.sh [--all | BASE]"
sources=('*.cpp' '*.h')

[ $# -le 1 ] || { echo "$usage" >&2; exit 2; }
case ${1:-} in
  --all) files=$(git ls-files -- "${sources[@]}") ;;
  -*) echo "$usage" >&2; exit 2 ;;
  "")
    # A root commit's files are all new: --root compares it with nothing.
    files=$(git diff-tree --no-commit-id --name-only --diff-filter=d -r --root HEAD -- "${sources[@]}") ;;
  *)
    base=$(git merge-base "$1" HEAD 2>/dev/null) || { echo "check-format: no common commit with $1" >&2; exit 2; }
    files=$(git diff --name-only --diff-filter=d "$base" -- "${sources[@]}") ;;
esac

version=$("$clang_format" --version | grep -o 'version [0-9]*' | cut -d' ' -f2)
[ "${version:-0}" -ge 14 ] || { echo "check-format: clang-format 14 or later is needed" >&2; exit 2; }

formatted=$(mktemp)
trap 'rm -f "$formatted"' EXIT
checked=0 changed_files=0 changed_lines=0
for file in $files; do
  checked=$((checked + 1))
  "$clang_format" --style=file "$file" >"$formatted"
  if patch=$(diff -u --label "$file" --label "$file (formatted)" "$file" "$formatted"); then
    continue
  fi
  printf '%s\n' "$patch"
  changed_files=$((changed_files + 1))
  # The lines of the file the format would replace, past the diff's header.
  changed_lines=$((changed_lines + $(tail -n +3 <<<"$patch" | grep -c '^-' || true)))
done
echo "check-format: clang-format $version, $checked files checked, $changed_files would change ($changed_lines lines)"
[ "$changed_files" -eq 0 ]
