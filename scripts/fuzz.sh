#!/usr/bin/env bash
# A longer fuzzing run of both targets (default 600 seconds each), on the
# sanitized build; the corpus grows in build-sanitized/fuzz/corpus/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
scripts/setup.sh
cmake --preset sanitized >/dev/null
cmake --build --preset sanitized >/dev/null
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export QT_QPA_PLATFORM=offscreen
for name in conversion field_rule; do
  corpus=build-sanitized/fuzz/corpus/$name
  mkdir -p "$corpus"
  echo "== fuzz_$name, $seconds s"
  (cd build-sanitized/fuzz && "./fuzz_$name" -max_total_time="$seconds" -max_len=4096 \
     -print_final_stats=1 "corpus/$name" "$OLDPWD/fuzz/seeds/$name" 2>&1) \
    | grep -E '^(#[0-9]+[[:space:]]+DONE|Done|stat::|==[0-9]+==ERROR|SUMMARY)'
done
