#!/usr/bin/env bash
# Runs the window tests under Wine again and again, every prefix's at once:
# the tests of one prefix one after another, by its lock, and the prefixes
# side by side, as the Windows suite runs them. Each prefix has its own
# server, and a display of its own or none, so no round may fail where the
# same tests pass one at a time. Needs build-windows/ as
# scripts/test-windows.sh leaves it.
#   scripts/check-wine-prefixes.sh [ROUNDS]   (default: 5)
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-5}
trap 'for prefix in build-windows/wine-prefix*/; do scripts/wine-run.sh "$PWD/${prefix%/}" --stop; done' EXIT
# A job for each test: the locks alone keep a prefix's tests apart.
tests=$(ctest --test-dir build-windows -L wine -N | grep -c 'Test *#')
for round in $(seq "$rounds"); do
  echo "check-wine-prefixes: round $round of $rounds"
  ctest --test-dir build-windows -L wine --parallel "$tests" --output-on-failure
done
echo "check-wine-prefixes: $rounds rounds passed"
