#!/usr/bin/env bash
# scripts/check-format.sh in a scratch repository with the project's
# .clang-format: which files each form of the call checks, its exit codes,
# and the include order the file settles.
#   check_format.sh SOURCE_DIR
set -uo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cd "$work" && git init -q && git config user.email test@localhost && git config user.name test
mkdir scripts && cp "$source_dir/scripts/check-format.sh" scripts/ && cp "$source_dir/.clang-format" .
# Laid out as the file wants, the Windows headers in the order they need.
cat >kept.cpp <<'EOF'
#include "kept.h"

#include "runtime/Utf8.h"
#include "toolkit/TabOrder.h"

#include <windows.h>
#include <commctrl.h>

#include <string>

int Twice(int value)
{
    return 2 * value;
}
EOF
git add . && git commit -q -m kept

# A project header out of order, and a brace where the file wants none.
cat >moved.cpp <<'EOF'
#include "toolkit/TabOrder.h"
#include "runtime/Utf8.h"

int Thrice(int value) {
    return 3 * value;
}
EOF
echo "not C++" >notes.txt
git add . && git commit -q -m moved

# check FORM... EXIT SUMMARY: the call's exit code and its last line's
# count of files checked and changed.
check() {
  local expected_exit=$1 summary=$2
  shift 2
  scripts/check-format.sh "$@" >out 2>err
  local exit_code=$?
  [ "$exit_code" -eq "$expected_exit" ] || fail "check-format.sh $* exited $exit_code, not $expected_exit: $(cat out err)"
  [ -z "$summary" ] || grep -q "$summary" out || fail "check-format.sh $* did not say '$summary': $(tail -1 out)"
}

check 1 "1 files checked, 1 would change"              # the last commit: moved.cpp alone
grep -q '^+#include "toolkit/TabOrder.h"$' out || fail "the patch does not put toolkit/ after runtime/: $(cat out)"
grep -q '^--- moved.cpp$' out || fail "the patch does not name moved.cpp: $(cat out)"
check 1 "2 files checked, 1 would change" --all
# Since the first commit, with a change not yet committed: both files.
echo "int  Spaced();" >>kept.cpp
check 1 "2 files checked, 2 would change" HEAD~1
git checkout -q kept.cpp
clang-format -i moved.cpp
check 0 "2 files checked, 0 would change" --all
check 2 "" --bogus
check 2 "" one two
check 2 "" no-such-commit
echo "check-format: every form checked"
